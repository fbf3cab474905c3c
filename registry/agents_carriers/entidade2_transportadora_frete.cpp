// The carrier form's freight tabs: purchase freight (method, waybill
// generation, apportionment per company between two title species) and
// sales freight (methods per company, monitoring fee, e-mail to the
// carrier). Freight rows are written as they are posted or deleted, inside
// the master's transaction.
#include <string>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/detail_grid_common.h"
#include "core/forms/global_form5.h"
#include "core/lookup/f_pesquisa_global2.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "registry/agents_carriers/entidade2_transportadora.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

namespace {

// The lookup texts here share one contract: the code is bound as :CODIGO and the answer is read
// from the first column, because Descricao does both by position and name. A new text has to keep
// that shape to be run through it.
const char kMetodo[] = "SELECT DESCRICAO FROM KORVA_VEN.CALCULO_FRETE WHERE ID_CALCULO_FRETE = :CODIGO";
const char kEmpresa[] = "SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO";
const char kCategoria[] =
    "SELECT DESCRICAO FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CODIGO";
const char kNatureza[] = "SELECT NOME FROM KORVA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO";
// The process filter is part of the validity check: an existing text that belongs to another
// process counts as not found. The search button uses the same filter, so a code picked there
// passes here.
const char kAutoTexto[] =
    "SELECT NOME FROM KORVA.AUTO_TEXTO WHERE ID_AUTO_TEXTO = :CODIGO AND ID_PROCESSO_NOTIFICACAO = 3";
// Serves as an existence test. A row comes back when the method's commission species has operation
// D and generates a title; a method without a species, or with another operation, gives no row.
const char kEspecieComissao[] =
    "SELECT E.SEQUENCIAL_ESPECIE_COMISSAO FROM KORVA_FIN.ESPECIE_COMISSAO E, KORVA_VEN.CALCULO_FRETE C WHERE "
    "E.SEQUENCIAL_ESPECIE_COMISSAO = C.SEQUENCIAL_ESPECIE_COMISSAO AND C.ID_CALCULO_FRETE = :CODIGO AND "
    "E.OPERACAO = 'D' AND E.GERAR_TITULO = 1";
// Turns the species code typed in the apportionment grid into the key that is stored beside it.
const char kSequencialEspecie[] =
    "SELECT SEQUENCIAL_ESPECIE_TITULO FROM KORVA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :CODIGO";

// A description by code, or empty; `busca` tells whether a row was found.
std::string Descricao(const char* sql, const Variant& codigo, TBusca* busca = nullptr) {
  // Set before the early return, so a null or empty code reports Vazio without a query. Callers
  // depend on the three-way answer: blank may be allowed where an unknown code is refused.
  if (busca) *busca = TBusca::Vazio;
  if (codigo.IsNull() || codigo.AsString().empty()) return {};
  auto q = ConsultaCadastro(sql);
  q->ParamByName("CODIGO")->SetValue(codigo);
  q->Open();
  // The result is taken from the row count, not from the text, so a row whose description is blank
  // still counts as found.
  if (busca) *busca = q->IsEmpty() ? TBusca::NaoEncontrado : TBusca::Encontrado;
  return q->IsEmpty() ? std::string() : q->Fields(0)->AsString();
}

// Creates a check box bound to a field that holds 1 or 0. The click handlers clear such fields by
// writing 0, so the unchecked value here has to stay in step with them.
TDBCheckBox* Marca(TComponent* owner, TWinControl* pai, const char* nome, TDataSource* ds, const char* campo,
                   const char* legenda) {
  auto* c = NovoControleDados<TDBCheckBox>(owner, pai, nome, ds, campo);
  c->SetCaption(legenda);
  c->SetValueChecked("1");
  c->SetValueUnchecked("0");
  return c;
}

}  // namespace

