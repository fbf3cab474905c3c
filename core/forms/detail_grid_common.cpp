// The rights query, the read-only pass and its restore, the transaction
// protocol of save and delete, and the exit of the focused data-aware edit,
// shared by the base edit forms of both generations (the rights also by the
// list forms). The transaction is the query's database's, that is the host's.
#include "core/forms/detail_grid_common.h"

#include <memory>
#include <typeinfo>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"
#include "platform/forms/menus.h"
#include "platform/forms/std_controls.h"

// Holds the steps an edit form strings together around one modal showing, plus query helpers the
// list forms use too. PreparaNovoRegistro or PreparaAlteraRegistro comes first and stores the
// caller's query and the rights; MostraModal then shows the form, and ExecutaPassagemLeitura locks
// the controls if the preparation asked for it. SavedObjects and SavedObjectsCount carry the
// control states from that pass to the next PreparaNovoRegistro, which gives them back. Saving and
// deleting go through a unit of work and touch the cached updates for good only after its commit.
void RotinaTransacaoVazia(int) {}

// Nothing is kept between calls: each one asks the database again, so a changed right counts from
// the next reading on.
TDireitos LeDireitos() {
  auto query = std::make_unique<TQuery>();
  query->SetDatabaseName("Data_Base");
  query->SQL().Add(
      "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, "
      "NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
      "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL");
  query->Open();
  // Only 1 forbids: any other value, null included, allows.
  auto forbidden = [&](const char* name) {
    TField* field = query->FieldByName(name);
    return !field->IsNull() && field->AsInteger() == 1;
  };
  TDireitos rights;
  rights.NO_Insert = forbidden("NO_INSERT");
  rights.NO_Update = forbidden("NO_UPDATE");
  rights.NO_Delete = forbidden("NO_DELETE");
  return rights;
}

int SalvaEDesabilitaObjetos(TForm* form, TSavedObjects& saved, const TComponent* b_sair,
                            const TComponent* sair1) {
  // Slot 0 belongs to the form, so controls start at 1. With B_Novo, B_Grava, B_Sair and one
  // TDBGrid the result is 4: the form, two buttons and the grid, the exit button being skipped.
  saved[0] = TSavedObject{};
  saved[0].OnShow = form->OnShow;
  form->OnShow = nullptr;
  int count = 1;
  for (int i = 0; i < form->ComponentCount(); ++i) {
    // Room for 512 controls: the rest keep their state.
    if (count >= static_cast<int>(saved.size())) break;
    TComponent* component = form->Components(i);
    // typeid on the dereferenced pointer gives the run-time class, so a class derived from
    // TSpeedButton matches no branch and keeps its state. The exact match is also what makes the
    // static_casts valid.
    const std::type_info& type = typeid(*component);
    TSavedObject entry;
    entry.SavedObject = component;
    if (type == typeid(TSpeedButton)) {
      if (component == b_sair) continue;
      auto* button = static_cast<TSpeedButton*>(component);
      entry.SavedClass = "TSpeedButton";
      entry.Enabled = button->Enabled();
      button->SetEnabled(false);
    } else if (type == typeid(TMenuItem)) {
      if (component == sair1) continue;
      auto* item = static_cast<TMenuItem*>(component);
      entry.SavedClass = "TMenuItem";
      entry.Enabled = item->Enabled();
      item->SetEnabled(false);
    } else if (type == typeid(TDBGrid)) {
      auto* grid = static_cast<TDBGrid*>(component);
      entry.SavedClass = "TDBGrid";
      entry.ReadOnly = grid->ReadOnly();
      grid->SetReadOnly(true);
    } else {
      continue;
    }
    // Reached only for a control that was really changed, so entries 1 to count - 1 have no gaps.
    // Slots from count on may hold data of an older pass and must not be read.
    saved[count++] = std::move(entry);
  }
  return count;
}

