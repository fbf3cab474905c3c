// The customers tab of a sales agent with 20 000 linked customers (and
// another agent with as many), on a database file and on the PostgreSQL
// server of QUILLET_PG_CONNINFO (skipped without one): building the tab in
// its form, opening its lists (customers and block history) and reading the
// first screen of rows, as the agent form does on show. The list reads its
// rows as the grid needs them, so the figure does not grow with the links.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "core/library/exports.h"
#include "core/library/library_globals.h"
#include "core/library/startup.h"
#include "dbside/database_side.h"
#include "platform/db/driver.h"
#include "core/forms/global_form5.h"
#include "platform/forms/forms.h"
#include "platform/forms/page_controls.h"
#include "registry/agents_carriers/representante_clientes.h"

namespace {

constexpr int kLinks = 20000;
constexpr int kFirstScreen = 30;

// A database with the schemas, five cities and 2 x kLinks customers: agent 1
// serves the first half, agent 2 the second. Dropped at the end.
class AgentDatabase {
 public:
  // Leaves host null when the server is asked for but QUILLET_PG_CONNINFO is unset or empty;
  // callers check Available() before using it.
  explicit AgentDatabase(bool server) {
    dbside::InstallDatabaseSide();
    // The process id keeps benchmarks running at the same time on separate databases.
    const std::string tag = "quillet_agent_bench_" + std::to_string(::getpid());
    if (server) {
      const char* conninfo = std::getenv("QUILLET_PG_CONNINFO");
      if (!conninfo || !*conninfo) return;
      // This connection stays outside the new database, because PostgreSQL refuses to drop the
      // database a session is connected to.
      admin_ = db::OpenConnection({{"DRIVER", "POSTGRES"}, {"CONNINFO", conninfo}});
      admin_->Execute("DROP DATABASE IF EXISTS " + tag + " WITH (FORCE)", {});
      admin_->Execute("CREATE DATABASE " + tag, {});
      server_ = tag;
      name_ = "pg:" + std::string(conninfo) + " dbname=" + tag;
    } else {
      name_ = (std::filesystem::temp_directory_path() / (tag + ".db")).string();
      file_ = name_;
      // Clears what an earlier process with the same id may have left, side files included.
      RemoveFiles();
    }
    dbside::CreateDatabase(name_, /*demo_rows=*/false);
    host = db::OpenConnection(db::ParamsForDatabase(name_));
    const std::string n = std::to_string(2 * kLinks), half = std::to_string(kLinks);
    host->Begin();
    if (server) {
      host->Execute("INSERT INTO \"KORVA_FIN\".\"CIDADE\" (\"ID_CIDADE\", \"DESCRICAO\", \"UF\") "
                    "SELECT x, 'Cidade ' || x, 'GO' FROM generate_series(10, 14) x", {});
      // Cities cycle through the five codes by 10 + x % 5: customer 7 gets city 12 and the CGC
      // 00000000000007.
      host->Execute("INSERT INTO \"KORVA_FIN\".\"CLIENTE\" (\"CODIGO_CLIENTE\", \"ID_ENTIDADE\", \"RAZAO_SOCIAL\", "
                    "\"NOME_FANTAZIA\", \"CGC\", \"CODIGO_CIDADE\", \"SEQUENCIAL_REGIAO_VENDA\") SELECT x, x, "
                    "'Cliente ' || x, 'Fantasia ' || x, lpad(x::text, 14, '0'), 10 + x % 5, 1 "
                    "FROM generate_series(1, " + n + ") x", {});
      // Link x joins customer x: 20000 is the last of agent 1, 20001 the first of agent 2.
      host->Execute("INSERT INTO \"KORVA_FIN\".\"CLIENTE_REPRESENTANTE\" (\"ID_CLIENTE_REPRESENTANTE\", "
                    "\"CODIGO_CLIENTE\", \"CODIGO_REPRESENTANTE\") SELECT x, x, CASE WHEN x <= " + half +
                    " THEN 1 ELSE 2 END FROM generate_series(1, " + n + ") x", {});
    } else {
      // Here a recursive query counts from 1 to n in place of generate_series, and schema and
      // table form one quoted name with a dot inside.
      const std::string serie = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " + n + ") ";
      host->Execute("WITH RECURSIVE c(x) AS (SELECT 10 UNION ALL SELECT x + 1 FROM c WHERE x < 14) "
                    "INSERT INTO \"KORVA_FIN.CIDADE\" (\"ID_CIDADE\", \"DESCRICAO\", \"UF\") "
                    "SELECT x, 'Cidade ' || x, 'GO' FROM c", {});
      host->Execute(serie + "INSERT INTO \"KORVA_FIN.CLIENTE\" (\"CODIGO_CLIENTE\", \"ID_ENTIDADE\", "
                    "\"RAZAO_SOCIAL\", \"NOME_FANTAZIA\", \"CGC\", \"CODIGO_CIDADE\", \"SEQUENCIAL_REGIAO_VENDA\") "
                    "SELECT x, x, 'Cliente ' || x, 'Fantasia ' || x, printf('%014d', x), 10 + x % 5, 1 FROM c", {});
      host->Execute(serie + "INSERT INTO \"KORVA_FIN.CLIENTE_REPRESENTANTE\" (\"ID_CLIENTE_REPRESENTANTE\", "
                    "\"CODIGO_CLIENTE\", \"CODIGO_REPRESENTANTE\") SELECT x, x, CASE WHEN x <= " + half +
                    " THEN 1 ELSE 2 END FROM c", {});
    }
    host->Commit();
    // Gives the planner statistics on the rows just loaded, so the timed queries aren't planned
    // without them.
    if (server) host->Execute("ANALYZE", {});
    InicializaBiblioteca("Quillet_bench");
    // The library works on this same connection, which the fixture still owns.
    DBSync(nullptr, host.get(), nullptr);
  }
  ~AgentDatabase() {
    // The library was started only if host was opened; it is shut down before its connection goes.
    if (host) FinalizaBiblioteca();
    // Closed before the files or the database are removed.
    host.reset();
    if (!file_.empty()) RemoveFiles();
    if (!server_.empty()) {
      // An exception leaving a destructor would end the process, so a failed drop is swallowed.
      try {
        admin_->Execute("DROP DATABASE IF EXISTS " + server_ + " WITH (FORCE)", {});
      } catch (const std::exception&) {
      }
    }
  }
  AgentDatabase(const AgentDatabase&) = delete;
  AgentDatabase& operator=(const AgentDatabase&) = delete;

