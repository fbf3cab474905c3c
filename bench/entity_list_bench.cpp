// The entity list over 100 000 parties, on a database file: creating
// TF_Entidade2, its show step (kinds, rights, the list query with its EXISTS
// sub-selects) and reading its first screen of rows, against the engine
// running the same query translated and fetching the same first rows; and
// closing the list with its query open (the preference it saves is a
// write). Both sides run from the same state and the ratio of the medians
// of fifteen rounds is printed as a counter: for the whole opening, and for
// the list query's own part of it (its open and the reading of the first
// screen), which shows how much of the rest is the form's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "core/library/exports.h"
#include "core/library/library_globals.h"
#include "core/library/startup.h"
#include "dbside/database_side.h"
#include "platform/db/driver.h"
#include "platform/db/oracle/translator.h"
#include "platform/db/query.h"
#include "registry/entities/entidade2.h"

namespace {

constexpr int kParties = 100000;
constexpr int kFirstScreen = 30;

struct ListFixture {
  std::string path;
  std::unique_ptr<db::Connection> host;

  ListFixture() {
    dbside::InstallDatabaseSide();
    path = (std::filesystem::temp_directory_path() / ("quillet_bench_list_" + std::to_string(::getpid()) + ".db"))
               .string();
    std::filesystem::remove(path);
    dbside::CreateDatabase(path, false);
    host = db::OpenConnection({{"PATH", path}});
    // Nine kinds; two parties in three have one, the rest none.
    host->Execute(
        "INSERT INTO \"KORVA_VEN.TIPO_ENTIDADE\" (\"ID_TIPO_ENTIDADE\", \"CODIGO_TIPO_ENTIDADE\", \"DESCRICAO\") "
        "VALUES (101, 1, 'Cliente'), (102, 2, 'Representante'), (103, 3, 'Fornecedor'), (104, 4, "
        "'Transportadora'), (105, 5, 'Pecuarista'), (106, 6, 'Assessor'), (107, 7, 'Funcionario'), (109, 9, "
        "'Cooperado'), (110, 10, 'Terceiro')",
        {});
    const std::string n = std::to_string(kParties);
    host->Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " + n +
                      ") INSERT INTO \"KORVA_VEN.ENTIDADE\" (\"ID_ENTIDADE\", \"CODIGO_ENTIDADE\", \"NOME\", "
                      "\"TIPO_ENTIDADE\", \"CPF_CNPJ\", \"CIDADE\", \"UF\", \"ATIVA\") SELECT x, x, 'Parte ' || x, "
                      "'J', printf('%014d', x), 'Goiânia', 'GO', 1 FROM c",
                  {});
    host->Execute("INSERT INTO \"KORVA_VEN.RELACIONAMENTO_ENTIDADE\" (\"ID_RELACIONAMENTO_ENTIDADE\", "
                  "\"ID_ENTIDADE\", \"ID_TIPO_ENTIDADE\") SELECT \"ID_ENTIDADE\", \"ID_ENTIDADE\", "
                  "101 + \"ID_ENTIDADE\" % 3 FROM \"KORVA_VEN.ENTIDADE\" WHERE \"ID_ENTIDADE\" % 3 <> 0",
                  {});
    InicializaBiblioteca("Quillet_bench");
    Oracle("insert into korva.korva_session (name, c_value, n_value) values (:n, :c, :v)",
           {{"N", Variant("*BDE*SERVER NAME")}, {"C", Variant(path)}, {"V", Variant(1.0)}});
    DBSync(nullptr, host.get(), nullptr);
  }

  ~ListFixture() {
    FinalizaBiblioteca();
    host.reset();
    std::filesystem::remove(path);
  }

  oracle::RunResult Oracle(const std::string& text, const std::map<std::string, Variant>& params) {
    auto program = oracle::Translate(text, host->GetCatalog(), host->Dialect());
    return oracle::Run(*program, *host, params);
  }
};

