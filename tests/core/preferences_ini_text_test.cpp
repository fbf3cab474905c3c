// The INI text behind the check-box preferences: what a read finds in texts
// with any line end, blanks, case and stray lines, and the text written back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dbhelpers/ini_text.h"

namespace {

using dbhelpers::IniText;

TEST(IniText, ReadsForgivingly) {
  struct Case {
    int line;
    std::string text, section, key, expected;
  };
  const std::vector<Case> cases = {
      {__LINE__, "[cb1]\r\nChecked=True\r\n", "cb1", "Checked", "True"},
      {__LINE__, "[cb1]\nChecked=True", "cb1", "Checked", "True"},
      {__LINE__, "[cb1]\rChecked=False\r[cb2]\rChecked=True", "cb2", "Checked", "True"},
      {__LINE__, "[CB1]\r\nCHECKED=False\r\n", "cb1", "Checked", "False"},
      {__LINE__, "  [ cb1 ]  \r\n  Checked =  False  \r\n", "cb1", "Checked", "False"},
      {__LINE__, "Checked=False\r\n[cb1]\r\n", "cb1", "Checked", "<padrão>"},
      {__LINE__, "[cb1]\r\n;Checked=False\r\nlixo\r\n", "cb1", "Checked", "<padrão>"},
      {__LINE__, "[cb1]\r\nChecked=a=b\r\n", "cb1", "Checked", "a=b"},
      {__LINE__, "[cb1]\r\nChecked=False\r\n[cb1]\r\nChecked=True\r\n", "cb1", "Checked", "True"},
      {__LINE__, "[cb2]\r\nChecked=False\r\n", "cb1", "Checked", "<padrão>"},
      {__LINE__, "", "cb1", "Checked", "<padrão>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, IniText(c.text).ReadString(c.section, c.key, "<padrão>"))
        << "line " << c.line;
  }
}

TEST(IniText, WritesSectionsInTheOrderFirstWritten) {
  IniText ini;
  ini.WriteString("cbB", "Checked", "True");
  ini.WriteString("cbA", "Checked", "True");
  ini.WriteString("CBB", "checked", "False");  // same section and key, any case
  EXPECT_EQ("[cbB]\r\nChecked=False\r\n\r\n[cbA]\r\nChecked=True\r\n\r\n", ini.Text());
  EXPECT_EQ(ini.Text(), IniText(ini.Text()).Text());
  EXPECT_EQ("", IniText().Text());
}

}  // namespace
