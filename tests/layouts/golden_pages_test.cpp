// Golden page files of the Dravenko layouts: each case prints a selection of
// the demo invoices through a layout routine and compares the page file with
// tests/layouts/data/<case>.txt line by line (a mismatch names the page, the
// line and both texts); an empty file means that nothing may be printed.
// QUILLET_UPDATE_GOLDEN=1 rewrites the files instead.
#include <cstdlib>

#include "tests/layouts/layouts_fixture.h"

namespace {

struct GoldenCase {
  int source_line;
  const char* name;
  TLayoutRoutine layout;
  std::vector<int> keys;
  int cursor;
  bool silent_end;  // ends with EAbort (item limit, hand-over)
};

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void CompareWithGolden(const std::string& name, const std::vector<std::string>& got) {
  const std::string path = std::string(QUILLET_TEST_DATA) + "/" + name + ".txt";
  if (const char* update = std::getenv("QUILLET_UPDATE_GOLDEN"); update && *update == '1') {
    std::ofstream out(path);
    for (const auto& line : got) out << line << "\n";
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(path)) << "golden file missing: " << path;
  const std::vector<std::string> want = ReadLines(path);  // empty: nothing printed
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

TEST_F(LayoutTest, PagesMatchTheGoldenFiles) {
  const std::vector<GoldenCase> cases = {
      {__LINE__, "dravenko_one_page", &impressao_nota_saida_dravenko, {11}, 11, false},
      {__LINE__, "dravenko_item_limit", &impressao_nota_saida_dravenko, {41}, 41, true},
      {__LINE__, "dravenko_company4_cursor", &impressao_nota_saida_dravenko, {21, 11}, 21, true},
      {__LINE__, "lemmadi_one_page", &impressao_nota_saida_dravenko_lemmadi, {22}, 22, false},
      {__LINE__, "parvik_one_page", &impressao_nota_saida_dravenko_parvik, {31}, 31, false},
      {__LINE__, "lemmadi_item_limit", &impressao_nota_saida_dravenko_lemmadi, {41}, 41, true},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.source_line << ": " << c.name);
    TearDown();
    SetUp();
    Select(c.keys, c.cursor);
    if (c.silent_end && std::string(c.name).find("limit") != std::string::npos)
      ui.ExpectDialog("A nota possui mais itens que o permitido!", mrOk);
    EXPECT_EQ(c.silent_end, Print(c.layout));
    CompareWithGolden(c.name, PageLines());
  }
}

}  // namespace
