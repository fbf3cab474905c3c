// The terminal interface: numbered dialog answers and the modal command language.
#include <sstream>

#include "platform/forms/terminal_ui.h"
#include "tests/forms/forms_fixture.h"

TEST_F(FormsTest, TerminalAnswersDialogsAndDrivesAModalForm) {
  std::istringstream in(
      "9\n2\n"                              // a wrong choice, then No
      "digite Nome maria\nclique Nada\nclique B_OK\n");
  std::ostringstream out;
  TerminalUserInterface terminal(in, out);
  TUserInterfaceScope scope(&terminal);

  EXPECT_EQ(mrNo, MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}, 0));
  TForm* form = MakeForm("F_Nome");
  form->SetCaption("Nome");
  auto* edit = Add<TEdit>(form, "Nome");
  edit->SetCharCase(ecUpperCase);
  auto* ok = Add<TButton>(form, "B_OK");
  ok->SetModalResult(mrOk);
  EXPECT_EQ(mrOk, form->ShowModal());
  EXPECT_EQ("MARIA", edit->Text());
  const std::string shown = out.str();
  EXPECT_NE(std::string::npos, shown.find("[Confirmação] Deseja excluir registro?"));
  EXPECT_NE(std::string::npos, shown.find("Escolha um número de 1 a 2."));
  EXPECT_NE(std::string::npos, shown.find("== Nome =="));
  EXPECT_NE(std::string::npos, shown.find("Componente 'Nada' não encontrado"));

  // End of input: dialogs answer their cancel button, modal forms close with Cancel.
  EXPECT_EQ(mrCancel, MessageDlg("Gravar?", mtConfirmation, mbYesNoCancel, 0));
  EXPECT_EQ(mrCancel, form->ShowModal());
  delete form;
}

// A form shown modelessly takes the same commands once the call that showed it
// returned, until the person closes it; a message split by "\r" prints its
// parts on their own lines.
TEST_F(FormsTest, TerminalRunsModelessFormsAndBreaksMessagesAtCR) {
  std::istringstream in("digite Nome jose\nescolha UF SP\nfechar\n1\n");
  std::ostringstream out;
  TerminalUserInterface terminal(in, out);
  TUserInterfaceScope scope(&terminal);
  TForm* form = MakeForm("F_Lista");
  form->SetCaption("Lista");
  auto* edit = Add<TEdit>(form, "Nome");
  auto* uf = Add<TComboBox>(form, "UF");
  uf->SetStyle(csDropDownList);
  uf->Items().SetText("AC\r\nGO\r\nSC\r\nSE\r\nSP\r\n");
  form->Show();
  terminal.RunModelessForms();
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ("jose", edit->Text());
  EXPECT_EQ("SP", uf->Text()) << "a state chosen by its letters";
  EXPECT_NE(std::string::npos, out.str().find("== Lista =="));
  MessageDlg("Problemas ao confirmar.\rAs alterações foram descartadas.", mtError, {mbOK}, 0);
  EXPECT_NE(std::string::npos, out.str().find("Problemas ao confirmar.\nAs alterações foram descartadas.\n"))
      << out.str();
  // End of input closes what is left on screen.
  form->Show();
  terminal.RunModelessForms();
  EXPECT_FALSE(form->Visible());
  delete form;
}


// A row of fields prints on one line, the controls of a row or panel inside
// it too; hidden controls and a row with nothing shown print nothing.
TEST_F(FormsTest, TerminalPrintsARowOfFieldsOnOneLine) {
  std::istringstream in("mostrar\n");
  std::ostringstream out;
  TerminalUserInterface terminal(in, out);
  TForm* form = MakeForm("F_Linha");
  form->SetCaption("Linha");
  auto* linha = Add<TRowPanel>(form, "R_Cidade");
  Add<TLabel>(linha, "L_Cidade")->SetCaption("Cidade");
  Add<TEdit>(linha, "E_Cidade")->SetText("Goiânia");
  Add<TLabel>(linha, "L_Oculto")->SetVisible(false);
  auto* painel = Add<TPanel>(linha, "P_UF");
  Add<TLabel>(painel, "L_UF")->SetCaption("UF");
  Add<TEdit>(painel, "E_UF")->SetText("GO");
  Add<TLabel>(Add<TRowPanel>(form, "R_Vazia"), "L_Nada")->SetVisible(false);
  Add<TEdit>(form, "E_Depois");
  terminal.PrintForm(*form);
  EXPECT_EQ(
      "== Linha ==\n"
      "  L_Cidade: Cidade  E_Cidade = \"Goiânia\"  L_UF: UF  E_UF = \"GO\"\n"
      "  E_Depois = \"\"\n",
      out.str());
  delete form;
}
