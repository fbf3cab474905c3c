// The sales agent's customers tab and block-history tab: the link list in its
// two views, the selection, add, remove and bring back, and the history.
#include "registry/agents_carriers/representante_clientes.h"

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <utility>

#include "core/forms/declared_data_set.h"
#include "core/library/library_globals.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/dialogs.h"
#include "registry/agents_carriers/representante_adiciona_cliente.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

namespace {

// The agent's links with their customers' data, ordered by city and company
// name; a link without an agent counts as agent 0. The view's condition follows.
const std::string kLinks =
    "SELECT 0 SELECAO, CR.ID_CLIENTE_REPRESENTANTE, CR.CODIGO_CLIENTE, CR.CODIGO_REPRESENTANTE, "
    "CI.DESCRICAO DESCRICAO_CIDADE, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA, C.FONE, C.E_MAIL, C.ENDERECO, "
    "C.NUMERO, C.BAIRRO, C.CEP, CR.DATA_EXCLUSAO, CR.USUARIO_EXCLUSAO, CR.ATUALIZADO "
    "FROM KORVA_FIN.CLIENTE_REPRESENTANTE CR, KORVA_FIN.CLIENTE C, KORVA_FIN.CIDADE CI "
    "WHERE C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE AND CI.ID_CIDADE(+) = C.CODIGO_CIDADE "
    "AND (CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE "
    "OR (:CODIGO_REPRESENTANTE = 0 AND CR.CODIGO_REPRESENTANTE IS NULL)) ";
// Customers without a city stay in the list through the outer join, and Oracle sorts their null
// city after the named ones. The link id comes last so that two links with the same city and
// company name keep a fixed order between readings.
const std::string kOrdem = " ORDER BY CI.DESCRICAO, C.RAZAO_SOCIAL, CR.ID_CLIENTE_REPRESENTANTE";
// kLinks ends in a space and kOrdem starts with one, so the condition can be put between them as
// it stands. The parts must stay defined above this line, because these strings are built in the
// order of their definition.
const std::string kAtivos = kLinks + "AND CR.DATA_EXCLUSAO IS NULL" + kOrdem;
const std::string kExcluidos = kLinks + "AND CR.DATA_EXCLUSAO IS NOT NULL" + kOrdem;

// The link's statements: the modify writes the removal stamp; the delete
// removes nothing, it flips the stamp (stamped now when the link is active,
// cleared when it was removed).
const TWriteStatements kEscritaLinks = {
    .insert = "INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, "
              "CODIGO_REPRESENTANTE) VALUES (:ID_CLIENTE_REPRESENTANTE, :CODIGO_CLIENTE, :CODIGO_REPRESENTANTE)",
    .modify = "UPDATE KORVA_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = :DATA_EXCLUSAO, USUARIO_EXCLUSAO = "
              ":USUARIO_EXCLUSAO WHERE ID_CLIENTE_REPRESENTANTE = :OLD_ID_CLIENTE_REPRESENTANTE",
    .remove = "UPDATE KORVA_FIN.CLIENTE_REPRESENTANTE SET "
              "DATA_EXCLUSAO = CASE WHEN DATA_EXCLUSAO IS NULL THEN SYSDATE ELSE NULL END, "
              "USUARIO_EXCLUSAO = CASE WHEN DATA_EXCLUSAO IS NULL THEN USER ELSE NULL END "
              "WHERE ID_CLIENTE_REPRESENTANTE = :OLD_ID_CLIENTE_REPRESENTANTE"};

// Any type other than 'B', null included, is shown as 'Desbloqueado'. The history id settles the
// order of rows with the same date.
const char* const kBloqueios =
    "SELECT H.DATA, H.MOTIVO, DECODE(H.TIPO, 'B', 'Bloqueado', 'Desbloqueado') TIPO, H.USUARIO "
    "FROM KORVA_FIN.HIST_BLOQUEIO_REPRESENTANTE H WHERE H.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE "
    "ORDER BY H.DATA, H.ID_HISTORICO_BLOQUEIO";

// A data set's controls off while it lives (also when an exception leaves).
class TControlesDesligados {
 public:
  // The data set is switched off here and on again in the destructor, so the guard has to be a
  // named local: an unnamed temporary would end at once and leave the controls on during the loop.
  explicit TControlesDesligados(TDataSet* data_set) : data_set_(data_set) { data_set_->DisableControls(); }
  ~TControlesDesligados() { data_set_->EnableControls(); }
  // A copy would call EnableControls a second time for a single DisableControls, so copying is
  // ruled out.
  TControlesDesligados(const TControlesDesligados&) = delete;
  TControlesDesligados& operator=(const TControlesDesligados&) = delete;

