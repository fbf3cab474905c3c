// The service loose-invoice layout Fennoris on the host's TF_Nota_Avulsa: the
// electronic-invoice situation, the tax-id masks, the description pieces,
// continuation pages, the cancelled setup dialog and the report discarded
// after an error.
#include "layouts/outgoing/outgoing_layouts.h"
#include "tests/layouts/layouts_fixture.h"

namespace {

class FennorisTest : public ServiceLayoutTest {
 protected:
  std::string NfeSituation(int id) {
    return Value("select situacao from korva_nfe.nota_fiscal where id_nota_fiscal = :i",
                 {{"I", Variant(id)}}).AsString();
  }
  std::string At(int page, int line, int column, int length) const {
    return Trim(PageAt(page, line, column, length));
  }
  // The item's description: the column holds up to 200 characters; the host's
  // item query adds what goes beyond them (a text of 'd's only).
  void SetDescription(const std::string& text) {
    constexpr std::size_t kColumn = 200;
    Run("update korva_mat.item_nota_servico set descricao = :d where sequencial_item_servico = 1253",
        {{"D", Variant(text.substr(0, kColumn))}});
    if (text.size() <= kColumn) return;
    std::string sql = avulsa->Q_Itens->SQL().Text();
    const std::string column = "S.DESCRICAO,";
    const std::size_t at = sql.find(column);
    ASSERT_NE(std::string::npos, at);
    sql.replace(at, column.size(), "S.DESCRICAO || '" + text.substr(kColumn) + "' DESCRICAO,");
    avulsa->Q_Itens->SQL().SetText(sql);
  }
};

// Both invoices in one job, one page each; each invoice's electronic record
// becomes "A", also in preview and for invoices printed before.
TEST_F(FennorisTest, MarksTheElectronicInvoiceInPreviewToo) {
  impressora->OpcoesPreview.Preview = true;
  EXPECT_FALSE(PrintService({1251, 1252}));
  EXPECT_EQ(1, static_cast<int>(ui.PrintPreviews().size()));
  EXPECT_EQ("A", NfeSituation(1251));
  EXPECT_EQ("A", NfeSituation(1252));
  EXPECT_EQ("I", Situation(1251));
  EXPECT_EQ(91, InvoiceNumber(1251).AsInteger());  // the number it had
}

TEST_F(FennorisTest, HeaderOfEachInvoice) {
  EXPECT_FALSE(PrintService({1251, 1252}));
  ASSERT_EQ(2, PageCount());
  struct Case {
    int line;
    int page, row, column, length;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{
           {__LINE__, 1, 18, 13, 20, "33.000.167/0001-01"},  // a company: CNPJ
           {__LINE__, 2, 18, 13, 20, "529.982.247-25"},      // a person: CPF
           {__LINE__, 1, 13, 140, 6, "91"},
           {__LINE__, 2, 13, 140, 6, "92"},
           {__LINE__, 2, 16, 13, 30, "9301 - Josue Almeida Prado"},
           {__LINE__, 1, 13, 60, 10, "19/03/2024"},
           // Two items, no body text: taxes and total on line 54.
           {__LINE__, 1, 54, 30, 8, "4.180,00"},
           {__LINE__, 1, 54, 48, 7, "002,5"},
           {__LINE__, 1, 54, 79, 10, "104,50"},
           {__LINE__, 1, 54, 150, 10, "4.180,00"},
       }) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    EXPECT_EQ(c.text, At(c.page, c.row, c.column, c.length));
  }
}

