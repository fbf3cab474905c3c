// The sinks: the page file (exact text), the ESC/P stream (exact bytes), the
// hand-over to a print queue through a stand-in `lp`, and the PDF preview's
// page size.
#include <sys/stat.h>

#include <cstdlib>
#include <regex>

#include "platform/rtl/exceptions.h"
#include "platform/print/printer_ports.h"
#include "tests/print/print_fixture.h"

// Sends print jobs to a page file, an ESC/P stream, lp and a PDF, and compares what really arrives
// on disk. Jobs come from TRDprint, whose Fechar hands them to the sink given with SetSink, or are
// built by hand where a test needs exact control. The queue tests put a script named lp first on
// the PATH, which records its arguments, environment and input in the test's folder. The remaining
// tests cover file permissions, the check of a destination before printing, and the table of
// printer ports.
TEST_F(PrintTest, PageFileShowsEachSheetAndAppendsJobs) {
  auto path = dir / "paginas.txt";
  TRDprint rd;
  rd.SetSink(std::make_shared<TextPageFileSink>(path.string()));
  rd.TamanhoQteLinhas = 4;
  rd.TamanhoQteColunas = 20;
  rd.Abrir();
  rd.Imp(3, 5, "FIM   ");
  rd.Imp(1, 2, "Título");
  rd.ImpF(1, 10, "N 12", Expandido);  // one column per character, double width or not
  EXPECT_EQ(2, rd.ProximaPagina());
  rd.Imp(2, 1, "pág 2");
  rd.Fechar();
  // Set between the two reports, so the first job prints its two pages once and the second prints
  // its one page twice.
  rd.NumerodeCopias = 2;
  rd.Abrir();
  rd.Imp(1, 1, "B");
  rd.Fechar();
  // Each sheet has its heading and exactly four lines, filled up with empty ones: "B" is followed
  // by three. Blanks at the end of a line are cut, as "FIM   " shows. " Titulo" ends at column 7,
  // so two blanks bring "N 12" to column 10.
  EXPECT_EQ(
      "--- Página 1 ---\n"
      " Titulo  N 12\n"
      "\n"
      "    FIM\n"
      "\n"
      "--- Página 2 ---\n"
      "\n"
      "pag 2\n"
      "\n"
      "\n"
      "--- Página 1 ---\n"
      "B\n\n\n\n"
      "--- Página 1 ---\n"
      "B\n\n\n\n",
      ReadFile(path));
  EXPECT_TRUE(sink->jobs.empty());  // the component's own sink took the jobs
}

