// The customer form's "Informações" and "Ocorrências" tabs: the suppliers'
// information about the customer (restricted values checked) and the
// occurrence history, each with its dialog. A list is read again only after
// its dialog's row has been written, so no row is lost to the refresh. An
// occurrence's file is stored as bytes, once, and shown through a private
// copy.
#include <string>
#include <utility>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/detail_grid2.h"
#include "core/lookup/f_pesquisa_global.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/customers/cliente_abas.h"
#include "registry/customers/cliente_dados_pessoais.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

// The information dialog over the tab's list (the base edit form's save).
class TF_Entidade2_Cliente_Informacao : public TF_DetailGrid2 {
 public:
  TF_Entidade2_Cliente_Informacao(TComponent* owner, TDataSource* fonte);

  TDBEdit* DBEdit1;  // supplier
  TSpeedButton* SpeedButton3;
  TDBText* DBText1;
  TDBEdit* DBEdit2;  // information type
  TSpeedButton* SpeedButton1;
  TDBText* DBText2;
  TDBEdit* DBEdit3;  // value
  TSpeedButton* b_valor;
  TDBText* DBText3;

  // Supplier and type (edits and look-ups) open to change or not.
  void HabilitaChave(bool habilita);

 private:
  TField* Campo(const char* nome) const { return fonte_->DataSet()->FieldByName(nome); }
  // Runs the global search with `sql`, writes the chosen key into `campo` and then calls `saida`,
  // the same handler that runs when the edit loses focus, so a picked code and a typed one are
  // treated alike.
  void Escolhe(const char* campo, const std::string& sql, const Variant& tipo, void (TF_Entidade2_Cliente_Informacao::*saida)());
  void DBEdit1Exit();
  void DBEdit2Exit();
  void DBEdit3Exit();
  // This is the source of the tab's own list, so the dialog edits the row the grid stands on and
  // not a copy.
  TDataSource* fonte_;
};

// The occurrence dialog: its own save into the customer form's list, inside
// the session's transaction, and the occurrence's file.
class TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia : public TF_DetailGrid2 {
 public:
  TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia(TComponent* owner, TDataSource* fonte);

  TcxDBDateEdit* dedtData;
  TDBRadioGroup* rgTipoOcorrencia;
  TDBMemo* memHistorico;
  TDBEdit* edtArquivo;
  TSpeedButton* btnArquivo;
  TOpenDialog* OpenDialog;
  // The key of the occurrence last written here.
  Variant gravada;

  // Applies the row in a unit of work; a failure leaves it in edit and is raised.
  bool GravaDetalheCliente();
  // Date, kind and history open to change or read only.
  void SomenteLeituraDados(bool somente_leitura);
  void FormShow(TComponent* Sender) override;
  void FormClose(TComponent* Sender, TCloseAction& Action) override;
  void B_NovoClick(TComponent* Sender) override;
  void B_GravaClick(TComponent* Sender) override;
  void B_SairClick(TComponent* Sender) override;
  void btnArquivoClick(TComponent* Sender);
};

namespace {

// DISTINCT is needed because CLIENTE_FORNECEDOR has one row per information: a supplier with three
// informations about the customer must appear once in the list.
const char* const kFornecedores =
    "SELECT DISTINCT CF.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL FROM KORVA_FIN.CLIENTE_FORNECEDOR CF, "
    "KORVA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = CF.CODIGO_FORNECEDOR "
    "AND CF.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY CF.CODIGO_FORNECEDOR";

// The outer join to TIPO_INFORMACAO_VALOR keeps informations whose value is not among the type's
// listed ones; they come with a null DESCRICAO_VALOR instead of vanishing from the list.
const char* const kInformacoes =
    "SELECT CF.ID_CLIENTE_FORNECEDOR, CF.CODIGO_CLIENTE, CF.CODIGO_FORNECEDOR, CF.ID_TIPO_INFORMACAO, CF.VALOR, "
    "TI.DESCRICAO, F.RAZAO_SOCIAL, TIV.DESCRICAO DESCRICAO_VALOR FROM KORVA_FIN.CLIENTE_FORNECEDOR CF, "
    "KORVA_FIN.TIPO_INFORMACAO TI, KORVA_MAT.FORNECEDOR F, KORVA_FIN.TIPO_INFORMACAO_VALOR TIV "
    "WHERE TI.ID_TIPO_INFORMACAO = CF.ID_TIPO_INFORMACAO AND F.CODIGO_FORNECEDOR = CF.CODIGO_FORNECEDOR "
    "AND TIV.ID_TIPO_INFORMACAO(+) = CF.ID_TIPO_INFORMACAO AND TIV.VALOR(+) = CF.VALOR "
    "AND CF.CODIGO_CLIENTE = :CODIGO_CLIENTE AND CF.CODIGO_FORNECEDOR = :FORNECEDOR "
    "ORDER BY TI.DESCRICAO, CF.ID_CLIENTE_FORNECEDOR";

// HISTORICO_REDUZIDO and DESC_TIPO_CONSULTA exist only in this select, so a row being posted gets
// them from Q_OcorrenciaBeforePost. The key breaks ties between equal dates, keeping the newest
// occurrence first.
const char* const kOcorrencias =
    "SELECT O.SEQUENCIAL_OCORRENCIA_CLIENTE, O.CODIGO_CLIENTE, O.DATA, O.HISTORICO, O.DATA_AGENDA, "
    "O.TIPO_OCORRENCIA, O.TIPO_CONSULTA, O.DATA_CRIACAO, O.USUARIO, O.NOME_ARQUIVO, "
    "SUBSTR(O.HISTORICO, 1, 250) HISTORICO_REDUZIDO, DECODE(O.TIPO_CONSULTA, 'E', 'Serasa', 'S', 'SCI', "
    "'P', 'SPC', 'O', 'Outras', 'Z', 'Sefaz') DESC_TIPO_CONSULTA FROM KORVA_FIN.V_OCORRENCIA_CLIENTE O "
    "WHERE O.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY O.DATA DESC, O.SEQUENCIAL_OCORRENCIA_CLIENTE DESC";

// Occurrences with this code cannot be deleted, and their date, kind and history open read only.
const char* const kSefaz = "Z";

}  // namespace

