// The first-generation edit form: layout, entry operations, save and cancel,
// the read-only pass at activation, the question on closing (fixed Portuguese
// texts) and Enter navigation. Handlers are bound once here; being virtual,
// a descendant's replacement is what runs.
#include "core/forms/detail_grid2.h"

#include "core/data_module/data_module_library.h"
#include "core/dbhelpers/db_helpers.h"
#include "core/library/library_globals.h"
#include "platform/db/query.h"

namespace {

// Cancels the row left pending by the modal form (posted updates stay).
void CancelaPendente(TQuery* table) {
  if (EmEdicao(table)) table->Cancel();
}

}  // namespace

TF_DetailGrid2::TF_DetailGrid2(TComponent* owner) : TForm(owner) {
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
  B_Novo->OnClick = [this](TComponent* s) { B_NovoClick(s); };
  B_Grava->OnClick = [this](TComponent* s) { B_GravaClick(s); };
  B_Sair->OnClick = [this](TComponent* s) { B_SairClick(s); };

  PopupMenu1 = new TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  Novo1 = NewMenuItem(this, PopupMenu1->Items(), "Novo1", "&Novo", VK_INSERT);
  Grava1 = NewMenuItem(this, PopupMenu1->Items(), "Grava1", "&Grava", ShortCut('S', ssCtrl));
  N1 = NewMenuItem(this, PopupMenu1->Items(), "N1", "-");
  Sair1 = NewMenuItem(this, PopupMenu1->Items(), "Sair1", "&Sair", VK_ESCAPE);
  Novo1->OnClick = [this](TComponent* s) { Novo1Click(s); };
  Grava1->OnClick = [this](TComponent* s) { Grava1Click(s); };
  Sair1->OnClick = [this](TComponent* s) { Sair1Click(s); };
  SetPopupMenu(PopupMenu1);  // its shortcuts serve every control of the form

  PopupMenu2 = new TPopupMenu(this);
  PopupMenu2->SetName("PopupMenu2");
  Adiciona1 = NewMenuItem(this, PopupMenu2->Items(), "Adiciona1", "&Adiciona", VK_INSERT);
  Modifica1 = NewMenuItem(this, PopupMenu2->Items(), "Modifica1", "&Modifica",
                          ShortCut(VK_RETURN, ssAlt));
  Exclui1 = NewMenuItem(this, PopupMenu2->Items(), "Exclui1", "&Exclui",
                        ShortCut(VK_DELETE, ssCtrl));

  siLang_F_DetailGrid2 = new TsiLang(this);
  siLang_F_DetailGrid2->SetName("siLang_F_DetailGrid2");
  if (DataModule_Library)
    siLang_F_DetailGrid2->SetDispatcher(DataModule_Library->siLangDispatcher_Main);

  OnCreate = [this](TComponent* s) { FormCreate(s); };
  OnShow = [this](TComponent* s) { FormShow(s); };
  OnActivate = [this](TComponent* s) { FormActivate(s); };
  OnClose = [this](TComponent* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyPress = [this](TComponent* s, char32_t& key) { FormKeyPress(s, key); };
}

void TF_DetailGrid2::LeDireitosFormulario() {
  TDireitos rights = LeDireitos();
  NO_Insert = rights.NO_Insert;
  NO_Update = rights.NO_Update;
  NO_Delete = rights.NO_Delete;
}

void TF_DetailGrid2::MostraModal() {
  try {
    ShowModal();
  } catch (...) {
    CancelaPendente(MainTable);
    throw;
  }
  CancelaPendente(MainTable);
}

void TF_DetailGrid2::NovoRegistro(TQuery*& MTable) {
  LeDireitosFormulario();
  RestauraObjetos(this, SavedObjects, SavedObjectsCount);
  MainTable = MTable;
  SaveObjectsNow = false;
  Novo();
  MostraModal();
}

void TF_DetailGrid2::AlteraRegistro(TQuery*& MTable) {
  MainTable = MTable;
  LeDireitosFormulario();
  // Controls disabled by an earlier pass stay so; only the show handler returns.
  if (!OnShow) OnShow = SavedObjects[0].OnShow;
  SaveObjectsNow = NO_Update;
  Altera();
  MostraModal();
}

void TF_DetailGrid2::ExcluiRegistro(TQuery*& MTable) {
  if (MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
  MainTable = MTable;
  ExcluiEmTransacao(MainTable, OnCommit);
}

void TF_DetailGrid2::ConsultaRegistro(TQuery*& MTable) {
  MainTable = MTable;
  for (TSpeedButton* b : {B_Grava, B_Novo}) b->SetEnabled(false);
  for (TMenuItem* m : {Grava1, Novo1}) m->SetEnabled(false);
  ShowModal();
  for (TSpeedButton* b : {B_Grava, B_Novo}) b->SetEnabled(true);
  for (TMenuItem* m : {Grava1, Novo1}) m->SetEnabled(true);
}

void TF_DetailGrid2::Novo() { MainTable->Append(); }

void TF_DetailGrid2::Altera() { MainTable->Edit(); }

void TF_DetailGrid2::Cancela() { MainTable->CancelUpdates(); }

void TF_DetailGrid2::Grava() {
  ExecutaOnExit();
  GravaEmTransacao(MainTable, OnCommit);
}

void TF_DetailGrid2::ExecutaOnExit() { ExecutaSaidaControle(this, false); }

void TF_DetailGrid2::FormCreate(TComponent*) {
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

void TF_DetailGrid2::FormActivate(TComponent*) {
  if (!SaveObjectsNow) return;
  SavedObjectsCount = SalvaEDesabilitaObjetos(this, SavedObjects, B_Sair, Sair1);
  SaveObjectsNow = false;
}

void TF_DetailGrid2::FormClose(TComponent*, TCloseAction& Action) {
  if (!MainTable || NO_Update || !MainTable->CachedUpdates()) return;
  if (!MainTable->UpdatesPending() && !RegistroAlterado(MainTable)) return;
  switch (MessageDlg("Dados alterados. Deseja gravar o registro?", mtConfirmation,
                     mbYesNoCancel)) {
    case mrYes: Grava(); break;
    case mrNo: Cancela(); break;
    default: Action = caNone; break;
  }
}

void TF_DetailGrid2::FormKeyPress(TComponent*, char32_t& Key) { EnterNavigation(this, Key); }

void TF_DetailGrid2::B_NovoClick(TComponent* Sender) {
  Grava();
  Novo();
  // The descendant's show logic prepares the new row.
  if (OnShow) OnShow(Sender);
}

void TF_DetailGrid2::B_GravaClick(TComponent*) {
  Grava();
  Close();
}

void TF_DetailGrid2::B_SairClick(TComponent*) { Close(); }

void TF_DetailGrid2::Novo1Click(TComponent*) { B_Novo->Click(); }

void TF_DetailGrid2::Grava1Click(TComponent*) { B_Grava->Click(); }

void TF_DetailGrid2::Sair1Click(TComponent*) { B_Sair->Click(); }
