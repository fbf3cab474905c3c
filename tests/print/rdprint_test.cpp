// The printer component: where texts land (and where they are refused), one
// report per process across instances, misuse messages, the setup dialog,
// copies and page choice, the preview and its print button, the guard.
#include "platform/print/print_dialog.h"
#include "tests/print/print_fixture.h"

namespace {

// Renders one page of a job as text lines, with index 0 for page 1. The at() call throws when the
// page is missing, so a test fails there instead of reading past the end.
std::vector<std::string> Lines(const PrintJob& job, int page_index = 0) {
  return RenderPageLines(job, job.pages.at(page_index));
}

}  // namespace

TEST_F(PrintTest, PlacementRefusesOutOfRangePositionsAndKeepsTheRest) {
  TRDprint rd;
  rd.TamanhoQteLinhas = 4;
  rd.TamanhoQteColunas = 10;
  rd.Abrir();
  struct Case {
    int line, column;
    bool placed;
    int source_line;
  };
  const Case cases[] = {
      {1, 0, false, __LINE__},  {1, 11, false, __LINE__}, {1000, 1, false, __LINE__},
      {0, 1, false, __LINE__},  {-3, 1, false, __LINE__}, {1, -1, false, __LINE__},
      {1, 10, true, __LINE__},  {999, 1, true, __LINE__}, {2, 1, true, __LINE__},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.placed, rd.Imp(c.line, c.column, "X")) << "case at line " << c.source_line;
  rd.Fechar();
  ASSERT_EQ(1u, sink->jobs.size());
  auto lines = Lines(sink->jobs[0]);
  ASSERT_EQ(999u, lines.size());  // a text below the page's end extends the page file
  // Nine blanks put the X of row {1, 10} at column 10; the refused texts left no trace on the
  // line.
  EXPECT_EQ("         X", lines[0]);
  EXPECT_EQ("X", lines[1]);
  EXPECT_EQ("X", lines[998]);
  EXPECT_TRUE(ui.Dialogs().empty());  // out-of-range positions are no misuse
}

TEST_F(PrintTest, TextsPlacedOutOfOrderAreKeptSortedByLineAndColumn) {
  TRDprint rd;
  rd.Abrir();
  rd.Imp(3, 20, "C");
  rd.Imp(1, 5, "A");
  rd.Imp(3, 2, "B");
  rd.Imp(1, 1, "Z");
  rd.Fechar();
  // Reads the stored texts rather than the rendered lines, because rendering would look the same
  // whatever order the job kept them in.
  std::vector<std::pair<int, int>> order;
  for (const PrintedText& t : sink->jobs.at(0).pages.at(0).texts) order.push_back({t.line, t.column});
  EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 1}, {1, 5}, {3, 2}, {3, 20}}), order);
}

TEST_F(PrintTest, OverlappingTextsLaterCharactersReplaceEarlierOnesColumnByColumn) {
  TRDprint rd;
  rd.TamanhoQteLinhas = 2;
  rd.Abrir();
  rd.Imp(1, 1, "AAAAAAAA");
  rd.ImpF(1, 3, "bb", Negrito);  // placed later: wins columns 3-4
  rd.Imp(1, 7, "CCC");           // runs past the first text
  rd.Imp(2, 5, "late");          // placed first on its line by column, last by time
  rd.Imp(2, 1, "early text");
  rd.Fechar();
  auto lines = Lines(sink->jobs.at(0));
  // The A's fill columns 1-8, "bb" takes 3-4 and "CCC" takes 7-9, which leaves A at 1-2 and 5-6.
  // Since the page keeps its texts sorted by position, the winner has to come from the order of
  // placement.
  EXPECT_EQ("AAbbAACCC", lines[0]);
  EXPECT_EQ("early text", lines[1]);  // "early text" came after "late": it covers it whole
}

TEST_F(PrintTest, AccentedTextIsTransliteratedForThePrinter) {
  TRDprint rd;
  rd.Abrir();
  rd.Imp(1, 1, "SAÍDA Nº 1 – “São João” ç\tÇ");
  rd.Fechar();
  EXPECT_EQ("SAIDA No 1 - \"Sao Joao\" c C", Lines(sink->jobs.at(0))[0]);
}

