// The customer form's personal-data page and its owners.
#include "registry/customers/cliente_dados_pessoais.h"

#include <cctype>
#include <cmath>
#include <utility>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/lookup/f_pesquisa_global.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/customers/cliente_campos.h"
#include "registry/customers/cliente_menus.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/entities/consulta.h"
#include "registry/entities/documentos.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/mestre_entidade.h"

namespace {

// These are the columns the owners' insert and update statements write. The query reads the table
// with SELECT *, so a column added to the table shows up in the data set at once but is not saved
// until it is named here too.
const char* const kColunasProprietario[] = {"ID_CLIENTE_PROPRIETARIO", "CODIGO_CLIENTE", "NOME", "CPF", "PERCENTUAL",
                                            "DATA_ENTRADA"};

// F3 in `edit` clicks `botao`: only while it is enabled, or always.
void F3(TDBEdit* edit, TSpeedButton* botao, bool sempre = false) {
  // Both pointers are captured by value because the handler outlives this call. The assignment
  // replaces an OnKeyDown the edit may already have, and keys other than F3 pass through
  // untouched.
  edit->OnKeyDown = [botao, sempre](TComponent*, WORD& key, TShiftState) {
    if (key != VK_F3) return;
    if (sempre) botao->Click();
    else Encaminha(botao);
  };
}

}  // namespace

// "12.345.678/0001-95" becomes "12345678000195", 14 characters, so the length tests of
// RegraDocumentoProprietario and the comparison with the customer's own document do not depend on
// how the number was typed.
std::string DocumentoProprietario(const std::string& texto) {
  std::string r;
  // The loop reads unsigned char because std::isalnum and std::toupper are undefined for negative
  // values, which accented bytes can be in a plain char.
  for (unsigned char c : texto)
    if (std::isalnum(c)) r += static_cast<char>(std::toupper(c));
  return r;
}

// The order of the tests matters. Lengths 12 and 13 are refused first, and the && reaches
// `cnpj_valido` only at length 14, so the caller's query does not run for other lengths. An empty
// document has length 0 and is refused as a CPF.
TRegra RegraDocumentoProprietario(const std::string& documento, const std::function<bool()>& cnpj_valido) {
  const size_t n = documento.size();
  if ((n > 11 && n < 14) || (n == 14 && !cnpj_valido())) return Recusa("CNPJ inválido !");
  if (n < 11 || (n == 11 && !CPFValido(documento))) return Recusa("CPF inválido !");
  return std::nullopt;
}

// Rounding to whole hundredths keeps floating-point residue out of the comparison: 33.33 + 33.33 +
// 33.34 gives 10000 and passes silently, while three shares of 33.33 give 9999 and a warning. The
// caller tells the two outcomes apart by the type, so the mtWarning on the lower case is what lets
// the save go on.
TRegra RegraParticipacaoProprietarios(double total) {
  const long long centesimos = std::llround(total * 100);
  if (centesimos > 10000) return Recusa("Percentual sobre participação Excede 100%");
  if (centesimos < 10000) return Recusa("Percentual sobre participação não Excedeu 100%", {}, mtWarning);
  return std::nullopt;
}

// The dialog has no data set of its own. Its edits are bound to `fonte`, the page's owners source,
// so what is typed goes to the current owner row and is checked by the page's before-post handler.
TF_Entidade2_Cliente_Proprietario::TF_Entidade2_Cliente_Proprietario(TComponent* owner, TDataSource* fonte)
    : TF_DetailGrid2(owner) {
  SetName("F_Entidade2_Cliente_Proprietario");
  SetCaption("Cliente Proprietário");
  SetWidth(470);
  SetHeight(215);
  TPanel* dados = Painel(this, this, "pnlDados", alClient);
  DBEdit3 = NovoControleDados<TDBEdit>(this, dados, "DBEdit3", fonte, "NOME");
  RotuloAcima(NovoControle<TLabel>(this, dados, "Label1", "Nome"), DBEdit3, 8, 8, 450);
  DBEdit4 = NovoControleDados<TDBEdit>(this, dados, "DBEdit4", fonte, "CPF");
  DBEdit4->SetMaxLength(18);  // a masked CNPJ
  RotuloAcima(NovoControle<TLabel>(this, dados, "Label2", "CPF/CNPJ"), DBEdit4, 8, 48, 160);
  DBEdit1 = NovoControleDados<TDBEdit>(this, dados, "DBEdit1", fonte, "PERCENTUAL");
  RotuloAcima(NovoControle<TLabel>(this, dados, "Label3", "Percentual %"), DBEdit1, 180, 48, 100);
  DBEdit2 = NovoControleDados<TDBEdit>(this, dados, "DBEdit2", fonte, "DATA_ENTRADA");
  RotuloAcima(NovoControle<TLabel>(this, dados, "Label4", "Data Entrada"), DBEdit2, 290, 48, 110);
  // This keeps a copy of the field's value for the dialog. The total in
  // Q_Entidade2_ProprietarioBeforePost is worked out from the PERCENTUAL field itself, not from
  // this copy.
  DBEdit1->OnExit = [this, fonte](TComponent*) { percentual = fonte->DataSet()->FieldByName("PERCENTUAL")->AsFloat(); };
}

