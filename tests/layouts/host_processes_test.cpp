// `quillet-host print` processes on one demo database, a file or a
// PostgreSQL server, for each family that numbers (Dravenko's next number and
// start number, Lornavik, Zulmaret): four hosts printing the same selection
// at once, a host killed at each step of the print (stopped by the engine's
// kill seam, not by a timed kill), and outputs that cannot be written. After
// each, every invoice has one number, no number is lost, no title carries a
// number its invoice does not have, and the pages show only stored numbers.
// Titles printed by the host too: bank slips from a start number and the
// Zulmaret trade bill. On the server the numbering lock is the server's own
// lock of the counter table.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/layouts/page_file.h"
#include "tests/support/host_databases.h"

namespace {

using engines::Engine;
using host_databases::DemoDatabase;

// A family's print of a selection of company 1 (counter 1500 in the demo).
struct TFamilia {
  const char* exportacao;
  std::vector<std::string> selecao;
  std::vector<int> chaves;
  int linha_numero;  // the page line whose last word is the invoice number
};

const TFamilia kDravenko = {"ex_impressao_nota_saida_dravenko", {"--romaneio", "502"}, {11, 12}, 4};
const TFamilia kLornavik = {"ex_impressao_nota_saida_lornavik", {"--romaneio", "1201"}, {1201, 1202}, 3};
const TFamilia kZulmaret = {"ex_impressao_nota_saida_zulmaret", {"--notas", "1300,1301,1302,1303"},
                            {1300, 1301, 1302, 1303}, 3};
// Loose invoices numbered and written back before their page.
const TFamilia kZulmaretAvulsa = {"ex_impressao_nota_avulsa_zulmaret", {"--notas", "8663,8665"}, {8663, 8665}, 3};

// A demo database on one engine and the hosts printing on it.
class HostPrints : public ::testing::Test {
 protected:
  void Build(Engine engine) {
    engine_ = engine;
    host_ = std::string(QUILLET_BIN_DIR) + "/quillet-host";
    if (!std::filesystem::exists(host_) ||
        !std::filesystem::exists(std::string(QUILLET_BIN_DIR) + "/plugins/libQuillet_2.so"))
      GTEST_SKIP() << "quillet-host or libQuillet_2.so not built";
    database_ = std::make_unique<DemoDatabase>(engine);
    if (!database_->Available()) GTEST_SKIP() << engines::PgSkipReason();
    static int serial = 0;
    base_ = (std::filesystem::temp_directory_path() /
             ("quillet_hosts_" + std::to_string(::getpid()) + "_" + std::to_string(++serial)))
                .string();
    counter_ = Counter();
  }
  // A fresh demo database, for the next case of a table.
  void Rebuild() {
    TearDown();
    database_.reset();
    Build(engine_);
  }
  void TearDown() override {
    if (base_.empty()) return;
    const std::string prefix = std::filesystem::path(base_).filename().string();
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
      if (entry.path().filename().string().rfind(prefix + ".", 0) == 0) std::filesystem::remove(entry.path());
  }

  std::string Output(const std::string& tag) const { return base_ + "." + tag + ".out"; }
  std::string PagesFile(const std::string& tag) const { return base_ + "." + tag + ".txt"; }

