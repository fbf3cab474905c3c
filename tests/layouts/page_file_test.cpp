// The one comparison of printed pages names the first difference by page,
// line and column (counted in characters) and shows both lines; the splitter
// drops the page markers.
#include <gtest/gtest.h>

#include "tests/layouts/page_file.h"

namespace {

// Checks the page helpers on small literal texts: one test compares a fixed two-page text with
// altered copies, the other splits a text and reads pieces of it by position. They share no state,
// so either can run alone.
TEST(PageFileTest, FirstDifferenceIsNamedByPageLineAndColumn) {
  const std::string two_pages = "--- Página 1 ---\nab\ncd\n--- Página 2 ---\nção x\nfim\n";
  struct Case {
    int line;
    std::string printed;
    std::string where;  // empty: the same pages
  };
  const std::vector<Case> cases = {
      {__LINE__, two_pages, ""},
      {__LINE__, "--- Página 1 ---\nab\ncd\n--- Página 2 ---\nção y\nfim\n", "page 2, line 1, column 5"},
      {__LINE__, "--- Página 1 ---\nab\ncX\n--- Página 2 ---\nção x\nfim\n", "page 1, line 2, column 2"},
      {__LINE__, "--- Página 1 ---\nab\ncd\n--- Página 2 ---\nção x\n", "page 2, line 2, column 1"},
      {__LINE__, two_pages + "--- Página 3 ---\n", "page 3, its page marker, column 1"},
      {__LINE__, "--- Página 1 ---\nab\ncd\nef\n--- Página 2 ---\nção x\nfim\n", "page 1, line 3, column 1"},
      {__LINE__, "--- Página 1 ---\nab\ncd\n--- Página 2 ---\nção x\nfim", "line break at the end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    const auto result = page_file::SamePages(two_pages, c.printed);
    // An empty `where` doubles as the expectation of success.
    EXPECT_EQ(c.where.empty(), static_cast<bool>(result));
    if (!c.where.empty()) {
      EXPECT_NE(std::string::npos, std::string(result.message()).find(c.where)) << result.message();
    }
  }
  const auto result = page_file::SamePages(two_pages, "--- Página 1 ---\nab\ncd\n--- Página 2 ---\nção y\nfim\n");
  EXPECT_NE(std::string::npos, std::string(result.message()).find("expected: \"ção x\"\n  printed:  \"ção y\""))
      << result.message();
}

TEST(PageFileTest, PagesAndTextAt) {
  // Both markers carry the number 1, yet two pages result: markers are counted, their numbers
  // never read.
  const auto pages = page_file::Pages(page_file::Lines("--- Página 1 ---\nab\ncd\n--- Página 1 ---\nxyz\n"));
  ASSERT_EQ(2u, pages.size());
  EXPECT_EQ((std::vector<std::string>{"ab", "cd"}), pages[0]);
  // Five characters are asked for, but the line ends after two.
  EXPECT_EQ("yz", page_file::TextAt(pages, 2, 1, 2, 5));
  EXPECT_EQ("", page_file::TextAt(pages, 1, 3, 1, 2));
  EXPECT_EQ("", page_file::TextAt(pages, 3, 1, 1, 2));
}

}  // namespace