 private:
  // Not owned; the data set must outlive the guard, whose destructor still uses it.
  TDataSet* data_set_;
};

// One grid column as data: component name, data set field, caption and width. The strings are
// pointers that are not copied here, so they must outlive the entry; the tables below use
// literals.
struct TColunaGrade {
  const char* nome;
  const char* campo;
  const char* titulo;
  int largura;
};

// A read-only column of `view`.
TcxGridDBColumn* Coluna(TcxGridDBTableView* view, const TColunaGrade& coluna) {
  TcxGridDBColumn* c = view->CreateColumn();
  c->SetName(coluna.nome);
  c->DataBinding().FieldName = coluna.campo;
  c->SetCaption(coluna.titulo);
  c->SetWidth(coluna.largura);
  // Editing is off for every column made here; a column the user may change has to turn it on
  // again afterwards, as colSelecao does.
  c->Options().Editing = false;
  return c;
}

// A grid filling `aba` over `fonte`, read only until told otherwise; its view.
TcxGridDBTableView* Grade(TComponent* form, TWinControl* aba, const std::string& nome, TDataSource* fonte,
                          TcxGrid*& grade) {
  // `grade` is an out parameter: the caller's member receives the grid, while the return value is
  // the view that columns are added to.
  grade = NewChild<TcxGrid>(form, aba, nome);
  grade->SetAlign(alClient);
  auto* view = new TcxGridDBTableView(form);
  view->SetName(nome + "DBTableView1");
  view->DataController().SetDataSource(fonte);
  view->OptionsView().GroupByBox = false;
  view->OptionsData() = {.Editing = false, .Deleting = false, .Inserting = false};
  grade->AddLevel(view);
  return view;
}

// Codes travel to fields and parameters as doubles, which hold whole numbers exactly up to 2^53
// (9007199254740992).
Variant Numero(int64_t v) { return Variant(static_cast<double>(v)); }

}  // namespace

TRepresentanteClientes::TRepresentanteClientes(TComponent* owner, TWinControl* aba_clientes,
                                               TWinControl* aba_bloqueio, TOpcoesClientesRepresentante opcoes)
    : TComponent(owner), opcoes_(std::move(opcoes)) {
  // Checked on the member, since the parameter has already been moved from. The add, remove and
  // bring-back handlers call this hook without testing it, whereas `antes_de_adicionar` is
  // optional and is tested before its call.
  if (!opcoes_.permite_manutencao)
    throw std::invalid_argument("TRepresentanteClientes: permite_manutencao não informado");
  SetName("RepresentanteClientes");
  // The order matters: the grids take the data sources CriaDados makes, and AtualizaBotoes reads
  // the radio buttons and sets the buttons that CriaControlesClientes makes. No list is opened
  // here; that waits for Abre.
  CriaDados();
  CriaControlesClientes(aba_clientes);
  if (aba_bloqueio) CriaControlesBloqueio(aba_bloqueio);
  AtualizaBotoes();
}

void TRepresentanteClientes::CriaDados() {
  TComponent* form = Owner();
  // The data set starts with the active links, matching rbAtivo being checked at first;
  // AbreClientes replaces the text at each opening. The key named here is also the one
  // GravaSelecionados locates rows by.
  const TDeclaredDataSet links = DeclareDataSet(
      form, {.query_name = "Q_Cliente_Representante",
             .update_name = "Upd_Cliente_Representante",
             .source_name = "DS_Cliente_Representante",
             .select = kAtivos,
             .write = kEscritaLinks,
             .key_sequence = "KORVA_FIN.SQ_CLIENTE_REPRESENTANTE",
             .key = "ID_CLIENTE_REPRESENTANTE",
             .after_insert = DataSetHandler(this, &TRepresentanteClientes::Q_Cliente_RepresentanteAfterInsert)});
  Q_Cliente_Representante = links.query;
  Upd_Cliente_Representante = links.update;
  DS_Cliente_Representante = links.source;

  // Built even when there is no history tab, because Abre binds and opens this query without
  // asking whether a grid shows it.
  Q_Bloqueio = NovaQuery(form, "Q_Bloqueio", kBloqueios);
  DS_Bloqueio = new TDataSource(form);
  DS_Bloqueio->SetName("DS_Bloqueio");
  DS_Bloqueio->SetDataSet(Q_Bloqueio);
  DS_Bloqueio->SetAutoEdit(false);
}

