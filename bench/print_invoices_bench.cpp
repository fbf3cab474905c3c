// Printing outgoing invoices end to end: a thousand one-page invoices (copies
// of a demo invoice with its items) through the Dravenko layout to the text
// page sink, numbered and written back, on SQLite and on the PostgreSQL
// server of QUILLET_PG_CONNINFO (skipped without one). Reports invoices per
// second, the share of the time spent in the engine and in its commits, and
// the statements and commits per invoice, measured by a connection wrapper
// that times and counts every call the components make to the engine; on the
// server also the round trips and the statements prepared per invoice, as the
// driver counts them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "core/library/exports.h"
#include "core/library/library_globals.h"
#include "core/library/startup.h"
#include "dbside/database_side.h"
#include "host/forms/host_form_session.h"
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/db/driver.h"
#include "platform/db/oracle/translator.h"
#include "platform/db/postgres/pg_connection.h"
#include "platform/forms/scripted_ui.h"
#include "platform/print/print_sinks.h"

namespace {

constexpr int kNotas = 1000;
constexpr int kPrimeiraChave = 100000;

// Forwards to the real connection, adds up the time spent in it (and in its
// commits) and counts the statements and commits.
class TimedConnection : public db::Connection {
 public:
  explicit TimedConnection(db::Connection& inner) : inner_(inner) {}
  double seconds = 0;
  double commit_seconds = 0;
  int64_t statements = 0;
  int64_t commits = 0;
  int64_t transaction_calls = 0;  // begin, commit, rollback and savepoints

  void Reset() {
    seconds = commit_seconds = 0;
    statements = commits = transaction_calls = 0;
  }

  // Runs `fn` and adds its time to `seconds`, also when it throws.
  template <typename Fn>
  auto Timed(Fn fn) {
    const auto start = std::chrono::steady_clock::now();
    struct Add {
      double& total;
      std::chrono::steady_clock::time_point start;
      ~Add() { total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
    } add{seconds, start};
    return fn();
  }

  std::string Dialect() const override { return inner_.Dialect(); }
  db::ResultSet Query(const std::string& sql, const std::vector<Variant>& p) override {
    ++statements;
    return Timed([&] { return inner_.Query(sql, p); });
  }
  int64_t Execute(const std::string& sql, const std::vector<Variant>& p) override {
    ++statements;
    return Timed([&] { return inner_.Execute(sql, p); });
  }
  void Begin() override {
    ++transaction_calls;
    Timed([&] { inner_.Begin(); return 0; });
  }
  void Commit() override {
    ++transaction_calls;
    ++commits;
    const double before = seconds;
    Timed([&] { inner_.Commit(); return 0; });
    commit_seconds += seconds - before;
  }
  void Rollback() override {
    ++transaction_calls;
    Timed([&] { inner_.Rollback(); return 0; });
  }
  bool InTransaction() const override { return inner_.InTransaction(); }
  void Savepoint(const std::string& n) override {
    ++transaction_calls;
    Timed([&] { inner_.Savepoint(n); return 0; });
  }
  void ReleaseSavepoint(const std::string& n) override {
    ++transaction_calls;
    Timed([&] { inner_.ReleaseSavepoint(n); return 0; });
  }
  void RollbackToSavepoint(const std::string& n) override {
    ++transaction_calls;
    Timed([&] { inner_.RollbackToSavepoint(n); return 0; });
  }
  void LockTableExclusive(const std::string& t) override {
    ++statements;
    Timed([&] { inner_.LockTableExclusive(t); return 0; });
  }
  const db::Catalog& GetCatalog() const override { return inner_.GetCatalog(); }
  db::SessionState& Session() override { return inner_.Session(); }
  void RegisterRoutine(db::RoutineDef def) override { inner_.RegisterRoutine(std::move(def)); }

 private:
  db::Connection& inner_;
};

// The demo database with kNotas copies of invoice 11 (company 1) and its
// items, on SQLite (a scratch file) or on a database of its own on the
// PostgreSQL server of QUILLET_PG_CONNINFO; dropped at the end.
class BancoDeTeste {
 public:
  explicit BancoDeTeste(bool servidor) {
    dbside::InstallDatabaseSide();
    const std::string tag = "quillet_print_bench_" + std::to_string(::getpid());
    if (servidor) {
      const char* conninfo = std::getenv("QUILLET_PG_CONNINFO");
      if (!conninfo || !*conninfo) return;
      admin_ = db::OpenConnection({{"DRIVER", "POSTGRES"}, {"CONNINFO", conninfo}});
      admin_->Execute("DROP DATABASE IF EXISTS " + tag + " WITH (FORCE)", {});
      admin_->Execute("CREATE DATABASE " + tag, {});
      servidor_ = tag;
      nome_ = "pg:" + std::string(conninfo) + " dbname=" + tag;
    } else {
      nome_ = (std::filesystem::temp_directory_path() / (tag + ".db")).string();
      arquivo_ = nome_;
      RemoveArquivos();
    }
    dbside::CreateDatabase(nome_, /*demo_rows=*/true);
    CopiaNotas();
  }
  ~BancoDeTeste() {
    if (!arquivo_.empty()) RemoveArquivos();
    if (!servidor_.empty()) {
      try {
        admin_->Execute("DROP DATABASE IF EXISTS " + servidor_ + " WITH (FORCE)", {});
      } catch (const std::exception&) {
      }
    }
  }
  BancoDeTeste(const BancoDeTeste&) = delete;
  BancoDeTeste& operator=(const BancoDeTeste&) = delete;

