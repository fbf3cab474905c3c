// The customer types: list, type and pair edit forms, the price-table check
// and the export's routine.
#include "customer_types_freight/tipo_cliente.h"

#include <string>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/library/exibe_formulario.h"
#include "core/library/library_globals.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "registry/entities/form_parts.h"

// Builds the screens that maintain customer types: a read-only grid, an edit form for one type,
// and a smaller form for its channel pairs. The forms share data sets: the type form edits the row
// of the list's query through DataSource1, and the pair form edits the type form's Q_Itens. Coded
// fields all work alike: a look-up writes the code into the row, then the edit's exit check
// confirms it and fills in the description. The price table is confirmed when its edit is left and
// again before a type with the option on is posted. The type is saved before its pairs are
// touched.
TF_Tipo_Cliente* F_Tipo_Cliente = nullptr;

namespace {

// Only the table's own columns are listed for the write statements. DESCRICAO_CANAL, NUMERO_TABELA
// and DESCRICAO_TABELA_PRECO come from joined tables in kSelectTipos, so a value set in them
// serves the screen and is not among the columns to store.
const char* const kColunasTipo[] = {"SEQUENCIAL_TIPO_CLIENTE", "CODIGO_TIPO_CLIENTE",        "DESCRICAO",
                                    "LIMITE_MENSAL_TROCAS",    "DETALHES",                   "ID_CANAL_VENDAS",
                                    "UTILIZA_TABELA_PRECO_PADRAO", "SEQUENCIAL_TABELA_PRECO"};
const char* const kColunasPar[] = {"ID_TIPO_CLIENTE_CANAL", "SEQUENCIAL_TIPO_CLIENTE", "ID_TIPO_ATENDIMENTO",
                                   "ID_CANAL_VENDAS"};

// The outer joins (+) keep a type that has no channel or no price table in the list, with empty
// descriptions. The key closes the ordering so that types sharing a code keep a steady order.
const char* const kSelectTipos =
    "SELECT * FROM (SELECT TC.SEQUENCIAL_TIPO_CLIENTE, TC.CODIGO_TIPO_CLIENTE, TC.DESCRICAO, "
    "TC.LIMITE_MENSAL_TROCAS, TC.DETALHES, TC.ID_CANAL_VENDAS, TC.UTILIZA_TABELA_PRECO_PADRAO, "
    "TC.SEQUENCIAL_TABELA_PRECO, CV.DESCRICAO DESCRICAO_CANAL, TP.NUMERO_TABELA, "
    "TP.DESCRICAO DESCRICAO_TABELA_PRECO "
    "FROM KORVA_FIN.TIPO_CLIENTE TC, KORVA_VEN.CANAL_VENDAS CV, KORVA_VEN.TABELA_PRECO TP "
    "WHERE CV.ID_CANAL_VENDAS(+) = TC.ID_CANAL_VENDAS "
    "AND TP.SEQUENCIAL_TABELA_PRECO(+) = TC.SEQUENCIAL_TABELA_PRECO) TMP "
    "ORDER BY CODIGO_TIPO_CLIENTE, SEQUENCIAL_TIPO_CLIENTE";

// These joins are inner ones: a pair shows only when both its channel and its service type exist.
// TF_Tipo_Cliente_Detalhe::FormShow binds the parameter to the type on screen.
const char* const kSelectPares =
    "SELECT TCC.ID_TIPO_CLIENTE_CANAL, TCC.SEQUENCIAL_TIPO_CLIENTE, TCC.ID_TIPO_ATENDIMENTO, "
    "TCC.ID_CANAL_VENDAS, CV.DESCRICAO DESCRICAO_CANAL, TA.DESCRICAO DESCRICAO_TIPO_ATENDIMENTO "
    "FROM KORVA_FIN.TIPO_CLIENTE_CANAL TCC, KORVA_VEN.CANAL_VENDAS CV, KORVA_VEN.TIPO_ATENDIMENTO TA "
    "WHERE CV.ID_CANAL_VENDAS = TCC.ID_CANAL_VENDAS AND TA.ID_TIPO_ATENDIMENTO = TCC.ID_TIPO_ATENDIMENTO "
    "AND TCC.SEQUENCIAL_TIPO_CLIENTE = :sequencial_tipo_cliente ORDER BY TCC.ID_TIPO_CLIENTE_CANAL";

// Approved or closed: both the user and the date of either step filled.
const char* const kAprovadaFechada =
    "((USUARIO_APROVACAO IS NOT NULL AND DATA_APROVACAO IS NOT NULL) OR "
    "(USUARIO_FECHAMENTO IS NOT NULL AND DATA_FECHAMENTO IS NOT NULL))";

// Shared by the type form and the pair form, which both store the chosen code in a field named
// ID_CANAL_VENDAS.
const char* const kPesquisaCanal =
    "SELECT ID_CANAL_VENDAS \"Código\", DESCRICAO \"Descrição\" FROM KORVA_VEN.CANAL_VENDAS "
    "ORDER BY ID_CANAL_VENDAS";
const char* const kPesquisaAtendimento =
    "SELECT ID_TIPO_ATENDIMENTO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_VEN.TIPO_ATENDIMENTO "
    "ORDER BY ID_TIPO_ATENDIMENTO";

// The session's company as a literal of the statement (a number read from
// the database, never typed text); NULL when the session has none.
std::string EmpresaDaSessao() {
  // Without a company the callers' condition becomes "CODIGO_EMPRESA = NULL", which is true for no
  // row, so neither the look-up nor LocalizaTabelaPreco finds a table.
  const Variant empresa = EmpresaAtual();
  return empresa.IsNull() ? std::string("NULL") : std::to_string(empresa.AsInteger());
}

// Text made only of blanks counts as empty too.
bool Vazio(TField* f) { return Trim(f->AsString()).empty(); }

// A coded field's row: label, edit bound to `campo`, look-up button (F3 in
// the edit clicks it while it is enabled) and the description beside it.
struct LinhaCodigo {
  TDBEdit* edit;
  TSpeedButton* botao;
  // Bound to a joined column of the same row, so it changes when ConfereCodigo or
  // LocalizaTabelaPreco writes that column.
  TDBText* descricao;
};
// Places the row from `topo` down: with 50 the label sits at 50, the edit and button at 66 and the
// description at 69. The control names are a prefix plus `sufixo`, so `sufixo` must differ between
// rows of one form. The caller attaches the button's OnClick and the edit's OnExit.
LinhaCodigo NovaLinhaCodigo(TForm* form, TWinControl* pai, const std::string& sufixo, const std::string& rotulo,
                            TDataSource* ds, const std::string& campo, const std::string& campo_descricao,
                            int topo) {
  NovoControle<TLabel>(form, pai, "lbl" + sufixo, rotulo)->SetBounds(8, topo, 150, 15);
  LinhaCodigo l{NovoControleDados<TDBEdit>(form, pai, "edt" + sufixo, ds, campo),
                NovoControle<TSpeedButton>(form, pai, "btn" + sufixo),
                NovoControleDados<TDBText>(form, pai, "txt" + sufixo, ds, campo_descricao)};
  l.edit->SetBounds(8, topo + 16, 80, 21);
  l.botao->SetBounds(90, topo + 16, 22, 21);
  l.botao->SetHint("Pesquisa (F3)");
  l.descricao->SetBounds(118, topo + 19, 330, 15);
  // The handler outlives this function, so it captures a copy of the button's pointer; a reference
  // to the local `l` would dangle after the return.
  TSpeedButton* b = l.botao;
  l.edit->OnKeyDown = [b](TComponent*, WORD& key, TShiftState) {
    // The Enabled test matters for the price-table row, whose button is switched off while the
    // type does not use a standard table.
    if (key == VK_F3 && b->Enabled()) b->Click();
  };
  return l;
}

// A look-up over `sql`: the chosen code goes into `campo` of `ds`'s row
// (put into edit when it is not) and the edit's exit check runs.
void PesquisaCodigo(TDBEdit* edit, TDataSource* ds, const char* campo, const std::string& sql) {
  if (edit->CanFocus()) edit->SetFocus();
  const Variant codigo = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, "");
  // Leaving the look-up without a choice changes nothing: the row is not put into edit and no
  // check runs.
  if (codigo.IsNull()) return;
  TDataSet* q = ds->DataSet();
  // A field can be set only while its row is being inserted or edited, and the list's data source
  // has AutoEdit off, so the edit state is entered here.
  if (q->State() != dsInsert && q->State() != dsEdit) q->Edit();
  q->FieldByName(campo)->SetValue(codigo);
  // The value was set by code, so the check is called directly to bring the description in line
  // with the new code. It may throw EAbort, which then passes through to the click.
  if (edit->OnExit) edit->OnExit(edit);
}

