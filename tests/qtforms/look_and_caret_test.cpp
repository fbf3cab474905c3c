// Colours, fonts, edit masks and the caret in the windows: the model's colour
// and font reach the widgets and follow changes; a masked edit shows its mask
// and takes what is typed in the mask's shape; the caret the person places
// (click, arrows) is where typing and Del act.
#include <QLabel>
#include <QLineEdit>

#include "platform/forms/edit_controls.h"
#include "platform/forms/std_controls.h"
#include "qt_fixture.h"

namespace {

using namespace qttest;

// Makes a control owned by the form and placed on it. The caption is set only when one is given,
// yet the call is compiled for each T, so T must have SetCaption.
template <class T>
T* Add(TForm* form, const std::string& name, const std::string& caption = {}) {
  T* c = new T(form);
  c->SetName(name);
  c->SetParent(form);
  if (!caption.empty()) c->SetCaption(caption);
  return c;
}

class LookTest : public QtFormsTest {
 protected:
  void SetUp() override {
    form = new TForm(&app);
    form->SetName("F_Aparencia");
    form->SetCaption("Aparência");
    banner = Add<TPanel>(form, "P_Faixa", "INATIVA");
    banner->SetAlign(alTop);
    banner->SetHeight(30);
    label = Add<TLabel>(form, "L_Nome", "Nome");
    nome = Add<TEdit>(form, "E_Nome");
    cpf = Add<TEdit>(form, "E_CPF");
    // The parts are the mask, the flag for keeping literals in the value and the blank character.
    // With 0, Text() holds digits alone while EditText() keeps the points and the dash.
    cpf->SetEditMask("999.999.999-99;0;_");
  }
  void TearDown() override { form->Free(); }
  TApplication app;
  TForm* form = nullptr;
  TPanel* banner = nullptr;
  TLabel* label = nullptr;
  TEdit* nome = nullptr;
  TEdit* cpf = nullptr;
};

TEST_F(LookTest, ColourAndFontFollowTheModel) {
  form->Show();
  QWidget* panel = WidgetOf(*banner);
  ASSERT_NE(nullptr, panel);
  EXPECT_FALSE(panel->autoFillBackground()) << "the desktop's colour by default";
  banner->SetColor(clRed);
  label->Font().SetStyle(fsBold | fsItalic);
  label->Font().SetColor(clNavy);
  label->Font().SetSize(14);
  nome->SetColor(clWindow);
  // Model changes are applied to the widgets here; the checks before and after it depend on that.
  Windows().Sync();
  EXPECT_TRUE(panel->autoFillBackground());
  EXPECT_EQ(QColor(255, 0, 0), panel->palette().color(QPalette::Window));
  QImage image = panel->grab().toImage();
  // Looks at a painted pixel near the left edge, because a palette can be set without the colour
  // being drawn.
  EXPECT_EQ(QColor(255, 0, 0), QColor(image.pixel(3, image.height() / 2))) << "the banner shows red";
  auto* l = WidgetOf<QLabel>(*label);
  EXPECT_TRUE(l->font().bold());
  EXPECT_TRUE(l->font().italic());
  EXPECT_EQ(14, l->font().pointSize());
  EXPECT_EQ(QColor(0, 0, 128), l->palette().color(QPalette::WindowText));
  // clWindow stands for the desktop's own edit background, so the expected colour comes from the
  // application's palette and not from a fixed value.
  EXPECT_EQ(QApplication::palette().color(QPalette::Base),
            WidgetOf<QLineEdit>(*nome)->palette().color(QPalette::Base));
  // Going back to the defaults must also undo the fill and the bold set above.
  banner->SetColor(clDefault);
  label->Font() = TFont();
  Windows().Sync();
  EXPECT_FALSE(panel->autoFillBackground());
  EXPECT_FALSE(l->font().bold());
  form->Close();
}

TEST_F(LookTest, MaskedEditShowsTheMaskAndTakesTypingInItsShape) {
  form->Show();
  auto* edit = WidgetOf<QLineEdit>(*cpf);
  ASSERT_NE(nullptr, edit);
  // The digit sign 9 becomes Qt's 0. Qt's mask has no part for the literals flag, so only the
  // blank character follows.
  EXPECT_EQ("000.000.000-00;_", edit->inputMask().toStdString());
  Click(*cpf);
  // The click may leave the caret inside the mask; Home makes the typing start at its first place.
  Key(*cpf, Qt::Key_Home);
  // Twelve keys for eleven places: the letter fits no digit place and is dropped without using one
  // up.
  Type(*cpf, "123a45678909");
  EXPECT_EQ("123.456.789-09", cpf->EditText());
  EXPECT_EQ("12345678909", cpf->Text());
  EXPECT_EQ("123.456.789-09", edit->displayText().toStdString());
  cpf->SetEditMask(">LL;1;_");
  Windows().Sync();
  EXPECT_EQ(">AA;_", edit->inputMask().toStdString());
  form->Close();
}

TEST_F(LookTest, TypingActsWhereThePersonPutsTheCaret) {
  nome->SetText("Boi Nelore");
  form->Show();
  auto* edit = WidgetOf<QLineEdit>(*nome);
  Click(*nome);
  QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(1, edit->height() / 2));
  EXPECT_EQ(0, nome->SelStart()) << "a click at the left edge puts the caret first";
  Type(*nome, "X");
  EXPECT_EQ("XBoi Nelore", nome->Text());
  // In "XBoi Nelore" position 4 lies after the "i". The next line expects the model to know the
  // new caret without a Sync.
  edit->setCursorPosition(4);  // as a click between "Boi" and the blank
  EXPECT_EQ(4, nome->SelStart());
  Type(*nome, "!");
  EXPECT_EQ("XBoi! Nelore", nome->Text());
  EXPECT_EQ(5, edit->cursorPosition()) << "the caret stays where typing left it";
  // With the caret at 5, right after the "!", Del removes the blank that follows it.
  Key(*nome, Qt::Key_Delete);
  EXPECT_EQ("XBoi!Nelore", nome->Text());
  // Left goes from 5 to 4, before the "!", so Backspace removes the "i" and leaves the caret at 3.
  Key(*nome, Qt::Key_Left);
  Key(*nome, Qt::Key_Backspace);
  EXPECT_EQ("XBo!Nelore", nome->Text());
  EXPECT_EQ(3, edit->cursorPosition());
  EXPECT_EQ("XBo!Nelore", edit->text().toStdString());
  form->Close();
}

}  // namespace
