// Shared fixture of the base and listing report tests: the database helper
// fixture (demo database, "Data_Base" bound, scripted interface) plus a
// table of products made for the listings, a query over it, grids and
// views owned by one holder, and a reader of the pages' sizes in PDF bytes.
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "dbhelpers_fixture.h"
#include "platform/db/data_source.h"
#include "platform/forms/cx_grid.h"
#include "platform/forms/grids.h"
#include "platform/reports/quick_rep.h"
#include "platform/rtl/sysutils.h"

namespace reports_test {

struct PageSize {
  double width = 0, height = 0;  // points
};

// The /MediaBox of each page object ("/Type /Page"), in file order.
inline std::vector<PageSize> PdfPageSizes(const std::string& pdf) {
  std::vector<PageSize> sizes;
  const std::regex box("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)");
  for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1)) {
    if (pdf.compare(at, 12, "/Type /Pages") == 0) continue;
    const size_t start = pdf.rfind(" obj", at);
    const size_t end = pdf.find("endobj", at);
    const std::string object = pdf.substr(start, end - start);
    std::smatch m;
    if (std::regex_search(object, m, box))
      sizes.push_back({std::stod(m[3]) - std::stod(m[1]), std::stod(m[4]) - std::stod(m[2])});
  }
  return sizes;
}

class ReportsTest : public helpers_test::HelpersTest {
 protected:
  void SetUp() override {
    HelpersTest::SetUp();
    conn_->Execute(
        R"(CREATE TABLE "TESTE.PRODUTO" ("CODIGO" NUMBER, "NOME" VARCHAR2(60), )"
        R"("CADASTRO" DATE, "OBS" VARCHAR2(200), "FOTO" BLOB))",
        {});
    query_ = new TQuery(&holder_);
    query_->SetDatabaseName("Data_Base");
    query_->SQL().SetText("select codigo, nome, cadastro, obs, foto from teste.produto order by codigo");
    source_ = new TDataSource(&holder_);
    source_->SetDataSet(query_);
  }

  void TearDown() override {
    query_->Close();
    HelpersTest::TearDown();
  }

  void AddProducts(int count) {
    for (int i = 1; i <= count; ++i)
      Exec("insert into teste.produto (codigo, nome, cadastro, obs) values (:c, :n, :d, :o)",
           {{"c", Variant(i)},
            {"n", Variant("Produto " + IntToStr(i))},
            {"d", Variant::FromDate(EncodeDate(2024, 1, 1) + i)},
            {"o", Variant("obs " + IntToStr(i))}});
  }

  // A grid over the query with the given (field, width) columns.
  TDBGrid* NewGrid(const std::vector<std::pair<std::string, int>>& columns) {
    auto* grid = new TDBGrid(&holder_);
    grid->SetDataSource(source_);
    for (const auto& [field, width] : columns) {
      TColumn* column = grid->Columns().Add();
      column->SetFieldName(field);
      column->Title().SetCaption("Título " + field);
      column->SetWidth(width);
    }
    return grid;
  }

  TComponent holder_;
  TQuery* query_ = nullptr;
  TDataSource* source_ = nullptr;
};

// Captions of the report's labels on `band`, in band order.
inline std::vector<std::string> Captions(const TQRBand* band) {
  std::vector<std::string> out;
  for (TQRPrintable* p : band->ControlList())
    if (auto* label = dynamic_cast<TQRLabel*>(p)) out.push_back(label->Caption());
  return out;
}

}  // namespace reports_test