// The entries hold plain pointers, so the controls must still exist here. With a count of 0
// nothing is touched, not even OnShow, which lets a caller restore without knowing whether a pass
// ever ran.
void RestauraObjetos(TForm* form, TSavedObjects& saved, int& count) {
  for (int i = 0; i < count; ++i) {
    TSavedObject& entry = saved[i];
    if (i == 0) {
      form->OnShow = entry.OnShow;
    } else if (entry.SavedClass == "TSpeedButton") {
      static_cast<TSpeedButton*>(entry.SavedObject)->SetEnabled(entry.Enabled);
    } else if (entry.SavedClass == "TMenuItem") {
      static_cast<TMenuItem*>(entry.SavedObject)->SetEnabled(entry.Enabled);
    } else if (entry.SavedClass == "TDBGrid") {
      static_cast<TDBGrid*>(entry.SavedObject)->SetReadOnly(entry.ReadOnly);
    }
  }
  count = 0;
}

bool EmEdicao(const TDataSet* data_set) {
  return data_set && (data_set->State() == dsEdit || data_set->State() == dsInsert);
}

void GravaEmTransacao(TQuery* table, TRotinaTransacao on_commit) {
  try {
    // Declared inside the try, so on a failure the unit is destroyed, and its uncommitted work
    // given up, before the catch block puts the row back in edit state.
    TUnitOfWork unit(*table->Database(), TUnitScope::Session);
    table->Post();
    table->ApplyUpdates();
    (on_commit ? on_commit : RotinaTransacaoVazia)(0);
    unit.Commit();
  } catch (...) {
    try {
      table->Edit();  // the user goes on with the row
    } catch (...) {
      // the save's own failure is the one to report
    }
    // Outside the inner try, so it re-raises the failure of the save and not one from Edit.
    throw;
  }
  // Only after the commit may the cache forget its pending changes; done earlier, a failed commit
  // would leave nothing to apply again.
  table->CommitUpdates();
}

void ExcluiEmTransacao(TQuery* table, TRotinaTransacao on_commit) {
  try {
    TUnitOfWork unit(*table->Database(), TUnitScope::Session);
    table->Delete();
    table->ApplyUpdates();
    (on_commit ? on_commit : RotinaTransacaoVazia)(1);
    unit.Commit();
  } catch (...) {
    // There is no edit state to return to after a delete: dropping the cached change is what
    // brings the row back.
    table->CancelUpdates();
    throw;
  }
  table->CommitUpdates();
}

void ExecutaSaidaControle(TForm* form, bool any_control) {
  TWinControl* active = form->ActiveControl();
  auto* edit = dynamic_cast<TDBEdit*>(active);
  if (!edit && !any_control) return;
  TNotifyEvent handler;
  if (edit) {
    handler = edit->OnExit;
    // Taken off so that clearing the focus below does not fire it; otherwise the handler would run
    // twice.
    edit->OnExit = nullptr;
  }
  // A destructor does the restoring so that it also happens when the focus change or the handler
  // throws. It refers to `handler`, which must therefore be declared before it. Its own focus
  // failure has to be swallowed, since an exception leaving a destructor ends the program.
  struct Restore {
    TForm* form;
    TWinControl* control;
    TDBEdit* edit;
    TNotifyEvent& handler;
    ~Restore() {
      if (edit) edit->OnExit = handler;
      if (control && control->CanFocus() && form->Visible()) {
        try {
          form->SetActiveControl(control);
        } catch (...) {
          // the focus stays where it is
        }
      }
    }
  } restore{form, active, edit, handler};
  // Leaving the edit writes its text into the field.
  form->SetActiveControl(nullptr);
  // Runs after the focus has left, so the handler finds the new text already in the field.
  if (edit && handler) handler(edit);
}

