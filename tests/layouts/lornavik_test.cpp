// The Lornavik forms: the print-dialog gate and the setup dialog, the
// numbering variants that differ from the Dravenko road (one job for the
// selection, Q_Atualiza_Nota always, the skip of numbers ending in
// 000000 on the narrow form), the discarded report after an error, and the
// positions that depend on the invoice (body text start, fiscal observation
// lines, carrier tax id, plant declaration, due dates, seal line).
#include <functional>
#include <set>

#include "layouts/outgoing/outgoing_layouts.h"
#include "layouts/outgoing/lornavik_family.h"
#include "layouts/outgoing/outgoing_invoice_steps.h"
#include "tests/layouts/layouts_fixture.h"

namespace {

class LornavikTest : public LayoutTest {
 public:
  using LayoutTest::Run;  // the arrangements of the tables below use these

  void AddItems(int key, int count) {
    for (int i = 0; i < count; ++i)
      Run("insert into korva_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, "
          "sequencial_produto, quantidade, peso, valor_unitario, valor_total, desconto, aliquota_icms, "
          "codigo_situacao_tributaria) values (:s, :k, :p, 1, 1, 10, 10, 0, 12, '000')",
          {{"S", Variant(1260 + i)}, {"K", Variant(key)}, {"P", Variant(1 + i % 5)}});
  }

 protected:
  // The host keeps Q_Parametros open on its company before the call.
  bool PrintSelection(TLayoutRoutine layout, const std::vector<int>& keys, double start = 0) {
    Select(keys);
    form->Q_Parametros->Close();
    form->Q_Parametros->ParamByName("codigo_empresa")->SetValue(Variant(1));
    form->Q_Parametros->Open();
    return Print(layout, start);
  }
  std::string At1(int line, int column, int length) const {
    return Trim(PageAt(1, line, column, length));
  }
};

// Lornavik gates on the print dialog and shows no setup dialog; LornavikNorte
// has no gate and ends silently when its setup dialog is cancelled. Either
// way nothing is printed, numbered or written back.
TEST_F(LornavikTest, DeclinedDialogsPrintAndWriteNothing) {
  struct Case {
    int line;
    TLayoutRoutine layout;
    bool setup_ok, print_dialog_ok, silent;
    int setups_shown;
  };
  for (const Case& c : std::vector<Case>{
           {__LINE__, &impressao_nota_saida_lornavik, true, false, false, 0},
           {__LINE__, &impressao_nota_saida_lornaviknorte, false, true, true, 1},
       }) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    ui.SetPrinterDialogDefaults(c.setup_ok, false, c.print_dialog_ok);
    EXPECT_EQ(c.silent, PrintSelection(c.layout, {1201}));
    EXPECT_EQ(c.setups_shown, static_cast<int>(ui.PrinterSetups().size()));
    EXPECT_TRUE(NothingPrinted());
    EXPECT_EQ("G", Situation(1201));
    EXPECT_EQ(1500, Counter(1));
    EXPECT_FALSE(form->RDprint4->Aberto());
    EXPECT_FALSE(form->RDprint->Aberto());
  }
  // The declined gate leaves RDprint4 as the host set it.
  EXPECT_EQ(80, form->RDprint4->TamanhoQteColunas);
}

TEST_F(LornavikTest, NumberFromTheCounter) {
  struct Case {
    int line;
    TLayoutRoutine layout;
    double counter, written;
    std::string printed;
    int number_line, stub_line;
  };
  for (const Case& c : std::vector<Case>{
           {__LINE__, &impressao_nota_saida_lornavik, 1500, 1501, "001501", 3, 62},
           // 1000000 would show 000000 on the narrow form: it is skipped.
           {__LINE__, &impressao_nota_saida_lornavik, 999999, 1000001, "000001", 3, 62},
           {__LINE__, &impressao_nota_saida_lornaviknorte, 999998, 999999, "999999", 2, 61},
       }) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    SetCounter(1, c.counter);
    EXPECT_FALSE(PrintSelection(c.layout, {1201}));
    EXPECT_EQ(c.written, InvoiceNumber(1201).AsFloat());
    EXPECT_EQ(c.written, Counter(1));
    EXPECT_EQ("I", Situation(1201));
    EXPECT_EQ(c.printed, At1(c.number_line, 86, 8));
    EXPECT_EQ(c.printed, At1(c.stub_line, 86, 8));
  }
}

