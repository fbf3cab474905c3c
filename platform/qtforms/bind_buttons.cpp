// Binders of the buttons (binder.h): push buttons, speed buttons (flat in a
// flat tool bar, with their glyph) and the data-set navigator's row of
// buttons. A click on one is the model's click.
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include "platform/forms/db_navigator.h"
#include "platform/forms/std_controls.h"
#include "platform/qtforms/binder.h"
#include "platform/qtforms/qt_text.h"

namespace qtforms {
namespace {

// Both tables are indexed by the button's TNavigateBtn value, so their order must be that of the
// enum, with an entry for each value from nbFirst to nbRefresh.
const char* const kNavigatorHints[] = {"Primeiro", "Anterior", "Próximo", "Último", "Inserir",
                                        "Excluir",  "Alterar",  "Gravar",  "Cancelar", "Atualizar"};
const char* const kNavigatorGlyphs[] = {"|◀", "◀", "▶", "▶|", "+", "−", "▲", "✔", "✖", "↻"};

class ButtonBinding : public Binder {
 public:
  void Create(Renderer& renderer, Binding& b, QWidget* parent) const override {
    auto* button = new QPushButton(parent);
    ClickIsUserClick(renderer, button, b.control);
    b.widget = button;
  }
  void Sync(Renderer&, Binding& b) const override {
    auto* button = static_cast<QPushButton*>(b.widget.data());
    if (button->text() != Q(b.control->Caption())) button->setText(Q(b.control->Caption()));
    button->setDefault(static_cast<TButton*>(b.control)->Default());
  }
  PressAction OnPress() const override { return PressAction::Focus; }
};

// A graphic control: it takes no focus.
class SpeedButtonBinding : public Binder {
 public:
  void Create(Renderer& renderer, Binding& b, QWidget* parent) const override {
    TControl* c = b.control;
    auto* button = new QToolButton(parent);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Flat when the button or its tool bar is; a caption-less one there is a separator.
    auto* bar = dynamic_cast<TToolBar*>(c->Parent());
    // Auto-raise draws the frame only under the mouse. A button without a caption gets it on any
    // tool bar, flat or not; outside a tool bar only the button's own Flat counts.
    button->setAutoRaise(static_cast<TSpeedButton*>(c)->Flat() || (bar && bar->Flat()) ||
                         (bar && c->Caption().empty()));
    ClickIsUserClick(renderer, button, c);
    b.widget = button;
  }
  void Sync(Renderer&, Binding& b) const override {
    auto* button = static_cast<QToolButton*>(b.widget.data());
    auto* speed = static_cast<TSpeedButton*>(b.control);
    if (button->text() != Q(speed->Caption())) button->setText(Q(speed->Caption()));
    // The glyph's bytes are kept in the binding, so the picture is decoded again only when they
    // change. Bytes that are empty or that Qt cannot read leave a null pixmap, and the button goes
    // back to showing its text alone.
    if (const std::string& glyph = speed->Glyph().Bytes(); glyph != b.picture) {
      b.picture = glyph;
      QPixmap pixmap;
      pixmap.loadFromData(reinterpret_cast<const uchar*>(glyph.data()), static_cast<uint>(glyph.size()));
      button->setIcon(QIcon(pixmap));
      button->setToolButtonStyle(pixmap.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    }
    // Checkable must be set first, because Qt ignores setChecked on a button that is not
    // checkable. A button outside a group (GroupIndex 0) is checkable only while it is down. Qt
    // toggles a checkable button by itself on a click; the comparison below puts it back to the
    // model's Down.
    button->setCheckable(speed->GroupIndex() != 0 || speed->Down());
    if (button->isChecked() != speed->Down()) button->setChecked(speed->Down());
  }
  bool TakesFocus() const override { return false; }
};

// One tool button per navigator button, shown as the model's visible buttons say.
class NavigatorBinding : public Binder {
 public:
  void Create(Renderer& renderer, Binding& b, QWidget* parent) const override {
    auto* bar = new QWidget(parent);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    auto* nav = static_cast<TDBNavigator*>(b.control);
    Renderer* self = &renderer;
    for (int i = nbFirst; i <= nbRefresh; ++i) {
      auto* button = new QToolButton(bar);
      button->setText(QString::fromUtf8(kNavigatorGlyphs[i]));
      button->setToolTip(QString::fromUtf8(kNavigatorHints[i]));
      auto which = static_cast<TNavigateBtn>(i);
      // The lambda copies the button's number, since the loop variable moves on. The tool button
      // is also the connection's context, so the connection ends with it.
      QObject::connect(button, &QToolButton::clicked, button,
                       [self, nav, which] { self->Act(nav, [nav, which] { nav->UserBtnClick(which); }); });
      row->addWidget(button);
      b.buttons.push_back(button);
    }
    b.widget = bar;
  }
  void Sync(Renderer&, Binding& b) const override {
    auto* nav = static_cast<TDBNavigator*>(b.control);
    // The position in b.buttons is taken as the enum value. This holds because Create adds the
    // buttons in enum order without leaving any out, and it relies on nbFirst being 0. Hidden
    // buttons stay in the list, so the positions never shift.
    for (int i = 0; i < static_cast<int>(b.buttons.size()); ++i)
      b.buttons[i]->setVisible(nav->VisibleButtons().count(static_cast<TNavigateBtn>(i)) > 0);
  }
};

// The binders have no fields of their own: what belongs to one control is kept in its Binding. One
// constant object of each kind therefore serves all controls of that kind.
const ButtonBinding kButton{};
const SpeedButtonBinding kSpeedButton{};
const NavigatorBinding kNavigator{};

}  // namespace

const Binder& ButtonBinder() { return kButton; }
const Binder& SpeedButtonBinder() { return kSpeedButton; }
const Binder& NavigatorBinder() { return kNavigator; }

}  // namespace qtforms
