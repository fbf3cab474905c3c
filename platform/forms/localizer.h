// `TcxLocalizer`: the texts of the grid components in another language, read
// from an INI file. It owns loading, choosing a language and looking texts up;
// the grids ask it through Text(). It refuses unreadable files (EFOpenError)
// and malformed lines (Exception naming the line); callers decide whether a
// missing translation matters.
//
// File format (UTF-8, any line end; blank lines and lines starting with ';'
// or '#' are ignored; names compare case-insensitively):
//   [Languages]            one line per language, "N=Name", in file order
//   1=Português (Brasil)
//   2=English
//   [Português (Brasil)]   one section per language: "KEY=text"
//   cxSGridNoDataInfoText=<Sem dados>
// The text is everything after the first '=' (kept as written).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/rtl/component.h"

class TcxLocalizer : public TComponent {
 public:
  explicit TcxLocalizer(TComponent* owner = nullptr);

  const std::string& FileName() const { return file_name_; }
  void SetFileName(const std::string& file_name) { file_name_ = file_name; }
  // Reads FileName, replacing what was loaded; the language choice is reset
  // to none (-1) and the localizer stays as active as it was.
  void LoadFromFile();
  void LoadFromFile(const std::string& file_name);

  // The languages of the [Languages] section, in file order.
  const std::vector<std::string>& Languages() const { return languages_; }
  // 0-based index into Languages(); -1 = none. Out of range raises Exception.
  int LanguageIndex() const { return language_index_; }
  void SetLanguageIndex(int index);

  bool Active() const { return active_; }
  void SetActive(bool active) { active_ = active; }

  // The selected language's text for `key` while active; `default_text` otherwise
  // (inactive, no language chosen, or no such key).
  std::string Text(const std::string& key, const std::string& default_text) const;

 private:
  std::string file_name_;
  std::vector<std::string> languages_;
  // Upper-case language name -> (upper-case key -> text).
  std::map<std::string, std::map<std::string, std::string>> texts_;
  int language_index_ = -1;
  bool active_ = false;
};
