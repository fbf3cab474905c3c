// The sanitary certificates' shared steps and the faults they mend: the
// remark cut into pieces at its limit, the line-break cleaner, the edible
// check by the invoice's key, the "DIVERSOS" decision per certificate, the
// Pimbrosk certificate over several invoices, a page holding only the remark,
// and the form's footer texts past the design's 142 columns. Golden pages of
// the layouts are in golden_test.cpp.
#include <string>
#include <tuple>
#include <vector>

#include "layouts/certificates/certificate_footers.h"
#include "layouts/certificates/certificate_run.h"
#include "layouts/certificates/style_layouts.h"
#include "tests/layouts/certificates_fixture.h"
#include "tests/layouts/layouts_fixture.h"

namespace {

TEST(CertificateRemark, IsCutIntoPiecesUpToItsLimitWithAMark) {
  struct Case {
    int length, width, most;
    size_t pieces;
    bool marked;
  };
  // The ladder of eight 120-character steps and the three 126-character lines.
  for (const Case& c : std::vector<Case>{{0, 120, 8, 0, false},
                                         {1, 120, 8, 1, false},
                                         {120, 120, 8, 1, false},
                                         {121, 120, 8, 2, false},
                                         {960, 120, 8, 8, false},
                                         {961, 120, 8, 8, true},
                                         {378, 126, 3, 3, false},
                                         {379, 126, 3, 3, true}}) {
    SCOPED_TRACE(std::to_string(c.length) + " in " + std::to_string(c.width));
    std::string text;
    for (int k = 0; k < c.length; ++k) text += static_cast<char>('a' + k % 26);
    // Blanks around the remark are not part of it.
    const auto pieces = PedacosObservacao("  \r\n" + text + " \r\n", c.width, c.most);
    ASSERT_EQ(c.pieces, pieces.size());
    if (pieces.empty()) continue;
    EXPECT_EQ(text.substr(0, c.width), pieces.front());
    const std::string& last = pieces.back();
    EXPECT_LE(static_cast<int>(last.size()), c.width);
    EXPECT_EQ(c.marked, last.size() >= 3 && last.substr(last.size() - 3) == kMarcaCorte) << last;
    if (c.marked) {
      EXPECT_EQ(static_cast<size_t>(c.width), last.size());
    }
  }
  // A break inside a piece prints as blanks; the piece is trimmed.
  EXPECT_EQ((std::vector<std::string>{"ab  cd", "ef"}), PedacosObservacao(" ab\r\ncdef", 6, 3));
}

TEST(CertificateRemark, LineBreaksBecomeBlanksWithinTheTrimmedLength) {
  EXPECT_EQ("ab  cd", RemoveQuebrasLinha("ab\r\ncd"));
  // A break past the trimmed text's length stays.
  EXPECT_EQ("abcd\r", RemoveQuebrasLinha("abcd\r"));
  EXPECT_EQ("ação  b", RemoveQuebrasLinha("ação\r\nb"));
}

class CertificateTest : public OnBothEngines<WithCertificateForm<LayoutTest>> {
 protected:
  using Row = CertificateRow;
};

TEST_P(CertificateTest, EdibleCheckReadsTheInvoiceByItsKey) {
  // 8101 and 8102 share number 901 in companies 1 and 4; 8103 mixes an
  // edible product with others once the hides are edible.
  Run("update korva_ven.produto set comestivel = 1 where codigo_produto = '810060'");
  for (auto [key, edible] : std::vector<std::pair<int, bool>>{{8101, true}, {8102, false}, {8103, true}}) {
    SCOPED_TRACE(key);
    PrepareCertificateForm(key);
    TLibraryScope scope;
    EXPECT_EQ(edible, NotaComComestivel(*certificado));
  }
  // 8104's items name no product: the message, the silent end.
  PrepareCertificateForm(8104);
  ui.ExpectDialog("Não há produtos para imprimir!", mrOk);
  TLibraryScope scope;
  EXPECT_THROW(NotaComComestivel(*certificado), EAbort);
  EXPECT_EQ(0, ui.PendingAnswers());
}

TEST_P(CertificateTest, DiversosIsDecidedPerCertificateFromAllItsRows) {
  const std::string longo(60, 'C');
  struct Case {
    const char* what;
    std::vector<CertificateRow> rows;  // empty: invoice 8101 as the host reads it
    bool diversos;
  };
  // One form, one certificate after another, as the host's dialog prints them.
  const std::string design = certificado->Q_Relatorio->SQL().Text();
  for (const Case& c : std::vector<Case>{
           {"a later row of another consignee and destination", {{"A", "Goiania - GO"}, {"A", "Goiania - GO"},
                                                                 {"B", "Anapolis - GO"}, {"A", "Goiania - GO"}},
            true},
           {"the next certificate from the same form", {}, false},
           {"only the consignee differs", {{"A", "Goiania - GO"}, {"B", "Goiania - GO"}}, false},
           {"names alike in their first 40 characters", {{longo + "1", "Goiania - GO"}, {longo + "2", "Anapolis - GO"}},
            true}}) {
    SCOPED_TRACE(c.what);
    certificado->Q_Relatorio->Close();
    certificado->Q_Relatorio->SQL().SetText(design);
    PrepareCertificateForm(8101);
    if (!c.rows.empty()) SetRows(c.rows);
    ASSERT_FALSE(PrintCertificateOnForm(&impressao_certificado_sanitario_lornaviknorte));
    EXPECT_EQ(c.diversos, certificado->ConsignatarioDiversos);
  }
  // The form's footer prints what the last certificate decided.
  SetRows({{"A", "Goiania - GO"}, {"B", "Anapolis - GO"}});
  ASSERT_FALSE(PrintCertificateOnForm(&impressao_certificado_sanitario_lornaviknorte));
  const int pages = PageCount();
  certificado->RDprint1->Abrir();
  {
    TLibraryScope scope;
    ImprimeRodapeCertificadoUlvestad(*certificado);
  }
  certificado->RDprint1->Fechar();
  EXPECT_EQ("DIVERSOS", PageAt(pages + 1, 27, 103, 8));
  EXPECT_EQ("DIVERSOS", PageAt(pages + 1, 29, 96, 8));
}

TEST_P(CertificateTest, PimbroskBreaksAtAChangeOfInvoicesReadAsText) {
  PrepareCertificateForm(8101);
  SetRows({{"A", "Goiania - GO", "901 a 903"}, {"A", "Goiania - GO", "901 a 903"}, {"A", "Goiania - GO", "904"}});
  ui.ExpectPrintPreview(true);
  ASSERT_FALSE(PrintCertificateOnForm(&impressao_certificado_sanitario_pimbrosk));
  ASSERT_EQ(2, PageCount());
  EXPECT_EQ("901 a 903", PageAt(1, 24, 22, 9));
  EXPECT_EQ("          20,000", PageAt(1, 24, 75, 16));
  EXPECT_EQ("", Trim(PageAt(1, 23, 124, 11))) << "no continuation mark at a change of invoices";
  EXPECT_EQ("Item 03", PageAt(2, 11, 9, 7));
  EXPECT_EQ("904", Trim(PageAt(2, 24, 22, 9)));
}

TEST_P(CertificateTest, APageOfTheRemarkAlonePrintsItsOwnZeroTotals) {
  PrepareCertificateForm(8101);
  SetRows(std::vector<CertificateRow>(12, {"A", "Goiania - GO"}));
  certificado->Memo1->SetText("Carga lacrada na origem.");
  ASSERT_FALSE(PrintCertificateOnForm(&impressao_certificado_sanitario_lornavik));
  ASSERT_EQ(2, PageCount());
  EXPECT_EQ("CONTINUA...", PageAt(1, 22, 124, 11));
  EXPECT_EQ("        120,000", PageAt(1, 24, 76, 15));
  EXPECT_EQ("Carga lacrada na origem.", PageAt(2, 11, 9, 24)) << "no closing line on an empty page";
  EXPECT_EQ("          0,000", PageAt(2, 24, 76, 15));
  EXPECT_EQ("      0,00", PageAt(2, 24, 97, 10));
}

// The style-A and style-B layouts: a page holding no item shows totals of
// 0 in its footer (the form's or the layout's), never another page's.
TEST_P(CertificateTest, APageWithoutItemsShowsZeroTotalsOnTheStyleRuns) {
  struct Case {
    const char* what;
    TCertificateLayoutRoutine layout;
    int items;
    TPos continua;     // page 1's "CONTINUA..."
    int remark_line;   // the remark's first line on page 2
    TPos weight_total;  // the footer's page weight total
  };
  for (const Case& c : std::vector<Case>{
           // A full page: the break comes before the closing line.
           {"Mervanti", &impressao_certificado_sanitario_mervanti, 10, {21, 125}, 12, {23, 76}},
           // The remark's first line breaks the page, "CONTINUA..." where the block ends.
           {"Tremazin certificate", &impressao_certificado_sanitario_tremazin, 16, {33, 125}, 14, {31, 76}},
           // The closing break of style A.
           {"Tremazin guide", &impressao_guia_transito_tremazin, 16, {29, 125}, 14, {31, 76}},
       }) {
    SCOPED_TRACE(c.what);
    PrepareAgain(8101);
    SetRows(std::vector<Row>(c.items, {"A", "Goiania - GO"}));
    certificado->Memo1->SetText("Carga lacrada na origem.");
    const int before = PageCount();
    ASSERT_FALSE(PrintCertificateOnForm(c.layout));
    ASSERT_EQ(before + 2, PageCount());
    EXPECT_EQ("CONTINUA...", PageAt(before + 1, c.continua.linha, c.continua.coluna, 11));
    EXPECT_EQ(std::to_string(c.items * 10) + ",000", Trim(PageAt(before + 1, c.weight_total.linha,
                                                                 c.weight_total.coluna, 15)));
    EXPECT_NE(std::string::npos, PageAt(before + 2, c.remark_line, 1, 160).find("Carga lacrada na origem."));
    EXPECT_EQ("0,000", Trim(PageAt(before + 2, c.weight_total.linha, c.weight_total.coluna, 15)));
    EXPECT_EQ(0, certificado->TotalPeso);
  }
}

TEST_P(CertificateTest, StyleBCutsTheRemarkFromItsTrimmedTextWithAMark) {
  PrepareAgain(8101);
  SetRows({{"A", "Goiania - GO"}});
  std::string remark;
  for (int k = 0; k < 400; ++k) remark += static_cast<char>('a' + k % 26);
  certificado->Memo1->SetText("   \r\n" + remark);
  ASSERT_FALSE(PrintCertificateOnForm(&impressao_certificado_sanitario_pellurin));
  // The item on 14, the closing line on 15, three pieces of 126 from 16.
  EXPECT_EQ(std::string(73, '*'), PageAt(1, 15, 6, 73));
  EXPECT_EQ(remark.substr(0, 126), PageAt(1, 16, 6, 126));
  EXPECT_EQ(remark.substr(126, 126), PageAt(1, 17, 6, 126));
  EXPECT_EQ(remark.substr(252, 123) + "...", PageAt(1, 18, 6, 126));
}

TEST_P(CertificateTest, RolvexPrintsTheConsigneeCutAndComparesItWhole) {
  const std::string name = "Distribuidora de Carnes e Derivados do Centro-Oeste";
  struct Case {
    std::vector<Row> rows;
    const char* consignee;  // the guide's block, line 26, column 104
    const char* destination;
  };
  for (const Case& c : std::vector<Case>{
           {{{name, "Goiania - GO"}, {name, "Anapolis - GO"}}, "Distribuidora de Carnes e Derivado", "Anapolis - GO"},
           {{{name, "Goiania - GO"}, {"Outro", "Anapolis - GO"}}, "DIVERSOS", "DIVERSOS"}}) {
    SCOPED_TRACE(c.consignee);
    PrepareAgain(8101);
    SetRows(c.rows);
    const int before = PageCount();
    ASSERT_FALSE(PrintCertificateOnForm(&impressao_guia_transito_rolvex_alimentos));
    EXPECT_EQ(c.consignee, Trim(PageAt(before + 1, 26, 104, 40)));
    EXPECT_EQ(c.destination, PageAt(before + 1, 28, 97, static_cast<int>(strlen(c.destination))));
  }
}

TEST_P(CertificateTest, SarnukelGuideTakesTheArrangementTheHostChose) {
  for (auto [variant, pages, notas] : std::vector<std::tuple<int, int, TPos>>{{0, 2, {25, 25}}, {1, 1, {29, 32}}}) {
    SCOPED_TRACE(variant);
    PrepareAgain(8101);
    SetRows(std::vector<Row>(12, {"A", "Goiania - GO"}));
    certificado->VarianteFormulario = variant;
    const int before = PageCount();
    ASSERT_FALSE(PrintCertificateOnForm(&impressao_guia_transito_avulso_sarnukel));
    EXPECT_EQ(before + pages, PageCount());
    EXPECT_EQ("901", PageAt(before + 1, notas.linha, notas.coluna, 3));
  }
}

TEST_P(CertificateTest, FooterTextsPastTheFormsDesignWidthArePrinted) {
  // Company 4 prints its own data: the inspection text and then the
  // company's name at one place, the later one wins.
  PrepareCertificateForm(8102);
  certificado->RDprint1->Abrir();
  {
    TLibraryScope scope;
    IniciaCertificado(*certificado);
    ImprimeRodapeCertificadoKindrossa(*certificado);
  }
  certificado->RDprint1->Fechar();
  EXPECT_EQ("2024", PageAt(1, 51, 151, 4));
  EXPECT_EQ("Frigorifico Boi Dourado Ltda - Unidade Araguaina", PageAt(1, 43, 41, 48));
  EXPECT_EQ("Marco", PageAt(1, 51, 125, 5));
}

INSTANTIATE_TEST_SUITE_P(Engines, CertificateTest, engines::kEngines, engines::EngineCaseName);

}  // namespace
