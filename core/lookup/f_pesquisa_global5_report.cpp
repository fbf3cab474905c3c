// The multi-select lookup: layout, the parameter record and Open (grid
// binding, the answer list). Searching, marking and drawing are in
// f_pesquisa_global5_report_search.cpp.
#include "core/lookup/f_pesquisa_global5_report.h"

#include "core/forms/global_form5.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

// Builds a modal lookup form in code, runs the caller's statement inside an outer SELECT and turns
// the picked rows into a list of texts. The caller fills parametrosPesquisa first; Open reads it,
// opens Query unfiltered to learn its fields, has PreparaGrade bind them to the grid, and shows
// the form. OK leads to Resultado, which reads the still open Query; other endings give no list.
// The record goes back to its defaults after a run, so it must be filled again before the next
// Open.
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

// Must equal the length of DataColumns in the header: the loops below use it as their bound when
// they index that array.
constexpr int kColunasDados = 9;

// Positions in the record count from 1 and come as Variants. A null gives padrao; callers subtract
// 1 where they need an index.
int PosicaoDe(const Variant& v, int padrao) {
  return static_cast<int>(v.IsNull() ? padrao : v.AsIntegerDef(padrao));
}

// Compares without regard to case and removes one entry at most, the last match. A name that is
// not in the list changes nothing.
void RemoveItem(TComboBox* combo, const std::string& name) {
  for (int i = combo->Items().Count() - 1; i >= 0; --i)
    if (SameText(combo->Items()[i], name)) {
      combo->Items().Delete(i);
      return;
    }
}