// The statement the list runs, with its parameter values, as the engine
// is given it: its first screen of rows only.
struct ListStatement {
  std::string text;
  std::map<std::string, Variant> params;

  explicit ListStatement(TQuery* q) {
    for (int i = 0; i < q->Params().Count(); ++i)
      params[q->Params().Items(i)->Name()] = q->Params().Items(i)->Value();
    text = "select * from (" + q->SQL().Text() + ") where rownum <= " + std::to_string(kFirstScreen);
  }
  bool operator==(const ListStatement& other) const { return text == other.text && params == other.params; }
};

// Both sides start alike: closing the list wrote the user's preference, and
// the first statement after a write reads the schema's version again. That
// read belongs to the write, so it is made before either side is timed.
void AfterTheLastWrite(ListFixture& fixture) {
  benchmark::DoNotOptimize(fixture.Oracle("select 1 from dual", {}).rows.rows.size());
}

void BM_EntityListOver100kParties(benchmark::State& state) {
  ListFixture fixture;
  TLibraryScope scope;
  // A first opening, not timed: the statement and its values for the engine.
  auto* first = NewForm<TF_Entidade2>(LibraryApplication());
  first->FormShow(first);
  const ListStatement statement(first->qryEntidades);
  first->Free();
  std::vector<double> engine, list, query, close;
  int64_t rows_read = 0;
  for (auto _ : state) {
    // The engine: the list's statement, prepared and bound as the list's
    // own (its translation and its engine statement cached alike), reading
    // the first screen of rows.
    AfterTheLastWrite(fixture);
    auto start = std::chrono::steady_clock::now();
    auto result = fixture.Oracle(statement.text, statement.params);
    benchmark::DoNotOptimize(result.rows.rows.size());
    engine.push_back(Seconds(start));

    // The list: created, shown (kinds, preferences, the list query, rights)
    // and its first screen read.
    // The list query's own part is timed from its open events (the form
    // sets none on it) and around the reading of the first screen.
    start = std::chrono::steady_clock::now();
    auto* form = NewForm<TF_Entidade2>(LibraryApplication());
    TQuery* q = form->qryEntidades;
    std::chrono::steady_clock::time_point opening;
    double query_seconds = 0;
    q->BeforeOpen = [&](TDataSet*) { opening = std::chrono::steady_clock::now(); };
    q->AfterOpen = [&](TDataSet*) { query_seconds += Seconds(opening); };
    form->FormShow(form);
    const auto reading = std::chrono::steady_clock::now();
    int n = 0;
    for (q->First(); !q->Eof() && n < kFirstScreen; q->Next(), ++n)
      benchmark::DoNotOptimize(q->FieldByName("NOME")->AsString());
    query_seconds += Seconds(reading);
    list.push_back(Seconds(start));
    query.push_back(query_seconds);
    q->BeforeOpen = nullptr;
    q->AfterOpen = nullptr;
    rows_read = n;
    if (!(ListStatement(q) == statement)) {
      state.SkipWithError("the list ran another statement than the engine's");
      form->Free();
      break;
    }

    // Closing, with the list's query open (the preference it saves is a write).
    start = std::chrono::steady_clock::now();
    form->Free();
    close.push_back(Seconds(start));
  }
  state.counters["rows"] = static_cast<double>(rows_read);
  const double engine_median = Median(engine), list_median = Median(list),
               query_median = Median(query);
  state.counters["engine_ms"] = engine_median * 1000;
  state.counters["list_ms"] = list_median * 1000;
  state.counters["query_ms"] = query_median * 1000;
  state.counters["close_ms"] = Median(close) * 1000;
  state.counters["ratio"] = engine_median > 0 ? list_median / engine_median : 0;
  state.counters["query_ratio"] = engine_median > 0 ? query_median / engine_median : 0;
}
BENCHMARK(BM_EntityListOver100kParties)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
