// Rules of the print engine that hold for every family of outgoing layouts:
// a reprint prints the stored number and draws nothing (also when another
// session printed the invoice after the header was read), "Folha x / y"
// counts the sheets printed, a body text ending in a carriage return takes
// its line, overlapping positions follow the form's table order, and
// Lornavik's plant declaration follows the order category.
#include "layouts/common/body_text.h"
#include "layouts/common/carry_lines.h"
#include "layouts/common/invoice_numbering.h"
#include "layouts/common/invoice_write_back.h"
#include "layouts/common/print_fields.h"
#include "tests/layouts/paged_layout_fixture.h"

namespace {

class EngineTest : public PagedLayoutTest {
 protected:
  int Company(int key) {
    return static_cast<int>(
        Value("select codigo_empresa from korva_mat.nota_saida where sequencial_nota_saida = :k",
              {{"K", Variant(key)}})
            .AsInteger());
  }
  void MarkPrinted(int key, double number) {
    Run("update korva_mat.nota_saida set situacao = 'I', nota_saida = :n where sequencial_nota_saida = :k",
        {{"N", Variant(number)}, {"K", Variant(key)}});
  }
  // The host keeps Q_Parametros open on its company before the call.
  bool PrintKeys(TLayoutRoutine layout, const std::vector<int>& keys, double start = 0) {
    Select(keys);
    form->Q_Parametros->Close();
    form->Q_Parametros->ParamByName("codigo_empresa")->SetValue(Variant(1));
    form->Q_Parametros->Open();
    return Print(layout, start);
  }
  // The first line of page 1 at or after `from` whose text at `column` starts with `text`.
  int LineOf(const std::string& text, int from = 1, int column = 1) const {
    for (int line = from; line < 100; ++line)
      if (PageAt(1, line, column, static_cast<int>(text.size())) == text) return line;
    return 0;
  }
};

// Every numbering family prints an invoice printed before with its stored
// number: the counter is not read forward, nothing is written back, and the
// counter's next number appears nowhere on the page.
TEST_F(EngineTest, ReprintPrintsTheStoredNumberAndDrawsNothing) {
  struct Case {
    int line;
    TLayoutRoutine layout;
    int key;
    const char* printed;  // the stored number 777 as the form prints it
  };
  const std::vector<Case> cases = {
      {__LINE__, &impressao_nota_saida_dravenko, 11, "000777"},
      {__LINE__, &impressao_nota_saida_dravenko_lemmadi, 22, "000777"},
      {__LINE__, &impressao_nota_saida_dravenko_continuo, 1082, "000777"},
      {__LINE__, &impressao_nota_saida_corvanel, 1101, "000777"},
      {__LINE__, &impressao_nota_saida_dravenko_ostwen, 1101, "000777"},
      {__LINE__, &ImpressaoNotaSaidaHeskamor, 1101, "000777"},
      {__LINE__, &impressao_nota_saida_lornavik, 1201, "000777"},
      {__LINE__, &impressao_nota_saida_lornaviknorte, 1201, "000777"},
      {__LINE__, &impressao_nota_saida_zulmaret, 1301, "777"},
      {__LINE__, &ImpressaoNotaSaidaZulmaretNovo, 1301, "777"},
  };
  for (const Case& c : cases) {
    for (double start : {0.0, 500.0}) {
      SCOPED_TRACE(testing::Message() << "case at line " << c.line << ", start number " << start);
      TearDown();
      SetUp();
      MarkPrinted(c.key, 777);
      const int company = Company(c.key);
      const double counter = Counter(company);
      EXPECT_FALSE(PrintKeys(c.layout, {c.key}, start));
      const std::string text = PageText();
      EXPECT_NE(std::string::npos, text.find(c.printed)) << text.substr(0, 600);
      EXPECT_EQ(std::string::npos, text.find(FormatFloat("000000", counter + 1)));
      EXPECT_EQ(std::string::npos, text.find("000500"));
      EXPECT_EQ(777, InvoiceNumber(c.key).AsFloat());
      EXPECT_EQ("I", Situation(c.key));
      EXPECT_EQ(counter, Counter(company));
      EXPECT_EQ(start, form->NumeroNotaAtual) << "a reprint consumes no running number";
    }
  }
}

// The header query still says "G" but another session has printed the
// invoice by the time the numbering lock is taken: it prints as a reprint.
TEST_F(EngineTest, InvoicePrintedMeanwhileIsNotNumberedAgain) {
  struct Case {
    int line;
    TLayoutRoutine layout;
    int key;
    const char* printed;
  };
  const std::vector<Case> cases = {
      {__LINE__, &impressao_nota_saida_dravenko_lemmadi, 22, "000888"},
      {__LINE__, &impressao_nota_saida_zulmaret, 1301, "888"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    const int company = Company(c.key);
    const double counter = Counter(company);
    // The other session's print lands while the setup dialog is on screen,
    // after the header rows were read.
    ui.ExpectPrinterSetup(true, [this, &c](PrinterSetupRequest&) { MarkPrinted(c.key, 888); });
    Select({c.key});
    form->Q_Parametros->Close();
    form->Q_Parametros->ParamByName("codigo_empresa")->SetValue(Variant(1));
    form->Q_Parametros->Open();
    EXPECT_FALSE(Print(c.layout));
    const std::string text = PageText();
    EXPECT_NE(std::string::npos, text.find(c.printed)) << text.substr(0, 600);
    EXPECT_EQ(std::string::npos, text.find(FormatFloat("000000", counter + 1)));
    EXPECT_EQ(888, InvoiceNumber(c.key).AsFloat());
    EXPECT_EQ(counter, Counter(company));
  }
}

// The state is read once the lock is taken: no other session can write
// between that read and the write-back. An invoice found printed draws
// nothing and leaves no lock behind.
TEST_F(EngineTest, NumberingLockReadsTheStateUnderTheLock) {
  const double counter = Counter(4);
  auto other = db::OpenConnection({{"PATH", DatabasePath()}, {"BUSY TIMEOUT", "0"}});
  auto print = oracle::Translate(
      "update korva_mat.nota_saida set situacao = 'I', nota_saida = 888 where sequencial_nota_saida = 22",
      other->GetCatalog(), other->Dialect());
  oracle::Run(*print, *other, {});  // the other session's print, before the lock
  TLibraryScope scope;
  TNumeracaoNotaSaida numeracao;
  int reads = 0;
  const double numero = numeracao.Reserva(4, /*manter=*/true, {}, [&] {
    ++reads;
    EXPECT_THROW(oracle::Run(*print, *other, {}), EDatabaseError) << "the state is read outside the lock";
    return LeEstadoNota(22).Impressa();
  });
  EXPECT_EQ(0, numero);
  EXPECT_EQ(1, reads);
  EXPECT_FALSE(numeracao.Mantido());
  EXPECT_FALSE(host->InTransaction());
  EXPECT_EQ(counter, Counter(4));
  EXPECT_EQ(888, LeEstadoNota(22).numero);
}

// Varnhelm: the first sheet holds 17 rows, a continued one 16 after its
// carried total; "Folha x / y" counts the sheets that are printed.
TEST_F(EngineTest, VarnhelmSheetCountFollowsTheSheetsPrinted) {
  struct Case {
    int line;
    int rows;
    int sheets;
  };
  for (const Case& c : std::vector<Case>{{__LINE__, 33, 2}, {__LINE__, 34, 3}, {__LINE__, 49, 3},
                                         {__LINE__, 50, 4}}) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line << ": " << c.rows << " rows");
    TearDown();
    SetUp();
    Run("update korva_mat.nota_saida set observacao_corpo = null where sequencial_nota_saida = 1072");
    Run("delete from korva_ven.item_saida_produto where sequencial_nota_saida = 1072");
    for (int i = 0; i < c.rows; ++i)
      Run("insert into korva_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, "
          "sequencial_produto, quantidade, peso, valor_unitario, valor_total, desconto, aliquota_icms, "
          "codigo_situacao_tributaria) values (:s, 1072, :p, 1, 1, 10, 10, 0, 12, '000')",
          {{"S", Variant(5000 + i)}, {"P", Variant(1 + i % 5)}});
    Select({1072});
    EXPECT_FALSE(Print(&impressao_nota_saida_varnhelm));
    ASSERT_EQ(c.sheets, PageCount());
    for (int sheet = 1; sheet < c.sheets; ++sheet)
      EXPECT_EQ(TextoFolha(sheet, c.sheets, true), Trim(PageAt(sheet, 59, 2, 40))) << "sheet " << sheet;
    const std::string text = PageText();
    const std::string last = text.substr(text.rfind("--- P"));
    EXPECT_NE(std::string::npos, last.find(TextoFolha(c.sheets, c.sheets, false)));
    EXPECT_EQ(std::string::npos, last.find("Continua..."));
  }
}

