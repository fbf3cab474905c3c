// Printing end to end on SQLite (a database file) and on the PostgreSQL
// server of QUILLET_PG_CONNINFO (skipped without one).
// Outgoing invoices go the road `quillet-host print EXPORT --romaneio R
// --saida texto:FILE` takes, in this process: the host's database session on
// the database, the Quillet_2 plug-in loaded, attached (hand-over, DBSync),
// the print command's selection, the Dravenko layout, its outcome report,
// and the detach. A delivery of 300 and one of 1,000 one-page invoices
// (copies of a demo invoice with its items) show how the cost per invoice
// grows with the delivery.
// Returns: a thousand one-page returns (copies of a demo return with its
// entry invoice, referenced invoices and items) through the Zulmaret return
// layout on the host's return form, numbered from the company's counter and
// written back, measured by a connection wrapper that times and counts every
// call the components make to the engine.
// On the server the database runs with synchronous_commit on and, while the
// benchmark runs, the server with fsync and full_page_writes on (the private
// test cluster keeps them off), so that every commit counted is a durable one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

#include "core/library/exports.h"
#include "core/library/library_globals.h"
#include "core/library/startup.h"
#include "dbside/database_side.h"
#include "host/forms/devolucao_nota_saida.h"
#include "host/forms/host_form_session.h"
#include "host/host_commands.h"
#include "host/host_database.h"
#include "host/host_session.h"
#include "layouts/returns/return_layouts.h"
#include "platform/db/driver.h"
#include "platform/db/oracle/translator.h"
#include "platform/db/postgres/pg_connection.h"
#include "platform/forms/scripted_ui.h"
#include "platform/print/print_sinks.h"

namespace {

constexpr int kNotas = 1000;  // returns a round
constexpr int kPrimeiraChave = 100000;
constexpr int kRomaneio = 900001;  // the benchmark's delivery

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
  // A last COMMIT counts as a commit; the batch's time goes to the
  // statements, the COMMIT riding in the same exchange.
  std::vector<int64_t> ExecuteBatch(const std::vector<BatchStatement>& batch) override {
    CountBatch(batch);
    return Timed([&] { return inner_.ExecuteBatch(batch); });
  }
  std::vector<int64_t> ExecuteBatchAllOrNothing(const std::vector<BatchStatement>& batch) override {
    CountBatch(batch);
    return Timed([&] { return inner_.ExecuteBatchAllOrNothing(batch); });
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
  bool UndoesFailedStatement() const override { return inner_.UndoesFailedStatement(); }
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
  void SetLockWithNextStatement(bool on) override { inner_.SetLockWithNextStatement(on); }
  const db::Catalog& GetCatalog() const override { return inner_.GetCatalog(); }
  db::SessionState& Session() override { return inner_.Session(); }
  void RegisterRoutine(db::RoutineDef def) override { inner_.RegisterRoutine(std::move(def)); }

 private:
  void CountBatch(const std::vector<BatchStatement>& batch) {
    const bool commit = !batch.empty() && batch.back().sql == "COMMIT" && batch.back().params.empty();
    statements += static_cast<int64_t>(batch.size()) - (commit ? 1 : 0);
    if (commit) {
      ++transaction_calls;
      ++commits;
    }
  }

  db::Connection& inner_;
};

// What the demo database gets kNotas copies of, keyed from kPrimeiraChave:
// invoice 11 (company 1) with its items, or return 101 (company 2) with its
// entry invoice, its referenced invoices and their items.
enum class Copias { Notas, Devolucoes };

// The demo database with its copies, on SQLite (a scratch file) or on a
// database of its own on the PostgreSQL server of QUILLET_PG_CONNINFO;
// dropped at the end.
class BancoDeTeste {
 public:
  BancoDeTeste(bool servidor, Copias copias, int quantas = kNotas) {
    dbside::InstallDatabaseSide();
    const std::string tag = "quillet_print_bench_" + std::to_string(::getpid());
    if (servidor) {
      const char* conninfo = std::getenv("QUILLET_PG_CONNINFO");
      if (!conninfo || !*conninfo) return;
      admin_ = db::OpenConnection({{"DRIVER", "POSTGRES"}, {"CONNINFO", conninfo}});
      admin_->Execute("DROP DATABASE IF EXISTS " + tag + " WITH (FORCE)", {});
      admin_->Execute("CREATE DATABASE " + tag, {});
      admin_->Execute("ALTER DATABASE " + tag + " SET synchronous_commit = on", {});
      Duravel(true);
      servidor_ = tag;
      nome_ = "pg:" + std::string(conninfo) + " dbname=" + tag;
    } else {
      nome_ = (std::filesystem::temp_directory_path() / (tag + ".db")).string();
      arquivo_ = nome_;
      RemoveArquivos();
    }
    dbside::CreateDatabase(nome_, /*demo_rows=*/true);
    auto c = Abre();
    c->Begin();
    if (copias == Copias::Notas)
      Copia(*c, "korva_ven.romaneio",
            "sequencial_romaneio = (select sequencial_romaneio from korva_mat.nota_saida "
            "where sequencial_nota_saida = 11)",
            {{"SEQUENCIAL_ROMANEIO", ":ROMANEIO"}}, {{"ROMANEIO", Variant(kRomaneio)}});
    for (int k = kPrimeiraChave; k < kPrimeiraChave + quantas; ++k) {
      if (copias == Copias::Notas) CopiaNota(*c, k);
      else CopiaDevolucao(*c, k);
    }
    c->Commit();
  }
  ~BancoDeTeste() {
    if (!arquivo_.empty()) RemoveArquivos();
    if (!servidor_.empty()) {
      try {
        admin_->Execute("DROP DATABASE IF EXISTS " + servidor_ + " WITH (FORCE)", {});
        Duravel(false);
      } catch (const std::exception&) {
      }
    }
  }
  BancoDeTeste(const BancoDeTeste&) = delete;
  BancoDeTeste& operator=(const BancoDeTeste&) = delete;

