// The demo database on a PostgreSQL server end to end: quillet-mkdb --demo
// builds it, quillet-host prints an invoice from it, and the pages are those
// the same print gives on the embedded file (the print's clock aside).
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/support/engines.h"
#include "tests/tools/run_program.h"

namespace {

using engines::Engine;
using engines::FreshDatabase;
using tools_test::ReadFile;
using tools_test::RunProgram;

std::string Bin(const std::string& name) { return std::string(QUILLET_BIN_DIR) + "/" + name; }

// Prints invoice 11 (Dravenko's layout) from `database` into a text file; the pages, clock masked.
std::string PrintInvoice11(const std::string& database, const std::string& pages_file) {
  std::filesystem::remove(pages_file);
  const auto run = RunProgram({Bin("quillet-host"), "--db", database, "print", "ex_impressao_nota_saida_dravenko",
                               "--notas", "11", "--saida", "texto:" + pages_file});
  EXPECT_EQ(0, run.status) << run.out << run.err;
  EXPECT_NE(std::string::npos, run.out.find("Nota 11: número 1501, situação I")) << run.out;
  const std::string pages = ReadFile(pages_file);
  std::filesystem::remove(pages_file);
  return std::regex_replace(pages, std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}"), "hh:mm:ss");
}

TEST(ServerDemo, MkdbBuildsTheDemoOnTheServerAndTheHostPrintsTheSamePagesAsOnTheFile) {
  for (const char* tool : {"quillet-host", "tools/quillet-mkdb", "plugins/libQuillet_2.so"})
    if (!std::filesystem::exists(Bin(tool))) GTEST_SKIP() << tool << " not built";
  FreshDatabase server(Engine::Postgres);
  if (!server.Available()) GTEST_SKIP() << engines::PgSkipReason();
  const std::string database = "pg:" + server.ParamsWith().at("CONNINFO");
  const auto built = RunProgram({Bin("tools/quillet-mkdb"), database, "--demo"});
  ASSERT_EQ(0, built.status) << built.out << built.err;

  FreshDatabase file(Engine::Sqlite);
  const std::string path = file.ParamsWith().at("PATH") + ".demo";
  std::filesystem::remove(path);
  ASSERT_EQ(0, RunProgram({Bin("tools/quillet-mkdb"), path, "--demo"}).status);

  const std::string on_file = PrintInvoice11(path, path + ".paginas");
  std::filesystem::remove(path);
  ASSERT_NE(std::string::npos, on_file.find("001501"));
  EXPECT_EQ(on_file, PrintInvoice11(database, path + ".paginas.pg"));
  // A second build of the same server database is refused and changes nothing.
  const auto again = RunProgram({Bin("tools/quillet-mkdb"), database, "--demo"});
  EXPECT_NE(0, again.status);
  EXPECT_NE(std::string::npos, again.err.find("Banco de dados já existe")) << again.err;
}

}  // namespace
