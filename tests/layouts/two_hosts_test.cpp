// Two host processes (`quillet-host print`, each with its own selection)
// print invoices of one company at the same time on one demo database, a
// file or a PostgreSQL server: every invoice gets its own number and the
// numbers run on without a gap.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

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

TEST_P(TwoHostsTest, NumbersOfOneCompanyAreDistinctAndConsecutive) {
  const auto& [k, engine] = GetParam();
  const std::string host_binary = std::string(QUILLET_BIN_DIR) + "/quillet-host";
  if (!std::filesystem::exists(host_binary) ||
      !std::filesystem::exists(std::string(QUILLET_BIN_DIR) + "/plugins/libQuillet_2.so"))
    GTEST_SKIP() << "quillet-host or libQuillet_2.so not built";
  DemoDatabase database(engine);
  if (!database.Available()) GTEST_SKIP() << engines::PgSkipReason();
  // Copies of the source invoice (no items needed) as the two hosts' selections.
  std::vector<Variant> keys;
  for (int key = kPrimeiraChave; key < kPrimeiraChave + 2 * kPorProcesso; ++key) keys.emplace_back(key);
  database.CopyRow("korva_mat.nota_saida", "sequencial_nota_saida", Variant(k.source), keys);
  const std::string counter_sql =
      "select sequencia_nota from korva_mat.nota_saida_sequencia where codigo_empresa = :EMPRESA";
  const double counter = database.Sql(counter_sql, {{"EMPRESA", Variant(k.company)}}).rows.at(0).at(0).AsFloat();

  const std::string base = (std::filesystem::temp_directory_path() /
                            ("quillet_two_hosts_" + std::to_string(::getpid())))
                               .string();
  std::vector<pid_t> children;
  std::vector<std::string> outputs, pages;
  for (int first : {kPrimeiraChave, kPrimeiraChave + kPorProcesso}) {
    std::string notas;
    for (int key = first; key < first + kPorProcesso; ++key)
      notas += (notas.empty() ? "" : ",") + std::to_string(key);
    outputs.push_back(base + "." + std::to_string(first) + ".out");
    pages.push_back(base + "." + std::to_string(first) + ".txt");
    children.push_back(host_databases::StartProcess({host_binary, "--db", database.DbArgument(), "print",
                                                     k.export_name, "--notas", notas, "--saida",
                                                     "texto:" + pages.back()},
                                                    outputs.back()));
    ASSERT_GT(children.back(), 0) << "quillet-host could not be started";
  }
  for (size_t i = 0; i < children.size(); ++i) {
    const int status = host_databases::WaitProcess(children[i]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(outputs[i]);
  }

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
  EXPECT_EQ(counter + 2 * kPorProcesso,
            database.Sql(counter_sql, {{"EMPRESA", Variant(k.company)}}).rows.at(0).at(0).AsFloat());
  for (const auto& file : outputs) std::filesystem::remove(file);
  for (const auto& file : pages) std::filesystem::remove(file);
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

}  // namespace
