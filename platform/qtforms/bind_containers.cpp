// Binders of the controls that hold others (binder.h): plain containers and
// tool bars, rows of fields, panels, group boxes, the status bar, and page
// controls with their tab sheets. Their children are laid out by a
// ModelLayout on the widget, except a page control's, which are its tabs.
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>

#include "platform/forms/page_controls.h"
#include "platform/forms/std_controls.h"
#include "platform/qtforms/binder.h"
#include "platform/qtforms/qt_text.h"

namespace qtforms {
namespace {

using Flow = ModelLayout::Flow;

// The widget holds the children, laid out in rows, on one line (a tool bar)
// or as one row of fields.
void Contain(Binding& b, QWidget* w, Flow flow) {
  // Setting b.client is what makes a control a holder: the default HoldsChildren tests it and
  // ChildParent returns it, so children are built directly in this widget.
  b.widget = w;
  b.client = w;
  // The layout is not kept in the binding; it is reached through the widget, as
  // PanelWidget::sizeHint does with layout().
  new ModelLayout(w, flow);
}

// Serves plain containers, tool bars and field rows, which differ only in their flow. One const
// object is shared by all controls of its kind, so what belongs to a single control must go in its
// Binding, not here.
class ContainerBinding : public Binder {
 public:
  explicit ContainerBinding(Flow flow) : flow_(flow) {}
  void Create(Renderer&, Binding& b, QWidget* parent) const override {
    Contain(b, new QWidget(parent), flow_);
  }

 private:
  Flow flow_;
};

// A page's visibility is its tab's (the page control's sync).
class TabSheetBinding : public ContainerBinding {
 public:
  TabSheetBinding() : ContainerBinding(Flow::Rows) {}
  // QTabWidget shows and hides its pages itself as the current tab changes, so the control's
  // visibility must not be applied to the page widget directly.
  bool FollowsVisible() const override { return false; }
};

// A panel: a frame with its caption centred, sized by the controls it holds.
class PanelWidget : public QFrame {
 public:
  using QFrame::QFrame;
  void SetCaption(const QString& caption) {
    // Sync calls this with an unchanged caption too; returning early saves a new layout pass and a
    // repaint each time.
    if (caption == caption_) return;
    caption_ = caption;
    setAccessibleName(caption);
    updateGeometry();
    update();
  }
  const QString& Caption() const { return caption_; }
  // Takes the larger of contents and caption in each dimension, then adds the frame on both sides.
  // With contents of 50x40, a caption of 80x16 and a frame 1 wide, the text grows to 96x26, the
  // two combine to 96x40 and the hint is 98x42.
  QSize sizeHint() const override {
    QSize hint = layout() ? layout()->sizeHint() : QSize(0, 0);
    if (!caption_.isEmpty()) {
      QSize text = fontMetrics().size(Qt::TextSingleLine, caption_) + QSize(16, 10);
      hint = hint.expandedTo(text);
    }
    return hint + QSize(2 * frameWidth(), 2 * frameWidth());
  }
  // Lets a parent layout squeeze the panel below the size of its caption and contents.
  QSize minimumSizeHint() const override { return QSize(0, 0); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    // The frame is drawn first and the caption inside it. Child widgets paint after their parent,
    // so they cover the caption where they overlap it.
    QFrame::paintEvent(event);
    if (caption_.isEmpty()) return;
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
  }

