// Shared fixture of the report tests: an in-memory database with a table of
// accounting inconsistencies (a memo column among them), "Data_Base" bound to
// it in a session of the test's own, a report built in code over a query of
// that table, and a small reader of the pages' /MediaBox in PDF bytes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/reports/quick_rep.h"
#include "platform/reports/report_band.h"
#include "platform/reports/report_controls.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

struct PdfPageBox {
  double width = 0, height = 0;
};

// The /MediaBox of every page, in page order (following /Kids of the page tree).
inline std::vector<PdfPageBox> PdfPageBoxes(const std::string& pdf) {
  auto object_text = [&](const std::string& number) -> std::string {
    std::smatch m;
    std::regex head("(^|[\\r\\n])" + number + " 0 obj");
    if (!std::regex_search(pdf, m, head)) return {};
    size_t start = m.position(0);
    size_t end = pdf.find("endobj", start);
    return pdf.substr(start, end == std::string::npos ? std::string::npos : end - start);
  };
  std::vector<PdfPageBox> boxes;
  size_t pages_at = pdf.find("/Type /Pages");
  if (pages_at == std::string::npos) return boxes;
  size_t kids_at = pdf.find("/Kids", pages_at);
  size_t close = pdf.find(']', kids_at);
  std::string kids = pdf.substr(kids_at, close - kids_at);
  std::regex ref("(\\d+) 0 R");
  std::regex box("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]");
  for (auto it = std::sregex_iterator(kids.begin(), kids.end(), ref); it != std::sregex_iterator();
       ++it) {
    std::string page = object_text((*it)[1]);
    std::smatch m;
    if (std::regex_search(page, m, box))
      boxes.push_back({std::stod(m[3]) - std::stod(m[1]), std::stod(m[4]) - std::stod(m[2])});
    else
      boxes.push_back({});
  }
  return boxes;
}

class ReportTest : public ::testing::Test {
 protected:
  ReportTest() : scope_(session_) {}

  void SetUp() override {
    conn_ = db::OpenConnection({{"PATH", ":memory:"}});
    conn_->Execute(
        R"(CREATE TABLE "KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"("CODIGO_EMPRESA" NUMBER, )"
        R"("DATA" DATE, "CHAVE" VARCHAR2(100), "ESPECIE" VARCHAR2(30), "DOCUMENTO" VARCHAR2(30), )"
        R"("DESCRICAO_ERRO" VARCHAR2(4000)))",
        {});
    database_ = std::make_unique<TDatabase>();
    database_->SetName("Database1");
    database_->SetDatabaseName("Data_Base");
    database_->SetHandle(conn_.get());
  }

  void TearDown() override {
    report_.reset();
    query_.reset();
    database_.reset();
    conn_.reset();
  }

  // Adds `count` rows numbered from 1; row i's description is `description(i)`.
  void AddRows(int count, const std::function<std::string(int)>& description = {}) {
    for (int i = 1; i <= count; ++i) {
      TQuery q;
      q.SetDatabaseName("Data_Base");
      q.SQL().SetText(
          "INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, "
          "ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (:emp, :data, :chave, 'NF', :doc, :descr)");
      q.ParamByName("emp")->SetAsInteger(1);
      q.ParamByName("data")->SetAsDateTime(EncodeDate(2024, 5, 1) + i);
      q.ParamByName("chave")->SetAsString("CH" + IntToStr(i));
      q.ParamByName("doc")->SetAsString("DOC" + IntToStr(i));
      q.ParamByName("descr")->SetAsString(description ? description(i) : "Erro " + IntToStr(i));
      q.ExecSQL();
    }
  }