// An exit check of a coded field: 0 or empty clears the description; an
// unknown code gives `mensagem`, the focus back and a silent abort.
void ConfereCodigo(TDBEdit* edit, TDataSource* ds, const char* campo, const char* descricao, const char* tabela,
                   const char* mensagem) {
  TDataSet* q = ds->DataSet();
  if (!q->Active()) return;
  TField* f = q->FieldByName(campo);
  // The empty tests come first so that AsFloat is read only from a field with text in it.
  if (f->IsNull() || Trim(f->AsString()).empty() || f->AsFloat() == 0) {
    // An already empty description is left alone, so merely leaving an empty edit does not write
    // to a row that may not be in edit.
    if (!q->FieldByName(descricao)->IsNull()) q->FieldByName(descricao)->Clear();
    return;
  }
  // `campo` does double duty: it names the field of the row and the key column of `tabela`, so
  // both must carry the same name. A null answer is treated as an unknown code.
  const Variant valor = PegaValorCampo(tabela, "DESCRICAO", campo, "", Variant(f->AsString()));
  if (valor.IsNull()) {
    MessageDlg(mensagem, mtWarning, {mbOK});
    if (edit->CanFocus()) edit->SetFocus();
    // EAbort ends the current action without a further message, since the warning has been shown.
    // The rejected code stays in the field for the user to correct.
    throw EAbort();
  }
  q->FieldByName(descricao)->SetValue(valor);
}

}  // namespace