// One rule in every family: each piece of a body text after the first is a
// body line, an empty last piece too, so a text ending in a carriage return
// pushes what follows one line further down than the same text without it.
TEST_F(EngineTest, BodyTextEndingInACarriageReturnTakesItsLine) {
  EXPECT_EQ((std::vector<std::string>{"UM", "DOIS", ""}), PedacosTextoCorpo("UM\r\nDOIS\r"));
  EXPECT_EQ((std::vector<std::string>{"UM"}), PedacosTextoCorpo("UM"));
  struct Case {
    int line;
    TLayoutRoutine layout;
    int key;
    int text_column;
  };
  const std::vector<Case> cases = {
      {__LINE__, &impressao_nota_saida_dravenko, 11, 11},
      {__LINE__, &impressao_nota_saida_dravenko_continuo, 1082, 11},
      {__LINE__, &impressao_nota_saida_corvanel, 1101, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    int next_line[2] = {0, 0};  // the first printed line below the text, without and with the CR
    for (int with_cr : {0, 1}) {
      TearDown();
      SetUp();
      Run("update korva_mat.nota_saida set observacao_corpo = :t, frete = 100 where sequencial_nota_saida = :k",
          {{"T", Variant(std::string("TEXTO DO CORPO") + (with_cr ? "\r" : ""))}, {"K", Variant(c.key)}});
      Select({c.key});
      EXPECT_FALSE(PrintKeys(c.layout, {c.key}));
      const int text_line = LineOf("TEXTO DO CORPO", 1, c.text_column);
      ASSERT_GT(text_line, 0) << PageText().substr(0, 3000);
      for (int line = text_line + 1; line < text_line + 10 && next_line[with_cr] == 0; ++line)
        if (!Trim(PageAt(1, line, 1, 200)).empty()) next_line[with_cr] = line;
      next_line[with_cr] -= text_line;
    }
    EXPECT_EQ(next_line[0] + 1, next_line[1]);
  }
  // Varnhelm: 16 product rows and the text fill the first sheet; the empty
  // piece after the carriage return is an 18th row, on a second sheet.
  for (int with_cr : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "Varnhelm, carriage return " << with_cr);
    TearDown();
    SetUp();
    Run("delete from korva_ven.item_saida_produto where sequencial_nota_saida = 1072 and "
        "sequencial_item_saida >= 1021");
    Run("update korva_mat.nota_saida set observacao_corpo = :t where sequencial_nota_saida = 1072",
        {{"T", Variant(std::string("TEXTO DO CORPO") + (with_cr ? "\r" : ""))}});
    Select({1072});
    EXPECT_FALSE(Print(&impressao_nota_saida_varnhelm));
    EXPECT_EQ(with_cr ? 2 : 1, PageCount());
  }
}