TEST_F(PrintTest, EscPStreamOfATinyPage) {
  PrintJob job;
  job.lines = 3;
  job.columns = 10;
  job.lpp = Seis;
  job.pitch = S10cpp;
  PrintedPage page{1, {}};
  // The running number records the order of placement, which a job built by hand has to supply
  // itself.
  long seq = 0;
  auto add = [&](int line, int column, std::string text, TFonteEstilo style) {
    page.texts.push_back({line, column, std::move(text), style, seq++});
  };
  add(1, 3, "AB", 0);
  add(2, 1, "X", Negrito);
  add(2, 4, "Y", 0);
  add(3, 2, "Z", Comp17);  // narrower than the grid: the next text restarts from CR
  add(3, 5, "W", Expandido | Sublinhado);
  job.pages.push_back(page);
  // A page without texts still needs its form feed, or the following pages would move up one
  // sheet.
  job.pages.push_back(PrintedPage{2, {}});
  // The page length goes out as one byte, 03 for three lines. Z is printed condensed, so the head
  // no longer stands on a column of the base grid. The stream returns to the left edge with CR,
  // restores the base pitch and sends four blanks to reach column 5 for W. Bold, underline and
  // double width are switched off right after their text.
  std::string expected = Bytes(
      "<ESC>@<ESC>C<03><ESC>2<ESC>P<DC2>"
      "  AB<CR><LF>"
      "<ESC>EX<ESC>F  Y<CR><LF>"
      " <ESC>P<SI>Z<CR><ESC>P<DC2>    <ESC>-<01><ESC>W<01>W<ESC>-<00><ESC>W<00><CR><LF>"
      "<FF>"
      "<FF>");
  // Both sides pass through ShowBytes so that a failure prints control codes in readable form.
  EXPECT_EQ(ShowBytes(expected), ShowBytes(RenderEscP(job)));

  struct Case {
    TTamanhoQteLPP lpp;
    TFonteTamanho pitch;
    const char* setup;
    int line;
  };
  // The base pitches come from ESC P and ESC M, and SI condenses them: 17 cpi is condensed ESC P
  // and 20 cpi is condensed ESC M. The 5 cpi row is ESC P in double width.
  const Case cases[] = {
      {Oito, S12cpp, "<ESC>0<ESC>M<DC2>", __LINE__},
      {Seis, S17cpp, "<ESC>2<ESC>P<SI>", __LINE__},
      {Oito, S20cpp, "<ESC>0<ESC>M<SI>", __LINE__},
      {Seis, S05cpp, "<ESC>2<ESC>P<DC2><ESC>W<01>", __LINE__},
  };
  for (const Case& c : cases) {
    PrintJob blank;
    blank.lines = 66;
    blank.lpp = c.lpp;
    blank.pitch = c.pitch;
    blank.copies = 2;
    blank.pages.push_back(PrintedPage{1, {}});
    // 66 lines is hex 42. The blank page sends no line ends, only one form feed for each of its
    // two copies.
    EXPECT_EQ(ShowBytes(Bytes(std::string("<ESC>@<ESC>C<42>") + c.setup + "<FF><FF>")),
              ShowBytes(RenderEscP(blank)))
        << "case at line " << c.line;
  }
}

TEST_F(PrintTest, EscPToFileAppendsTheStreamOfEachJob) {
  auto path = dir / "impressora.prn";
  TRDprint rd;
  rd.SetSink(std::make_shared<EscPSink>(EscPSink::ToFile(path.string())));
  rd.TamanhoQteLinhas = 2;
  for (int i = 0; i < 2; ++i) {
    rd.Abrir();
    rd.Imp(1, 1, "Á");
    rd.Fechar();
  }
  // The second line of the page is empty and adds no CR LF before the form feed. Each job begins
  // with its own reset and setup, so the file is the same stream twice.
  std::string one = Bytes("<ESC>@<ESC>C<02><ESC>2<ESC>P<DC2>A<CR><LF><FF>");
  EXPECT_EQ(ShowBytes(one + one), ShowBytes(ReadFile(path)));
}