 private:
  QString caption_;
};

class PanelBinding : public Binder {
 public:
  void Create(Renderer&, Binding& b, QWidget* parent) const override {
    auto* panel = new PanelWidget(parent);
    auto* p = static_cast<TPanel*>(b.control);
    // Any other bevel keeps QFrame's default of no frame, whose width is 0, so sizeHint then adds
    // nothing for it.
    if (p->BevelOuter() == bvRaised || p->BevelOuter() == bvLowered) {
      panel->setFrameShape(QFrame::Panel);
      panel->setFrameShadow(p->BevelOuter() == bvRaised ? QFrame::Raised : QFrame::Sunken);
    }
    Contain(b, panel, Flow::Rows);
  }
  void Sync(Renderer&, Binding& b) const override {
    // The cast relies on Create having built a PanelWidget. The caption goes through Plain because
    // drawText is called without a mnemonic flag and would paint the mark as a character.
    static_cast<PanelWidget*>(b.widget.data())->SetCaption(Plain(b.control->Caption()));
  }
};

class GroupBoxBinding : public Binder {
 public:
  void Create(Renderer&, Binding& b, QWidget* parent) const override {
    Contain(b, new QGroupBox(parent), Flow::Rows);
  }
  void Sync(Renderer&, Binding& b) const override {
    auto* box = static_cast<QGroupBox*>(b.widget.data());
    // QGroupBox handles the mnemonic mark in its title itself, so the caption is passed through Q
    // and not Plain.
    if (box->title() != Q(b.control->Caption())) box->setTitle(Q(b.control->Caption()));
  }
};

// The status bar's panels as one line, " | " between them.
class StatusBarBinding : public Binder {
 public:
  void Create(Renderer&, Binding& b, QWidget* parent) const override {
    auto* bar = new QLabel(parent);
    bar->setFrameShape(QFrame::StyledPanel);
    Contain(b, bar, Flow::Line);
  }
  void Sync(Renderer&, Binding& b) const override {
    auto* bar = static_cast<TStatusBar*>(b.control);
    // The simple text also stands in when there are no panels. Otherwise the line breaks between
    // panels become separators: "Ready\r\n3 rows" shows as "Ready  |  3 rows".
    QString text = Q(bar->SimplePanel() || bar->Panels().Count() == 0 ? bar->SimpleText()
                                                                      : bar->Panels().Text());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("  |  "));
    auto* label = static_cast<QLabel*>(b.widget.data());
    if (label->text() != text) label->setText(text);
  }
};

// A page control: each tab sheet is a tab; clicking a tab selects its page in the model.
class PageControlBinding : public Binder {
 public:
  void Create(Renderer& renderer, Binding& b, QWidget* parent) const override {
    auto* tabs = new QTabWidget(parent);
    auto* pages = static_cast<TPageControl*>(b.control);
    Renderer* self = &renderer;
    // tabBarClicked comes from the mouse only, so the setCurrentWidget in Sync is not reported
    // back as the person's choice. With tabs as the context object, the connection ends with the
    // widget.
    QObject::connect(tabs->tabBar(), &QTabBar::tabBarClicked, tabs, [self, pages, tabs](int index) {
      QWidget* page = tabs->widget(index);
      auto* sheet = dynamic_cast<TTabSheet*>(self->ControlOf(page));
      if (sheet) self->Act(pages, [pages, sheet] { pages->UserSelectPage(sheet); });
    });
    b.widget = tabs;
  }
  void Sync(Renderer& renderer, Binding& b) const override {
    auto* tabs = static_cast<QTabWidget*>(b.widget.data());
    auto* pages = static_cast<TPageControl*>(b.control);
    // Puts each sheet's tab at the sheet's index, front to back. With tabs B, A and pages A, B,
    // the first step finds A at 1 and moves it to 0, which leaves B already in place.
    for (int i = 0; i < pages->PageCount(); ++i) {
      TTabSheet* sheet = pages->Pages(i);
      Binding* sb = renderer.BindingOf(sheet);
      if (!sb || !sb->widget) continue;
      int at = tabs->indexOf(sb->widget);
      if (at < 0) continue;
      // Moving the bar's tab takes its page along in QTabWidget. Setting at to i keeps the calls
      // below on the same tab.
      if (at != i && i < tabs->count()) tabs->tabBar()->moveTab(at, i), at = i;
      if (tabs->tabText(at) != Q(sheet->Caption())) tabs->setTabText(at, Q(sheet->Caption()));
      if (tabs->isTabVisible(at) != sheet->TabVisible()) tabs->setTabVisible(at, sheet->TabVisible());
      if (tabs->isTabEnabled(at) != sheet->Enabled()) tabs->setTabEnabled(at, sheet->Enabled());
    }
    // Done last, since hiding or disabling the current tab above can make Qt choose another one.
    if (TTabSheet* active = pages->ActivePage())
      if (Binding* ab = renderer.BindingOf(active); ab && ab->widget && tabs->currentWidget() != ab->widget)
        tabs->setCurrentWidget(ab->widget);
  }
  // Create leaves b.client unset, so the defaults would report no children; this and ChildParent
  // answer from the tab widget instead.
  bool HoldsChildren(const Binding&) const override { return true; }
  QWidget* ChildParent(const Binding& b) const override { return b.widget; }
  // The tab is appended at the end; the next Sync moves it to its page's index.
  void AddChild(Binding& b, Binding& child) const override {
    if (auto* tabs = qobject_cast<QTabWidget*>(b.widget.data()))
      tabs->addTab(child.widget, Q(child.control->Caption()));
  }
  void RemoveChild(Binding& b, Binding& child) const override {
    // removeTab takes the page out without deleting it, and ignores the -1 that indexOf gives for
    // a widget that is not a page.
    if (auto* tabs = qobject_cast<QTabWidget*>(b.widget.data()); tabs && child.widget)
      tabs->removeTab(tabs->indexOf(child.widget));
  }
};

const ContainerBinding kContainer(Flow::Rows);
const ContainerBinding kToolBar(Flow::Line);
const ContainerBinding kRowPanel(Flow::Fields);
const TabSheetBinding kTabSheet{};
const PanelBinding kPanel{};
const GroupBoxBinding kGroupBox{};
const StatusBarBinding kStatusBar{};
const PageControlBinding kPageControl{};

}  // namespace

const Binder& ContainerBinder() { return kContainer; }
const Binder& ToolBarBinder() { return kToolBar; }
const Binder& RowPanelBinder() { return kRowPanel; }
const Binder& TabSheetBinder() { return kTabSheet; }
const Binder& PanelBinder() { return kPanel; }
const Binder& GroupBoxBinder() { return kGroupBox; }
const Binder& StatusBarBinder() { return kStatusBar; }
const Binder& PageControlBinder() { return kPageControl; }

}  // namespace qtforms
