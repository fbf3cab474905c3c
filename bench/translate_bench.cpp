// Cost of the Oracle dialect layer: a representative statement run through
// translate-and-run (translation cached by text) against the bare engine
// running the already-translated SQL, reported as a ratio at the end, on a
// database file as the host opens it (not in memory).
// Also the cost of a cold translation (a new text every time). The same
// ratio on PostgreSQL when the private cluster is configured
// (QUILLET_PG_CONNINFO), on a database of its own.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <algorithm>
#include <map>
#include <stdexcept>

#include "platform/db/driver.h"
#include "platform/db/oracle/generate_postgres.h"
#include "platform/db/oracle/program.h"
#include "platform/db/oracle/translator.h"

namespace {

// Benchmarks borrow a fixture built on first use, so the tables are filled before any timing loop
// starts. The engine variants translate once outside the loop and replay the resulting SQL with
// positional values, while the layer variants go through Translate and Run on each pass.
// RatioReporter gathers the timings under the benchmark function names and prints the comparisons
// after the table. It looks those names up as strings, so renaming a benchmark silently drops its
// ratio.
const char* kStatement =
    "SELECT /*PRG#4492*/ NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA,\n"
    "       NVL(C.NOME, 'SEM CLIENTE') NOME_CLIENTE,\n"
    "       DECODE(NS.SITUACAO, 'I', 'IMPRESSA', 'G', 'GERADA', 'OUTRA') SITUACAO,\n"
    "       C.CIDADE || ' - ' || C.UF CIDADE_UF, NS.DATA_EMISSAO + 30 VENCIMENTO\n"
    "  FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_FIN.CLIENTE C\n"
    " WHERE C.CODIGO_CLIENTE (+) = NS.CODIGO_CLIENTE\n"
    "   AND NS.CODIGO_EMPRESA = :empresa\n"
    "   AND NS.SEQUENCIAL_NOTA_SAIDA BETWEEN :de AND :ate\n"
    " ORDER BY NS.NOTA_SAIDA";

// A database file in a folder of its own, removed at the end.
struct BenchFolder {
  std::filesystem::path path;
  BenchFolder() {
    // mkdtemp replaces the XXXXXX in place, so the pattern has to be a writable string and is
    // copied to path only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "quillet-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    path = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    // The error_code overload reports a failed removal instead of throwing, which must not happen
    // in a destructor.
    std::filesystem::remove_all(path, ignored);
  }
};

struct Fixture {
  // Declared before conn: members are destroyed in reverse order, so the connection is closed
  // before its folder is deleted.
  BenchFolder folder;
  std::unique_ptr<db::Connection> conn;
  // Keys are the bind names in upper case without the colon. With the rows loaded below they
  // select invoices 102, 105, 108, 111, 114, 117 and 120: those from 100 to 120 where 1 + i % 3 is
  // 1.
  std::map<std::string, Variant> params{{"EMPRESA", Variant(1.0)}, {"DE", Variant(100.0)}, {"ATE", Variant(120.0)}};

  Fixture() {
    conn = db::OpenConnection({{"PATH", (folder.path / "traducao.db").string()}, {"CREATE", "1"}});
    // Schema and table form one quoted identifier with a dot inside it, not a qualified name.
    // Hand-written SQL for this database has to quote it the same way.
    conn->Execute("CREATE TABLE \"KORVA_MAT.NOTA_SAIDA\"(\"SEQUENCIAL_NOTA_SAIDA\" NUMBER PRIMARY KEY, "
                  "\"NOTA_SAIDA\" NUMBER, \"CODIGO_EMPRESA\" NUMBER, \"CODIGO_CLIENTE\" NUMBER, "
                  "\"SITUACAO\" VARCHAR2(1), \"DATA_EMISSAO\" DATE)", {});
    conn->Execute("CREATE TABLE \"KORVA_FIN.CLIENTE\"(\"CODIGO_CLIENTE\" NUMBER PRIMARY KEY, "
                  "\"NOME\" VARCHAR2(60), \"CIDADE\" VARCHAR2(40), \"UF\" VARCHAR2(2))", {});
    // One transaction covers the whole load, so the 1000 invoices do not each pay for a commit.
    conn->Begin();
    for (int i = 1; i <= 1000; ++i) {
      // For i = 120 this gives invoice number 5120, company 1, client 20, status G and date 45000.
      conn->Execute("INSERT INTO \"KORVA_MAT.NOTA_SAIDA\" VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                    {Variant(i), Variant(5000 + i), Variant(1 + i % 3), Variant(i % 50),
                     Variant(i % 2 ? "I" : "G"), Variant::FromDate(45000 + i % 30)});
      // Clients stop at 40 while invoices refer to 0 through 49, so those pointing at 0 or 41 to
      // 49 have no client row. The seven invoices the statement selects all have one.
      if (i <= 40)
        conn->Execute("INSERT INTO \"KORVA_FIN.CLIENTE\" VALUES (?1, ?2, ?3, ?4)",
                      {Variant(i), Variant("CLIENTE " + std::to_string(i)), Variant("LONDRINA"), Variant("PR")});
    }
    conn->Commit();
  }