// Builds the purchase page in two blocks: a fixed panel for the method and waybill fields, and a
// group box with the apportionment grid. The edits must exist before the description table and the
// handlers below, which take their pointers.
void TF_Entidade2_Transportadora::CriaFreteCompra(TWinControl* pagina) {
  auto* ds = DsqryTransportadora;
  // The method and waybill fields above, the apportionment grid filling the rest.
  auto* aba = Painel(this, pagina, "Panel11", alTop, 130);
  NovoControle<TLabel>(this, aba, "Label10", "Método Cálculo");
  DBEdit2 = NovoControleDados<TDBEdit>(this, aba, "DBEdit2", ds, "ID_CALCULO_FRETE_COMPRA");
  b_calculo_frete1 = NovoControle<TSpeedButton>(this, aba, "b_calculo_frete1", "...");
  NovoControleDados<TDBText>(this, aba, "DBText10", ds, "DESCRICAO_CALCULO_FRETE_COMPRA");
  DBCheckBox1 = Marca(this, aba, "DBCheckBox1", ds, "GERA_CTRC", "Gerar CTRC no Fechamento do Frete");
  NovoControle<TLabel>(this, aba, "Label11", "Espécie");
  DBEdit3 = NovoControleDados<TDBEdit>(this, aba, "DBEdit3", ds, "ESPECIE");
  DBEdit3->SetCharCase(ecUpperCase);
  NovoControle<TLabel>(this, aba, "Label12", "Série");
  DBEdit4 = NovoControleDados<TDBEdit>(this, aba, "DBEdit4", ds, "SERIE");
  DBEdit4->SetCharCase(ecUpperCase);
  NovoControle<TLabel>(this, aba, "Label13", "Categoria Entrada");
  DBEdit5 = NovoControleDados<TDBEdit>(this, aba, "DBEdit5", ds, "SEQUENCIAL_CATEGORIA_ENTRADA");
  NovoControleDados<TDBText>(this, aba, "DBText11", ds, "DESCRICAO_CATEGORIA");
  NovoControle<TLabel>(this, aba, "Label14", "Natureza Dentro Estado");
  DBEdit6 = NovoControleDados<TDBEdit>(this, aba, "DBEdit6", ds, "NATUREZA_OPERACAO_DE");
  NovoControleDados<TDBText>(this, aba, "DBText12", ds, "NOME_NATUREZA_DE");
  NovoControle<TLabel>(this, aba, "Label15", "Natureza Fora Estado");
  DBEdit7 = NovoControleDados<TDBEdit>(this, aba, "DBEdit7", ds, "NATUREZA_OPERACAO_FE");
  NovoControleDados<TDBText>(this, aba, "DBText13", ds, "NOME_NATUREZA_FE");

  // Code edits: leaving one fills its description while the row is edited.
  struct Descricao {
    // Inside this method the local type hides the lookup function of the same name, which is why
    // the exit handlers go through Descreve.
    TDBEdit* edit;
    const char* codigo;
    const char* descricao;
    const char* sql;
  };
  const Descricao descricoes[] = {
      {DBEdit2, "ID_CALCULO_FRETE_COMPRA", "DESCRICAO_CALCULO_FRETE_COMPRA", kMetodo},
      {DBEdit5, "SEQUENCIAL_CATEGORIA_ENTRADA", "DESCRICAO_CATEGORIA", kCategoria},
      {DBEdit6, "NATUREZA_OPERACAO_DE", "NOME_NATUREZA_DE", kNatureza},
      {DBEdit7, "NATUREZA_OPERACAO_FE", "NOME_NATUREZA_FE", kNatureza}};
  // The entry is captured by value because the array ends with this method while the handlers live
  // on. Copying is enough: the members point to components, string literals and constants, not
  // into the array.
  for (const Descricao& d : descricoes)
    d.edit->OnExit = [this, d](TComponent*) { Descreve(d.codigo, d.descricao, d.sql); };
  b_calculo_frete1->OnClick = [this](TComponent*) {
    Pesquisa(DBEdit2, "SELECT ID_CALCULO_FRETE \"Código\", DESCRICAO \"Descrição\" FROM KORVA_VEN.CALCULO_FRETE",
             "ID_CALCULO_FRETE_COMPRA");
  };
  // F3 goes through the button's Click, so key and mouse share one search path.
  DBEdit2->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3) b_calculo_frete1->Click();
  };
  // The handler receives the sender and uses it to tell a user's click from a call that just
  // refreshes the enabled state.
  DBCheckBox1->OnClick = std::bind_front(&TF_Entidade2_Transportadora::DBCheckBox1Click, this);

  auto* grupo = NewChild<TGroupBox>(this, pagina, "GroupBox1");
  grupo->SetCaption("Rateio Valores do Frete sobre Compras");
  grupo->SetAlign(alClient);
  auto* botoes = Painel(this, grupo, "Panel10", alTop, 28);
  b_adiciona_rateio = NovoControle<TSpeedButton>(this, botoes, "b_adiciona_rateio", "&Adiciona");
  b_exclui_rateio = NovoControle<TSpeedButton>(this, botoes, "b_exclui_rateio", "&Exclui");
  DBGrid1 = NewChild<TDBGrid>(this, grupo, "DBGrid1");
  DBGrid1->SetAlign(alClient);
  DBGrid1->SetDataSource(DS_Rateio_Frete_Compra);
  NovaColuna(DBGrid1, "CODIGO_EMPRESA", "Empresa");
  NovaColuna(DBGrid1, "PERCENTUAL1", "% ");
  // The two species columns show typed codes. The keys ESPECIE1 and ESPECIE2 have no column here
  // and are filled in Q_Rateio_Frete_CompraBeforePost.
  NovaColuna(DBGrid1, "CODIGO_ESPECIE1", "Espécie");
  NovaColuna(DBGrid1, "PERCENTUAL2", "%");
  NovaColuna(DBGrid1, "CODIGO_ESPECIE2", "Espécie");
  b_adiciona_rateio->OnClick = std::bind_front(&TF_Entidade2_Transportadora::b_adiciona_rateioClick, this);
  b_exclui_rateio->OnClick = std::bind_front(&TF_Entidade2_Transportadora::b_exclui_rateioClick, this);
}