// ---- pair ----

TF_Tipo_Cliente_Detalhe_Item::TF_Tipo_Cliente_Detalhe_Item(TComponent* owner, TDataSource* dsItens)
    : TF_DetailGrid5(owner), itens_(dsItens) {
  SetName("F_Tipo_Cliente_Detalhe_Item");
  SetCaption("Detalhes Tipo Cliente Canal");
  SetWidth(480);
  SetHeight(220);
  TPanel* dados = Painel(this, this, "pnlDados", alClient);
  NovoControle<TLabel>(this, dados, "Label1", "Código")->SetBounds(8, 8, 80, 15);
  DBText1 = NovoControleDados<TDBText>(this, dados, "DBText1", dsItens, "ID_TIPO_CLIENTE_CANAL");
  DBText1->SetBounds(8, 26, 80, 15);
  const LinhaCodigo atendimento = NovaLinhaCodigo(this, dados, "Atendimento", "Tipo atendimento", dsItens,
                                                  "ID_TIPO_ATENDIMENTO", "DESCRICAO_TIPO_ATENDIMENTO", 50);
  edtAtendimento = atendimento.edit;
  btnAtendimento = atendimento.botao;
  DBText2 = atendimento.descricao;
  const LinhaCodigo canal =
      NovaLinhaCodigo(this, dados, "Canal", "Canal Vendas", dsItens, "ID_CANAL_VENDAS", "DESCRICAO_CANAL", 100);
  edtCanal = canal.edit;
  btnCanal = canal.botao;
  DBText3 = canal.descricao;
  // The key above is plain text, so the service type is the first field that can be typed into.
  FirstTabField = edtAtendimento;
  btnAtendimento->OnClick = [this](TComponent* s) { btnAtendimentoClick(s); };
  edtAtendimento->OnExit = [this](TComponent* s) { edtAtendimentoExit(s); };
  btnCanal->OnClick = [this](TComponent* s) { btnCanalClick(s); };
  edtCanal->OnExit = [this](TComponent* s) { edtCanalExit(s); };
}

void TF_Tipo_Cliente_Detalhe_Item::btnAtendimentoClick(TComponent*) {
  // `itens_` is the type form's dsItens, so the code lands in the pair currently being inserted or
  // edited there.
  PesquisaCodigo(edtAtendimento, itens_, "ID_TIPO_ATENDIMENTO", kPesquisaAtendimento);
}

void TF_Tipo_Cliente_Detalhe_Item::edtAtendimentoExit(TComponent*) {
  ConfereCodigo(edtAtendimento, itens_, "ID_TIPO_ATENDIMENTO", "DESCRICAO_TIPO_ATENDIMENTO",
                "KORVA_VEN.TIPO_ATENDIMENTO", "Tipo de Atendimento não Cadastrada!");
}

void TF_Tipo_Cliente_Detalhe_Item::btnCanalClick(TComponent*) {
  PesquisaCodigo(edtCanal, itens_, "ID_CANAL_VENDAS", kPesquisaCanal);
}

void TF_Tipo_Cliente_Detalhe_Item::edtCanalExit(TComponent*) {
  ConfereCodigo(edtCanal, itens_, "ID_CANAL_VENDAS", "DESCRICAO_CANAL", "KORVA_VEN.CANAL_VENDAS",
                "Canal de Vendas não Cadastrada!");
}

// ---- type ----