  // The values in the ?N order of the generated statement.
  std::vector<Variant> Positional(const oracle::Program& p) const {
    // The reference form of dynamic_cast throws std::bad_cast if the program is of another kind,
    // rather than giving a null to check.
    const auto& compiled = dynamic_cast<const oracle::CompiledProgram&>(p);
    std::vector<Variant> values;
    // Reads the first step alone, so it suits a program whose whole work is one statement. A bind
    // name absent from params throws here instead of being sent as null.
    for (const auto& name : compiled.steps.at(0).binds) values.push_back(params.at(name));
    return values;
  }
};

Fixture& Shared() {
  // Built on the first call and kept until the process exits. The benchmarks share its rows, so
  // one that changed them would alter what the others measure.
  static Fixture fixture;
  return fixture;
}

void BM_Engine(benchmark::State& state) {
  Fixture& f = Shared();
  auto program = oracle::Translate(kStatement, f.conn->GetCatalog(), f.conn->Dialect());
  std::string sql = program->EngineSql();
  auto values = f.Positional(*program);
  // Guards the comparison by row count, not by content. An error set before the loop leaves it
  // with no iterations, and the reporter discards the run, so no ratio is printed from it.
  if (f.conn->Query(sql, values).rows.size() != oracle::Run(*program, *f.conn, f.params).rows.rows.size())
    state.SkipWithError("the engine and the layer read different rows");
  for (auto _ : state) benchmark::DoNotOptimize(f.conn->Query(sql, values));
}
BENCHMARK(BM_Engine);

void BM_LayerCached(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    // Translate stays inside the loop on purpose: the lookup of the cached translation is part of
    // what each statement costs through the layer.
    auto program = oracle::Translate(kStatement, f.conn->GetCatalog(), f.conn->Dialect());
    benchmark::DoNotOptimize(oracle::Run(*program, *f.conn, f.params));
  }
}
BENCHMARK(BM_LayerCached);

// Isolates the lookup share of BM_LayerCached, with no statement run.
void BM_TranslateCached(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state)
    benchmark::DoNotOptimize(oracle::Translate(kStatement, f.conn->GetCatalog(), f.conn->Dialect()));
}
BENCHMARK(BM_TranslateCached);

void BM_TranslateCold(benchmark::State& state) {
  Fixture& f = Shared();
  static int64_t n = 0;  // across the runs the library makes, so that no text is seen twice
  for (auto _ : state) {
    // The trailing comment changes the text but not the statement, so the translation work stays
    // alike from pass to pass. Building the string is timed too.
    std::string text = std::string(kStatement) + "\n/* " + std::to_string(++n) + " */";
    benchmark::DoNotOptimize(oracle::Translate(text, f.conn->GetCatalog(), f.conn->Dialect()));
  }
}
BENCHMARK(BM_TranslateCold);