TEST_F(PrintTest, TransliterationKeepsOneCharacterPerColumn) {
  struct Case {
    const char* in;
    const char* out;
    int line;
  };
  // One character in gives one character out, however many UTF-8 bytes it had; otherwise
  // everything to its right would shift. So "…" becomes a single dot, and the two characters of
  // "日本" become two question marks. The literal after \x1b is split because "b" would otherwise be
  // read as another hex digit.
  const Case cases[] = {
      {"ÁÀÂÃÄáàâãä", "AAAAAaaaaa", __LINE__},
      {"ÉÊéêÍíÓÔÕóôõÚÜúü", "EEeeIiOOOoooUUuu", __LINE__},
      {"Ññ ªº °", "Nn ao o", __LINE__},
      {"‘x’ … — €", "'x' . - E", __LINE__},
      {"a\x1b" "b\r\nc", "a b  c", __LINE__},  // no control code reaches the printer
      {"日本", "??", __LINE__},
      {"\xE9t\xE9", "ete", __LINE__},  // stray Latin-1 bytes read as Latin-1
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.out, TranslitForPrinter(c.in)) << "case at line " << c.line;
}

TEST_F(PrintTest, OneReportPerProcessTextsOfAnotherInstanceJoinItWithTheirOwnWidthCheck) {
  // Both instances work on the same open report, but each checks columns against its own
  // TamanhoQteColunas. Column 100 is therefore refused through narrow (80) and accepted through
  // wide (170).
  TRDprint wide, narrow;
  wide.TamanhoQteColunas = 170;
  narrow.TamanhoQteColunas = 80;
  wide.Abrir();
  EXPECT_TRUE(narrow.Aberto());
  EXPECT_TRUE(narrow.Imp(1, 80, "N"));
  EXPECT_FALSE(narrow.Imp(1, 100, "refused by the narrow instance's width"));
  EXPECT_TRUE(wide.Imp(1, 100, "W"));
  // The page advance made through narrow moves the shared report, and the return value is the
  // number of the new page.
  EXPECT_EQ(2, narrow.ProximaPagina());
  EXPECT_TRUE(narrow.Imp(1, 1, "page two"));

  // Dialog answers are queued before the call that raises the dialog. TearDown fails the test if
  // one is left over, so this also proves that the message was shown.
  ui.ExpectDialog("Já existe um relatório aberto.", mrOk);
  narrow.Abrir();  // misuse: the open report stays as it is
  wide.Fechar();
  EXPECT_FALSE(narrow.Aberto());
  ASSERT_EQ(1u, sink->jobs.size());
  const PrintJob& job = sink->jobs[0];
  ASSERT_EQ(2u, job.pages.size());
  // N stands at column 80 after 79 blanks, and 19 more blanks bring W to column 100.
  EXPECT_EQ(std::string(79, ' ') + "N" + std::string(19, ' ') + "W", Lines(job, 0)[0]);
  EXPECT_EQ("page two", Lines(job, 1)[0]);
}

TEST_F(PrintTest, MisuseOnAClosedReportIsReportedAndChangesNothing) {
  TRDprint rd;
  ui.SetPrinterDialogDefaults(true, false, true);
  // One answer for each of the five calls below that need an open report: Imp, ImpF,
  // ProximaPagina, Setup and Fechar.
  for (int i = 0; i < 5; ++i) ui.ExpectDialog("Nenhum relatório aberto.", mrOk);
  EXPECT_FALSE(rd.Imp(1, 1, "x"));
  EXPECT_FALSE(rd.ImpF(1, 1, "x", Negrito));
  // A page number starts at 1, so -1 can't be mistaken for a page.
  EXPECT_EQ(-1, rd.ProximaPagina());
  EXPECT_FALSE(rd.Setup());
  rd.Fechar();
  ASSERT_EQ(5u, ui.Dialogs().size());
  EXPECT_EQ(mtError, ui.Dialogs()[0].request.type);
  // Setup gave up before it showed its dialog, and Fechar passed no job to the sink.
  EXPECT_TRUE(ui.PrinterSetups().empty());
  EXPECT_TRUE(sink->jobs.empty());
  rd.Abortar();  // nothing open: silent
  EXPECT_EQ(5u, ui.Dialogs().size());
  EXPECT_FALSE(rd.Aberto());
}

