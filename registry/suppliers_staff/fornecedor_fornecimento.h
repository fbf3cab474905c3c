// The supplier form's dialogs of what the supplier supplies: a family and
// group link (`TF_Entidade2_Fornecedor_Grupo`), the links added in one step
// through the database package (`TF_Entidade2_Fornecedor_Grupo_Adiciona`)
// and a material under the supplier's own code and description
// (`TF_Entidade2_Fornecedor_Material`). Each saves its own rows inside the
// master's transaction, which the master commits; a refused save undoes only
// the dialog's own rows and keeps the dialog open.
#pragma once

#include "core/forms/detail_grid2.h"
#include "core/forms/filter5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/lookup_combo.h"
#include "platform/forms/value_edits.h"

class TF_Entidade2_Fornecedor;

class TF_Entidade2_Fornecedor_Grupo : public TF_DetailGrid2 {
 public:
  TF_Entidade2_Fornecedor_Grupo(TComponent* owner, TF_Entidade2_Fornecedor* fornecedor);

  TQuery* qryGrupoFornecedor = nullptr;
  TDataSource* dsGrupoFornecedor = nullptr;
  TDBEdit* dbeFamilia = nullptr;
  TSpeedButton* sbPesquisaFamilia = nullptr;
  TLabel* lbFamilia = nullptr;
  TDBEdit* dbeGrupo = nullptr;
  TSpeedButton* sbPesquisaGrupo = nullptr;
  TLabel* lbGrupo = nullptr;

  // Opens the link of the three codes; a new row when `Insere`.
  void PreparaDetalhe(int CFornec, int CFamilia, int CGrupo, bool Insere);

  void FormClose(TComponent* Sender, TCloseAction& Action) override;
  void B_NovoClick(TComponent* Sender) override;
  void B_GravaClick(TComponent* Sender) override;
  void B_SairClick(TComponent* Sender) override;
  void FormCloseQuery(TComponent* Sender, bool& CanClose);
  void sbPesquisaFamiliaClick(TComponent* Sender);
  void sbPesquisaGrupoClick(TComponent* Sender);
  void dbeFamiliaExit(TComponent* Sender);
  void dbeGrupoExit(TComponent* Sender);

 private:
  // Applies the row (true), or raises with the row back in edit.
  bool GravaDetalhe();
  void EmEdicaoLinha();

  TF_Entidade2_Fornecedor* fornecedor_;
  int cfornec_ = 0;
};

class TF_Entidade2_Fornecedor_Grupo_Adiciona : public TFilter5 {
 public:
  TF_Entidade2_Fornecedor_Grupo_Adiciona(TComponent* owner, TF_Entidade2_Fornecedor* fornecedor);

  TNumEdit* neditFamilia = nullptr;
  TSpeedButton* sbPesquisaFamilia = nullptr;
  TLabel* lbFamilia = nullptr;
  TNumEdit* neditGrupo = nullptr;
  TSpeedButton* sbPesquisaGrupo = nullptr;
  TLabel* lbGrupo = nullptr;

  // Adds through KORVA_MAT.PKG_GRUPO_FORNECEDOR.INCLUIR (0 for every group,
  // or every family and group).
  void Incluir(double codigo_familia, double codigo_fornecedor, double codigo_grupo);
  void PreparaDetalhe(double codigo_familia, double codigo_fornecedor, double codigo_grupo);

  void FormShow(TComponent* Sender);
  void neditFamiliaChange(TComponent* Sender);
  void neditFamiliaExit(TComponent* Sender);
  void neditGrupoExit(TComponent* Sender);
  void sbPesquisaFamiliaClick(TComponent* Sender);
  void sbPesquisaGrupoClick(TComponent* Sender);
  void SpeedButton2Click(TComponent* Sender) override;
  void SpeedButton1Click(TComponent* Sender) override;

 private:
  Variant Fornecedor() const;
  void HabilitaGrupo(bool habilita);

  TF_Entidade2_Fornecedor* fornecedor_;
};

class TF_Entidade2_Fornecedor_Material : public TF_DetailGrid2 {
 public:
  TF_Entidade2_Fornecedor_Material(TComponent* owner, TF_Entidade2_Fornecedor* fornecedor);
  ~TF_Entidade2_Fornecedor_Material() override;

  TQuery* qryFornecimento = nullptr;
  TDataSource* dsFornecimento = nullptr;
  TQuery* Q_Unidade_Medida = nullptr;
  TDataSource* DS_Unidade_Medida = nullptr;
  TDBEdit* dbeMaterial = nullptr;
  TSpeedButton* sbPesquisaMaterial = nullptr;
  TLabel* lbDescricao = nullptr;
  TDBEdit* dbeCtrlInterno = nullptr;
  TDBEdit* DBEdit2 = nullptr;
  TDBLookupComboBox* DBLookupComboBox1 = nullptr;
  TDBEdit* DBEdit1 = nullptr;
  TDBEdit* DBEdit3 = nullptr;
  TDBEdit* DBEdit4 = nullptr;
  TDBEdit* DBEdit5 = nullptr;

  // Opens the supplier's material `CMaterial` of the family and group; a new
  // row when `Insere`.
  void PreparaDetalhe(int CFornec, int CFamilia, int CGrupo, double CMaterial, bool Insere);

  void FormShow(TComponent* Sender) override;
  void FormClose(TComponent* Sender, TCloseAction& Action) override;
  void B_NovoClick(TComponent* Sender) override;
  void B_GravaClick(TComponent* Sender) override;
  void B_SairClick(TComponent* Sender) override;
  void FormCloseQuery(TComponent* Sender, bool& CanClose);
  void sbPesquisaMaterialClick(TComponent* Sender);
  void dbeMaterialExit(TComponent* Sender);

 private:
  bool GravaDetalhe();

  TF_Entidade2_Fornecedor* fornecedor_;
  int cfornec_ = 0;
  int cfamilia_ = 0;
  int cgrupo_ = 0;
  double cmaterial_ = 0;
};

extern TF_Entidade2_Fornecedor_Material* F_Entidade2_Fornecedor_Material;