// ---- Informações ----

TF_Entidade2_Cliente_Informacao::TF_Entidade2_Cliente_Informacao(TComponent* owner, TDataSource* fonte)
    : TF_DetailGrid2(owner), fonte_(fonte) {
  SetName("F_Entidade2_Cliente_Informacao");
  SetCaption("Cliente Informações");
  SetWidth(520);
  SetHeight(190);
  // The double pointers refer to the dialog's own members, so that the loop below can both create
  // each control and store it where the rest of the class uses it.
  struct Controle {
    const char* linha;
    const char* rotulo;
    TDBEdit** edit;
    const char* nome;
    const char* campo;
    TSpeedButton** botao;
    const char* nome_botao;
    TDBText** texto;
    const char* nome_texto;
    const char* campo_texto;
  };
  const Controle campos[] = {
      {"Fornecedor", "Código Fornecedor", &DBEdit1, "DBEdit1", "CODIGO_FORNECEDOR", &SpeedButton3, "SpeedButton3",
       &DBText1, "DBText1", "RAZAO_SOCIAL"},
      {"Tipo", "Tipo Informação", &DBEdit2, "DBEdit2", "ID_TIPO_INFORMACAO", &SpeedButton1, "SpeedButton1", &DBText2,
       "DBText2", "DESCRICAO"},
      {"Valor", "Valor", &DBEdit3, "DBEdit3", "VALOR", &b_valor, "b_valor", &DBText3, "DBText3", "DESCRICAO_VALOR"},
  };
  for (const Controle& c : campos) {
    auto* r = LinhaDialogo(this, c.linha, c.rotulo);
    *c.edit = NovoControleDados<TDBEdit>(this, r, c.nome, fonte, c.campo);
    (*c.edit)->SetWidth(90);
    *c.botao = NovoControle<TSpeedButton>(this, r, c.nome_botao, "...");
    *c.texto = NovoControleDados<TDBText>(this, r, c.nome_texto, fonte, c.campo_texto);
  }
  const std::string fornecedores = "Select CODIGO_FORNECEDOR \"Código\", Razao_social \"Razão Social\"\n"
                                   "From Korva_MAT.FORNECEDOR\nWhere Razao_social Like :WordSearch";
  const std::string tipos = "Select ID_TIPO_INFORMACAO \"Código\", Descricao \"Descrição\"\n"
                            "From Korva_Fin.TIPO_INFORMACAO\nWhere Descricao Like :WordSearch";
  const std::string valores = "Select valor \"Valor\", Descricao \"Descrição\"\n"
                              "  From Korva_Fin.tipo_informacao_valor \n Where descricao Like :WordSearch\n"
                              "   and id_tipo_informacao = :id_tipo_informacao ";
  // Gives one edit and its button the same search, by click or F3, and the edit its exit check.
  // The search is held by copy because the handlers outlive this constructor and its local SQL
  // strings.
  auto liga = [this](TDBEdit* edit, TSpeedButton* botao, std::function<void()> pesquisa,
                     void (TF_Entidade2_Cliente_Informacao::*saida)()) {
    botao->OnClick = [pesquisa](TComponent*) { pesquisa(); };
    edit->OnKeyDown = [pesquisa](TComponent*, WORD& key, TShiftState) {
      if (key == VK_F3) pesquisa();
    };
    edit->OnExit = [this, saida](TComponent*) { (this->*saida)(); };
  };
  liga(DBEdit1, SpeedButton3, [this, fornecedores]() {
    Escolhe("CODIGO_FORNECEDOR", fornecedores, Variant(), &TF_Entidade2_Cliente_Informacao::DBEdit1Exit);
  }, &TF_Entidade2_Cliente_Informacao::DBEdit1Exit);
  liga(DBEdit2, SpeedButton1, [this, tipos]() {
    Escolhe("ID_TIPO_INFORMACAO", tipos, Variant(), &TF_Entidade2_Cliente_Informacao::DBEdit2Exit);
  }, &TF_Entidade2_Cliente_Informacao::DBEdit2Exit);
  // The type is read from the row when the search starts, not when the dialog is built, so the
  // values offered are those of the type chosen at that moment.
  liga(DBEdit3, b_valor, [this, valores]() {
    Escolhe("VALOR", valores, Campo("ID_TIPO_INFORMACAO")->Value(), &TF_Entidade2_Cliente_Informacao::DBEdit3Exit);
  }, &TF_Entidade2_Cliente_Informacao::DBEdit3Exit);
  FirstTabField = DBEdit1;
}

// The supplier and type are open for a new row only, because the update statement of this set
// writes VALOR alone and a change to the key columns would not be stored.
void TF_Entidade2_Cliente_Informacao::HabilitaChave(bool habilita) {
  for (TControl* c : {static_cast<TControl*>(DBEdit1), static_cast<TControl*>(SpeedButton3),
                      static_cast<TControl*>(DBEdit2), static_cast<TControl*>(SpeedButton1)})
    c->SetEnabled(habilita);
}

