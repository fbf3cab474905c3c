// The window renderer on plain controls: what the model holds reaches the
// widgets (texts, states, hidden, disabled, read-only) and follows later
// changes; keys and clicks reach the model and fire its events; modal forms
// and message dialogs run as windows; the clipboard is the desktop's.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "platform/forms/clipboard.h"
#include "platform/forms/edit_controls.h"
#include "platform/forms/grids.h"
#include "platform/forms/input_box.h"
#include "platform/forms/list_box.h"
#include "platform/forms/page_controls.h"
#include "platform/forms/std_controls.h"
#include "qt_fixture.h"

namespace {

using namespace qttest;

// Makes a control, names it and puts it inside parent. The owner is the parent's form when it has
// one, so a control nested in a sheet or row still belongs to the form and goes when the form is
// freed. An empty caption is not set, which leaves edits and memos with the text they start with.
template <class T>
T* Add(TWinControl* parent, const std::string& name, const std::string& caption = {}) {
  T* c = new T(parent->ParentForm() ? static_cast<TComponent*>(parent->ParentForm()) : parent);
  c->SetName(name);
  c->SetParent(parent);
  if (!caption.empty()) c->SetCaption(caption);
  return c;
}

// The form most of these tests share. The constructor builds all its controls, the pointers below
// only refer to controls the form owns, and the handlers only count, so a test can tell one event
// from two or none.
class TF_Cadastro : public TForm {
 public:
  explicit TF_Cadastro(TComponent* owner) : TForm(owner) {
    SetName("F_Cadastro");
    SetCaption("Cadastro de teste");
    L_Nome = Add<TLabel>(this, "L_Nome", "&Nome:");
    E_Nome = Add<TEdit>(this, "E_Nome");
    E_Nome->OnChange = [this](TComponent*) { ++changes; };
    E_Nome->OnExit = [this](TComponent*) { ++exits; };
    E_Codigo = Add<TEdit>(this, "E_Codigo");
    // Read-only stops typing, not code: the text set on the next line still goes in, and later
    // typing must leave it at "17".
    E_Codigo->SetReadOnly(true);
    E_Codigo->SetText("17");
    C_Ativo = Add<TCheckBox>(this, "C_Ativo", "Ativo");
    C_Ativo->OnClick = [this](TComponent*) { ++check_clicks; };
    R_Tipo = Add<TRadioGroup>(this, "R_Tipo", "Tipo");
    R_Tipo->Items().Add("Física");
    R_Tipo->Items().Add("Jurídica");
    CB_Estado = Add<TComboBox>(this, "CB_Estado");
    CB_Estado->SetStyle(csDropDownList);
    // The order gives the indexes the tests use: MS is 0, MT is 1 and SP is 2.
    for (const char* uf : {"MS", "MT", "SP"}) CB_Estado->Items().Add(uf);
    Pages = Add<TPageControl>(this, "Pages");
    Sheet1 = Add<TTabSheet>(Pages, "Sheet1", "Geral");
    // Joining the page control comes on top of having it as parent. The order of these calls sets
    // the tab order, Sheet1 at index 0 and Sheet2 at index 1.
    Sheet1->SetPageControl(Pages);
    Sheet2 = Add<TTabSheet>(Pages, "Sheet2", "Observações");
    Sheet2->SetPageControl(Pages);
    // The memo sits on the second sheet and the list box on the first, so a test must bring up the
    // right tab before it clicks either of them.
    M_Obs = Add<TMemo>(Sheet2, "M_Obs");
    LB_Itens = Add<TListBox>(Sheet1, "LB_Itens");
    LB_Itens->Items().Add("primeiro");
    LB_Itens->Items().Add("segundo");
    B_Oculto = Add<TButton>(this, "B_Oculto", "Oculto");
    B_Oculto->SetVisible(false);
    B_Desligado = Add<TButton>(this, "B_Desligado", "Desligado");
    B_Desligado->SetEnabled(false);
    B_OK = Add<TButton>(this, "B_OK", "OK");
    // The modal result is what ends ShowModal with mrOk, and being the default button lets Enter,
    // pressed in an edit, click this one.
    B_OK->SetModalResult(mrOk);
    B_OK->SetDefault(true);
    B_OK->OnClick = [this](TComponent*) { ++ok_clicks; };
  }