  bool Disponivel() const { return !nome_.empty(); }
  // The database's name as `quillet-host --db` takes it.
  const std::string& Nome() const { return nome_; }
  std::unique_ptr<db::Connection> Abre() const { return db::OpenConnection(db::ParamsForDatabase(nome_)); }
  // Where the pages go.
  std::string Paginas() const {
    return (std::filesystem::temp_directory_path() / ("quillet_print_bench_" + std::to_string(::getpid()) + ".txt"))
        .string();
  }

 private:
  // Turns the server's flushes to disk on (or back to the cluster's own
  // settings); a reload reaches every session, the running ones included.
  void Duravel(bool ligado) {
    for (const char* setting : {"fsync", "full_page_writes"})
      admin_->Execute(ligado ? std::string("ALTER SYSTEM SET ") + setting + " = on"
                             : std::string("ALTER SYSTEM RESET ") + setting,
                      {});
    admin_->Execute("SELECT pg_reload_conf()", {});
  }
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
  // Inserts a copy of the rows of `table` that `onde` selects, with `trocas`
  // written in place of the named columns.
  static void Copia(db::Connection& c, const std::string& table, const std::string& onde,
                    const std::map<std::string, std::string>& trocas,
                    const std::map<std::string, Variant>& params) {
    const auto [colunas, valores] = Colunas(c, table, trocas);
    Roda(c, "insert into " + table + " (" + colunas + ") select " + valores + " from " + table + " where " + onde,
         params);
  }
  // Invoice `k`: a copy of invoice 11 in the benchmark's delivery, its items
  // keyed above every item key in the table.
  static void CopiaNota(db::Connection& c, int k) {
    const double menor = Valor(c, "select min(sequencial_item_saida) from korva_ven.item_saida_produto "
                                  "where sequencial_nota_saida = 11");
    const double proximo = Valor(c, "select max(sequencial_item_saida) + 1 from korva_ven.item_saida_produto");
    Copia(c, "korva_mat.nota_saida", "sequencial_nota_saida = 11",
          {{"SEQUENCIAL_NOTA_SAIDA", ":NOTA"}, {"SEQUENCIAL_ROMANEIO", ":ROMANEIO"}},
          {{"NOTA", Variant(k)}, {"ROMANEIO", Variant(kRomaneio)}});
    Copia(c, "korva_ven.item_saida_produto", "sequencial_nota_saida = 11",
          {{"SEQUENCIAL_NOTA_SAIDA", ":NOTA"},
           {"SEQUENCIAL_ITEM_SAIDA", "sequencial_item_saida - :MENOR + :PROXIMO"}},
          {{"NOTA", Variant(k)}, {"MENOR", Variant(menor)}, {"PROXIMO", Variant(proximo)}});
  }
  // Return `k`: a copy of return 101 on an entry invoice `k` of its own; its
  // referenced invoices (101, 102) and their items (101 to 104) keyed from k * 10.
  static void CopiaDevolucao(db::Connection& c, int k) {
    const std::map<std::string, Variant> chaves = {{"K", Variant(k)}, {"BASE", Variant(k * 10)}};
    Copia(c, "korva_mat.nota_entrada", "sequencial_nota_entrada = 101", {{"SEQUENCIAL_NOTA_ENTRADA", ":K"}},
          {{"K", Variant(k)}});
    Copia(c, "korva_ven.devolucao_cliente", "id_devolucao_cliente = 101",
          {{"ID_DEVOLUCAO_CLIENTE", ":K"}, {"SEQUENCIAL_NOTA_ENTRADA", ":K"}}, {{"K", Variant(k)}});
    Copia(c, "korva_ven.devolucao_cliente_nota", "id_devolucao_cliente = 101",
          {{"ID_DEVOLUCAO_CLIENTE_NOTA", "id_devolucao_cliente_nota - 101 + :BASE"}, {"ID_DEVOLUCAO_CLIENTE", ":K"}},
          chaves);
    Copia(c, "korva_ven.devolucao_cliente_item", "id_devolucao_cliente_nota in (101, 102)",
          {{"ID_DEVOLUCAO_CLIENTE_ITEM", "id_devolucao_cliente_item - 101 + :BASE"},
           {"ID_DEVOLUCAO_CLIENTE_NOTA", "id_devolucao_cliente_nota - 101 + :BASE"}},
          {{"BASE", Variant(k * 10)}});
  }
  void RemoveArquivos() {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(arquivo_ + suffix);
  }

