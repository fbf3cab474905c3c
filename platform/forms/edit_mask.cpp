// Edit masks: parsing, what each position accepts, and the texts in and out.
#include "platform/forms/edit_mask.h"

#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"

namespace {
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsLetter(char32_t c) {
  if (c < 0x80) return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
  // Past ASCII, everything from 0xC0 up counts as a letter except the multiplication sign (0xD7)
  // and the division sign (0xF7).
  return c >= 0xC0 && c != 0xD7 && c != 0xF7;
}
bool IsMaskChar(char32_t c) { return std::u32string_view(U"09#LlAaCc").find(c) != std::u32string_view::npos; }

char32_t ChangeCase(char32_t c, int char_case) {
  if (char_case == 0) return c;
  std::string s = CodePointToString(c);
  s = char_case == 1 ? AnsiUpperCase(s) : AnsiLowerCase(s);
  size_t pos = 0;
  // Only the first code point of the converted text is kept, so a character fills exactly one
  // position whatever its case form.
  return utf8::Next(s, pos);
}
}  // namespace

TEditMask::TEditMask(const std::string& mask) {
  std::vector<char32_t> cps = StringToCodePoints(mask);
  // The last two ';' fields are the save-literals flag and the blank character.
  std::vector<size_t> semis;
  // A ';' right after a backslash belongs to the mask and separates nothing.
  for (size_t i = 0; i < cps.size(); ++i)
    if (cps[i] == U';' && (i == 0 || cps[i - 1] != U'\\')) semis.push_back(i);
  size_t end = cps.size();
  // With "00/00;1;_" the separators are at 5 and 7, so the mask proper is the first 5 characters,
  // the flag is at 6 and the blank at 8. Any earlier ';' stays in the mask as a literal.
  if (semis.size() >= 2) {
    end = semis[semis.size() - 2];
    size_t flag = end + 1, blank = semis.back() + 1;
    // Literals are dropped only when the field starts with '0'; an empty field keeps them.
    save_literals_ = !(flag < semis.back() && cps[flag] == U'0');
    if (blank < cps.size()) blank_ = cps[blank];
  } else if (semis.size() == 1) {
    end = semis[0];
    save_literals_ = !(end + 1 < cps.size() && cps[end + 1] == U'0');
  }
  int char_case = 0;
  for (size_t i = 0; i < end; ++i) {
    char32_t c = cps[i];
    // Must be tested before the lone '<', or "<>" would switch to lower case and then to upper.
    if (c == U'<' && i + 1 < end && cps[i + 1] == U'>') {
      char_case = 0;
      ++i;
    } else if (c == U'>') {
      char_case = 1;
    } else if (c == U'<') {
      char_case = 2;
    } else if (c == U'!') {
    } else if (c == U'\\' && i + 1 < end) {
      slots_.push_back({true, cps[++i], 0});
    } else {
      slots_.push_back({!IsMaskChar(c), c, char_case});
    }
  }
}

char32_t TEditMask::Accept(int pos, char32_t ch) const {
  // 0 doubles as the refusal value, so literal positions refuse whatever is typed.
  if (pos < 0 || pos >= Length() || slots_[pos].literal) return 0;
  bool ok = false;
  switch (slots_[pos].ch) {
    // The required and optional forms take the same characters; whether required positions are
    // filled is not checked here.
    case U'0':
    case U'9': ok = IsDigit(ch); break;
    case U'#': ok = IsDigit(ch) || ch == U'+' || ch == U'-'; break;
    case U'L':
    case U'l': ok = IsLetter(ch); break;
    case U'A':
    case U'a': ok = IsLetter(ch) || IsDigit(ch); break;
    default: ok = ch >= 0x20; break;
  }
  return ok ? ChangeCase(ch, slots_[pos].char_case) : 0;
}

std::vector<char32_t> TEditMask::Fit(const std::string& text) const {
  std::vector<char32_t> in = StringToCodePoints(text), out;
  size_t next = 0;
  for (int pos = 0; pos < Length(); ++pos) {
    const Slot& s = slots_[pos];
    if (s.literal) {
      // A literal in the text is used up only if it matches, so with mask "00/00" both "1234" and
      // "12/34" give "12/34".
      if (next < in.size() && in[next] == s.ch) ++next;
      out.push_back(s.ch);
      continue;
    }
    char32_t c = 0;
    if (next < in.size()) {
      // A refused character is used up too and leaves its position blank: "1x34" gives "1_/34".
      // Missing characters become blanks and surplus ones are dropped, so the result has Length()
      // entries.
      char32_t typed = in[next++];
      if (typed != blank_ && typed != U' ') c = Accept(pos, typed);
    }
    out.push_back(c ? c : blank_);
  }
  return out;
}

std::string TEditMask::TextOf(const std::vector<char32_t>& edit) const {
  std::string text;
  for (int pos = 0; pos < Length() && pos < static_cast<int>(edit.size()); ++pos) {
    if (slots_[pos].literal) {
      if (save_literals_) utf8::Append(text, edit[pos]);
    } else {
      // Blanks become spaces rather than vanishing, so that Fit puts later characters back in
      // their positions: without literals "1_/34" gives "1 34", which fits to "1_/34" again.
      utf8::Append(text, edit[pos] == blank_ ? U' ' : edit[pos]);
    }
  }
  return text;
}

std::string TEditMask::QtInputMask() const {
  std::string mask;
  int char_case = 0;
  for (const Slot& s : slots_) {
    if (s.char_case != char_case) {
      mask += s.char_case == 1 ? ">" : s.char_case == 2 ? "<" : "!";
      char_case = s.char_case;
    }
    if (s.literal) {
      // Literals that Qt would read as mask characters need a backslash.
      if (std::u32string_view(U"AaNnXx90Dd#HhBb><!\\[]{}").find(s.ch) != std::u32string_view::npos) mask += '\\';
      utf8::Append(mask, s.ch);
      continue;
    }
    switch (s.ch) {
      // Qt gives the two digits the opposite meaning: its '9' requires a digit and its '0' leaves
      // it optional.
      case U'0': mask += '9'; break;
      case U'9': mask += '0'; break;
      case U'#': mask += '#'; break;
      case U'L': mask += 'A'; break;
      case U'l': mask += 'a'; break;
      case U'A': mask += 'N'; break;
      case U'a': mask += 'n'; break;
      case U'C': mask += 'X'; break;
      default: mask += 'x'; break;
    }
  }
  mask += ';';
  utf8::Append(mask, blank_);
  return mask;
}