class PrintQueueTest : public PrintTest {
 protected:
  void SetUp() override {
    // The base SetUp has to run first, because it creates the folder that bin is placed in.
    PrintTest::SetUp();
    bin = dir / "bin";
    std::filesystem::create_directories(bin);
    // A stand-in for lp: keeps its arguments and its input; refuses the queue
    // "inexistente" as lp does.
    // Its folder is written into it: lp gets no variable of the tests.
    std::ofstream script(bin / "lp");
    // The arguments are written one per line, so a title with a blank still shows as a single
    // argument. The queue name is tested as $2 because it follows -d on the command line.
    script << "#!/bin/sh\n"
              "FAKE_LP_DIR='" << dir.string() << "'\n"
              "printf '%s\\n' \"$@\" > \"$FAKE_LP_DIR/args\"\n"
              "env > \"$FAKE_LP_DIR/env\"\n"
              "cat > \"$FAKE_LP_DIR/data\"\n"
              "if [ \"$2\" = inexistente ]; then\n"
              "  echo 'lp: The printer or class does not exist.' >&2\n"
              "  exit 1\n"
              "fi\n";
    // Closing writes out the buffered text before the script is used, and Linux refuses to execute
    // a file that is still open for writing.
    script.close();
    ::chmod((bin / "lp").c_str(), 0755);
    const char* path = std::getenv("PATH");
    // Keeps a copy for TearDown, and for the new PATH, which still needs the system folders
    // because the script calls cat and env. A missing PATH becomes an empty string, since a string
    // can't be built from null.
    old_path = path ? path : "";
    ::setenv("PATH", (bin.string() + ":" + old_path).c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", old_path.c_str(), 1);
    PrintTest::TearDown();
  }
  std::filesystem::path bin;
  std::string old_path;
};

TEST_F(PrintQueueTest, QueueGetsTheRawStreamOnLpStandardInput) {
  TRDprint rd;
  rd.Titulo = "Nota Fiscal";
  rd.SetSink(std::make_shared<EscPSink>(EscPSink::ForJob("padrao")));
  rd.Abrir();
  // The printer chosen in the dialog takes the place of "padrao", the queue the sink was created
  // with.
  ui.ExpectPrinterSetup(true, [](PrinterSetupRequest& r) { r.printer = "matricial"; });
  ASSERT_TRUE(rd.Setup());
  rd.Imp(1, 1, "NF");
  rd.Fechar();
  // The raw option makes the queue pass the ESC/P bytes on unchanged instead of formatting them as
  // text.
  EXPECT_EQ("-d\nmatricial\n-o\nraw\n-t\nNota Fiscal\n", ReadFile(dir / "args"));
  // The component's line count was not set, and the stream shows the default: hex 42, or 66 lines.
  EXPECT_EQ(ShowBytes(Bytes("<ESC>@<ESC>C<42><ESC>2<ESC>P<DC2>NF<CR><LF><FF>")),
            ShowBytes(ReadFile(dir / "data")));
}

TEST_F(PrintQueueTest, LpGetsAMinimalEnvironmentWithoutThePassword) {
  ::setenv("QUILLET_PASSWORD", "segredo", 1);
  ::setenv("LANG", "pt_BR.UTF-8", 1);
  ::setenv("CUPS_SERVER", "servidor:631", 1);
  SendToPrintQueue("fila", "", "x");
  ::unsetenv("QUILLET_PASSWORD");
  ::unsetenv("CUPS_SERVER");
  const std::string env = ReadFile(dir / "env");
  EXPECT_EQ(std::string::npos, env.find("segredo")) << env;
  EXPECT_EQ(std::string::npos, env.find("QUILLET_")) << env;
  // The added line break lets a variable on the very first line match too. Starting each pattern
  // with one means that the whole name is compared, not the end of a longer one.
  for (const char* kept : {"\nLANG=pt_BR.UTF-8\n", "\nCUPS_SERVER=servidor:631\n", "\nPATH="})
    EXPECT_NE(std::string::npos, ("\n" + env).find(kept)) << kept << "\n" << env;
}

TEST_F(PrintQueueTest, LpFailuresAreReportedWithTheQueueName) {
  try {
    SendToPrintQueue("inexistente", "", "x");
    FAIL() << "no exception";
  } catch (const Exception& e) {
    // What lp wrote to its error output becomes the end of the message, without its line break.
    EXPECT_EQ("Falha ao enviar para a impressora inexistente: "
              "lp: The printer or class does not exist.",
              e.Message);
  }
  ::setenv("PATH", (dir / "empty").c_str(), 1);
  // PATH now names a folder that was never created, so lp can't be started at all. This failure
  // has its own message, and only its beginning is compared.
  try {
    SendToPrintQueue("fila", "", "x");
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(0u, e.Message.find("Falha ao enviar para a impressora fila: "
                                 "não foi possível executar lp"))
        << e.Message;
  }
}

TEST_F(PrintTest, PdfPreviewPageSizeFollowsColumnsPitchLinesAndSpacing) {
  struct Case {
    int lines, columns;
    TTamanhoQteLPP lpp;
    TFonteTamanho pitch;
    double width, height;
    int line;
  };
  // Width is columns / pitch * 72 points and height is lines / spacing * 72. For the second row,
  // 80 / 17 * 72 is 338.824 and 64 / 8 * 72 is 576.
  const Case cases[] = {
      {72, 170, Seis, S20cpp, 612, 864, __LINE__},     // 8.5 x 12 in
      {64, 80, Oito, S17cpp, 338.824, 576, __LINE__},  // 80/17 x 8 in
      {66, 80, Seis, S10cpp, 576, 792, __LINE__},
  };
  for (const Case& c : cases) {
    PrintJob job;
    job.lines = c.lines;
    job.columns = c.columns;
    job.lpp = c.lpp;
    job.pitch = c.pitch;
    job.copies = 2;
    PrintedPage page{1, {}};
    page.texts.push_back({1, 1, "NOTA FISCAL", Negrito | Expandido, 0});
    // Starts three columns before the last one, so the text ends inside the grid on the page's
    // last line.
    page.texts.push_back({c.lines, c.columns - 3, "FIM", Sublinhado | Italico, 1});
    job.pages.push_back(page);
    auto path = dir / ("p" + std::to_string(c.line) + ".pdf");
    // The sink is a temporary without a call to Finish. It is destroyed at the end of this
    // statement, and by then the file must be complete, since it is read next.
    PdfPreviewSink(path.string()).Print(job);
    std::string pdf = ReadFile(path);
    ASSERT_EQ(0u, pdf.find("%PDF-")) << "case at line " << c.line;
    std::regex media(R"(/MediaBox \[ *0 0 ([0-9.]+) ([0-9.]+) *\])");
    std::vector<std::pair<double, double>> sizes;
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), media);
         it != std::sregex_iterator(); ++it)
      sizes.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
    // The two sizes come from the two copies of the single page.
    ASSERT_EQ(2u, sizes.size()) << "one page per sheet; case at line " << c.line;
    EXPECT_NEAR(c.width, sizes[0].first, 0.01) << "case at line " << c.line;
    EXPECT_NEAR(c.height, sizes[0].second, 0.01) << "case at line " << c.line;
  }
}

