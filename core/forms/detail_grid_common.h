// What the two generations of the base edit and list forms share: the rights
// query, the remembered control states of the read-only pass, the save and
// delete protocol inside the database transaction, the exit of the focused
// data-aware edit, and the re-ordering of a query by a grid column title.
// The edit forms share their toolbar and menus and the entry steps through
// TDetailGridComum; their questions and handlers are in detail_grid2/5, the
// list forms in entry_grid2/5. Nothing here asks the user anything.
#pragma once

#include <array>
#include <string>

#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/forms/std_controls.h"

class TDataSet;
class TQuery;

// One control state changed by the read-only pass. Entry 0 holds the form's
// show handler; OnEnter, OnExit and OnKeyDown are kept but never filled.
struct TSavedObject {
  TComponent* SavedObject = nullptr;
  std::string SavedClass;
  bool Enabled = false;
  bool ReadOnly = false;
  TNotifyEvent OnShow;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
};
using TSavedObjects = std::array<TSavedObject, 513>;

// Work run inside the transaction of a save (0) or a delete (1).
using TRotinaTransacao = void (*)(int);
void RotinaTransacaoVazia(int);

// The insert, update and delete rights of the connection: true = forbidden.
struct TDireitos {
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
};
// Runs the rights query on "Data_Base"; a failure propagates.
TDireitos LeDireitos();

// The read-only pass: removes the form's show handler (entry 0), disables the
// speed buttons and menu items the form owns except the exit ones, and makes
// its data grids read-only, remembering each state. Exact classes only.
// Returns the number of used entries.
int SalvaEDesabilitaObjetos(TForm* form, TSavedObjects& saved, const TComponent* b_sair,
                            const TComponent* sair1);
// Gives back what the last pass changed, in index order; `count` becomes 0.
void RestauraObjetos(TForm* form, TSavedObjects& saved, int& count);

// In edit or insert state.
bool EmEdicao(const TDataSet* data_set);

// Save: post, apply the cached updates, on_commit(0) and commit, as a unit of
// work of session scope (TUnitScope::Session: the session's transaction is
// committed, or rolled back on failure, unless a form holds it). On failure
// the query goes back in edit state and the failure is re-raised.
void GravaEmTransacao(TQuery* table, TRotinaTransacao on_commit);
// Delete of the current row the same way, with on_commit(1); on failure every
// cached update of the query is discarded.
void ExcluiEmTransacao(TQuery* table, TRotinaTransacao on_commit);

// Makes the focused data-aware edit write its text without running its exit
// handler, then runs that handler once and gives the focus back.
// `any_control` (second generation): the active control is cleared whatever
// its kind, and the previous control gets the focus back.
void ExecutaSaidaControle(TForm* form, bool any_control);

// A column name in double quotes, embedded double quotes doubled.
std::string NomeEntreAspas(const std::string& name);

// Orders `query` by `order` and opens it again: the text from its last
// "/* Clausula ORDER BY */" marker line (when past the first line) is cut and
// "ORDER BY" + `order` appended, a WHERE marker kept in the text.
void ReordenaConsulta(TQuery* query, const std::string& order);

// The state and steps both edit-form generations share: the toolbar and menu
// controls, the caller's query, the rights and the read-only pass. Mixed into
// TF_DetailGrid2 and TF_DetailGrid5 next to TForm; questions stay in them.
class TDetailGridComum {
 public:
  TPanel* Panel_ToolBar = nullptr;
  TPanel* Panel_TopToolBar = nullptr;
  TBevel* Bevel_Panel = nullptr;
  TToolBar* ToolBar1 = nullptr;
  TSpeedButton* B_Novo = nullptr;
  TSpeedButton* B_Grava = nullptr;
  TSpeedButton* B_Sair = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* Novo1 = nullptr;
  TMenuItem* Grava1 = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* Sair1 = nullptr;
  // For the detail grids of descendants; no handlers here.
  TPopupMenu* PopupMenu2 = nullptr;
  TMenuItem* Adiciona1 = nullptr;
  TMenuItem* Modifica1 = nullptr;
  TMenuItem* Exclui1 = nullptr;

  TQuery* MainTable = nullptr;
  TWinControl* FirstTabField = nullptr;
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
  TRotinaTransacao OnCommit = RotinaTransacaoVazia;
  TRotinaTransacao OnCancel = RotinaTransacaoVazia;  // kept, never called

  void Altera();
  void Cancela();

  // For tests and descendants that inspect the pass.
  int SavedCount() const { return SavedObjectsCount; }
  bool ReadOnlyPassDue() const { return SaveObjectsNow; }

 protected:
  explicit TDetailGridComum(TForm* form) : form_(form) {}

  // The two popup menus; `modifica` is the generation's shortcut of Modifica1.
  void CriaMenus(TShortCut modifica);
  // Binds the toolbar, menu and form events to the form's (virtual) handlers.
  template <class Form>
  static void LigaEventos(Form* f);

  void LeDireitosFormulario();
  // Before Novo: rights, the last pass given back, the caller's query.
  void PreparaNovoRegistro(TQuery* table);
  // Before Altera: rights, the show handler back, the pass due when read-only.
  void PreparaAlteraRegistro(TQuery* table);
  // Shows the form modally; the row left pending is cancelled either way.
  void MostraModal();
  // The read-only pass at activation, when due.
  void ExecutaPassagemLeitura();

  TSavedObjects SavedObjects;
  int SavedObjectsCount = 0;
  bool SaveObjectsNow = false;

 private:
  TForm* form_;
};

template <class Form>
void TDetailGridComum::LigaEventos(Form* f) {
  f->B_Novo->OnClick = [f](TComponent* s) { f->B_NovoClick(s); };
  f->B_Grava->OnClick = [f](TComponent* s) { f->B_GravaClick(s); };
  f->B_Sair->OnClick = [f](TComponent* s) { f->B_SairClick(s); };
  f->Novo1->OnClick = [f](TComponent* s) { f->Novo1Click(s); };
  f->Grava1->OnClick = [f](TComponent* s) { f->Grava1Click(s); };
  f->Sair1->OnClick = [f](TComponent* s) { f->Sair1Click(s); };
  f->OnCreate = [f](TComponent* s) { f->FormCreate(s); };
  f->OnShow = [f](TComponent* s) { f->FormShow(s); };
  f->OnActivate = [f](TComponent* s) { f->FormActivate(s); };
  f->OnClose = [f](TComponent* s, TCloseAction& a) { f->FormClose(s, a); };
  f->OnKeyPress = [f](TComponent* s, char32_t& key) { f->FormKeyPress(s, key); };
}
