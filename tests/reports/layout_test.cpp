// Laying out a report over a real query: pages per record count, the bands
// each page carries, page numbers and counts, stretching memos, events that
// suppress bands or the whole report, and reports without a data set.
#include <set>

#include "tests/reports/report_fixture.h"

namespace {

TEST_F(ReportTest, PagesForRecordCounts) {
  struct Case { int line; int records; int pages; int details_on_last; };
  const std::vector<Case> cases = {
      {__LINE__, 0, 1, 0},
      {__LINE__, 1, 1, 1},
      {__LINE__, 23, 1, 23},  // 230 mm of details and the 8 mm summary fill 238 of 239 mm
      {__LINE__, 24, 2, 1},
      {__LINE__, 47, 3, 1},
  };
  int added = 0;
  BuildReport();
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    AddRows(c.records - added);
    added = c.records;
    query_->Close();
    const TQRPreparedReport& prepared = report_->Prepare();
    ASSERT_EQ(prepared.PageCount(), c.pages);
    EXPECT_EQ(Texts(c.pages - 1, "TxtDOCUMENTO").size(), static_cast<size_t>(c.details_on_last));
    // Every page: header, column header and footer with its page of pages.
    for (int p = 0; p < c.pages; ++p) {
      EXPECT_EQ(Texts(p, "Titulo").size(), 1u);
      EXPECT_EQ(Texts(p, "ColDOCUMENTO").size(), 1u);
      EXPECT_EQ(Texts(p, "Pagina"),
                std::vector<std::string>{"Pág. " + IntToStr(p + 1) + " de " + IntToStr(c.pages)});
    }
    EXPECT_EQ(Texts(c.pages - 1, "Total"), std::vector<std::string>{"Total: " + IntToStr(c.records)});
  }
}

TEST_F(ReportTest, BandsSitInOrderWithTheFooterAtTheBottom) {
  AddRows(30);
  BuildReport();
  const TQRPreparedReport& prepared = report_->Prepare();
  ASSERT_EQ(prepared.PageCount(), 2);
  const TQRPreparedPage& second = prepared.pages[1];
  EXPECT_DOUBLE_EQ(second.Find("Titulo")->top, 12);         // margin 10 + 2
  EXPECT_DOUBLE_EQ(second.Find("ColDOCUMENTO")->top, 31);   // after the 20 mm header
  EXPECT_DOUBLE_EQ(second.Find("Pagina")->top, 279);        // 297 - 10 - 10 + 2
  auto documents = second.FindAll("TxtDOCUMENTO");
  ASSERT_EQ(documents.size(), 7u);
  EXPECT_EQ(documents.front()->JoinedText(), "DOC24");
  EXPECT_DOUBLE_EQ(documents.front()->top, 39);
  EXPECT_DOUBLE_EQ(documents[1]->top, 49);
  // The title is right-aligned against the band: it ends at the right margin.
  const TQRPreparedItem* title = second.Find("Titulo");
  EXPECT_NEAR(title->left + title->width, 200, 1e-9);
  EXPECT_GT(title->width, 50);
  // Footer texts: the fixed print moment; the data set is back where it was.
  EXPECT_EQ(second.Find("Emissao")->JoinedText(), "Emissão: 03/06/2024 14:05:09");
  EXPECT_EQ(query_->RecNo(), 1);
  EXPECT_EQ(Texts(0, "TxtDATA").front(), "02/05/2024");
}

TEST_F(ReportTest, StretchingMemoPushesTheNextDetail) {
  const std::string long_text =
      "Conta contábil não encontrada para o evento de saída; verifique o plano de contas, "
      "o centro de custo e a natureza da operação antes de reprocessar a contabilização do "
      "documento informado nesta linha.";
  AddRows(3, [&](int i) { return i == 1 ? long_text : "Erro " + IntToStr(i); });
  BuildReport();
  const TQRPreparedPage& page = report_->Prepare().pages.at(0);
  auto memos = page.FindAll("Descricao");
  ASSERT_EQ(memos.size(), 3u);
  const TQRPreparedItem& first = *memos[0];
  ASSERT_GE(first.lines.size(), 3u) << first.JoinedText();
  // Wrapped at blanks, nothing lost, each line within the 100 mm width.
  std::string rejoined;
  for (const std::string& line : first.lines) rejoined += (rejoined.empty() ? "" : " ") + line;
  EXPECT_EQ(rejoined, long_text);
  EXPECT_DOUBLE_EQ(first.height, first.lines.size() * first.line_height);
  // The band grew by what the memo grew (from its 5 mm): the next detail starts lower.
  auto docs = page.FindAll("TxtDOCUMENTO");
  EXPECT_DOUBLE_EQ(docs[1]->top - docs[0]->top, 10 + first.height - 5);
  EXPECT_DOUBLE_EQ(docs[2]->top - docs[1]->top, 10);
  EXPECT_EQ(memos[1]->lines, std::vector<std::string>{"Erro 2"});
}

