// Loading and lookup of the grid-texts localizer (format in localizer.h).
#include "platform/forms/localizer.h"

#include "platform/rtl/classes.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

// Reads a sectioned text file into a list of languages and a table of texts per language, then
// answers lookups from that table. Section names, text keys and the chosen language's name all go
// through the same trimming and upper-casing, both when stored and when looked up, so case and
// outer spaces never matter. A lookup needs a loaded file, a chosen language and the active flag;
// whatever is missing leads to the caller's default text.
std::string Key(const std::string& name) { return AnsiUpperCase(Trim(name)); }

}  // namespace

TcxLocalizer::TcxLocalizer(TComponent* owner) : TComponent(owner) {}

void TcxLocalizer::LoadFromFile(const std::string& file_name) {
  file_name_ = file_name;
  LoadFromFile();
}

void TcxLocalizer::LoadFromFile() {
  TStringList lines;
  lines.LoadFromFile(file_name_);

  // Parsing fills locals that replace the members only at the end, so a bad line leaves the
  // earlier languages, texts and choice in place.
  std::vector<std::string> languages;
  std::map<std::string, std::map<std::string, std::string>> texts;
  std::string section;
  bool in_languages = false;
  bool in_section = false;
  for (int i = 0; i < lines.Count(); ++i) {
    std::string line = lines[i];
    if (i == 0 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // UTF-8 mark
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') continue;
    auto bad_line = [&] {
      return Exception("Arquivo de tradução inválido: " + file_name_ + ", linha " +
                       std::to_string(i + 1));
    };
    if (trimmed.front() == '[') {
      // The size test refuses "[]", which has no name between the brackets.
      if (trimmed.back() != ']' || trimmed.size() < 3) throw bad_line();
      section = Key(trimmed.substr(1, trimmed.size() - 2));
      in_languages = section == "LANGUAGES";
      in_section = true;
      continue;
    }
    const auto eq = line.find('=');
    if (!in_section || eq == std::string::npos || Trim(line.substr(0, eq)).empty())
      throw bad_line();
    // Cut from the untrimmed line at the first '=', so "A= b=c" gives " b=c".
    std::string value = line.substr(eq + 1);
    if (in_languages) {
      if (Trim(value).empty()) throw bad_line();
      languages.push_back(Trim(value));
    } else {
      // Repeated sections merge, and a repeated key keeps its last text.
      texts[section][Key(line.substr(0, eq))] = value;
    }
  }
  languages_ = std::move(languages);
  texts_ = std::move(texts);
  language_index_ = -1;
}

void TcxLocalizer::SetLanguageIndex(int index) {
  if (index < -1 || index >= static_cast<int>(languages_.size()))
    throw Exception("Índice de idioma inválido: " + std::to_string(index));
  language_index_ = index;
}

std::string TcxLocalizer::Text(const std::string& key, const std::string& default_text) const {
  if (!active_ || language_index_ < 0) return default_text;
  auto lang = texts_.find(Key(languages_[language_index_]));
  if (lang == texts_.end()) return default_text;
  auto text = lang->second.find(Key(key));
  return text == lang->second.end() ? default_text : text->second;
}