// Builds an inner page control with two sheets. The freight sheet gets its buttons, option panel
// and grid here; the second sheet is handed to CriaSubcontratacao at the end.
void TF_Entidade2_Transportadora::CriaFreteVenda(TWinControl* aba) {
  auto* ds = DsqryTransportadora;
  PageControlFrete = NewChild<TPageControl>(this, aba, "PageControlFrete");
  PageControlFrete->SetAlign(alClient);
  auto* frete = new TTabSheet(this);
  frete->SetName("tsFrete");
  frete->SetCaption("Frete");
  frete->SetPageControl(PageControlFrete);
  auto* subcontratacao = new TTabSheet(this);
  subcontratacao->SetName("tsSubcontratacao");
  subcontratacao->SetCaption("Subcontratação");
  subcontratacao->SetPageControl(PageControlFrete);

  auto* botoes = Painel(this, frete, "Panel20", alTop, 28);
  b_adiciona = NovoControle<TSpeedButton>(this, botoes, "b_adiciona", "A&diciona");
  b_modifica = NovoControle<TSpeedButton>(this, botoes, "b_modifica", "M&odifica");
  b_exclui = NovoControle<TSpeedButton>(this, botoes, "b_exclui", "E&xclui");
  auto* opcoes = Painel(this, frete, "Panel21", alBottom, 150);
  Lbl_StatusGrid2 = NovoControle<TLabel>(this, opcoes, "Lbl_StatusGrid2");
  Marca(this, opcoes, "DBCheckBox2", ds, "ACEITA_OBS_SUBCONTRATO", "Aceita Observação de Subcontrato");
  CbDescontarTaxaMonitoramento = Marca(this, opcoes, "CbDescontarTaxaMonitoramento", ds,
                                       "DESCONTAR_TAXA_MONITORAMENTO", "Descontar Taxa de Monitoramento");
  NovoControle<TLabel>(this, opcoes, "Label20", "Taxa de Monitoramento a Descontar");
  edtTaxaMonitoramento = NovoControleDados<TDBEdit>(this, opcoes, "edtTaxaMonitoramento", ds, "TAXA_MONITORAMENTO");
  rgFormaDesconto = NovoControleDados<TDBRadioGroup>(this, opcoes, "rgFormaDesconto", ds, "FORMA_DESCONTO");
  rgFormaDesconto->SetCaption("Forma de Desconto");
  rgFormaDesconto->SetColumns(2);
  rgFormaDesconto->Items().Add("Romaneio");
  rgFormaDesconto->Items().Add("Pedido");
  // Values pair with the captions by position: Romaneio stores R and Pedido stores P. Reordering
  // one list without the other would change the meaning of stored rows.
  rgFormaDesconto->Values().Add("R");
  rgFormaDesconto->Values().Add("P");
  cbComestivel = Marca(this, opcoes, "cbComestivel", ds, "TIPO_COMESTIVEL", "Comestíveis");
  cbNaoComestivel = Marca(this, opcoes, "cbNaoComestivel", ds, "TIPO_NAO_COMESTIVEL", "Não Comestíveis");
  ckbEnviarEmailTransp =
      Marca(this, opcoes, "ckbEnviarEmailTransp", ds, "ENVIAR_EMAIL_TRANSPORTADORA", "Enviar email para Transportadora");
  NovoControle<TLabel>(this, opcoes, "Label21", "Auto Texto");
  edtAutoTextoTransp = NovoControleDados<TDBEdit>(this, opcoes, "edtAutoTextoTransp", ds, "ID_AUTO_TEXTO");
  btnAutoTextoTransp = NovoControle<TSpeedButton>(this, opcoes, "btnAutoTextoTransp", "...");
  NovoControleDados<TDBText>(this, opcoes, "DBText21", ds, "DESCRICAO_AUTO_TEXTO");

  DBGrid2 = NewChild<TDBGrid>(this, frete, "DBGrid2");
  DBGrid2->SetAlign(alClient);
  DBGrid2->SetDataSource(DS_Transportadora_Frete_Venda);
  NovaColuna(DBGrid2, "CODIGO_EMPRESA", "Empresa");
  NovaColuna(DBGrid2, "NOME_EMPRESA", "Nome", 220);
  NovaColuna(DBGrid2, "ID_CALCULO_FRETE", "Método Cálculo");
  NovaColuna(DBGrid2, "DESCRICAO_CALCULO_FRETE", "Descrição", 160);
  NovaColuna(DBGrid2, "ID_CALCULO_TRANSBORDO", "Método Transbordo");
  NovaColuna(DBGrid2, "DESCRICAO_CALCULO_TRANSBORDO", "Descrição Cálculo Transbordo", 180);
  DBGrid2->OnKeyDown = std::bind_front(&TF_Entidade2_Transportadora::DBGrid2KeyDown, this);
  // Shows the F3 hint for the same three columns that DBGrid2KeyDown can search, so both lists
  // must change together. Without a selected field the name is empty and the hint goes blank.
  DBGrid2->OnColEnter = [this](TComponent*) {
    const TField* campo = DBGrid2->SelectedField();
    const std::string nome = campo ? campo->FieldName() : std::string();
    Lbl_StatusGrid2->SetCaption(nome == "CODIGO_EMPRESA" ? "F3 - Pesquisa Empresa "
                                : nome == "ID_CALCULO_FRETE" || nome == "ID_CALCULO_TRANSBORDO"
                                    ? "F3 - Pesquisa Método Cálculo "
                                    : " ");
  };
  b_adiciona->OnClick = std::bind_front(&TF_Entidade2_Transportadora::b_adicionaClick, this);
  b_modifica->OnClick = std::bind_front(&TF_Entidade2_Transportadora::b_modificaClick, this);
  b_exclui->OnClick = std::bind_front(&TF_Entidade2_Transportadora::b_excluiClick, this);
  CbDescontarTaxaMonitoramento->OnClick =
      std::bind_front(&TF_Entidade2_Transportadora::CbDescontarTaxaMonitoramentoClick, this);
  ckbEnviarEmailTransp->OnClick = [this](TComponent*) { controlaCheckEnvEmail(); };
  edtAutoTextoTransp->OnExit = std::bind_front(&TF_Entidade2_Transportadora::edtAutoTextoTranspExit, this);
  edtAutoTextoTransp->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3) btnAutoTextoTransp->Click();
  };
  // Writes the chosen code into ID_AUTO_TEXTO; the description is looked up when the edit is left,
  // in edtAutoTextoTranspExit.
  btnAutoTextoTransp->OnClick = [this](TComponent*) {
    Pesquisa(edtAutoTextoTransp,
             "SELECT /*PRG #4087*/ ID_AUTO_TEXTO \"Código\", NOME \"Descrição\", ASSUNTO \"Assunto\" "
             "FROM KORVA.AUTO_TEXTO WHERE ID_PROCESSO_NOTIFICACAO = 3 ORDER BY ID_AUTO_TEXTO",
             "ID_AUTO_TEXTO");
  };

  CriaSubcontratacao(subcontratacao);
}

