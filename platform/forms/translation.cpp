// The translation dispatcher and the per-form translation component.
#include "platform/forms/translation.h"

#include <algorithm>

#include "platform/forms/controls.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

// ---- TsiLangDispatcher ------------------------------------------------------------

TsiLangDispatcher::TsiLangDispatcher(TComponent* owner) : TComponent(owner) {}

TsiLangDispatcher::~TsiLangDispatcher() {
  // Clears the back pointers so a TsiLang that outlives the dispatcher does not call Detach on it.
  // Going through SetDispatcher instead would change langs_ during the loop.
  for (TsiLang* lang : langs_) lang->dispatcher_ = nullptr;
}

void TsiLangDispatcher::SetLangNames(std::vector<std::string> names) {
  lang_names_ = std::move(names);
  // A shorter list can leave the active number past its end: with 3 active and two names given, it
  // returns to 1.
  if (active_language_ > NumOfLanguages()) active_language_ = 1;
}

void TsiLangDispatcher::SetActiveLanguage(int language) {
  // Checked before anything changes, so a bad number leaves the current language in place.
  if (language < 1 || language > NumOfLanguages())
    throw Exception("Idioma inválido: " + std::to_string(language));
  active_language_ = language;
  std::vector<TsiLang*> langs = langs_;  // a component may detach while applying
  for (TsiLang* lang : langs) lang->SetActiveLanguage(language);
}

void TsiLangDispatcher::Attach(TsiLang* lang) {
  // A second attach is ignored, so a component is told once per change.
  if (std::find(langs_.begin(), langs_.end(), lang) == langs_.end()) langs_.push_back(lang);
}

void TsiLangDispatcher::Detach(TsiLang* lang) {
  langs_.erase(std::remove(langs_.begin(), langs_.end(), lang), langs_.end());
}

// ---- TsiLang ----------------------------------------------------------------------------

TsiLang::TsiLang(TComponent* owner) : TComponent(owner) {}

TsiLang::~TsiLang() {
  if (dispatcher_) dispatcher_->Detach(this);
}

void TsiLang::SetDispatcher(TsiLangDispatcher* dispatcher) {
  // Setting the same dispatcher again does nothing, not even a new Apply.
  if (dispatcher_ == dispatcher) return;
  if (dispatcher_) dispatcher_->Detach(this);
  dispatcher_ = dispatcher;
  if (dispatcher_) {
    dispatcher_->Attach(this);
    // Joining applies the dispatcher's language at once; passing null keeps the language already
    // active.
    SetActiveLanguage(dispatcher_->ActiveLanguage());
  }
}

void TsiLang::SetActiveLanguage(int language) {
  // The limit is this component's own count, not the dispatcher's list of names.
  if (language < 1 || language > num_of_languages_)
    throw Exception("Idioma inválido: " + std::to_string(language));
  active_language_ = language;
  // Runs even when the number is unchanged, so repeating the call applies translations added
  // since.
  Apply();
}

std::string TsiLang::TextAt(const std::vector<std::string>& texts, int language) {
  // Language 2 reads texts[1]. A list too short gives "", which GetTextOrDefault and Apply take as
  // the cue to use language 1.
  return language >= 1 && language <= static_cast<int>(texts.size()) ? texts[language - 1]
                                                                     : std::string();
}

void TsiLang::SetStrings(const std::string& id, std::vector<std::string> texts) {
  strings_[id] = std::move(texts);
}

void TsiLang::SetString(const std::string& id, int language, const std::string& text) {
  if (language < 1) throw Exception("Idioma inválido: " + std::to_string(language));
  auto& texts = strings_[id];
  // Grows the list but never shrinks it: language 3 on a new id gives two empty texts and then
  // this one.
  if (static_cast<int>(texts.size()) < language) texts.resize(language);
  texts[language - 1] = text;
}

std::string TsiLang::GetText(const std::string& id) const {
  auto it = strings_.find(id);
  return it == strings_.end() ? std::string() : TextAt(it->second, active_language_);
}

std::string TsiLang::GetTextOrDefault(const std::string& id) const {
  auto it = strings_.find(id);
  if (it == strings_.end()) return {};
  std::string text = TextAt(it->second, active_language_);
  return text.empty() ? TextAt(it->second, 1) : text;
}

void TsiLang::AddTranslation(const std::string& component, const std::string& property,
                             std::vector<std::string> texts) {
  // Only recorded here; the component changes at the next Apply.
  translations_.push_back({component, property, std::move(texts)});
}

void TsiLang::Apply() {
  // Starts afresh, so the list describes the latest run only.
  unapplied_.clear();
  TComponent* root = Owner();
  for (const Translation& t : translations_) {
    std::string text = TextAt(t.texts, active_language_);
    if (text.empty()) text = TextAt(t.texts, 1);
    TComponent* target = nullptr;
    // The owner is matched by its own name before its components are searched.
    if (root) target = SameText(root->Name(), t.component) ? root : root->FindComponent(t.component);
    auto* translatable = dynamic_cast<ITranslatable*>(target);
    // A missing owner or component, one that is not ITranslatable, and a refused property all end
    // here, noted as "Button1.Caption", and the loop goes on.
    if (!translatable || !translatable->SetTranslatedProperty(t.property, text))
      unapplied_.push_back(t.component + "." + t.property);
  }
}