// The first field is set before the base step runs, so that the base already finds the owner's
// name as the starting field.
void TF_Entidade2_Cliente_Proprietario::FormShow(TComponent* Sender) {
  FirstTabField = DBEdit3;
  TF_DetailGrid2::FormShow(Sender);
}

// Builds the page inside the form's tsDadosPessoais and wires its events. The controls are created
// with the form as owner, which is why they can be found again by name, and some pointers are
// stored in the form itself (Label5, dbeCGC, dbeRegiaoVenda, DBESITUACAO, DBEdit20) rather than
// here. The handlers capture `this`, so this object must live as long as those controls can fire
// events.
TAbaDadosPessoais::TAbaDadosPessoais(TF_Entidade2_Cliente* f) : f_(f) {
  TTabSheet* aba = f->tsDadosPessoais;
  TDataSource* ds = f->dsCliente;
  // The fields in rows at the top, the owners below them.
  TPanel* campos = Painel(f, aba, "pnlDadosPessoais", alTop, 250);
  auto linha = [f, campos](const std::string& nome) { return NewChild<TRowPanel>(f, campos, "R_" + nome); };
  auto rotulo = [f](TWinControl* pai, const std::string& nome, const std::string& texto) {
    return NovoControle<TLabel>(f, pai, nome, texto);
  };
  auto edita = [f](TWinControl* pai, const std::string& nome, const std::string& campo, int largura) {
    return CampoCliente(f, pai, nome, campo, largura);
  };
  auto botao = [f](TWinControl* pai, const std::string& nome) { return NovoControle<TSpeedButton>(f, pai, nome, "..."); };
  auto texto = [f, ds](TWinControl* pai, const std::string& nome, const std::string& campo) {
    auto* t = NovoControleDados<TDBText>(f, pai, nome, ds, campo);
    t->SetWidth(200);
    return t;
  };

  // Each entry gives the caption, the edit's name, the customer column and the width. The names
  // matter beyond display, since EditCliente finds the edits by them further down.
  LinhaCliente(f, campos, "R_Codigo", {{"Código", "dbeCodigo", "CODIGO_CLIENTE", 90},
                                       {"Razão Social", "dbeRazaoSocial", "RAZAO_SOCIAL", 330},
                                       {"Origem", "dbeOrigem", "ORIGEM", 30}});
  TRowPanel* r = LinhaCliente(f, campos, "R_Documento", {{"CNPJ", "DBEdit5", "CGC", 160},
                                                         {"Insc. Estadual", "DBEdit6", "INSCRICAO_ESTADUAL", 140},
                                                         {"CNPJ da Matriz", "dbeCNPJMatriz", "CGC_MATRIZ", 160}});
  // The document's caption follows the party's legal form (the show step).
  f->Label5 = dynamic_cast<TLabel*>(f->FindComponent("L_DBEdit5"));
  // The label was found under the name it got with its row, "L_DBEdit5". From here on it is
  // "Label5", so a lookup by the old name has to come before this line.
  f->Label5->SetName("Label5");
  // Code, company name, origin, document and state registration are only displayed on this page.
  // The head office's CNPJ in the same row stays open for typing.
  for (const char* e : {"dbeCodigo", "dbeRazaoSocial", "dbeOrigem", "DBEdit5", "DBEdit6"})
    EditCliente(f, e)->SetEnabled(false);
  f->dbeCGC = EditCliente(f, "DBEdit5");
  dbeCNPJMatriz = EditCliente(f, "dbeCNPJMatriz");
  dbeCNPJMatriz->SetCharCase(ecUpperCase);
  // A code with its label, its lookup button and its description.
  struct TConsulta {
    TLabel* rotulo;
    TDBEdit* edit;
    TSpeedButton* botao;
    TDBText* texto;
  };
  auto consulta = [&](TWinControl* pai, const char* legenda, const char* edit, const char* coluna, const char* botao_nome,
                      const char* texto_nome, const char* descricao) {
    // A braced list is evaluated from left to right, so label, edit, button and description are
    // created in that order. Arguments of an ordinary function call would not guarantee it.
    TConsulta c{rotulo(pai, std::string("L_") + edit, legenda), edita(pai, edit, coluna, 60), botao(pai, botao_nome),
                texto(pai, texto_nome, descricao)};
    return c;
  };
  r = linha("Regiao");
  TConsulta c = consulta(r, "Região Venda", "dbeRegiaoVenda", "SEQUENCIAL_REGIAO_VENDA", "sbPesquisaRegiao", "DBText2",
                         "DESCRICAO_REGIAO");
  f->dbeRegiaoVenda = c.edit;
  sbPesquisaRegiao = c.botao;
  c = consulta(r, "Situação", "DBESITUACAO", "CODIGO_SITUACAO", "sbPesquisaSituacao", "DBText4", "DESCRICAO_SITUACAO");
  LabelSituacao = c.rotulo;
  f->DBESITUACAO = c.edit;
  sbPesquisaSituacao = c.botao;
  DBText4 = c.texto;
  sbCadastroRegiao = botao(r, "sbCadastroRegiao");
  SpeedButton18 = botao(r, "SpeedButton18");
  sbCadastroRegiao->SetVisible(false);
  SpeedButton18->SetVisible(false);
  r = linha("Setor");
  c = consulta(r, "Setor Entrega", "DBEdit19", "CODIGO_SETOR_ENTREGA", "b_Setor", "DBText6", "DESCRICAO_SETOR_ENTREGA");
  DBEdit19 = c.edit;
  b_Setor = c.botao;
  rotulo(r, "L_Sequencia", "Sequência Entrega");
  edita(r, "DBESEQUENCIAENTREGA", "SEQUENCIA_ENTREGA", 60)->SetCharCase(ecUpperCase);
  r = linha("Rota");
  c = consulta(r, "Rota", "edtRota", "ID_CIDADE_REGIAO", "btnRota", "txtRota", "DESCRICAO_CIDADE_REGIAO");
  edtRota = c.edit;
  btnRota = c.botao;
  // The route's description joins city, state and kilometres, so it needs more than the 200 that
  // `texto` gives the other descriptions.
  c.texto->SetWidth(330);
  r = linha("TipoCadastro");
  c = consulta(r, "Tipo Cadastro", "DBEdit20", "CODIGO_TIPO_CADASTRO", "b_tipo_cadastro", "DBText7",
               "DESCRICAO_TIPO_CADASTRO");
  f->DBEdit20 = c.edit;
  b_tipo_cadastro = c.botao;
  Label40 = rotulo(r, "Label40", "Insc. Municipal");
  DBEdit21 = edita(r, "DBEdit21", "INSCRICAO_MUNICIPAL", 120);
  r = LinhaCliente(f, campos, "R_Suframa", {{"Suframa", "dbeSuframa", "SUFRAMA", 120},
                                            {"Validade Suframa", "cxDBDateEdit1", "DATA_VALIDADE_SUFRAMA", 100}});
  dbeSuframa = EditCliente(f, "dbeSuframa");
  auto* orgao = NovoControleDados<TDBCheckBox>(f, r, "DBCkbOrgaoPublico", ds, "ORGAO_PUBLICO");
  orgao->SetCaption("Órgão Público");
  // The column holds 1 or 0, so the box needs both values spelled out to read and write it.
  orgao->SetValueChecked("1");
  orgao->SetValueUnchecked("0");
  LinhaCliente(f, campos, "R_Contato", {{"Contato", "dbeContato", "CONTATO", 200},
                                        {"Cargo Contato", "dbeCargoContato", "CARGO_CONTATO", 150},
                                        {"Código EAN", "DBEdit22", "CODIGO_EAN", 120}});
  for (const char* e : {"dbeContato", "dbeCargoContato", "DBEdit22"}) EditCliente(f, e)->SetCharCase(ecUpperCase);
  r = LinhaCliente(f, campos, "R_Classificacao", {{"Tipo Cliente", "dbeTipoCliente", "CODIGO_TIPO_CLIENTE", 60},
                                                  {"Tabela de Preço", "dbeTabelaPreco", "NUMERO_TABELA", 60}});
  SpeedButton20 = NovoControle<TSpeedButton>(f, r, "SpeedButton20", "&Anexar Arquivo");

  // Owners.
  const TDeclaredDataSet donos = DeclareDataSet(
      f, {.query_name = "Q_Entidade2_Proprietario",
          .update_name = "Upd_Entidade2_Proprietario",
          .source_name = "DS_Entidade2_Proprietario",
          .select = "SELECT * FROM KORVA_FIN.CLIENTE_PROPRIETARIO WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE "
                    "ORDER BY ID_CLIENTE_PROPRIETARIO",
          .write = TableWriteStatements("KORVA_FIN.CLIENTE_PROPRIETARIO", kColunasProprietario,
                                        "ID_CLIENTE_PROPRIETARIO"),
          .after_insert = [this](TDataSet*) { Q_Entidade2_ProprietarioAfterInsert(); },
          .before_post = [this](TDataSet*) { Q_Entidade2_ProprietarioBeforePost(); }});
  // The declaration ties the insert and post events to this object. An owner row therefore gets
  // its code and key on insertion and goes through the checks on posting, whichever control
  // started it.
  Q_Entidade2_Proprietario = donos.query;
  DS_Entidade2_Proprietario = donos.source;
  auto* grupo = NovoControle<TGroupBox>(f, aba, "gbProprietarios", "Proprietários");
  grupo->SetAlign(alClient);
  auto* botoes = NewChild<TRowPanel>(f, grupo, "R_BotoesProprietario");
  botoes->SetAlign(alTop);
  botoes->SetHeight(30);
  B_ADICIONA2 = NovoControle<TSpeedButton>(f, botoes, "B_ADICIONA2", "Adiciona");
  B_MODIFICA2 = NovoControle<TSpeedButton>(f, botoes, "B_MODIFICA2", "Modifica");
  B_EXCLUI2 = NovoControle<TSpeedButton>(f, botoes, "B_EXCLUI2", "Exclui");
  DBGrid10 = NewChild<TDBGrid>(f, grupo, "DBGrid10");
  DBGrid10->SetAlign(alClient);
  // Changes have to go through the dialog: only B_MODIFICA2Click records the old share and sets
  // `modificando_`. A share edited straight in the grid would be counted twice in the total, once
  // as saved and once as typed.
  DBGrid10->SetReadOnly(true);
  DBGrid10->SetDataSource(DS_Entidade2_Proprietario);
  NovaColuna(DBGrid10, "NOME", "Nome", 300);
  NovaColuna(DBGrid10, "CPF", "CPF/CNPJ", 160);
  NovaColuna(DBGrid10, "PERCENTUAL", "Percentual", 90);
  // The dialog binds its edits to the owners source in its constructor, so it can only be created
  // after DS_Entidade2_Proprietario is assigned.
  F_Entidade2_Cliente_Proprietario = NewForm<TF_Entidade2_Cliente_Proprietario>(f, DS_Entidade2_Proprietario);

  // Leaving a code's edit refreshes its description. The lookup buttons call the same exit methods
  // after a choice, so a typed code and a chosen one end in the same state.
  f->dbeRegiaoVenda->OnExit = [this](TComponent*) { dbeRegiaoVendaExit(); };
  f->DBESITUACAO->OnExit = [this](TComponent*) { DBESITUACAOExit(); };
  DBEdit19->OnExit = [this](TComponent*) { DBEdit19Exit(); };
  f->DBEdit20->OnExit = [this](TComponent*) { DBEdit20Exit(); };
  edtRota->OnExit = [this](TComponent*) { edtRotaExit(); };
  sbPesquisaRegiao->OnClick = [this](TComponent*) { sbPesquisaRegiaoClick(); };
  sbPesquisaSituacao->OnClick = [this](TComponent*) { sbPesquisaSituacaoClick(); };
  b_Setor->OnClick = [this](TComponent*) { b_SetorClick(); };
  b_tipo_cadastro->OnClick = [this](TComponent*) { b_tipo_cadastroClick(); };
  btnRota->OnClick = [this](TComponent*) { btnRotaClick(); };
  F3(f->dbeRegiaoVenda, sbPesquisaRegiao);
  F3(f->DBESITUACAO, sbPesquisaSituacao);
  F3(DBEdit19, b_Setor);
  F3(f->DBEdit20, b_tipo_cadastro, true);
  F3(edtRota, btnRota, true);
  B_ADICIONA2->OnClick = [this](TComponent*) { B_ADICIONA2Click(); };
  B_MODIFICA2->OnClick = [this](TComponent*) { B_MODIFICA2Click(); };
  B_EXCLUI2->OnClick = [this](TComponent*) { B_EXCLUI2Click(); };
  // The double click goes through Encaminha, like F3 without `sempre`, so it does nothing while
  // B_MODIFICA2 is disabled.
  DBGrid10->OnDblClick = [this](TComponent*) { Encaminha(B_MODIFICA2); };
}

