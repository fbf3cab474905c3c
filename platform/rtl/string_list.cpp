// TStringList: lines, "name=value" pairs, the Text / CommaText forms, sorting
// and files. Comparisons are case-insensitive (Latin-1 letters included)
// unless CaseSensitive is set. Refuses out-of-range indexes and, on sorted
// lists, Insert and (under dupError) duplicates, with EListError.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/rtl/classes.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

// Stores lines in one vector and converts them to and from line-broken, delimited and name=value
// text. Methods that alter the lines end in Changed, which runs OnChange when it is set. While the
// list is sorted, Add finds its place by binary search, and calls that replace the whole content
// sort it again. Assignment copies only the lines: sorting, duplicate and delimiter settings stay
// those of the target.
TStringList& TStringList::operator=(const TStringList& other) {
  if (this != &other) Assign(other);
  return *this;
}

void TStringList::Assign(const TStringList& other) {
  items_ = other.items_;
  if (sorted_) Sort();
  Changed();
}

// `allow_end` admits the position just past the last line, which is valid for inserting. On an
// empty list the limit is otherwise -1, so every index is refused.
void TStringList::CheckIndex(int index, bool allow_end) const {
  const int limit = allow_end ? Count() : Count() - 1;
  if (index < 0 || index > limit)
    throw EListError("Índice da lista fora dos limites (" + std::to_string(index) + ")");
}

const std::string& TStringList::Get(int index) const {
  CheckIndex(index, false);
  return items_[index];
}

void TStringList::Changed() {
  if (OnChange) OnChange();
}

int TStringList::Compare(const std::string& a, const std::string& b) const {
  return case_sensitive_ ? CompareStr(a, b) : AnsiCompareText(a, b);
}

// Needs lines already ordered by Compare. `index` receives the first equal line, or the place
// where `s` belongs: in a, b, b, d a search for b gives 1, and one for c gives 3 and false.
bool TStringList::Find(const std::string& s, int& index) const {
  int lo = 0, hi = Count() - 1;
  bool found = false;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int c = Compare(items_[mid], s);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) found = true;  // keep going left: the first of equal lines
    }
  }
  index = lo;
  return found;
}

void TStringList::SetStrings(int index, const std::string& value) {
  CheckIndex(index, false);
  // Overwriting a line in place could break the order that Find relies on.
  if (sorted_) throw EListError("Operação não permitida em lista ordenada");
  items_[index] = value;
  Changed();
}

// Duplicates are checked only on a sorted list. dupIgnore returns the index of the line already
// there and stores nothing; otherwise an accepted duplicate goes before its equals.
int TStringList::Add(const std::string& s) {
  int index = Count();
  if (sorted_) {
    if (Find(s, index)) {
      if (duplicates_ == dupIgnore) return index;
      if (duplicates_ == dupError) throw EListError("A lista não permite duplicatas");
    }
  }
  items_.insert(items_.begin() + index, s);
  Changed();
  return index;
}

// Goes through Add so that order and duplicate rules hold for each line; OnChange runs once per
// line stored.
void TStringList::AddStrings(const TStringList& other) {
  for (const std::string& s : other.items_) Add(s);
}

void TStringList::Insert(int index, const std::string& s) {
  if (sorted_) throw EListError("Operação não permitida em lista ordenada");
  CheckIndex(index, true);
  items_.insert(items_.begin() + index, s);
  Changed();
}

void TStringList::Delete(int index) {
  CheckIndex(index, false);
  items_.erase(items_.begin() + index);
  Changed();
}

void TStringList::Clear() {
  if (items_.empty()) return;
  items_.clear();
  Changed();
}

void TStringList::Exchange(int a, int b) {
  CheckIndex(a, false);
  CheckIndex(b, false);
  std::swap(items_[a], items_[b]);
  Changed();
}

// `to` is the final index, counted after the line is taken out: moving 0 to 2 in a, b, c, d gives
// b, c, a, d.
void TStringList::Move(int from, int to) {
  CheckIndex(from, false);
  CheckIndex(to, false);
  std::string s = std::move(items_[from]);
  items_.erase(items_.begin() + from);
  items_.insert(items_.begin() + to, std::move(s));
  Changed();
}

int TStringList::IndexOf(const std::string& s) const {
  if (sorted_) {
    int index = 0;
    return Find(s, index) ? index : -1;
  }
  for (int i = 0; i < Count(); ++i)
    if (Compare(items_[i], s) == 0) return i;
  return -1;
}

// The last line gets a line break too; SetText does not read that as an extra empty line.
std::string TStringList::Text() const {
  size_t size = 0;
  for (const std::string& s : items_) size += s.size() + 2;
  std::string out;
  out.reserve(size);
  for (const std::string& s : items_) {
    out += s;
    out += "\r\n";
  }
  return out;
}

void TStringList::SetText(const std::string& text) {
  items_.clear();
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      items_.push_back(text.substr(start));
      break;
    }
    items_.push_back(text.substr(start, end - start));
    // CR LF is one break, a lone CR or LF also counts as one, and two breaks in a row give an
    // empty line.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  if (sorted_) Sort();
  Changed();
}

