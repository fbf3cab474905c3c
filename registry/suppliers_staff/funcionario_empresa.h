// The employee's satellites: the company dialog (a company the employee or
// third party works for, KORVA_RH.FUNCIONARIO_EMPRESA), the subordinate
// dialog (KORVA_RH.FUNCIONARIO_SUBORDINADO), and the per-company list of a
// party's employments that the master shows, when the payroll is in use,
// before the employee form.
#pragma once

#include <cstdint>
#include <string>

#include "core/forms/detail_grid2.h"
#include "core/forms/entry_grid5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"
#include "registry/entities/mestre_entidade.h"

// A save of a satellite dialog: the row's key drawn from `sequencia` when the
// row is new (a saved row keeps its key), the row applied, the cache cleared.
// On a failure the row returns to edit and the error passes on.
void GravaSatelite(TQuery* q, const char* chave, const char* sequencia);

class TF_Entidade2_Funcionario_Empresa : public TF_DetailGrid2 {
 public:
  explicit TF_Entidade2_Funcionario_Empresa(TComponent* owner);
  ~TF_Entidade2_Funcionario_Empresa() override;

  TQuery* qryEmpresa = nullptr;
  TDataSource* dsEmpresa = nullptr;
  TDBEdit* dbeEmpresa = nullptr;
  TSpeedButton* sbPesquisaEmpresa = nullptr;
  TLabel* lbEmpresa = nullptr;
  // "Funcionario" or "Terceiro": whose list of companies is read again.
  std::string Entidade;

  void PreparaDetalhe(int64_t CFunc, int64_t CSeq, bool Insere);
  bool GravaEmpresa();

  void FormShow(TComponent* Sender) override;
  void FormClose(TComponent* Sender, TCloseAction& Action) override;
  void B_NovoClick(TComponent* Sender) override;
  void B_GravaClick(TComponent* Sender) override;
  void B_SairClick(TComponent* Sender) override;
  void FormCloseQuery(TComponent* Sender, bool& CanClose);
  void dbeEmpresaExit(TComponent* Sender);
  void sbPesquisaEmpresaClick(TComponent* Sender);
  void qryEmpresaUpdateError(TDataSet* DataSet, EDatabaseError& E, TUpdateKind UpdateKind,
                             TUpdateAction& UpdateAction);
  void dsEmpresaDataChange(TDataSource* Sender, TField* Field);

 private:
  int64_t cfunc_ = 0;
};

extern TF_Entidade2_Funcionario_Empresa* F_Entidade2_Funcionario_Empresa;

class TF_Entidade2_Funcionario_Subordinado : public TF_DetailGrid2 {
 public:
  explicit TF_Entidade2_Funcionario_Subordinado(TComponent* owner);
  ~TF_Entidade2_Funcionario_Subordinado() override;

  TQuery* qrySubordinado = nullptr;
  TDataSource* dsSubordinado = nullptr;
  TDBEdit* dbeSubordinado = nullptr;
  TSpeedButton* sbPesquisaFuncionario = nullptr;
  TLabel* lbSubordinado = nullptr;
  TDBCheckBox* chkAprovacaoTitulo = nullptr;

  void PreparaDetalhe(int64_t CFunc, bool Insere);
  bool GravaSubordinado();

  void FormShow(TComponent* Sender) override;
  void FormClose(TComponent* Sender, TCloseAction& Action) override;
  void B_NovoClick(TComponent* Sender) override;
  void B_GravaClick(TComponent* Sender) override;
  void B_SairClick(TComponent* Sender) override;
  void FormCloseQuery(TComponent* Sender, bool& CanClose);
  void dbeSubordinadoExit(TComponent* Sender);
  void sbPesquisaFuncionarioClick(TComponent* Sender);
  void qrySubordinadoUpdateError(TDataSet* DataSet, EDatabaseError& E, TUpdateKind UpdateKind,
                                 TUpdateAction& UpdateAction);
  void dsSubordinadoDataChange(TDataSource* Sender, TField* Field);

 private:
  int64_t cfunc_ = 0;
};

extern TF_Entidade2_Funcionario_Subordinado* F_Entidade2_Funcionario_Subordinado;

// `TF_Entidade2_Detalhe_Funcionario_Empresa`: one line per company of the
// party's employee rows; "Novo" opens the employee form on a new employment,
// "Altera" on the chosen company's row, "Exclui" deletes that row (inside
// the master's transaction).
class TF_Entidade2_Detalhe_Funcionario_Empresa : public TF_EntryGrid5 {
 public:
  TF_Entidade2_Detalhe_Funcionario_Empresa(TComponent* owner, TMestreEntidade* master);
  ~TF_Entidade2_Detalhe_Funcionario_Empresa() override;

  TDBGrid* cxGrid1 = nullptr;

  void FormCreate(TComponent* Sender) override;
  void FormShow(TComponent* Sender) override;
  void B_NovoClick(TComponent* Sender);
  void B_AlteraClick(TComponent* Sender) override;
  void B_ExcluiClick(TComponent* Sender) override;
  void cxGrid1DBTableView1CellDblClick(TComponent* Sender);

 private:
  TQuery* lista_ = nullptr;
  TMestreEntidade* master_;
};

extern TF_Entidade2_Detalhe_Funcionario_Empresa* F_Entidade2_Detalhe_Funcionario_Empresa;

// The master's step for the kind "Funcionario": the per-company list when the
// payroll is in use and the party has employments, else the employee form.
bool MostraFormularioFuncionario(TComponent* owner, TMestreEntidade* master, TTipo tipo);
