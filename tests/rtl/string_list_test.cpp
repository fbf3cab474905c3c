// TStringList: line splitting and joining, "name=value" pairs, sorted lists
// and duplicates, comma text, files and the change hook.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

#include "platform/rtl/classes.h"
#include "platform/rtl/sysutils.h"

namespace {

std::vector<std::string> LinesOf(const TStringList& list) { return list.Lines(); }

// A CR LF pair counts as one break, while a lone CR or LF is a break of its own. In "a\r\r\nb" the
// first CR ends "a" and the CR LF after it ends an empty line. A line end closes the line before
// it and opens no new one, so "a\r\n" gives one line, "\r\n" gives one empty line and "" gives
// none.
TEST(TStringList, TextSplitsOnAnyLineEndAndJoinsWithCrLf) {
  struct Case {
    int line;
    const char* text;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {__LINE__, "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {__LINE__, "a\r\n", {"a"}},
      {__LINE__, "", {}},
      {__LINE__, "\r\n", {""}},
      {__LINE__, "a\n\nb", {"a", "", "b"}},
      {__LINE__, "a\r\r\nb", {"a", "", "b"}},
      {__LINE__, "SELECT *\n  FROM X", {"SELECT *", "  FROM X"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TStringList list;
    list.SetText(c.text);
    EXPECT_EQ(LinesOf(list), c.lines);
  }
  TStringList list;
  list.Add("a");
  list.Add("ação");
  // Joining ends the last line with CR LF too, which is why splitting must not count a final line
  // end as one more line.
  EXPECT_EQ(list.Text(), "a\r\nação\r\n");
}

TEST(TStringList, EditingAndIndexErrors) {
  TStringList list;
  EXPECT_EQ(list.Add("b"), 0);
  list.Insert(0, "a");
  list.Add("c");
  // The list is a, b, c at this point, because Insert at 0 moved "b" to index 1.
  list.Delete(1);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(list.IndexOf("C"), 1);  // case-insensitive
  EXPECT_EQ(list.IndexOf("x"), -1);
  list.SetStrings(0, "z");
  EXPECT_EQ(list[0], "z");
  list.Exchange(0, 1);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"c", "z"}));
  // Two lines are left, so 2 is the first index that cannot be read, and Insert at 3 would leave a
  // gap.
  EXPECT_THROW(list[2], EListError);
  EXPECT_THROW(list.Strings(-1), EListError);
  EXPECT_THROW(list.Delete(5), EListError);
  EXPECT_THROW(list.Insert(3, "x"), EListError);
  try {
    list.Delete(7);
  } catch (const EListError& e) {
    // The number in parentheses is the index handed to Delete.
    EXPECT_EQ(e.Message, "Índice da lista fora dos limites (7)");
  }
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf("C"), -1);
}

TEST(TStringList, NameValuePairs) {
  TStringList params;
  params.Add("SERVER NAME=korva.db");
  params.Add("USER NAME=ana");
  params.Add("FORMULA=a=b");
  params.Add("no separator");
  EXPECT_EQ(params.Values("server name"), "korva.db");
  EXPECT_EQ(params.Values("FORMULA"), "a=b");  // only the first "=" separates
  EXPECT_EQ(params.Values("PASSWORD"), "");
  // A line without "=" is no pair: asking for its value gives the same empty text as an absent
  // name, and Names gives "" for it.
  EXPECT_EQ(params.Values("no separator"), "");
  EXPECT_EQ(params.IndexOfName("user name"), 1);
  EXPECT_EQ(params.Names(2), "FORMULA");
  EXPECT_EQ(params.ValueFromIndex(2), "a=b");
  EXPECT_EQ(params.Names(3), "");

  params.SetValues("User Name", "bia");  // replaces in place, keeps the given name
  EXPECT_EQ(params[1], "User Name=bia");
  params.SetValues("PASSWORD", "x");  // appends
  EXPECT_EQ(params[4], "PASSWORD=x");
  params.SetValues("server name", "");  // an empty value deletes the line
  EXPECT_EQ(params.IndexOfName("SERVER NAME"), -1);
  // Five lines after the append, less the deleted one. Later lines moved down by one, so indexes
  // taken before the deletion no longer hold.
  EXPECT_EQ(params.Count(), 4);
}

