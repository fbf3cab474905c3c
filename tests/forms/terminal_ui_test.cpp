// The terminal interface: numbered dialog answers and the modal command language.
#include <sstream>
#include <vector>

#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/lookup_combo.h"
#include "platform/forms/scripted_controls.h"
#include "platform/forms/terminal_ui.h"
#include "tests/forms/data_forms_fixture.h"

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

// Each kind of control prints what the person reads in its window: a field's
// display text (even in the focused edit, until something is typed there), a
// check box's state, a radio button's and a radio group's choice, the text of
// a combo and of a lookup.
TEST_F(DataFormsTest, TerminalPrintsWhatEachControlShows) {
  auto bound = [this](auto* c, const std::string& field) {
    c->SetDataSource(source);
    c->SetDataField(field);
    return c;
  };
  bound(Add<TDBEdit>(form, "E_Preco"), "PRECO");
  bound(Add<TcxDBCurrencyEdit>(form, "E_Valor"), "PRECO");
  bound(Add<TcxDBDateEdit>(form, "E_Data"), "DATA");
  bound(Add<TDBText>(form, "T_Nome"), "NOME");
  auto* ativo = bound(Add<TDBCheckBox>(form, "C_Ativo"), "ATIVO");
  ativo->SetCaption("Ativo");
  ativo->SetValueChecked("S");
  ativo->SetValueUnchecked("N");
  auto* situacao = bound(Add<TDBRadioGroup>(form, "G_Ativo"), "ATIVO");
  situacao->SetCaption("Situação");
  situacao->Items().SetText("Ativo\nInativo");
  situacao->Values().SetText("S\nN");
  bound(Add<TDBComboBox>(form, "L_Nome"), "NOME")->Items().SetText("Picanha\nAlcatra");
  auto* grupos = new TQuery(form);
  grupos->SetDatabaseName("Data_Base");
  grupos->SQL().SetText("SELECT GRUPO, DESCRICAO FROM KORVA.GRUPO ORDER BY GRUPO");
  auto* ds_grupos = new TDataSource(form);
  ds_grupos->SetDataSet(grupos);
  auto* grupo = bound(Add<TDBLookupComboBox>(form, "L_Grupo"), "GRUPO");
  grupo->SetListSource(ds_grupos);
  grupo->SetKeyField("GRUPO");
  grupo->SetListField("DESCRICAO");
  Add<TRadioButton>(form, "R_Fisica")->SetCaption("Física");
  auto* juridica = Add<TRadioButton>(form, "R_Juridica");
  juridica->SetCaption("Jurídica");
  juridica->SetChecked(true);
  auto* senha = Add<TEdit>(form, "E_Senha");
  senha->SetPasswordChar(U'*');
  senha->SetText("4821");
  grupos->Open();
  query->Open();
  query->FieldByName("PRECO")->SetDisplayFormat(",0.00;-,0.00");
  query->SetRecNo(2);
  form->Show();
  FindControl<TWinControl>(*form, "E_Valor").SetFocus();

  std::istringstream in;
  std::ostringstream out;
  TerminalUserInterface terminal(in, out);
  auto printed = [&] {
    out.str("");
    terminal.PrintForm(*form);
    return out.str();
  };
  struct Case {
    int line;
    const char* shown;
  };
  std::string listing = printed();
  for (const Case& c : std::vector<Case>{
           {__LINE__, "  E_Preco: 1.234,50\n"},
           {__LINE__, "  E_Valor: 1.234,50\n"},  // focused: its edit text would be "1234,5"
           {__LINE__, "  E_Data: 06/03/2024\n"},
           {__LINE__, "  T_Nome: Alcatra\n"},
           {__LINE__, "  C_Ativo [ ] Ativo\n"},
           {__LINE__, "  G_Ativo: Situação  ( ) Ativo  (x) Inativo\n"},
           {__LINE__, "  L_Nome = \"Alcatra\"\n"},
           {__LINE__, "  L_Grupo = \"Bovinos\"\n"},
           {__LINE__, "  R_Fisica ( ) Física\n"},
           {__LINE__, "  R_Juridica (x) Jurídica\n"},
           {__LINE__, "  E_Senha = \"****\"\n"},
       })
    EXPECT_NE(std::string::npos, listing.find(c.shown)) << "line " << c.line << "\n" << listing;

  // What was typed shows as typed until the field takes it; a grayed box.
  TypeInto(*form, "E_Preco", "-50000");
  EXPECT_NE(std::string::npos, printed().find("  E_Preco: -50000\n"));
  form->PressKey(VK_TAB);
  EXPECT_NE(std::string::npos, printed().find("  E_Preco: -50.000,00\n")) << out.str();
  query->FieldByName("ATIVO")->Clear();
  EXPECT_NE(std::string::npos, printed().find("  C_Ativo [?] Ativo\n")) << out.str();
  EXPECT_NE(std::string::npos, printed().find("  G_Ativo: Situação  ( ) Ativo  ( ) Inativo\n")) << out.str();
  query->Cancel();
}