// The query is closed first so that the new parameter takes effect on opening. For a new customer
// without a code the parameter is null, the SQL comparison matches no row and the list opens
// empty; B_ADICIONA2Click calls this again once the code exists.
void TAbaDadosPessoais::AbreProprietarios() {
  Q_Entidade2_Proprietario->Close();
  Q_Entidade2_Proprietario->ParamByName("CODIGO_CLIENTE")->SetValue(f_->qryCliente->FieldByName("CODIGO_CLIENTE")->Value());
  Q_Entidade2_Proprietario->Open();
}

// A null value means nothing was chosen: the record is neither changed nor put into edit, and the
// false result tells the caller to leave the description alone.
bool TAbaDadosPessoais::Escolhe(const Variant& valor, const char* coluna) {
  if (valor.IsNull()) return false;
  if (!f_->Editando()) f_->qryCliente->Edit();
  f_->qryCliente->FieldByName(coluna)->SetValue(valor);
  return true;
}

// `tabela`, `campo` and `chave` name the lookup side, `codigo` and `descricao` the fields of the
// customer record. The key's name may differ on the two sides, as in DBEdit20Exit, where CODIGO is
// matched with CODIGO_TIPO_CADASTRO.
void TAbaDadosPessoais::Descricao(const char* tabela, const char* campo, const char* chave, const char* codigo,
                                  const char* descricao) {
  // Just tabbing through a record that is not being edited also fires the exit event. Without this
  // test the assignment below would try to write to a data set outside edit.
  if (!f_->Editando()) return;
  const TField* c = f_->qryCliente->FieldByName(codigo);
  if (c->IsNull()) return;
  f_->qryCliente->FieldByName(descricao)->SetValue(PegaValorCampo(tabela, campo, chave, "", c->Value()));
}