TEST_F(PrintTest, SetupCancelDiscardsTheReportAndTheNextPrintIsNoMisuse) {
  TRDprint rd;
  rd.Abrir();
  // The scripted user cancels. Setup then returns false and the report is gone, so a caller must
  // not go on placing texts after a false result.
  ui.ExpectPrinterSetup(false);
  EXPECT_FALSE(rd.Setup());
  EXPECT_FALSE(rd.Aberto());
  rd.Abrir();  // no "already open" message
  rd.Imp(1, 1, "second");
  rd.Fechar();
  ASSERT_EQ(1u, sink->jobs.size());
  EXPECT_EQ("second", Lines(sink->jobs[0])[0]);
}

TEST_F(PrintTest, SetupStoresPreviewCopiesAndKeepsChoicesForTheNextSetup) {
  TRDprint rd;
  rd.NumerodeCopias = 2;
  rd.Abrir();
  // The callback sees the request as the dialog would open it, and what it changes there stands
  // for what the user chose.
  ui.ExpectPrinterSetup(true, [](PrinterSetupRequest& r) {
    EXPECT_EQ("Imprimir", r.caption);
    EXPECT_EQ(2, r.copies);  // from NumerodeCopias
    EXPECT_FALSE(r.preview);
    r.copies = 3;
    r.printer = "matricial";
  });
  EXPECT_TRUE(rd.Setup());
  rd.Imp(1, 1, "x");
  rd.Fechar();
  ASSERT_EQ(1u, sink->jobs.size());
  EXPECT_EQ(3, sink->jobs[0].copies);
  EXPECT_EQ("matricial", sink->jobs[0].printer);
  // Sheets() lists what goes on paper, copies included: one page times three copies is three
  // sheets.
  EXPECT_EQ(3u, sink->jobs[0].Sheets().size());

  rd.Abrir();
  ui.ExpectPrinterSetup(true, [](PrinterSetupRequest& r) {
    EXPECT_EQ("matricial", r.printer);  // the last choice is offered again
    r.preview = true;
  });
  EXPECT_TRUE(rd.Setup());
  // The preview choice is written back to the component, so it would also hold for this instance's
  // later reports.
  EXPECT_TRUE(rd.OpcoesPreview.Preview);
  // Discarding the report instead of closing it avoids a preview, for which no answer is queued.
  rd.Abortar();
}

TEST_F(PrintTest, SetupPageChoiceParityOrderAndCollation) {
  struct Case {
    PrintPageRange range;
    const char* list;
    PrintPageParity parity;
    bool reverse, collate;
    int copies;
    std::vector<int> sheets;
    int line;
  };
  // Every report has five pages. In "4-2, x, 9, 5" the backward range, the word and the page past
  // the end are dropped, which leaves page 5. Odd pages in reverse come out as 5, 3, 1. Two copies
  // of "1-2" give 1, 2, 1, 2 when collated and 1, 1, 2, 2 when not.
  const Case cases[] = {
      {PrintPageRange::All, "", PrintPageParity::All, false, true, 1, {1, 2, 3, 4, 5}, __LINE__},
      {PrintPageRange::List, "1,3-4", PrintPageParity::All, false, true, 1, {1, 3, 4}, __LINE__},
      {PrintPageRange::List, "4-2, x, 9, 5", PrintPageParity::All, false, true, 1, {5}, __LINE__},
      {PrintPageRange::All, "", PrintPageParity::Even, false, true, 1, {2, 4}, __LINE__},
      {PrintPageRange::All, "", PrintPageParity::Odd, true, true, 1, {5, 3, 1}, __LINE__},
      {PrintPageRange::Current, "", PrintPageParity::All, false, true, 1, {3}, __LINE__},
      {PrintPageRange::List, "1-2", PrintPageParity::All, false, true, 2, {1, 2, 1, 2}, __LINE__},
      {PrintPageRange::List, "1-2", PrintPageParity::All, false, false, 2, {1, 1, 2, 2}, __LINE__},
  };
  for (const Case& c : cases) {
    // The sink lives for the whole test, so it is emptied to let each row expect exactly one job.
    sink->jobs.clear();
    TRDprint rd;
    rd.Abrir();
    rd.ProximaPagina();
    rd.ProximaPagina();  // Setup called on page 3: the "current" page
    ui.ExpectPrinterSetup(true, [&](PrinterSetupRequest& r) {
      r.range = c.range;
      r.page_list = c.list;
      r.parity = c.parity;
      r.reverse = c.reverse;
      r.collate = c.collate;
      r.copies = c.copies;
    });
    ASSERT_TRUE(rd.Setup());
    // Pages 4 and 5 come after the dialog. The choice can't be resolved to pages inside Setup,
    // because a range of all pages must include these two as well.
    rd.ProximaPagina();
    rd.ProximaPagina();
    rd.Fechar();
    ASSERT_EQ(1u, sink->jobs.size()) << "case at line " << c.line;
    std::vector<int> sheets;
    for (const PrintedPage* p : sink->jobs[0].Sheets()) sheets.push_back(p->number);
    EXPECT_EQ(c.sheets, sheets) << "case at line " << c.line;
  }
}

