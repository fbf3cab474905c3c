// TStringList: the string list of the run-time library (lines of SQL, the
// connection's "NAME=VALUE" parameters, file contents). Kept in one vector;
// Sorted lists keep their order on Add and look up by binary search.
// Objects attached to lines are not kept. TStrings names the same class.
#pragma once

#include <functional>
#include <string>
#include <vector>

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList {
 public:
  TStringList() = default;
  // A copy takes the lines and the settings, not the change hook.
  TStringList(const TStringList& other)
      : Delimiter(other.Delimiter), QuoteChar(other.QuoteChar),
        StrictDelimiter(other.StrictDelimiter), NameValueSeparator(other.NameValueSeparator),
        items_(other.items_), sorted_(other.sorted_), duplicates_(other.duplicates_),
        case_sensitive_(other.case_sensitive_) {}
  TStringList& operator=(const TStringList& other);  // like Assign: fires OnChange

  int Count() const { return static_cast<int>(items_.size()); }
  // Indexes out of range raise EListError.
  const std::string& operator[](int index) const { return Get(index); }
  const std::string& Strings(int index) const { return Get(index); }
  void SetStrings(int index, const std::string& value);
  const std::vector<std::string>& Lines() const { return items_; }

  int Add(const std::string& s);  // index of the new line (its place when sorted)
  void AddStrings(const TStringList& other);
  void Append(const std::string& s) { Add(s); }
  void Insert(int index, const std::string& s);  // refused on a sorted list
  void Delete(int index);
  void Clear();
  void Assign(const TStringList& other);
  void Exchange(int a, int b);
  void Move(int from, int to);
  int IndexOf(const std::string& s) const;  // case-insensitive unless CaseSensitive

  // Every line followed by CR LF; setting splits on CR LF, LF or CR.
  std::string Text() const;
  void SetText(const std::string& text);
  // Comma-separated; lines with blanks, commas or quotes are double-quoted.
  std::string CommaText() const;
  void SetCommaText(const std::string& text);
  // Lines joined by `Delimiter`, quoted with `QuoteChar` when needed.
  std::string DelimitedText() const;
  void SetDelimitedText(const std::string& text);
  char Delimiter = ',';
  char QuoteChar = '"';
  bool StrictDelimiter = false;  // true: only the delimiter splits, no quoting

  // "name=value" lines; names compare case-insensitively.
  std::string Values(const std::string& name) const;  // "" when absent
  void SetValues(const std::string& name, const std::string& value);  // "" deletes the line
  std::string Names(int index) const;
  std::string ValueFromIndex(int index) const;
  int IndexOfName(const std::string& name) const;
  char NameValueSeparator = '=';

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  void Sort();
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates d) { duplicates_ = d; }
  bool CaseSensitive() const { return case_sensitive_; }
  void SetCaseSensitive(bool value) { case_sensitive_ = value; }

  // Files hold the text as UTF-8 with CR LF line ends (any line end is read);
  // a file that cannot be opened raises EFOpenError.
  void LoadFromFile(const std::string& file_name);
  void SaveToFile(const std::string& file_name) const;

  // Called after every change (SQL lists use it to know their text changed).
  std::function<void()> OnChange;

 private:
  const std::string& Get(int index) const;
  void CheckIndex(int index, bool allow_end) const;
  int Compare(const std::string& a, const std::string& b) const;
  bool Find(const std::string& s, int& index) const;  // binary search on a sorted list
  void Changed();

  std::vector<std::string> items_;
  bool sorted_ = false;
  TDuplicates duplicates_ = dupIgnore;
  bool case_sensitive_ = false;
};

using TStrings = TStringList;