  TLabel* L_Nome;
  TEdit* E_Nome;
  TEdit* E_Codigo;
  TCheckBox* C_Ativo;
  TRadioGroup* R_Tipo;
  TComboBox* CB_Estado;
  TPageControl* Pages;
  TTabSheet* Sheet1;
  TTabSheet* Sheet2;
  TMemo* M_Obs;
  TListBox* LB_Itens;
  TButton* B_Oculto;
  TButton* B_Desligado;
  TButton* B_OK;
  // Running totals since the form was built. The tests compare exact numbers, so an extra event
  // fails them just as a missing one does.
  int changes = 0, exits = 0, check_clicks = 0, ok_clicks = 0;
};

class ControlsTest : public QtFormsTest {
 protected:
  void SetUp() override { form = NewForm<TF_Cadastro>(&app); }
  // Runs before the fixture's members are destroyed, so the form is freed while app, its owner,
  // still exists.
  void TearDown() override { form->Free(); }
  TApplication app;
  TF_Cadastro* form = nullptr;
};

TEST_F(ControlsTest, TheModelReachesTheWidgetsAndFollowsItsChanges) {
  form->Show();
  ASSERT_NE(nullptr, WindowOf(*form));
  EXPECT_EQ("Cadastro de teste", WindowOf(*form)->windowTitle().toStdString());
  // The caption is "&Nome:"; the ampersand only marks the shortcut letter, so the label must show
  // the text without it.
  EXPECT_EQ("Nome:", WidgetOf<QLabel>(*form->L_Nome)->text().toStdString());
  EXPECT_TRUE(WidgetOf<QLineEdit>(*form->E_Codigo)->isReadOnly());
  EXPECT_EQ("17", WidgetOf<QLineEdit>(*form->E_Codigo)->text().toStdString());
  // A hidden control still has a widget, which is merely not visible; that is why WidgetOf can be
  // dereferenced here.
  EXPECT_FALSE(WidgetOf(*form->B_Oculto)->isVisible());
  EXPECT_FALSE(WidgetOf(*form->B_Desligado)->isEnabled());
  EXPECT_EQ(3, WidgetOf<QComboBox>(*form->CB_Estado)->count());
  EXPECT_EQ(2, WidgetOf<QTabWidget>(*form->Pages)->count());
  EXPECT_EQ(2, WidgetOf<QListWidget>(*form->LB_Itens)->count());
  EXPECT_TRUE(DrawsSomething(*form));
  std::string shown = ShownTexts(*form);
  for (const char* text : {"Cadastro de teste", "Nome:", "Ativo", "Tipo", "Física", "Geral", "OK"})
    EXPECT_NE(std::string::npos, shown.find(text)) << text << " in " << shown;

  // Changes made by code show after the next sync.
  form->E_Nome->SetText("Boi");
  form->C_Ativo->SetChecked(true);
  form->R_Tipo->SetItemIndex(1);
  form->CB_Estado->SetItemIndex(2);
  form->Pages->SetActivePage(form->Sheet2);
  form->M_Obs->Lines().Add("linha 1");
  form->M_Obs->Lines().Add("linha 2");
  form->B_Oculto->SetVisible(true);
  form->B_Desligado->SetEnabled(true);
  form->E_Codigo->SetReadOnly(false);
  form->L_Nome->SetCaption("Razão social:");
  Windows().Sync();
  EXPECT_EQ("Boi", WidgetOf<QLineEdit>(*form->E_Nome)->text().toStdString());
  EXPECT_TRUE(WidgetOf<QCheckBox>(*form->C_Ativo)->isChecked());
  // The radio group is drawn as a group box with one radio button per item, found here in item
  // order, so item index 1 is radios[1].
  auto radios = WidgetOf<QGroupBox>(*form->R_Tipo)->findChildren<QRadioButton*>();
  ASSERT_EQ(2, radios.size());
  EXPECT_FALSE(radios[0]->isChecked());
  EXPECT_TRUE(radios[1]->isChecked());
  EXPECT_EQ("SP", WidgetOf<QComboBox>(*form->CB_Estado)->currentText().toStdString());
  EXPECT_EQ(1, WidgetOf<QTabWidget>(*form->Pages)->currentIndex());
  // Lines().Add ends each line with a line break, so the two lines give a text that also ends in
  // one.
  EXPECT_EQ("linha 1\nlinha 2\n", WidgetOf<QPlainTextEdit>(*form->M_Obs)->toPlainText().toStdString());
  EXPECT_TRUE(WidgetOf(*form->B_Oculto)->isVisible());
  EXPECT_TRUE(WidgetOf(*form->B_Desligado)->isEnabled());
  EXPECT_FALSE(WidgetOf<QLineEdit>(*form->E_Codigo)->isReadOnly());
  EXPECT_EQ("Razão social:", WidgetOf<QLabel>(*form->L_Nome)->text().toStdString());

  // A control made after the window shows appears; one freed goes away.
  TButton* extra = Add<TButton>(form, "B_Extra", "Extra");
  Windows().Sync();
  ASSERT_NE(nullptr, WidgetOf<QPushButton>(*extra));
  EXPECT_EQ("Extra", WidgetOf<QPushButton>(*extra)->text().toStdString());
  // The control goes while its window is still showing. From here the pointer dangles and WidgetOf
  // can't be asked about it; the sync and Close that follow have to manage without the control.
  delete extra;
  Windows().Sync();
  form->Close();
  // Closing drops the window as well as hiding it: the form no longer has one.
  EXPECT_EQ(nullptr, WindowOf(*form));
}

TEST_F(ControlsTest, KeysAndClicksReachTheModelAndFireItsEvents) {
  form->Show();
  Click(*form->E_Nome);
  EXPECT_EQ(form->E_Nome, form->ActiveControl());
  Type(*form->E_Nome, "Novilho ");
  // A letter with no key code of its own arrives as its character.
  QKeyEvent cedilla(QEvent::KeyPress, Qt::Key_Ccedilla, Qt::NoModifier, QStringLiteral("ç"));
  // sendEvent delivers the key before it returns, so the model can be checked on the next line
  // without running the event loop.
  QApplication::sendEvent(WidgetOf(*form->E_Nome), &cedilla);
  EXPECT_EQ("Novilho ç", form->E_Nome->Text());
  // One change per key: the eight characters of "Novilho ", with its space, and then the cedilla
  // make nine. The count is read before the Backspace below.
  EXPECT_EQ(9, form->changes);
  EXPECT_EQ("Novilho ç", WidgetOf<QLineEdit>(*form->E_Nome)->text().toStdString());
  // Backspace must remove a whole character. The cedilla takes two bytes in the model's UTF-8
  // text, and removing just one would leave a broken string instead of "Novilho ".
  Key(*form->E_Nome, Qt::Key_Backspace);
  EXPECT_EQ("Novilho ", form->E_Nome->Text());
  // A read-only edit refuses what is typed.
  Click(*form->E_Codigo);
  // Clicking the second edit moves the focus out of E_Nome, which fires its OnExit once.
  EXPECT_EQ(1, form->exits);
  Type(*form->E_Codigo, "99");
  EXPECT_EQ("17", form->E_Codigo->Text());

  Click(*form->C_Ativo);
  EXPECT_TRUE(form->C_Ativo->Checked());
  EXPECT_EQ(1, form->check_clicks);
  EXPECT_TRUE(WidgetOf<QCheckBox>(*form->C_Ativo)->isChecked());

  auto radios = WidgetOf<QGroupBox>(*form->R_Tipo)->findChildren<QRadioButton*>();
  // Aims near the left edge, where the round mark is, since the middle of a wide radio button can
  // lie outside the part that takes clicks.
  QTest::mouseClick(radios[1], Qt::LeftButton, Qt::NoModifier, QPoint(5, radios[1]->height() / 2));
  EXPECT_EQ(1, form->R_Tipo->ItemIndex());

  Click(*form->CB_Estado);
  // Nothing is chosen yet, so Down lands on the first item, MS at index 0. The letter typed next
  // then selects the item that begins with it, whatever its case: "s" finds SP.
  Key(*form->CB_Estado, Qt::Key_Down);
  EXPECT_EQ(0, form->CB_Estado->ItemIndex());
  Type(*form->CB_Estado, "s");
  EXPECT_EQ("SP", form->CB_Estado->Text());

  auto* tabs = WidgetOf<QTabWidget>(*form->Pages);
  // tabRect is in the tab bar's own coordinates, so the click goes to the bar and not to the tab
  // widget around it.
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(1).center());
  EXPECT_EQ(form->Sheet2, form->Pages->ActivePage());
  EXPECT_EQ(1, tabs->currentIndex());

