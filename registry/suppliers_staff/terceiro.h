// `TF_Entidade2_Terceiro`: the third-party kind form. A third party is a row
// of KORVA_RH.FUNCIONARIO of TIPO 'TR' (the person's data, documents, bank
// data and fixed permission defaults); the form edits the party's first such
// row on the tabs "Dados Pessoais", "Documentos" and "Identificação", lists
// its dependants, references and transport blocking history, and saves the
// row with the party's kind relation. Opened by the entity master for the
// kind "Terceiro"; what it writes waits in the master's transaction, each
// save is a unit of work inside it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/file_dialogs.h"
#include "platform/forms/lookup_combo.h"
#include "platform/forms/std_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"
#include "platform/forms/page_controls.h"
#include "registry/entities/kind_form_base.h"
#include "registry/entities/mestre_entidade.h"

class TArquivosTemporarios;

class TF_Entidade2_Terceiro : public TF_Entidade2_FormularioTipo {
 public:
  TF_Entidade2_Terceiro(TComponent* owner, TMestreEntidade* master);
  ~TF_Entidade2_Terceiro() override;

  TQuery* qryFuncionario = nullptr;
  TDataSource* dsFuncionario = nullptr;
  TQuery* qryFuncDependente = nullptr;
  TDataSource* dsFuncDependente = nullptr;
  TQuery* qryReferencias = nullptr;
  TDataSource* dsReferencias = nullptr;
  TQuery* Q_Historico = nullptr;
  TDataSource* ds_Historico = nullptr;
  TQuery* qryFuncEmpresa = nullptr;
  TQuery* Q_Arquivo = nullptr;
  TDataSource* DS_Arquivo = nullptr;
  TQuery* qryTipoDeficiencia = nullptr;
  TDataSource* dsTipoDeficiencia = nullptr;

  TTabSheet* tsDadosPessoais = nullptr;
  TTabSheet* tsDocumentos = nullptr;
  TTabSheet* tsIdentificacao = nullptr;
  TTabSheet* tsDependentes = nullptr;
  TTabSheet* tsFotos = nullptr;
  TTabSheet* tsReferencias = nullptr;
  TTabSheet* tsHistoricoBloqueio = nullptr;

  TDBEdit* dbeEmpresa = nullptr;
  TSpeedButton* sbPesquisaEmpresa = nullptr;
  TDBEdit* DBEdit56 = nullptr;  // REFERENCIA_NUMERICA
  TSpeedButton* SpeedButton2 = nullptr;
  TDBEdit* DBEdit28 = nullptr;  // NUMERO_PIS
  TDBCheckBox* DBCheckBox56 = nullptr;
  TDBLookupComboBox* DBLookupComboBox1 = nullptr;
  TDBGrid* DBGrid1 = nullptr;  // dependants
  TDBGrid* DBGrid3 = nullptr;  // references
  TDBGrid* cxGrdHistorico = nullptr;
  TDBText* txtSituacaoAtual = nullptr;
  TSpeedButton* SpeedButton21 = nullptr;  // dependant "Adiciona"
  TSpeedButton* SpeedButton23 = nullptr;  // dependant "Modifica"
  TSpeedButton* SpeedButton22 = nullptr;  // dependant "Exclui"
  TSpeedButton* btnAdicionarReferencias = nullptr;
  TSpeedButton* btnAlterarReferencias = nullptr;
  TSpeedButton* btnExcluirReferencias = nullptr;  // reference "Exclui"
  TSpeedButton* btnAdicionaEmpresa = nullptr;     // company link "Adiciona"
  TSpeedButton* btnExcluiEmpresa = nullptr;       // company link "Exclui"
  // Pictures: the photo, the signature, the picture files.
  TImage* imgFoto = nullptr;
  TImage* DBImage1 = nullptr;
  TImage* imgFotos = nullptr;
  TDBGrid* grdFotos = nullptr;
  TSpeedButton* B_AdicionaArquivo = nullptr;
  TSpeedButton* B_ExcluiArquivo = nullptr;
  TOpenDialog* LogoFoto = nullptr;
  TOpenDialog* Assiantura = nullptr;
  TOpenDialog* OPPicture = nullptr;

  // Opens the row of the party (company and RE code 0: any) and its lists.
  void AbreQuery(double id_entidade, double codigo_re, double codigo_empresa);
  void AtualizaParametros();
  // The save; true when saved, raises otherwise (EAbort after a check's
  // message).
  bool GravaTerceiro();
  void AtualizaGridDependente(int CSeq);
  void AtualizaGridEmpresa(int CSeq);
  // The numeric reference proposed: the lowest free number from 1 before the
  // first gap of the stored ones.
  static int64_t ProximaReferencia(const std::vector<int64_t>& ordenadas);

  void FormShow(TComponent* Sender);
  void FormCloseQuery(TComponent* Sender, bool& CanClose);
  void FormClose(TComponent* Sender, TCloseAction& Action);
  void B_GravaClick(TComponent* Sender);
  void SpeedButton2Click(TComponent* Sender);
  void DBEdit28Exit(TComponent* Sender);
  void DBCheckBox56Click(TComponent* Sender);
  void dbeEmpresaExit(TComponent* Sender);
  void SpeedButton22Click(TComponent* Sender);
  void btnExcluirReferenciasClick(TComponent* Sender);
  void SpeedButton21Click(TComponent* Sender);
  void SpeedButton23Click(TComponent* Sender);
  void btnAdicionarReferenciasClick(TComponent* Sender);
  void btnAlterarReferenciasClick(TComponent* Sender);
  void btnAdicionaEmpresaClick(TComponent* Sender);
  void btnExcluiEmpresaClick(TComponent* Sender);
  void dsFuncionarioDataChange(TDataSource* Sender, TField* Field);
  void CarregaFoto();
  void imgFotoDblClick(TComponent* Sender);
  void DBImage1DblClick(TComponent* Sender);
  void B_AdicionaArquivoClick(TComponent* Sender);
  void B_ExcluiArquivoClick(TComponent* Sender);
  void imgFotosDblClick(TComponent* Sender);
  void PageControl1Change(TComponent* Sender);

 private:
  // A coded field with its search and the description its exit refreshes.
  struct TCodigo {
    const char* edit;
    const char* botao;
    const char* campo;
    const char* pesquisa;  // the search's SELECT (":wordsearch" when a word is offered)
    int resultado;
    const char* descricao;  // description column ("" none)
    const char* tabela;     // looked up in
    const char* coluna;     // the description's column there
    const char* chave;      // the key column there
    bool pula_vazio;        // an empty code keeps the description
  };
  static const TCodigo kCodigos[];

  void CriaDados();
  void CriaArquivos();
  void AbreArquivos();
  void MostraArquivo();
  TArquivosTemporarios& Temporarios();
  Variant CodigoFuncionario() const;
  void CriaControles();
  void LigaEventos();
  void qryFuncionarioAfterInsert();
  void qryFuncionarioBeforePost();
  void Pesquisa(const TCodigo& c);
  void SaiCodigo(const TCodigo& c);
  void PropoeFpas(bool sempre);
  void Legenda();
  // The RE code a new row is stored with, by the configuration.
  Variant CodigoRe();
  bool Preambulo();
  void AbreReferencias();
  void Dependente(bool novo);
  void Referencia(bool nova);

  bool tinha_registros_ = false;
  std::unique_ptr<TArquivosTemporarios> temporarios_;  // the party had rows in KORVA_RH.FUNCIONARIO at the insert
};

extern TF_Entidade2_Terceiro* F_Entidade2_Terceiro;
