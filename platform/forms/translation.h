// Translation: `TsiLangDispatcher` holds the active language (1-based:
// 1 Portuguese, 2 Spanish, 3 English) and makes every `TsiLang` attached to it
// follow; a `TsiLang` sits on a form with a string table (IDS_ identifiers)
// and the translated properties of the form's components, which it applies
// when the language changes. Loading tables from resource files is not ours.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/component.h"

class TsiLang;

class TsiLangDispatcher : public TComponent {
 public:
  explicit TsiLangDispatcher(TComponent* owner);
  ~TsiLangDispatcher() override;

  int NumOfLanguages() const { return static_cast<int>(lang_names_.size()); }
  const std::vector<std::string>& LangNames() const { return lang_names_; }
  void SetLangNames(std::vector<std::string> names);
  int ActiveLanguage() const { return active_language_; }
  // Out of 1..NumOfLanguages raises Exception.
  void SetActiveLanguage(int language);

  int Count() const { return static_cast<int>(langs_.size()); }
  TsiLang* Langs(int index) const { return langs_.at(index); }

 private:
  friend class TsiLang;
  void Attach(TsiLang* lang);
  void Detach(TsiLang* lang);

  std::vector<std::string> lang_names_{"Português", "Español", "English"};
  int active_language_ = 1;
  std::vector<TsiLang*> langs_;
};

class TsiLang : public TComponent {
 public:
  explicit TsiLang(TComponent* owner);
  ~TsiLang() override;

  // Follows the dispatcher and takes its active language at once.
  TsiLangDispatcher* Dispatcher() const { return dispatcher_; }
  void SetDispatcher(TsiLangDispatcher* dispatcher);

  int NumOfLanguages() const { return num_of_languages_; }
  void SetNumOfLanguages(int n) { num_of_languages_ = n; }
  int ActiveLanguage() const { return active_language_; }
  // Applies the property translations of that language to the owner's components.
  void SetActiveLanguage(int language);

  // The string table: one text per language (index 0 = language 1).
  void SetStrings(const std::string& id, std::vector<std::string> texts);
  void SetString(const std::string& id, int language, const std::string& text);
  std::string GetText(const std::string& id) const;  // active language, "" when absent
  // Active language's text; language 1's when that is empty; "" when unknown.
  std::string GetTextOrDefault(const std::string& id) const;

  // `component` is a component name of the owner (or the owner's own name);
  // `property` one the component accepts (Caption, Hint, Text).
  void AddTranslation(const std::string& component, const std::string& property,
                      std::vector<std::string> texts);
  // Translations whose component or property was not found at the last change.
  const std::vector<std::string>& Unapplied() const { return unapplied_; }

 private:
  friend class TsiLangDispatcher;
  void Apply();
  static std::string TextAt(const std::vector<std::string>& texts, int language);

  TsiLangDispatcher* dispatcher_ = nullptr;
  int num_of_languages_ = 3;
  int active_language_ = 1;
  std::map<std::string, std::vector<std::string>> strings_;
  struct Translation {
    std::string component;
    std::string property;
    std::vector<std::string> texts;
  };
  std::vector<Translation> translations_;
  std::vector<std::string> unapplied_;
};