  // Back to the first tab, because the list box is on Sheet1 and could not be clicked while the
  // other page covers it.
  QTest::mouseClick(WidgetOf<QTabWidget>(*form->Pages)->tabBar(), Qt::LeftButton, Qt::NoModifier,
                    tabs->tabBar()->tabRect(0).center());
  auto* list = WidgetOf<QListWidget>(*form->LB_Itens);
  // A list view takes its mouse events on the viewport, and visualItemRect is measured in the
  // viewport's coordinates too.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(1, form->LB_Itens->ItemIndex());

  // A disabled button takes no click.
  Click(*form->B_Desligado);
  EXPECT_EQ(0, form->ok_clicks);
  form->Close();
}

// A person holds the mouse button for a moment: the windows are synced with
// the model between the press and the release, and the click still lands.
TEST_F(ControlsTest, AClickHeldAcrossASyncReachesTheModel) {
  form->Show();
  QWidget* window = WindowOf(*form);
  window->activateWindow();
  // Focus only moves as it would for a person while the window is active, and both ActiveControl
  // and the exit count below depend on that.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  // The focus starts in the edit, so the first press, on the check box, is what leaves it. The
  // second press moves from the check box to the button and adds no exit.
  form->E_Nome->SetFocus();
  Windows().Sync();
  for (TControl* control : std::initializer_list<TControl*>{form->C_Ativo, form->B_OK}) {
    SCOPED_TRACE(control->Name());
    QWidget* w = WidgetOf(*control);
    ASSERT_NE(nullptr, w);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    // The sync falls while the button is held down. If it replaced the widget or reset its pressed
    // state, the release would no longer count as a click.
    Windows().Sync();
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    EXPECT_EQ(control, form->ActiveControl());
  }
  EXPECT_EQ(1, form->check_clicks);
  EXPECT_TRUE(form->C_Ativo->Checked());
  EXPECT_EQ(1, form->ok_clicks);
  EXPECT_EQ(1, form->exits) << "the edit was left once, at the first press";
}