  // Starts `quillet-host print EXPORT ARGS...`; standard output and error go
  // to Output(tag), standard input comes from `entrada`. `env` is added to
  // the environment.
  pid_t Start(const std::vector<std::string>& print_args, const std::string& tag,
              const std::map<std::string, std::string>& env = {},
              const std::string& entrada = "/dev/null") {
    std::vector<std::string> args = {host_, "--db", database_->DbArgument(), "print"};
    args.insert(args.end(), print_args.begin(), print_args.end());
    return host_databases::StartProcess(args, Output(tag), env, entrada);
  }
  // Prints the family's selection to PagesFile(tag).
  pid_t StartPrint(const TFamilia& f, const std::string& tag, const std::vector<std::string>& extra = {},
                   const std::map<std::string, std::string>& env = {}) {
    std::vector<std::string> args = {f.exportacao};
    args.insert(args.end(), f.selecao.begin(), f.selecao.end());
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), {"--saida", "texto:" + PagesFile(tag)});
    return Start(args, tag, env);
  }
  static int Wait(pid_t pid) { return host_databases::WaitProcess(pid); }
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::vector<std::vector<Variant>> Rows(const std::string& sql, const std::map<std::string, Variant>& params = {}) {
    return database_->Sql(sql, params).rows;
  }
  double Counter() {
    return Rows("select sequencia_nota from korva_mat.nota_saida_sequencia where codigo_empresa = 1")
        .at(0).at(0).AsFloat();
  }
  // Stored number of each key (0: none) and its state.
  std::map<int, std::pair<double, std::string>> Invoices(const TFamilia& f) {
    std::map<int, std::pair<double, std::string>> invoices;
    for (int key : f.chaves) {
      const auto row = Rows("select nota_saida, situacao from korva_mat.nota_saida "
                            "where sequencial_nota_saida = :CHAVE", {{"CHAVE", Variant(key)}}).at(0);
      invoices[key] = {row[0].IsNull() ? 0 : row[0].AsFloat(), row[1].AsString()};
    }
    return invoices;
  }

  // No title of the family's invoices carries a number drawn from `first` on
  // that its invoice does not have.
  void ExpectTitlesFollowTheirInvoices(const TFamilia& f, double first) {
    for (int key : f.chaves) {
      const auto rows = Rows(
          "select t.numero_titulo, n.nota_saida from korva_fin.titulo_receber t, "
          "korva_fin.relacionamento_titulo_receber r, korva_mat.nota_saida n "
          "where r.sequencial_titulo_receber = t.sequencial_titulo_receber "
          "and r.sequencial_pedido = n.sequencial_pedido "
          "and nvl(r.sequencial_nota_saida, n.sequencial_nota_saida) = n.sequencial_nota_saida "
          "and n.sequencial_nota_saida = :CHAVE",
          {{"CHAVE", Variant(key)}});
      for (const auto& row : rows) {
        const std::string title = row[0].AsString();
        const double prefix = std::stod(title.substr(0, title.find('-')));
        if (prefix < first) continue;  // an older number, not one of this run
        EXPECT_EQ(row[1].IsNull() ? 0 : row[1].AsFloat(), prefix)
            << "invoice " << key << " has title " << title;
      }
    }
  }

  // Every invoice printed with its own number, the numbers `first` on without
  // a gap, the counter where the write-backs left it, the titles following.
  void ExpectNumberedOnce(const TFamilia& f, double first, double counter_after) {
    std::set<double> numbers;
    for (const auto& [key, invoice] : Invoices(f)) {
      EXPECT_EQ("I", invoice.second) << key;
      numbers.insert(invoice.first);
    }
    std::set<double> expected;
    for (size_t i = 0; i < f.chaves.size(); ++i) expected.insert(first + static_cast<double>(i));
    EXPECT_EQ(expected, numbers) << "an invoice has two numbers or a number was lost";
    EXPECT_EQ(counter_after, Counter());
    ExpectTitlesFollowTheirInvoices(f, first);
  }

  // The host's pages show only stored numbers, each invoice's once, and its
  // report names each invoice's stored number.
  void ExpectPagesShowStoredNumbers(const TFamilia& f, const std::string& tag) {
    std::set<double> stored;
    const auto invoices = Invoices(f);
    for (const auto& [key, invoice] : invoices) stored.insert(invoice.first);
    std::set<double> printed;
    for (const auto& page : page_file::Pages(page_file::Lines(Read(PagesFile(tag))))) {
      ASSERT_GE(page.size(), static_cast<size_t>(f.linha_numero));
      const std::string& line = page[f.linha_numero - 1];
      const double number = std::stod(line.substr(line.find_last_of(' ') + 1));
      EXPECT_EQ(1u, stored.count(number)) << "host " << tag << " printed " << number;
      printed.insert(number);
    }
    EXPECT_EQ(stored, printed) << "host " << tag;
    const std::string report = Read(Output(tag));
    for (const auto& [key, invoice] : invoices)
      EXPECT_NE(std::string::npos, report.find("Nota " + std::to_string(key) + ": número " +
                                               std::to_string(static_cast<long long>(invoice.first)) + ","))
          << report;
  }

  Engine engine_ = Engine::Sqlite;
  std::unique_ptr<DemoDatabase> database_;
  std::string host_, base_;
  double counter_ = 0;
};