// Waybill generation needs a method whose commission species debits and
// generates a title.
void TF_Entidade2_Transportadora::DBCheckBox1Click(TComponent* Sender) {
  bool habilita = DBCheckBox1->Checked();
  // The method is checked when the box itself was ticked. With another sender the method just
  // brings the edits in line with the stored value, without messages or changes to the row.
  if (habilita && Sender == DBCheckBox1) {
    const Variant metodo = QryTransportadora->FieldByName("ID_CALCULO_FRETE_COMPRA")->Value();
    const char* recusa = nullptr;
    TBusca especie = TBusca::Vazio;
    // The comma expression runs the lookup for its search result and drops the returned text. The
    // blank method is tested first, so it gets its own message and costs no query.
    if (metodo.IsNull() || metodo.AsString().empty())
      recusa = "Defina um método de cálculo!";
    else if (Descricao(kEspecieComissao, metodo, &especie), especie != TBusca::Encontrado)
      recusa = "O método de cálculo tem que estar configurado para espécie de comissão de operação \"Débito\" e "
               "\"Gerar Título\"!";
    if (recusa) {
      MessageDlg(recusa, mtWarning, {mbOK});
      // Writing 0 to the field takes the tick back, and habilita is lowered as well so that the
      // loop below disables the waybill edits in this same pass.
      QryTransportadora->FieldByName("GERA_CTRC")->SetValue(Variant(0.0));
      // SetFocus on a control that is hidden or disabled raises an error, hence the test. The
      // focus goes to the method because that is the value to correct.
      if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
      habilita = false;
    }
  }
  // These five edits describe the waybill to be generated, so they open and close as one group.
  // Their field values are left as they are.
  for (TDBEdit* e : {DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7}) {
    e->SetEnabled(habilita);
    e->SetColor(habilita ? clWindow : clBtnFace);
  }
}