void TRepresentanteClientes::CriaControlesClientes(TWinControl* aba) {
  TComponent* form = Owner();
  pnlClientes = Painel(form, aba, "pnlClientes", alTop, 64);
  rbAtivo = NovoControle<TRadioButton>(form, pnlClientes, "rbAtivo", "Ativo");
  rbAtivo->SetBounds(8, 8, 70, 17);
  rbExcluido = NovoControle<TRadioButton>(form, pnlClientes, "rbExcluido", "Excluído");
  rbExcluido->SetBounds(84, 8, 90, 17);
  // Checked before the click handlers are set, so that building the tab cannot start a reading
  // through AbreClientes.
  rbAtivo->SetChecked(true);
  rbAtivo->OnClick = std::bind_front(&TRepresentanteClientes::rbAtivoClick, this);
  rbExcluido->OnClick = std::bind_front(&TRepresentanteClientes::rbExcluidoClick, this);

  struct Botao {
    const char* nome;
    const char* legenda;
    TSpeedButton** botao;
    void (TRepresentanteClientes::*clique)(TComponent*);
    int left, top, largura;
  };
  // Each entry holds the address of a button member and a pointer to its handler, so the loop
  // below can create the button, store it in the member and bind its click. A new button needs its
  // member, its handler and one entry here.
  const Botao botoes[] = {
      {"B_Seleciona_Todos", "Selecionar Todos", &B_Seleciona_Todos, &TRepresentanteClientes::B_Seleciona_TodosClick,
       190, 4, 124},
      {"B_Desmarca_Todos", "Desmarcar Todos", &B_Desmarca_Todos, &TRepresentanteClientes::B_Desmarca_TodosClick, 318,
       4, 124},
      {"B_Inverte_Selecao", "Inverter Seleção", &B_Inverte_Selecao, &TRepresentanteClientes::B_Inverte_SelecaoClick,
       446, 4, 124},
      {"B_Adiciona_Cliente", "Adiciona", &B_Adiciona_Cliente, &TRepresentanteClientes::B_Adiciona_ClienteClick, 8, 34,
       90},
      {"B_Exclui_Cliente", "Exclui", &B_Exclui_Cliente, &TRepresentanteClientes::B_Exclui_ClienteClick, 102, 34, 90},
      {"B_Ativa_Cliente", "Ativa", &B_Ativa_Cliente, &TRepresentanteClientes::B_Ativa_ClienteClick, 196, 34, 90},
  };
  for (const Botao& b : botoes) {
    *b.botao = NovoControle<TSpeedButton>(form, pnlClientes, b.nome, b.legenda);
    (*b.botao)->SetBounds(b.left, b.top, b.largura, 25);
    (*b.botao)->OnClick = std::bind_front(b.clique, this);
  }
  B_Ativa_Cliente->SetEnabled(false);
  // The red square and its caption are the legend for the text colour that
  // DBGrid3DBTableView1CustomDrawCell sets, so both colours have to change together.
  auto* marca = NovoControle<TLabel>(form, pnlClientes, "lblMarcaNaoAtualizado", "■");
  marca->SetBounds(300, 39, 14, 15);
  marca->Font().SetColor(clRed);
  lblNaoAtualizado = NovoControle<TLabel>(form, pnlClientes, "lblNaoAtualizado", "Não Atualizado");
  lblNaoAtualizado->SetBounds(316, 39, 110, 15);

  DBGrid3DBTableView1 = Grade(form, aba, "DBGrid3", DS_Cliente_Representante, DBGrid3);
  // Overrides the read-only setting made by Grade, so that the selection box can be ticked. The
  // data columns remain locked because Coluna turns off editing on each of them.
  DBGrid3DBTableView1->OptionsData() = {.Editing = true, .Deleting = false, .Inserting = false};
  colSelecao = Coluna(DBGrid3DBTableView1, {"colSelecao", "SELECAO", "", 24});
  colSelecao->Options().Editing = true;
  colSelecao->Properties().Editor = ceCheckBox;
  // These values must agree with the query's initial 0 and with the 1 that MarcaClientes writes
  // and LinksSelecionados looks for.
  colSelecao->Properties().ValueChecked = "1";
  colSelecao->Properties().ValueUnchecked = "0";
  const TColunaGrade colunas[] = {{"colCodigo", "CODIGO_CLIENTE", "Código", 60},
                                  {"colCGC", "CGC", "CNPJ", 130},
                                  {"colCidade", "DESCRICAO_CIDADE", "Cidade", 130},
                                  {"colFantasia", "NOME_FANTAZIA", "Fantasia", 150},
                                  {"colTelefone", "FONE", "Telefone", 112},
                                  {"colEMail", "E_MAIL", "E-Mail", 170},
                                  {"colEndereco", "ENDERECO", "Endereço", 180},
                                  {"colBairro", "BAIRRO", "Bairro", 120},
                                  {"colCEP", "CEP", "CEP", 80}};
  for (const TColunaGrade& c : colunas) Coluna(DBGrid3DBTableView1, c);
  // Found by field name after the loop has made it; SetLegendaDocumento changes its caption later
  // without testing the pointer, so the CGC entry must stay in the table.
  colCGC = static_cast<TcxGridDBColumn*>(DBGrid3DBTableView1->GetColumnByFieldName("CGC"));
  colAtualizado = Coluna(DBGrid3DBTableView1, {"colAtualizado", "ATUALIZADO", "Atualizado", 40});
  // Hidden from the user but needed: the cell drawing reads the ATUALIZADO flag through this
  // column.
  colAtualizado->SetVisible(false);
  DBGrid3DBTableView1->OnCustomDrawCell =
      std::bind_front(&TRepresentanteClientes::DBGrid3DBTableView1CustomDrawCell, this);
}