TF_Tipo_Cliente_Detalhe::TF_Tipo_Cliente_Detalhe(TComponent* owner, TF_Tipo_Cliente* lista, TDataSource* DataSource1)
    : TF_DetailGrid2(owner), lista_(lista) {
  SetName("F_Tipo_Cliente_Detalhe");
  SetCaption("Detalhes Tipo Cliente");
  SetWidth(620);
  SetHeight(610);
  TPanel* dados = Painel(this, this, "pnlDados", alClient);
  DBEdit1 = NovoControleDados<TDBEdit>(this, dados, "DBEdit1", DataSource1, "CODIGO_TIPO_CLIENTE");
  RotuloAcima(NovoControle<TLabel>(this, dados, "Label1", "Código"), DBEdit1, 8, 8, 80);
  DBEdit2 = NovoControleDados<TDBEdit>(this, dados, "DBEdit2", DataSource1, "DESCRICAO");
  RotuloAcima(NovoControle<TLabel>(this, dados, "Label2", "Descrição"), DBEdit2, 96, 8, 360);
  DBEdit3 = NovoControleDados<TDBEdit>(this, dados, "DBEdit3", DataSource1, "LIMITE_MENSAL_TROCAS");
  RotuloAcima(NovoControle<TLabel>(this, dados, "Label3", "Limite Mensal Trocas"), DBEdit3, 464, 8, 130);
  DBMemo1 = NovoControleDados<TDBMemo>(this, dados, "DBMemo1", DataSource1, "DETALHES");
  RotuloAcima(NovoControle<TLabel>(this, dados, "Label4", "Detalhe"), DBMemo1, 8, 52, 586);
  DBMemo1->SetHeight(44);
  const LinhaCodigo canal =
      NovaLinhaCodigo(this, dados, "Canal", "Canal", DataSource1, "ID_CANAL_VENDAS", "DESCRICAO_CANAL", 120);
  edtCanal = canal.edit;
  btnCanal = canal.botao;
  DBText1 = canal.descricao;
  CkB_Utiliza_Tabela_Preco_Padrao = NovoControleDados<TDBCheckBox>(this, dados, "CkB_Utiliza_Tabela_Preco_Padrao",
                                                                   DataSource1, "UTILIZA_TABELA_PRECO_PADRAO");
  CkB_Utiliza_Tabela_Preco_Padrao->SetCaption("Utilizar Tabela de Preços Padrão nos Clientes Relacionados");
  // The stored values must stay 1 and 0: Q_Tipo_ClienteBeforePost compares the column with 1, and
  // a new type starts at 0.
  CkB_Utiliza_Tabela_Preco_Padrao->SetValueChecked("1");
  CkB_Utiliza_Tabela_Preco_Padrao->SetValueUnchecked("0");
  CkB_Utiliza_Tabela_Preco_Padrao->SetBounds(8, 168, 586, 19);
  GroupBox1 = NovoControle<TGroupBox>(this, dados, "GroupBox1");
  GroupBox1->SetBounds(8, 190, 586, 100);
  // One text on two lines (labels do not wrap).
  NovoControle<TLabel>(this, GroupBox1, "Label5",
                       "Caso essa opção estiver selecionada todos os clientes relacionados a esse")
      ->SetBounds(8, 14, 570, 15);
  NovoControle<TLabel>(this, GroupBox1, "Label6",
                       "\"Tipo de Cliente\" automaticamente serão atualizados com a Tabela de Preços informada.")
      ->SetBounds(8, 29, 570, 15);
  // The user types the table's number, but the type stores its key. The edit is therefore bound to
  // NUMERO_TABELA, a joined column, and LocalizaTabelaPreco turns the number into
  // SEQUENCIAL_TABELA_PRECO.
  const LinhaCodigo tabela = NovaLinhaCodigo(this, GroupBox1, "_SEQUENCIAL_TABELA_PRECO", "Tabela Preços Padrão",
                                             DataSource1, "NUMERO_TABELA", "DESCRICAO_TABELA_PRECO", 48);
  Edt_SEQUENCIAL_TABELA_PRECO = tabela.edit;
  // The row helper named this edit "edt_SEQUENCIAL_TABELA_PRECO" and the button below
  // "btn_SEQUENCIAL_TABELA_PRECO"; both get the names of their members instead.
  Edt_SEQUENCIAL_TABELA_PRECO->SetName("Edt_SEQUENCIAL_TABELA_PRECO");
  SpB_TabelaPrecoPadrao = tabela.botao;
  SpB_TabelaPrecoPadrao->SetName("SpB_TabelaPrecoPadrao");
  DBText2 = tabela.descricao;

  // The pairs hang on the type through SEQUENCIAL_TIPO_CLIENTE. The parent is taken from
  // DataSource1 at once, so the list must have declared its own data set before it creates this
  // form.
  const TDeclaredDataSet itens = DeclareDataSet(
      this, {.query_name = "Q_Itens",
             .update_name = "upd_Itens",
             .source_name = "dsItens",
             .select = kSelectPares,
             .write = TableWriteStatements("KORVA_FIN.TIPO_CLIENTE_CANAL", kColunasPar, "ID_TIPO_CLIENTE_CANAL"),
             .key_sequence = "KORVA_FIN.SQ_TIPO_CLIENTE_CANAL",
             .key = "ID_TIPO_CLIENTE_CANAL",
             .parent = DataSource1->DataSet(),
             .parent_key = "SEQUENCIAL_TIPO_CLIENTE",
             .write_each_change = true});
  Q_Itens = itens.query;
  dsItens = itens.source;

  GroupBox2 = NovoControle<TGroupBox>(this, dados, "GroupBox2", "Canais por Tipo de Atendimento");
  GroupBox2->SetBounds(8, 298, 586, 200);
  btnNovoItem = NovoControle<TSpeedButton>(this, GroupBox2, "btnNovoItem", "Inclui");
  btnNovoItem->SetHint("Inclui Canais por Tipo de Atendimento");
  btnAlteraItem = NovoControle<TSpeedButton>(this, GroupBox2, "btnAlteraItem", "Altera");
  btnAlteraItem->SetHint("Altera Canais por Tipo de Atendimento");
  btnExcluirItem = NovoControle<TSpeedButton>(this, GroupBox2, "btnExcluirItem", "Exclui");
  btnExcluirItem->SetHint("Exclui Canais por Tipo de Atendimento");
  btnNovoItem->SetBounds(8, 18, 70, 24);
  btnAlteraItem->SetBounds(82, 18, 70, 24);
  btnExcluirItem->SetBounds(156, 18, 70, 24);
  grdPrincipal = NovoControle<TDBGrid>(this, GroupBox2, "grdPrincipal");
  grdPrincipal->SetBounds(8, 46, 570, 146);
  grdPrincipal->SetDataSource(dsItens);
  // The grid only displays pairs; they are changed through the three buttons, or a double click
  // that acts as the "Altera" button.
  grdPrincipal->SetReadOnly(true);
  NovaColuna(grdPrincipal, "ID_TIPO_CLIENTE_CANAL", "Código", 70);
  NovaColuna(grdPrincipal, "DESCRICAO_TIPO_ATENDIMENTO", "Tipo Atendimento", 230);
  NovaColuna(grdPrincipal, "DESCRICAO_CANAL", "Canal Vendas", 230);

  // Created after dsItens is assigned, because the pair form binds its controls to that source in
  // its constructor.
  F_Tipo_Cliente_Detalhe_Item = NewForm<TF_Tipo_Cliente_Detalhe_Item>(this, dsItens);

  btnCanal->OnClick = [this](TComponent* s) { btnCanalClick(s); };
  edtCanal->OnExit = [this](TComponent* s) { edtCanalExit(s); };
  SpB_TabelaPrecoPadrao->OnClick = [this](TComponent* s) { SpB_TabelaPrecoPadraoClick(s); };
  Edt_SEQUENCIAL_TABELA_PRECO->OnExit = [this](TComponent* s) { Edt_SEQUENCIAL_TABELA_PRECOExit(s); };
  CkB_Utiliza_Tabela_Preco_Padrao->OnClick = [this](TComponent* s) { CkB_Utiliza_Tabela_Preco_PadraoClick(s); };
  btnNovoItem->OnClick = [this](TComponent* s) { btnNovoItemClick(s); };
  btnAlteraItem->OnClick = [this](TComponent* s) { btnAlteraItemClick(s); };
  btnExcluirItem->OnClick = [this](TComponent* s) { btnExcluirItemClick(s); };
  grdPrincipal->OnDblClick = [this](TComponent* s) { btnAlteraItemClick(s); };
}