void TAbaDadosPessoais::dbeRegiaoVendaExit() {
  Descricao("KORVA_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_REGIAO_VENDA", "DESCRICAO_REGIAO");
}

void TAbaDadosPessoais::DBESITUACAOExit() {
  Descricao("KORVA_FIN.SITUACAO_CLIENTE", "DESCRICAO", "CODIGO_SITUACAO", "CODIGO_SITUACAO", "DESCRICAO_SITUACAO");
}

void TAbaDadosPessoais::DBEdit19Exit() {
  Descricao("KORVA_VEN.SETOR_ENTREGA", "DESCRICAO", "CODIGO_SETOR_ENTREGA", "CODIGO_SETOR_ENTREGA",
            "DESCRICAO_SETOR_ENTREGA");
}

void TAbaDadosPessoais::DBEdit20Exit() {
  Descricao("KORVA_FIN.TIPO_CADASTRO", "DESCRICAO", "CODIGO", "CODIGO_TIPO_CADASTRO", "DESCRICAO_TIPO_CADASTRO");
}

// The route does not use Descricao because its text is put together from three columns of two
// joined tables.
void TAbaDadosPessoais::edtRotaExit() {
  if (!f_->Editando()) return;
  TField* descricao = f_->qryCliente->FieldByName("DESCRICAO_CIDADE_REGIAO");
  const TField* rota = f_->qryCliente->FieldByName("ID_CIDADE_REGIAO");
  // Zero counts as no route, just like null: the description is emptied without a query or a
  // message.
  if (rota->IsNull() || rota->AsFloat() == 0) {
    descricao->Clear();
    return;
  }
  auto q = ConsultaCadastro("SELECT CD.DESCRICAO, CD.UF, CR.KM_ROTA FROM KORVA_FIN.CIDADE_REGIAO CR, KORVA_FIN.CIDADE CD "
                            "WHERE CD.ID_CIDADE = CR.ID_CIDADE AND CR.ID_CIDADE_REGIAO = :ROTA");
  q->ParamByName("ROTA")->SetValue(rota->Value());
  q->Open();
  // An unknown route empties the description and warns, but the code stays in the record and no
  // exception is thrown.
  if (q->IsEmpty()) {
    descricao->Clear();
    MessageDlg("ATENÇÃO! Rota não localizado, por favor verifique!", mtWarning, {mbOK});
    return;
  }
  // A route to Campinas in SP with 12 kilometres reads "Campinas - SP - Km Rota 12".
  descricao->SetAsString(q->Fields(0)->AsString() + " - " + q->Fields(1)->AsString() + " - Km Rota " +
                         q->Fields(2)->AsString());
}

