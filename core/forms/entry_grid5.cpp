// The second-generation list form: layout, its query and criteria rows, the
// rights and the buttons that follow the rows, Enter navigation and the two
// title-click orders. Filter and listing are in entry_grid5_filter.cpp.
#include "core/forms/entry_grid5.h"

#include <utility>
#include <vector>

#include "core/data_module/data_module_library.h"
#include "core/forms/detail_grid_common.h"
#include "core/forms/entry_grid_common.h"
#include "core/library/library_globals.h"
#include "platform/forms/application.h"
#include "platform/forms/cx_grid.h"
#include "platform/forms/grids.h"

// Builds a list form that owns its main query, update object and data source, along with a second
// query that keeps filter criteria as rows in memory. At show it opens the criteria, reads the
// rights and then opens the main query; from there the query's open, post and delete events bring
// the buttons up to date. Both title-click handlers find the query behind their grid and pass it
// to ReordenaConsulta with a quoted column name. Closing the form drops the criteria, while the
// main query is closed when the form is destroyed.
TF_EntryGrid5::TF_EntryGrid5(TComponent* owner) : TForm(owner) {
  SetName("F_EntryGrid5");
  Template_Panel1 = NewChild<TPanel>(this, this, "Template_Panel1");
  Template_Panel1->SetAlign(alTop);
  Template_Panel1->SetBevelOuter(bvNone);
  // The tool bar strip, inside the template panel.
  Panel_ToolBar = NewChild<TPanel>(this, Template_Panel1, "Panel_ToolBar");
  Panel_ToolBar->SetAlign(alTop);
  Panel_ToolBar->SetBevelOuter(bvNone);
  Panel_TopToolBar = NewChild<TPanel>(this, Panel_ToolBar, "Panel_TopToolBar");
  Panel_TopToolBar->SetAlign(alTop);
  Panel_TopToolBar->SetBevelOuter(bvNone);
  Bevel_Panel = NewChild<TBevel>(this, Panel_ToolBar, "Bevel_Panel");
  Bevel_Panel->SetShape(bsTopLine);
  ToolBar1 = NewChild<TToolBar>(this, Panel_ToolBar, "ToolBar1");
  ToolBar1->SetFlat(true);
  ToolBar1->SetShowCaptions(true);
  B_Novo = NewToolButton(this, ToolBar1, "B_Novo", "&Novo", "Cria um novo registro");
  B_Altera = NewToolButton(this, ToolBar1, "B_Altera", "&Altera", "Altera o registro corrente");
  B_Exclui = NewToolButton(this, ToolBar1, "B_Exclui", "&Exclui", "Exclui o registro corrente");
  Template_Separator1 = NewChild<TPanel>(this, ToolBar1, "Template_Separator1");
  Template_Separator1->SetBevelOuter(bvNone);
  B_Localiza = NewToolButton(this, ToolBar1, "B_Localiza", "&Localiza", "Localiza um registro");
  B_Pesquisa_Principal = NewToolButton(this, ToolBar1, "B_Pesquisa_Principal", "&Pesquisa");
  B_Pesquisa_Principal->SetVisible(false);
  B_Filtro = NewToolButton(this, ToolBar1, "B_Filtro", "&Filtro", "Filtra os dados");
  Template_Separator2 = NewChild<TPanel>(this, ToolBar1, "Template_Separator2");
  Template_Separator2->SetBevelOuter(bvNone);
  B_Print = NewToolButton(this, ToolBar1, "B_Print", "&Imprime",
                          "Imprime relatório de conferência");
  Template_Separator3 = NewChild<TPanel>(this, ToolBar1, "Template_Separator3");
  Template_Separator3->SetBevelOuter(bvNone);
  B_Sair = NewToolButton(this, ToolBar1, "B_Sair", "&Sair", "Fechar a janela");
  B_Localiza->OnClick = [this](TComponent* s) { B_LocalizaClick(s); };

  CriaMenuListagem(this);
  SetPopupMenu(PopupMenu1);

  // No select text is set here, yet FormShow opens this query: a descendant has to supply the SQL
  // before the form is shown.
  MainTable = new TQuery(this);
  MainTable->SetName("MainTable");
  MainTable->SetDatabaseName("Data_Base");
  MainTable->SetCachedUpdates(true);
  UPD_MainTable = new TUpdateSQL(this);
  UPD_MainTable->SetName("UPD_MainTable");
  MainTable->SetUpdateObject(UPD_MainTable);
  // Bound before the first opening, so the buttons follow the rows from the start.
  MainTable->AfterOpen = [this](TDataSet* d) { MainTableAfterOpen(d); };
  MainTable->AfterPost = [this](TDataSet* d) { MainTableAfterPost(d); };
  MainTable->AfterDelete = [this](TDataSet* d) { MainTableAfterDelete(d); };
  DS_MainTable = new TDataSource(this);
  DS_MainTable->SetName("DS_MainTable");
  DS_MainTable->SetDataSet(MainTable);

  // Criteria rows live in memory only: the update statements are comments.
  Q_Criterio_Filtro2 = new TQuery(this);
  Q_Criterio_Filtro2->SetName("Q_Criterio_Filtro2");
  Q_Criterio_Filtro2->SetDatabaseName("Data_Base");
  Q_Criterio_Filtro2->SetCachedUpdates(true);
  // The condition is false for every row, so each opening starts with an empty list; the select
  // serves only to name the five columns.
  Q_Criterio_Filtro2->SQL().Add(
      "SELECT ' ' conector, ' ' campo, ' ' operador, ' ' valor1, ' ' valor2 FROM DUAL WHERE 1 = 0");
  // The blank literals in the select are one character wide. Declaring the fields gives them
  // useful sizes, such as 40 characters for a value.
  for (auto [name, size] : std::vector<std::pair<const char*, int>>{
           {"CONECTOR", 2}, {"CAMPO", 30}, {"OPERADOR", 15}, {"VALOR1", 40}, {"VALOR2", 40}})
    Q_Criterio_Filtro2->AddField(name, ftString, size);
  Upd_Criterio = new TUpdateSQL(this);
  Upd_Criterio->SetName("Upd_Criterio");
  Upd_Criterio->ModifySQL().Add("/* inserido para permitir alterar */");
  Upd_Criterio->InsertSQL().Add("/* inserido para permitir inserir */");
  Upd_Criterio->DeleteSQL().Add("/* inserido para permitir excluir */");
  Q_Criterio_Filtro2->SetUpdateObject(Upd_Criterio);

  siLang_F_EntryGrid5 = new TsiLang(this);
  siLang_F_EntryGrid5->SetName("siLang_F_EntryGrid5");
  siLang_F_EntryGrid5->SetStrings("IDS_0", {"Listagem ", "Listado", "Report"});
  // The library module may not exist when the form is created; the form then goes without a
  // dispatcher.
  if (DataModule_Library)
    siLang_F_EntryGrid5->SetDispatcher(DataModule_Library->siLangDispatcher_Main);

  LigaEventosListagem(this);
  // Bound apart from the shared events, which also serve TF_EntryGrid2, a form that has no
  // FormClose.
  OnClose = [this](TComponent* s, TCloseAction& a) { FormClose(s, a); };
}

