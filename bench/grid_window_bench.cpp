// A DB grid over a query of 100 000 rows shown in a window (Qt's offscreen
// platform unless the environment chooses one): opening the query, building
// the window and painting its first screen, against the query alone opened
// and its first screen of rows read; the ratio of the medians is printed as
// a counter.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/forms/grids.h"
#include "platform/qtforms/qt_ui.h"

namespace {

constexpr int kRows = 100000;
constexpr int kScreen = 40;  // rows an 800x600 window shows, and some

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

struct GridFixture {
  std::unique_ptr<db::Connection> conn;
  TSession session;
  std::unique_ptr<TSessionScope> session_scope;
  std::unique_ptr<TDatabase> database;

  GridFixture() {
    conn = db::OpenConnection({{"PATH", ":memory:"}});
    conn->Execute("CREATE TABLE \"KORVA.BENCH_GRADE\"(\"CODIGO\" NUMBER, \"DESCRICAO\" VARCHAR2(40), "
                  "\"VALOR\" NUMBER)", {});
    conn->Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " +
                      std::to_string(kRows) +
                      ") INSERT INTO \"KORVA.BENCH_GRADE\" SELECT x, 'Item ' || x, x * 1.5 FROM c",
                  {});
    session_scope = std::make_unique<TSessionScope>(session);
    database = std::make_unique<TDatabase>();
    database->SetDatabaseName("Data_Base");
    database->SetHandle(conn.get());
  }
};

void OpenQuery(TQuery& q) {
  q.SetDatabaseName("Data_Base");
  q.SQL().SetText("SELECT codigo, descricao, valor FROM korva.bench_grade ORDER BY codigo");
  q.Open();
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_GridWindowOver100kRows(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  GridFixture fixture;
  QtUserInterface windows;
  TUserInterfaceScope scope(&windows);
  TApplication app;
  std::vector<double> engine, grid;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    auto alone = std::make_unique<TQuery>();
    OpenQuery(*alone);
    int n = 0;
    for (alone->First(); !alone->Eof() && n < kScreen; alone->Next(), ++n)
      benchmark::DoNotOptimize(alone->FieldByName("DESCRICAO")->AsString());
    engine.push_back(Seconds(start));
    alone.reset();  // freeing the rows is timed on neither side

    start = std::chrono::steady_clock::now();
    auto* form = new TForm(&app);
    form->SetCaption("Grade");
    form->SetBounds(0, 0, 800, 600);
    auto* q = new TQuery(form);
    auto* source = new TDataSource(form);
    source->SetDataSet(q);
    auto* dbgrid = new TDBGrid(form);
    dbgrid->SetParent(form);
    dbgrid->SetAlign(alClient);
    dbgrid->SetDataSource(source);
    OpenQuery(*q);
    form->Show();
    QWidget* window = static_cast<QWidget*>(windows.WindowOf(*form));
    benchmark::DoNotOptimize(window->grab());  // lays out and paints the first screen
    grid.push_back(Seconds(start));
    form->Free();
    QApplication::processEvents();
  }
  const double engine_median = Median(engine), grid_median = Median(grid);
  state.counters["engine_ms"] = engine_median * 1000;
  state.counters["grid_ms"] = grid_median * 1000;
  state.counters["ratio"] = engine_median > 0 ? grid_median / engine_median : 0;
}
BENCHMARK(BM_GridWindowOver100kRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
