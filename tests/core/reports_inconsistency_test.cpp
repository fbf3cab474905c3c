// The accounting-inconsistency list's grid and printed report: the header's
// company and period set before print, the whole description wrapped in the
// detail, the footer, and the print dialog in front of the printer.
#include <regex>

#include "core/error_form/processar_contabilizacao_inconsistencia.h"
#include "library_fixture.h"
#include "platform/reports/report_output.h"
#include "platform/rtl/sysutils.h"

namespace {

// Fixture that fills the inconsistency table with a short and a very long description, opens the
// form and prints from its own button. The scripted interface answers the dialogs, and an output
// hook collects the PDF and the print job instead of a printer. Tests first register what they
// expect of the dialogs, then call ClickPrint, and at the end look at printed and at the report's
// prepared pages.
class InconsistencyReportTest : public PluginLibraryTest {
 protected:
  void SetUp() override {
    PluginLibraryTest::SetUp();
    DBSync(nullptr, host.get(), nullptr);
    // The fixed clock makes the period in the header and the sysdate of the rows come out as
    // 07/03/2024.
    host->Session().fixed_clock = EncodeDateTime(2024, 3, 7, 15, 30, 0, 0);
    Run("insert into korva_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Teste')");
    // NFS goes in before NFE, while the report is expected to list NFE first, so plain insertion
    // order would not pass.
    AddInconsistency("NFS", "Conta contábil não cadastrada");
    AddInconsistency("NFE", LongDescription());
  }

  // Forty numbered words, each followed by a blank, the last one too. The numbers make a lost or
  // repeated piece visible.
  static std::string LongDescription() {
    std::string text;
    for (int i = 1; i <= 40; ++i) text += "parte" + IntToStr(i) + " ";
    return text;
  }

  void AddInconsistency(const std::string& especie, const std::string& descricao) {
    Run("insert into korva_fis.inconsistencia_contabilizacao "
        "(codigo_empresa, data, chave, especie, documento, descricao_erro) "
        "values (1, sysdate, 'K', :e, 'D1', :d)",
        {{"E", Variant(especie)}, {"D", Variant(descricao)}});
  }

  // Copies of what the output hook receives, so they can be checked after the print is over.
  struct Printed {
    std::string pdf;
    TQRPrintJob job;
  };
  // Shows the form modally and clicks its print button, then its exit.
  void ClickPrint(TF_ProcessarContabilizacaoInconsistencia* form) {
    // Has to be registered before ShowModal, which returns only when the form is closed; the click
    // on B_Sair is what ends it.
    ui.ExpectModal("F_ProcessarContabilizacaoInconsistencia", [](TForm& f) {
      ClickOn(f, "B_Imprime");
      ClickOn(f, "B_Sair");
    });
    form->ShowModal();
  }