TEST_F(ReportTest, MemoTallerThanAPageContinuesOnTheNext) {
  std::string huge;
  for (int i = 1; i <= 120; ++i) huge += "Linha " + IntToStr(i) + "\n";
  huge += "Fim";
  AddRows(2, [&](int i) { return i == 1 ? huge : "Curta"; });
  BuildReport();
  const TQRPreparedReport& prepared = report_->Prepare();
  ASSERT_GE(prepared.PageCount(), 2);
  std::vector<std::string> printed;
  for (const TQRPreparedPage& page : prepared.pages) {
    for (const TQRPreparedItem* memo : page.FindAll("Descricao")) {
      EXPECT_LE(memo->top + memo->height, 277 + 1e-6) << "memo runs into the footer";
      printed.insert(printed.end(), memo->lines.begin(), memo->lines.end());
    }
  }
  ASSERT_EQ(printed.size(), 122u);  // 121 lines of the first record, then "Curta"
  EXPECT_EQ(printed[0], "Linha 1");
  EXPECT_EQ(printed[120], "Fim");
  EXPECT_EQ(printed[121], "Curta");
  // The record's other columns print once, where the record starts.
  EXPECT_EQ(Texts(0, "TxtDOCUMENTO"), std::vector<std::string>{"DOC1"});
}

