// The second-generation edit form: layout, entry operations, save and cancel,
// the read-only pass at activation, the question on closing in the active
// language (IDS_ texts), Enter navigation and the title-click order. Handlers
// are bound once here; being virtual, a descendant's replacement runs.
#include "core/forms/detail_grid5.h"

#include "core/data_module/data_module_library.h"
#include "core/dbhelpers/db_helpers.h"
#include "core/library/library_globals.h"
#include "platform/db/query.h"
#include "platform/forms/grids.h"

// Edits one record of a caller's query in a modal form, with its questions in the active language.
// An entry operation prepares MainTable, starts the insert or edit and shows the form; the buttons
// save, and FormClose deals with what is left unsaved. Grava does not run the focused control's
// exit, so the handlers call ExecutaOnExit before it. CliqueTitulo stands apart: it rewrites the
// ORDER BY of the query behind a clicked grid and does not use MainTable.
TF_DetailGrid5::TF_DetailGrid5(TComponent* owner)
    : TForm(owner), TDetailGridComum(this) {
  SetName("F_DetailGrid5");
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  SetKeyPreview(true);
  ToolBarLayout layout = CreateToolBarLayout(this);
  Panel_ToolBar = layout.Panel_ToolBar;
  Panel_TopToolBar = layout.Panel_TopToolBar;
  Bevel_Panel = layout.Bevel_Panel;
  ToolBar1 = layout.ToolBar1;
  B_Novo = NewToolButton(this, ToolBar1, "B_Novo", "&Novo", "Gravar e inserir um registro");
  Template_Separator1 = NewChild<TPanel>(this, ToolBar1, "Template_Separator1");
  Template_Separator1->SetBevelOuter(bvNone);
  B_Grava = NewToolButton(this, ToolBar1, "B_Grava", "&Grava", "Gravar e fechar a tela");
  Template_Separator2 = NewChild<TPanel>(this, ToolBar1, "Template_Separator2");
  Template_Separator2->SetBevelOuter(bvNone);
  B_Sair = NewToolButton(this, ToolBar1, "B_Sair", "&Sair", "Fechar a janela");

  CriaMenus(VK_RETURN);

  siLang_F_DetailGrid5 = new TsiLang(this);
  siLang_F_DetailGrid5->SetName("siLang_F_DetailGrid5");
  siLang_F_DetailGrid5->SetStrings(
      "IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
  siLang_F_DetailGrid5->SetStrings("IDS_1", {"Dados alterados. Deseja gravar o registro?",
                                             "Desea gravar el registro?", "Do you save record?"});
  if (DataModule_Library)
    siLang_F_DetailGrid5->SetDispatcher(DataModule_Library->siLangDispatcher_Main);
  LigaEventos(this);
}

void TF_DetailGrid5::NovoRegistro(TQuery*& MTable) {
  PreparaNovoRegistro(MTable);
  Novo();
  MostraModal();
}

void TF_DetailGrid5::AlteraRegistro(TQuery*& MTable) {
  PreparaAlteraRegistro(MTable);
  Altera();
  MostraModal();
}

void TF_DetailGrid5::ExcluiRegistro(TQuery*& MTable, bool Pergunta, int Retorno) {
  int answer = Retorno;
  if (Pergunta)
    answer = MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault("IDS_0"), mtConfirmation,
                        {mbYes, mbNo});
  // Without a question, Retorno has to be mrYes for the delete to happen; other values return
  // before MainTable is assigned.
  if (answer != mrYes) return;
  MainTable = MTable;
  ExcluiEmTransacao(MainTable, OnCommit);
}

void TF_DetailGrid5::ConsultaRegistro(TQuery*& MTable) {
  MainTable = MTable;
  // Each state is remembered separately, so a button that was already disabled before the
  // consultation comes back disabled.
  const bool grava = B_Grava->Enabled(), novo = B_Novo->Enabled();
  const bool grava1 = Grava1->Enabled(), novo1 = Novo1->Enabled();
  B_Grava->SetEnabled(false);
  B_Novo->SetEnabled(false);
  Grava1->SetEnabled(false);
  Novo1->SetEnabled(false);
  // Blocks until the form closes; only then are the saved states put back.
  ShowModal();
  B_Grava->SetEnabled(grava);
  B_Novo->SetEnabled(novo);
  Grava1->SetEnabled(grava1);
  Novo1->SetEnabled(novo1);
}