void TRepresentanteClientes::CriaControlesBloqueio(TWinControl* aba) {
  TComponent* form = Owner();
  grdBloqueioDBTableView1 = Grade(form, aba, "grdBloqueio", DS_Bloqueio, grdBloqueio);
  const TColunaGrade colunas[] = {{"colBloqueioData", "DATA", "Data", 130},
                                  {"colBloqueioMotivo", "MOTIVO", "Motivo", 420},
                                  {"colBloqueioTipo", "TIPO", "Tipo", 110},
                                  {"colBloqueioUsuario", "USUARIO", "Usuário", 120}};
  for (const TColunaGrade& c : colunas) Coluna(grdBloqueioDBTableView1, c);
}

void TRepresentanteClientes::Q_Cliente_RepresentanteAfterInsert() {
  // A row inserted in this query takes the agent's code from the options, so a code given later by
  // SetCodigoRepresentante applies to rows inserted from then on.
  Q_Cliente_Representante->FieldByName("CODIGO_REPRESENTANTE")->SetValue(Numero(opcoes_.codigo_representante));
}

// Stores the code without reading anything; the lists follow it at the next Abre or AbreClientes.
void TRepresentanteClientes::SetCodigoRepresentante(int64_t codigo) { opcoes_.codigo_representante = codigo; }

void TRepresentanteClientes::SetLegendaDocumento(const std::string& legenda) { colCGC->SetCaption(legenda); }

void TRepresentanteClientes::Abre() {
  AbreClientes();
  Q_Bloqueio->Close();
  Q_Bloqueio->ParamByName("CODIGO_REPRESENTANTE")->SetValue(Numero(opcoes_.codigo_representante));
  Q_Bloqueio->Open();
}