// Prepares the form for the type now on screen, since the same form instance serves every type of
// the list.
void TF_Tipo_Cliente_Detalhe::FormShow(TComponent* Sender) {
  // Set ahead of the inherited FormShow so that the base class already finds it.
  FirstTabField = DBEdit1;
  TF_DetailGrid2::FormShow(Sender);
  // Closed and opened again around the new parameter value; otherwise the pairs of the type shown
  // before would remain.
  Q_Itens->Close();
  Q_Itens->ParamByName("sequencial_tipo_cliente")
      ->SetValue(lista_->Q_Tipo_Cliente->FieldByName("SEQUENCIAL_TIPO_CLIENTE")->Value());
  Q_Itens->Open();
  // Called by hand so that the price-table edit and button match the option stored in this type
  // before anyone clicks the box.
  CkB_Utiliza_Tabela_Preco_PadraoClick(this);
}

// Only the controls change here. A table number already entered stays in the row while the box is
// off, so ticking it again brings it back into use; Q_Tipo_ClienteBeforePost clears it if the type
// is posted without the option.
void TF_Tipo_Cliente_Detalhe::CkB_Utiliza_Tabela_Preco_PadraoClick(TComponent*) {
  const bool usa = CkB_Utiliza_Tabela_Preco_Padrao->Checked();
  Edt_SEQUENCIAL_TABELA_PRECO->SetEnabled(usa);
  Edt_SEQUENCIAL_TABELA_PRECO->SetColor(usa ? clWindow : clBtnFace);
  SpB_TabelaPrecoPadrao->SetEnabled(Edt_SEQUENCIAL_TABELA_PRECO->Enabled());
}