TEST_F(ReportTest, BeforePrintSuppressesBandsAndReports) {
  AddRows(4);
  BuildReport();
  std::vector<int> detail_pages;
  detail_->BeforePrint = [&](TQRBand*, bool& print) {
    detail_pages.push_back(report_->PageNumber());
    print = query_->FieldByName("CHAVE")->AsString() != "CH2";
  };
  header_->BeforePrint = [](TQRBand*, bool& print) { print = false; };
  const TQRPreparedPage& page = report_->Prepare().pages.at(0);
  EXPECT_EQ(detail_pages, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(Texts(0, "TxtDOCUMENTO"), (std::vector<std::string>{"DOC1", "DOC3", "DOC4"}));
  EXPECT_EQ(page.Find("Titulo"), nullptr);
  // Without the header the column header moves up to the top margin.
  EXPECT_DOUBLE_EQ(page.Find("ColDOCUMENTO")->top, 11);
  // A suppressed detail leaves no gap.
  auto docs = page.FindAll("TxtDOCUMENTO");
  EXPECT_DOUBLE_EQ(docs[1]->top - docs[0]->top, 10);

  report_->BeforePrint = [](TQuickRep*, bool& print) { print = false; };
  EXPECT_TRUE(report_->Prepare().cancelled);
  EXPECT_EQ(report_->PdfBytes(), "");
  EXPECT_FALSE(report_->ExportToPdf("/nonexistent/dir/x.pdf"));
}

TEST_F(ReportTest, EmptyDataSetPrintsOnlyWhenAsked) {
  BuildReport();
  EXPECT_EQ(report_->Prepare().PageCount(), 1);
  EXPECT_EQ(Texts(0, "Total"), std::vector<std::string>{"Total: 0"});
  report_->SetPrintIfEmpty(false);
  EXPECT_TRUE(report_->Prepare().cancelled);
  EXPECT_EQ(report_->Prepare().PageCount(), 0);
}

TEST_F(ReportTest, NeedDataDrivesADataLessReport) {
  TQuickRep report;
  report.SetPrintDateTime(EncodeDate(2024, 1, 2));
  auto* detail = new TQRBand(&report, rbDetail);
  detail->SetHeight(100);
  auto* number = new TQRSysData(detail);
  number->SetName("Numero");
  number->SetData(qrsDetailNo);
  auto* page = new TQRSysData(detail);
  page->SetName("Pagina");
  page->SetData(qrsPageNumber);
  int calls = 0;
  report.OnNeedData = [&](TQuickRep*, bool& more) { more = ++calls <= 5; };
  const TQRPreparedReport& prepared = report.Prepare();
  EXPECT_EQ(calls, 6);
  ASSERT_EQ(prepared.PageCount(), 3);  // two 100 mm details per 277 mm page
  std::vector<std::string> numbers, pages;
  for (const TQRPreparedPage& p : prepared.pages)
    for (const TQRPreparedItem& item : p.items)
      (item.name == "Numero" ? numbers : pages).push_back(item.JoinedText());
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(pages, (std::vector<std::string>{"1", "1", "2", "2", "3"}));

  report.OnNeedData = nullptr;  // no data at all: the detail prints once
  EXPECT_EQ(report.Prepare().pages.at(0).FindAll("Numero").size(), 1u);
}

TEST_F(ReportTest, TextPlacementByAlignmentAndSizing) {
  TQuickRep report;
  auto* band = new TQRBand(&report, rbDetail);
  band->SetHeight(10);
  struct Case { int line; TAlignment alignment; bool auto_size; bool to_band; double left, right; };
  // Label at 50..90 mm on a band 190 mm wide; "left"/"right": edges expected
  // (-1: depends on the text's width).
  const std::vector<Case> cases = {
      {__LINE__, taLeftJustify, false, false, 50, 90},
      {__LINE__, taRightJustify, false, false, 50, 90},
      {__LINE__, taLeftJustify, true, false, 50, -1},
      {__LINE__, taRightJustify, true, false, -1, 90},
      {__LINE__, taRightJustify, true, true, -1, 190},
      {__LINE__, taLeftJustify, true, true, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    TQRLabel label(band);
    label.SetName("L");
    label.SetCaption("Açougue");
    label.SetBounds(50, 0, 40, 5);
    label.SetAlignment(c.alignment);
    label.SetAutoSize(c.auto_size);
    label.SetAlignToBand(c.to_band);
    const TQRPreparedItem* item = report.Prepare().pages.at(0).Find("L");
    ASSERT_NE(item, nullptr);
    if (c.left >= 0) { EXPECT_NEAR(item->left, 10 + c.left, 1e-9); }
    if (c.right >= 0) { EXPECT_NEAR(item->left + item->width, 10 + c.right, 1e-9); }
    if (c.auto_size) { EXPECT_LT(item->width, 25); }
  }
  EXPECT_EQ(band->ControlCount(), 0) << "a freed printable leaves its band";
}

TEST_F(ReportTest, WrapCutsWordsWiderThanTheWidth) {
  TQuickRep report;
  auto* band = new TQRBand(&report, rbDetail);
  auto* memo = new TQRMemo(band);
  memo->SetName("M");
  memo->SetAutoStretch(true);
  memo->SetBounds(0, 0, 15, 5);
  memo->Lines().Add("ABCDEFGHIJKLMNOPQRSTUVWXYZ curto");
  memo->Lines().Add("");
  memo->Lines().Add("fim\tcom\x01 controle \xE9");  // tab, control byte and a Latin-1 byte
  const TQRPreparedItem* item = report.Prepare().pages.at(0).Find("M");
  ASSERT_NE(item, nullptr);
  std::string joined;
  size_t blank_at = 0;
  for (size_t i = 0; i < item->lines.size(); ++i) {
    if (item->lines[i].empty() && !blank_at) blank_at = i;
    joined += item->lines[i] + "|";
  }
  EXPECT_GE(item->lines.size(), 5u) << joined;
  EXPECT_EQ(joined.substr(0, joined.find("curto")).find(' '), std::string::npos) << joined;
  EXPECT_NE(joined.find("|curto|"), std::string::npos) << joined;
  EXPECT_NE(joined.find("fim com"), std::string::npos) << joined;
  EXPECT_NE(joined.find("controle|é|"), std::string::npos) << joined;
  EXPECT_GT(blank_at, 0u) << joined;
}

TEST_F(ReportTest, MissingFieldNamesTheDataSet) {
  AddRows(1);
  BuildReport();
  auto* wrong = new TQRDBText(detail_);
  wrong->SetDataSet(query_.get());
  wrong->SetDataField("NAO_EXISTE");
  std::string message = MessageOf<EDatabaseError>([&] { report_->Prepare(); });
  EXPECT_NE(message.find("NAO_EXISTE"), std::string::npos) << message;
  EXPECT_NE(message.find("Q_Inconsistencia"), std::string::npos) << message;
}

}  // namespace
