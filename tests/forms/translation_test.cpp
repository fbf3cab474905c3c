// The translation dispatcher and the per-form translation component.
#include "platform/forms/menus.h"
#include "platform/forms/translation.h"
#include "tests/forms/forms_fixture.h"

// Each text list is ordered by language number, so language 3 takes the third text and language 2
// the second. The expectations follow one dispatcher through a join, a switch, a refused switch
// and the form's deletion.
TEST_F(FormsTest, SwitchingLanguagesTranslatesStringsAndComponents) {
  TsiLangDispatcher dispatcher(nullptr);
  TForm* form = MakeForm("F_DetailGrid5");
  auto* button = Add<TSpeedButton>(form, "B_Sair");
  auto* popup = new TPopupMenu(form);
  auto* item = NewMenuItem(form, popup->Items(), "Sair1", "&Sair");
  auto* lang = new TsiLang(form);
  lang->SetStrings("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?",
                             "Do you delete record?"});
  lang->SetStrings("IDS_1", {"Dados alterados. Deseja gravar o registro?", "", ""});
  lang->AddTranslation("B_Sair", "Hint", {"Fechar a janela", "Cerrar la ventana", "Close the window"});
  lang->AddTranslation("Sair1", "Caption", {"&Sair", "&Salir", "E&xit"});
  lang->AddTranslation("F_DetailGrid5", "Caption", {"Cadastro", "Registro", "Register"});
  // The form has no component of this name, so the entry cannot be applied. It must turn up in
  // Unapplied() without keeping the other entries from their components.
  lang->AddTranslation("Nada", "Caption", {"x", "y", "z"});
  // Set before the component joins, so the texts checked below can only have been applied by the
  // join itself.
  dispatcher.SetActiveLanguage(3);
  lang->SetDispatcher(&dispatcher);  // joining takes the dispatcher's language
  EXPECT_EQ(3, lang->ActiveLanguage());
  EXPECT_EQ("Do you delete record?", lang->GetTextOrDefault("IDS_0"));
  EXPECT_EQ("Dados alterados. Deseja gravar o registro?", lang->GetTextOrDefault("IDS_1"))
      << "an empty text falls back to the first language";
  // GetText returns the stored text of language 3 as it is, here empty, while GetTextOrDefault
  // above fell back to the first.
  EXPECT_EQ("", lang->GetText("IDS_1"));
  EXPECT_EQ("", lang->GetTextOrDefault("IDS_9"));
  EXPECT_EQ("Close the window", button->Hint());
  EXPECT_EQ("E&xit", item->Caption());
  EXPECT_EQ("Register", form->Caption());
  EXPECT_EQ((std::vector<std::string>{"Nada.Caption"}), lang->Unapplied());

  dispatcher.SetActiveLanguage(2);
  EXPECT_EQ("Desea borrar el registro?", lang->GetTextOrDefault("IDS_0"));
  EXPECT_EQ("&Salir", item->Caption());
  // Only languages 1 to 3 have texts here; the refused number must leave language 2 active.
  EXPECT_THROW(dispatcher.SetActiveLanguage(4), Exception);
  EXPECT_EQ(2, dispatcher.ActiveLanguage());

  delete form;  // the form's component leaves the dispatcher
  EXPECT_EQ(0, dispatcher.Count());
  // The dispatcher outlives the form, so a switch now must not reach the freed component.
  dispatcher.SetActiveLanguage(1);
}
