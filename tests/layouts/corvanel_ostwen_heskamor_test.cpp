// The continuous-form plant layouts Corvanel and Ostwen and the single-sheet
// layout Heskamor: the hand-over of companies 4 and 5, the due-date grids,
// the carry totals, Heskamor's body-line count around its freight clause and
// limit, and the numbering as the host sets it.
#include "tests/layouts/layouts_fixture.h"

namespace {

class PlantLayoutTest : public LayoutTest {
 protected:
  // The line of page `page` that holds `text` (1-based; 0: none).
  int LineOf(int page, const std::string& text) const {
    const auto pages = Pages();
    if (page < 1 || static_cast<size_t>(page) > pages.size()) return 0;
    const auto& lines = pages[page - 1];
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i) + 1;
    return 0;
  }
  void AddTitles(int key, int count) {
    for (int i = 1; i <= count; ++i) {
      const int seq = 1150 + i;
      Run("insert into korva_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, "
          "numero_titulo, data_emissao, data_vencimento, valor, tipo_cobranca, situacao) "
          "select :s, codigo_empresa, codigo_cliente, 'X-' || :i, data_emissao, data_emissao + 50 + :i, 10, "
          "'CA', 'A' from korva_mat.nota_saida where sequencial_nota_saida = :k",
          {{"S", Variant(seq)}, {"I", Variant(i + 2)}, {"K", Variant(key)}});
      Run("insert into korva_fin.relacionamento_titulo_receber (sequencial_titulo_receber, "
          "sequencial_pedido, sequencial_nota_saida, titulo_adiantamento) values (:s, :k, :k, 0)",
          {{"S", Variant(seq)}, {"K", Variant(key)}});
    }
  }
};