  bool Available() const { return host != nullptr; }

  std::unique_ptr<db::Connection> host;

 private:
  void RemoveFiles() {
    // Removing a file that doesn't exist is no error, so side files SQLite never made do no harm.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(file_ + suffix);
  }
  std::unique_ptr<db::Connection> admin_;
  // Either file_ or server_ is filled, never both; the destructor picks its cleanup by which one
  // is not empty.
  std::string name_, file_, server_;
};

// Arg 0: SQLite on a file; 1: PostgreSQL.
void BM_AgentCustomersTabWith20kLinks(benchmark::State& state) {
  // Built once per argument, ahead of the loop, so loading the rows is not timed.
  AgentDatabase database(state.range(0) == 1);
  if (!database.Available()) {
    state.SkipWithError("sem servidor PostgreSQL configurado (QUILLET_PG_CONNINFO)");
    return;
  }
  // Declared after the database, so it is destroyed before the library is shut down.
  TLibraryScope scope;
  std::vector<double> tab;
  int rows_read = 0;
  for (auto _ : state) {
    // A clock of its own leaves freeing the form out of tab_ms, though the benchmark's own time
    // per iteration includes it.
    const auto start = std::chrono::steady_clock::now();
    auto* form = NewForm<TForm>(LibraryApplication());
    auto* pages = NewChild<TPageControl>(form, form, "PageControl1");
    auto* clientes = new TTabSheet(form);
    clientes->SetPageControl(pages);
    auto* bloqueio = new TTabSheet(form);
    bloqueio->SetPageControl(pages);
    // Agent 1 owns half of the links, so the query has to pick 20000 out of 40000.
    auto* customers = new TRepresentanteClientes(
        form, clientes, bloqueio, {.codigo_representante = 1, .permite_manutencao = [] { return true; }});
    customers->Abre();
    TQuery* q = customers->Q_Cliente_Representante;
    int n = 0;
    // Stops after 30 rows or at the end of the data, whichever comes first; AsString makes each
    // row's value really be read.
    for (q->First(); !q->Eof() && n < kFirstScreen; q->Next(), ++n)
      benchmark::DoNotOptimize(q->FieldByName("RAZAO_SOCIAL")->AsString());
    tab.push_back(Seconds(start));
    rows_read = n;
    form->Free();
  }
  // Rows read in the last round: 30 when the list filled the screen, fewer if links were missing.
  state.counters["rows"] = rows_read;
  // With five rounds the median is the third smallest time, so one slow first round doesn't shift
  // it; seconds become milliseconds.
  state.counters["tab_ms"] = Median(tab) * 1000;
  state.SetLabel(state.range(0) == 1 ? "PostgreSQL" : "SQLite");
}
// The fixed count also spares trial runs: without it the library would call the function
// repeatedly to choose a number of iterations, loading the database each time.
BENCHMARK(BM_AgentCustomersTabWith20kLinks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