void TF_DetailGrid5::Novo() { MainTable->Append(); }

// The exit of the focused control is run by the callers.
void TF_DetailGrid5::Grava() { GravaEmTransacao(MainTable, OnCommit); }

void TF_DetailGrid5::ExecutaOnExit() { ExecutaSaidaControle(this, true); }

void TF_DetailGrid5::FormCreate(TComponent*) {
  OnCommit = RotinaTransacaoVazia;
  OnCancel = RotinaTransacaoVazia;
  // Whichever control is active at creation becomes the one that FormShow focuses.
  FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(TComponent*) {
  // CanFocus is tested first because SetFocus raises an error on a control that is hidden or
  // disabled.
  if (FirstTabField && FirstTabField->CanFocus()) FirstTabField->SetFocus();
}

void TF_DetailGrid5::FormActivate(TComponent*) { ExecutaPassagemLeitura(); }

void TF_DetailGrid5::FormClose(TComponent*, TCloseAction& Action) {
  if (!MainTable || NO_Update) return;
  // Runs before the tests below, so that a value still being typed in the last field can count as
  // a change. It comes ahead of the cached-updates test and so also applies to a query that writes
  // directly.
  if (EmEdicao(MainTable)) ExecutaOnExit();
  if (!MainTable->CachedUpdates()) return;
  if (!MainTable->UpdatesPending() && !RegistroAlterado(MainTable)) return;
  switch (MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault("IDS_1"), mtConfirmation,
                     mbYesNoCancel)) {
    // The exit has already run above when the record was being edited, so it is not repeated here.
    case mrYes: Grava(); break;
    case mrNo: Cancela(); break;
    default: Action = caNone; break;
  }
}

void TF_DetailGrid5::FormKeyPress(TComponent*, char32_t& Key) { EnterNavigation(this, Key); }

void TF_DetailGrid5::B_NovoClick(TComponent* Sender) {
  // Exit, save and append must keep this order: the save needs what the exit stores, and the
  // append would move off the record. An exception in an earlier step stops the later ones.
  ExecutaOnExit();
  Grava();
  Novo();
  // The form is already visible, so its show handler is called by hand to prepare the new row; it
  // may be unassigned.
  if (OnShow) OnShow(Sender);
}

void TF_DetailGrid5::B_GravaClick(TComponent*) {
  // Close comes last, so a failed exit or save leaves the form open with the data still in it.
  ExecutaOnExit();
  Grava();
  Close();
}

void TF_DetailGrid5::B_SairClick(TComponent*) { Close(); }

void TF_DetailGrid5::Novo1Click(TComponent*) { B_Novo->Click(); }

void TF_DetailGrid5::Grava1Click(TComponent*) { B_Grava->Click(); }

void TF_DetailGrid5::Sair1Click(TComponent*) { B_Sair->Click(); }

void TF_DetailGrid5::CliqueTitulo(TColumn* Column) {
  // The cast gives null when the grid shows something other than a TQuery, or nothing; the click
  // is then ignored.
  auto* query = dynamic_cast<TQuery*>(Column->Grid()->DataSet());
  if (!query) return;
  // Read before the text changes: a grid of default columns rebuilds them.
  const std::string quoted = NomeEntreAspas(Column->FieldName());
  TStringList& sql = query->SQL();
  // The scan runs to the end, so with several markers the last one wins; -1 means none was found.
  int last = -1;
  for (int i = 0; i < sql.Count(); ++i)
    if (sql[i].find("/* Clausula ORDER BY */") != std::string::npos) last = i;
  if (last > 0) {
    while (sql.Count() > last) sql.Delete(sql.Count() - 1);
  } else {
    // A statement without an order section gets the WHERE marker as well, so that both markers
    // stand in their usual order.
    sql.Add("/* Clausula WHERE */");
  }
  // Writing the marker again lets the next title click find this clause and replace it instead of
  // adding a second one.
  sql.Add("/* Clausula ORDER BY */");
  sql.Add("ORDER BY " + quoted);
  query->Open();  // always ascending
}