// Called from here because, once this destructor has finished, a virtual call no longer reaches
// this class, and the closing of MainTable in FormDestroy would be missed.
TF_EntryGrid5::~TF_EntryGrid5() { BeforeDestruction(); }

void TF_EntryGrid5::FormCreate(TComponent*) {}

void TF_EntryGrid5::FormShow(TComponent*) {
  Q_Criterio_Filtro2->Open();
  ApplicationOf(this)->ProcessMessages();
  // Must precede the opening of MainTable: its AfterOpen handler already uses these rights to set
  // the buttons.
  TDireitos rights = LeDireitos();
  NO_Insert = rights.NO_Insert;
  NO_Update = rights.NO_Update;
  NO_Delete = rights.NO_Delete;
  MainTable->Open();
  // Repeats what AfterOpen does, so the buttons are set for this showing even if the opening
  // raised no event.
  Ativa_Desativa_Botoes();
}

// The remembered criteria end with the form's showing.
void TF_EntryGrid5::FormClose(TComponent*, TCloseAction&) { Q_Criterio_Filtro2->Close(); }

void TF_EntryGrid5::FormDestroy(TComponent*) { MainTable->Close(); }

void TF_EntryGrid5::FormKeyPress(TComponent*, char32_t& Key) { EnterNavigationAlways(this, Key); }

