// The person's input on the form windows (input.h): keys go to the form as
// key presses, presses and context menus to the control under the pointer,
// menu items clicked to the model's items.
#include "platform/qtforms/input.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>

#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/qtforms/binder.h"
#include "platform/qtforms/qt_text.h"

namespace qtforms {
namespace {

// Virtual-key code of a Qt key; 0 for keys the model has no code for.
WORD VirtualKey(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<WORD>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<WORD>('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return static_cast<WORD>(VK_F1 + (key - Qt::Key_F1));
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
  }
}

// The application's event filter: keys and clicks on form windows go to the model.
class InputFilter : public QObject {
 public:
  explicit InputFilter(Renderer* renderer) : renderer_(renderer) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
        if (QApplication::activePopupWidget()) return false;
        return renderer_->HandleKey(widget, static_cast<QKeyEvent*>(event));
      case QEvent::MouseButtonPress: {
        TControl* control = renderer_->ControlOf(widget);
        Binding* b = control ? renderer_->BindingOf(control) : nullptr;
        if (!b || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        if (b->binder->OnPress() == PressAction::Click) {
          renderer_->Act(control, [control] { control->UserClick(); });
        } else if (b->binder->OnPress() == PressAction::Focus) {
          // The press focuses the control in the model, as on the desktop:
          // otherwise the next sync hands the focus back to the model's active
          // control while the button is held, and the button drops the click.
          auto* win = static_cast<TWinControl*>(control);
          renderer_->Act(control, [win] {
            if (win->CanFocus() && win->ParentForm() && win->ParentForm()->Visible())
              InvokeEvent(win, [win] { win->SetFocus(); });
          });
        }
        return false;
      }
      case QEvent::ContextMenu: {
        TControl* control = renderer_->ControlOf(widget);
        TPopupMenu* menu = nullptr;
        for (TControl* c = control; c && !menu; c = c->Parent()) menu = c->PopupMenu();
        if (!menu || !menu->AutoPopup()) return false;
        QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
        renderer_->Act(control, [menu, at] { menu->Popup(at.x(), at.y()); });
        QMenu popup;
        FillMenu(renderer_, &popup, menu->Items(), control);
        popup.exec(at);
        return true;
      }
      default: return false;
    }
  }

 private:
  Renderer* renderer_;
};

}  // namespace

QObject* NewInputFilter(Renderer* renderer) { return new InputFilter(renderer); }

void FillMenu(Renderer* renderer, QMenu* menu, TMenuItem* items, TControl* source) {
  menu->clear();
  for (int i = 0; i < items->Count(); ++i) {
    TMenuItem* item = items->Items(i);
    if (!item->Visible()) continue;
    if (item->IsLine()) {
      menu->addSeparator();
      continue;
    }
    if (item->Count() > 0) {
      QMenu* sub = menu->addMenu(Q(item->Caption()));
      sub->setEnabled(item->Enabled());
      FillMenu(renderer, sub, item, source);
      continue;
    }
    QAction* action = menu->addAction(Q(item->Caption()));
    action->setEnabled(item->Enabled());
    action->setCheckable(item->Checked());
    action->setChecked(item->Checked());
    if (item->ShortCut() != scNone)
      action->setShortcut(QKeySequence(Q(ShortCutToText(item->ShortCut()))));
    action->setShortcutContext(Qt::WidgetShortcut);  // shortcuts reach the model as keys
    QObject::connect(action, &QAction::triggered, menu, [renderer, item, source] {
      renderer->Act(source, [item] { item->Click(); });
    });
  }
}

bool Renderer::HandleKey(QWidget* target, QKeyEvent* event) {
  auto* window = dynamic_cast<FormWindow*>(target->window());
  if (!window || WindowOf(window->Form()) != window || syncing_) return false;
  int key = event->key();
  if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta)
    return true;
  TShiftState shift;
  Qt::KeyboardModifiers mods = event->modifiers();
  if (mods & Qt::ShiftModifier || key == Qt::Key_Backtab) shift.Include(ssShift);
  if (mods & Qt::ControlModifier) shift.Include(ssCtrl);
  if (mods & Qt::AltModifier) shift.Include(ssAlt);
  WORD vk = VirtualKey(key);
  char32_t ch = 0;
  QString text = event->text();
  if (!text.isEmpty()) {
    char32_t c = text.toUcs4().value(0);
    if (c >= 0x20 && c != 0x7F) ch = c;
  }
  // A letter's case is the character's (Caps Lock, or a key sent without Shift).
  if (vk >= 'A' && vk <= 'Z' && ch && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
    if (ch == vk) shift.Include(ssShift);
    else if (ch == static_cast<char32_t>(vk + ('a' - 'A'))) shift = TShiftState{};
  }
  TForm* form = window->Form();
  Act(form, [&] {
    if (vk) form->PressKey(vk, shift);
    // A character the key makes that the form does not make of it by itself.
    if (ch && (!vk || KeyChar(vk, shift) != ch) && !shift.Contains(ssCtrl) &&
        !shift.Contains(ssAlt) && WindowOf(form))
      form->PressChar(ch);
  });
  return true;
}

}  // namespace qtforms