void TAbaDadosPessoais::sbPesquisaRegiaoClick() {
  F_PesquisaGlobal->Query->Close();
  F_PesquisaGlobal->Query->SQL().SetText(
      "SELECT NOME \"Nome\", SEQUENCIAL_REGIAO_VENDA \"Código\" FROM KORVA_FIN.REGIAO_VENDA "
      "WHERE NOME LIKE :WordSearch ORDER BY NOME");
  // The search form is shared, so each lookup sets the statement, the result column and the search
  // mode again. Column 2 is "Código", the value that goes into the record; the name is only there
  // to search by.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;
  // This has to be read before Escolhe, which may itself put the record into edit. Only when this
  // click started the edit is the right to change the situation worked out again.
  const bool estava_editando = f_->Editando();
  if (!Escolhe(F_PesquisaGlobal->Open(), "SEQUENCIAL_REGIAO_VENDA")) return;
  if (!estava_editando) ControlaEdicaoSituacao(f_->Mestre()->CampoEntidade("ID_ENTIDADE")->AsFloat());
  dbeRegiaoVendaExit();
}

void TAbaDadosPessoais::sbPesquisaSituacaoClick() {
  F_PesquisaGlobal->Query->Close();
  F_PesquisaGlobal->Query->SQL().SetText(
      "SELECT DESCRICAO \"Descrição\", CODIGO_SITUACAO \"Código\" FROM KORVA_FIN.SITUACAO_CLIENTE "
      "WHERE DESCRICAO LIKE :WordSearch ORDER BY DESCRICAO");
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;
  if (Escolhe(F_PesquisaGlobal->Open(), "CODIGO_SITUACAO")) DBESITUACAOExit();
}