  bool Disponivel() const { return !nome_.empty(); }
  std::unique_ptr<db::Connection> Abre() const { return db::OpenConnection(db::ParamsForDatabase(nome_)); }
  // Where the pages go.
  std::string Paginas() const {
    return (std::filesystem::temp_directory_path() / ("quillet_print_bench_" + std::to_string(::getpid()) + ".txt"))
        .string();
  }

 private:
  static void Roda(db::Connection& c, const std::string& text, const std::map<std::string, Variant>& params = {}) {
    auto program = oracle::Translate(text, c.GetCatalog(), c.Dialect());
    oracle::Run(*program, c, params);
  }
  static double Valor(db::Connection& c, const std::string& text) {
    auto program = oracle::Translate(text, c.GetCatalog(), c.Dialect());
    return oracle::Run(*program, c, {}).rows.rows.at(0).at(0).AsFloat();
  }
  // `table`'s columns with `trocas` written in place of the named ones.
  static std::pair<std::string, std::string> Colunas(db::Connection& c, const std::string& table,
                                                     const std::map<std::string, std::string>& trocas) {
    std::string colunas, valores;
    for (const std::string& coluna : c.GetCatalog().Columns(table)) {
      std::string maiuscula = coluna;
      for (char& ch : maiuscula) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      const auto troca = trocas.find(maiuscula);
      colunas += (colunas.empty() ? "" : ", ") + coluna;
      valores += (valores.empty() ? "" : ", ") + (troca == trocas.end() ? coluna : troca->second);
    }
    return {colunas, valores};
  }
  // The copies: each invoice keyed from kPrimeiraChave, its items keyed
  // above every item key in the table.
  void CopiaNotas() {
    auto c = Abre();
    const double menor_item = Valor(*c, "select min(sequencial_item_saida) from korva_ven.item_saida_produto "
                                        "where sequencial_nota_saida = 11");
    const double itens = Valor(*c, "select count(*) from korva_ven.item_saida_produto "
                                   "where sequencial_nota_saida = 11");
    double proximo_item = Valor(*c, "select max(sequencial_item_saida) + 1 from korva_ven.item_saida_produto");
    const auto [colunas_nota, valores_nota] =
        Colunas(*c, "korva_mat.nota_saida", {{"SEQUENCIAL_NOTA_SAIDA", ":NOTA"}});
    const auto [colunas_item, valores_item] =
        Colunas(*c, "korva_ven.item_saida_produto",
                {{"SEQUENCIAL_NOTA_SAIDA", ":NOTA"},
                 {"SEQUENCIAL_ITEM_SAIDA", "sequencial_item_saida - :MENOR + :PROXIMO"}});
    c->Begin();
    for (int k = kPrimeiraChave; k < kPrimeiraChave + kNotas; ++k) {
      Roda(*c, "insert into korva_mat.nota_saida (" + colunas_nota + ") select " + valores_nota +
                   " from korva_mat.nota_saida where sequencial_nota_saida = 11",
           {{"NOTA", Variant(k)}});
      Roda(*c, "insert into korva_ven.item_saida_produto (" + colunas_item + ") select " + valores_item +
                   " from korva_ven.item_saida_produto where sequencial_nota_saida = 11",
           {{"NOTA", Variant(k)}, {"MENOR", Variant(menor_item)}, {"PROXIMO", Variant(proximo_item)}});
      proximo_item += itens;
    }
    c->Commit();
  }
  void RemoveArquivos() {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(arquivo_ + suffix);
  }

