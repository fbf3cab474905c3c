// The page files of the layout tests: one splitter into pages, the text at a
// page, line and column, and the one comparison of printed pages with their
// expected text (the first difference named by page, line and column, with
// both lines) or with a golden file tests/layouts/data/<name>.txt.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/sysutils.h"

namespace page_file {

// The line that opens each sheet of a page file ("--- Página N ---").
inline bool IsPageMarker(const std::string& line) { return line.rfind("--- P", 0) == 0; }

// The lines of a page file's text; a last piece without a line break is a line too.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The pages of a page file: each page's lines, without its marker.
inline std::vector<std::vector<std::string>> Pages(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> pages;
  for (const std::string& line : lines) {
    if (IsPageMarker(line)) pages.emplace_back();
    else if (!pages.empty()) pages.back().push_back(line);
  }
  return pages;
}

// `length` characters at 1-based `line` and `column` of `page` (1-based); empty past the page.
inline std::string TextAt(const std::vector<std::vector<std::string>>& pages, int page, int line,
                          int column, int length) {
  if (page < 1 || static_cast<size_t>(page) > pages.size()) return {};
  const auto& p = pages[page - 1];
  if (line < 1 || static_cast<size_t>(line) > p.size()) return {};
  return Copy(p[line - 1], column, length);
}

// Same texts, or the first difference: its page, line and column (in
// characters; line 0 is the page's marker) and both lines.
inline ::testing::AssertionResult SamePages(const std::string& expected, const std::string& printed) {
  if (expected == printed) return ::testing::AssertionSuccess();
  const auto want = Lines(expected), got = Lines(printed);
  size_t i = 0;
  while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
  if (i == want.size() && i == got.size())
    return ::testing::AssertionFailure() << "the pages differ only in the line break at the end of the file";
  // Where line i stands: after the lines both share; it opens a page only
  // when no side has a line of the page before there.
  int page = 0, line = 0;
  for (size_t k = 0; k < i; ++k) {
    if (IsPageMarker(want[k])) {
      ++page;
      line = 0;
    } else {
      ++line;
    }
  }
  const bool want_opens = i >= want.size() || IsPageMarker(want[i]);
  const bool got_opens = i >= got.size() || IsPageMarker(got[i]);
  if (want_opens && got_opens) {
    ++page;
    line = 0;
  } else {
    ++line;
  }
  const std::string w = i < want.size() ? want[i] : "<end of file>";
  const std::string g = i < got.size() ? got[i] : "<end of file>";
  size_t byte = 0;
  while (byte < w.size() && byte < g.size() && w[byte] == g[byte]) ++byte;
  int column = 1;  // UTF-8: continuation bytes do not start a character
  for (size_t b = 0; b < byte; ++b) column += (static_cast<unsigned char>(w[b]) & 0xC0) != 0x80;
  auto failure = ::testing::AssertionFailure();
  failure << "first difference at page " << page << ", ";
  if (line == 0) failure << "its page marker";
  else failure << "line " << line;
  return failure << ", column " << column << " (line " << i + 1 << " of the file)\n"
                 << "  expected: \"" << w << "\"\n"
                 << "  printed:  \"" << g << "\"";
}

// A place on the pages whose text the comparison leaves out: `lines` lines
// from `line` of page `page`, from `column` on (1-based, in characters).
struct Place {
  int page, line, column, lines = 1;
};

// The text with each place cut away (each line of it cut at the place's column).
inline std::string WithoutPlaces(const std::string& text, const std::vector<Place>& places) {
  std::string out;
  int page = 0, line = 0;
  for (const std::string& l : Lines(text)) {
    if (IsPageMarker(l)) {
      ++page;
      line = 0;
      out += l + "\n";
      continue;
    }
    ++line;
    std::string kept = l;
    for (const Place& p : places)
      if (p.page == page && line >= p.line && line < p.line + p.lines) kept = Copy(kept, 1, p.column - 1);
    out += kept + "\n";
  }
  return out;
}

// data/<name>.txt, or data/<name> for a name with its own extension (bytes sent to a port).
inline std::string GoldenPath(const std::string& name) {
  const bool extension = name.find('.') != std::string::npos;
  return std::string(QUILLET_TEST_DATA) + "/" + name + (extension ? "" : ".txt");
}

inline bool UpdatingGoldens() {
  const char* update = std::getenv("QUILLET_UPDATE_GOLDEN");
  return update && std::string(update) == "1";
}

// The printed text against the golden file `name` (an empty file: nothing
// printed). With QUILLET_UPDATE_GOLDEN=1 the file is rewritten with the
// printed text instead; two cases of one run that share a file must agree.
// `left_out`: places whose text is not compared (nor rewritten when updating).
inline ::testing::AssertionResult MatchesGolden(const std::string& name, const std::string& printed,
                                               const std::vector<Place>& left_out = {}) {
  const std::string path = GoldenPath(name);
  if (UpdatingGoldens() && left_out.empty()) {
    static std::map<std::string, std::string> written;  // by the cases of this run
    if (auto it = written.find(name); it != written.end() && it->second != printed)
      return ::testing::AssertionFailure()
             << name << ": two cases of this run print this golden differently; "
             << SamePages(it->second, printed).message();
    written[name] = printed;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << printed;
    if (!out.flush()) return ::testing::AssertionFailure() << "could not write " << path;
    return ::testing::AssertionSuccess();
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return ::testing::AssertionFailure() << "golden file missing: " << path;
  std::stringstream text;
  text << in.rdbuf();
  auto result = left_out.empty() ? SamePages(text.str(), printed)
                                 : SamePages(WithoutPlaces(text.str(), left_out), WithoutPlaces(printed, left_out));
  if (!result) return ::testing::AssertionFailure() << path.substr(path.rfind('/') + 1) << ": " << result.message();
  return result;
}

}  // namespace page_file
