// Edit masks in the original platform's format "mask;save-literals;blank":
// 0 digit, 9 digit or blank, # digit, sign or blank, L letter, l letter or
// blank, A letter or digit, a the same or blank, C any character, c any or
// blank; '>' upper-cases what follows, '<' lower-cases, "<>" stops; '\' makes
// the next character a literal; '!' is accepted and has no effect here. Every
// other character is a literal the edit shows in place. The edit text holds
// one character per position (the blank character where nothing was typed);
// the text the control gives (and a data-aware edit stores) has blanks as
// spaces and keeps the literals only when save-literals is not 0.
#pragma once

#include <string>
#include <vector>

class TEditMask {
 public:
  TEditMask() = default;
  explicit TEditMask(const std::string& mask);

  bool Empty() const { return slots_.empty(); }
  int Length() const { return static_cast<int>(slots_.size()); }
  bool IsLiteral(int pos) const { return slots_[pos].literal; }
  bool SaveLiterals() const { return save_literals_; }
  char32_t Blank() const { return blank_; }

  // `ch` as it goes into position `pos` (case applied), or 0 when refused there.
  char32_t Accept(int pos, char32_t ch) const;
  // The edit text of a text: literals in place, its characters in the
  // positions in order (a blank or space leaves the position blank).
  std::vector<char32_t> Fit(const std::string& text) const;
  // The control's text of an edit text.
  std::string TextOf(const std::vector<char32_t>& edit) const;
  // The same mask for Qt's QLineEdit::setInputMask.
  std::string QtInputMask() const;

 private:
  struct Slot {
    bool literal = false;
    char32_t ch = 0;   // the literal, or the mask character
    int char_case = 0;  // 1 upper, 2 lower
  };
  std::vector<Slot> slots_;
  bool save_literals_ = true;
  char32_t blank_ = U'_';
};
