// The entity list over 100 000 parties, on a database file: creating
// TF_Entidade2, its show step (kinds, rights, the list query with its EXISTS
// sub-selects) and reading its first screen of rows, against the engine
// running the same query translated and fetching the same first rows; and
// closing the list with its query open (the preference it saves is a
// write). The ratio of the medians is printed as a counter.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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

void BM_EntityListOver100kParties(benchmark::State& state) {
  ListFixture fixture;
  TLibraryScope scope;
  std::vector<double> engine, list, close;
  int64_t rows_read = 0;
  for (auto _ : state) {
    // The list: created, shown (its query opened) and its first screen read.
    auto start = std::chrono::steady_clock::now();
    auto* form = NewForm<TF_Entidade2>(LibraryApplication());
    form->FormShow(form);
    TQuery* q = form->qryEntidades;
    int n = 0;
    for (q->First(); !q->Eof() && n < kFirstScreen; q->Next(), ++n)
      benchmark::DoNotOptimize(q->FieldByName("NOME")->AsString());
    list.push_back(Seconds(start));
    rows_read = n;

    // The engine: the same text with the same parameter values, its first rows.
    std::map<std::string, Variant> params;
    for (int i = 0; i < q->Params().Count(); ++i)
      params[q->Params().Items(i)->Name()] = q->Params().Items(i)->Value();
    const std::string text = "select * from (" + q->SQL().Text() + ") where rownum <= " +
                             std::to_string(kFirstScreen);
    start = std::chrono::steady_clock::now();
    form->Free();
    close.push_back(Seconds(start));
    start = std::chrono::steady_clock::now();
    auto result = fixture.Oracle(text, params);
    benchmark::DoNotOptimize(result.rows.rows.size());
    engine.push_back(Seconds(start));
  }
  state.counters["rows"] = static_cast<double>(rows_read);
  const double engine_median = Median(engine), list_median = Median(list);
  state.counters["engine_ms"] = engine_median * 1000;
  state.counters["list_ms"] = list_median * 1000;
  state.counters["close_ms"] = Median(close) * 1000;
  state.counters["ratio"] = engine_median > 0 ? list_median / engine_median : 0;
}
BENCHMARK(BM_EntityListOver100kParties)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