// Opens or closes the monitoring fee options with the check box, and empties the fee and both
// product types when the user switches the discount off.
void TF_Entidade2_Transportadora::CbDescontarTaxaMonitoramentoClick(TComponent* Sender) {
  const bool desconta = CbDescontarTaxaMonitoramento->Checked();
  edtTaxaMonitoramento->SetEnabled(desconta);
  rgFormaDesconto->SetEnabled(desconta);
  cbComestivel->SetEnabled(desconta);
  cbNaoComestivel->SetEnabled(desconta);
  // Values are cleared on one path: the box was unticked by the user and the row is being edited.
  // A refresh with another sender, or a row that is just shown, stops here with the controls
  // already set.
  if (desconta || Sender != CbDescontarTaxaMonitoramento || !Editando()) return;
  QryTransportadora->FieldByName("TIPO_COMESTIVEL")->SetValue(Variant(0.0));
  QryTransportadora->FieldByName("TIPO_NAO_COMESTIVEL")->SetValue(Variant(0.0));
  QryTransportadora->FieldByName("TAXA_MONITORAMENTO")->Clear();
}

// Needs no sender: it can run after any change of row or state, because the controls follow the
// box and the fields are touched just while the row is edited.
void TF_Entidade2_Transportadora::controlaCheckEnvEmail() {
  const bool envia = ckbEnviarEmailTransp->Checked();
  // The edit becomes read-only and leaves the tab order instead of being disabled; the grey colour
  // shows that state. The search button has no such mode and is disabled.
  edtAutoTextoTransp->SetReadOnly(!envia);
  edtAutoTextoTransp->SetColor(envia ? clWindow : clBtnFace);
  edtAutoTextoTransp->SetTabStop(envia);
  btnAutoTextoTransp->SetEnabled(envia);
  // Code and description go together, so a carrier without e-mail keeps no leftover text name on
  // the screen.
  if (!envia && Editando()) {
    QryTransportadora->FieldByName("ID_AUTO_TEXTO")->Clear();
    QryTransportadora->FieldByName("DESCRICAO_AUTO_TEXTO")->Clear();
  }
}