namespace {

// Leaves pitch and spacing at the job's defaults. The sizes expected below, such as 576 x 792 for
// 66 lines of 80 columns, rest on those being 10 characters and 6 lines per inch.
PrintJob OnePageJob(int lines, int columns, const std::string& text) {
  PrintJob job;
  job.lines = lines;
  job.columns = columns;
  job.pages.push_back(PrintedPage{1, {{1, 1, text, 0, 0}}});
  return job;
}

int PdfPageCount(const std::string& pdf) {
  // The last character class leaves out /Pages, the node that groups the pages, which would
  // otherwise add to the count.
  std::regex page(R"(/Type */Page[^s])");
  return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page),
                                        std::sregex_iterator()));
}

}  // namespace

// One PDF holds every job of a run, each page at its job's size, and is
// complete only after Finish; a file that cannot be written is an error.
TEST_F(PrintTest, PdfOutputKeepsEveryJobOfTheRunAndReportsWriteFailures) {
  auto path = dir / "notas.pdf";
  // Old content that is not a PDF: the output has to replace it, not append to it as the text and
  // ESC/P files do.
  std::ofstream(path) << "conteúdo anterior";
  PdfPreviewSink pdf(path.string());
  pdf.Print(OnePageJob(66, 80, "NOTA 1"));
  PrintJob second = OnePageJob(33, 136, "NOTA 2");
  second.copies = 2;
  pdf.Print(second);
  pdf.Finish();
  std::string text = ReadFile(path);
  ASSERT_EQ(0u, text.find("%PDF-"));
  // One sheet from the first job and two copies from the second.
  EXPECT_EQ(3, PdfPageCount(text));
  EXPECT_NE(std::string::npos, text.find("576 792")) << "the first job's page size";
  // 136 columns at 10 per inch are 979.2 points, and 33 lines at 6 per inch are 396.
  EXPECT_NE(std::string::npos, text.find("979.2 396")) << "the second job's page size";

  PdfPreviewSink empty((dir / "vazio.pdf").string());
  empty.Open();
  empty.Finish();
  EXPECT_EQ(1, PdfPageCount(ReadFile(dir / "vazio.pdf"))) << "a PDF needs a page";

  // On Linux /dev/full can be opened, but writing to it fails for lack of space. Buffering decides
  // which call notices, so both stand in the same block.
  PdfPreviewSink full("/dev/full");  // the failure shows at a page or at the end
  EXPECT_THROW(
      {
        full.Print(OnePageJob(66, 80, "NOTA 1"));
        full.Finish();
      },
      EFOpenError);
  PdfPreviewSink nowhere((dir / "falta" / "x.pdf").string());
  // Here the folder itself is missing, so the failure comes as early as Open.
  EXPECT_THROW(nowhere.Open(), EFOpenError);
}

