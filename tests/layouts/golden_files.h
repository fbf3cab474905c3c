// Golden page files for the layout tests: compares the page file a print
// wrote with tests/layouts/data/<name>.txt line by line (a mismatch names the
// page, the line and both texts; an empty file means nothing printed).
// QUILLET_UPDATE_GOLDEN=1 rewrites a file, but only when its name starts with
// one of the prefixes the caller owns: other layouts' goldens are read only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

inline std::vector<std::string> ReadGoldenLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline void ExpectGoldenPages(const std::string& name, const std::vector<std::string>& got,
                              const std::vector<std::string>& own_prefixes) {
  const std::string path = std::string(QUILLET_TEST_DATA) + "/" + name + ".txt";
  const bool own = std::any_of(own_prefixes.begin(), own_prefixes.end(),
                               [&](const std::string& p) { return name.rfind(p, 0) == 0; });
  if (const char* update = std::getenv("QUILLET_UPDATE_GOLDEN"); own && update && *update == '1') {
    std::ofstream out(path);
    for (const auto& line : got) out << line << "\n";
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(path)) << "golden file missing: " << path;
  const std::vector<std::string> want = ReadGoldenLines(path);
  int page = 0, line_in_page = 0;
  for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "<end of file>";
    const std::string g = i < got.size() ? got[i] : "<end of file>";
    if (w.rfind("--- P", 0) == 0) {
      ++page;
      line_in_page = 0;
    } else {
      ++line_in_page;
    }
    EXPECT_EQ(w, g) << name << ": page " << page << ", line " << line_in_page;
    if (w != g) return;  // the first difference is the one to read
  }
}