// Reads the view that is checked now, with the current agent code. The query returns SELECAO as 0
// for all rows, so each call also drops the selection. With code 0 the links that have no agent at
// all are listed too.
void TRepresentanteClientes::AbreClientes() {
  TQuery* q = Q_Cliente_Representante;
  q->Close();
  q->SQL().SetText(rbExcluido->Checked() ? kExcluidos : kAtivos);
  q->ParamByName("CODIGO_REPRESENTANTE")->SetValue(Numero(opcoes_.codigo_representante));
  q->Open();
  // Comes after Open because "Ativa" depends on whether the new result has rows.
  AtualizaBotoes();
}

void TRepresentanteClientes::AtualizaBotoes() {
  const bool pode = !opcoes_.somente_leitura;
  const bool ativo = !rbExcluido->Checked();
  B_Adiciona_Cliente->SetEnabled(pode && ativo);
  B_Exclui_Cliente->SetEnabled(pode && ativo);
  // "Ativa" needs an open list with rows in it, while "Exclui" stays enabled on an empty list,
  // where GravaSelecionados finds no keys and writes nothing.
  B_Ativa_Cliente->SetEnabled(pode && !ativo && Q_Cliente_Representante->Active() &&
                              !Q_Cliente_Representante->IsEmpty());
  for (TControl* c : std::initializer_list<TControl*>{B_Seleciona_Todos, B_Desmarca_Todos, B_Inverte_Selecao, DBGrid3})
    c->SetEnabled(pode);
}

void TRepresentanteClientes::rbAtivoClick(TComponent*) { AbreClientes(); }

void TRepresentanteClientes::rbExcluidoClick(TComponent*) { AbreClientes(); }

// Walks the whole list and posts a new SELECAO in each row. With Modo 2 a row at 1 becomes 0, and
// a row at 0 or null becomes 1; otherwise Modo itself is the value. The list ends on its first
// row, not where the user was.
void TRepresentanteClientes::MarcaClientes(int Modo) {
  TQuery* q = Q_Cliente_Representante;
  if (!q->Active()) return;
  // A box the user has just ticked may still be in an open edit; posting it first lets the
  // inversion start from what the screen shows.
  if (EmEdicao(q)) q->Post();
  TControlesDesligados desligados(q);
  for (q->First(); !q->Eof(); q->Next()) {
    TField* selecao = q->FieldByName("SELECAO");
    const int atual = selecao->IsNull() ? 0 : static_cast<int>(selecao->AsInteger());
    q->Edit();
    selecao->SetValue(Variant(static_cast<double>(Modo == 2 ? (atual == 1 ? 0 : 1) : Modo)));
    q->Post();
  }
  q->First();
}

void TRepresentanteClientes::B_Seleciona_TodosClick(TComponent*) {
  if (B_Seleciona_Todos->Enabled()) MarcaClientes(1);
}

void TRepresentanteClientes::B_Desmarca_TodosClick(TComponent*) {
  if (B_Desmarca_Todos->Enabled()) MarcaClientes(0);
}

void TRepresentanteClientes::B_Inverte_SelecaoClick(TComponent*) {
  if (B_Inverte_Selecao->Enabled()) MarcaClientes(2);
}

// Collects keys instead of writing during the walk, so that GravaSelecionados can move and edit
// the same query freely. A closed list gives an empty result, and the cursor is left at the end.
std::vector<Variant> TRepresentanteClientes::LinksSelecionados() {
  std::vector<Variant> chaves;
  TQuery* q = Q_Cliente_Representante;
  if (!q->Active()) return chaves;
  // Without this a tick still being edited would not be posted before the rows are read.
  if (EmEdicao(q)) q->Post();
  TControlesDesligados desligados(q);
  for (q->First(); !q->Eof(); q->Next())
    if (!q->FieldByName("SELECAO")->IsNull() && q->FieldByName("SELECAO")->AsInteger() == 1)
      chaves.push_back(q->FieldByName("ID_CLIENTE_REPRESENTANTE")->Value());
  return chaves;
}