TEST_F(LornavikTest, NumberRulesOfTheForms) {
  struct Case {
    int line;
    double numero;
    bool seis_ultimos;
    std::string texto;
    double depois_do_pulo;
  };
  for (const Case& c : std::vector<Case>{
           {__LINE__, 1501, true, "001501", 1501},
           {__LINE__, 999999, true, "999999", 999999},
           {__LINE__, 1000000, true, "000000", 1000001},
           {__LINE__, 1000001, true, "000001", 1000001},
           {__LINE__, 2000000, false, "2000000", 2000001},
           {__LINE__, 12345678, true, "345678", 12345678},
       }) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    EXPECT_EQ(c.texto, NumeroLornavik(c.numero, c.seis_ultimos));
    EXPECT_EQ(c.depois_do_pulo, PulaNumeroZerado(c.numero));
  }
}

// One job for the whole selection: a start number numbers the invoices 500,
// 501, 502 (each once), the counter follows the written numbers, and the
// running number ends after the last.
TEST_F(LornavikTest, StartNumberRunsThroughOneJob) {
  SetCounter(1, 100);
  EXPECT_FALSE(PrintSelection(&impressao_nota_saida_lornavik, {1201, 1202, 11}, 500));
  std::set<double> written;
  for (int key : {1201, 1202, 11}) {
    written.insert(InvoiceNumber(key).AsFloat());
    EXPECT_EQ("I", Situation(key)) << key;
  }
  EXPECT_EQ((std::set<double>{500, 501, 502}), written);
  EXPECT_EQ(502, Counter(1));
  EXPECT_EQ(503, form->NumeroNotaAtual);
  std::set<std::string> printed;
  for (int page = 1; page <= 3; ++page) printed.insert(Trim(PageAt(page, 3, 86, 8)));
  EXPECT_EQ((std::set<std::string>{"000500", "000501", "000502"}), printed);
  EXPECT_EQ(3, PageCount());
}

// Always written back, in preview too; an invoice printed before is a
// reprint: its stored number, nothing drawn, nothing written back.
TEST_F(LornavikTest, WritesBackAlsoInPreviewAndWhenPrintedBefore) {
  form->RDprint4->OpcoesPreview.Preview = true;
  EXPECT_FALSE(PrintSelection(&impressao_nota_saida_lornavik, {1201}));
  EXPECT_EQ(1, static_cast<int>(ui.PrintPreviews().size()));
  EXPECT_EQ(1501, InvoiceNumber(1201).AsFloat());
  EXPECT_EQ(1501, Counter(1));

  Run("update korva_mat.nota_saida set situacao = 'I', nota_saida = 77 where sequencial_nota_saida = 1201");
  EXPECT_FALSE(PrintSelection(&impressao_nota_saida_lornavik, {1201}));
  EXPECT_EQ(77, InvoiceNumber(1201).AsFloat());
  EXPECT_EQ(1501, Counter(1));
}

// An error ends the print with the report discarded: the invoices written
// back before it stay, the failing one is not written, nothing half-printed
// reaches the printer and no report stays open.
TEST_F(LornavikTest, ErrorDiscardsTheReport) {
  // Company 2 has no counter: no number the counter never gave is printed.
  Run("delete from korva_mat.nota_saida_sequencia where codigo_empresa = 2");
  Run("update korva_mat.nota_saida set nota_saida = 1 where sequencial_nota_saida = 1201");
  Run("update korva_mat.nota_saida set nota_saida = 2 where sequencial_nota_saida = 1203");
  EXPECT_THROW(PrintSelection(&impressao_nota_saida_lornavik, {1201, 1203}), Exception);
  EXPECT_EQ("I", Situation(1201));
  EXPECT_EQ(1501, InvoiceNumber(1201).AsFloat());
  EXPECT_EQ("G", Situation(1203));
  EXPECT_TRUE(NothingPrinted());
  EXPECT_FALSE(form->RDprint4->Aberto());
}

