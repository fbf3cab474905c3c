// `TF_Entidade2_Detalhe`: the entity master. Edits one party of
// KORVA_VEN.ENTIDADE, shows and removes its kinds, opens the kind forms and
// owns the database transaction in which the party and everything the kind
// forms write are saved. Kind forms reach it through `TMestreEntidade`
// (mestre_entidade.h); its checks are the plain rules of regras_entidade.h.
// Split by subject: this file's .cpp holds the party's data set, preparation,
// kinds, transaction and tool bar; _controles the controls; _regras the party
// rules and save; _contatos telephones and e-mails (with their data sets);
// _consultas address, country and tax registry; _ativacao activation.
// Public is what the list, the pre-registrations and the tests reach.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/forms/detail_grid2.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/edit_controls.h"
#include "platform/forms/grids.h"
#include "platform/forms/page_controls.h"
#include "registry/entities/consultas_externas.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/mestre_entidade.h"
#include "registry/entities/regras_entidade.h"
#include "registry/entities/tipos_entidade.h"

class TTransactionHold;

class TF_Entidade2_Detalhe : public TF_DetailGrid2, public TMestreEntidade {
 public:
  explicit TF_Entidade2_Detalhe(TComponent* owner);
  ~TF_Entidade2_Detalhe() override;

  // Data sets.
  TQuery* qryEntidade;
  TDataSource* dsEntidade;
  TQuery* Q_Telefones;
  TQuery* Q_Email;

  // Controls.
  TPageControl* PageControl1;
  TTabSheet* TabSheet1;
  TTabSheet* TabSheet2;
  TTabSheet* TabSheet3;
  std::array<TCheckBox*, kTiposEntidade> cbTipos;
  std::array<TRadioButton*, kTiposEntidade> rbTipos;
  TButton* bbDelTipoEntidade;
  TDBRadioGroup* dbrgFormaJuridica;
  TDBEdit* dbeCPF_CNPJ;
  TLabel* Label13;
  TDBEdit* dbeRazaoSocial;
  TLabel* Label2;
  TDBEdit* DBECOMPLEMENTOENDERECO;
  TDBEdit* dbeCEP;
  TDBEdit* dbeUF;
  TDBEdit* dbeTelefone;
  TDBEdit* dbeFAX;
  TDBEdit* DBEdit1;
  TLabel* lblTelefone;
  TPanel* Panel4;
  TGroupBox* GrbDadosAdicionais;
  TPanel* PnlDadosAddJ;
  // Named by the system in lower case, which the naming table allows only
  // for public members.
  TSpeedButton* b_pais;
  TDBGrid* cc;
  // The party's edits and labels the controls' tables bind by member.
  TDBEdit* DBCodigoIntegracao;
  TDBEdit* DBContato;
  TDBEdit* DBENUMERO;
  TDBEdit* DBEPais;
  TDBEdit* DBIE_MUNI;
  TDBEdit* dbeBairro;
  TDBEdit* dbeCaixaPostal;
  TDBEdit* dbeCidade;
  TDBEdit* dbeEMail;
  TDBEdit* dbeEndereco;
  TDBEdit* dbeEntidade;
  TDBEdit* dbeNomeFantasia;
  TDBEdit* dbeObservacoes;
  TDBEdit* dbeRG_IE;
  TLabel* Label14;
  TLabel* Label21;
  TLabel* lblCelular;
  TLabel* lblFAX;

  // State.
  std::string situacao = "N";
  unsigned TiposPermitidos = 0;

  // Operations.
  void PreparaDetalhe(int64_t IDEnt, bool Insere) override;
  void PegaDadosEntidade(TEntidade& Entidade) override;
  bool Verifica_Permissao_Manutencao_Agente() override;
  void ConsultarDadosSefaz(const std::string& CNPJ, const std::string& UF, double codigoEmpresa,
                           double codigoCliente, TTipoConsulta tipo) override;
  bool GravaEntidade();
  // The id of a kind in KORVA_VEN.TIPO_ENTIDADE (read at creation).
  int64_t IdTipo(TTipo tipo) const override { return ids_tipos_[static_cast<int>(tipo)]; }
  bool PossuiTipo(TTipo tipo) const override;

