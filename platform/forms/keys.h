// Keyboard vocabulary of the forms: virtual-key codes, shift states and menu
// shortcuts (key code in the low byte, modifier bits above it). Turning a
// shortcut into text and back lives in menus.cpp, beside the menus that use it.
// Only the keys the forms and their drivers press are named here.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

using WORD = uint16_t;
using TShortCut = uint16_t;

inline constexpr WORD VK_BACK = 0x08;
inline constexpr WORD VK_TAB = 0x09;
inline constexpr WORD VK_RETURN = 0x0D;
inline constexpr WORD VK_SHIFT = 0x10;
inline constexpr WORD VK_CONTROL = 0x11;
inline constexpr WORD VK_MENU = 0x12;
inline constexpr WORD VK_ESCAPE = 0x1B;
inline constexpr WORD VK_SPACE = 0x20;
inline constexpr WORD VK_PRIOR = 0x21;
inline constexpr WORD VK_NEXT = 0x22;
inline constexpr WORD VK_END = 0x23;
inline constexpr WORD VK_HOME = 0x24;
inline constexpr WORD VK_LEFT = 0x25;
inline constexpr WORD VK_UP = 0x26;
inline constexpr WORD VK_RIGHT = 0x27;
inline constexpr WORD VK_DOWN = 0x28;
inline constexpr WORD VK_INSERT = 0x2D;
inline constexpr WORD VK_DELETE = 0x2E;
inline constexpr WORD VK_F1 = 0x70;
inline constexpr WORD VK_F2 = 0x71;
inline constexpr WORD VK_F3 = 0x72;
inline constexpr WORD VK_F4 = 0x73;
inline constexpr WORD VK_F5 = 0x74;
inline constexpr WORD VK_F6 = 0x75;
inline constexpr WORD VK_F7 = 0x76;
inline constexpr WORD VK_F8 = 0x77;
inline constexpr WORD VK_F9 = 0x78;
inline constexpr WORD VK_F10 = 0x79;
inline constexpr WORD VK_F11 = 0x7A;
inline constexpr WORD VK_F12 = 0x7B;
// Letters and digits are their upper-case ASCII codes: 'S', '0'.

enum TShiftStateItem : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };

// A set of modifier keys: {ssCtrl}, {ssShift, ssCtrl}, {} for none.
class TShiftState {
 public:
  TShiftState() = default;
  TShiftState(std::initializer_list<TShiftStateItem> items) {
    for (TShiftStateItem i : items) bits_ |= i;
  }
  TShiftState(TShiftStateItem item) : bits_(item) {}
  bool Contains(TShiftStateItem item) const { return (bits_ & item) != 0; }
  void Include(TShiftStateItem item) { bits_ |= item; }
  bool Empty() const { return bits_ == 0; }
  unsigned Bits() const { return bits_; }
  bool operator==(const TShiftState&) const = default;

 private:
  unsigned bits_ = 0;
};

inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scNone = 0;

// Shortcut of a key with modifiers; key codes above 0xFF give scNone.
inline TShortCut ShortCut(WORD key, TShiftState shift) {
  if (key > 0xFF) return scNone;
  TShortCut sc = key;
  if (shift.Contains(ssShift)) sc |= scShift;
  if (shift.Contains(ssCtrl)) sc |= scCtrl;
  if (shift.Contains(ssAlt)) sc |= scAlt;
  return sc;
}

inline void ShortCutToKey(TShortCut sc, WORD& key, TShiftState& shift) {
  key = sc & 0xFF;
  shift = {};
  if (sc & scShift) shift.Include(ssShift);
  if (sc & scCtrl) shift.Include(ssCtrl);
  if (sc & scAlt) shift.Include(ssAlt);
}

// The character a key types on a form (Enter '\r', Esc 0x1B, Backspace 0x08,
// Tab, space, letters in the shift's case, unshifted digits); 0 when it types
// none, as with Ctrl and Alt combinations.
char32_t KeyChar(WORD key, TShiftState shift);

// "Ctrl+S", "Shift+Ctrl+Del", "Alt+Enter", "Ins", "Esc", "F3"; modifiers in
// any order, names case-insensitive, "Insert"/"Delete"/"Escape"/"Return" too.
// Text that names no key gives scNone.
TShortCut TextToShortCut(const std::string& text);
std::string ShortCutToText(TShortCut sc);
