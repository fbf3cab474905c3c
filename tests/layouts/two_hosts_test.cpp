// Two host processes (`quillet-host print`, each with its own selection)
// print invoices of one company at the same time on one database file: every
// invoice gets its own number and the numbers run on without a gap.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "dbside/database_side.h"
#include "platform/db/driver.h"

namespace {

constexpr int kPorProcesso = 12;
constexpr int kPrimeiraChave = 1001;

// Runs quillet-host with an argument list (no shell); returns its pid.
pid_t StartHost(const std::vector<std::string>& args, const std::string& output) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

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

class TwoHostsTest : public ::testing::TestWithParam<TwoHostsCase> {};

TEST_P(TwoHostsTest, NumbersOfOneCompanyAreDistinctAndConsecutive) {
  const TwoHostsCase& k = GetParam();
  dbside::InstallDatabaseSide();
  const std::string path =
      (std::filesystem::temp_directory_path() / ("quillet_two_hosts_" + std::to_string(::getpid()) + ".db"))
          .string();
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
  dbside::CreateDatabase(path, /*demo_rows=*/true);
  double counter = 0;
  {
    // Copies of the source invoice (no items needed) as the two hosts' selections.
    auto c = db::OpenConnection({{"PATH", path}});
    c->Execute("CREATE TEMP TABLE COPIA AS SELECT * FROM \"KORVA_MAT.NOTA_SAIDA\" "
               "WHERE \"SEQUENCIAL_NOTA_SAIDA\" = ?1", {Variant(k.source)});
    for (int k = kPrimeiraChave; k < kPrimeiraChave + 2 * kPorProcesso; ++k) {
      c->Execute("UPDATE COPIA SET \"SEQUENCIAL_NOTA_SAIDA\" = ?1", {Variant(k)});
      c->Execute("INSERT INTO \"KORVA_MAT.NOTA_SAIDA\" SELECT * FROM COPIA", {});
    }
    counter = c->Query("SELECT SEQUENCIA_NOTA FROM \"KORVA_MAT.NOTA_SAIDA_SEQUENCIA\" "
                       "WHERE CODIGO_EMPRESA = ?1", {Variant(k.company)})
                  .rows.at(0).at(0).AsFloat();
  }

  const std::string host_binary = std::string(QUILLET_BIN_DIR) + "/quillet-host";
  if (!std::filesystem::exists(host_binary) ||
      !std::filesystem::exists(std::string(QUILLET_BIN_DIR) + "/plugins/libQuillet_2.so"))
    GTEST_SKIP() << "quillet-host or libQuillet_2.so not built";
  std::vector<pid_t> children;
  std::vector<std::string> outputs;
  for (int first : {kPrimeiraChave, kPrimeiraChave + kPorProcesso}) {
    std::string notas;
    for (int k = first; k < first + kPorProcesso; ++k) notas += (notas.empty() ? "" : ",") + std::to_string(k);
    outputs.push_back(path + "." + std::to_string(first) + ".out");
    children.push_back(StartHost({host_binary, "--db", path, "print", k.export_name,
                                  "--notas", notas, "--saida", "texto:" + path + "." + std::to_string(first) + ".txt"},
                                 outputs.back()));
    ASSERT_GT(children.back(), 0) << "quillet-host could not be started";
  }
  for (size_t i = 0; i < children.size(); ++i) {
    int status = 0;
    ::waitpid(children[i], &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(outputs[i]);
  }

  auto c = db::OpenConnection({{"PATH", path}});
  auto rows = c->Query("SELECT NOTA_SAIDA FROM \"KORVA_MAT.NOTA_SAIDA\" WHERE \"SEQUENCIAL_NOTA_SAIDA\" "
                       "BETWEEN ?1 AND ?2 AND SITUACAO = 'I'",
                       {Variant(kPrimeiraChave), Variant(kPrimeiraChave + 2 * kPorProcesso - 1)})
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
            c->Query("SELECT SEQUENCIA_NOTA FROM \"KORVA_MAT.NOTA_SAIDA_SEQUENCIA\" WHERE CODIGO_EMPRESA = ?1",
                     {Variant(k.company)})
                .rows.at(0).at(0).AsFloat());
  c.reset();
  for (const char* suffix : {"", "-wal", "-shm", ".1001.txt", ".1013.txt", ".1001.out", ".1013.out"})
    std::filesystem::remove(path + suffix);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TwoHostsTest,
                         ::testing::Values(TwoHostsCase{"ex_impressao_nota_saida_dravenko_lemmadi", 21, 4},
                                           TwoHostsCase{"ex_impressao_nota_saida_ostravel", 1501, 1}),
                         [](const ::testing::TestParamInfo<TwoHostsCase>& info) {
                           return std::to_string(info.param.source);
                         });

}  // namespace