void TF_Entidade2_Cliente_Informacao::Escolhe(const char* campo, const std::string& sql, const Variant& tipo,
                                              void (TF_Entidade2_Cliente_Informacao::*saida)()) {
  // The search form is shared by the program, so its query is closed before the text is replaced
  // and the result options are set again on each use.
  F_PesquisaGlobal->Query->Close();
  F_PesquisaGlobal->Query->SQL().SetText(sql);
  // The supplier and type searches pass a null type and have no such parameter, so it is left
  // alone. The value search has it and sets it even when the type is still null, in which case no
  // value is found.
  if (!tipo.IsNull() || sql.find(":id_tipo_informacao") != std::string::npos)
    F_PesquisaGlobal->Query->ParamByName("id_tipo_informacao")->SetValue(tipo);
  F_PesquisaGlobal->ResultField = 1;
  F_PesquisaGlobal->WordSearch = true;
  const Variant escolhido = F_PesquisaGlobal->Open();
  // Without a choice the row is not even put in edit, so a cancelled search leaves no pending
  // change.
  if (escolhido.IsNull()) return;
  TDataSet* q = fonte_->DataSet();
  // The row must be in edit for the assignment, and also for the exit handler called next, which
  // does nothing otherwise.
  if (!EmEdicao(q)) q->Edit();
  q->FieldByName(campo)->SetValue(escolhido);
  (this->*saida)();
}

void TF_Entidade2_Cliente_Informacao::DBEdit1Exit() {
  // Leaving the field of a row that is only being looked at must not write to it.
  if (!EmEdicao(fonte_->DataSet())) return;
  const Variant nome = PegaValorCampo("KORVA_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", "",
                                      Campo("CODIGO_FORNECEDOR")->Value());
  // An unknown code clears the name, so the text beside the edit never keeps the previous
  // supplier's name.
  Campo("RAZAO_SOCIAL")->SetAsString(nome.IsNull() ? std::string() : nome.AsString());
}

void TF_Entidade2_Cliente_Informacao::DBEdit2Exit() {
  if (!EmEdicao(fonte_->DataSet())) return;
  // Works as the supplier's exit does: the description follows the typed code and goes blank when
  // the code is unknown.
  const Variant descricao = PegaValorCampo("KORVA_FIN.TIPO_INFORMACAO", "DESCRICAO", "ID_TIPO_INFORMACAO", "",
                                           Campo("ID_TIPO_INFORMACAO")->Value());
  Campo("DESCRICAO")->SetAsString(descricao.IsNull() ? std::string() : descricao.AsString());
}

void TF_Entidade2_Cliente_Informacao::DBEdit3Exit() {
  if (!EmEdicao(fonte_->DataSet())) return;
  // The query starts from the type and joins the value outwards: a known type gives a row even
  // when the value is not listed, and an unknown type gives none. One read thus brings both the
  // description and the restriction flag.
  auto valor = ConsultaCadastro(
      "SELECT V.DESCRICAO, T.RESTRICAO_VALOR FROM KORVA_FIN.TIPO_INFORMACAO T, KORVA_FIN.TIPO_INFORMACAO_VALOR V "
      "WHERE T.ID_TIPO_INFORMACAO = :TIPO AND V.ID_TIPO_INFORMACAO(+) = T.ID_TIPO_INFORMACAO "
      "AND V.VALOR(+) = :VALOR");
  valor->ParamByName("TIPO")->SetValue(Campo("ID_TIPO_INFORMACAO")->Value());
  valor->ParamByName("VALOR")->SetValue(Campo("VALOR")->Value());
  valor->Open();
  const bool existe = !valor->IsEmpty() && !valor->Fields(0)->IsNull();
  Campo("DESCRICAO_VALOR")->SetValue(existe ? valor->Fields(0)->Value() : Variant());
  // A type with RESTRICAO_VALOR 1 refuses a value that is not listed, while with any other flag
  // the same value passes and just shows no description. The message has already been given, so
  // EAbort stops the exit without a second one.
  if (!valor->IsEmpty() && valor->Fields(1)->AsInteger() == 1 && !existe) {
    MessageDlg("Valor inválido para este tipo de informação !", mtError, {mbOK});
    throw EAbort();
  }
}

