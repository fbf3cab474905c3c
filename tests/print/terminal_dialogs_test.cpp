// The terminal interface's printer dialogs: answers typed line by line, empty
// answers keeping the shown value, end of input as Cancel.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/forms/terminal_ui.h"

TEST(TerminalPrintDialogs, SetupAnswers) {
  // Each row lists the typed answers in prompt order (preview, copies, pages, confirmation) and
  // the request expected afterwards. In the third row "muitas" is no number, so copies stay at 1,
  // and "a" picks the current page. In the fourth, the final 2 refuses, yet preview and the 2
  // copies stay in the request.
  struct Case {
    const char* input;
    bool ok;
    bool preview;
    int copies;
    PrintPageRange range;
    const char* pages;
    // Printed with each failure, so a failing row can be found in the table.
    int line;
  };
  const Case cases[] = {
      {"\n\n\n\n", true, false, 1, PrintPageRange::All, "", __LINE__},
      {"s\n3\n1,3-5\n1\n", true, true, 3, PrintPageRange::List, "1,3-5", __LINE__},
      {"n\nmuitas\na\n\n", true, false, 1, PrintPageRange::Current, "", __LINE__},
      {"s\n2\nt\n2\n", false, true, 2, PrintPageRange::All, "", __LINE__},
      {"s\n", false, true, 1, PrintPageRange::All, "", __LINE__},  // input ends: Cancel
  };
  for (const Case& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream out;
    TerminalUserInterface ui(in, out);
    // A fresh request for each row, because its defaults are the values that empty answers keep.
    PrinterSetupRequest request;
    EXPECT_EQ(c.ok, ui.ShowPrinterSetup(request)) << "case at line " << c.line;
    EXPECT_EQ(c.preview, request.preview) << "case at line " << c.line;
    EXPECT_EQ(c.copies, request.copies) << "case at line " << c.line;
    EXPECT_EQ(c.range, request.range) << "case at line " << c.line;
    EXPECT_EQ(c.pages, request.page_list) << "case at line " << c.line;
  }
}

TEST(TerminalPrintDialogs, PreviewAsksOnlyWhenThePrintButtonIsEnabled) {
  PrintPreviewRequest request;
  request.title = "Nota";
  request.pdf_path = "/tmp/v.pdf";
  request.pages = {"p1", "p2"};
  {
    std::istringstream in("s\n");
    std::ostringstream out;
    TerminalUserInterface ui(in, out);
    EXPECT_TRUE(ui.ShowPrintPreview(request));
    EXPECT_NE(std::string::npos, out.str().find("/tmp/v.pdf (2 páginas)"));
  }
  // The same "s" now returns false: with the print button disabled the question is not asked, so
  // the typed yes counts for nothing.
  request.print_button_enabled = false;
  std::istringstream in("s\n");
  std::ostringstream out;
  TerminalUserInterface ui(in, out);
  EXPECT_FALSE(ui.ShowPrintPreview(request));
  EXPECT_EQ(std::string::npos, out.str().find("Imprimir?"));
}