// The same tables on PostgreSQL, made from Oracle DDL in a database of their
// own on the private cluster (dropped at the end); null without a cluster.
struct PgFixture {
  std::unique_ptr<db::Connection> admin, conn;
  std::string name;
  std::map<std::string, Variant> params{{"EMPRESA", Variant(1.0)}, {"DE", Variant(100.0)}, {"ATE", Variant(120.0)}};

  // The process id keeps two simultaneous runs on one cluster from sharing a database.
  explicit PgFixture(const std::string& conninfo) : name("quillet_bench_" + std::to_string(::getpid())) {
    admin = db::OpenConnection({{"DRIVER", "POSTGRES"}, {"CONNINFO", conninfo}});
    // Clears a database left under the same name, since process ids are reused. PostgreSQL refuses
    // CREATE DATABASE inside a transaction block, so neither statement may move between Begin and
    // Commit.
    admin->Execute("DROP DATABASE IF EXISTS " + name, {});
    admin->Execute("CREATE DATABASE " + name, {});
    // Appending dbname this way needs a conninfo in keyword=value form, not a URI.
    conn = db::OpenConnection({{"DRIVER", "POSTGRES"}, {"CONNINFO", conninfo + " dbname=" + name}});
    // The layer's runtime statements go in before the tables and before any translated statement
    // is run.
    for (const std::string& sql : oracle::PostgresRuntimeStatements()) conn->Execute(sql, {});
    for (const char* ddl :
         {"CREATE TABLE KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA NUMBER PRIMARY KEY, NOTA_SAIDA NUMBER, "
          "CODIGO_EMPRESA NUMBER, CODIGO_CLIENTE NUMBER, SITUACAO VARCHAR2(1), DATA_EMISSAO DATE)",
          "CREATE TABLE KORVA_FIN.CLIENTE (CODIGO_CLIENTE NUMBER PRIMARY KEY, NOME VARCHAR2(60), CIDADE VARCHAR2(40), "
          "UF VARCHAR2(2))"}) {
      // One Oracle DDL text can yield several PostgreSQL statements, which are run in the order
      // returned.
      for (const std::string& sql : oracle::TranslateDdl(ddl, conn->GetCatalog(), conn->Dialect())) conn->Execute(sql, {});
    }
    // Translated after the tables exist, because the catalog is an input, and once for the whole
    // load. The binds :1 to :6 are then supplied by name, as "1" to "6".
    auto nota = oracle::Translate("INSERT INTO KORVA_MAT.NOTA_SAIDA VALUES (:1, :2, :3, :4, :5, :6)",
                                  conn->GetCatalog(), conn->Dialect());
    auto cliente = oracle::Translate("INSERT INTO KORVA_FIN.CLIENTE VALUES (:1, :2, :3, :4)", conn->GetCatalog(),
                                     conn->Dialect());
    conn->Begin();
    for (int i = 1; i <= 1000; ++i) {
      // The same formulas as in Fixture, so both engines hold equal rows and select the same seven
      // invoices.
      oracle::Run(*nota, *conn, {{"1", Variant(i)}, {"2", Variant(5000 + i)}, {"3", Variant(1 + i % 3)},
                                 {"4", Variant(i % 50)}, {"5", Variant(i % 2 ? "I" : "G")},
                                 {"6", Variant::FromDate(45000 + i % 30)}});
      if (i <= 40) {
        oracle::Run(*cliente, *conn, {{"1", Variant(i)}, {"2", Variant("CLIENTE " + std::to_string(i))},
                                      {"3", Variant("LONDRINA")}, {"4", Variant("PR")}});
      }
    }
    conn->Commit();
    // Gives the planner statistics for the fresh rows before timing, instead of leaving that to
    // autovacuum, which could change the plan midway through a run.
    conn->Execute("ANALYZE", {});
  }
  ~PgFixture() {
    // PostgreSQL will not plainly drop a database with open sessions, so this one closes first;
    // FORCE below ends any that remain. A failure is swallowed because an exception leaving a
    // destructor ends the process.
    conn.reset();
    try {
      admin->Execute("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)", {});
    } catch (const std::exception&) {
    }
  }