// Checks the typed text code and refreshes its description as the focus leaves the edit.
void TF_Entidade2_Transportadora::edtAutoTextoTranspExit(TComponent*) {
  if (!Editando()) return;
  TBusca busca = TBusca::Vazio;
  const std::string nome = Descricao(kAutoTexto, QryTransportadora->FieldByName("ID_AUTO_TEXTO")->Value(), &busca);
  // Written before the result is judged, so an unknown code also wipes the description of the
  // previous one. A blank code gives a blank description and passes, since it yields Vazio and not
  // NaoEncontrado.
  QryTransportadora->FieldByName("DESCRICAO_AUTO_TEXTO")->SetAsString(nome);
  if (busca == TBusca::NaoEncontrado) {
    MessageDlg("ATENÇÃO! Auto Texto não localizado. Por favor verifique.", mtWarning, {mbOK});
    if (edtAutoTextoTransp->CanFocus()) edtAutoTextoTransp->SetFocus();
    // EAbort is the silent exception: it stops the action under way without a second message after
    // the warning above.
    throw EAbort();
  }
}

// Makes sure the carrier row is stored before a freight row is added or edited, since each freight
// row carries the carrier's key. A carrier that already exists and is not being inserted needs
// nothing.
void TF_Entidade2_Transportadora::GravaAntesDoFrete() {
  if (QryTransportadora->State() != dsInsert && !QryTransportadora->IsEmpty()) return;
  // An empty query that is not yet inserting gets a new row first, so GravaTransportadora has
  // something to write.
  if (QryTransportadora->State() != dsInsert) QryTransportadora->Insert();
  GravaTransportadora();
  // Storing ends the edit state, so the row is reopened for the user to go on working. The key is
  // read after the store, when it is settled.
  QryTransportadora->Edit();
  // The freight grids follow the carrier row's key.
  const Variant chave = QryTransportadora->FieldByName("SEQUENCIAL_TRANSPORTADORA")->Value();
  for (TQuery* q : {Q_Rateio_Frete_Compra, Q_Transportadora_Frete_Venda}) {
    // A query already on this key is skipped and keeps its rows and position. With the parameter
    // at 57 and the key 57 nothing happens; with a blank or different parameter it is closed,
    // rebound and reopened.
    if (q->ParamByName("SEQUENCIAL_TRANSPORTADORA")->Value().AsString() == chave.AsString()) continue;
    q->Close();
    q->ParamByName("SEQUENCIAL_TRANSPORTADORA")->SetValue(chave);
    q->Open();
  }
}

// Posts the freight rows still being edited, which runs their BeforePost checks. An EAbort on the
// way gives false; other exceptions reach the caller. The apportionment goes first, so if it
// aborts, the sales row stays unposted.
bool TF_Entidade2_Transportadora::GravaFretesPendentes() {
  try {
    for (TQuery* q : {Q_Rateio_Frete_Compra, Q_Transportadora_Frete_Venda})
      if (EmEdicao(q)) q->Post();
  } catch (const EAbort&) {
    return false;
  }
  return true;
}