TClienteInformacoes::TClienteInformacoes(TF_Entidade2_Cliente* form) : TClienteAba(form) {
  TTabSheet* aba = Aba("TsInformacoes");
  Q_Entidade2_Fornecedor = NovaQuery(form, "Q_Entidade2_Fornecedor", kFornecedores);
  DS_Entidade2_Fornecedor = new TDataSource(form);
  DS_Entidade2_Fornecedor->SetName("DS_Entidade2_Fornecedor");
  DS_Entidade2_Fornecedor->SetDataSet(Q_Entidade2_Fornecedor);
  // Both events reload the informations, so the right-hand list follows the supplier under the
  // cursor from the opening on. They reach Q_Entidade2_Informacao, which is assigned further down,
  // so the supplier query must not be opened inside this constructor.
  Q_Entidade2_Fornecedor->AfterScroll = [this](TDataSet*) { AbreInformacoes(); };
  Q_Entidade2_Fornecedor->AfterOpen = [this](TDataSet*) { AbreInformacoes(); };
  // The joined descriptions are for display and take no part in the three write statements. Update
  // and delete find their row by the OLD_ value of the key, and before_post applies the value
  // restriction to inserts and changes alike.
  const TDeclaredDataSet informacao = DeclareDataSet(
      form,
      {.query_name = "Q_Entidade2_Informacao",
       .update_name = "Upd_Entidade2_Informacao",
       .source_name = "DS_Entidade2_Informacao",
       .select = kInformacoes,
       .write = {.insert = "INSERT INTO KORVA_FIN.CLIENTE_FORNECEDOR (ID_CLIENTE_FORNECEDOR, CODIGO_CLIENTE, "
                           "CODIGO_FORNECEDOR, ID_TIPO_INFORMACAO, VALOR) VALUES (:ID_CLIENTE_FORNECEDOR, "
                           ":CODIGO_CLIENTE, :CODIGO_FORNECEDOR, :ID_TIPO_INFORMACAO, :VALOR)",
                 .modify = "UPDATE KORVA_FIN.CLIENTE_FORNECEDOR SET VALOR = :VALOR "
                           "WHERE ID_CLIENTE_FORNECEDOR = :OLD_ID_CLIENTE_FORNECEDOR",
                 .remove = "DELETE FROM KORVA_FIN.CLIENTE_FORNECEDOR "
                           "WHERE ID_CLIENTE_FORNECEDOR = :OLD_ID_CLIENTE_FORNECEDOR"},
       .key_sequence = "KORVA_FIN.SQ_CLIENTE_FORNECEDOR",
       .key = "ID_CLIENTE_FORNECEDOR",
       .parent = form->qryCliente,
       .parent_key = "CODIGO_CLIENTE",
       .before_post = [this](TDataSet*) { Q_Entidade2_InformacaoBeforePost(); }});
  Q_Entidade2_Informacao = informacao.query;
  DS_Entidade2_Informacao = informacao.source;

  auto* fornecedores = Painel(form, aba, "gbFornecedores", alLeft);
  fornecedores->SetWidth(330);
  NovoControle<TLabel>(form, fornecedores, "L_Fornecedores", "Fornecedores")->SetAlign(alTop);
  DBGrid11 = Grade(fornecedores, "DBGrid11", DS_Entidade2_Fornecedor);
  NovaColuna(DBGrid11, "CODIGO_FORNECEDOR", "Fornec.", 70);
  NovaColuna(DBGrid11, "RAZAO_SOCIAL", "Razão Social", 240);
  auto* especificas = Painel(form, aba, "gbInformacoes", alClient);
  auto* botoes = Painel(form, especificas, "pnlInformacoes", alTop, 33);
  NovoControle<TLabel>(form, botoes, "L_Informacoes", "Informações Específicas")->SetBounds(8, 8, 150, 17);
  B_Adiciona_Info_Especificas = Botao(botoes, "B_Adiciona_Info_Especificas", "Adiciona", 170,
                                      [this](TComponent* s) { B_Adiciona_Info_EspecificasClick(s); });
  B_modifica_Info_Especificas = Botao(botoes, "B_modifica_Info_Especificas", "Modifica", 284,
                                      [this](TComponent* s) { B_modifica_Info_EspecificasClick(s); });
  B_Exclui_Info_Especificas = Botao(botoes, "B_Exclui_Info_Especificas", "Exclui", 398,
                                    [this](TComponent* s) { B_Exclui_Info_EspecificasClick(s); });
  DBGrid12 = Grade(especificas, "DBGrid12", DS_Entidade2_Informacao);
  NovaColuna(DBGrid12, "DESCRICAO", "Informação", 160);
  NovaColuna(DBGrid12, "VALOR", "Valor", 100);
  NovaColuna(DBGrid12, "DESCRICAO_VALOR", "Descrição", 160);
  // The grid has no state of its own for read-only use, so the double click follows the button's.
  DBGrid12->OnDblClick = [this](TComponent* s) {
    if (B_modifica_Info_Especificas->Enabled()) B_modifica_Info_EspecificasClick(s);
  };
  // One dialog is built here and reused for every operation, which is why each click must set its
  // key fields again. It comes last because it needs the information source.
  F_Entidade2_Cliente_Informacao = new TF_Entidade2_Cliente_Informacao(form, DS_Entidade2_Informacao);
}

void TClienteInformacoes::Abre(bool somente_leitura) {
  somente_leitura_ = somente_leitura;
  // The tab exists only for installations where CLIENTE_FORNECEDOR is "1"; elsewhere it is hidden
  // and its queries are left unopened.
  const bool mostra = Trim(PegaConfiguracao("CLIENTE_FORNECEDOR").AsString()) == "1";
  Aba("TsInformacoes")->SetTabVisible(mostra);
  for (TSpeedButton* b : {B_Adiciona_Info_Especificas, B_modifica_Info_Especificas, B_Exclui_Info_Especificas})
    b->SetEnabled(!somente_leitura);
  if (mostra) AbreFornecedores();
}

// Reopening also reloads the informations, through the AfterOpen handler, so callers need not do
// it themselves.
void TClienteInformacoes::AbreFornecedores() {
  Q_Entidade2_Fornecedor->Close();
  Q_Entidade2_Fornecedor->ParamByName("CODIGO_CLIENTE")->SetValue(CodigoCliente());
  Q_Entidade2_Fornecedor->Open();
}