void TF_Tipo_Cliente_Detalhe::btnCanalClick(TComponent*) {
  PesquisaCodigo(edtCanal, lista_->DataSource1, "ID_CANAL_VENDAS", kPesquisaCanal);
}

void TF_Tipo_Cliente_Detalhe::edtCanalExit(TComponent*) {
  ConfereCodigo(edtCanal, lista_->DataSource1, "ID_CANAL_VENDAS", "DESCRICAO_CANAL", "KORVA_VEN.CANAL_VENDAS",
                "Canal de Vendas não Cadastrada!");
}

void TF_Tipo_Cliente_Detalhe::SpB_TabelaPrecoPadraoClick(TComponent*) {
  if (!SpB_TabelaPrecoPadrao->Enabled()) return;
  // Offers the session company's tables that are approved or closed and not cancelled; a null
  // CANCELADO counts as not cancelled. The chosen number then goes through the edit's exit, where
  // LocalizaTabelaPreco applies the same conditions and fills in the key.
  PesquisaCodigo(Edt_SEQUENCIAL_TABELA_PRECO, lista_->DataSource1, "NUMERO_TABELA",
                 std::string("SELECT NUMERO_TABELA \"Número\", DESCRICAO \"Descrição\" FROM KORVA_VEN.TABELA_PRECO "
                             "WHERE CODIGO_EMPRESA = ") +
                     EmpresaDaSessao() + " AND NVL(CANCELADO, 0) = 0 AND " + kAprovadaFechada +
                     " ORDER BY NUMERO_TABELA");
}

void TF_Tipo_Cliente_Detalhe::Edt_SEQUENCIAL_TABELA_PRECOExit(TComponent*) {
  TField* numero = lista_->Q_Tipo_Cliente->FieldByName("NUMERO_TABELA");
  // An empty number passes here so the user can move through the form; Q_Tipo_ClienteBeforePost is
  // what demands one when the option is on.
  if (!Vazio(numero)) lista_->LocalizaTabelaPreco(numero->AsFloat());
}

// A pair refers to its type's key, so a type still being entered is saved before its pairs change.
// An exception out of Grava() also stops the calling button before it reaches the pair.
void TF_Tipo_Cliente_Detalhe::GravaTipoAntes() {
  TQuery* tipo = lista_->Q_Tipo_Cliente;
  if (tipo->State() == dsInsert || tipo->State() == dsEdit) Grava();
  // Back into edit so that the user can go on changing the type once the pair is done.
  tipo->Edit();
}

void TF_Tipo_Cliente_Detalhe::btnNovoItemClick(TComponent*) {
  GravaTipoAntes();
  F_Tipo_Cliente_Detalhe_Item->NovoRegistro(Q_Itens);
  // Read again from the database, so the joined descriptions and the order are those of
  // kSelectPares.
  Q_Itens->Close();
  Q_Itens->Open();
}

void TF_Tipo_Cliente_Detalhe::btnAlteraItemClick(TComponent*) {
  GravaTipoAntes();
  // With no pair to change, the type is still saved and the pairs are still read again.
  if (!Q_Itens->IsEmpty()) F_Tipo_Cliente_Detalhe_Item->AlteraRegistro(Q_Itens);
  Q_Itens->Close();
  Q_Itens->Open();
}

void TF_Tipo_Cliente_Detalhe::btnExcluirItemClick(TComponent*) {
  GravaTipoAntes();
  if (!Q_Itens->IsEmpty()) F_Tipo_Cliente_Detalhe_Item->ExcluiRegistro(Q_Itens, true, 0);
}

// ---- list ----