// Controls without a position: a label beside its edit, a lookup button and
// a description beside the edit; rows that do not fit the form's height wrap
// into a second column instead of leaving the window.
TEST_F(ControlsTest, UnplacedControlsFormRowsThatWrapIntoColumns) {
  TForm rows(&app);
  rows.SetName("F_Linhas");
  // Ten label and edit pairs and the description make eleven rows. In 200 pixels that leaves about
  // 18 for each, too few, so the rows have to wrap.
  rows.SetBounds(0, 0, 640, 200);
  // C++ makes no call of its own once a constructor has finished, so a form built directly like
  // this one needs the step run by hand before it is shown.
  rows.AfterConstruction();
  std::vector<TEdit*> edits;
  TLabel* first_label = nullptr;
  for (int i = 0; i < 10; ++i) {
    auto* label = Add<TLabel>(&rows, "L" + std::to_string(i), "Campo " + std::to_string(i));
    if (!first_label) first_label = label;
    edits.push_back(Add<TEdit>(&rows, "E" + std::to_string(i)));
  }
  auto* lookup = Add<TSpeedButton>(&rows, "B_Pesquisa", "...");
  auto* description = Add<TLabel>(&rows, "L_Descricao", "descrição");
  rows.Show();
  QWidget* window = WindowOf(rows);
  // geometry() is relative to the parent widget. The positions can be compared because these
  // controls all have the form as parent; the nested rows of the next test need window coordinates
  // instead.
  auto geometry = [](const TControl& c) { return WidgetOf(c)->geometry(); };
  const QRect first = geometry(*edits[0]), last = geometry(*edits[9]);
  EXPECT_EQ(first.top(), geometry(*first_label).top());
  EXPECT_LT(geometry(*first_label).right(), first.left());
  EXPECT_EQ(last.top(), geometry(*lookup).top()) << "the lookup button sits beside its edit";
  EXPECT_LT(last.right(), geometry(*lookup).left());
  EXPECT_GT(last.left(), first.right()) << "the last rows went to a second column";
  EXPECT_LE(last.bottom(), window->height());
  EXPECT_NE(last.top(), geometry(*description).top()) << "a label starts a row of its own";
  rows.Hide();
}