void TAbaDadosPessoais::b_SetorClick() {
  const Variant v = F_PesquisaGlobal5->Open(
      "SELECT Descricao \"Descrição\", Codigo_Setor_Entrega \"Código\" FROM KORVA_VEN.Setor_Entrega", 2, 1, 1,
      pgWordSearch, "");
  if (Escolhe(v, "CODIGO_SETOR_ENTREGA")) DBEdit19Exit();
}

void TAbaDadosPessoais::b_tipo_cadastroClick() {
  // Only the registration types given to the session's user (USER: no text
  // of the user's goes into the statement).
  const Variant v = F_PesquisaGlobal5->Open(
      "SELECT DISTINCT tc.Descricao \"Descrição\", tc.Codigo \"Código\" FROM KORVA_FIN.Tipo_Cadastro tc, "
      "KORVA_FIN.TIPO_CADASTRO_USUARIO tcu WHERE tc.id_tipo_cadastro = tcu.id_tipo_cadastro "
      "AND UPPER(tcu.usuario) = USER ORDER BY tc.codigo",
      2, 1, 1, pgWordSearch, "");
  if (Escolhe(v, "CODIGO_TIPO_CADASTRO")) DBEdit20Exit();
}

void TAbaDadosPessoais::btnRotaClick() {
  // F3 on the route is wired with `sempre` and clicks the button even while it is disabled, so the
  // handler has to test for itself.
  if (!btnRota->Enabled()) return;
  const Variant v = F_PesquisaGlobal5->Open(
      "SELECT CR.ID_CIDADE_REGIAO \"Código\", C.DESCRICAO \"Cidade\", C.UF \"UF\", CR.KM_ROTA \"Km Rota\" "
      "FROM KORVA_FIN.CIDADE_REGIAO CR, KORVA_FIN.CIDADE C WHERE CR.ID_CIDADE = C.ID_CIDADE",
      1, 2, 3, pgWordSearch, "");
  if (v.IsNull()) return;
  // The code is the first column of this search, not the second as in the other lookups, hence the
  // 1 as result column above.
  f_->qryCliente->FieldByName("ID_CIDADE_REGIAO")->SetValue(v);
  if (edtRota->CanFocus()) edtRota->SetFocus();
  // Called directly so that the description appears at once instead of when the user leaves the
  // edit.
  edtRotaExit();
}