  // Handlers.
  void FormCreate(TComponent* Sender) override;
  void FormShow(TComponent* Sender) override;
  void FormClose(TComponent* Sender, TCloseAction& Action) override;
  void B_NovoClick(TComponent* Sender) override;
  void B_GravaClick(TComponent* Sender) override;
  void B_SairClick(TComponent* Sender) override;
  void B_HistoricoClick(TComponent* Sender);
  void bbEditTipoEntidadeClick(TComponent* Sender);
  void bbDelTipoEntidadeClick(TComponent* Sender);
  void dbrgFormaJuridicaClick(TComponent* Sender);
  void dbeCPF_CNPJExit(TComponent* Sender);
  void dbeCEPExit(TComponent* Sender);

  // Rules the handlers apply (party rules: entidade2_detalhe_regras.cpp).
  bool VerificaDocumentoDuplicado();
  void ValidaTelefone(bool modo_lista, const std::string& texto, char tipo);
  void RegraEmailFaturamento();
  bool RegraTelefoneObrigatorio();

 private:
  // What the kind forms reach besides the public operations (mestre_entidade.h).
  TField* CampoEntidade(const std::string& coluna) const override { return qryEntidade->FieldByName(coluna); }
  TDataSource* FonteEntidade() const override { return dsEntidade; }
  TDataSet* ConfigKorva() const override { return Q_ConfigKorva; }

  // Data sets.
  TUpdateSQL* usqlEntidade;
  std::array<TQuery*, kTiposEntidade> qryTipos;  // in the order of TipoEntidade()
  TQuery* Q_ConfigKorva;
  TQuery* Q_Proprietario;
  TUpdateSQL* Upd_Telefones;
  TDataSource* DTS_Telefones;
  TUpdateSQL* Upd_Email;
  TDataSource* Ds_emails;
  TQuery* Q_TipoEmail;

  // Controls.
  TSpeedButton* B_Historico;
  TSpeedButton* B_Bloquear;
  TPanel* PnlEntidadeBloqueada;
  TGroupBox* gbTiposEntidade;
  TButton* bbEditTipoEntidade;
  TDBCheckBox* CB_DocumentoTemporario;
  TSpeedButton* sbPesquisaCPF_CNPJ;
  TSpeedButton* sbPesquisaCEP;
  TSpeedButton* sbCadastroCep;
  TDBEdit* DBERG;
  TPanel* PnlDadosAddF;
  TDBEdit* DBDateEdit1;
  TPanel* pnlDados;
  TPanel* pnlRegimeEspecial;
  TDBEdit* dbeCNAE;
  TSpeedButton* SpeedButton1;
  TPanel* PnlSefaz;
  TSpeedButton* B_Adiciona;
  TSpeedButton* B_Exclui;
  TDBGrid* cxGrid1;
  TSpeedButton* SpeedButton24;
  TSpeedButton* SpeedButton25;

  // Handlers.
  void FormCloseQuery(TComponent* Sender, bool& CanClose);
  void B_BloquearClick(TComponent* Sender);
  void rbAssessorPecuarioClick(TComponent* Sender);
  void dsEntidadeStateChange(TDataSource* Sender);
  void dsEntidadeDataChange(TDataSource* Sender = nullptr, TField* Field = nullptr);
  void dbrgFormaJuridicaExit(TComponent* Sender);
  void sbPesquisaCPF_CNPJClick(TComponent* Sender);
  void dbeRazaoSocialExit(TComponent* Sender);
  void dbeRG_IEExit(TComponent* Sender);
  void dbeRG_IEKeyPress(TComponent* Sender, char32_t& Key);
  void dbeCEPKeyDown(TComponent* Sender, WORD& Key, TShiftState Shift);
  void sbPesquisaCEPClick(TComponent* Sender);
  void sbCadastroCepClick(TComponent* Sender);
  void b_paisClick(TComponent* Sender);
  void DBEPaisExit(TComponent* Sender);
  void DBEPaisKeyDown(TComponent* Sender, WORD& Key, TShiftState Shift);
  void SpeedButton1Click(TComponent* Sender);
  void dbeTelefoneExit(TComponent* Sender);
  void B_AdicionaClick(TComponent* Sender);
  void B_ExcluiClick(TComponent* Sender);
  void SpeedButton24Click(TComponent* Sender);
  void SpeedButton25Click(TComponent* Sender);

