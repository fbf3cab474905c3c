// Page helpers of the Lornavik and Fennoris tests: the golden-file comparison
// (QUILLET_UPDATE_GOLDEN=1 writes the file instead), a page file split into
// pages, and the text at a line and column of any page.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/rtl/sysutils.h"

namespace lornavik_fennoris_test {

inline void ExpectGolden(const std::string& name, const std::vector<std::string>& got) {
  const std::string path = std::string(QUILLET_TEST_DATA) + "/" + name + ".txt";
  if (const char* update = std::getenv("QUILLET_UPDATE_GOLDEN"); update && *update == '1') {
    std::ofstream out(path);
    for (const auto& line : got) out << line << "\n";
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(path)) << "golden file missing: " << path;
  std::vector<std::string> want;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) want.push_back(line);
  for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "<end of file>";
    const std::string g = i < got.size() ? got[i] : "<end of file>";
    ASSERT_EQ(w, g) << name << ": line " << i + 1 << " of the page file";
  }
}

// The pages of a page file: each page's lines, without the page marker.
inline std::vector<std::vector<std::string>> Pages(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> pages;
  for (const std::string& line : lines) {
    if (line.rfind("--- P", 0) == 0) pages.emplace_back();
    else if (!pages.empty()) pages.back().push_back(line);
  }
  return pages;
}

// `length` characters at 1-based `line` and `column` of `page` (1-based).
inline std::string TextAt(const std::vector<std::string>& lines, int page, int line, int column,
                          int length) {
  const auto pages = Pages(lines);
  if (page < 1 || static_cast<size_t>(page) > pages.size()) return {};
  const auto& p = pages[page - 1];
  if (line < 1 || static_cast<size_t>(line) > p.size()) return {};
  return Copy(p[line - 1], column, length);
}

}  // namespace lornavik_fennoris_test