  // Declared before output, whose callback appends to it: members are destroyed in reverse order,
  // so the hook goes first and never writes to a dead vector.
  std::vector<Printed> printed;
  TReportOutputScope output{{"", [this](const std::string& pdf, const TQRPrintJob& job) {
                               printed.push_back({pdf, job});
                             }}};
};

TEST_F(InconsistencyReportTest, PrintShowsCompanyAndPeriodAndTheWholeDescription) {
  TLibraryScope scope;
  TF_ProcessarContabilizacaoInconsistencia* form = nullptr;
  LibraryApplication()->CreateForm(form);
  EXPECT_EQ("", form->pplbEmpresa->Caption()) << "filled only before print";

  // Accepts the dialog and changes the copies, so the 2 found in the job shows that the dialog's
  // answer reaches the output.
  ui.ExpectPrintDialog(true, [](PrintDialogRequest& r) { r.copies = 2; });
  ClickPrint(form);
  ASSERT_EQ(1u, printed.size());
  EXPECT_EQ(2, printed[0].job.copies);
  EXPECT_EQ("Relação Inconsistências Contabilização", printed[0].job.title);
  // rfind with position 0 can match only at the start, so this tests that the bytes begin with the
  // PDF mark.
  EXPECT_EQ(0, printed[0].pdf.rfind("%PDF", 0));
  EXPECT_EQ("Printer", form->Relatorio->DeviceType());

  const TQRPreparedReport& prepared = form->Relatorio->Prepared();
  ASSERT_EQ(1, prepared.PageCount());
  const TQRPreparedPage& page = prepared.pages[0];
  struct Text { const char* item; const char* text; };
  for (const Text& t : {Text{"ppLabelTitulo", "Relação Inconsistências Contabilização"},
                        Text{"ppLabelEmpresa", "Empresa:"}, Text{"pplbEmpresa", "FRIGORÍFICO TESTE"},
                        Text{"ppLabelPeriodo", "Período:"},
                        Text{"pplbPeriodo", "07/03/2024 a 07/03/2024"},
                        Text{"ppLabelRodape", "Korva - Sistemas Corporativos - RB"},
                        Text{"ppLabelEmissao", "Emissão:"}, Text{"ppLabelPagina", "Pag.:"},
                        Text{"ppSystemVariablePagina", "1"}}) {
    // The company was stored as "Frigorífico Teste" but is expected in capitals, accent included.
    const TQRPreparedItem* item = page.Find(t.item);
    ASSERT_NE(nullptr, item) << t.item;
    EXPECT_EQ(t.text, item->JoinedText()) << t.item;
  }
  std::vector<std::string> titles;
  for (const char* field : {"CODIGO_EMPRESA", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO", "DATA", "CHAVE"})
    titles.push_back(page.Find(std::string("ppLabelTitulo") + field)->JoinedText());
  EXPECT_EQ(std::vector<std::string>({"Empresa", "Espécie", "Documento", "Descrição", "Data", "Chave"}),
            titles);
  const std::string issued = page.Find("ppSystemVariableEmissao")->JoinedText();
  // Only the shape of the issue time is checked, not its value.
  EXPECT_TRUE(std::regex_match(issued, std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)"))) << issued;

  // Rows by date, then kind: NFE first. Its long description wraps over
  // several lines, all of it printed.
  EXPECT_EQ("NFE", page.FindAll("ppDBTextESPECIE").at(0)->JoinedText());
  EXPECT_EQ("07/03/2024", page.FindAll("ppDBTextDATA").at(0)->JoinedText());
  const auto memos = page.FindAll("ppDBMemoDESCRICAO_ERRO");
  ASSERT_EQ(2u, memos.size());
  EXPECT_GT(memos[0]->lines.size(), 2u);
  // Lines are trimmed and joined again with one blank after each, which rebuilds the original text
  // with its last blank. A word split by the wrapping or a missing line would make the texts
  // differ.
  std::string joined;
  for (const std::string& line : memos[0]->lines) joined += Trim(line) + " ";
  EXPECT_EQ(LongDescription(), joined);
  EXPECT_EQ(1u, memos[1]->lines.size());
  // The next detail starts below the stretched one.
  const auto kinds = page.FindAll("ppDBTextESPECIE");
  // The tiny tolerance allows for rounding in the sum of top and height.
  EXPECT_GE(kinds.at(1)->top, memos[0]->top + memos[0]->height - 1e-6);
  form->Free();
}

TEST_F(InconsistencyReportTest, CancelledPrintDialogPrintsNothing) {
  TLibraryScope scope;
  TF_ProcessarContabilizacaoInconsistencia* form = nullptr;
  LibraryApplication()->CreateForm(form);
  ui.ExpectPrintDialog(false);
  ClickPrint(form);
  EXPECT_TRUE(printed.empty());
  // The dialog did appear once, so the empty output comes from cancelling it and not from a button
  // that did nothing.
  EXPECT_EQ(1u, ui.PrintDialogs().size());
  form->Free();
}

TEST_F(InconsistencyReportTest, GridShowsTheRowsWithACountInTheFooter) {
  TLibraryScope scope;
  TF_ProcessarContabilizacaoInconsistencia* form = nullptr;
  LibraryApplication()->CreateForm(form);
  TcxGridDBTableView* view = form->cxGrid1DBTableView1;
  EXPECT_EQ(view, form->cxGrid1->FocusedView());
  // The grid has its own column order: Data and Chave come second and third here, but last in the
  // printed report.
  EXPECT_EQ(std::vector<std::string>({"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}),
            view->Captions());
  ASSERT_EQ(1u, view->DataController().FooterSummaryItems().size());
  // The footer's count matches the two rows added in SetUp.
  EXPECT_EQ("Total:2", view->DataController().FooterSummaryItems()[0]->Text());
  EXPECT_EQ(2u, view->Rows().size());
  form->Free();
}

}  // namespace