// Output files are created for their owner only, or for the group too when
// the site asks; the process's umask does not change that.
TEST_F(PrintTest, OutputFilesAreCreatedForTheOwnerOrTheGroupOnly) {
  // With this mask a plain creation with mode 0660 would end as 0640. The group case therefore
  // passes only if the sink gets its mode in spite of the mask.
  mode_t old_umask = ::umask(022);
  // An empty variable counts as not asked for and must give 0600.
  for (const char* group : {"", "1"}) {
    ::setenv("QUILLET_GROUP_ACCESS", group, 1);
    const mode_t expected = *group ? 0660 : 0600;
    const std::string tag = *group ? "grupo" : "dono";
    const auto text = dir / (tag + ".txt"), escp = dir / (tag + ".prn"), pdf = dir / (tag + ".pdf");
    PrintJob job = OnePageJob(2, 10, "NF");
    // Each sink is a temporary, gone before the files are examined below.
    TextPageFileSink(text.string()).Print(job);
    EscPSink::ToFile(escp.string()).Print(job);
    PdfPreviewSink(pdf.string()).Print(job);
    for (const auto& file : {text, escp, pdf}) {
      struct stat st {};
      ASSERT_EQ(0, ::stat(file.c_str(), &st)) << file;
      // The mask removes the file type, which st_mode carries along with the permissions.
      EXPECT_EQ(expected, st.st_mode & 0777) << file;
    }
  }
  ::unsetenv("QUILLET_GROUP_ACCESS");
  ::umask(old_umask);
}