// Where positions overlap, the field later in the form's table wins: the
// unit price over Corvanel's weight (79, width 10, and 88), the IPI value
// over ZulmaretNovo's IPI rate (127, width 3, and 129).
TEST_F(EngineTest, OverlappingPositionsFollowTheTableOrder) {
  Select({1101});
  EXPECT_FALSE(Print(&impressao_nota_saida_corvanel));
  TQuery& itens = *form->Q_Item_Nota;
  ASSERT_TRUE(itens.Active());
  for (itens.First(); !itens.Eof() && itens.FieldByName("CODIGO_PRODUTO")->IsNull();) itens.Next();
  ASSERT_FALSE(itens.Eof());
  EXPECT_EQ(ValorAlinhado("###,###,##0.00", itens.FieldByName("VALOR_UNITARIO")->AsFloat(), 10),
            PageAt(1, 28, 88, 10));

  TearDown();
  SetUp();
  Select({1301});
  EXPECT_FALSE(Print(&ImpressaoNotaSaidaZulmaretNovo));
  TQuery& zul = *form->Q_Item_Nota_Zulmaret;
  ASSERT_TRUE(zul.Active());
  int line = 19;
  for (zul.First(); !zul.Eof() && zul.FieldByName("ID_ITEM_SAIDA_PRODUTO")->AsFloat() == 0; zul.Next()) ++line;
  ASSERT_FALSE(zul.Eof());
  EXPECT_EQ(ValorAlinhado("###,##0.00", zul.FieldByName("VALOR_IPI")->AsFloat(), 9), PageAt(1, line, 129, 9));
}

// Lornavik's declaration of company 1 follows the order category of the
// invoice (Categoria_pedido_nota below 210), company 2's is always printed.
TEST_F(EngineTest, LornavikDeclarationFollowsTheOrderCategory) {
  struct Case {
    int line;
    int category;
    bool declared;
  };
  for (const Case& c : std::vector<Case>{{__LINE__, 1, true}, {__LINE__, 209, true}, {__LINE__, 210, false}}) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    Run("insert into korva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, serie, especie) "
        "select :c, 'Categoria de teste', 1, '1', 'NF' from dual "
        "where not exists (select 1 from korva_ven.categoria_pedido where sequencial_categoria_pedido = :c)",
        {{"C", Variant(c.category)}});
    Run("update korva_mat.nota_saida set codigo_empresa = 1, sequencial_categoria_pedido = :c "
        "where sequencial_nota_saida = 1201",
        {{"C", Variant(c.category)}});
    EXPECT_FALSE(PrintKeys(&impressao_nota_saida_lornavik, {1201}));
    EXPECT_EQ(c.declared, PageText().find("OS BOVINOS DESTA NOTA") != std::string::npos);
  }
}

}  // namespace
