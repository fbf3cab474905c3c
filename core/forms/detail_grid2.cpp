// The first-generation edit form: layout, entry operations, save and cancel,
// the read-only pass at activation, the question on closing (fixed Portuguese
// texts) and Enter navigation. Handlers are bound once here; being virtual,
// a descendant's replacement is what runs.
#include "core/forms/detail_grid2.h"

#include "core/data_module/data_module_library.h"
#include "core/dbhelpers/db_helpers.h"
#include "core/library/library_globals.h"
#include "platform/db/query.h"

// Edits one record of a caller's query in a modal form. The entry operations prepare MainTable,
// start an insert or an edit and show the form; the buttons then save through GravaEmTransacao,
// and FormClose asks about changes that are still unsaved. MainTable, OnCommit and NO_Update are
// shared with the TDetailGridComum part. MainTable must be set before Novo, Grava or Altera is
// called, and OnCommit before a save or delete.
TF_DetailGrid2::TF_DetailGrid2(TComponent* owner)
    : TForm(owner), TDetailGridComum(this) {
  SetName("F_DetailGrid2");
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  SetKeyPreview(true);
  ToolBarLayout layout = CreateToolBarLayout(this);
  Panel_ToolBar = layout.Panel_ToolBar;
  Panel_TopToolBar = layout.Panel_TopToolBar;
  Bevel_Panel = layout.Bevel_Panel;
  ToolBar1 = layout.ToolBar1;
  B_Novo = NewToolButton(this, ToolBar1, "B_Novo", "&Novo", "Grava e insere um novo registro");
  B_Grava = NewToolButton(this, ToolBar1, "B_Grava", "&Grava", "Grava e fecha a tela");
  B_Sair = NewToolButton(this, ToolBar1, "B_Sair", "&Sair", "Fechar a tela");

  CriaMenus(ShortCut(VK_RETURN, ssAlt));

  siLang_F_DetailGrid2 = new TsiLang(this);
  siLang_F_DetailGrid2->SetName("siLang_F_DetailGrid2");
  if (DataModule_Library)
    siLang_F_DetailGrid2->SetDispatcher(DataModule_Library->siLangDispatcher_Main);
  LigaEventos(this);
}

void TF_DetailGrid2::NovoRegistro(TQuery*& MTable) {
  PreparaNovoRegistro(MTable);
  Novo();
  MostraModal();
}

void TF_DetailGrid2::AlteraRegistro(TQuery*& MTable) {
  PreparaAlteraRegistro(MTable);
  Altera();
  MostraModal();
}

void TF_DetailGrid2::ExcluiRegistro(TQuery*& MTable) {
  // Any answer but yes returns before MainTable is touched.
  if (MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
  MainTable = MTable;
  ExcluiEmTransacao(MainTable, OnCommit);
}

void TF_DetailGrid2::ConsultaRegistro(TQuery*& MTable) {
  MainTable = MTable;
  // The menu items are switched off with the buttons because they lead to the same save and insert
  // actions.
  for (TSpeedButton* b : {B_Grava, B_Novo}) b->SetEnabled(false);
  for (TMenuItem* m : {Grava1, Novo1}) m->SetEnabled(false);
  ShowModal();
  for (TSpeedButton* b : {B_Grava, B_Novo}) b->SetEnabled(true);
  for (TMenuItem* m : {Grava1, Novo1}) m->SetEnabled(true);
}

void TF_DetailGrid2::Novo() { MainTable->Append(); }

void TF_DetailGrid2::Grava() {
  // The focused control's exit runs before the save, so whatever it changes in the record is saved
  // too. Callers of this Grava need not run it themselves.
  ExecutaOnExit();
  GravaEmTransacao(MainTable, OnCommit);
}

void TF_DetailGrid2::ExecutaOnExit() { ExecutaSaidaControle(this, false); }

void TF_DetailGrid2::FormCreate(TComponent*) {
  // Empty routines stand in until a descendant sets its own, so there is always something to call.
  OnCommit = RotinaTransacaoVazia;
  OnCancel = RotinaTransacaoVazia;
  SavedObjectsCount = 0;
}

void TF_DetailGrid2::FormShow(TComponent*) {
  try {
    if (FirstTabField && FirstTabField->Enabled() && FirstTabField->CanFocus())
      FirstTabField->SetFocus();
  } catch (const Exception&) {
    // a field that refuses the focus leaves it where it was
  }
}

void TF_DetailGrid2::FormActivate(TComponent*) { ExecutaPassagemLeitura(); }

void TF_DetailGrid2::FormClose(TComponent*, TCloseAction& Action) {
  // With no query, with NO_Update set, or without cached updates there is nothing held back to ask
  // about, and the form closes at once.
  if (!MainTable || NO_Update || !MainTable->CachedUpdates()) return;
  // Either sign is enough to ask: changes waiting in the cache, or a current record that differs.
  if (!MainTable->UpdatesPending() && !RegistroAlterado(MainTable)) return;
  switch (MessageDlg("Dados alterados. Deseja gravar o registro?", mtConfirmation,
                     mbYesNoCancel)) {
    case mrYes: Grava(); break;
    case mrNo: Cancela(); break;
    // Cancel, or dismissing the question, sets caNone, which keeps the form open with the changes
    // untouched.
    default: Action = caNone; break;
  }
}

void TF_DetailGrid2::FormKeyPress(TComponent*, char32_t& Key) { EnterNavigation(this, Key); }

void TF_DetailGrid2::B_NovoClick(TComponent* Sender) {
  // If the save throws, no new row is appended and the form stays on the record that failed.
  Grava();
  Novo();
  // The descendant's show logic prepares the new row.
  if (OnShow) OnShow(Sender);
}

void TF_DetailGrid2::B_GravaClick(TComponent*) {
  Grava();
  // Close leads to FormClose, which finds nothing to ask about once the save has gone through. A
  // save that throws never gets here.
  Close();
}

void TF_DetailGrid2::B_SairClick(TComponent*) { Close(); }

// Going through the button keeps menu and toolbar on one handler, including one a descendant
// replaces.
void TF_DetailGrid2::Novo1Click(TComponent*) { B_Novo->Click(); }

void TF_DetailGrid2::Grava1Click(TComponent*) { B_Grava->Click(); }

void TF_DetailGrid2::Sair1Click(TComponent*) { B_Sair->Click(); }
