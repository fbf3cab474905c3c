// The Ostravel road (Ostravel, Quentra, Wolbeck) on the demo invoices 1501
// (company 1, five titles), 1502 (a foreign customer) and 1503 (21 items):
// numbers under the counter or a start number, titles renumbered only with
// the write-back, the refusal and the cancelled set-up leaving nothing, and
// the Wolbeck driver line.
#include <set>

#include "tests/layouts/layouts_fixture.h"

namespace {

class OstravelTest : public LayoutTest {
 protected:
  std::string TitleOf(int title) {
    return Value("select numero_titulo from korva_fin.titulo_receber where sequencial_titulo_receber = :s",
                 {{"S", Variant(title)}})
        .AsString();
  }
};

// Start number 0: each invoice draws the counter's next number at its turn
// and its write-back raises the counter, titles renumbered with it.
TEST_F(OstravelTest, OstravelNumbersFollowTheCounterWithTheirTitles) {
  const double counter = Counter(1);
  Select({1501, 1502});
  EXPECT_FALSE(Print(&impressao_nota_saida_ostravel));
  EXPECT_EQ(counter + 1, InvoiceNumber(1501).AsFloat());
  EXPECT_EQ(counter + 2, InvoiceNumber(1502).AsFloat());
  EXPECT_EQ(counter + 2, Counter(1));
  EXPECT_EQ(FloatToStr(counter + 1) + "-1", TitleOf(15010));
  EXPECT_EQ(FloatToStr(counter + 2) + "-1", TitleOf(15020));
  EXPECT_EQ(FormatFloat("000000", counter + 1), PageAt(1, 4, 106, 6));
  EXPECT_EQ(FormatFloat("000000", counter + 2), PageAt(2, 4, 106, 6));
  EXPECT_FALSE(host->InTransaction());
}

// A start number runs on only for invoices written back: one printed before
// keeps its own number and takes none, so no number is printed twice.
TEST_F(OstravelTest, StartNumberSkipsNothingAndRepeatsNothing) {
  Run("update korva_mat.nota_saida set situacao = 'I', nota_saida = 777 where sequencial_nota_saida = 1502");
  Run("update korva_fin.titulo_receber set numero_titulo = '777-1' where sequencial_titulo_receber = 15020");
  Select({1501, 1502, 1101});
  EXPECT_FALSE(Print(&ImpressaoNotaSaidaQuentra, 500));
  EXPECT_EQ((std::set<double>{500, 501}),
            (std::set<double>{InvoiceNumber(1501).AsFloat(), InvoiceNumber(1101).AsFloat()}));
  EXPECT_EQ(777, InvoiceNumber(1502).AsFloat());
  EXPECT_EQ(502, form->NumeroNotaAtual);
  EXPECT_EQ("777-1", TitleOf(15020));
  std::set<std::string> printed;
  for (int page = 1; page <= PageCount(); ++page) printed.insert(PageAt(page, 1, 127, 6));
  EXPECT_EQ((std::set<std::string>{"000500", "000501", "000777"}), printed);
}

// Preview: the page shows the next number; nothing is written, the titles
// keep their numbers and the counter stays.
TEST_F(OstravelTest, OstravelPreviewWritesNothingAndLeavesTitles) {
  const double counter = Counter(1);
  const std::string title = TitleOf(15010);
  ui.ExpectPrinterSetup(true, [](PrinterSetupRequest& r) { r.preview = true; });
  Select({1501});
  EXPECT_FALSE(Print(&impressao_nota_saida_ostravel));
  ASSERT_EQ(1u, ui.PrintPreviews().size());
  EXPECT_FALSE(ui.PrintPreviews()[0].print_button_enabled);
  EXPECT_NE(std::string::npos, ui.PrintPreviews()[0].pages.at(0).find(FormatFloat("000000", counter + 1)));
  EXPECT_TRUE(InvoiceNumber(1501).IsNull());
  EXPECT_EQ("G", Situation(1501));
  EXPECT_EQ(counter, Counter(1));
  EXPECT_EQ(title, TitleOf(15010));
  EXPECT_FALSE(host->InTransaction());
}

// The 21st item line refuses the invoice: the one before stays written back,
// the refused one is neither numbered nor its titles renumbered, its report
// is discarded and the lock released.
TEST_F(OstravelTest, ItemLimitRefusalRenumbersNoTitles) {
  const double counter = Counter(1);
  const std::string title = TitleOf(15030);
  ui.ExpectDialog("A nota possui mais itens que o permitido!", mrOk);
  Select({1501, 1503});
  EXPECT_TRUE(Print(&impressao_nota_saida_wolbeck));
  EXPECT_EQ(counter + 1, InvoiceNumber(1501).AsFloat());
  EXPECT_TRUE(InvoiceNumber(1503).IsNull());
  EXPECT_EQ(title, TitleOf(15030));
  EXPECT_EQ(counter + 1, Counter(1));
  EXPECT_EQ(1, PageCount());
  EXPECT_FALSE(form->RDprint->Aberto());
  EXPECT_FALSE(host->InTransaction());
}

// A cancelled set-up dialog prints, numbers and renumbers nothing.
TEST_F(OstravelTest, OstravelCancelledSetupLeavesEverything) {
  const double counter = Counter(1);
  const std::string title = TitleOf(15010);
  ui.ExpectPrinterSetup(false);
  Select({1501, 1502});
  EXPECT_TRUE(Print(&impressao_nota_saida_ostravel));
  EXPECT_TRUE(NothingPrinted());
  EXPECT_TRUE(InvoiceNumber(1501).IsNull());
  EXPECT_EQ(counter, Counter(1));
  EXPECT_EQ(title, TitleOf(15010));
  EXPECT_FALSE(host->InTransaction());
}

// Wolbeck's driver line: the document by the entity's kind, or nothing
// when the load has no driver.
TEST_F(OstravelTest, WolbeckDriverLineByTheEntitysKind) {
  struct Case {
    int line;
    const char* kind;
    const char* document;
    const char* name;  // nullptr: the load has no driver
    const char* shown;
  };
  for (const Case& c : std::vector<Case>{
           {__LINE__, "F", "987.654.321-00", "Gervásio Nunes Prado", "987.654.321-00"},
           {__LINE__, "J", "45.127.893/0001-79", "Gervásio Nunes Prado", "45.127.893/0001-79"},
           {__LINE__, "F", "", nullptr, ""}}) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    Run("update korva_ven.entidade set tipo_entidade = :k, cpf_cnpj = :d where id_entidade = 1503",
        {{"K", Variant(std::string(c.kind))}, {"D", Variant(std::string(c.document))}});
    if (!c.name) Run("update korva_ven.romaneio set codigo_motorista = null where sequencial_romaneio = 1501");
    Select({1501});
    EXPECT_FALSE(Print(&impressao_nota_saida_wolbeck));
    EXPECT_EQ(c.name ? "Gervasio Nunes Prado" : "", Trim(At(67, 12, 40)));
    EXPECT_EQ(c.shown, Trim(At(67, 133, 20)));
    EXPECT_EQ("1", Trim(At(67, 99, 1)));  // freight type and plate stay
    EXPECT_EQ("NKT-4821", Trim(At(67, 104, 8)));
  }
}

}  // namespace