void TClienteInformacoes::AbreInformacoes() {
  Q_Entidade2_Informacao->Close();
  Q_Entidade2_Informacao->ParamByName("CODIGO_CLIENTE")->SetValue(CodigoCliente());
  // With no supplier the parameter is null and the list comes back empty but open, so the
  // customer's first information can still be added.
  Q_Entidade2_Informacao->ParamByName("FORNECEDOR")->SetValue(
      Q_Entidade2_Fornecedor->IsEmpty() ? Variant() : Q_Entidade2_Fornecedor->FieldByName("CODIGO_FORNECEDOR")->Value());
  Q_Entidade2_Informacao->Open();
}

// Repeats the restriction at the last point before the row is accepted, since DBEdit3Exit runs
// only when the value edit is left or a value is picked. Changing the type after the value, for
// instance, is caught here.
void TClienteInformacoes::Q_Entidade2_InformacaoBeforePost() {
  auto f = [this](const char* c) { return Q_Entidade2_Informacao->FieldByName(c); };
  auto tipo = ConsultaCadastro("SELECT RESTRICAO_VALOR FROM KORVA_FIN.TIPO_INFORMACAO WHERE ID_TIPO_INFORMACAO = :TIPO");
  tipo->ParamByName("TIPO")->SetValue(f("ID_TIPO_INFORMACAO")->Value());
  tipo->Open();
  // A type that is missing or whose flag is not 1 accepts any value, so the list of values is not
  // consulted.
  if (tipo->IsEmpty() || tipo->Fields(0)->AsInteger() != 1) return;
  auto valor = ConsultaCadastro(
      "SELECT COUNT(*) FROM KORVA_FIN.TIPO_INFORMACAO_VALOR WHERE ID_TIPO_INFORMACAO = :TIPO AND VALOR = :VALOR");
  valor->ParamByName("TIPO")->SetValue(f("ID_TIPO_INFORMACAO")->Value());
  valor->ParamByName("VALOR")->SetValue(f("VALOR")->Value());
  valor->Open();
  if (valor->Fields(0)->AsInteger() > 0) return;
  MessageDlg("Valor inválido para este tipo de informação !", mtError, {mbOK});
  // An exception raised before the post cancels it: the row stays in edit with what the user
  // typed.
  throw EAbort();
}

// Each operation reads the suppliers again once its dialog is done: the row
// is written by then, and the list restarts on the first supplier.
void TClienteInformacoes::Opera(void (TF_DetailGrid2::*operacao)(TQuery*&)) {
  // A failed operation also reloads the lists, so the grids show what the table holds, and the
  // exception then goes on to the caller.
  try {
    (F_Entidade2_Cliente_Informacao->*operacao)(Q_Entidade2_Informacao);
  } catch (...) {
    AbreFornecedores();
    throw;
  }
  AbreFornecedores();
}

void TClienteInformacoes::B_Adiciona_Info_EspecificasClick(TComponent*) {
  if (!B_Adiciona_Info_Especificas->Enabled()) return;
  // The dialog is reused, so a previous change may have left supplier and type closed; a new row
  // needs them open.
  F_Entidade2_Cliente_Informacao->HabilitaChave(true);
  Opera(&TF_DetailGrid2::NovoRegistro);
}

void TClienteInformacoes::B_modifica_Info_EspecificasClick(TComponent*) {
  if (!B_modifica_Info_Especificas->Enabled() || Q_Entidade2_Informacao->IsEmpty()) return;
  // An existing row keeps its supplier and type. To move an information to another one, it has to
  // be deleted and added again.
  F_Entidade2_Cliente_Informacao->HabilitaChave(false);
  Opera(&TF_DetailGrid2::AlteraRegistro);
}

void TClienteInformacoes::B_Exclui_Info_EspecificasClick(TComponent*) {
  // An empty list has no current row to delete, so the click ends here.
  if (!B_Exclui_Info_Especificas->Enabled() || Q_Entidade2_Informacao->IsEmpty()) return;
  Opera(&TF_DetailGrid2::ExcluiRegistro);
}

// ---- Ocorrências ----

TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia(
    TComponent* owner, TDataSource* fonte)
    : TF_DetailGrid2(owner) {
  SetName("F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia");
  SetCaption("Detalhes Ocorrência");
  SetWidth(600);
  SetHeight(380);
  dedtData = NovoControleDados<TcxDBDateEdit>(this, LinhaDialogo(this, "Data", "Data"), "dedtData", fonte, "DATA");
  rgTipoOcorrencia = NovoControleDados<TDBRadioGroup>(this, this, "rgTipoOcorrencia", fonte, "TIPO_CONSULTA");
  rgTipoOcorrencia->SetCaption("Tipo Ocorrência");
  rgTipoOcorrencia->SetColumns(5);
  // Texts and values are parallel lists: the button at one position stores the value at the same
  // position, so "Sefaz" writes Z to TIPO_CONSULTA. The codes must agree with the DECODE in
  // kOcorrencias and with Q_OcorrenciaBeforePost.
  for (auto [texto, valor] : {std::pair{"Serasa", "E"}, {"SCI", "S"}, {"SPC", "P"}, {"Sefaz", "Z"}, {"Outras", "O"}}) {
    rgTipoOcorrencia->Items().Add(texto);
    rgTipoOcorrencia->Values().Add(valor);
  }
  NovoControle<TLabel>(this, this, "L_Historico", "Histórico");
  memHistorico = NovoControleDados<TDBMemo>(this, this, "memHistorico", fonte, "HISTORICO");
  memHistorico->SetMaxLength(1024);
  memHistorico->SetHeight(150);
  auto* arquivo = LinhaDialogo(this, "Arquivo", "Arquivo");
  edtArquivo = NovoControleDados<TDBEdit>(this, arquivo, "edtArquivo", fonte, "NOME_ARQUIVO");
  // The name is shown but not typed, since it must match the stored bytes; btnArquivoClick fills
  // it.
  edtArquivo->SetReadOnly(true);
  btnArquivo = NovoControle<TSpeedButton>(this, arquivo, "btnArquivo", "&Anexar Arquivo");
  btnArquivo->OnClick = [this](TComponent* s) { btnArquivoClick(s); };
  OpenDialog = new TOpenDialog(this);
  OpenDialog->SetName("OpenDialog");
  // The save is handed over as a callback, so saving from the close question follows the same path
  // as the save button.
  OnCloseQuery = [this](TComponent*, bool& c) {
    PerguntaAoFechar(MainTable, c, [this]() { return GravaDetalheCliente(); });
  };
}

