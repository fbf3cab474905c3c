// The first-generation list form: layout and menu, the rights applied at
// show, Enter navigation and the title-click order (ascending, then
// descending). Filter, re-read and listing are in entry_grid2_filter.cpp.
#include "core/forms/entry_grid2.h"

#include "core/forms/detail_grid_common.h"
#include "core/forms/entry_grid_common.h"
#include "platform/db/query.h"
#include "platform/forms/application.h"
#include "platform/forms/grids.h"

// Builds a list form whose query and grid come from a descendant, and keeps its buttons and menu
// in step with the user's rights. At show it remembers the query's text as the base for later
// filtering, reads the rights and only then opens the query. Menu items act by clicking their
// buttons, so a button's handler serves both. A title click rewrites the query's text, using
// marker comments in it to find and replace the previous order.
TF_EntryGrid2::TF_EntryGrid2(TComponent* owner) : TForm(owner) {
  SetName("F_EntryGrid2");
  // Lets the form's key handler see Enter before the focused control does.
  SetKeyPreview(true);
  ToolBarLayout layout = CreateToolBarLayout(this);
  Panel_ToolBar = layout.Panel_ToolBar;
  Panel_TopToolBar = layout.Panel_TopToolBar;
  Bevel_Panel = layout.Bevel_Panel;
  ToolBar1 = layout.ToolBar1;
  B_Novo = NewToolButton(this, ToolBar1, "B_Novo", "&Novo", "Cria um novo registro");
  B_Altera = NewToolButton(this, ToolBar1, "B_Altera", "&Altera", "Altera o registro corrente");
  B_Exclui = NewToolButton(this, ToolBar1, "B_Exclui", "&Exclui", "Exclui o registro corrente");
  Divisor1 = NewChild<TPanel>(this, ToolBar1, "Divisor1");
  Divisor1->SetBevelOuter(bvNone);
  B_Filtro = NewToolButton(this, ToolBar1, "B_Filtro", "&Filtro", "Filtra os dados");
  B_Print = NewToolButton(this, ToolBar1, "B_Print", "&Imprime",
                          "Imprime relatório de conferência");
  B_Print->SetEnabled(false);  // a descendant enables it
  Divisor2 = NewChild<TPanel>(this, ToolBar1, "Divisor2");
  Divisor2->SetBevelOuter(bvNone);
  B_Sair = NewToolButton(this, ToolBar1, "B_Sair", "&Sair", "Fechar a tela");

  // Has to come first: the two items below are appended to the PopupMenu1 it creates.
  CriaMenuListagem(this);
  TMenuItem* items = PopupMenu1->Items();
  N3 = NewMenuItem(this, items, "N3", "-");
  Permisses1 = NewMenuItem(this, items, "Permisses1", "Permissões");
  SetPopupMenu(PopupMenu1);

  // B_Novo has no handler here: the descendant binds its own.
  LigaEventosListagem(this);
}

TF_EntryGrid2::~TF_EntryGrid2() { BeforeDestruction(); }

void TF_EntryGrid2::FormCreate(TComponent*) {}

void TF_EntryGrid2::FormShow(TComponent*) {
  // A descendant may have chosen another query to filter beforehand; without one, the main query
  // is used.
  if (!MainTableFiltro) MainTableFiltro = MainTable;
  // Taken before any title click of this showing, so the filter and the re-read of a row start
  // from a text without that order.
  if (MainTableFiltro) SQL_INICIAL_Filtro = MainTableFiltro->SQL().Text();
  // Gives the window a chance to paint before the database calls hold it up.
  ApplicationOf(this)->ProcessMessages();
  TDireitos rights = LeDireitos();
  NO_Insert = rights.NO_Insert;
  NO_Update = rights.NO_Update;
  NO_Delete = rights.NO_Delete;
  B_Novo->SetEnabled(!NO_Insert);
  // Without update right the edit form opens read-only: the button stays.
  B_Altera->SetCaption(NO_Update ? "&Visualiza" : "&Altera");
  B_Exclui->SetEnabled(!NO_Delete);
  // The items copy the buttons, so these lines must follow the ones that set them.
  Novo1->SetEnabled(B_Novo->Enabled());
  Altera1->SetEnabled(B_Altera->Enabled());
  Exclui1->SetEnabled(B_Exclui->Enabled());
  if (MainTable) MainTable->Open();
}

void TF_EntryGrid2::FormDestroy(TComponent*) {
  if (MainTable) MainTable->Close();
}

// Enter always moves the focus on, grids included.
void TF_EntryGrid2::FormKeyPress(TComponent*, char32_t& Key) {
  if (Key != U'\r') return;
  // A zero key swallows the Enter, so the focused control does not handle it as well.
  Key = 0;
  SelectNext(ActiveControl(), true, true);
}

void TF_EntryGrid2::B_AlteraClick(TComponent*) {}

void TF_EntryGrid2::B_ExcluiClick(TComponent*) {}

void TF_EntryGrid2::B_SairClick(TComponent*) { Close(); }

void TF_EntryGrid2::Novo1Click(TComponent*) { B_Novo->Click(); }
void TF_EntryGrid2::Altera1Click(TComponent*) { B_Altera->Click(); }
void TF_EntryGrid2::Exclui1Click(TComponent*) { B_Exclui->Click(); }
void TF_EntryGrid2::Filtro1Click(TComponent*) { B_Filtro->Click(); }
void TF_EntryGrid2::Imprime1Click(TComponent*) { B_Print->Click(); }
void TF_EntryGrid2::Sair1Click(TComponent*) { B_Sair->Click(); }

// The direction is remembered in the SQL text itself. A first click on NOME gives ASC with its
// comment, a second finds exactly that text and gives DESC, and a third no longer finds it and
// gives ASC again. Another column starts at ASC.
void TF_EntryGrid2::OnCliqueTitulo(TColumn* Column) {
  TField* field = Column->Field();
  // A column without a field falls back to the grid's dataset.
  auto* query = dynamic_cast<TQuery*>(field ? field->DataSet() : Column->Grid()->DataSet());
  if (!query) return;
  const std::string quoted = NomeEntreAspas(Column->FieldName());
  std::string text = query->SQL().Text();
  const std::string direction =
      text.find("ORDER BY " + quoted + " ASC /* ORDER ASC */") != std::string::npos
          ? " DESC /* ORDER DESC */"
          : " ASC /* ORDER ASC */";
  const size_t marker = text.find("/* Clausula ORDER BY */");
  // A text without the marker is wrapped as a subquery, so the order applies to its whole result
  // whatever clauses it has. From then on the marker is present and later clicks only cut at it,
  // so the wrapping does not nest.
  text = marker != std::string::npos ? text.substr(0, marker) : "SELECT * FROM (" + text + ") X";
  TStringList& sql = query->SQL();
  sql.SetText(text);
  sql.Add("/* Clausula ORDER BY */");
  sql.Add("ORDER BY " + quoted + direction);
  query->Open();
  // The next filter dialog shows this column as the chosen order.
  if (auto* form = dynamic_cast<TF_EntryGrid2*>(query->Owner());
      form && form->MainTableFiltro == query)
    form->ULTIMO_ORDER_BY_Filtro = quoted;
}