void TRepresentanteClientes::GravaSelecionados(const std::function<void()>& grava) {
  const std::vector<Variant> chaves = LinksSelecionados();
  TQuery* q = Q_Cliente_Representante;
  try {
    if (!chaves.empty()) {
      // Declared before the unit of work and so destroyed after it: the controls come back on once
      // the writing has been ended, either way.
      TControlesDesligados desligados(q);
      TUnitOfWork gravacao(*q->Database());
      // A key that can no longer be located is passed by. An exception from `grava` skips the
      // commit and leaves the block, so both guards are already gone when the catch below reads
      // the list again.
      for (const Variant& chave : chaves)
        if (q->Locate("ID_CLIENTE_REPRESENTANTE", chave)) grava();
      gravacao.Commit();
    }
  } catch (...) {
    // Nothing was kept: the list shows the links as they are.
    AbreClientes();
    throw;
  }
  // Reached also when nothing was selected, so the list is read again even if no link was written.
  AbreClientes();
}

void TRepresentanteClientes::B_Adiciona_ClienteClick(TComponent*) {
  // The button is tested before the right, since `permite_manutencao` may show a warning. The save
  // hook comes last, so nothing is saved for a user who may not add.
  if (!B_Adiciona_Cliente->Enabled() || !opcoes_.permite_manutencao()) return;
  if (opcoes_.antes_de_adicionar && !opcoes_.antes_de_adicionar()) return;
  // The agent's code is read after `antes_de_adicionar` has run: the first save of a new agent may
  // have replaced the 0 by its real code through SetCodigoRepresentante.
  std::unique_ptr<TF_Entidade2_Representante_Adiciona_Cliente> dialogo(
      NewForm<TF_Entidade2_Representante_Adiciona_Cliente>(LibraryApplication(), opcoes_.codigo_representante));
  // The global is valid while the dialog is shown and is cleared on both ways out, so it does not
  // point to the form that `dialogo` destroys at the end.
  F_Entidade2_Representante_Adiciona_Cliente = dialogo.get();
  try {
    dialogo->ShowModal();
  } catch (...) {
    F_Entidade2_Representante_Adiciona_Cliente = nullptr;
    throw;
  }
  F_Entidade2_Representante_Adiciona_Cliente = nullptr;
  // The list is read again whatever way the dialog was closed; its result is not looked at.
  AbreClientes();
}

void TRepresentanteClientes::B_Exclui_ClienteClick(TComponent*) {
  if (!B_Exclui_Cliente->Enabled() || !opcoes_.permite_manutencao()) return;
  if (MessageDlg("Todos os clientes selecionados serão excluídos. Confirma?", mtConfirmation, {mbYes, mbNo}) != mrYes)
    return;
  // Date and user are asked from the database once, before the loop, so all links removed by one
  // confirmation carry the same stamp.
  auto agora = ConsultaCadastro("Select SYSDATE, USER From Dual");
  agora->Open();
  const Variant data = agora->Fields(0)->Value(), usuario = agora->Fields(1)->Value();
  TQuery* q = Q_Cliente_Representante;
  // Capturing by reference is fine here because GravaSelecionados calls the function before it
  // returns and does not keep it.
  GravaSelecionados([&] {
    q->Edit();
    q->FieldByName("DATA_EXCLUSAO")->SetValue(data);
    q->FieldByName("USUARIO_EXCLUSAO")->SetValue(usuario);
    // The stamp is posted to the row before Apply, whose modify statement takes DATA_EXCLUSAO and
    // USUARIO_EXCLUSAO from it.
    q->Post();
    Upd_Cliente_Representante->Apply(ukModify);
  });
}

void TRepresentanteClientes::B_Ativa_ClienteClick(TComponent*) {
  if (!B_Ativa_Cliente->Enabled() || !opcoes_.permite_manutencao()) return;
  if (MessageDlg("Todos os clientes selecionados serão ativados novamente. Confirma?", mtConfirmation,
                 {mbYes, mbNo}) != mrYes)
    return;
  // Nothing is deleted: ukDelete runs the statement that flips the stamp, and for the removed
  // links of this view that means clearing it. It must stay tied to the "Excluído" view, since on
  // an active link the same statement would stamp it as removed.
  GravaSelecionados([this] { Upd_Cliente_Representante->Apply(ukDelete); });
}

void TRepresentanteClientes::DBGrid3DBTableView1CustomDrawCell(TcxGridTableView*, TcxCustomGridColumn*, int, bool,
                                                               TcxCellStyle& style, bool&) {
  const TField* atualizado = colAtualizado->Field();
  if (atualizado && atualizado->AsString() == "1") style.TextColor = clRed;
}