// The file button is left out on purpose of this switch: an occurrence with read-only data can
// still receive its file if it has none.
void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::SomenteLeituraDados(bool somente_leitura) {
  dedtData->SetReadOnly(somente_leitura);
  rgTipoOcorrencia->SetEnabled(!somente_leitura);
  memHistorico->SetReadOnly(somente_leitura);
}

// Posts the row, sends it to the database and commits, in that order. It returns true or raises;
// callers can therefore treat a normal return as a row that is written.
bool TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::GravaDetalheCliente() {
  ExecutaOnExit();
  TQuery* q = MainTable;
  try {
    // The unit is declared inside the try, so after a failure it has already been destroyed when
    // the handler below puts the row back in edit.
    TUnitOfWork gravacao(*q->Database());
    if (EmEdicao(q)) q->Post();
    q->ApplyUpdates();
    gravacao.Commit();
  } catch (...) {
    try {
      // The post may have succeeded before ApplyUpdates failed, which leaves the row out of edit.
      // Reopening it lets the user correct the data and save again.
      if (!EmEdicao(q)) q->Edit();
    } catch (...) {
      // the save's own failure is the one to report
    }
    throw;
  }
  // The cached changes are marked as done only after the commit; earlier, a failed commit would
  // leave nothing to send again.
  q->CommitUpdates();
  // SpeedButton14Click reads this key after the dialog closes, to stand the reopened list on the
  // row just written.
  gravada = q->FieldByName("SEQUENCIAL_OCORRENCIA_CLIENTE")->Value();
  return true;
}

void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::FormShow(TComponent* Sender) {
  FirstTabField = dedtData;
  TF_DetailGrid2::FormShow(Sender);
  // A file is attached once, so the button opens only for an occurrence with no file name yet.
  btnArquivo->SetEnabled(Trim(MainTable->FieldByName("NOME_ARQUIVO")->AsString()).empty());
}

// The close question is the form's own (OnCloseQuery); the base's second one
// does not run.
void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::FormClose(TComponent*, TCloseAction&) {}

void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::B_GravaClick(TComponent*) {
  // A failed save raises before this result is set, and the dialog stays open on the row.
  if (GravaDetalheCliente()) SetModalResult(mrOk);
}

// Nothing is discarded here: an unsaved row is left to the close question.
void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::B_SairClick(TComponent*) { SetModalResult(mrCancel); }

void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::B_NovoClick(TComponent*) {
  // The pending row is saved before another is appended; if the save raises, no new row is
  // started.
  if (EmEdicao(MainTable) && !GravaDetalheCliente()) return;
  MainTable->Append();
  // The previous row may have closed the file button or, being a Sefaz one, the data fields, so
  // both are opened for the new row.
  btnArquivo->SetEnabled(true);
  SomenteLeituraDados(false);
}

void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::btnArquivoClick(TComponent*) {
  if (!btnArquivo->Enabled()) return;
  // The bytes go in by an UPDATE on the key, so the occurrence must already be in the table. For a
  // row not yet inserted the statement would match nothing.
  GravaDetalheCliente();
  // The bytes go to ARQUIVO_OCORRENCIA and ARQUIVO is cleared, so one occurrence does not hold two
  // contents. The tab's btnArquivoClick reads the columns in that same preference.
  auto update = ConsultaCadastro(
      "UPDATE KORVA_FIN.OCORRENCIA_CLIENTE SET NOME_ARQUIVO = :NOME, ARQUIVO = NULL, ARQUIVO_OCORRENCIA = :BYTES "
      "WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :SEQUENCIAL");
  update->ParamByName("SEQUENCIAL")->SetValue(MainTable->FieldByName("SEQUENCIAL_OCORRENCIA_CLIENTE")->Value());
  const std::optional<std::string> nome = GravaArquivoEscolhido(OpenDialog, *update);
  // No name means no file was stored, so the row and the button stay as they are.
  if (!nome) return;
  // The name is also set in the cached row because the set's own update writes NOME_ARQUIVO: a
  // later save with the old blank value would erase the name stored by the statement above.
  if (!EmEdicao(MainTable)) MainTable->Edit();
  MainTable->FieldByName("NOME_ARQUIVO")->SetAsString(*nome);
  if (!nome->empty()) btnArquivo->SetEnabled(false);
}