TF_Tipo_Cliente::TF_Tipo_Cliente(TComponent* owner) : TF_EntryGrid5(owner) {
  SetName("F_Tipo_Cliente");
  SetCaption("Tipo Cliente");
  const TDeclaredDataSet tipos = DeclareDataSet(
      this, {.query_name = "Q_Tipo_Cliente",
             .update_name = "UpdateSQL1",
             .source_name = "DataSource1",
             .select = kSelectTipos,
             .write = TableWriteStatements("KORVA_FIN.TIPO_CLIENTE", kColunasTipo, "SEQUENCIAL_TIPO_CLIENTE"),
             .key_sequence = "KORVA_FIN.SQ_TIPO_CLIENTE",
             .key = "SEQUENCIAL_TIPO_CLIENTE",
             .after_insert = [](TDataSet* d) { d->FieldByName("UTILIZA_TABELA_PRECO_PADRAO")->SetValue(Variant(0.0)); },
             .before_post = [this](TDataSet* d) { Q_Tipo_ClienteBeforePost(d); }});
  Q_Tipo_Cliente = tipos.query;
  DataSource1 = tipos.source;
  // Typing in a bound control does not start an edit by itself; the code has to call Edit, as
  // PesquisaCodigo and GravaTipoAntes do.
  DataSource1->SetAutoEdit(false);
  // Attached to the opening rather than set once, so the display format is applied again each time
  // the query is reopened.
  Q_Tipo_Cliente->AfterOpen = [this](TDataSet* d) { Q_Tipo_ClienteAfterOpen(d); };

  SetWidth(640);
  SetHeight(460);
  grdPrincipal = NovoControle<TDBGrid>(this, this, "grdPrincipal");
  grdPrincipal->SetAlign(alClient);
  grdPrincipal->SetDataSource(DataSource1);
  grdPrincipal->SetReadOnly(true);
  NovaColuna(grdPrincipal, "CODIGO_TIPO_CLIENTE", "Código", 70);
  NovaColuna(grdPrincipal, "DESCRICAO", "Descrição", 330);
  NovaColuna(grdPrincipal, "LIMITE_MENSAL_TROCAS", "Limite Mensal Trocas", 140);
  grdPrincipal->OnDblClick = [this](TComponent* s) { B_AlteraClick(s); };
  // B_NovoClick does not override a base method, unlike the handlers for change, delete and
  // search, so it is attached here.
  B_Novo->OnClick = [this](TComponent* s) { B_NovoClick(s); };
  Grid = grdPrincipal;
  // Comes after DataSource1 is assigned, since the edit form binds its controls to it and takes
  // its data set as the pairs' parent.
  F_Tipo_Cliente_Detalhe = NewForm<TF_Tipo_Cliente_Detalhe>(this, this, DataSource1);
}

TF_Tipo_Cliente::~TF_Tipo_Cliente() {
  // Called while the object is still a whole TF_Tipo_Cliente; once this destructor ends, virtual
  // calls no longer reach this class.
  BeforeDestruction();
  // Another list may own the global, so it is cleared only when it points to the one being
  // destroyed.
  if (F_Tipo_Cliente == this) F_Tipo_Cliente = nullptr;
}

void TF_Tipo_Cliente::FormCreate(TComponent* Sender) {
  TF_EntryGrid5::FormCreate(Sender);
  MainTable = Q_Tipo_Cliente;
}

void TF_Tipo_Cliente::Q_Tipo_ClienteAfterOpen(TDataSet* DataSet) {
  // Thousands separators and two decimals, with at least one digit before the decimal point:
  // 1234.5 shows as 1,234.50 in a locale with those separators.
  DataSet->FieldByName("LIMITE_MENSAL_TROCAS")->SetDisplayFormat(",0.00");
}

void TF_Tipo_Cliente::B_NovoClick(TComponent*) {
  if (ForbidsInsert()) return;
  F_Tipo_Cliente_Detalhe->NovoRegistro(Q_Tipo_Cliente);
}

void TF_Tipo_Cliente::B_AlteraClick(TComponent*) {
  if (Q_Tipo_Cliente->IsEmpty()) return;
  F_Tipo_Cliente_Detalhe->AlteraRegistro(Q_Tipo_Cliente);
}

void TF_Tipo_Cliente::B_ExcluiClick(TComponent*) {
  // The permission is tested first; an empty list has no row to delete.
  if (ForbidsDelete() || Q_Tipo_Cliente->IsEmpty()) return;
  F_Tipo_Cliente_Detalhe->ExcluiRegistro(Q_Tipo_Cliente);
}

void TF_Tipo_Cliente::B_LocalizaClick(TComponent* Sender) {
  TF_EntryGrid5::B_LocalizaClick(Sender);
  // After the inherited search step the query is run again, so the grid shows the current rows.
  Q_Tipo_Cliente->Close();
  Q_Tipo_Cliente->Open();
}