void ReordenaConsulta(TQuery* query, const std::string& order) {
  TStringList& sql = query->SQL();
  bool has_where = false;
  int last = -1;
  for (int i = 0; i < sql.Count(); ++i) {
    if (sql[i].find("/* Clausula WHERE */") != std::string::npos) has_where = true;
    if (sql[i].find("/* Clausula ORDER BY */") != std::string::npos) last = i;
  }
  if (last > 0)
    while (sql.Count() > last) sql.Delete(sql.Count() - 1);
  if (!has_where) sql.Add("/* Clausula WHERE */");
  sql.Add("/* Clausula ORDER BY */");
  sql.Add("ORDER BY " + order);
  query->Open();
}

// The name A"B becomes "A""B". Oracle compares quoted names with their case, so the name must be
// spelled as the column is.
std::string NomeEntreAspas(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

void TDetailGridComum::Altera() { MainTable->Edit(); }

// Discards every pending change of the query, unlike MostraModal, which cancels just the row being
// edited.
void TDetailGridComum::Cancela() { MainTable->CancelUpdates(); }

void TDetailGridComum::CriaMenus(TShortCut modifica) {
  PopupMenu1 = new TPopupMenu(form_);
  PopupMenu1->SetName("PopupMenu1");
  Novo1 = NewMenuItem(form_, PopupMenu1->Items(), "Novo1", "&Novo", VK_INSERT);
  Grava1 = NewMenuItem(form_, PopupMenu1->Items(), "Grava1", "&Grava", ShortCut('S', ssCtrl));
  N1 = NewMenuItem(form_, PopupMenu1->Items(), "N1", "-");
  Sair1 = NewMenuItem(form_, PopupMenu1->Items(), "Sair1", "&Sair", VK_ESCAPE);
  form_->SetPopupMenu(PopupMenu1);  // its shortcuts serve every control of the form

  PopupMenu2 = new TPopupMenu(form_);
  PopupMenu2->SetName("PopupMenu2");
  Adiciona1 = NewMenuItem(form_, PopupMenu2->Items(), "Adiciona1", "&Adiciona", VK_INSERT);
  Modifica1 = NewMenuItem(form_, PopupMenu2->Items(), "Modifica1", "&Modifica", modifica);
  Exclui1 = NewMenuItem(form_, PopupMenu2->Items(), "Exclui1", "&Exclui",
                        ShortCut(VK_DELETE, ssCtrl));
}

void TDetailGridComum::LeDireitosFormulario() {
  TDireitos rights = LeDireitos();
  NO_Insert = rights.NO_Insert;
  NO_Update = rights.NO_Update;
  NO_Delete = rights.NO_Delete;
}

void TDetailGridComum::PreparaNovoRegistro(TQuery* table) {
  LeDireitosFormulario();
  // A read-only showing may have left buttons, menus and grids locked; a new record needs them
  // back.
  RestauraObjetos(form_, SavedObjects, SavedObjectsCount);
  MainTable = table;
  SaveObjectsNow = false;
}

void TDetailGridComum::PreparaAlteraRegistro(TQuery* table) {
  MainTable = table;
  LeDireitosFormulario();
  // Controls disabled by an earlier pass stay so; only the show handler returns.
  if (!form_->OnShow) form_->OnShow = SavedObjects[0].OnShow;
  // Only a flag is set here; the locking waits for ExecutaPassagemLeitura. With the right granted,
  // the assignment also clears a pass that was due but never ran.
  SaveObjectsNow = NO_Update;
}

void TDetailGridComum::MostraModal() {
  // The row left pending by the modal form is cancelled (posted updates stay).
  try {
    form_->ShowModal();
  } catch (...) {
    if (EmEdicao(MainTable)) MainTable->Cancel();
    throw;
  }
  if (EmEdicao(MainTable)) MainTable->Cancel();
}

void TDetailGridComum::ExecutaPassagemLeitura() {
  if (!SaveObjectsNow) return;
  SavedObjectsCount = SalvaEDesabilitaObjetos(form_, SavedObjects, B_Sair, Sair1);
  // Cleared so that a later activation does not run the pass again and record the already locked
  // states as the ones to restore.
  SaveObjectsNow = false;
}