  std::vector<Variant> Positional(const oracle::Program& p) const {
    const auto& compiled = dynamic_cast<const oracle::CompiledProgram&>(p);
    std::vector<Variant> values;
    for (const auto& name : compiled.steps.at(0).binds) values.push_back(params.at(name));
    return values;
  }
};

PgFixture* SharedPg() {
  static std::unique_ptr<PgFixture> fixture = [] {
    const char* conninfo = std::getenv("QUILLET_PG_CONNINFO");
    // Unset and empty both count as no cluster. The variable is read once, and the null result is
    // remembered as well.
    return conninfo && *conninfo ? std::make_unique<PgFixture>(conninfo) : nullptr;
  }();
  return fixture.get();
}

void BM_PgEngine(benchmark::State& state) {
  PgFixture* f = SharedPg();
  if (!f) {
    state.SkipWithError("sem servidor PostgreSQL configurado (QUILLET_PG_CONNINFO)");
    // The return is required: f is null here and is dereferenced right below.
    return;
  }
  auto program = oracle::Translate(kStatement, f->conn->GetCatalog(), f->conn->Dialect());
  std::string sql = program->EngineSql();
  auto values = f->Positional(*program);
  if (f->conn->Query(sql, values).rows.size() != oracle::Run(*program, *f->conn, f->params).rows.rows.size())
    state.SkipWithError("the engine and the layer read different rows");
  for (auto _ : state) benchmark::DoNotOptimize(f->conn->Query(sql, values));
}
BENCHMARK(BM_PgEngine);

void BM_PgLayerCached(benchmark::State& state) {
  PgFixture* f = SharedPg();
  if (!f) {
    state.SkipWithError("sem servidor PostgreSQL configurado (QUILLET_PG_CONNINFO)");
    return;
  }
  for (auto _ : state) {
    auto program = oracle::Translate(kStatement, f->conn->GetCatalog(), f->conn->Dialect());
    benchmark::DoNotOptimize(oracle::Run(*program, *f->conn, f->params));
  }
}
BENCHMARK(BM_PgLayerCached);

// Cost of decimal arithmetic: four + - * / and a SUM over 1000 rows, through
// the engine's binary operators and through the translated ora_add / ora_sub /
// ora_mul / ora_div / ora_sum.
const char* kArithmetic =
    "SELECT SUM(NS.NOTA_SAIDA * 1.5 - NS.CODIGO_CLIENTE / 3 + 0.1) FROM KORVA_MAT.NOTA_SAIDA NS";

void BM_EngineBinaryArithmetic(benchmark::State& state) {
  Fixture& f = Shared();
  // The cast forces a fractional division: between two integers SQLite would give 7 / 3 = 2, and
  // the sum would differ from the decimal one.
  const std::string sql = "SELECT SUM(NOTA_SAIDA * 1.5 - CAST(CODIGO_CLIENTE AS REAL) / 3 + 0.1) "
                          "FROM \"KORVA_MAT.NOTA_SAIDA\"";
  for (auto _ : state) benchmark::DoNotOptimize(f.conn->Query(sql, {}));
}
BENCHMARK(BM_EngineBinaryArithmetic);

void BM_LayerDecimalArithmetic(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    auto program = oracle::Translate(kArithmetic, f.conn->GetCatalog(), f.conn->Dialect());
    benchmark::DoNotOptimize(oracle::Run(*program, *f.conn, {}));
  }
}
BENCHMARK(BM_LayerDecimalArithmetic);