// Rows of fields: each row's controls side by side in their order, centred
// on one line, no two overlapping; leading labels share the width of the
// column's other leading labels (a row nested first in a row too), so the
// edits after them line up; an edit keeps the width the form gives it and
// edits without one share the rest; a row with nothing shown takes no room,
// and a control shown again takes its place back.
TEST_F(ControlsTest, ARowOfFieldsLaysItsControlsSideBySide) {
  TForm f(&app);
  f.SetName("F_Linhas");
  f.SetBounds(0, 0, 520, 260);
  f.AfterConstruction();
  auto* documento = Add<TRowPanel>(&f, "R_Documento");
  auto* codigo_rotulo = Add<TLabel>(documento, "L_Codigo", "Entidade");
  auto* codigo = Add<TEdit>(documento, "E_Codigo");
  // The only edit here with a width of its own, which it must keep. E_Cnpj has none and takes the
  // room left in the row.
  codigo->SetWidth(70);
  auto* cnpj_rotulo = Add<TLabel>(documento, "L_Cnpj", "CNPJ");
  auto* cnpj = Add<TEdit>(documento, "E_Cnpj");
  auto* pesquisa = Add<TSpeedButton>(documento, "B_Pesquisa", "...");
  auto* vazia = Add<TRowPanel>(&f, "R_Vazia");
  // The row's only control is hidden, which makes the whole row count as empty.
  Add<TLabel>(vazia, "L_Oculto", "Oculto")->SetVisible(false);
  auto* nome_rotulo = Add<TLabel>(&f, "L_Nome", "Nome de Fantasia longo");
  auto* nome = Add<TEdit>(&f, "E_Nome");
  auto* externa = Add<TRowPanel>(&f, "R_Externa");
  // A row inside a row. Since it comes first in the outer one, its label "RG" is still a leading
  // label of the column and shares the common width.
  auto* interna = Add<TRowPanel>(externa, "R_Interna");
  Add<TLabel>(interna, "L_Rg", "RG");
  auto* rg = Add<TEdit>(interna, "E_Rg");
  auto* temporario = Add<TCheckBox>(externa, "C_Temporario", "Doc. Temporário");
  f.Show();
  QWidget* window = WindowOf(f);
  ASSERT_NE(nullptr, window);
  // Lets pending layout work finish, so the positions read below are final ones.
  QApplication::processEvents();
  // The controls sit in different row widgets, so each position is mapped to the window before it
  // is compared.
  auto at = [window](const TControl& c) {
    QWidget* w = WidgetOf(c);
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
  };
  const std::vector<const TControl*> linha = {codigo_rotulo, codigo, cnpj_rotulo, cnpj, pesquisa};
  for (size_t k = 0; k + 1 < linha.size(); ++k) {
    SCOPED_TRACE(linha[k]->Name());
    EXPECT_LT(at(*linha[k]).right(), at(*linha[k + 1]).left());
    // Centres are whole pixels, so controls with odd and even heights on the same line can differ
    // by one.
    EXPECT_NEAR(at(*linha[k]).center().y(), at(*linha[k + 1]).center().y(), 1);
  }
  EXPECT_EQ(70, at(*codigo).width());
  EXPECT_GT(at(*cnpj).width(), 70) << "the edit without a width takes what the row has left";
  EXPECT_LE(at(*pesquisa).right(), window->width());
  EXPECT_EQ(at(*nome).left(), at(*codigo).left()) << "leading labels share one width";
  EXPECT_EQ(at(*rg).left(), at(*codigo).left()) << "also inside a row nested first";
  EXPECT_LT(at(*rg).right(), at(*temporario).left());
  EXPECT_LT(at(*codigo).bottom(), at(*nome).top());
  EXPECT_LT(at(*nome).bottom(), at(*rg).top());
  // Eight pixels leave room for the gap between two rows but not for another row between them.
  EXPECT_LE(at(*nome).top() - at(*documento).bottom(), 8) << "the empty row takes no room";
  EXPECT_EQ(at(*nome_rotulo).top(), at(*nome).top());
  // Hides a label and an edit from the middle of the row. E_Codigo stays 70 wide, so the button
  // has to move left to follow it, within 12 pixels.
  cnpj_rotulo->SetVisible(false);
  cnpj->SetVisible(false);
  Windows().Sync();
  QApplication::processEvents();
  EXPECT_LT(at(*codigo).right(), at(*pesquisa).left());
  EXPECT_LT(at(*pesquisa).left(), at(*codigo).right() + 12) << "the button takes the hidden ones' place";
  f.Hide();
}