// An index outside the list clears the selection instead of failing, so a default position too
// large for a short column list leaves the box empty.
void SelectItem(TComboBox* combo, int index) {
  combo->SetItemIndex(index >= 0 && index < combo->Items().Count() ? index : -1);
}

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(TComponent* owner) : TForm(owner) {
  SetName("F_PesquisaGlobal5Report");
  SetCaption("Pesquisa ");
  SetPosition(poScreenCenter);

  PopupMenu2 = new TPopupMenu(this);
  PopupMenu2->SetName("PopupMenu2");
  Localizar1 = NewMenuItem(this, PopupMenu2->Items(), "Localizar1", "Localizar",
                           ShortCut(VK_RETURN, {}));
  Localizar1->OnClick = [this](TComponent* s) { Localizar1Click(s); };

  Panel1 = NewChild<TPanel>(this, this, "Panel1");
  Panel1->SetAlign(alTop);
  ComboBox1 = NewChild<TComboBox>(this, Panel1, "ComboBox1");
  ComboBox1->SetStyle(csDropDownList);
  ComboBox1->SetTabStop(true);
  ComboBox2 = NewChild<TComboBox>(this, Panel1, "ComboBox2");
  ComboBox2->SetStyle(csDropDownList);
  ComboBox2->SetTabStop(true);
  for (const std::string& op : OperadoresPesquisa5()) ComboBox2->Items().Add(op);
  Word_Search = NewChild<TEdit>(this, Panel1, "Word_Search");
  Word_Search->SetTabStop(true);
  Word_Search->SetPopupMenu(PopupMenu2);
  Word_Search->OnChange = [this](TComponent* s) { Word_SearchChange(s); };
  Word_Search->OnKeyDown = [this](TComponent* s, WORD& key, TShiftState shift) {
    Word_SearchKeyDown(s, key, shift);
  };
  RadioMaiuscula = NewChild<TRadioButton>(this, Panel1, "RadioMaiuscula");
  RadioMaiuscula->SetCaption("&Maiúsculas");
  RadioMinuscula = NewChild<TRadioButton>(this, Panel1, "RadioMinuscula");
  RadioMinuscula->SetCaption("Mi&núsculas");
  RadioIdentico = NewChild<TRadioButton>(this, Panel1, "RadioIdentico");
  RadioIdentico->SetCaption("&Idêntico");
  RadioMaiuscula->SetChecked(true);
  pnlAtivo = NewChild<TPanel>(this, Panel1, "pnlAtivo");
  chkAtivos = NewChild<TCheckBox>(this, pnlAtivo, "chkAtivos");
  chkAtivos->SetCaption("Ativos");
  // Checked before OnClick is assigned: the handler clicks B_Localiza, which is created further
  // down.
  chkAtivos->SetChecked(true);
  chkAtivos->SetTabStop(true);
  chkAtivos->OnClick = [this](TComponent* s) { chkAtivosClick(s); };
  chkInativos = NewChild<TCheckBox>(this, pnlAtivo, "chkInativos");
  chkInativos->SetCaption("Inativos");
  chkInativos->SetTabStop(true);
  chkInativos->OnClick = [this](TComponent* s) { chkInativosClick(s); };

  Panel_ToolBar = NewChild<TPanel>(this, this, "Panel_ToolBar");
  Panel_ToolBar->SetAlign(alTop);
  ToolBar1 = NewChild<TToolBar>(this, Panel_ToolBar, "ToolBar1");
  B_OK = NewToolButton(this, ToolBar1, "B_OK", "&OK");
  B_OK->OnClick = [this](TComponent* s) { B_OKClick(s); };
  B_Cancela = NewToolButton(this, ToolBar1, "B_Cancela", "&Cancela");
  B_Cancela->OnClick = [this](TComponent* s) { B_CancelaClick(s); };
  B_Localiza = NewToolButton(this, ToolBar1, "B_Localiza", "&Localizar", "Localiza um registro");
  // Starts disabled because the search text is empty; Word_SearchChange enables it once something
  // is typed.
  B_Localiza->SetEnabled(false);
  B_Localiza->OnClick = [this](TComponent* s) { B_LocalizaClick(s); };
  B_Tabela = NewToolButton(this, ToolBar1, "B_Tabela", "&Tabela");
  B_Tabela->SetVisible(false);

  pnlMultiplasSelecao = NewChild<TPanel>(this, this, "pnlMultiplasSelecao");
  pnlMultiplasSelecao->SetAlign(alBottom);
  // Made without a tool bar, then placed on the bottom panel by the loop below, so that hiding
  // this panel in single mode hides all three buttons.
  b_SelecionarTodos = NewToolButton(this, nullptr, "b_SelecionarTodos", "", "Selecionar Todos");
  b_DesmarcarTodos = NewToolButton(this, nullptr, "b_DesmarcarTodos", "", "Desmarcar Todos");
  b_InverterSelecao = NewToolButton(this, nullptr, "b_InverterSelecao", "", "Inverter Seleção");
  for (TSpeedButton* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
    b->SetParent(pnlMultiplasSelecao);
  b_SelecionarTodos->OnClick = [this](TComponent* s) { b_SelecionarTodosClick(s); };
  b_DesmarcarTodos->OnClick = [this](TComponent* s) { b_DesmarcarTodosClick(s); };
  b_InverterSelecao->OnClick = [this](TComponent* s) { b_InverterSelecaoClick(s); };

  Query = new TQuery(this);
  Query->SetName("Query");
  Query->SetDatabaseName("Data_Base");
  // Cached updates let SEL be edited and posted row by row without writing to the database.
  Query->SetCachedUpdates(true);
  UPD_Query = new TUpdateSQL(this);  // no statements: marks stay in the cache
  UPD_Query->SetName("UPD_Query");
  Query->SetUpdateObject(UPD_Query);
  DataSource1 = new TDataSource(this);
  DataSource1->SetName("DataSource1");
  DataSource1->SetDataSet(Query);

  PopupMenu1 = new TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  Pesquisar1 = NewMenuItem(this, PopupMenu1->Items(), "Pesquisar1", "&Localizar",
                           ShortCut(VK_F3, {}));
  Pesquisar1->OnClick = [this](TComponent* s) { Pesquisar1Click(s); };
  OK1 = NewMenuItem(this, PopupMenu1->Items(), "OK1", "OK", ShortCut(VK_RETURN, {}));
  OK1->OnClick = [this](TComponent* s) { OK1Click(s); };
  Cancela1 = NewMenuItem(this, PopupMenu1->Items(), "Cancela1", "Cancela", ShortCut(VK_ESCAPE, {}));
  Cancela1->OnClick = [this](TComponent* s) { Cancela1Click(s); };

  cxGrid1 = NewChild<TcxGrid>(this, this, "cxGrid1");
  cxGrid1->SetAlign(alClient);
  cxGrid1->SetPopupMenu(PopupMenu1);
  cxGrid1DBTableView1 = new TcxGridDBTableView(this);
  cxGrid1DBTableView1->SetName("cxGrid1DBTableView1");
  cxGrid1DBTableView1->DataController().SetDataSource(DataSource1);
  cxGrid1DBTableView1->OptionsView().GroupByBox = false;
  cxGrid1DBTableView1->OptionsData().Deleting = false;
  cxGrid1DBTableView1->OptionsData().Inserting = false;
  cxGrid1->AddLevel(cxGrid1DBTableView1);
  grdColunSelecionado = cxGrid1DBTableView1->CreateColumn();
  grdColunSelecionado->SetName("grdColunSelecionado");
  grdColunSelecionado->Properties().Editor = ceCheckBox;
  // These texts must agree with the 1 and 0 that MarcaLinhas stores and with the "1" that
  // Resultado looks for.
  grdColunSelecionado->Properties().ValueChecked = "1";
  grdColunSelecionado->Properties().ValueUnchecked = "0";
  for (int i = 0; i < kColunasDados; ++i) {
    DataColumns[i] = cxGrid1DBTableView1->CreateColumn();
    // The selection column is the first one, so the numbering starts at 2: i = 0 gives Column2 and
    // i = 8 gives Column10.
    DataColumns[i]->SetName("cxGrid1DBTableView1Column" + std::to_string(i + 2));
    // Data cells are read-only; the selection column keeps its editing so that its box can be
    // ticked.
    DataColumns[i]->Options().Editing = false;
  }
  grdAtivo = cxGrid1DBTableView1->CreateColumn();
  grdAtivo->SetName("grdAtivo");
  grdAtivo->Options().Editing = false;
  // Kept out of sight: it is there so that the cell drawing can read the row's status through its
  // field.
  grdAtivo->SetVisible(false);
  cxGrid1DBTableView1->OnDblClick = [this](TComponent* s) { cxGrid1DBTableView1DblClick(s); };
  cxGrid1DBTableView1->OnCustomDrawCell = [this](TcxGridTableView* v, TcxCustomGridColumn* c,
                                                 int r, bool sel, TcxCellStyle& st, bool& done) {
    cxGrid1DBTableView1CustomDrawCell(v, c, r, sel, st, done);
  };

  SetActiveControl(nullptr);
  OnCreate = [this](TComponent* s) { FormCreate(s); };
  OnShow = [this](TComponent* s) { FormShow(s); };
  OnCloseQuery = [this](TComponent* s, bool& can_close) { FormCloseQuery(s, can_close); };
}

// Assigning a fresh record restores the defaults of the struct: result column 1, search column 2,
// operator 3, single mode, no statement and no status column.
void TF_PesquisaGlobal5Report::ResetaParametros() { parametrosPesquisa = TParametrosPesquisa{}; }

void TF_PesquisaGlobal5Report::FormCreate(TComponent*) { ResetaParametros(); }

void TF_PesquisaGlobal5Report::FormCloseQuery(TComponent*, bool&) {
  // After OK the record has to survive the closing, because Resultado still needs the result
  // column and the mode; Open resets it afterwards.
  if (ModalResult() != mrOk) ResetaParametros();
}

// Wrapping the caller's statement as T lets a search filter on the names of its result columns,
// whatever joins or conditions it has inside. The two marker lines at the end show B_LocalizaClick
// where its WHERE lines go.
void TF_PesquisaGlobal5Report::TextoBase() {
  TStringList lines;
  lines.Add("SELECT T.*  FROM (");
  lines.Add(parametrosPesquisa.Sql);
  lines.Add(") T ");
  lines.Add(kMarcaWhere);
  lines.Add(kMarcaOrderBy);
  Query->SQL() = lines;
}

// Steps 4 to 8 of Open: the column list, the grid's bindings and widths.
void TF_PesquisaGlobal5Report::PreparaGrade() {
  const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
  const std::string& ativo = parametrosPesquisa.nomeCampoAtivo;
  ComboBox1->Items().Clear();
  for (int i = 0; i < Query->FieldCount(); ++i) ComboBox1->Items().Add(Query->Fields(i)->FieldName());

  // The form is used again for other statements, so bindings from an earlier Open are cleared
  // before the new fields are assigned.
  grdColunSelecionado->DataBinding().FieldName.clear();
  for (TcxGridDBColumn* c : DataColumns) c->DataBinding().FieldName.clear();
  for (int i = 0; i < Query->FieldCount(); ++i) {
    const std::string& name = Query->Fields(i)->FieldName();
    // In multi mode field 0 feeds the selection column and field 1 the first data column. In
    // single mode field 0 goes straight to the first data column, so nine fields fit there and ten
    // in multi mode. The status field may lie beyond that limit, since grdAtivo shows it too.
    const int column = multi ? i : i + 1;
    if (column <= kColunasDados) {
      TcxGridDBColumn* target = column == 0 ? grdColunSelecionado : DataColumns[column - 1];
      target->DataBinding().FieldName = name;
    } else if (!SameText(name, ativo)) {
      // No grid column is left for it.
      throw Exception("A pesquisa mostra no máximo nove colunas de dados");
    }
  }

  if (!ativo.empty()) RemoveItem(ComboBox1, ativo);
  // n is one more than the number of data columns to show. In multi mode the list still holds SEL,
  // which takes no data column, so its count already serves as n. Example in single mode: ID,
  // NAME, ATIVO leaves two items, n is 3, and columns 1 and 2 are visible while the third, bound
  // to ATIVO, is hidden.
  const int n = ComboBox1->Items().Count() + (multi ? 0 : 1);
  for (int c = 1; c <= kColunasDados; ++c) DataColumns[c - 1]->SetVisible(c < n);
  if (multi) grdColunSelecionado->SetCaption("");

  // Up to three listed columns are stretched to the grid's width; with more, each takes the width
  // of its content. In multi mode SEL is still counted here.
  if (ComboBox1->Items().Count() > 3) {
    cxGrid1DBTableView1->OptionsView().ColumnAutoWidth = false;
    cxGrid1DBTableView1->ApplyBestFit();
  } else {
    cxGrid1DBTableView1->OptionsView().ColumnAutoWidth = true;
  }

  // Has to come after n is computed: with SEL gone earlier, multi mode would show one data column
  // too few.
  RemoveItem(ComboBox1, "SEL");
  // The default position counts in the shortened list. With SEL, ID and NAME in multi mode, the
  // default 2 becomes index 1, which is NAME.
  SelectItem(ComboBox1, PosicaoDe(parametrosPesquisa.DefaultField, 2) - 1);
  // The default 3 becomes index 2 of OperadoresPesquisa5, "Contendo".
  SelectItem(ComboBox2, PosicaoDe(parametrosPesquisa.DefaultOperator, 3) - 1);
}

std::unique_ptr<TStringList> TF_PesquisaGlobal5Report::Resultado() {
  const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
  const int position = PosicaoDe(parametrosPesquisa.ResultField, 1);
  // ResultField does not count the SEL column: 1 means field 1 in multi mode, just after SEL, and
  // field 0 in single mode.
  const int index = multi ? position : position - 1;
  if (position < 1 || index >= Query->FieldCount())
    throw Exception("Campo de resultado inválido: " + std::to_string(position));
  auto list = std::make_unique<TStringList>();
  if (!multi) {
    // Single mode answers with the row the cursor is on. An empty result gives an empty list,
    // which differs from the null pointer of a cancelled dialog.
    if (!Query->IsEmpty()) list->Add(Query->Fields(index)->AsString());
    return list;
  }
  // A lone row is the answer even when it is not marked, so a search that finds one row can
  // confirm by itself.
  if (Query->RecordCount() == 1) {
    Query->First();
    list->Add(Query->Fields(index)->AsString());
    return list;
  }
  TField* sel = Query->FieldByName("SEL");
  // Marked keys come out in the order of the query; with no row marked the list is empty.
  for (Query->First(); !Query->Eof(); Query->Next())
    if (sel->AsString() == "1") list->Add(Query->Fields(index)->AsString());
  return list;
}

std::unique_ptr<TStringList> TF_PesquisaGlobal5Report::Open() {
  std::unique_ptr<TStringList> result;
  try {
    const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
    pnlMultiplasSelecao->SetVisible(multi);
    grdColunSelecionado->SetVisible(multi);

    // Without a given name, the text ATIVO anywhere in the statement, in either case, turns the
    // status filter on. The result must then have a column of that name, since ConfereCampoAtivo
    // checks for it at each search.
    if (parametrosPesquisa.nomeCampoAtivo.empty() &&
        UpperCase(parametrosPesquisa.Sql).find("ATIVO") != std::string::npos)
      parametrosPesquisa.nomeCampoAtivo = "ATIVO";
    // The panel's visibility doubles as the flag for the status filter: the search and the cell
    // drawing both ask for it.
    pnlAtivo->SetVisible(!parametrosPesquisa.nomeCampoAtivo.empty());
    grdAtivo->DataBinding().FieldName = parametrosPesquisa.nomeCampoAtivo;

    Query->Close();
    TextoBase();
    // This first run has no condition; PreparaGrade needs the field list of an open query.
    // FormShow searches again with the defaults chosen there.
    Query->Open();
    B_Localiza->SetVisible(true);
    Panel1->SetVisible(true);
    Pesquisar1->SetEnabled(true);
    PreparaGrade();

    // Tells FormShow to put the focus in the search text. The guard below clears the flag even
    // when ShowModal throws.
    aberto_por_open_ = true;
    struct Unmark {
      bool& flag;
      ~Unmark() { flag = false; }
    } unmark{aberto_por_open_};
    if (ShowModal() == mrOk) {
      // The keys are read before the Close below, while the rows and their marks are still there.
      result = Resultado();
      ResetaParametros();
    }
    Query->Close();
  } catch (const Exception&) {
    // A failure inside Open ends it with no list and a fresh record.
    result.reset();
    ResetaParametros();
    // A second failure while closing is swallowed, so the caller still gets the null result.
    try {
      Query->Close();
    } catch (const Exception&) {
    }
  }
  return result;
}

void TF_PesquisaGlobal5Report::B_OKClick(TComponent*) { SetModalResult(mrOk); }
void TF_PesquisaGlobal5Report::B_CancelaClick(TComponent*) { SetModalResult(mrCancel); }
// The menu items go through the buttons, so the keyboard and the mouse share one path to the modal
// result.
void TF_PesquisaGlobal5Report::OK1Click(TComponent*) { B_OK->Click(); }
void TF_PesquisaGlobal5Report::Cancela1Click(TComponent*) { B_Cancela->Click(); }
void TF_PesquisaGlobal5Report::DBGrid3D1DblClick(TComponent*) { B_OK->Click(); }
void TF_PesquisaGlobal5Report::DBGrid1DblClick(TComponent*) { B_OK->Click(); }
void TF_PesquisaGlobal5Report::B_SairClick(TComponent*) { Close(); }
void TF_PesquisaGlobal5Report::B_SairClick2(TComponent*) { Close(); }