// The body text from line 47 in pieces of 140 characters, each piece cut at
// its carriage returns (line feeds dropped), the next piece on the line after.
TEST_F(FennorisTest, BodyTextCutAtCarriageReturns) {
  const std::string primeira(120, 'p');
  Run("update korva_mat.nota_saida set observacao_corpo = :o where sequencial_nota_saida = 1252",
      {{"O", Variant("Abate de 12 bovinos.\r\nRetirada em 48 horas.\r\n" + primeira)}});
  EXPECT_FALSE(PrintService({1252}));
  EXPECT_EQ("Abate de 12 bovinos.", At(1, 47, 2, 40));
  EXPECT_EQ("Retirada em 48 horas.", At(1, 48, 2, 40));
  // 140 - 45 characters of the first piece remain after the second return.
  EXPECT_EQ(std::string(95, 'p'), At(1, 49, 2, 140));
  EXPECT_EQ(std::string(25, 'p'), At(1, 50, 2, 140));  // the second piece
  EXPECT_EQ("1.530,00", At(1, 54, 150, 10));
}

// A description prints in pieces of 84 characters, at most four; the values
// go on the item's last line.
TEST_F(FennorisTest, DescriptionPieces) {
  struct Case {
    int line;
    int length;
    int pieces;
  };
  for (const Case& c : std::vector<Case>{{__LINE__, 84, 1}, {__LINE__, 85, 2}, {__LINE__, 169, 3},
                                         {__LINE__, 253, 4}, {__LINE__, 400, 4}}) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    SetDescription(std::string(c.length, 'd'));
    EXPECT_FALSE(PrintService({1252}));
    int printed = 0;
    for (int k = 0; k < 5; ++k) printed += At(1, 22 + k, 31, 84).empty() ? 0 : 1;
    EXPECT_EQ(c.pieces, printed);
    EXPECT_EQ(std::min(c.length - 84 * (c.pieces - 1), 84), static_cast<int>(At(1, 22 + c.pieces - 1, 31, 84).size()));
    EXPECT_EQ("127,50", At(1, 22 + c.pieces - 1, 124, 10));
    EXPECT_EQ("1.530,00", At(1, 22 + c.pieces - 1, 150, 10));
  }
}

// Items past line 45 go on on a new page of the same invoice, with the header
// again, from line 22; taxes and total follow on that page.
TEST_F(FennorisTest, ItemsContinueOnANewPage) {
  for (int i = 0; i < 25; ++i)
    Run("insert into korva_mat.item_nota_servico (sequencial_item_servico, sequencial_nota_saida, "
        "codigo_produto, descricao, quantidade, valor_unitario, valor_total) "
        "values (:s, 1252, '000500', :d, 1, 10, 10)",
        {{"S", Variant(1270 + i)}, {"D", Variant("Servico extra " + std::to_string(i + 1))}});
  EXPECT_FALSE(PrintService({1252}));
  ASSERT_EQ(2, PageCount());
  EXPECT_EQ("Abate de bovinos do produtor", At(1, 22, 31, 40));
  EXPECT_EQ("Servico extra 23", At(1, 45, 31, 40));  // the 24th item on the last line
  EXPECT_EQ("92", At(2, 13, 140, 6));                 // the header again
  EXPECT_EQ("Servico extra 24", At(2, 22, 31, 40));
  EXPECT_EQ("Servico extra 25", At(2, 23, 31, 40));
  EXPECT_EQ("1.530,00", At(2, 54, 150, 10));
}

TEST_F(FennorisTest, CancelledSetupPrintsAndMarksNothing) {
  ui.SetPrinterDialogDefaults(/*setup_ok=*/false, false, true);
  EXPECT_TRUE(PrintService({1251}));
  EXPECT_TRUE(NothingPrinted());
  EXPECT_EQ("G", NfeSituation(1251));
  EXPECT_FALSE(impressora->Aberto());
}

TEST_F(FennorisTest, ErrorDiscardsTheReport) {
  avulsa->Q_Tributacao->SQL().SetText("SELECT X FROM KORVA_FIS.NAO_EXISTE WHERE Y = :SEQUENCIAL_NOTA_SAIDA");
  EXPECT_THROW(PrintService({1251}), Exception);
  EXPECT_TRUE(NothingPrinted());
  EXPECT_FALSE(impressora->Aberto());
}

}  // namespace