TEST_F(PrintTest, PreviewWithThePrintButtonDisabledNeverPrints) {
  TRDprint rd;
  rd.Titulo = "Nota";
  rd.OpcoesPreview.Preview = true;
  rd.OpcoesPreview.BotaoImprimir = Inativo;
  rd.Abrir();
  rd.Imp(2, 3, "NOTA 000123");
  // The answer true is a press on the print button. The component has to ignore it when
  // BotaoImprimir is Inativo, and it still closes the report.
  ui.ExpectPrintPreview(true);  // the user presses print: the button is disabled
  rd.Fechar();
  EXPECT_TRUE(sink->jobs.empty());
  EXPECT_FALSE(rd.Aberto());
  ASSERT_EQ(1u, ui.PrintPreviews().size());
  const PrintPreviewRequest& shown = ui.PrintPreviews()[0];
  EXPECT_FALSE(shown.print_button_enabled);
  EXPECT_EQ("Nota", shown.title);
  ASSERT_EQ(1u, shown.pages.size());
  EXPECT_EQ(0u, shown.pages[0].find("\n  NOTA 000123\n"));
  EXPECT_TRUE(std::filesystem::exists(shown.pdf_path));
  EXPECT_EQ(dir, std::filesystem::path(shown.pdf_path).parent_path());
}

// With no preview folder set, the preview is rendered in the user's own
// folder "quillet-<uid>" (0700) of the temporary folder, not beside other
// users' files.
TEST_F(PrintTest, PreviewByDefaultIsRenderedInTheUsersOwnFolder) {
  // Clears the folder that SetUp chose, so that the default location is used. TMPDIR then points
  // into the test's folder, which TearDown removes.
  SetPreviewDirectory("");
  const char* saved = std::getenv("TMPDIR");
  // Copied into a string because the pointer from getenv may no longer hold the old value after
  // setenv.
  const std::string saved_tmpdir = saved ? saved : "";
  ::setenv("TMPDIR", dir.c_str(), 1);
  TRDprint rd;
  rd.OpcoesPreview.Preview = true;
  rd.Abrir();
  rd.Imp(1, 1, "NOTA");
  ui.ExpectPrintPreview(false);
  rd.Fechar();
  // Restored before the first ASSERT, since a failed one leaves the test at once and later tests
  // would inherit a TMPDIR that has been removed.
  if (saved) ::setenv("TMPDIR", saved_tmpdir.c_str(), 1); else ::unsetenv("TMPDIR");
  ASSERT_EQ(1u, ui.PrintPreviews().size());
  const std::filesystem::path own = dir / ("quillet-" + std::to_string(::geteuid()));
  EXPECT_EQ(own, std::filesystem::path(ui.PrintPreviews()[0].pdf_path).parent_path());
  EXPECT_TRUE(std::filesystem::exists(ui.PrintPreviews()[0].pdf_path));
  // The mask keeps the nine permission bits and drops any set-id or sticky bit; what remains must
  // be 0700.
  EXPECT_EQ(std::filesystem::perms::owner_all,
            std::filesystem::status(own).permissions() & std::filesystem::perms::all);
}

TEST_F(PrintTest, PreviewPrintsOnlyWhenTheUserPressesAnEnabledPrintButton) {
  TRDprint rd;
  rd.OpcoesPreview.Preview = true;
  // The same instance opens a second report after the first was only viewed, so closing a preview
  // without printing must leave nothing open.
  for (bool press : {false, true}) {
    rd.Abrir();
    rd.Imp(1, 1, press ? "printed" : "only seen");
    ui.ExpectPrintPreview(press);
    rd.Fechar();
  }
  ASSERT_EQ(1u, sink->jobs.size());
  EXPECT_EQ("printed", Lines(sink->jobs[0])[0]);
  EXPECT_EQ(2u, ui.PrintPreviews().size());
}