TClienteOcorrencias::TClienteOcorrencias(TF_Entidade2_Cliente* form) : TClienteAba(form) {
  TTabSheet* aba = Aba("TabSheet1");
  // Rows are read from a view but written to OCORRENCIA_CLIENTE itself. DATA_CRIACAO and USUARIO
  // are given by the database at the insert and are absent from the update, so a later change does
  // not alter who created the occurrence or when.
  const TDeclaredDataSet ocorrencia = DeclareDataSet(
      form,
      {.query_name = "Q_Ocorrencia",
       .update_name = "Upd_Ocorrencia",
       .source_name = "DS_Ocorrencia",
       .select = kOcorrencias,
       .write = {.insert = "INSERT INTO KORVA_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, "
                           "DATA, HISTORICO, DATA_AGENDA, TIPO_OCORRENCIA, TIPO_CONSULTA, NOME_ARQUIVO, "
                           "DATA_CRIACAO, USUARIO) VALUES (:SEQUENCIAL_OCORRENCIA_CLIENTE, :CODIGO_CLIENTE, :DATA, "
                           ":HISTORICO, :DATA_AGENDA, :TIPO_OCORRENCIA, :TIPO_CONSULTA, :NOME_ARQUIVO, SYSDATE, USER)",
                 .modify = "UPDATE KORVA_FIN.OCORRENCIA_CLIENTE SET CODIGO_CLIENTE = :CODIGO_CLIENTE, DATA = :DATA, "
                           "HISTORICO = :HISTORICO, DATA_AGENDA = :DATA_AGENDA, TIPO_OCORRENCIA = :TIPO_OCORRENCIA, "
                           "TIPO_CONSULTA = :TIPO_CONSULTA, NOME_ARQUIVO = :NOME_ARQUIVO "
                           "WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :OLD_SEQUENCIAL_OCORRENCIA_CLIENTE",
                 .remove = "DELETE FROM KORVA_FIN.OCORRENCIA_CLIENTE "
                           "WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :OLD_SEQUENCIAL_OCORRENCIA_CLIENTE"},
       .key_sequence = "KORVA_FIN.SQ_OCORRENCIA_CLIENTE",
       .key = "SEQUENCIAL_OCORRENCIA_CLIENTE",
       .parent = form->qryCliente,
       .parent_key = "CODIGO_CLIENTE",
       .after_insert = [this](TDataSet*) {
         auto f = [this](const char* c) { return Q_Ocorrencia->FieldByName(c); };
         // The date comes from DataHoraServidor, so it does not depend on the workstation's clock;
         // the user may still change it.
         f("DATA")->SetAsDateTime(DataHoraServidor());
         f("TIPO_OCORRENCIA")->SetValue(Variant(0.0));
         // A new row starts as "Outras", so the radio group always has a choice marked.
         f("TIPO_CONSULTA")->SetAsString("O");
       },
       .before_post = [this](TDataSet*) { Q_OcorrenciaBeforePost(); }});
  Q_Ocorrencia = ocorrencia.query;
  DS_Ocorrencia = ocorrencia.source;
  auto* botoes = Painel(form, aba, "pnlOcorrencias", alTop, 33);
  // The three buttons share one handler, which tells the operations apart by its Sender.
  auto clique = [this](TComponent* s) { SpeedButton14Click(s); };
  SpeedButton14 = Botao(botoes, "SpeedButton14", "Adiciona", 8, clique);
  SpeedButton15 = Botao(botoes, "SpeedButton15", "Modifica", 122, clique);
  SpeedButton16 = Botao(botoes, "SpeedButton16", "Exclui", 236, clique);
  btnArquivo = Botao(botoes, "btnArquivo", "&Abrir Anexo", 350, [this](TComponent* s) { btnArquivoClick(s); });
  // The attachments button sits on the personal-data page.
  SpeedButton20 = form->abaDadosPessoais->SpeedButton20;
  SpeedButton20->OnClick = [this](TComponent* s) { SpeedButton20Click(s); };
  DBGrid8 = Grade(aba, "DBGrid8", DS_Ocorrencia);
  NovaColuna(DBGrid8, "DATA", "Data", 140);
  NovaColuna(DBGrid8, "USUARIO", "Usuário", 90);
  NovaColuna(DBGrid8, "HISTORICO_REDUZIDO", "Histórico", 380);
  NovaColuna(DBGrid8, "DESC_TIPO_CONSULTA", "Consulta", 70);
  NovaColuna(DBGrid8, "NOME_ARQUIVO", "Anexo", 140);
  // The button is passed on as Sender instead of the grid: with any other sender the handler would
  // take the double click for an addition.
  DBGrid8->OnDblClick = [this](TComponent*) {
    if (SpeedButton15->Enabled()) SpeedButton14Click(SpeedButton15);
  };
}

void TClienteOcorrencias::Abre(bool somente_leitura) {
  somente_leitura_ = somente_leitura;
  // The attachment button is not in this list, so a file can still be opened when the form is read
  // only.
  for (TSpeedButton* b : {SpeedButton14, SpeedButton15, SpeedButton16}) b->SetEnabled(!somente_leitura);
  Reabre();
}

void TClienteOcorrencias::Reabre(const Variant& sequencial) {
  Q_Ocorrencia->Close();
  Q_Ocorrencia->ParamByName("CODIGO_CLIENTE")->SetValue(CodigoCliente());
  Q_Ocorrencia->Open();
  // Reopening puts the cursor on the newest occurrence, so a given key is looked up again; when it
  // is no longer there, the list simply stays where it opened.
  if (!sequencial.IsNull()) Q_Ocorrencia->Locate("SEQUENCIAL_OCORRENCIA_CLIENTE", sequencial);
}