// The carrier must be stored before Append, because Q_Rateio_Frete_CompraAfterInsert copies its
// key into the new row at that moment.
void TF_Entidade2_Transportadora::b_adiciona_rateioClick(TComponent*) {
  if (!b_adiciona_rateio->Enabled()) return;
  GravaAntesDoFrete();
  Q_Rateio_Frete_Compra->Append();
  // Column 0 is the company, the first value a new row needs.
  DBGrid1->SetSelectedIndex(0);
  if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

// Deleting an apportionment row asks first, as the sales-freight rows do.
void TF_Entidade2_Transportadora::b_exclui_rateioClick(TComponent*) {
  // The empty test comes before the question, so the user is not asked about a row that does not
  // exist.
  if (!b_exclui_rateio->Enabled() || Q_Rateio_Frete_Compra->IsEmpty()) return;
  if (Application()->MessageBox("Deseja excluir o registro?", "Atenção", MB_ICONWARNING | MB_YESNO) != IDYES)
    return;
  Q_Rateio_Frete_Compra->Delete();
}

// Ties the new row to the carrier and starts it with the whole freight on the first species, 100
// and 0, so a company with a single species needs no percentages typed.
void TF_Entidade2_Transportadora::Q_Rateio_Frete_CompraAfterInsert() {
  Q_Rateio_Frete_Compra->FieldByName("SEQUENCIAL_TRANSPORTADORA")
      ->SetValue(QryTransportadora->FieldByName("SEQUENCIAL_TRANSPORTADORA")->Value());
  Q_Rateio_Frete_Compra->FieldByName("PERCENTUAL1")->SetValue(Variant(100.0));
  Q_Rateio_Frete_Compra->FieldByName("PERCENTUAL2")->SetValue(Variant(0.0));
}

// Runs on every post, including those from GravaFretesPendentes. Percentages and company are
// judged first, then the species codes are resolved; a refusal names the column so that the user
// can be led to it.
void TF_Entidade2_Transportadora::Q_Rateio_Frete_CompraBeforePost() {
  auto f = [this](const char* c) { return Q_Rateio_Frete_Compra->FieldByName(c); };
  // A blank percentage counts as 0: 100 with an empty second column is judged as 100 and 0.
  auto numero = [](TField* c) { return c->IsNull() ? 0.0 : c->AsFloat(); };
  ExigeRegra(*this, DS_Rateio_Frete_Compra,
             RegraRateioFreteCompra(numero(f("PERCENTUAL1")), numero(f("PERCENTUAL2")), !f("CODIGO_EMPRESA")->IsNull()));
  // A typed species code gives the species' key; one naming none is refused.
  for (const auto& [codigo, especie] : {std::pair{"CODIGO_ESPECIE1", "ESPECIE1"}, {"CODIGO_ESPECIE2", "ESPECIE2"}}) {
    const std::string texto = f(codigo)->AsString();
    if (texto.empty()) {
      // Removing the code must also remove the key, or the row would go on pointing to the former
      // species.
      f(especie)->Clear();
      continue;
    }
    TBusca busca = TBusca::Vazio;
    const std::string sequencial = Descricao(kSequencialEspecie, Variant(texto), &busca);
    if (busca != TBusca::Encontrado)
      ExigeRegra(*this, DS_Rateio_Frete_Compra, Recusa("Espécie não encontrada !", codigo, mtWarning));
    // This write relies on ExigeRegra leaving the method when it gets a refusal. If it came back,
    // an unknown code would reach this line with an empty key.
    f(especie)->SetAsString(sequencial);
  }
}

// Same order as for the apportionment: store the carrier first, then append, since the AfterInsert
// handler reads the carrier's key.
void TF_Entidade2_Transportadora::b_adicionaClick(TComponent*) {
  if (!b_adiciona->Enabled()) return;
  GravaAntesDoFrete();
  Q_Transportadora_Frete_Venda->Append();
  DBGrid2->SetSelectedIndex(0);
  if (DBGrid2->CanFocus()) DBGrid2->SetFocus();
}

// An empty grid has no row to edit and ends here, before the carrier is stored. For a carrier
// already stored GravaAntesDoFrete returns at once and the current row stays current.
void TF_Entidade2_Transportadora::b_modificaClick(TComponent*) {
  if (!b_modifica->Enabled() || Q_Transportadora_Frete_Venda->IsEmpty()) return;
  GravaAntesDoFrete();
  Q_Transportadora_Frete_Venda->Edit();
  DBGrid2->SetSelectedIndex(0);
  if (DBGrid2->CanFocus()) DBGrid2->SetFocus();
}

void TF_Entidade2_Transportadora::b_excluiClick(TComponent*) {
  if (!b_exclui->Enabled() || Q_Transportadora_Frete_Venda->IsEmpty()) return;
  if (Application()->MessageBox("Deseja excluir o registro?", "Atenção", MB_ICONWARNING | MB_YESNO) != IDYES)
    return;
  Q_Transportadora_Frete_Venda->Delete();
}

// F3 in the grid looks up the company or a method of the selected column.
void TF_Entidade2_Transportadora::DBGrid2KeyDown(TComponent*, WORD& Key, TShiftState) {
  if (Key != VK_F3) return;
  const TField* campo = DBGrid2->SelectedField();
  if (!campo) return;
  // The column name decides the search and is later the field that receives the code, so a new
  // searchable column must bear its field's name.
  const std::string nome = campo->FieldName();
  std::string sql, descricao;
  if (nome == "CODIGO_EMPRESA") {
    sql = "SELECT CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Nome\" FROM KORVA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA";
    descricao = "NOME_EMPRESA";
  } else if (nome == "ID_CALCULO_FRETE" || nome == "ID_CALCULO_TRANSBORDO") {
    sql = "SELECT ID_CALCULO_FRETE \"Código\", DESCRICAO \"Descrição\" FROM KORVA_VEN.CALCULO_FRETE "
          "ORDER BY ID_CALCULO_FRETE";
    // Both method columns search the same table; they differ in the description field that goes
    // with them.
    descricao = nome == "ID_CALCULO_FRETE" ? "DESCRICAO_CALCULO_FRETE" : "DESCRICAO_CALCULO_TRANSBORDO";
  } else {
    return;
  }
  // The row enters edit before the search opens. Cancelling the search therefore leaves it in edit
  // with its values unchanged.
  if (!EmEdicao(Q_Transportadora_Frete_Venda)) Q_Transportadora_Frete_Venda->Edit();
  const Variant codigo = F_PesquisaGlobal2->Open(sql, 1, 1, 1, pgWordSearch);
  if (codigo.IsNull() || codigo.AsString().empty()) return;
  Q_Transportadora_Frete_Venda->FieldByName(nome)->SetValue(codigo);
  // The name is read again by code, so it does not depend on which columns the search window
  // shows. Company and method need different lookup texts.
  Q_Transportadora_Frete_Venda->FieldByName(descricao)
      ->SetAsString(Descricao(nome == "CODIGO_EMPRESA" ? kEmpresa : kMetodo, codigo));
}

// Gives the new row its carrier. GravaAntesDoFrete has to run before the append, so that the key
// copied here is that of a stored carrier.
void TF_Entidade2_Transportadora::Q_Transportadora_Frete_VendaAfterInsert() {
  Q_Transportadora_Frete_Venda->FieldByName("SEQUENCIAL_TRANSPORTADORA")
      ->SetValue(QryTransportadora->FieldByName("SEQUENCIAL_TRANSPORTADORA")->Value());
}

// A row without company or method is refused with a message (it was
// dropped without a word); codes naming no row are refused too.
void TF_Entidade2_Transportadora::Q_Transportadora_Frete_VendaBeforePost() {
  auto f = [this](const char* c) { return Q_Transportadora_Frete_Venda->FieldByName(c); };
  TBusca empresa = TBusca::Vazio, metodo = TBusca::Vazio, transbordo = TBusca::Vazio;
  // The three lookups run before any rule, because each gives both the search result to be judged
  // and the name written at the end.
  const std::string nome = Descricao(kEmpresa, f("CODIGO_EMPRESA")->Value(), &empresa);
  const std::string calculo = Descricao(kMetodo, f("ID_CALCULO_FRETE")->Value(), &metodo);
  const std::string calculo_transbordo = Descricao(kMetodo, f("ID_CALCULO_TRANSBORDO")->Value(), &transbordo);
  TRegra r = RegraFreteVenda(empresa, metodo);
  // The transshipment method is optional: blank yields Vazio and passes. An unknown code is
  // refused by asking the rule about a found company and a missing method, so it gets the same
  // refusal as an unknown freight method.
  if (!r && transbordo == TBusca::NaoEncontrado)
    r = RegraFreteVenda(TBusca::Encontrado, TBusca::NaoEncontrado);
  ExigeRegra(*this, DS_Transportadora_Frete_Venda, r);
  // Names are rewritten on each accepted post, so codes typed without F3 get theirs too, and a
  // cleared transshipment code clears its description.
  f("NOME_EMPRESA")->SetAsString(nome);
  f("DESCRICAO_CALCULO_FRETE")->SetAsString(calculo);
  f("DESCRICAO_CALCULO_TRANSBORDO")->SetAsString(calculo_transbordo);
}