// Combines the rights with the presence of rows. With three rows and deletion forbidden, alter and
// print are on and delete is off; with an empty result only the new button can be on. The update
// right has no say here, so a row can be opened without it.
void TF_EntryGrid5::Ativa_Desativa_Botoes() {
  auto set = [](TSpeedButton* button, bool enabled) {
    if (button->Visible()) button->SetEnabled(enabled);  // hidden ones are the descendant's
  };
  set(B_Novo, !NO_Insert);
  // Active is tested first, so a closed query counts as having no rows and is not asked whether it
  // is empty.
  const bool has_rows = MainTable->Active() && !MainTable->IsEmpty();
  set(B_Altera, has_rows);
  set(B_Print, has_rows);
  set(B_Exclui, has_rows && !NO_Delete);
  // The items take the button's actual state instead of repeating the rule, so for a hidden button
  // they follow whatever the descendant has set.
  Novo1->SetEnabled(B_Novo->Enabled());
  Altera1->SetEnabled(B_Altera->Enabled());
  Exclui1->SetEnabled(B_Exclui->Enabled());
  Imprime1->SetEnabled(B_Print->Enabled());
}

void TF_EntryGrid5::MainTableAfterOpen(TDataSet*) { Ativa_Desativa_Botoes(); }
// Posting a first row or deleting the last one changes whether there are rows, and with it three
// of the buttons.
void TF_EntryGrid5::MainTableAfterPost(TDataSet*) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete(TDataSet*) { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::B_AlteraClick(TComponent*) {}
void TF_EntryGrid5::B_ExcluiClick(TComponent*) {}

// Clearing the focus runs the pending exit handler; descendants then search.
void TF_EntryGrid5::B_LocalizaClick(TComponent*) { SetActiveControl(nullptr); }

void TF_EntryGrid5::B_SairClick(TComponent*) { Close(); }

void TF_EntryGrid5::Novo1Click(TComponent*) { B_Novo->Click(); }
void TF_EntryGrid5::Altera1Click(TComponent*) { B_Altera->Click(); }
void TF_EntryGrid5::Exclui1Click(TComponent*) { B_Exclui->Click(); }
void TF_EntryGrid5::Filtro1Click(TComponent*) { B_Filtro->Click(); }
void TF_EntryGrid5::Imprime1Click(TComponent*) { B_Print->Click(); }
void TF_EntryGrid5::Sair1Click(TComponent*) { B_Sair->Click(); }

// No direction is given, so SQL's default, ascending, applies, and clicking the same title again
// yields the same order.
void TF_EntryGrid5::CliqueTitulo(TColumn* Column) {
  auto* query = dynamic_cast<TQuery*>(Column->Grid()->DataSet());
  if (!query) return;
  ReordenaConsulta(query, NomeEntreAspas(Column->FieldName()));
}

// The column passed in is ignored and the view's focused column decides. A view that cannot be
// found by name, or one without a data source or a TQuery, leaves everything as it was.
void TF_EntryGrid5::CliqueTituloCxGrid(TcxGridTableView* pGrid, TcxCustomGridColumn*) {
  TcxCustomGridColumn* column = pGrid->FocusedColumn();
  if (!column) return;
  // The query behind the form's component that bears the view's name.
  auto* view = dynamic_cast<TcxGridTableView*>(FindComponent(pGrid->Name()));
  TDataSource* source = view ? view->DataController().DataSource() : nullptr;
  auto* query = source ? dynamic_cast<TQuery*>(source->DataSet()) : nullptr;
  if (!query) return;
  // Reverses what the column shows now: ascending becomes DESC, while descending or unsorted
  // becomes ASC. For NOME sorted ascending the order passed on is "NOME" DESC.
  const std::string direction = column->SortOrder() == soAscending ? "DESC" : "ASC";
  ReordenaConsulta(query, NomeEntreAspas(column->DataBinding().FieldName) + " " + direction);
}

// Source and target must be different datasets, since the target is closed before the source is
// read. Closing and reopening empties the target only if its query returns no rows by itself, as
// the criteria query does.
void CopiaCriterios(TDataSet* source, TDataSet* target) {
  target->Close();
  target->Open();
  // Walks the source from its first row whatever its position was, and leaves it at the end; the
  // position is not put back.
  for (source->First(); !source->Eof(); source->Next()) {
    target->Append();
    // Fields are paired by position, not by name, so both sides need the same column order. If one
    // side has more fields, the surplus is left out.
    for (int i = 0; i < source->FieldCount() && i < target->FieldCount(); ++i)
      target->Fields(i)->SetValue(source->Fields(i)->Value());
    target->Post();
  }
}