// Keeps each repetition's time (and the print benchmark's cost per invoice)
// so that the ratios can be printed after the table, from the medians of the
// repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  using benchmark::ConsoleReporter::ConsoleReporter;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      // Aggregate rows (mean, median and the like) would otherwise count as extra samples, and
      // failed runs carry no usable time.
      if (run.run_type == Run::RT_Aggregate || run.error_occurred) continue;
      all_times_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
      all_cpu_times_[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
      // Recomputed after each sample, so the medians are current whenever Finalize is called.
      times_[run.run_name.function_name] = Median(all_times_[run.run_name.function_name]);
      cpu_times_[run.run_name.function_name] = Median(all_cpu_times_[run.run_name.function_name]);
      // The print benchmark's cost per invoice, by delivery size.
      const auto per_invoice = run.counters.find("ms_per_inv");
      if (per_invoice != run.counters.end()) {
        // The second key is the argument text, such as "300", which Finalize looks up as a string.
        auto& values = all_per_invoice_[run.run_name.function_name][run.run_name.args];
        values.push_back(per_invoice->second.value);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // The count checks come first because operator[] would insert a zero for a benchmark that was
    // filtered out or skipped.
    if (times_.count("BM_Engine") && times_.count("BM_LayerCached") && times_["BM_Engine"] > 0)
      std::cout << "ratio layer/engine (cached translation): "
                << times_["BM_LayerCached"] / times_["BM_Engine"] << "\n";
    if (times_.count("BM_PgEngine") && times_.count("BM_PgLayerCached") && times_["BM_PgEngine"] > 0)
      std::cout << "ratio layer/engine on PostgreSQL (cached translation): "
                << times_["BM_PgLayerCached"] / times_["BM_PgEngine"] << "\n";
    // CPU time: other work on the machine does not inflate it as it does the wall clock.
    if (cpu_times_.count("BM_TranslateCold"))
      std::cout << "cold translation (new text, no cache hit), CPU us per statement: "
                << cpu_times_["BM_TranslateCold"] / 1000 << "\n";
    for (const auto& [name, sizes] : all_per_invoice_) {
      // A ratio near 1 means the cost grows in line with the delivery; 2 ms per invoice at 300 and
      // 3 ms at 1000 prints 1.5.
      const auto small = sizes.find("300"), large = sizes.find("1000");
      if (small != sizes.end() && large != sizes.end())
        std::cout << name << ": cost per invoice at 1,000 invoices over that at 300: "
                  << Median(large->second) / Median(small->second) << "\n";
    }
    // The two engines side by side, per delivery size.
    for (const auto& [name, sizes] : all_per_invoice_) {
      const size_t at = name.rfind("/SQLite");
      // Accepts the suffix only at the very end of the name; 7 is the length of "/SQLite". The
      // partner is the same name ending in "/PostgreSQL", and sizes measured on one engine alone
      // are passed over.
      if (at == std::string::npos || at + 7 != name.size()) continue;
      const auto server = all_per_invoice_.find(name.substr(0, at) + "/PostgreSQL");
      if (server == all_per_invoice_.end()) continue;
      // Sizes come in text order, so 1000 is printed before 300.
      for (const auto& [size, values] : sizes) {
        const auto other = server->second.find(size);
        if (other == server->second.end()) continue;
        const double sqlite = Median(values), postgres = Median(other->second);
        std::cout << name.substr(0, at) << ", " << size << " invoices: ms per invoice SQLite " << sqlite
                  << ", PostgreSQL " << postgres << ", PostgreSQL over SQLite " << postgres / sqlite << "\n";
      }
    }
    // A difference, not a ratio, spread over the 1000 rows: 900,000 ns against 400,000 ns prints
    // 500. It relies on both benchmarks keeping the default nanosecond unit.
    if (times_.count("BM_EngineBinaryArithmetic") && times_.count("BM_LayerDecimalArithmetic"))
      std::cout << "decimal arithmetic, extra ns per row (four operations and a SUM step): "
                << (times_["BM_LayerDecimalArithmetic"] - times_["BM_EngineBinaryArithmetic"]) / 1000 << "\n";
  }

 private:
  // Takes a copy so that sorting leaves the stored samples in order of arrival. The list must not
  // be empty; callers add a sample first. An even count yields the upper middle value: 1, 2, 3, 4
  // gives 3.
  static double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  }
  std::map<std::string, std::vector<double>> all_times_, all_cpu_times_;
  std::map<std::string, std::map<std::string, std::vector<double>>> all_per_invoice_;
  std::map<std::string, double> times_;  // medians
  std::map<std::string, double> cpu_times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Colours only on a terminal: a CI log keeps plain text.
  RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // The shared fixtures are function statics, so the folder and the PostgreSQL database are
  // removed after this return, during normal exit.
  return 0;
}
