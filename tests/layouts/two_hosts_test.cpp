// Two host processes (`quillet-host print`, each with its own selection)
// print invoices of one company at the same time on one demo database, a
// file or a PostgreSQL server: every invoice gets its own number and the
// numbers run on without a gap; with the same selection, each invoice is
// reported written back by the one host that numbered it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/layouts/page_file.h"
#include "tests/support/host_databases.h"

namespace {

using engines::Engine;
using host_databases::DemoDatabase;

constexpr int kPorProcesso = 12;
constexpr int kPrimeiraChave = 1001;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct TwoHostsCase {
  const char* export_name;
  int source;   // the invoice copied as the selections
  int company;  // its company
};

class TwoHostsTest : public ::testing::TestWithParam<std::tuple<TwoHostsCase, Engine>> {};

bool HostBuilt() {
  return std::filesystem::exists(std::string(QUILLET_BIN_DIR) + "/quillet-host") &&
         std::filesystem::exists(std::string(QUILLET_BIN_DIR) + "/plugins/libQuillet_2.so");
}

// "K1,K2,..." of `count` keys from `first`.
std::string Keys(int first, int count) {
  std::string notas;
  for (int key = first; key < first + count; ++key) notas += (notas.empty() ? "" : ",") + std::to_string(key);
  return notas;
}

// One host per selection, all at once, each printing to a page file; waits
// for them (each must end well) and gives back what each wrote to its output.
// `printed`, when given, receives each host's page file.
std::vector<std::string> RunHosts(DemoDatabase& database, const char* export_name,
                                  const std::vector<std::string>& selections,
                                  std::vector<std::string>* printed = nullptr) {
  const std::string host_binary = std::string(QUILLET_BIN_DIR) + "/quillet-host";
  const std::string base = (std::filesystem::temp_directory_path() /
                            ("quillet_two_hosts_" + std::to_string(::getpid())))
                               .string();
  std::vector<pid_t> children;
  std::vector<std::string> outputs, pages;
  for (size_t i = 0; i < selections.size(); ++i) {
    outputs.push_back(base + "." + std::to_string(i) + ".out");
    pages.push_back(base + "." + std::to_string(i) + ".txt");
    children.push_back(host_databases::StartProcess({host_binary, "--db", database.DbArgument(), "print",
                                                     export_name, "--notas", selections[i], "--saida",
                                                     "texto:" + pages.back()},
                                                    outputs.back()));
    EXPECT_GT(children.back(), 0) << "quillet-host could not be started";
  }
  std::vector<std::string> texts;
  for (size_t i = 0; i < children.size(); ++i) {
    const int status = children[i] > 0 ? host_databases::WaitProcess(children[i]) : -1;
    texts.push_back(ReadFile(outputs[i]));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << texts.back();
    if (printed) printed->push_back(ReadFile(pages[i]));
    std::filesystem::remove(outputs[i]);
    std::filesystem::remove(pages[i]);
  }
  return texts;
}

// `count` copies of the source invoice (no items needed) from kPrimeiraChave,
// as the hosts' selections.
void CopySource(DemoDatabase& database, int source, int count) {
  std::vector<Variant> keys;
  for (int key = kPrimeiraChave; key < kPrimeiraChave + count; ++key) keys.emplace_back(key);
  database.CopyRow("korva_mat.nota_saida", "sequencial_nota_saida", Variant(source), keys);
}

double Counter(DemoDatabase& database, int company) {
  return database
      .Sql("select sequencia_nota from korva_mat.nota_saida_sequencia where codigo_empresa = :EMPRESA",
           {{"EMPRESA", Variant(company)}})
      .rows.at(0)
      .at(0)
      .AsFloat();
}

TEST_P(TwoHostsTest, NumbersOfOneCompanyAreDistinctAndConsecutive) {
  const auto& [k, engine] = GetParam();
  if (!HostBuilt()) GTEST_SKIP() << "quillet-host or libQuillet_2.so not built";
  DemoDatabase database(engine);
  if (!database.Available()) GTEST_SKIP() << engines::PgSkipReason();
  CopySource(database, k.source, 2 * kPorProcesso);
  const double counter = Counter(database, k.company);

  std::vector<std::string> selections;
  for (int first : {kPrimeiraChave, kPrimeiraChave + kPorProcesso}) selections.push_back(Keys(first, kPorProcesso));
  RunHosts(database, k.export_name, selections);

  const auto rows = database
                        .Sql("select nota_saida from korva_mat.nota_saida where sequencial_nota_saida "
                             "between :DE and :ATE and situacao = 'I'",
                             {{"DE", Variant(kPrimeiraChave)}, {"ATE", Variant(kPrimeiraChave + 2 * kPorProcesso - 1)}})
                        .rows;
  std::set<double> numbers;
  for (const auto& row : rows) numbers.insert(row.at(0).AsFloat());
  EXPECT_EQ(static_cast<size_t>(2 * kPorProcesso), rows.size());
  EXPECT_EQ(rows.size(), numbers.size()) << "two invoices share a number";
  if (!numbers.empty()) {
    EXPECT_EQ(counter + 1, *numbers.begin());
    EXPECT_EQ(counter + 2 * kPorProcesso, *numbers.rbegin());
  }
  EXPECT_EQ(counter + 2 * kPorProcesso, Counter(database, k.company));
}

// Both hosts print the same invoices: each invoice is numbered by one of them,
// and only that one reports it written back; the other reports a reprint.
TEST_P(TwoHostsTest, OverlappingSelectionsReportEachWriteBackOnce) {
  const auto& [k, engine] = GetParam();
  if (!HostBuilt()) GTEST_SKIP() << "quillet-host or libQuillet_2.so not built";
  DemoDatabase database(engine);
  if (!database.Available()) GTEST_SKIP() << engines::PgSkipReason();
  std::vector<Variant> keys;
  for (int key = kPrimeiraChave; key < kPrimeiraChave + kPorProcesso; ++key) keys.emplace_back(key);
  database.CopyRow("korva_mat.nota_saida", "sequencial_nota_saida", Variant(k.source), keys);
  const std::string selection = Keys(kPrimeiraChave, kPorProcesso);
  const std::vector<std::string> outputs = RunHosts(database, k.export_name, {selection, selection});
  for (int key = kPrimeiraChave; key < kPrimeiraChave + kPorProcesso; ++key) {
    const std::string line = "Nota " + std::to_string(key) + ": número ";
    int written = 0, reprinted = 0;
    for (const std::string& out : outputs) {
      const size_t at = out.find(line);
      ASSERT_NE(std::string::npos, at) << out;
      const std::string rest = out.substr(at, out.find('\n', at) - at);
      written += rest.find("numerada e gravada") != std::string::npos;
      reprinted += rest.find("reimpressão, não gravada") != std::string::npos;
    }
    EXPECT_EQ(1, written) << key << "\n" << outputs[0] << outputs[1];
    EXPECT_EQ(1, reprinted) << key << "\n" << outputs[0] << outputs[1];
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, TwoHostsTest,
                         ::testing::Combine(::testing::Values(TwoHostsCase{"ex_impressao_nota_saida_dravenko_lemmadi", 21, 4},
                                                              TwoHostsCase{"ex_impressao_nota_saida_ostravel", 1501, 1},
                                                              // The lock lasts until each write-back commits.
                                                              TwoHostsCase{"ex_ImpressaoNotaSaidaZulmaretNovo", 1303, 1}),
                                            engines::kEngines),
                         [](const ::testing::TestParamInfo<std::tuple<TwoHostsCase, Engine>>& info) {
                           return std::to_string(std::get<0>(info.param).source) + "_" +
                                  engines::Name(std::get<1>(info.param));
                         });

// Loose invoices numbered under the counter's lock (Lornavik, Pimbrosk,
// Zulmaret): two hosts, each with its own unnumbered invoices of one
// company, print at once. No two invoices share a number, the numbers run on
// from the counter, and every number on paper is one stored with its invoice.
// A number as the forms print it: six digits, zero-padded, or its digits
// alone (the last six).
std::string Six(double number, bool padded) {
  char text[32];
  std::snprintf(text, sizeof text, padded ? "%06.0f" : "%.0f", number);
  const std::string digits = text;
  return digits.size() > 6 ? digits.substr(digits.size() - 6) : digits;
}
std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

struct LooseTwoHostsCase {
  const char* export_name;
  int source;  // an unnumbered loose invoice, copied as the selections
  int company;
  int number_line, number_column;  // where a page prints the number
  bool padded = true;               // the number zero-padded to six digits
};

class LooseTwoHostsTest : public ::testing::TestWithParam<std::tuple<LooseTwoHostsCase, Engine>> {};

TEST_P(LooseTwoHostsTest, NoDuplicateAndNoUnstoredNumberOnPaper) {
  const auto& [k, engine] = GetParam();
  if (!HostBuilt()) GTEST_SKIP() << "quillet-host or libQuillet_2.so not built";
  DemoDatabase database(engine);
  if (!database.Available()) GTEST_SKIP() << engines::PgSkipReason();
  CopySource(database, k.source, 2 * kPorProcesso);
  const double counter = Counter(database, k.company);

  std::vector<std::string> printed;
  RunHosts(database, k.export_name,
           {Keys(kPrimeiraChave, kPorProcesso), Keys(kPrimeiraChave + kPorProcesso, kPorProcesso)}, &printed);

  std::multiset<std::string> stored, on_paper;
  for (const auto& row : database
                             .Sql("select nota_saida from korva_mat.nota_saida where sequencial_nota_saida "
                                  "between :DE and :ATE and situacao = 'I'",
                                  {{"DE", Variant(kPrimeiraChave)},
                                   {"ATE", Variant(kPrimeiraChave + 2 * kPorProcesso - 1)}})
                             .rows)
    stored.insert(Six(row.at(0).AsFloat(), k.padded));
  for (const std::string& file : printed) {
    const auto pages = page_file::Pages(page_file::Lines(file));
    for (size_t page = 1; page <= pages.size(); ++page)
      on_paper.insert(Trimmed(page_file::TextAt(pages, static_cast<int>(page), k.number_line, k.number_column, 6)));
  }
  EXPECT_EQ(static_cast<size_t>(2 * kPorProcesso), stored.size());
  EXPECT_EQ(stored, on_paper) << "a number on paper differs from those stored";
  EXPECT_EQ(stored.size(), std::set<std::string>(stored.begin(), stored.end()).size()) << "two invoices share a number";
  EXPECT_EQ(counter + 2 * kPorProcesso, Counter(database, k.company));
}

INSTANTIATE_TEST_SUITE_P(Layouts, LooseTwoHostsTest,
                         ::testing::Combine(::testing::Values(LooseTwoHostsCase{"ex_impressao_nota_avulsa_lornavik", 8651, 4, 3, 86},
                                                              LooseTwoHostsCase{"ex_impressao_nota_avulsa_pimbrosk", 8654, 5, 4, 86},
                                                              // Numbered and written back before the page.
                                                              LooseTwoHostsCase{"ex_impressao_nota_avulsa_zulmaret", 8663, 1, 3, 130,
                                                                                false}),
                                            engines::kEngines),
                         [](const ::testing::TestParamInfo<std::tuple<LooseTwoHostsCase, Engine>>& info) {
                           return std::to_string(std::get<0>(info.param).source) + "_" +
                                  engines::Name(std::get<1>(info.param));
                         });

// Loose invoices whose number goes on a continued page only (Senquiro,
// Mervanti): two hosts with overlapping selections (half of each shared).
// Every invoice is numbered once, by one host: the numbers run on from the
// counter without a gap or a repeat, none is drawn for an invoice the other
// host printed meanwhile.
class LooseOverlapTwoHostsTest : public ::testing::TestWithParam<std::tuple<TwoHostsCase, Engine>> {};

TEST_P(LooseOverlapTwoHostsTest, EachInvoiceNumberedOnceWithoutGaps) {
  const auto& [k, engine] = GetParam();
  if (!HostBuilt()) GTEST_SKIP() << "quillet-host or libQuillet_2.so not built";
  DemoDatabase database(engine);
  if (!database.Available()) GTEST_SKIP() << engines::PgSkipReason();
  const int total = kPorProcesso + kPorProcesso / 2;
  CopySource(database, k.source, total);
  const double counter = Counter(database, k.company);
  RunHosts(database, k.export_name,
           {Keys(kPrimeiraChave, kPorProcesso), Keys(kPrimeiraChave + kPorProcesso / 2, kPorProcesso)});
  std::set<double> numbers;
  const auto rows = database
                        .Sql("select nota_saida from korva_mat.nota_saida where sequencial_nota_saida "
                             "between :DE and :ATE and situacao = 'I'",
                             {{"DE", Variant(kPrimeiraChave)}, {"ATE", Variant(kPrimeiraChave + total - 1)}})
                        .rows;
  for (const auto& row : rows) numbers.insert(row.at(0).AsFloat());
  EXPECT_EQ(static_cast<size_t>(total), rows.size());
  EXPECT_EQ(rows.size(), numbers.size()) << "two invoices share a number";
  if (!numbers.empty()) {
    EXPECT_EQ(counter + 1, *numbers.begin());
    EXPECT_EQ(counter + total, *numbers.rbegin());
  }
  EXPECT_EQ(counter + total, Counter(database, k.company));
}

INSTANTIATE_TEST_SUITE_P(Layouts, LooseOverlapTwoHostsTest,
                         ::testing::Combine(::testing::Values(TwoHostsCase{"ex_impressao_nota_avulsa_senquiro", 9323, 1}),
                                            engines::kEngines),
                         [](const ::testing::TestParamInfo<std::tuple<TwoHostsCase, Engine>>& info) {
                           return std::to_string(std::get<0>(info.param).source) + "_" +
                                  engines::Name(std::get<1>(info.param));
                         });

}  // namespace