// The select computes these two columns, so they would be out of date in the posted row until the
// next reading. They are filled here for the grid.
void TClienteOcorrencias::Q_OcorrenciaBeforePost() {
  auto f = [this](const char* c) { return Q_Ocorrencia->FieldByName(c); };
  f("HISTORICO_REDUZIDO")->SetValue(f("HISTORICO")->Value());
  const std::string tipo = f("TIPO_CONSULTA")->AsString();
  // Mirrors the DECODE of the select, S giving "SCI" for example. A code outside the five leaves
  // the description untouched.
  for (auto [codigo, descricao] :
       {std::pair{"E", "Serasa"}, {"S", "SCI"}, {"P", "SPC"}, {"Z", "Sefaz"}, {"O", "Outras"}})
    if (tipo == codigo) f("DESC_TIPO_CONSULTA")->SetAsString(descricao);
}

void TClienteOcorrencias::SpeedButton14Click(TComponent* Sender) {
  // Abre switches the three buttons together, so all of them disabled is what marks the read-only
  // form.
  if (!SpeedButton14->Enabled() && !SpeedButton15->Enabled() && !SpeedButton16->Enabled()) return;
  // The customer comes first: when it is not saved, the click ends before any occurrence is added,
  // changed or deleted.
  if (!GravaClienteAntes()) return;
  // Any sender other than these two buttons means an addition, which is the one operation allowed
  // on an empty list.
  const bool altera = Sender == SpeedButton15, exclui = Sender == SpeedButton16;
  if ((altera || exclui) && Q_Ocorrencia->IsEmpty()) return;
  // Taken from the current row before anything moves the cursor. It blocks a deletion and closes
  // the data fields of a change; an addition ignores it.
  const bool sefaz = !Q_Ocorrencia->IsEmpty() && Q_Ocorrencia->FieldByName("TIPO_CONSULTA")->AsString() == kSefaz;
  if (exclui) {
    if (sefaz) {
      MessageDlg("Operação não Permitida! Não é possivel excluir uma ocorrência do Tipo Ocorrência Sefaz.", mtError,
                 {mbOK});
      return;
    }
    if (MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    try {
      // If the deletion fails, reopening brings the row back into the list before the error is
      // passed on.
      ExcluiEmTransacao(Q_Ocorrencia, nullptr);
    } catch (...) {
      Reabre();
      throw;
    }
    // The deletion is in the database by now, so the cached change is cleared before the list is
    // closed and read again.
    Q_Ocorrencia->CommitUpdates();
    Reabre();
    return;
  }
  // Unlike the information dialog, this one is made for each click and released when the function
  // is left, by an exception too, so `gravada` always starts empty.
  FreedForm<TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia> detalhe(
      new TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia(form_, DS_Ocorrencia));
  // The key is kept before the dialog runs, since adding moves the cursor to a new row. A
  // cancelled addition or a failure can then return to the occurrence the user was on.
  const Variant atual = Q_Ocorrencia->IsEmpty() ? Variant()
                                                : Q_Ocorrencia->FieldByName("SEQUENCIAL_OCORRENCIA_CLIENTE")->Value();
  try {
    if (altera) {
      // The fields are locked before the operation starts, so a Sefaz occurrence is never shown
      // open to typing.
      detalhe->SomenteLeituraDados(sefaz);
      detalhe->AlteraRegistro(Q_Ocorrencia);
    } else {
      detalhe->NovoRegistro(Q_Ocorrencia);
    }
  } catch (...) {
    Reabre(atual);
    throw;
  }
  // The rows written by the dialog are in the table by now.
  Reabre(detalhe->gravada.IsNull() ? atual : detalhe->gravada);
}

// The holder of temporary copies is made at the first opened file and then kept, so the copies
// shown during the form's life share one owner.
TArquivosTemporarios& TClienteOcorrencias::Temporarios() {
  if (!temporarios_) temporarios_ = std::make_unique<TArquivosTemporarios>();
  return *temporarios_;
}

void TClienteOcorrencias::btnArquivoClick(TComponent*) {
  if (Q_Ocorrencia->IsEmpty()) return;
  const Variant sequencial = Q_Ocorrencia->FieldByName("SEQUENCIAL_OCORRENCIA_CLIENTE")->Value();
  // The file columns are not part of the list's select, so the contents are read only for the
  // occurrence being opened.
  auto q = ConsultaCadastro(
      "SELECT NOME_ARQUIVO, ARQUIVO, ARQUIVO_OCORRENCIA FROM KORVA_FIN.OCORRENCIA_CLIENTE "
      "WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :SEQUENCIAL");
  q->ParamByName("SEQUENCIAL")->SetValue(sequencial);
  q->Open();
  const std::string nome = q->IsEmpty() ? std::string() : Trim(q->FieldByName("NOME_ARQUIVO")->AsString());
  // The name decides whether there is an attachment, as it does in the dialog: a missing row and a
  // blank name give the same message.
  if (nome.empty()) {
    MessageDlg("Não há aquivo em anexo! Verifique.", mtInformation, {mbOK});
    return;
  }
  TField* bytes = q->FieldByName("ARQUIVO_OCORRENCIA");
  // The key in the prefix keeps files of different occurrences apart even with equal names: key 57
  // gives "ocorrencia_57". When ARQUIVO_OCORRENCIA is null the contents come from the text of
  // ARQUIVO.
  MostraArquivoCliente(Temporarios(), "ocorrencia_" + sequencial.AsString(), nome,
                       bytes->IsNull() ? q->FieldByName("ARQUIVO")->AsString() : bytes->AsBlob());
}

// Shows the attachments of the customer as a whole, whatever occurrence is current.
void TClienteOcorrencias::SpeedButton20Click(TComponent*) { MostraAnexosCliente(CodigoCliente()); }