// Each sink tells before printing whether its destination can be written,
// without creating or changing anything there; a queue needs lp.
TEST_F(PrintQueueTest, DestinationIsCheckedWithoutWritingAnything) {
  const auto existing = dir / "existente.txt";
  { std::ofstream(existing) << "antes"; }
  using Sink = std::shared_ptr<PrintSink>;
  // Besides accepted files and missing folders, the rows use a file where a folder is needed and a
  // folder where a file is needed. Rows compare only the start of the message, because the
  // system's own reason may follow.
  const struct {
    int line;
    Sink sink;
    std::string error;  // start of the message; empty: accepted
  } cases[] = {
      {__LINE__, std::make_shared<TextPageFileSink>(existing.string()), ""},
      {__LINE__, std::make_shared<TextPageFileSink>((dir / "nova.txt").string()), ""},
      {__LINE__, std::make_shared<TextPageFileSink>("/nonexistent/x.txt"),
       "Não foi possível gravar o arquivo /nonexistent/x.txt: a pasta /nonexistent não existe"},
      {__LINE__, std::make_shared<TextPageFileSink>(existing.string() + "/x.txt"),
       "Não foi possível gravar o arquivo " + existing.string() + "/x.txt"},
      {__LINE__, std::make_shared<TextPageFileSink>(dir.string()), "Não foi possível gravar o arquivo"},
      // A folder that refuses new files, to an administrator too.
      {__LINE__, std::make_shared<TextPageFileSink>("/proc/x.txt"), "Não foi possível gravar o arquivo /proc/x.txt"},
      {__LINE__, std::make_shared<EscPSink>(EscPSink::ToFile("/proc/x.prn")), "Não foi possível gravar o arquivo /proc/x.prn"},
      {__LINE__, std::make_shared<EscPSink>(EscPSink::ToFile("/nonexistent/x.prn")),
       "Não foi possível gravar o arquivo /nonexistent/x.prn"},
      {__LINE__, std::make_shared<PdfPreviewSink>("/nonexistent/x.pdf"),
       "Não foi possível gravar o arquivo /nonexistent/x.pdf"},
      {__LINE__, std::make_shared<EscPSink>(EscPSink::ToQueue("matricial")), ""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "line " << k.line);
    TRDprint rd;
    rd.SetSink(k.sink);
    if (k.error.empty()) {
      EXPECT_NO_THROW(rd.VerificaSaida());
    } else {
      try {
        rd.VerificaSaida();
        // ADD_FAILURE records the failure and goes on, so one wrong row does not hide the rows
        // after it.
        ADD_FAILURE() << "accepted";
      } catch (const Exception& e) {
        EXPECT_EQ(0u, e.Message.find(k.error)) << e.Message;
      }
    }
  }
  // The accepted checks left the old content as it was and did not create the new file.
  EXPECT_EQ("antes", ReadFile(existing));
  EXPECT_FALSE(std::filesystem::exists(dir / "nova.txt"));

  // Without lp on the PATH the queue is refused; a job's own port is the
  // site's destination of that name, and a name the site has not is refused.
  ::setenv("PATH", (dir / "empty").c_str(), 1);
  TRDprint rd;
  rd.SetSink(std::make_shared<EscPSink>(EscPSink::ToQueue("matricial")));
  try {
    rd.VerificaSaida();
    ADD_FAILURE() << "accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(0u, e.Message.find("Falha ao enviar para a impressora matricial: não foi possível executar lp"))
        << e.Message;
  }
  // The device file behind LPT1 does not exist yet, but its folder does, and that is enough for
  // the check. The folder of LPT9 is missing.
  SetPrinterPorts({{"LPT1", {PrinterPort::Kind::Device, (dir / "lpt1").string()}},
                   {"LPT9", {PrinterPort::Kind::Device, "/nonexistent/lpt1"}}});
  rd.SetSink(std::make_shared<EscPSink>(EscPSink::ForJob()));
  // Without the print manager the job goes to the port named in PortaComunicacao instead of a
  // queue.
  rd.UsaGerenciadorImpr = false;
  rd.PortaComunicacao = "LPT9";
  EXPECT_THROW(rd.VerificaSaida(), EFOpenError);
  // Port names are matched without regard to case, so this finds LPT1.
  rd.PortaComunicacao = "lpt1";
  EXPECT_NO_THROW(rd.VerificaSaida());
  rd.PortaComunicacao = (dir / "lpt1").string();  // a path is no port of the site
  try {
    rd.VerificaSaida();
    ADD_FAILURE() << "accepted";
  } catch (const Exception& e) {
    EXPECT_NE(std::string::npos, e.Message.find("não está configurada neste posto (portas: LPT1, LPT9)"))
        << e.Message;
  }
  // The table belongs to the process and not to the component, so it is emptied again for the
  // tests that follow.
  SetPrinterPorts({});
}

TEST(PrinterPortsTest, SiteTableIsParsedOrRefused) {
  // Blanks around names and values are dropped, and a semicolon at the end adds no entry.
  const auto ports = ParsePrinterPorts("LPT1=fila:matricial; lpt2 = dispositivo:/dev/usb/lp0;");
  ASSERT_EQ(2u, ports.size());
  EXPECT_EQ(PrinterPort::Kind::Queue, ports.at("LPT1").kind);
  EXPECT_EQ("matricial", ports.at("LPT1").target);
  EXPECT_EQ(PrinterPort::Kind::Device, ports.at("lpt2").kind);
  EXPECT_EQ("/dev/usb/lp0", ports.at("lpt2").target);
  // In order: no equals sign, no name, no target after the colon, an unknown kind, and a value
  // without a kind.
  for (const char* bad : {"LPT1", "=fila:x", "LPT1=fila:", "LPT1=comando:lp", "LPT1=x"})
    EXPECT_THROW(ParsePrinterPorts(bad), Exception) << bad;
}
