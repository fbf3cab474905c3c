// A small in-memory INI text for the check-box preferences: sections in the
// order first written, "Key=Value" lines, CR LF line ends. Reading is
// forgiving as Windows' profile routines are (names case-insensitive, blanks
// around names and values dropped, lines outside a section or without "="
// ignored). Private to this folder; no file handling here.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace dbhelpers {

class IniText {
 public:
  IniText() = default;
  explicit IniText(const std::string& text) { SetText(text); }

  // Replaces the content with the sections and keys of `text`.
  void SetText(const std::string& text);
  // "[Section]" then its "Key=Value" lines, then an empty line, per section.
  std::string Text() const;

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& default_value) const;
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  bool SectionExists(const std::string& section) const;

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;
  };
  const Section* Find(const std::string& section) const;
  Section* Find(const std::string& section) {
    return const_cast<Section*>(static_cast<const IniText*>(this)->Find(section));
  }

  std::vector<Section> sections_;
};

}  // namespace dbhelpers