// A form lower than its unplaced rows need, one of the rows growing (a tab
// of controls without positions, a memo, a grid): every control shown stays
// inside the window.
TEST_F(ControlsTest, AGrowingRowKeepsEveryControlInsideALowWindow) {
  // The prefix keeps names apart: controls on a sheet belong to the form as well, so "a", "b" and
  // "t" give Ea0, Eb0 and Et0 instead of three controls with one name.
  auto edits = [](TWinControl* parent, const std::string& prefix, int count) {
    for (int i = 0; i < count; ++i) {
      Add<TLabel>(parent, "L" + prefix + std::to_string(i), "Campo " + std::to_string(i));
      Add<TEdit>(parent, "E" + prefix + std::to_string(i));
    }
  };
  auto buttons = [](TWinControl* parent) {
    Add<TButton>(parent, "B_Grava", "Gravar");
    Add<TButton>(parent, "B_Sair", "Sair");
  };
  // Each case gives a form height and a function that fills the form. The heights are too low for
  // the rows at full size: sixteen edits in 240 pixels would get 15 each, even without the tab
  // bar.
  const struct {
    const char* name;
    int height;
    std::function<void(TForm&)> build;
  } cases[] = {
      {"tab of edits", 300,
       [&](TForm& f) {
         edits(&f, "a", 1);
         auto* pages = Add<TPageControl>(&f, "Pages");
         auto* sheet = Add<TTabSheet>(pages, "Sheet1", "Geral");
         sheet->SetPageControl(pages);
         edits(sheet, "t", 16);
         buttons(&f);
       }},
      {"tab alone", 240,
       [&](TForm& f) {
         auto* pages = Add<TPageControl>(&f, "Pages");
         auto* sheet = Add<TTabSheet>(pages, "Sheet1", "Geral");
         sheet->SetPageControl(pages);
         edits(sheet, "t", 16);
       }},
      {"memo", 160,
       [&](TForm& f) {
         edits(&f, "a", 3);
         Add<TMemo>(&f, "M_Obs");
         buttons(&f);
       }},
      {"grid between edits", 200,
       [&](TForm& f) {
         edits(&f, "a", 2);
         Add<TDBGrid>(&f, "DBGrid1");
         edits(&f, "b", 2);
         buttons(&f);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TForm low(&app);
    low.SetName("F_Baixo");
    low.SetBounds(0, 0, 640, c.height);
    low.AfterConstruction();
    // The controls are added before Show, so the first layout already has to fit them all.
    c.build(low);
    low.Show();
    QWidget* window = WindowOf(low);
    ASSERT_NE(nullptr, window);
    int shown = 0;
    // A std::function, because the lambda calls itself to go down into sheets and other
    // containers; it needs a name it can capture.
    std::function<void(TWinControl*)> check = [&](TWinControl* parent) {
      for (int k = 0; k < parent->ControlCount(); ++k) {
        TControl* control = parent->Controls(k);
        QWidget* w = WidgetOf(*control);
        // Skips controls without a widget and those not shown within the window. The null test
        // must come first.
        if (!w || !w->isVisibleTo(window)) continue;
        ++shown;
        // QRect counts its right and bottom edges as inside: in a window 640 wide the last column
        // is 639, and a control ending there still fits.
        const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
        EXPECT_TRUE(window->rect().contains(at)) << control->Name() << " at (" << at.left() << "," << at.top()
                                                 << ")-(" << at.right() << "," << at.bottom() << ") in "
                                                 << window->width() << "x" << window->height();
        if (auto* win = dynamic_cast<TWinControl*>(control)) check(win);
      }
    };
    check(&low);
    // Makes sure the walk found controls to check; with none shown, the loop would pass without
    // testing anything.
    EXPECT_GT(shown, 3);
    low.Hide();
  }
}

TEST_F(ControlsTest, ModalFormRunsAsAWindowUntilItsButtonEndsIt) {
  // Set up before ShowModal, which does not return until the form ends; the steps inside run once
  // the window is up.
  WhenShown([this] {
    Click(*form->E_Nome);
    Type(*form->E_Nome, "Vaca");
    Key(*form->E_Nome, Qt::Key_Return);  // Enter clicks the default button
  });
  EXPECT_EQ(mrOk, form->ShowModal());
  EXPECT_EQ("Vaca", form->E_Nome->Text());
  EXPECT_EQ(1, form->ok_clicks);
  EXPECT_EQ(nullptr, WindowOf(*form));

  // The title-bar close button cancels.
  WhenShown([this] { WindowOf(*form)->close(); });
  // The same form is shown modally a second time, so the mrOk of the first run must not carry over
  // into this result.
  EXPECT_EQ(mrCancel, form->ShowModal());
}

// A close queued for a window while its form ends (a second click on the
// title-bar button, a script's timer) arrives once the form is hidden, or
// freed: it reaches no form. Here each form's OnClose queues that close.
TEST_F(ControlsTest, ACloseQueuedAsTheFormEndsReachesNoForm) {
  auto queue_close = [](TForm* f) {
    // Queued, so the close waits in the event queue while OnClose goes on. WindowOf must be asked
    // now, as the window still exists during OnClose but not after the form has ended.
    QMetaObject::invokeMethod(WindowOf(*f), &QWidget::close, Qt::QueuedConnection);
  };
  int closes = 0;
  form->OnClose = [&](TComponent*, TCloseAction&) {
    ++closes;
    queue_close(form);
  };
  WhenShown([&] { WindowOf(*form)->close(); });
  EXPECT_EQ(mrCancel, form->ShowModal());
  // Delivers the close that OnClose queued, now that the form is hidden. If it reached the form,
  // OnClose would run again and closes would be 2.
  QApplication::sendPostedEvents();
  EXPECT_EQ(1, closes) << "the hidden form closed again";

  auto* freed = NewForm<TF_Cadastro>(&app);
  bool asked = false;
  freed->OnCloseQuery = [&](TComponent*, bool&) { asked = true; };
  freed->OnClose = [&](TComponent*, TCloseAction&) { queue_close(freed); };
  WhenShown([&] { WindowOf(*freed)->close(); });
  EXPECT_EQ(mrCancel, freed->ShowModal());
  freed->Free();
  // The real close has already set this flag through OnCloseQuery. It is cleared so that only the
  // queued close, delivered after Free, could set it again.
  asked = false;
  QApplication::sendPostedEvents();
  EXPECT_FALSE(asked) << "the freed form was asked to close";
}

TEST_F(ControlsTest, MessageDialogsAndTheInputBoxAreWindows) {
  WhenShown([] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("Confirma a exclusão?", box->text().toStdString());
    EXPECT_EQ("Confirmação", box->windowTitle().toStdString());
    QStringList captions;
    for (QAbstractButton* b : box->buttons()) captions << b->text();
    EXPECT_TRUE(captions.contains("&Sim") && captions.contains("&Não")) << captions.join(',').toStdString();
    // Picks the button by its caption, because the order of a message box's buttons depends on the
    // platform.
    for (QAbstractButton* b : box->buttons())
      if (b->text() == "&Não") b->click();
  });
  EXPECT_EQ(mrNo, MessageDlg("Confirma a exclusão?", mtConfirmation, {mbYes, mbNo}));

  // Esc answers the dialog's cancel button.
  WhenShown([] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
  // The box has OK and Cancel, so the Escape sent above comes back as IDCANCEL.
  EXPECT_EQ(IDCANCEL, ShowMessageBox("Gravar?", "Pergunta", MB_OKCANCEL));

  WhenShown([] {
    // The input box is an ordinary form, found by its name, unlike the message dialogs, which are
    // a QMessageBox.
    QWidget* window = TopWindow("InputBoxForm");
    ASSERT_NE(nullptr, window);
    auto edits = window->findChildren<QLineEdit*>();
    ASSERT_EQ(1, edits.size());
    EXPECT_EQ("padrão", edits[0]->text().toStdString());
    EXPECT_TRUE(edits[0]->hasSelectedText()) << "the text starts selected, so typing replaces it";
    // Typed without clearing the edit first: with "padrão" selected the result is "42", otherwise
    // the default text would still be in it.
    QTest::keyClicks(edits[0], "42");
    QTest::keyClick(edits[0], Qt::Key_Return);
  });
  EXPECT_EQ("42", InputBox("Quantidade", "Informe a quantidade:", "padrão"));
}

TEST_F(ControlsTest, TheClipboardIsTheDesktops) {
  Clipboard().SetAsText("erro copiado");
  EXPECT_EQ("erro copiado", QApplication::clipboard()->text().toStdString());
  // The other direction: text set on the desktop's clipboard must replace the earlier copy, so
  // AsText can't answer from a value the model kept.
  QApplication::clipboard()->setText("colado de fora");
  EXPECT_EQ("colado de fora", Clipboard().AsText());
}

}  // namespace