std::string TStringList::DelimitedText() const {
  std::string out;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (i) out += Delimiter;
    const std::string& s = items_[i];
    // Unquoted, a list of one empty line would give empty text, which reads back as no lines at
    // all.
    bool needs_quotes = s.empty() && !StrictDelimiter;
    for (char c : s)
      if (c == Delimiter || c == QuoteChar || (!StrictDelimiter && static_cast<unsigned char>(c) <= ' '))
        needs_quotes = true;
    if (!needs_quotes) {
      out += s;
      continue;
    }
    out += QuoteChar;
    for (char c : s) {
      out += c;
      // A quote inside a quoted item is doubled, which SetDelimitedText turns back into one.
      if (c == QuoteChar) out += QuoteChar;
    }
    out += QuoteChar;
  }
  return out;
}

void TStringList::SetDelimitedText(const std::string& text) {
  std::vector<std::string> items;
  // Unless StrictDelimiter is set, blanks separate items just as the delimiter does: "a b,c" gives
  // a, b and c.
  const auto blank = [&](char c) { return !StrictDelimiter && static_cast<unsigned char>(c) <= ' '; };
  size_t i = 0;
  while (i < text.size() && blank(text[i])) ++i;
  while (i < text.size()) {
    std::string item;
    if (text[i] == QuoteChar) {
      ++i;
      while (i < text.size()) {
        if (text[i] == QuoteChar) {
          if (i + 1 < text.size() && text[i + 1] == QuoteChar) {
            item += QuoteChar, i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      while (i < text.size() && text[i] != Delimiter && !blank(text[i])) item += text[i++];
    }
    // An item may be empty: in "a,,b" the second pass starts on a delimiter, takes no characters
    // and stores an empty line.
    items.push_back(item);
    while (i < text.size() && blank(text[i])) ++i;
    if (i < text.size() && text[i] == Delimiter) {
      ++i;
      while (i < text.size() && blank(text[i])) ++i;
      if (i == text.size()) items.emplace_back();  // a final delimiter ends an empty item
    }
  }
  items_ = std::move(items);
  if (sorted_) Sort();
  Changed();
}

std::string TStringList::CommaText() const {
  // The delimiter settings are fields and this method is const, so the comma form is set up on a
  // copy.
  TStringList copy(*this);
  copy.Delimiter = ',', copy.QuoteChar = '"', copy.StrictDelimiter = false;
  return copy.DelimitedText();
}

void TStringList::SetCommaText(const std::string& text) {
  const char delimiter = Delimiter, quote = QuoteChar;
  const bool strict = StrictDelimiter;
  Delimiter = ',', QuoteChar = '"', StrictDelimiter = false;
  SetDelimitedText(text);
  Delimiter = delimiter, QuoteChar = quote, StrictDelimiter = strict;
}

std::string TStringList::Names(int index) const {
  const std::string& s = Get(index);
  const size_t at = s.find(NameValueSeparator);
  return at == std::string::npos ? std::string() : s.substr(0, at);
}

// Splits at the first separator, so "a=b=c" has the value "b=c". A line without one gives an empty
// string, the same as an empty value.
std::string TStringList::ValueFromIndex(int index) const {
  const std::string& s = Get(index);
  const size_t at = s.find(NameValueSeparator);
  return at == std::string::npos ? std::string() : s.substr(at + 1);
}

// Searches line by line even when sorted, because the order is that of whole lines, not of names.
// Lines without a separator are skipped.
int TStringList::IndexOfName(const std::string& name) const {
  for (int i = 0; i < Count(); ++i) {
    const size_t at = items_[i].find(NameValueSeparator);
    if (at != std::string::npos && Compare(items_[i].substr(0, at), name) == 0) return i;
  }
  return -1;
}

std::string TStringList::Values(const std::string& name) const {
  const int index = IndexOfName(name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

void TStringList::SetValues(const std::string& name, const std::string& value) {
  const int index = IndexOfName(name);
  // An empty value removes the line, or does nothing when the name is absent.
  if (value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  const std::string line = name + NameValueSeparator + value;
  if (index < 0) {
    Add(line);
  } else if (sorted_) {
    // The new value may sort elsewhere, so the line is taken out and added again.
    items_.erase(items_.begin() + index);
    Add(line);
  } else {
    items_[index] = line;
    Changed();
  }
}

// Sorts only when switching from unsorted to sorted; switching off leaves the lines in their
// current order.
void TStringList::SetSorted(bool sorted) {
  if (sorted && !sorted_) {
    sorted_ = true;
    Sort();
  }
  sorted_ = sorted;
}

void TStringList::Sort() {
  // A stable sort keeps lines that compare equal, such as "ABC" and "abc" without case
  // sensitivity, in their previous order.
  std::stable_sort(items_.begin(), items_.end(),
                   [this](const std::string& a, const std::string& b) { return Compare(a, b) < 0; });
  Changed();
}

void TStringList::LoadFromFile(const std::string& file_name) {
  // Binary mode hands the line breaks to SetText unchanged.
  std::ifstream in(file_name, std::ios::binary);
  if (!in) throw EFOpenError("Não foi possível abrir o arquivo \"" + file_name + "\"");
  std::ostringstream content;
  content << in.rdbuf();
  std::string text = content.str();
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // byte-order mark
  SetText(text);
}

void TStringList::SaveToFile(const std::string& file_name) const {
  std::ofstream out(file_name, std::ios::binary | std::ios::trunc);
  if (!out) throw EFOpenError("Não foi possível criar o arquivo \"" + file_name + "\"");
  const std::string text = Text();
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) throw EFOpenError("Não foi possível gravar o arquivo \"" + file_name + "\"");
}
