// The INI text of the check-box preferences: parsing and writing. Leaves
// files and the database to preferences.cpp. Keeps no comments of a read
// text (nothing here writes back what it read).
#include "core/dbhelpers/ini_text.h"

#include "platform/rtl/sysutils.h"

namespace dbhelpers {

void IniText::SetText(const std::string& text) {
  sections_.clear();
  Section* current = nullptr;
  size_t start = 0;
  while (start <= text.size()) {
    // CR and LF each end a line, so CR LF, LF or CR all work; the empty line found between CR and
    // LF is skipped below.
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trim(text.substr(start, end - start));
    if (!line.empty() && line[0] == '[') {
      const size_t close = line.find(']');
      // With the closing bracket missing, the rest of the line is the name: "[Tela" reads as
      // "Tela".
      const std::string name = Trim(line.substr(1, close == std::string::npos ? std::string::npos
                                                                                : close - 1));
      // A section met again is continued, not doubled, so its later keys join the first ones.
      current = Find(name);
      if (current == nullptr) {
        sections_.push_back({name, {}});
        // Growing sections_ may move its elements, so the pointer is taken again after each
        // push_back.
        current = &sections_.back();
      }
    } else if (current != nullptr && !line.empty() && line[0] != ';') {
      // The first "=" splits the line, so a value may contain more: "a=b=c" is key "a" with value
      // "b=c".
      const size_t eq = line.find('=');
      if (eq != std::string::npos) {
        const std::string key = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        bool replaced = false;
        for (auto& kv : current->values) {
          if (SameText(kv.first, key)) {
            // For a repeated key the last value wins, but it keeps the place and spelling of the
            // first.
            kv.second = value;
            replaced = true;
            break;
          }
        }
        if (!replaced) current->values.emplace_back(key, value);
      }
    }
    // Ends the loop once the last line is handled, with or without a final line break.
    if (end == text.size()) break;
    start = end + 1;
  }
}

std::string IniText::Text() const {
  std::string out;
  for (const Section& s : sections_) {
    out += "[" + s.name + "]\r\n";
    for (const auto& kv : s.values) out += kv.first + "=" + kv.second + "\r\n";
    out += "\r\n";
  }
  return out;
}

const IniText::Section* IniText::Find(const std::string& section) const {
  for (const Section& s : sections_) {
    if (SameText(s.name, section)) return &s;
  }
  return nullptr;
}

bool IniText::SectionExists(const std::string& section) const { return Find(section) != nullptr; }

std::string IniText::ReadString(const std::string& section, const std::string& key,
                                const std::string& default_value) const {
  const Section* s = Find(section);
  if (s == nullptr) return default_value;
  for (const auto& kv : s->values) {
    // A key present with an empty value returns that empty text; the default is only for a missing
    // section or key.
    if (SameText(kv.first, key)) return kv.second;
  }
  return default_value;
}

void IniText::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
  Section* s = Find(section);
  if (s == nullptr) {
    sections_.push_back({section, {}});
    // As in SetText, the pointer is valid only until sections_ grows again.
    s = &sections_.back();
  }
  for (auto& kv : s->values) {
    if (SameText(kv.first, key)) {
      // Replaces in place, so Text keeps the order of keys and the spelling first written.
      kv.second = value;
      return;
    }
  }
  s->values.emplace_back(key, value);
}

}  // namespace dbhelpers