// The carry lines: the page that is continued ends with the running total of
// the items placed on it and its fillers; the next one starts with the same
// total; the totals print on the last page only.
TEST_F(PlantLayoutTest, CarryLinesCarryTheRunningTotal) {
  struct Case {
    int line;
    TLayoutRoutine layout;
    int first_body, last_body_first_page, carry_line, first_totals_line;
  };
  const std::vector<Case> cases = {
      {__LINE__, &impressao_nota_saida_corvanel, 28, 51, 52, 53},
      {__LINE__, &impressao_nota_saida_dravenko_ostwen, 27, 51, 52, 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    // Ten more items: the page breaks among the items, not after them.
    for (int i = 0; i < 10; ++i)
      Run("insert into korva_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, "
          "sequencial_produto, quantidade, peso, valor_unitario, valor_total, desconto, aliquota_icms, "
          "codigo_situacao_tributaria) values (:s, 1102, 9, 10, 10, 79.9, 799 + :s, 0, 12, '000')",
          {{"S", Variant(1180 + i)}});
    Select({1102});
    EXPECT_FALSE(Print(c.layout));
    ASSERT_EQ(3, PageCount());
    // The sum of the item totals printed on page 1 is the carried total.
    const auto rows = Run("select i.valor_total from korva_ven.item_saida_produto i, "
                          "korva_ven.produto p where p.sequencial_produto = i.sequencial_produto "
                          "and i.sequencial_nota_saida = 1102 order by p.codigo_produto, "
                          "i.sequencial_item_saida").rows.rows;
    double carried = 0;
    for (int i = 0; i < c.last_body_first_page - c.first_body + 1; ++i) carried += rows.at(i).at(0).AsFloat();
    const std::string total = FormatFloat("##,###,##0.00", carried);
    // Ostwen's carry-out line shares line 52 with the fillers of column 19.
    EXPECT_EQ("A TRANSPO", PageAt(1, c.carry_line, 10, 9));
    EXPECT_EQ(total, PageAt(1, c.carry_line, 38, static_cast<int>(total.size())));
    EXPECT_EQ("DE TRANSPORTE....           " + total, Trim(PageAt(2, c.first_body, 10, 60)));
    EXPECT_EQ("********", PageAt(1, c.first_totals_line, 145, 8));
    EXPECT_EQ("********", PageAt(2, c.first_totals_line, 145, 8));
    EXPECT_NE("********", PageAt(3, c.first_totals_line, 145, 8));
    EXPECT_NE("", Trim(PageAt(3, c.first_totals_line, 145, 14)));
    // Every page repeats the header with the invoice's number.
    for (int page = 1; page <= 3; ++page) EXPECT_NE(0, LineOf(page, "Vale do Araguaia")) << page;
  }
}

// Due dates: Corvanel takes nine of ten (four left, five right), Ostwen six of seven.
TEST_F(PlantLayoutTest, DueDateGridsLeaveOutTheTitlesBeyondThem) {
  struct Case {
    int line;
    TLayoutRoutine layout;
    int extra_titles;
    std::vector<std::pair<int, int>> expected;  // the line and column of each printed title
    std::vector<std::pair<int, int>> absent;
  };
  const std::vector<Case> cases = {
      {__LINE__, &impressao_nota_saida_corvanel, 8,
       {{22, 22}, {23, 22}, {24, 22}, {25, 22}, {22, 60}, {23, 60}, {24, 60}, {25, 60}, {26, 60}},
       {{26, 22}, {27, 60}}},
      {__LINE__, &impressao_nota_saida_dravenko_ostwen, 5,
       {{19, 107}, {20, 107}, {21, 107}, {22, 107}, {23, 107}, {24, 107}},
       {{25, 107}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    AddTitles(1101, c.extra_titles);
    Select({1101});
    EXPECT_FALSE(Print(c.layout));
    for (const auto& [line, column] : c.expected)
      EXPECT_EQ("1501-", PageAt(1, line, column, 5)) << "line " << line << ", column " << column;
    for (const auto& [line, column] : c.absent)
      EXPECT_EQ("", Trim(PageAt(1, line, column, 8))) << "line " << line << ", column " << column;
  }
}

// A company-4 or company-5 invoice under the host's cursor sends the whole
// selection to the Lemmadi or Parvik plant; the continuous layout prints nothing.
TEST_F(PlantLayoutTest, CompaniesFourAndFiveGoToTheirPlants) {
  struct Case {
    int line;
    TLayoutRoutine layout;
    int cursor;
    int company;
  };
  const std::vector<Case> cases = {
      {__LINE__, &impressao_nota_saida_corvanel, 21, 4},
      {__LINE__, &impressao_nota_saida_dravenko_ostwen, 31, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    Select({c.cursor, 1101}, c.cursor);
    const double counter4 = Counter(4), counter5 = Counter(5);
    EXPECT_TRUE(Print(c.layout));
    // Both invoices printed by the plant layout: its page has 96 lines.
    EXPECT_EQ("I", Situation(1101));
    EXPECT_EQ("I", Situation(c.cursor));
    EXPECT_EQ(c.company == 4 ? counter4 + 1 : counter4, Counter(4));
    EXPECT_EQ(c.company == 5 ? counter5 + 1 : counter5, Counter(5));
    ASSERT_GE(PageCount(), 1);
    EXPECT_EQ(96u, Pages()[0].size());
  }
}

// Ostwen names company 9's plant; Corvanel prints neither the amount in
// words nor the freight sentence; Ostwen prints both.
TEST_F(PlantLayoutTest, PlantTextsOfEachForm) {
  Run("insert into korva_fis.empresa (codigo_empresa, razao_social, uf, sif) "
      "values (9, 'Tessaro Indústria e Comércio de Alimentos Ltda', 'GO', '4410')");
  Run("insert into korva_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) values (9, 40)");
  Run("update korva_mat.nota_saida set codigo_empresa = 9 where sequencial_nota_saida = 1101");
  Select({1101});
  EXPECT_FALSE(Print(&impressao_nota_saida_dravenko_ostwen));
  EXPECT_EQ("MERCADORIA PRODUZIDA POR TESSARO IND. COM. ALIM. LTDA. SIF 4410",
            Trim(PageAt(1, 66, 3, 100)));
  EXPECT_NE(0, LineOf(1, "VENDA SOB. CLAUSULA CIF."));
  EXPECT_NE("", Trim(PageAt(1, 19, 17, 80)));  // amount in words
  EXPECT_EQ(41.0, Counter(9));

  TearDown();
  SetUp();
  Select({1101});
  EXPECT_FALSE(Print(&impressao_nota_saida_corvanel));
  EXPECT_EQ(0, LineOf(1, "VENDA SOB. CLAUSULA CIF."));
  EXPECT_EQ(0, LineOf(1, " REAIS"));
  // The printer transliterates the accents.
  EXPECT_EQ("MERCADORIA PRODUZIDA POR Frigorifico Boi Dourado Ltda SIF 1234", Trim(PageAt(1, 68, 3, 100)));
}

}  // namespace

namespace {

// The numbering of the three layouts: a start number runs on over the
// selection and the counter ends at the last number printed; in preview
// nothing is written back, but the titles carry the number shown.
TEST_F(PlantLayoutTest, StartNumberAndPreview) {
  struct Case {
    int line;
    TLayoutRoutine layout;
    bool preview;
  };
  const std::vector<Case> cases = {
      {__LINE__, &impressao_nota_saida_corvanel, false},
      {__LINE__, &impressao_nota_saida_dravenko_ostwen, false},
      {__LINE__, &impressao_nota_saida_corvanel, true},
      {__LINE__, &impressao_nota_saida_dravenko_ostwen, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    if (c.preview)
      for (int i = 0; i < 2; ++i)
        ui.ExpectPrinterSetup(true, [](PrinterSetupRequest& r) { r.preview = true; });
    SetCounter(1, 400);
    Select({1101, 1102});
    EXPECT_FALSE(Print(c.layout, 500));
    EXPECT_EQ(c.preview ? Variant::Null().AsString() : "500", InvoiceNumber(1101).AsString());
    EXPECT_EQ(c.preview ? Variant::Null().AsString() : "501", InvoiceNumber(1102).AsString());
    EXPECT_EQ(c.preview ? 400 : 501, Counter(1));
    EXPECT_EQ(c.preview ? 500 : 502, form->NumeroNotaAtual);
    EXPECT_EQ("500-1", Value("select numero_titulo from korva_fin.titulo_receber "
                             "where sequencial_titulo_receber = 1101").AsString());
  }
}

class HeskamorTest : public PlantLayoutTest {
 protected:
  // Invoice 1101 with `items` product rows, no body text, one observation,
  // and the freight value given.
  void Shape(int items, double frete) {
    Run("update korva_mat.nota_saida set observacao_corpo = null, frete = :f "
        "where sequencial_nota_saida = 1101", {{"F", Variant(frete)}});
    Run("delete from korva_ven.item_saida_produto where sequencial_nota_saida = 1101");
    for (int i = 0; i < items; ++i)
      Run("insert into korva_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, "
          "sequencial_produto, quantidade, peso, valor_unitario, valor_total, desconto, aliquota_icms, "
          "codigo_situacao_tributaria) values (:s, 1101, 6, 10, 10, 39.9, 399, 0, 12, '000')",
          {{"S", Variant(1170 + i)}});
  }
};

// Body lines: items, the observation and the freight clause. Below twelve a
// blank line comes before the clause; above thirteen the invoice is refused.
TEST_F(HeskamorTest, FreightClauseAndItemLimitFollowTheBodyLineCount) {
  struct Case {
    int line;
    int items;        // product rows; the observation adds one line
    double frete;
    bool refused;
    int clause_line;  // 0: no clause
  };
  const std::vector<Case> cases = {
      {__LINE__, 10, 50, false, 22 + 10 + 1 + 1},  // 11 lines before it: a blank line first
      {__LINE__, 11, 50, false, 22 + 11 + 1},      // 12 before it: right below; 13 in all
      {__LINE__, 12, 50, true, 0},                 // 14 with the clause
      {__LINE__, 12, 0, false, 0},                 // 13 without freight
      {__LINE__, 13, 0, true, 0},                  // 14 without freight
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    Shape(c.items, c.frete);
    Select({1101});
    const bool refused = c.refused;
    if (refused) ui.ExpectDialog("A nota possui mais itens que o permitido!", mrOk);
    EXPECT_EQ(refused, Print(&ImpressaoNotaSaidaHeskamor));
    EXPECT_EQ(refused ? "G" : "I", Situation(1101));
    if (refused) {
      EXPECT_EQ(0, PageCount());
      continue;
    }
    EXPECT_EQ(c.clause_line, LineOf(1, "VENDA SOB. CLAUSULA CIF.") );
    // The observation stands on the line after the items.
    EXPECT_EQ(22 + c.items, LineOf(1, "ICMS recolhido"));
  }
}

// Customer kinds and SUFRAMA: the abroad customer's fixed tax id and
// "ISENTO", and the ICMS rate left blank only while the registration is valid
// on the issue date (19/03/2024).
TEST_F(HeskamorTest, CustomerKindAndSuframaShapeTheHeaderAndRates) {
  struct Case {
    int line;
    const char* tipo_pessoa;
    const char* validade;  // SUFRAMA registration valid until
    std::string tax_id, registration, rate;
  };
  const std::vector<Case> cases = {
      {__LINE__, "E", nullptr, "00.000.000/0000-00", "ISENTO", "12,0"},
      {__LINE__, "F", nullptr, "192.847.360-00", "109284736", "12,0"},
      {__LINE__, "J", "19/03/2024", "19.284.736/0001-67", "109284736", ""},
      {__LINE__, "J", "18/03/2024", "19.284.736/0001-67", "109284736", "12,0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    Run("update korva_fin.cliente set tipo_pessoa = :t where codigo_cliente = 9201",
        {{"T", Variant(std::string(c.tipo_pessoa))}});
    if (c.validade)
      Run("update korva_fin.cliente set suframa = '200419999', valida_suframa = 1, "
          "data_validade_suframa = to_date(:d, 'DD/MM/YYYY') where codigo_cliente = 9201",
          {{"D", Variant(std::string(c.validade))}});
    Select({1101});
    EXPECT_FALSE(Print(&ImpressaoNotaSaidaHeskamor));
    EXPECT_EQ(c.tax_id, Trim(PageAt(1, 12, 96, 20)));
    EXPECT_EQ(c.registration, Trim(PageAt(1, 16, 96, 20)));
    EXPECT_EQ(c.rate, Trim(PageAt(1, 22, 145, 6)));
  }
}

// Due-date entries stand side by side, ten columns apart; an entry that
// would pass column 146 starts the next line at column 1.
TEST_F(HeskamorTest, DueDatesWrapBeforeColumn146) {
  Run("update korva_fin.titulo_receber set valor = 1234567.89 where sequencial_titulo_receber in (1101, 1102)");
  AddTitles(1101, 2);
  Run("update korva_fin.titulo_receber set valor = 1234567.89 where sequencial_titulo_receber > 1150");
  Select({1101});
  EXPECT_FALSE(Print(&ImpressaoNotaSaidaHeskamor));
  // "1501-1  18/04/2024  1.234.567,89" is 32 characters: columns 1, 43 and
  // 85; the fourth at 127 would end past 146: line 19, column 1.
  EXPECT_EQ("1501-1  18/04/2024  1.234.567,89", PageAt(1, 18, 1, 32));
  EXPECT_EQ("1501-2", PageAt(1, 18, 43, 6));
  EXPECT_EQ("1501-3", PageAt(1, 18, 85, 6));
  EXPECT_EQ("", Trim(PageAt(1, 18, 117, 40)));
  EXPECT_EQ("1501-4", PageAt(1, 19, 1, 6));
}

}  // namespace