// Besides answering, this enables or disables the region's controls. The right comes from the
// employee row of the current user, matched without regard to case.
bool TAbaDadosPessoais::PermiteAlterarRegiaoVenda() {
  auto q = ConsultaCadastro("SELECT ALTERAR_REGIAO_VENDA \"ALTERA_REGIAO\" FROM KORVA_RH.FUNCIONARIO "
                            "WHERE UPPER(USERNAME) = UPPER(:USUARIO)");
  q->ParamByName("USUARIO")->SetAsString(UsuarioAtual());
  q->Open();
  // A user without an employee row has no right, and testing IsEmpty first avoids reading a field
  // of an empty result. On a record being inserted the region is open to everyone.
  const bool pode = (!q->IsEmpty() && q->Fields(0)->AsInteger() == 1) || f_->qryCliente->State() == dsInsert;
  for (TControl* c : {static_cast<TControl*>(f_->dbeRegiaoVenda), static_cast<TControl*>(sbPesquisaRegiao),
                      static_cast<TControl*>(sbCadastroRegiao)})
    c->SetEnabled(pode);
  return pode;
}

// The party counts as a customer when it has a relationship of type code 1 and also a row in
// CLIENTE; one without the other leaves the situation open. COUNT(*) returns a row even when
// nothing matches, so no empty test is needed.
void TAbaDadosPessoais::ControlaEdicaoSituacao(double IdEntidade) {
  auto q = ConsultaCadastro("SELECT COUNT(*) FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE R, KORVA_VEN.TIPO_ENTIDADE T, "
                            "KORVA_FIN.CLIENTE C WHERE R.ID_TIPO_ENTIDADE = T.ID_TIPO_ENTIDADE "
                            "AND T.CODIGO_TIPO_ENTIDADE = 1 AND R.ID_ENTIDADE = :ID AND C.ID_ENTIDADE = R.ID_ENTIDADE");
  q->ParamByName("ID")->SetValue(Variant(IdEntidade));
  q->Open();
  const bool cliente = q->Fields(0)->AsInteger() > 0;
  for (TControl* c : {static_cast<TControl*>(f_->DBESITUACAO), static_cast<TControl*>(sbPesquisaSituacao),
                      static_cast<TControl*>(SpeedButton18)})
    c->SetEnabled(!cliente);
  f_->DBESITUACAO->SetColor(cliente ? clBtnFace : clWindow);
  if (!cliente) {
    LabelSituacao->SetEnabled(true);
    DBText4->SetEnabled(true);
  }
}

void TAbaDadosPessoais::B_ADICIONA2Click() {
  if (f_->Editando()) {
    // The state is read before the save, which may end the insertion. An owner row needs the
    // customer's code, so pending changes are saved first, and a failed save ends here without
    // opening the dialog.
    const bool novo = f_->qryCliente->State() == dsInsert;
    if (!f_->GravaCliente()) return;
    if (novo) AbreProprietarios();  // the new customer now has its code
  }
  TQuery* tabela = Q_Entidade2_Proprietario;
  F_Entidade2_Cliente_Proprietario->NovoRegistro(tabela);
}

void TAbaDadosPessoais::B_MODIFICA2Click() {
  // The share is taken before the dialog opens, because afterwards the field holds the new value
  // while the table's sum still includes the old one.
  old_percentual = Q_Entidade2_Proprietario->FieldByName("PERCENTUAL")->AsFloat();
  modificando_ = true;
  TQuery* tabela = Q_Entidade2_Proprietario;
  try {
    F_Entidade2_Cliente_Proprietario->AlteraRegistro(tabela);
  } catch (...) {
    // The flag must also fall when the dialog throws. Left on, the next owner added would have
    // `old_percentual` subtracted from the total by mistake.
    modificando_ = false;
    throw;
  }
  modificando_ = false;
}

void TAbaDadosPessoais::B_EXCLUI2Click() {
  TQuery* tabela = Q_Entidade2_Proprietario;
  F_Entidade2_Cliente_Proprietario->ExcluiRegistro(tabela);
}

