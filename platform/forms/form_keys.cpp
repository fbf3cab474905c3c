// Keyboard delivery of a form, in the original platform's order: menu
// shortcuts of the menus serving the focused control, then dialog keys
// (Tab moves the focus, Enter clicks the focused or default button, Esc the
// cancel button) unless the control wants the key, then OnKeyDown of the form
// (with KeyPreview) and of the control, then the character the key types.
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/forms/page_controls.h"
#include "platform/forms/std_controls.h"
#include "platform/rtl/utf8.h"

// A result of 0 means the key types no character, and DeliverKey then skips the character stage.
// Without Shift, 'A' (65) becomes 65 + 32 = 97, 'a'.
char32_t KeyChar(WORD key, TShiftState shift) {
  if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return 0;
  switch (key) {
    case VK_RETURN: return U'\r';
    case VK_ESCAPE: return 0x1B;
    case VK_BACK: return 0x08;
    case VK_TAB: return U'\t';
    case VK_SPACE: return U' ';
    default: break;
  }
  if (key >= 'A' && key <= 'Z') return shift.Contains(ssShift) ? key : key + ('a' - 'A');
  if (key >= '0' && key <= '9' && !shift.Contains(ssShift)) return key;
  return 0;
}

namespace {

// Depth first: siblings come in Controls order, and a container's buttons come before those of its
// next sibling. DialogKey clicks the first match, so this order decides between two default
// buttons.
void CollectButtons(const TWinControl* parent, std::vector<TButton*>& out) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    if (auto* b = dynamic_cast<TButton*>(c)) out.push_back(b);
    if (auto* w = dynamic_cast<TWinControl*>(c)) CollectButtons(w, out);
  }
}

}  // namespace

bool TForm::IsShortCut(TWinControl* target, TShortCut shortcut) {
  if (shortcut == scNone) return false;
  // The walk goes from the focused control outwards, so for the same shortcut the innermost pop-up
  // menu wins over outer ones and over the main menu.
  for (TControl* c = target; c; c = c->Parent())
    if (c->PopupMenu() && c->PopupMenu()->IsShortCut(shortcut)) return true;
  TMainMenu* menu = Menu();
  return menu && menu->IsShortCut(shortcut);
}

bool TForm::DialogKey(WORD key, TShiftState shift, TWinControl* target) {
  if (target->WantsKey(key)) return false;
  if (key == VK_TAB && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
    // The result is ignored: Tab is used up even when no other control can take the focus.
    SelectNext(active_control_, !shift.Contains(ssShift), true);
    return true;
  }
  // Ctrl+Tab on a control inside a page control turns its page.
  if (key == VK_TAB && shift.Contains(ssCtrl) && !shift.Contains(ssAlt) && target != this)
    for (TWinControl* c = target->Parent(); c; c = c->Parent())
      if (auto* paginas = dynamic_cast<TPageControl*>(c)) {
        // KeyDownDefault reports that it used the key by setting it to 0, hence the copy. Only the
        // nearest enclosing page control is asked, and its answer is final.
        WORD tecla = key;
        paginas->KeyDownDefault(tecla, shift);
        return tecla == 0;
      }
  // Ctrl+Tab with no enclosing page control also ends here, because the shift state is not empty.
  if (!shift.Empty() || (key != VK_RETURN && key != VK_ESCAPE)) return false;
  auto* focused_button = dynamic_cast<TButton*>(active_control_);
  if (key == VK_RETURN && focused_button && focused_button->CanFocus()) {
    focused_button->Click();
    return true;
  }
  std::vector<TButton*> buttons;
  CollectButtons(this, buttons);
  for (TButton* b : buttons) {
    // A focused button keeps Enter from reaching the default button, even if the focused one could
    // not be clicked above. Esc does not depend on the focus.
    bool fires = key == VK_RETURN ? (b->Default() && !focused_button) : b->Cancel();
    if (fires && b->CanFocus()) {
      // Returning straight after the click means that no pointer in the list is used once the
      // handler has run.
      b->Click();
      return true;
    }
  }
  return false;
}

// Each stage may set `key` to 0 to stop the ones after it, or change it for them; the typed
// character is worked out from whatever value is left.
void TForm::DeliverKey(WORD& key, TShiftState shift) {
  TWinControl* target = active_control_ ? active_control_ : this;
  if (IsShortCut(target, ShortCut(key, shift))) return;
  if (DialogKey(key, shift, target)) return;
  if (key_preview_ && OnKeyDown) {
    OnKeyDown(this, key, shift);
    if (key == 0) return;
  }
  if (target != this && target->OnKeyDown) {
    target->OnKeyDown(target, key, shift);
    if (key == 0) return;
  }
  if (target != this) target->KeyDownDefault(key, shift);
  if (key == 0) return;
  char32_t ch = KeyChar(key, shift);
  if (ch) DeliverChar(ch);
}

// The character passes along by reference, so the control sees a replacement made by the form's
// OnKeyPress, and 0 drops it.
void TForm::DeliverChar(char32_t& ch) {
  TWinControl* target = active_control_ ? active_control_ : this;
  if (key_preview_ && OnKeyPress) {
    OnKeyPress(this, ch);
    if (ch == 0) return;
  }
  if (target != this && target->OnKeyPress) {
    target->OnKeyPress(target, ch);
    if (ch == 0) return;
  }
  if (target != this) target->KeyPressDefault(ch);
}

void TForm::PressKey(WORD key, TShiftState shift) {
  ApplicationOf(this)->Invoke(this, [&] {
    WORD k = key;
    DeliverKey(k, shift);
  });
}

void TForm::PressChar(char32_t ch) {
  ApplicationOf(this)->Invoke(this, [&] {
    char32_t c = ch;
    DeliverChar(c);
  });
}

// Characters enter at DeliverChar, so shortcuts, dialog keys and OnKeyDown are not involved: a
// '\r' in the text clicks no default button. Each character is an event of its own.
void TForm::TypeText(const std::string& text) {
  size_t pos = 0;
  while (pos < text.size()) PressChar(utf8::Next(text, pos));
}