  std::unique_ptr<db::Connection> admin_;
  std::string nome_, arquivo_, servidor_;
};

// A round on the host's form of a kind: what the host does before the print
// (untimed), and the print.
struct Rodada {
  std::function<void()> prepara, imprime;
};

// One kind of document of the benchmark: its copies, their selection under
// CHAVE 0, the statement that makes them unprinted again before each round,
// the one that counts those a round printed and wrote back, and the round on
// the host's form of its kind (made by `abre` on the forms session, its
// printer on the page file). Its figures are named "<nome>_per_s" and
// "..._per_<sigla>".
struct Documentos {
  Copias copias;
  const char* nome;
  const char* sigla;
  const char* selecao;
  const char* recomeca;
  const char* impressos;
  std::function<Rodada(THostFormSession&, std::shared_ptr<TextPageFileSink>)> abre;
};

void MedeImpressao(benchmark::State& state, bool servidor, const Documentos& documentos) {
  BancoDeTeste banco(servidor, documentos.copias);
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
  Rodada rodada = documentos.abre(*forms_session, std::make_shared<TextPageFileSink>(pages));
  auto run = [&](const std::string& text) {
    auto program = oracle::Translate(text, real->GetCatalog(), real->Dialect());
    return oracle::Run(*program, *real, {});
  };
  run(std::string("insert into korva.clausula_in (chave, numero) ") + documentos.selecao);

  // On the server: its round trips and statements prepared, as the driver counts them.
  const auto* server = dynamic_cast<const db::postgres::PgConnection*>(real.get());
  double total_seconds = 0, db_seconds = 0, commit_seconds = 0;
  int64_t printed = 0, statements = 0, commits = 0, transaction_calls = 0, round_trips = 0, prepares = 0;
  for (auto _ : state) {
    state.PauseTiming();
    run(documentos.recomeca);
    std::filesystem::remove(pages);
    host.Reset();
    ui.ClearLog();
    ui.ClearPrintLog();
    rodada.prepara();
    const auto traffic = server ? server->TrafficCounts() : db::postgres::PgConnection::Traffic{};
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    {
      TLibraryScope scope;
      rodada.imprime();
    }
    total_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    const double impressos = run(documentos.impressos).rows.rows.at(0).at(0).AsFloat();
    state.ResumeTiming();
    if (impressos != kNotas) {
      state.SkipWithError("a round did not print and write back every document");
      break;
    }
    db_seconds += host.seconds;
    commit_seconds += host.commit_seconds;
    statements += host.statements;
    commits += host.commits;
    transaction_calls += host.transaction_calls;
    if (server) {
      round_trips += server->TrafficCounts().round_trips - traffic.round_trips;
      prepares += server->TrafficCounts().prepares - traffic.prepares;
    }
    printed += kNotas;
  }
  const double n = static_cast<double>(printed);
  const std::string por = std::string("_per_") + documentos.sigla;
  state.counters[std::string(documentos.nome) + "_per_s"] = benchmark::Counter(n / total_seconds);
  state.counters["engine_share"] = benchmark::Counter(db_seconds / total_seconds);
  state.counters["commit_share"] = benchmark::Counter(commit_seconds / total_seconds);
  state.counters["stmts" + por] = benchmark::Counter(static_cast<double>(statements) / n);
  state.counters["commits" + por] = benchmark::Counter(static_cast<double>(commits) / n);
  state.counters["tx_calls" + por] = benchmark::Counter(static_cast<double>(transaction_calls) / n);
  if (server) {
    state.counters["trips" + por] = benchmark::Counter(static_cast<double>(round_trips) / n);
    state.counters["prepares" + por] = benchmark::Counter(static_cast<double>(prepares) / n);
  }

  rodada = {};  // the form goes before its session
  forms_session.reset();
  FinalizaBiblioteca();
  real.reset();
  std::filesystem::remove(pages);
}

// The returns, their list opened on CHAVE 0 as the host does.
const Documentos kDevolucoes{
    Copias::Devolucoes, "returns", "ret",
    "select 0, id_devolucao_cliente from korva_ven.devolucao_cliente where id_devolucao_cliente >= 100000",
    "update korva_ven.devolucao_cliente set situacao = 'G', numero_nota_entrada = null "
    "where id_devolucao_cliente >= 100000",
    "select count(*) from korva_ven.devolucao_cliente where id_devolucao_cliente >= 100000 and situacao = 'I' "
    "and numero_nota_entrada is not null",
    [](THostFormSession& sessao, std::shared_ptr<TextPageFileSink> paginas) {
      auto form = std::make_shared<TF_Devolucao_Nota_Saida>(nullptr, sessao);
      form->RDprint1->SetSink(paginas);
      return Rodada{[form, &sessao] {
                      TSessionScope scope(sessao.Session());
                      form->Q_Devolucao->Close();
                      form->Q_Devolucao->Open();
                    },
                    [form] { impressao_nota_devolucao_zulmaret(form.get(), form->RDprint1); }};
    }};

// The outgoing invoices of a delivery of state.range(0) invoices, printed by
// the host's print command as `quillet-host --db DATABASE print
// ex_impressao_nota_saida_dravenko --romaneio R --saida texto:FILE` runs it.
// Each round makes them unprinted again first (untimed); a round times the
// whole command: attach, selection, layout, outcome report, detach.
void BM_PrintDeliveryThroughTheHost(benchmark::State& state, bool servidor) {
  const int notas = static_cast<int>(state.range(0));
  BancoDeTeste banco(servidor, Copias::Notas, notas);
  if (!banco.Disponivel()) {
    state.SkipWithError("sem servidor PostgreSQL configurado (QUILLET_PG_CONNINFO)");
    return;
  }
  const std::string pages = banco.Paginas();
  auto check = banco.Abre();
  auto run = [&](const std::string& text) {
    auto program = oracle::Translate(text, check->GetCatalog(), check->Dialect());
    return oracle::Run(*program, *check, {});
  };
  ScriptedUserInterface ui;
  TUserInterfaceScope ui_scope(&ui);
  host::DatabaseLogin login;
  login.path = banco.Nome();
  host::HostDatabase database(std::move(login));
  const auto* server = dynamic_cast<const db::postgres::PgConnection*>(database.Handle());
  const host::HostCommand* print = host::FindCommand("print");
  const std::vector<std::string> args = {"ex_impressao_nota_saida_dravenko", "--romaneio",
                                         std::to_string(kRomaneio), "--saida", "texto:" + pages};
  const std::string plugin = std::string(QUILLET_PLUGIN_DIR) + "/libQuillet_2.so";

  // Every round draws the same numbers, above those the company's other
  // invoices hold (the numbering refuses a number in use): its counter starts
  // each round past the highest six-digit number of its invoices.
  const std::string empresa = "(select codigo_empresa from korva_mat.nota_saida where sequencial_nota_saida = 11)";
  const std::string contador =
      run("select max(nota_saida) from korva_mat.nota_saida where nota_saida < 100000 and codigo_empresa = " +
          empresa)
          .rows.rows.at(0)
          .at(0)
          .AsString();
  std::vector<double> per_invoice;  // seconds, each round
  int64_t round_trips = 0, prepares = 0, rounds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    run("update korva_mat.nota_saida set situacao = 'G', nota_saida = null where sequencial_romaneio = " +
        std::to_string(kRomaneio));
    run("update korva_mat.nota_saida_sequencia set sequencia_nota = " + contador + " where codigo_empresa = " +
        empresa);
    // The server's own upkeep of what the copies and the reset left (dead
    // rows, statistics) is done here, not by its background workers in the
    // middle of the timed round.
    if (server) check->Execute("VACUUM (ANALYZE)", {});
    std::filesystem::remove(pages);
    std::ostringstream out;
    const auto traffic = server ? server->TrafficCounts() : db::postgres::PgConnection::Traffic{};
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    std::string failure;
    {
      host::HostSession session(database, {}, {plugin}, out);
      failure = session.Run(*print, args);
    }
    per_invoice.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / notas);
    state.PauseTiming();
    const double impressos =
        run("select count(*) from korva_mat.nota_saida where sequencial_romaneio = " + std::to_string(kRomaneio) +
            " and situacao = 'I' and nota_saida is not null")
            .rows.rows.at(0)
            .at(0)
            .AsFloat();
    state.ResumeTiming();
    if (!failure.empty() || impressos != notas) {
      state.SkipWithError(("a round did not print and write back every invoice: " + failure).c_str());
      break;
    }
    if (server) {
      round_trips += server->TrafficCounts().round_trips - traffic.round_trips;
      prepares += server->TrafficCounts().prepares - traffic.prepares;
    }
    ++rounds;
  }
  if (per_invoice.empty() || rounds == 0) return;
  std::sort(per_invoice.begin(), per_invoice.end());
  const double median = per_invoice[per_invoice.size() / 2];
  const double n = static_cast<double>(rounds) * notas;
  state.counters["invoices_per_s"] = benchmark::Counter(1 / median);
  state.counters["ms_per_inv"] = benchmark::Counter(median * 1000);
  if (server) {
    state.counters["trips_per_inv"] = benchmark::Counter(static_cast<double>(round_trips) / n);
    state.counters["prepares_per_inv"] = benchmark::Counter(static_cast<double>(prepares) / n);
  }
  std::filesystem::remove(pages);
}
// What a durable commit costs on its own on the benchmark's server (fsync,
// full_page_writes and synchronous_commit on, as the print benchmarks run):
// each round writes one row in a transaction and times its COMMIT alone;
// beside it, the write's own round trip (its BEGIN goes with it). A
// document that commits its write-back costs at least one commit_ms.
void BM_DurableCommit(benchmark::State& state) {
  BancoDeTeste banco(true, Copias::Notas, 0);
  if (!banco.Disponivel()) {
    state.SkipWithError("sem servidor PostgreSQL configurado (QUILLET_PG_CONNINFO)");
    return;
  }
  auto conexao = banco.Abre();
  conexao->Execute("CREATE TABLE quillet_commit_bench (n integer)", {});
  conexao->Execute("INSERT INTO quillet_commit_bench VALUES (0)", {});
  std::vector<double> commits, trips;
  for (auto _ : state) {
    conexao->Begin();
    auto start = std::chrono::steady_clock::now();
    conexao->Execute("UPDATE quillet_commit_bench SET n = n + 1", {});
    trips.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    start = std::chrono::steady_clock::now();
    conexao->Commit();
    commits.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  if (commits.empty()) return;
  auto mediana = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2] * 1000;
  };
  state.counters["commit_ms"] = benchmark::Counter(mediana(commits));
  state.counters["write_trip_ms"] = benchmark::Counter(mediana(trips));
}
void BM_PrintOneThousandReturns(benchmark::State& state, bool servidor) {
  MedeImpressao(state, servidor, kDevolucoes);
}
// One round takes seconds: --benchmark_min_time decides how many rounds run.
BENCHMARK_CAPTURE(BM_PrintDeliveryThroughTheHost, SQLite, false)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintDeliveryThroughTheHost, PostgreSQL, true)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DurableCommit)->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintOneThousandReturns, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintOneThousandReturns, PostgreSQL, true)->Unit(benchmark::kMillisecond);

}  // namespace