// Runs when the row is inserted, before the user types. The link to the customer comes from the
// current customer record, so that record must already have its code, which B_ADICIONA2Click sees
// to.
void TAbaDadosPessoais::Q_Entidade2_ProprietarioAfterInsert() {
  TDataSet* q = Q_Entidade2_Proprietario;
  q->FieldByName("CODIGO_CLIENTE")->SetValue(f_->qryCliente->FieldByName("CODIGO_CLIENTE")->Value());
  q->FieldByName("ID_CLIENTE_PROPRIETARIO")->SetValue(Variant(ProximoSequencial("korva_fin.sq_cliente_Proprietario")));
  q->FieldByName("PERCENTUAL")->SetValue(Variant(0.0));
}

// The checks of an owner before it is written. Under the entity master's
// transaction nothing is committed here: the owner waits with the party.
void TAbaDadosPessoais::Q_Entidade2_ProprietarioBeforePost() {
  // An exception thrown in here stops the post. The document's validity is checked first, if
  // configured; the customer's own document, the total of the shares and the other customers
  // follow only where credit limits are approved.
  TDataSet* q = Q_Entidade2_Proprietario;
  const std::string documento = DocumentoProprietario(q->FieldByName("CPF")->AsString());
  if (f_->Config("VALIDAR_CNPJ_CPF") == "1") {
    const TRegra r = RegraDocumentoProprietario(documento, [&documento] {
      auto cnpj = ConsultaCadastro("SELECT korva_mat.cnpj(:cnpj) valido FROM dual");
      cnpj->ParamByName("cnpj")->SetAsString(documento);
      cnpj->Open();
      // Only the answer "N" refuses the CNPJ; another answer lets it through.
      return cnpj->Fields(0)->AsString() != "N";
    });
    if (r) throw Exception(r->mensagem);
  }
  if (f_->Config("APROVACAO_LIMITE_CREDITO") != "1") return;
  // A customer cannot be its own owner. Both documents are reduced to letters and digits first, so
  // "123.456.789-09" and "12345678909" count as the same.
  if (documento == DocumentoProprietario(f_->Mestre()->CampoEntidade("CPF_CNPJ")->AsString()))
    throw Exception("CPF/CNPJ Inválido !");
  const Variant codigo = f_->qryCliente->FieldByName("CODIGO_CLIENTE")->Value();
  auto soma = ConsultaCadastro("SELECT NVL(SUM(PERCENTUAL), 0) FROM KORVA_FIN.CLIENTE_PROPRIETARIO "
                               "WHERE CODIGO_CLIENTE = :CODIGO");
  soma->ParamByName("CODIGO")->SetValue(codigo);
  soma->Open();
  // The table's sum still holds the saved share of an owner being changed, so that share is taken
  // out first. With 60 and 40 saved, changing 40 to 30 gives 100 - 40 + 30 = 90 and a warning;
  // without the subtraction it would be 130 and a refusal. For an added owner nothing is
  // subtracted: 60 saved plus 50 typed gives 110 and is refused.
  const double total = soma->Fields(0)->AsFloat() - (modificando_ ? old_percentual : 0) +
                       q->FieldByName("PERCENTUAL")->AsFloat();
  if (const TRegra r = RegraParticipacaoProprietarios(total)) {
    // A total above 100% stops the post here, while one below it only shows the message and goes
    // on, so that owners can be entered one at a time.
    if (r->tipo != mtWarning) throw Exception(r->mensagem);
    MessageDlg(r->mensagem, mtWarning, {mbOK});
  }
  auto outros = ConsultaCadastro("SELECT DISTINCT CODIGO_CLIENTE FROM KORVA_FIN.CLIENTE_PROPRIETARIO "
                                 "WHERE CPF = :CPF ORDER BY CODIGO_CLIENTE");
  outros->ParamByName("CPF")->SetAsString(q->FieldByName("CPF")->AsString());
  outros->Open();
  std::string lista;
  // The codes are joined for the question, for example "12, 57". DISTINCT in the query keeps a
  // customer from being named twice, and an empty list means there is nothing to ask.
  for (; !outros->Eof(); outros->Next()) lista += (lista.empty() ? "" : ", ") + outros->Fields(0)->AsString();
  if (lista.empty()) return;
  // "No" keeps the owner form open without any further message.
  if (MessageDlg("O sócio " + q->FieldByName("NOME")->AsString() +
                     " é também sócio do(s) seguinte(s) cliente(s): " + lista + "." +
                     " Deseja continuar o Cadastramento do mesmo?",
                 mtInformation, {mbYes, mbNo}) != mrYes)
    throw EAbort();
}