  // Every write of the form runs inside the master's transaction: started
  // here when the last commit step ended it. The master holds the session's
  // transactions from then on: a sub-dialog's unit of work never ends them.
  void GaranteTransacao();
  // The commit step; false (after its message) when the commit failed.
  bool ConfirmaTransacao();

  bool ValidaDocumento();
  void PadronizaDocumento();
  void PostaEmailPendente(bool so_completo);
  // True when the postal code is in KORVA_FIN.CEP; otherwise says so.
  bool CEPCadastrado(const std::string& cep);
  static void Foca(TWinControl* c) { FocaControle(c); }
  void CriaDadosContatos();
  void CriaControles();
  void LigaEventosProprios();
  void AtualizaRadios();
  // The active or inactive display; `na_ativacao` after a switch to active
  // gives every control back.
  void ExibeAtivacao(bool na_ativacao = false);
  void AjustaFormaJuridica(bool so_controles);
  // The complement shown (parties abroad) moves the telephone block down.
  void PosicionaTelefones(bool exterior);
  void AplicaDireitos();
  void DireitoAlterarDocumento();
  void AbreTelefonesEEmails();
  void LeConfiguracao();
  // Party rules bound to qryEntidade.
  void qryEntidadeAfterOpen(TDataSet* DataSet);
  void qryEntidadeNewRecord(TDataSet* DataSet);
  void qryEntidadeAfterInsert(TDataSet* DataSet);
  void qryEntidadeBeforePost(TDataSet* DataSet);
  void qryEntidadeAfterPost(TDataSet* DataSet);
  void qryEntidadeUpdateRecord(TDataSet* DataSet, TUpdateKind kind, TUpdateAction& action);
  void qryEntidadeUpdateError(TDataSet* DataSet, EDatabaseError& e, TUpdateKind kind, TUpdateAction& action);
  void EspelhaNosTipos();
  void Q_TelefonesBeforePost(TDataSet* DataSet);
  void Q_EmailAfterInsert(TDataSet* DataSet);
  void Q_EmailBeforePost(TDataSet* DataSet);
  // A rule's refusal on the party row, when there is one: said, the focus on
  // its column's edit, and (Exige) the action stopped.
  void Exige(const TRegra& regra) { ExigeRegra(*this, dsEntidade, regra); }
  void Mostra(const TRecusa& recusa) { MostraRecusa(*this, dsEntidade, recusa); }
  bool AlgumTipo() const;
  TConfigRegras ConfigRegras() const;
  TValoresEntidade ValoresEntidade() const;
  std::optional<TTipo> TipoParaAbrir();
  bool TipoSelecionado(TTipo& tipo) const;
  std::string Config(const std::string& coluna) const { return ValorConfig(Q_ConfigKorva, coluna); }
  int ConfigInt(const std::string& coluna) const { return ValorConfigInt(Q_ConfigKorva, coluna); }
  bool PaisBrasil() const { return ConfigInt("CODIGO_PAIS_EMPRESA") == 55; }
  std::string Forma() const;  // "J", "F" or "E"
  std::string MascaraDocumento(const std::string& forma) const;
  // The party has a current row: a stored one or one being inserted.
  bool TemLinha() const {
    return qryEntidade->Active() && (!qryEntidade->IsEmpty() || qryEntidade->State() == dsInsert);
  }

  TIdsTipos ids_tipos_{};
  std::string MASK_CPF, MASK_CNPJ;
  std::unique_ptr<TF_CEP> cep_;
  std::unique_ptr<TF_SEFAZ> sefaz_;
  std::unique_ptr<TTransactionHold> transacao_;  // from the first GaranteTransacao
  bool descartar_ = false;       // "No" at the close question
  std::string ultimo_documento_;  // the document last validated at its exit
  std::string documento_original_;  // CPF_CNPJ as loaded, for the rancher copy
};

extern TF_Entidade2_Detalhe* F_Entidade2_Detalhe;

// Opening contract of the list and of the pre-registrations: creates the master, loads
// the party (0 = a new one), shows it modally and releases it.
void AbreEntidade2Detalhe(TComponent* owner, int64_t id_entidade);
