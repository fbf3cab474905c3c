// What the two generations of the base edit and list forms share: the rights
// query, the remembered control states of the read-only pass, the save and
// delete protocol inside the database transaction, the exit of the focused
// data-aware edit, and the re-ordering of a query by a grid column title.
// The forms themselves (buttons, menus, questions) are in detail_grid2/5 and
// entry_grid2/5; nothing here asks the user anything.
#pragma once

#include <array>
#include <string>

#include "platform/forms/forms.h"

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

// Save: post, apply the cached updates, on_commit(0) and commit, inside the
// database's transaction (started when none is active). On failure: rollback,
// the query back in edit state, the failure re-raised.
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