TEST(TStringList, SortedListsAndDuplicates) {
  TStringList list;
  list.SetText("pera\nAbacate\nuva");
  // Turning sorting on reorders the lines already there. From then on Add picks the position
  // itself: "Banana" falls between "Abacate" and "pera" and returns 1.
  list.SetSorted(true);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"Abacate", "pera", "uva"}));
  EXPECT_EQ(list.Add("Banana"), 1);
  EXPECT_EQ(list.Add("PERA"), 2);  // dupIgnore: the existing line's index
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.IndexOf("UVA"), 3);
  // In a sorted list the order fixes the position, so an insert at a chosen index is refused.
  EXPECT_THROW(list.Insert(0, "x"), EListError);
  // The setting decides what Add does with a line equal to one in the list. The match ignores
  // case, so "banana" collides with "Banana": dupError raises, and dupAccept stores it as the
  // fifth line.
  list.SetDuplicates(dupError);
  EXPECT_THROW(list.Add("banana"), EListError);
  list.SetDuplicates(dupAccept);
  list.Add("banana");
  EXPECT_EQ(list.Count(), 5);
  // Accented letters sort with their base case-insensitively.
  TStringList accents;
  accents.SetSorted(true);
  accents.Add("ÉDEN");
  accents.Add("éter");
  EXPECT_EQ(accents.IndexOf("éden"), 0);
}

TEST(TStringList, CommaTextRoundTrips) {
  TStringList list;
  list.Add("a");
  list.Add("b c");
  list.Add("say \"hi\"");
  list.Add("");
  list.Add("x,y");
  const std::string text = list.CommaText();
  // An item is quoted when it holds a blank, a quote or a comma, or when it is empty, and quotes
  // inside it are doubled. Without its quotes, "b c" would come back as two items.
  EXPECT_EQ(text, "a,\"b c\",\"say \"\"hi\"\"\",\"\",\"x,y\"");
  TStringList back;
  back.SetCommaText(text);
  EXPECT_EQ(LinesOf(back), LinesOf(list));

  back.SetCommaText("um dois, tres ,");  // blanks separate too; a final comma ends an empty item
  EXPECT_EQ(LinesOf(back), (std::vector<std::string>{"um", "dois", "tres", ""}));

  TStringList strict;
  strict.Delimiter = ';';
  // With the strict flag only the delimiter separates. A blank is then ordinary content, so "a b"
  // stays one item and is written back without quotes.
  strict.StrictDelimiter = true;
  strict.SetDelimitedText("a b;c");
  EXPECT_EQ(LinesOf(strict), (std::vector<std::string>{"a b", "c"}));
  EXPECT_EQ(strict.DelimitedText(), "a b;c");
}

TEST(TStringList, FilesAndChangeHook) {
  // The process id keeps test processes that run at the same time from sharing a file.
  const std::string file = GetTempDir() + "rtl_list_" + std::to_string(::getpid()) + ".txt";
  TStringList list;
  list.SetText("primeira\nsegunda ação");
  list.SaveToFile(file);
  TStringList back;
  int changes = 0;
  // The hook is set before loading so that the load itself is counted.
  back.OnChange = [&] { ++changes; };
  back.LoadFromFile(file);
  EXPECT_EQ(LinesOf(back), LinesOf(list));
  EXPECT_GE(changes, 1);
  // How often a load notifies is left open, so the exact count starts from here: Add and Clear
  // must add one call each.
  const int before = changes;
  back.Add("x");
  back.Clear();
  EXPECT_EQ(changes, before + 2);
  std::remove(file.c_str());
  // The file has just been removed, so loading must fail at opening. The save below fails because
  // its directory does not exist.
  EXPECT_THROW(back.LoadFromFile(file), EFOpenError);
  EXPECT_THROW(list.SaveToFile("/nonexistent-dir/x.txt"), EFOpenError);
}

}  // namespace