  // The report of the inconsistencies: a page header with the title, a
  // column header, a detail (code, kind, date, document and the whole
  // description as a stretching memo), a page footer with date, time and
  // "Pág. N de M", and a summary. Heights are chosen so that 23 plain
  // details fill a portrait page (277 mm - 20 header - 8 column - 10 footer
  // = 239 mm of body, details of 10 mm: 23 per page).
  void BuildReport() {
    query_ = std::make_unique<TQuery>();
    query_->SetName("Q_Inconsistencia");
    query_->SetDatabaseName("Data_Base");
    query_->SQL().SetText(
        "select i.*, substr(i.descricao_erro, 1, 250) descricao "
        "from korva_fis.inconsistencia_contabilizacao i order by i.data, i.especie");
    report_ = std::make_unique<TQuickRep>();
    report_->SetName("Relatorio");
    report_->SetReportTitle("Relação Inconsistências Contabilização");
    report_->SetDataSet(query_.get());
    report_->SetPrintDateTime(EncodeDateTime(2024, 6, 3, 14, 5, 9, 0));

    header_ = new TQRBand(report_.get(), rbPageHeader);
    header_->SetName("Cabecalho");
    header_->SetHeight(20);
    auto* title = Label(header_, "Titulo", report_->ReportTitle(), 0, 2, 100);
    title->SetAlignment(taRightJustify);
    title->SetAlignToBand(true);
    title->Font().Size = 14;
    title->Font().Bold = true;
    auto* line = new TQRShape(header_);
    line->SetName("LinhaCabecalho");
    line->SetShape(qrsHorLine);
    line->SetBounds(0, 17, header_->Width(), 2);

    columns_ = new TQRBand(report_.get(), rbColumnHeader);
    columns_->SetName("Colunas");
    columns_->SetHeight(8);
    detail_ = new TQRBand(report_.get(), rbDetail);
    detail_->SetName("Detalhe");
    detail_->SetHeight(10);
    struct Column { const char* caption; const char* field; double left, width; };
    for (const Column& c : {Column{"Empresa", "CODIGO_EMPRESA", 0, 18},
                            Column{"Espécie", "ESPECIE", 20, 18},
                            Column{"Data", "DATA", 40, 22},
                            Column{"Documento", "DOCUMENTO", 64, 24}}) {
      Label(columns_, std::string("Col") + c.field, c.caption, c.left, 1, c.width)->Font().Bold = true;
      auto* text = new TQRDBText(detail_);
      text->SetName(std::string("Txt") + c.field);
      text->SetDataSet(query_.get());
      text->SetDataField(c.field);
      text->SetAutoSize(false);
      text->SetBounds(c.left, 1, c.width, 5);
    }
    memo_ = new TQRDBRichText(detail_);
    memo_->SetName("Descricao");
    memo_->SetDataSet(query_.get());
    memo_->SetDataField("DESCRICAO_ERRO");
    memo_->SetBounds(90, 1, 100, 5);

    footer_ = new TQRBand(report_.get(), rbPageFooter);
    footer_->SetName("Rodape");
    footer_->SetHeight(10);
    Label(footer_, "Produto", "Korva - Sistemas Corporativos - RB", 0, 2, 80);
    auto* when = new TQRSysData(footer_);
    when->SetName("Emissao");
    when->SetData(qrsDateTime);
    when->SetText("Emissão: ");
    when->SetBounds(90, 2, 50, 5);
    auto* page = new TQRSysData(footer_);
    page->SetName("Pagina");
    page->SetData(qrsPageOfPages);
    page->SetText("Pág. ");
    page->SetAlignment(taRightJustify);
    page->SetBounds(150, 2, 40, 5);

    summary_ = new TQRBand(report_.get(), rbSummary);
    summary_->SetName("Resumo");
    summary_->SetHeight(8);
    auto* count = new TQRSysData(summary_);
    count->SetName("Total");
    count->SetData(qrsDetailCount);
    count->SetText("Total: ");
    count->SetBounds(0, 1, 60, 5);
  }

  static TQRLabel* Label(TQRBand* band, const std::string& name, const std::string& caption,
                         double left, double top, double width) {
    auto* label = new TQRLabel(band);
    label->SetName(name);
    label->SetCaption(caption);
    label->SetBounds(left, top, width, 5);
    return label;
  }

  // Texts of the items named `name` on page `page` (0-based), in order.
  std::vector<std::string> Texts(int page, const std::string& name) const {
    std::vector<std::string> out;
    for (const TQRPreparedItem* item : report_->Prepared().pages.at(page).FindAll(name))
      out.push_back(item->JoinedText());
    return out;
  }

  TSession session_;
  TSessionScope scope_;
  std::unique_ptr<db::Connection> conn_;
  std::unique_ptr<TDatabase> database_;
  std::unique_ptr<TQuery> query_;
  std::unique_ptr<TQuickRep> report_;
  TQRBand* header_ = nullptr;
  TQRBand* columns_ = nullptr;
  TQRBand* detail_ = nullptr;
  TQRBand* footer_ = nullptr;
  TQRBand* summary_ = nullptr;
  TQRDBRichText* memo_ = nullptr;
};

// Runs `fn` and returns the message of the exception it raised ("" if none).
template <typename E = Exception, typename F>
std::string MessageOf(F&& fn) {
  try {
    fn();
  } catch (const E& e) {
    return e.Message;
  }
  return {};
}