// The cases run on both engines.
class HostProcessesTest : public HostPrints, public ::testing::WithParamInterface<Engine> {
 protected:
  void SetUp() override { Build(GetParam()); }
};

// What does not depend on the engine (the print's output, the site's
// printer ports) runs on the file only.
class HostOnFileTest : public HostPrints {
 protected:
  void SetUp() override { Build(Engine::Sqlite); }
};

// Four hosts print the same selection at once: under the numbering lock each
// finds an invoice another host printed meanwhile and prints it as a reprint.
TEST_P(HostProcessesTest, FourHostsPrintingOneSelectionGiveEachInvoiceOneNumber) {
  struct Case {
    int line;
    const TFamilia& familia;
    std::vector<std::string> extra;
    double first;  // 0: the counter's next
  };
  const std::vector<Case> cases = {
      {__LINE__, kDravenko, {}, 0},
      {__LINE__, kLornavik, {}, 0},
      {__LINE__, kZulmaret, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    Rebuild();
    std::vector<pid_t> hosts;
    for (int h = 0; h < 4; ++h) hosts.push_back(StartPrint(c.familia, std::to_string(h), c.extra));
    for (int h = 0; h < 4; ++h) {
      ASSERT_GT(hosts[h], 0);
      const int status = Wait(hosts[h]);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(Output(std::to_string(h)));
    }
    const double first = c.first > 0 ? c.first : counter_ + 1;
    const double counter_after = c.first > 0 ? counter_ : counter_ + c.familia.chaves.size();
    ExpectNumberedOnce(c.familia, first, counter_after);
    for (int h = 0; h < 4; ++h) ExpectPagesShowStoredNumbers(c.familia, std::to_string(h));
  }
}

// A host killed at each step of a print (as kill -9 would) leaves no title
// with a number its invoice does not have; the next print numbers on from
// there, printing what was written back with its stored number.
TEST_P(HostProcessesTest, HostKilledAtAnyStepLeavesNoOrphanedNumbers) {
  struct Case {
    int line;
    const TFamilia& familia;
    const char* etapa;
    std::vector<std::string> extra;
    double first;  // 0: the counter's next
  };
  const std::vector<Case> cases = {
      {__LINE__, kDravenko, "numero", {}, 0},
      {__LINE__, kDravenko, "pagina", {}, 0},
      {__LINE__, kDravenko, "gravacao", {}, 0},
      {__LINE__, kDravenko, "numero", {"--inicio", "700"}, 700},
      {__LINE__, kLornavik, "numero", {}, 0},
      {__LINE__, kLornavik, "gravacao", {}, 0},
      {__LINE__, kZulmaret, "numero", {}, 0},
      {__LINE__, kZulmaretAvulsa, "numero", {}, 0},
      {__LINE__, kZulmaretAvulsa, "pagina", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line << ", step " << c.etapa);
    Rebuild();
    const double first = c.first > 0 ? c.first : counter_ + 1;
    const pid_t killed = StartPrint(c.familia, "morto", c.extra, {{"QUILLET_PARADA_IMPRESSAO", c.etapa}});
    ASSERT_GT(killed, 0);
    const int status = Wait(killed);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << Read(Output("morto"));
    ExpectTitlesFollowTheirInvoices(c.familia, first);
    // What was written back before the kill follows the counter.
    double written = 0;
    for (const auto& [key, invoice] : Invoices(c.familia))
      if (invoice.second == "I") written = std::max(written, invoice.first);
    if (c.first == 0) {
      EXPECT_EQ(written > 0 ? written : counter_, Counter());
    }

    const pid_t again = StartPrint(c.familia, "de_novo", c.extra);
    ASSERT_GT(again, 0);
    const int rerun = Wait(again);
    EXPECT_TRUE(WIFEXITED(rerun) && WEXITSTATUS(rerun) == 0) << Read(Output("de_novo"));
    ExpectNumberedOnce(c.familia, first, c.first > 0 ? counter_ : counter_ + c.familia.chaves.size());
    ExpectPagesShowStoredNumbers(c.familia, "de_novo");
  }
}

// An output that cannot be written is found before anything is numbered; one
// that fails only when the pages are sent leaves the invoice numbered and
// written back, reported as not printed, and its reprint shows its number.
TEST_F(HostOnFileTest, OutputThatCannotBeWrittenNumbersNothing) {
  struct Case {
    int line;
    std::string saida;
    std::map<std::string, std::string> env;
  };
  const std::vector<Case> cases = {
      {__LINE__, "texto:/nonexistent/x.txt", {}},
      {__LINE__, "escp:/nonexistent/x.prn", {}},
      {__LINE__, "pdf:/nonexistent/x.pdf", {}},
      {__LINE__, "fila:matricial", {{"PATH", "/nonexistent"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    Rebuild();
    const pid_t pid = Start({kDravenko.exportacao, "--romaneio", "502", "--saida", c.saida}, "saida", c.env);
    ASSERT_GT(pid, 0);
    const int status = Wait(pid);
    const std::string out = Read(Output("saida"));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << out;
    EXPECT_NE(std::string::npos, out.find("A nota não foi numerada nem impressa.")) << out;
    for (const auto& [key, invoice] : Invoices(kDravenko)) {
      EXPECT_EQ(0, invoice.first) << key;
      EXPECT_EQ("G", invoice.second) << key;
    }
    EXPECT_EQ(counter_, Counter());
    ExpectTitlesFollowTheirInvoices(kDravenko, counter_ + 1);
  }
}

TEST_F(HostOnFileTest, FailedDeliveryIsReportedAndItsReprintShowsTheStoredNumber) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  struct Case {
    int line;
    const TFamilia& familia;
    std::vector<std::string> report;  // lines of the failed print's report
  };
  const std::vector<Case> cases = {
      // One report per invoice: the first is written back, then its pages fail.
      {__LINE__, kDravenko,
       {"Nota 11: número 1501, situação I, numerada e gravada, não impressa\n",
        "Nota 12: número (sem número), situação G, não gravada\n"}},
      // One report for the selection: both written back, the report fails.
      {__LINE__, kLornavik,
       {"Nota 1201: número 1501, situação I, numerada e gravada, não impressa\n",
        "Nota 1202: número 1502, situação I, numerada e gravada, não impressa\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    Rebuild();
    std::vector<std::string> args = {c.familia.exportacao};
    args.insert(args.end(), c.familia.selecao.begin(), c.familia.selecao.end());
    args.insert(args.end(), {"--saida", "texto:/dev/full"});
    const pid_t pid = Start(args, "cheio");
    ASSERT_GT(pid, 0);
    const int status = Wait(pid);
    const std::string out = Read(Output("cheio"));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << out;
    for (const std::string& line : c.report) EXPECT_NE(std::string::npos, out.find(line)) << out;

    const pid_t again = StartPrint(c.familia, "de_novo");
    ASSERT_GT(again, 0);
    const int rerun = Wait(again);
    EXPECT_TRUE(WIFEXITED(rerun) && WEXITSTATUS(rerun) == 0) << Read(Output("de_novo"));
    EXPECT_NE(std::string::npos, Read(Output("de_novo")).find("número 1501, situação I, reimpressão, não gravada\n"));
    ExpectNumberedOnce(c.familia, counter_ + 1, counter_ + 2);
    ExpectPagesShowStoredNumbers(c.familia, "de_novo");
  }
}

}  // namespace

namespace {

// Pellurin writes straight to the printer port of the billing type: the
// site's destination of that name (QUILLET_PORTAS) receives the printer's
// bytes; a port the site did not configure stops the print with a clear
// error before anything is written or sent.
TEST_F(HostOnFileTest, PrinterPortIsANamedDestinationOfTheSite) {
  const TFamilia pellurin = {"ex_impressao_nota_saida_pellurin", {"--notas", "1701"}, {1701}, 4};
  const std::string device = base_ + ".lpt1";
  const std::vector<std::string> args = {pellurin.exportacao, "--notas", "1701", "--saida", "porta"};

  int status = Wait(Start(args, "desconhecida", {{"QUILLET_PORTAS", "LPT2=dispositivo:" + device}}));
  EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(Output("desconhecida"));
  EXPECT_NE(std::string::npos, Read(Output("desconhecida")).find("A porta de impressão 'LPT1' não está configurada"))
      << Read(Output("desconhecida"));
  EXPECT_FALSE(std::filesystem::exists(device));
  EXPECT_EQ("G", Invoices(pellurin).at(1701).second);

  status = Wait(Start(args, "configurada", {{"QUILLET_PORTAS", "LPT1=dispositivo:" + device}}));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(Output("configurada"));
  const std::string bytes = Read(device);
  EXPECT_EQ(0u, bytes.find("\x1b@")) << "no printer reset at the start";
  EXPECT_NE(std::string::npos, bytes.find("ALCATRA BOVINA RESFRIADA"));
  EXPECT_EQ("I", Invoices(pellurin).at(1701).second);
}

// Bank slips from --inicio: the running bank number on each title not
// printed before, the one printed at the bank keeping its number; the host
// reports each title's state.
TEST_P(HostProcessesTest, BankSlipsOfTheGivenTitlesFromTheStartNumber) {
  const pid_t host = Start({"ex_imprime_boletos_nota_saida_bradesco", "--titulos", "100,101,102,103", "--inicio",
                            "1234", "--saida", "texto:" + PagesFile("boletos")},
                           "boletos");
  ASSERT_GT(host, 0);
  const int status = Wait(host);
  const std::string report = Read(Output("boletos"));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
  for (const char* line : {"Chamando ex_imprime_boletos_nota_saida_bradesco para 4 título(s)",
                           "Título 100: duplicata G, situação I, número no banco 1234\n",
                           "Título 101: duplicata G, situação I, número no banco 1235\n",
                           "Título 102: duplicata G, situação I, número no banco 1236\n",
                           "Título 103: duplicata G, situação I, número no banco 4711\n"})
    EXPECT_NE(std::string::npos, report.find(line)) << line << "\n" << report;
  const auto pages = page_file::Pages(page_file::Lines(Read(PagesFile("boletos"))));
  ASSERT_EQ(4u, pages.size());
  const struct {
    int page;
    const char* numero_banco;
    const char* titulo;
  } slips[] = {{1, "1.234", "126-1"}, {2, "1.235", "126-2"}, {3, "1.236", "127-1"}, {4, "4.711", ""}};
  for (const auto& slip : slips) {
    SCOPED_TRACE(slip.page);
    EXPECT_EQ(slip.numero_banco, page_file::TextAt(pages, slip.page, 10, 1, 5));
    if (*slip.titulo) {
      EXPECT_EQ(slip.titulo, page_file::TextAt(pages, slip.page, 5, 13, 5));
    }
  }
  EXPECT_EQ("    Comercial de Alimentos Tocantins Ltda - 28.461.937/0001-83", page_file::TextAt(pages, 1, 15, 1, 62));
}

// The Zulmaret trade bill asks for the special conditions with 5% a month
// offered; the user accepts it and each bill prints it; both titles are
// marked printed.
TEST_P(HostProcessesTest, ZulmaretBillsOfTheGivenTitles) {
  const std::string entrada = base_ + ".entrada";
  std::ofstream(entrada) << "clique OKButton\n";
  const pid_t host = Start({"ex_impressao_duplicata_zulmaret", "--titulos", "15010,15011", "--saida",
                            "texto:" + PagesFile("duplicatas")},
                           "duplicatas", {}, entrada);
  ASSERT_GT(host, 0);
  const int status = Wait(host);
  const std::string report = Read(Output("duplicatas"));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
  for (const char* line : {"== Condições Especiais ==", "Edit = \"5,00%\"",
                           "Título 15010: duplicata I, situação A\n", "Título 15011: duplicata I, situação A\n"})
    EXPECT_NE(std::string::npos, report.find(line)) << line << "\n" << report;
  const auto pages = page_file::Pages(page_file::Lines(Read(PagesFile("duplicatas"))));
  ASSERT_EQ(2u, pages.size());
  for (int page : {1, 2}) {
    SCOPED_TRACE(page);
    EXPECT_EQ("19 DE MARCO DE 2024", page_file::TextAt(pages, page, 7, 56, 19));
    EXPECT_EQ("1601-" + std::to_string(page), page_file::TextAt(pages, page, 11, 29, 6));
    EXPECT_EQ("APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES", page_file::TextAt(pages, page, 14, 38, 50));
    EXPECT_EQ("Acougue e Mercearia Rio Claro Ltda", page_file::TextAt(pages, page, 15, 39, 34));
  }
}

// Loose invoices by key on the loose-invoice form: a preview writes nothing;
// the print puts each invoice on its page with the number it carries, marks
// the new one printed and leaves the one printed before as it was.
TEST_P(HostProcessesTest, LooseInvoicesOfTheGivenKeys) {
  const std::vector<std::string> print = {"ex_impressao_nota_avulsa_dravenko_parvik", "--notas", "8302,8304"};
  std::vector<std::string> preview = print;
  preview.push_back("--preview");
  const pid_t first = Start(preview, "avulsa-preview");
  ASSERT_GT(first, 0);
  const int shown = Wait(first);
  const std::string shown_report = Read(Output("avulsa-preview"));
  ASSERT_TRUE(WIFEXITED(shown) && WEXITSTATUS(shown) == 0) << shown_report;
  EXPECT_NE(std::string::npos, shown_report.find("Nota 8302: número 101, situação G\n")) << shown_report;

  std::vector<std::string> to_file = print;
  to_file.insert(to_file.end(), {"--saida", "texto:" + PagesFile("avulsa")});
  const pid_t host = Start(to_file, "avulsa");
  ASSERT_GT(host, 0);
  const int status = Wait(host);
  const std::string report = Read(Output("avulsa"));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
  for (const char* line : {"Chamando ex_impressao_nota_avulsa_dravenko_parvik para 2 nota(s) avulsa(s)",
                           "Nota 8302: número 101, situação I\n", "Nota 8304: número 7890, situação I\n"})
    EXPECT_NE(std::string::npos, report.find(line)) << line << "\n" << report;
  const auto pages = page_file::Pages(page_file::Lines(Read(PagesFile("avulsa"))));
  ASSERT_EQ(2u, pages.size());
  EXPECT_EQ("000101", page_file::TextAt(pages, 1, 2, 120, 6));
  EXPECT_EQ("007890", page_file::TextAt(pages, 2, 2, 120, 6));
}

// On the server the numbering lock is a table lock of the server: a host
// whose print needs it waits, shown among the server's lock waits, while
// another session holds the counter table locked, and numbers on from the
// counter once that session ends.
class HostOnServerTest : public HostPrints {
 protected:
  void SetUp() override { Build(Engine::Postgres); }
};

TEST_F(HostOnServerTest, NumberingWaitsForTheServersLockOnTheCounterTable) {
  auto holder = database_->Open();
  holder->Begin();
  DemoDatabase::Sql(*holder, "begin lock table korva_mat.nota_saida_sequencia in exclusive mode; end;");
  const pid_t host = StartPrint(kDravenko, "espera");
  ASSERT_GT(host, 0);
  auto observer = database_->Open();
  bool waiting = false;
  for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
       !waiting && std::chrono::steady_clock::now() < deadline;) {
    int status = 0;
    ASSERT_EQ(0, ::waitpid(host, &status, WNOHANG)) << "the host ended under the lock: "
                                                     << Read(Output("espera"));
    waiting = !observer
                   ->Query("SELECT 1 FROM pg_locks l JOIN pg_class c ON c.oid = l.relation "
                           "JOIN pg_namespace s ON s.oid = c.relnamespace "
                           "WHERE s.nspname = 'KORVA_MAT' AND c.relname = 'NOTA_SAIDA_SEQUENCIA' "
                           "AND l.mode = 'ExclusiveLock' AND NOT l.granted",
                           {})
                   .rows.empty();
    if (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(waiting) << "no host waits for the counter table's lock";
  for (const auto& [key, invoice] : Invoices(kDravenko)) EXPECT_EQ("G", invoice.second) << key;
  holder->Rollback();
  const int status = Wait(host);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(Output("espera"));
  ExpectNumberedOnce(kDravenko, counter_ + 1, counter_ + 2);
  ExpectPagesShowStoredNumbers(kDravenko, "espera");
}

INSTANTIATE_TEST_SUITE_P(Engines, HostProcessesTest, engines::kEngines, engines::EngineCaseName);

}  // namespace