TEST_F(LornavikTest, ParametersNotOpenEndThePrint) {
  Select({1201});
  form->Q_Parametros->Close();
  EXPECT_THROW(Print(&impressao_nota_saida_lornavik), Exception);
  EXPECT_EQ("G", Situation(1201));
  EXPECT_EQ(1500, Counter(1));
  EXPECT_TRUE(NothingPrinted());
  EXPECT_FALSE(form->RDprint4->Aberto());
}

// Positions that follow the invoice's data; each case arranges its invoice.
TEST_F(LornavikTest, PositionsThatFollowTheData) {
  const std::string seis_linhas = [] {
    std::string t;
    for (int i = 0; i < 36; ++i) t += "aaaaaaaaa ";
    return t;
  }();
  struct Check {
    int line, column, length;
    std::string text;
  };
  struct Case {
    int line;
    const char* what;
    TLayoutRoutine layout;
    int key;
    std::function<void(LornavikTest&)> arrange;
    std::vector<Check> checks;
  };
  auto corpo_com_linhas = [](int linhas) {
    return [linhas](LornavikTest& t) {
      // The body text is one row of the item query, three products are there.
      t.Run("update korva_mat.nota_saida set observacao_corpo = 'TEXTO DO CORPO' "
            "where sequencial_nota_saida = 1202");
      t.AddItems(1202, linhas - 4);
    };
  };
  auto categoria_210 = [](LornavikTest& t) {
    t.Run("insert into korva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, serie, "
          "especie) values (210, 'Transferência de gado', 1, '1', 'NF')");
    t.Run("update korva_mat.nota_saida set sequencial_categoria_pedido = 210 where sequencial_nota_saida = 1201");
  };
  // The order is paid by cheque: no due dates print.
  auto cheque = [](LornavikTest& t) {
    t.Run("update korva_ven.pedido set id_especie_cobranca = 2 where sequencial_pedido = 1201");
  };
  const auto lornavik = &impressao_nota_saida_lornavik;
  const auto norte = &impressao_nota_saida_lornaviknorte;
  const std::vector<Case> cases = {
      {__LINE__, "nine rows", lornavik, 1202, corpo_com_linhas(9), {{35, 11, 14, "TEXTO DO CORPO"}}},
      {__LINE__, "ten rows", lornavik, 1202, corpo_com_linhas(10), {{35, 11, 14, "TEXTO DO CORPO"}}},
      {__LINE__, "eleven rows", lornavik, 1202, corpo_com_linhas(11), {{36, 11, 14, "TEXTO DO CORPO"}, {35, 11, 14, ""}}},
      {__LINE__, "thirteen rows", lornavik, 1202, corpo_com_linhas(13), {{37, 11, 14, "TEXTO DO CORPO"}}},
      {__LINE__, "thirteen rows, north", norte, 1202, corpo_com_linhas(13), {{36, 11, 14, "TEXTO DO CORPO"}}},
      {__LINE__, "six observation lines", lornavik, 1201,
       [&](LornavikTest& t) {
         t.Run("update korva_mat.observacao_nota_saida set observacao = :o where sequencial_nota_saida = 1201",
               {{"O", Variant(seis_linhas)}});
       },
       {{53, 2, 60, Trim(seis_linhas.substr(0, 60))}, {56, 2, 10, "aaaaaaaaa"}, {57, 1, 10, "OS BOVINOS"}}},
      {__LINE__, "six observation lines, north", norte, 1201,
       [&](LornavikTest& t) {
         cheque(t);
         t.Run("update korva_mat.observacao_nota_saida set observacao = :o where sequencial_nota_saida = 1201",
               {{"O", Variant(seis_linhas)}});
       },
       {{55, 2, 10, "aaaaaaaaa"}, {56, 1, 10, "OS BOVINOS"}}},
      {__LINE__, "carrier tax id masked", lornavik, 1201, {}, {{46, 75, 20, "18.236.120/0001-58"}}},
      {__LINE__, "carrier tax id bare", norte, 1201, {}, {{45, 75, 20, "18236120000158"}}},
      {__LINE__, "person's CPF", lornavik, 1202, {}, {{11, 62, 20, "529.982.247-25"}}},
      {__LINE__, "company 1, category 210: no declaration", lornavik, 1201, categoria_210,
       {{57, 1, 40, ""}, {58, 1, 40, ""}}},
      {__LINE__, "company 2: its own declaration", lornavik, 1203, {}, {{58, 1, 12, "GOIANIA - GO"}}},
      {__LINE__, "due dates above the declaration", norte, 1203, {}, {{55, 1, 40, "Venc. 09/04/2024  23/04/2024"}}},
      {__LINE__, "due dates without declaration", norte, 1201,
       [&](LornavikTest& t) {
         categoria_210(t);
         t.Run("update korva_ven.pedido set id_especie_cobranca = 1201 where sequencial_pedido = 1201");
       },
       {{57, 1, 40, "Venc. 16/04/2024"}, {55, 1, 40, ""}}},
      {__LINE__, "no due dates for other collection kinds", norte, 1201, cheque, {{55, 1, 40, ""}, {57, 1, 9, "RIO VERDE"}}},
      {__LINE__, "seal line", lornavik, 1201,
       [](LornavikTest& t) { t.Run("update korva_ven.parametros set utiliza_selo_fiscal = 1 where codigo_empresa = 1"); },
       {{16, 10, 60, "ESTA NF ACOMPANHA SELO FISCAL N. GO-0098812"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line << ": " << c.what);
    TearDown();
    SetUp();
    if (c.arrange) c.arrange(*this);
    EXPECT_FALSE(PrintSelection(c.layout, {c.key}));
    for (const Check& check : c.checks)
      EXPECT_EQ(check.text, At1(check.line, check.column, check.length))
          << "line " << check.line << ", column " << check.column;
  }
}

// Under "METODO_E" the items come from Q_Item_Nota_MetodoC's text; under any
// other method Q_Item_Nota keeps the text it has.
TEST_F(LornavikTest, ItemTextFollowsTheBillingMethod) {
  for (const char* metodo : {"METODO_E", "METODO_C"}) {
    SCOPED_TRACE(metodo);
    TearDown();
    SetUp();
    Run("update korva.config_korva set calculo_faturamento = :m", {{"M", Variant(metodo)}});
    const std::string antes = form->Q_Item_Nota->SQL().Text();
    EXPECT_FALSE(PrintSelection(&impressao_nota_saida_lornaviknorte, {1201}));
    const std::string esperado =
        std::string(metodo) == "METODO_E" ? form->Q_Item_Nota_MetodoC->SQL().Text() : antes;
    EXPECT_EQ(esperado, form->Q_Item_Nota->SQL().Text());
  }
}

TEST(LornavikWrapTest, BreaksAtBlanksAndTabs) {
  struct Case {
    int line;
    std::string texto;
    int largura;
    std::vector<std::string> linhas;
  };
  for (const Case& c : std::vector<Case>{
           {__LINE__, "", 10, {}},
           {__LINE__, "curto", 10, {"curto"}},
           {__LINE__, "aaaa bbbb cccc", 10, {"aaaa bbbb ", "cccc"}},
           // A blank just past the width still ends its line.
           {__LINE__, "aaaa\tbbbb cccc", 9, {"aaaa\tbbbb ", "cccc"}},
           {__LINE__, "aaaa\tbbbb cccc", 8, {"aaaa\t", "bbbb ", "cccc"}},
           {__LINE__, "palavralonga x", 5, {"palavralonga ", "x"}},
           {__LINE__, "ção ção ção", 8, {"ção ção ", "ção"}},
       }) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    EXPECT_EQ(c.linhas, QuebraTexto(c.texto, c.largura));
  }
}

}  // namespace
