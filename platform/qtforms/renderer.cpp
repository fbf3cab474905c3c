// The renderer (renderer.h): windows for shown forms, the bindings of
// controls to widgets (built by each kind's binder), the re-reading of the
// model, and the loops of modal forms.
#include "platform/qtforms/renderer.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <iostream>

#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/qtforms/binder.h"
#include "platform/qtforms/input.h"
#include "platform/qtforms/look.h"
#include "platform/qtforms/qt_text.h"

namespace qtforms {

// ---- Renderer ----------------------------------------------------------------------------------

Renderer::Renderer() {
  // Unless code outside a user action calls a sync itself, only the timer brings its model changes
  // to the widgets, so the model is re-read every 100 ms.
  AddControlObserver(this);
  filter_ = NewInputFilter(this);
  qApp->installEventFilter(filter_);
  QObject::connect(&timer_, &QTimer::timeout, [this] { SyncAll(); });
  timer_.start(100);
}

// The observer, the timer and the event filter are unhooked before anything is deleted, so none of
// them can call into a renderer that is half gone.
Renderer::~Renderer() {
  RemoveControlObserver(this);
  timer_.stop();
  qApp->removeEventFilter(filter_);
  delete filter_;
  for (auto& [form, window] : windows_) delete window;
  windows_.clear();
  bindings_.clear();
}

FormWindow* Renderer::WindowOf(const TForm* form) const {
  auto it = windows_.find(form);
  return it == windows_.end() ? nullptr : it->second;
}

Binding* Renderer::BindingOf(const TControl* control) const {
  auto it = bindings_.find(control);
  return it == bindings_.end() ? nullptr : it->second.get();
}

// Climbs from the widget to the nearest registered parent, so a click on an inner part still finds
// its control. A form's window is recognised by its type and answers with its form, which is null
// after Detach.
TControl* Renderer::ControlOf(const QWidget* widget) const {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    auto it = controls_.find(w);
    if (it != controls_.end()) return it->second;
    if (auto* window = dynamic_cast<const FormWindow*>(w)) return window->Form();
  }
  return nullptr;
}