TEST_F(PrintTest, FecharWithoutAnyPrinterRaisesAfterClosingTheReport) {
  // Takes away the sink that the fixture installed, which leaves the component with nowhere to
  // print.
  SetDefaultPrintSink(nullptr);
  TRDprint rd;
  rd.Abrir();
  try {
    rd.Fechar();
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ("Nenhuma impressora configurada.", e.Message);
  }
  // The report is closed before the exception leaves Fechar. If it stayed open, the Abrir below
  // would raise the "already open" dialog.
  EXPECT_FALSE(rd.Aberto());
  auto own = std::make_shared<RecordingSink>();
  // A sink set on the component is enough by itself, with no default installed. The report has no
  // texts and still gives a job.
  rd.SetSink(own);
  rd.Abrir();
  rd.Fechar();
  EXPECT_EQ(1u, own->jobs.size());
}

TEST_F(PrintTest, GuardDiscardsAReportLeftOpenByAnErrorOrARefusal) {
  TRDprint rd;
  try {
    // Declared before Abrir so that its destructor runs on every way out of the block. The EAbort
    // unwinds through it, and the report is discarded without printing.
    TRDprintReportGuard guard(rd);
    rd.Abrir();
    rd.Imp(1, 1, "half an invoice");
    throw EAbort();  // e.g. the item-limit refusal
  } catch (const EAbort&) {
  }
  EXPECT_FALSE(rd.Aberto());
  {
    TRDprintReportGuard guard(rd);
    rd.Abrir();
    rd.Imp(1, 1, "whole");
    // After Fechar the guard finds nothing open at the end of the block, so the finished job stays
    // in the sink.
    rd.Fechar();
  }
  ASSERT_EQ(1u, sink->jobs.size());  // the aborted report never printed
  EXPECT_EQ("whole", Lines(sink->jobs[0])[0]);
}

TEST_F(PrintTest, DestroyingTheOpeningInstanceDiscardsItsReport) {
  TRDprint other;
  {
    // The inner scope ends the life of rd while its report is open. The other instance looks at
    // the same process-wide report and must then see it closed.
    TRDprint rd;
    rd.Abrir();
  }
  EXPECT_FALSE(other.Aberto());
}

TEST_F(PrintTest, JobCarriesThePageSettingsOfTheClosingInstance) {
  TRDprint rd;
  rd.TamanhoQteLinhas = 64;
  rd.TamanhoQteColunas = 80;
  rd.TamanhoQteLPP = Oito;
  rd.FonteTamanhoPadrao = S17cpp;
  rd.UsaGerenciadorImpr = false;
  rd.PortaComunicacao = "/dev/null";
  // Titulo is left unset here, so the component's name becomes the job title checked below.
  rd.SetName("RDprint1");
  rd.Abrir();
  rd.Fechar();
  ASSERT_EQ(1u, sink->jobs.size());
  const PrintJob& job = sink->jobs[0];
  EXPECT_EQ(64, job.lines);
  EXPECT_EQ(80, job.columns);
  EXPECT_EQ(Oito, job.lpp);
  EXPECT_EQ(S17cpp, job.pitch);
  EXPECT_FALSE(job.use_print_manager);
  EXPECT_EQ("/dev/null", job.port);
  EXPECT_EQ("RDprint1", job.title);
  // Abrir already starts page 1, so a report without a single text still has one page.
  EXPECT_EQ(1u, job.pages.size());
}

TEST_F(PrintTest, PrintDialogKeepsTheChoicesOnlyWhenConfirmed) {
  TPrintDialog dialog;
  // The callback changes the request to 9 copies, but the dialog is cancelled, so Copies keeps its
  // starting value of 1.
  ui.ExpectPrintDialog(false, [](PrintDialogRequest& r) { r.copies = 9; });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(1, dialog.Copies);
  ui.ExpectPrintDialog(true, [](PrintDialogRequest& r) {
    r.copies = 2;
    r.printer = "fila";
  });
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(2, dialog.Copies);
  EXPECT_EQ("fila", dialog.PrinterName);
  EXPECT_FALSE(dialog.Execute());  // nothing queued: Cancel
  // The unanswered dialog is recorded too, which brings the count to three.
  EXPECT_EQ(3u, ui.PrintDialogs().size());
}