// Last check before a type is written: it either clears the price table or confirms it, and EAbort
// here cancels the post.
void TF_Tipo_Cliente::Q_Tipo_ClienteBeforePost(TDataSet* DataSet) {
  TField* numero = DataSet->FieldByName("NUMERO_TABELA");
  if (DataSet->FieldByName("UTILIZA_TABELA_PRECO_PADRAO")->AsInteger() != 1) {
    // A type without the option never keeps a price table.
    if (!Vazio(numero))
      for (const char* campo : {"NUMERO_TABELA", "DESCRICAO_TABELA_PRECO", "SEQUENCIAL_TABELA_PRECO"})
        DataSet->FieldByName(campo)->Clear();
    return;
  }
  if (Vazio(numero)) {
    MessageDlg("Atenção! Informe a tabela de Preço Padrão", mtWarning, {mbOK});
    throw EAbort();
  }
  // Checked again even if the edit's exit already did so, because the table may have been
  // cancelled since. It also ensures that the stored key belongs to the number in the row.
  LocalizaTabelaPreco(numero->AsFloat());
}

void TF_Tipo_Cliente::LocalizaTabelaPreco(double P_NumeroTabelaPreco) {
  // Only a table the look-up would offer: one of the session's company.
  auto q = std::unique_ptr<TQuery>(NovaQuery(
      nullptr, "Q_Tabela_Preco",
      std::string("SELECT SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, CANCELADO, DATA_APROVACAO, DATA_FECHAMENTO, "
                  "DESCRICAO, CASE WHEN ") +
          kAprovadaFechada +
          " THEN 1 ELSE 0 END APROVADA_FECHADA FROM KORVA_VEN.TABELA_PRECO "
          "WHERE NUMERO_TABELA = :numero_tabela AND CODIGO_EMPRESA = " +
          EmpresaDaSessao() + " ORDER BY SEQUENCIAL_TABELA_PRECO"));
  q->ParamByName("numero_tabela")->SetValue(Variant(P_NumeroTabelaPreco));
  // The query is held by a unique_ptr, so the aborts below free it as well.
  q->Open();
  TQuery* tipo = Q_Tipo_Cliente;
  if (q->IsEmpty()) {
    MessageDlg("Atenção! Tabela Preços Padrão não localizada.", mtWarning, {mbOK});
    // The number stays for the user to correct, but the description and key of a previously found
    // table must not remain beside it.
    tipo->FieldByName("DESCRICAO_TABELA_PRECO")->Clear();
    tipo->FieldByName("SEQUENCIAL_TABELA_PRECO")->Clear();
    throw EAbort();
  }
  const std::string inicio = "Atenção! Tabela Preços Padrão \"" + q->FieldByName("DESCRICAO")->AsString() + "\"";
  // A cancelled table is reported as cancelled, whatever its approval.
  if (q->FieldByName("CANCELADO")->AsInteger() == 1) {
    MessageDlg(inicio + " está Desativada.", mtWarning, {mbOK});
    throw EAbort();
  }
  if (q->FieldByName("APROVADA_FECHADA")->AsInteger() == 0) {
    // The closing date alone picks the message. With no closing date the table is reported as
    // pending closing; with a closing date but no closing user, and no complete approval, it is
    // reported as pending approval.
    MessageDlg(inicio + (Vazio(q->FieldByName("DATA_FECHAMENTO"))
                             ? " está com a Situação Pendente de Fechamento."
                             : " está com a Situação Pendente de Aprovação."),
               mtWarning, {mbOK});
    throw EAbort();
  }
  // If several tables of the company share the number, the first row is used, which is the one
  // with the lowest key. The current type must be in insert or edit for these writes.
  tipo->FieldByName("DESCRICAO_TABELA_PRECO")->SetValue(q->FieldByName("DESCRICAO")->Value());
  tipo->FieldByName("SEQUENCIAL_TABELA_PRECO")->SetValue(q->FieldByName("SEQUENCIAL_TABELA_PRECO")->Value());
}

void AbreCadastroTipoCliente(void*, bool Modal) {
  TApplication* app = LibraryApplication();
  InvokeEvent(app, [&] {
    if (!Modal && F_Tipo_Cliente) {
      // One list at a time: the open one comes back to the front.
      F_Tipo_Cliente->Show();
      return;
    }
    // A modal list takes over the global while it is shown, so a modeless list already open is
    // remembered here.
    TF_Tipo_Cliente* aberta = Modal ? F_Tipo_Cliente : nullptr;
    F_Tipo_Cliente = NewForm<TF_Tipo_Cliente>(app);
    ExibeFormulario(F_Tipo_Cliente, Modal);
    // The global goes back to the modeless list, or to null if none was open, so it does not keep
    // pointing to the modal list after that one is freed.
    if (Modal) F_Tipo_Cliente = aberta;
  });
}