void Renderer::FormVisibleChanged(TForm& form, bool visible) {
  FormWindow* window = WindowOf(&form);
  if (!visible) {
    if (!window) return;
    ControlDestroyed(form);  // the window goes; a new one is built at the next show
    return;
  }
  if (window) return;
  window = new FormWindow(this, &form);
  window->setObjectName(Q(form.Name()));
  windows_[&form] = window;
  auto binding = std::make_unique<Binding>();
  binding->control = &form;
  binding->binder = &ContainerBinder();
  binding->widget = window;
  binding->client = window->Client();
  binding->window = window;
  Binding& b = *binding;
  bindings_[&form] = std::move(binding);
  BuildChildren(b);
  // Qt takes up a change of modality only when the window is next shown, so this comes before the
  // show below.
  if (form.Modal()) window->setWindowModality(Qt::ApplicationModal);
  // Fills the widgets from the model before the size hint is asked for. `sized` is still false, so
  // this pass leaves the window's size alone.
  SyncWindow(window);
  // Each side falls back to the hint by itself: a form of width 500 and height 0 with a hint of
  // 300 x 200 opens at 500 x 200.
  QSize size(form.Width() > 0 ? form.Width() : 0, form.Height() > 0 ? form.Height() : 0);
  QSize hint = window->sizeHint().expandedTo(QSize(360, 120));
  window->resize(size.width() > 0 ? size.width() : hint.width(),
                 size.height() > 0 ? size.height() : hint.height());
  switch (form.Position()) {
    case poScreenCenter:
    case poDesktopCenter:
    case poMainFormCenter:
    case poOwnerFormCenter:
      if (QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
      break;
    default:
      // A form at 0, 0 counts as having no position, and the window system places it.
      if (form.Left() > 0 || form.Top() > 0) window->move(form.Left(), form.Top());
      break;
  }
  if (form.WindowState() == wsMaximized) window->showMaximized();
  else window->show();
  window->sized = true;
  SyncWindow(window);
}

// Also the way a form is hidden. A form takes its window and all bindings of that window with it;
// another control goes through Forget, which takes down its own subtree.
void Renderer::ControlDestroyed(TControl& control) {
  auto it = bindings_.find(&control);
  if (it == bindings_.end()) return;
  if (auto* form = dynamic_cast<FormWindow*>(it->second->widget.data());
      form && form->Form() == &control) {
    // The whole window: every binding of it goes.
    for (auto b = bindings_.begin(); b != bindings_.end();) {
      // The loop erases the entry `it` points to as well, so the code after it relies on `form`
      // alone.
      if (b->second->window == form) {
        b->second->binder->Release(*b->second);
        if (b->second->widget) controls_.erase(b->second->widget);
        if (b->second->inner) controls_.erase(b->second->inner);
        b = bindings_.erase(b);
      } else {
        ++b;
      }
    }
    // The key comes from Form(), so the entry goes before Detach clears it. The window is deleted
    // later because one of its own event handlers may still be running.
    windows_.erase(form->Form());
    form->Detach();
    form->hide();
    form->deleteLater();
    return;
  }
  Forget(&control);
}

void Renderer::Forget(TControl* control) {
  auto it = bindings_.find(control);
  if (it == bindings_.end()) return;
  // Bindings of controls inside go first.
  std::vector<TControl*> inside;
  // Collected first, because the recursive Forget erases from bindings_, which must not happen
  // while this loop walks it.
  for (auto& [c, b] : bindings_)
    if (b->parent == control) inside.push_back(b->control);
  for (TControl* c : inside) Forget(c);
  it = bindings_.find(control);
  Binding& b = *it->second;
  // The parent's binder lets go of the child while the child's binding and widget still exist.
  if (Binding* parent = b.parent ? BindingOf(b.parent) : nullptr) parent->binder->RemoveChild(*parent, b);
  b.binder->Release(b);
  if (b.widget) {
    controls_.erase(b.widget);
    b.widget->hide();
    // Deletion waits for the event loop; without a parent the widget has left the window at once.
    b.widget->setParent(nullptr);
    b.widget->deleteLater();
  }
  if (b.inner) controls_.erase(b.inner);
  bindings_.erase(it);
}

void Renderer::BuildChildren(Binding& parent) {
  auto* win = dynamic_cast<TWinControl*>(parent.control);
  if (!win) return;
  for (int i = 0; i < win->ControlCount(); ++i) {
    TControl* child = win->Controls(i);
    // Children already bound are skipped, so a repeated call makes no second widget.
    if (!BindingOf(child)) Create(child, parent);
  }
}

Binding& Renderer::Create(TControl* control, Binding& parent) {
  auto binding = std::make_unique<Binding>();
  Binding& b = *binding;
  b.control = control;
  b.binder = &BinderOf(control);
  b.window = parent.window;
  b.parent = static_cast<TWinControl*>(parent.control);
  // Entered before the binder runs, so BindingOf already finds it. `b` stays valid when the map
  // grows, since the Binding itself lives on the heap.
  bindings_[control] = std::move(binding);
  b.binder->Create(*this, b, parent.binder->ChildParent(parent));
  b.widget->setObjectName(Q(control->Name()));
  // Qt gives focus by click only; its own Tab chain passes these widgets by.
  if (b.binder->TakesFocus()) b.binder->FocusWidget(b)->setFocusPolicy(Qt::ClickFocus);
  controls_[b.widget] = control;
  if (b.inner) controls_[b.inner] = control;
  parent.binder->AddChild(parent, b);
  BuildChildren(b);
  return b;
}

// ---- Sync -----------------------------------------------------------------------------------

void Renderer::ReportFailure(const char* what) { std::cerr << "quillet: " << what << std::endl; }

void Renderer::AfterUserAction(TControl*) {
  for (auto& [form, window] : std::unordered_map<const TForm*, FormWindow*>(windows_))
    ApplicationOf(form)->ProcessMessages();
  SyncAll();
}

void Renderer::SyncAll() {
  // SyncWindow sets this flag. It stops a nested pass, and Act tests it too, so signals from
  // widgets being filled are not taken for user actions.
  if (syncing_) return;
  // Walks a copy, because a sync may change windows_; the second look-up skips a window removed or
  // replaced since the copy was made.
  for (auto& [form, window] : std::unordered_map<const TForm*, FormWindow*>(windows_))
    if (WindowOf(form) == window) SyncWindow(window);
  // A loop's form ends only between the user actions of its own level, never
  // while one of its handlers waits in a dialog.
  for (const ModalLoop& m : std::vector<ModalLoop>(modal_loops_)) {
    // A dialog opened by a click has depth 1. While it idles acting_ is 1 and it may end; while a
    // click inside it is handled acting_ is 2 and it is passed over.
    if (m.depth != acting_) continue;
    if (!m.form->ModalEnded() && m.form->ModalResult() != mrNone) {
      // Raised so that a sync set off by CheckModalEnd passes over the loops of this level.
      ++acting_;
      m.form->CheckModalEnd();
      --acting_;
    }
    if (m.form->ModalEnded()) m.loop->quit();
  }
}

void Renderer::SyncWindow(FormWindow* window) {
  // Clears the flag on every way out, the early return and exceptions included; left set, it would
  // block all later syncs and user actions.
  struct Guard {
    bool& flag;
    Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(syncing_);
  TForm* form = window->Form();
  Binding* b = BindingOf(form);
  if (!b) return;
  window->setWindowTitle(Q(form->Caption()));
  window->setEnabled(form->Enabled());
  if (window->sized && form->Width() > 0 && form->Height() > 0 &&
      (form->Width() != window->width() || form->Height() != window->height()))
    window->resize(form->Width(), form->Height());
  SyncChildren(*b);
  // Focus follows the form's active control.
  if (TWinControl* active = form->ActiveControl()) {
    if (Binding* ab = BindingOf(active)) {
      QWidget* w = ab->binder->FocusWidget(*ab);
      if (w && w->isVisible() && QApplication::focusWidget() != w) w->setFocus(Qt::OtherFocusReason);
    }
  }
}

void Renderer::SyncChildren(Binding& b) {
  auto* win = dynamic_cast<TWinControl*>(b.control);
  if (!win || !b.binder->HoldsChildren(b)) return;
  for (int i = 0; i < win->ControlCount(); ++i) {
    TControl* child = win->Controls(i);
    Binding* cb = BindingOf(child);
    if (cb && cb->parent != win) {
      Forget(child);  // moved to another parent: built again there
      cb = nullptr;
    }
    // Controls added since the last pass get their widgets here.
    if (!cb) cb = &Create(child, b);
    SyncControl(*cb);
    SyncChildren(*cb);
  }
}

void Renderer::SyncControl(Binding& b) {
  TControl* c = b.control;
  QWidget* w = b.widget;
  if (!w) return;
  // isVisibleTo asks about the widget's own state. isVisible would be false for everything inside
  // a hidden parent and cause a needless call at each pass.
  if (b.binder->FollowsVisible() && w->isVisibleTo(w->parentWidget()) != c->Visible())
    w->setVisible(c->Visible());
  // The attribute means disabled, so equal values are a mismatch: not force-disabled (false) and
  // Enabled false leads to setEnabled(false). A disabled parent does not disturb the test.
  if (w->testAttribute(Qt::WA_ForceDisabled) == c->Enabled()) w->setEnabled(c->Enabled());
  ApplyLook(b);
  QString tip = c->ShowHint() || !c->Hint().empty() ? Q(c->Hint()) : QString();
  if (w->toolTip() != tip) w->setToolTip(tip);
  // The widget is not moved here: new bounds or alignment only invalidate the parent's layout,
  // which then places its controls again.
  if (b.left != c->Left() || b.top != c->Top() || b.width != c->Width() ||
      b.height != c->Height() || b.align != c->Align()) {
    b.left = c->Left();
    b.top = c->Top();
    b.width = c->Width();
    b.height = c->Height();
    b.align = c->Align();
    if (w->parentWidget() && w->parentWidget()->layout()) w->parentWidget()->layout()->invalidate();
  }
  b.binder->Sync(*this, b);
}

// ---- Loops ----------------------------------------------------------------------------------

void Renderer::RunModal(TForm& form) {
  if (!WindowOf(&form)) FormVisibleChanged(form, true);
  QEventLoop loop;
  modal_loops_.push_back({&form, &loop, acting_});
  // `loop` is a local, so its entry must leave modal_loops_ however this method ends, by exception
  // too.
  struct Pop {
    std::vector<ModalLoop>& loops;
    QEventLoop* loop;
    ~Pop() {
      loops.erase(std::remove_if(loops.begin(), loops.end(),
                                 [this](const ModalLoop& m) { return m.loop == loop; }),
                  loops.end());
    }
  } pop{modal_loops_, &loop};
  SyncAll();
  // The form may have ended during the sync, and a quit() before exec() has no effect, so entering
  // the loop then would hang.
  if (!form.ModalEnded()) loop.exec();
}

void Renderer::RunWhileFormsShown() {
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, &loop, [this, &loop] {
    bool any = false;
    // Qt counts a minimised window as visible, so minimising the last form does not end the
    // program's loop.
    for (auto& [form, window] : windows_) any = any || window->isVisible();
    if (!any) loop.quit();
  });
  check.start(100);
  loop.exec();
}

}  // namespace qtforms