  std::unique_ptr<db::Connection> admin_;
  std::string nome_, arquivo_, servidor_;
};

void BM_PrintOneThousandInvoices(benchmark::State& state, bool servidor) {
  BancoDeTeste banco(servidor);
  if (!banco.Disponivel()) {
    state.SkipWithError("sem servidor PostgreSQL configurado (QUILLET_PG_CONNINFO)");
    return;
  }
  const std::string pages = banco.Paginas();
  auto real = banco.Abre();
  TimedConnection host(*real);
  InicializaBiblioteca("Quillet_2");
  DBSync(nullptr, &host, nullptr);
  ScriptedUserInterface ui;
  ui.SetPrinterDialogDefaults(true, false, true);
  TUserInterfaceScope ui_scope(&ui);
  auto forms_session = std::make_unique<THostFormSession>(&host);
  auto form = std::make_unique<TF_Nota_Faturada>(nullptr, *forms_session);
  form->RDprint->SetSink(std::make_shared<TextPageFileSink>(pages));
  auto run = [&](const std::string& text) {
    auto program = oracle::Translate(text, real->GetCatalog(), real->Dialect());
    oracle::Run(*program, *real, {});
  };
  run("insert into korva.clausula_in (chave, numero) select 0, sequencial_nota_saida "
      "from korva_mat.nota_saida where sequencial_nota_saida >= 100000");

  // On the server: its round trips and statements prepared, as the driver counts them.
  const auto* server = dynamic_cast<const db::postgres::PgConnection*>(real.get());
  double total_seconds = 0, db_seconds = 0, commit_seconds = 0;
  int64_t invoices = 0, statements = 0, commits = 0, transaction_calls = 0, round_trips = 0, prepares = 0;
  for (auto _ : state) {
    state.PauseTiming();
    run("update korva_mat.nota_saida set situacao = 'G', nota_saida = null "
        "where sequencial_nota_saida >= 100000");
    std::filesystem::remove(pages);
    host.Reset();
    form->NumeroNotaInicial = 0;
    ui.ClearLog();
    ui.ClearPrintLog();
    const auto traffic = server ? server->traffic() : db::postgres::PgConnection::Traffic{};
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    {
      TLibraryScope scope;
      impressao_nota_saida_dravenko(form.get());
    }
    total_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    db_seconds += host.seconds;
    commit_seconds += host.commit_seconds;
    statements += host.statements;
    commits += host.commits;
    transaction_calls += host.transaction_calls;
    if (server) {
      round_trips += server->traffic().round_trips - traffic.round_trips;
      prepares += server->traffic().prepares - traffic.prepares;
    }
    invoices += kNotas;
  }
  const double n = static_cast<double>(invoices);
  state.counters["invoices_per_s"] = benchmark::Counter(n / total_seconds);
  state.counters["engine_share"] = benchmark::Counter(db_seconds / total_seconds);
  state.counters["commit_share"] = benchmark::Counter(commit_seconds / total_seconds);
  state.counters["stmts_per_inv"] = benchmark::Counter(static_cast<double>(statements) / n);
  state.counters["commits_per_inv"] = benchmark::Counter(static_cast<double>(commits) / n);
  state.counters["tx_calls_per_inv"] = benchmark::Counter(static_cast<double>(transaction_calls) / n);
  if (server) {
    state.counters["trips_per_inv"] = benchmark::Counter(static_cast<double>(round_trips) / n);
    state.counters["prepares_per_inv"] = benchmark::Counter(static_cast<double>(prepares) / n);
  }

  form.reset();
  forms_session.reset();
  FinalizaBiblioteca();
  real.reset();
  std::filesystem::remove(pages);
}
// One round takes seconds: --benchmark_min_time decides how many rounds run.
BENCHMARK_CAPTURE(BM_PrintOneThousandInvoices, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintOneThousandInvoices, PostgreSQL, true)->Unit(benchmark::kMillisecond);

}  // namespace
