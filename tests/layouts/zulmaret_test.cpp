// The Zulmaret layouts on the demo invoices 1300-1303 of company 1: page
// breaks by row count, the own numbering before printing (counter, start
// number, printed before, the six-digit wrap), the refusal of a selection
// list that is not whole numbers, and what an error leaves.
#include <cstdlib>
#include <set>

#include "layouts/outgoing/listed_invoices.h"
#include "tests/layouts/layouts_fixture.h"
#include "tests/layouts/zulmaret_rows.h"

namespace {

class ZulmaretTest : public LayoutTest {
 protected:
  void SetRows1301(int rows) { SetRowsOfInvoice1301(*host, rows); }
  int Count(const std::string& text) const {
    int n = 0;
    const std::string all = PageText();
    for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
    return n;
  }
};

// Rows of invoice 1301 kept: the pages, the "A TRANSPORTAR" lines and where
// the first row of page 2 goes. A page holds 20 rows, 19 after a carried total.
TEST_F(ZulmaretTest, PageBreaksFollowTheRowCount) {
  struct Case {
    int line;
    int rows;
    size_t pages;
    int carry_lines;
    bool observation = false;  // an ICMS-group observation row after the products
  };
  const std::vector<Case> cases = {
      {__LINE__, 20, 1, 0},
      {__LINE__, 21, 2, 1},
      // An observation row takes two page rows: page 2 fills with 17 rows and it.
      {__LINE__, 38, 2, 1},
      {__LINE__, 37, 3, 2, true},
      // The page count comes from the rows: one page foreseen, no break at all.
      {__LINE__, 19, 1, 0, true},
      // 20 + 19 rows fill two pages: the totals go to a third page of their own.
      {__LINE__, 39, 3, 2},
      {__LINE__, 40, 3, 2},
      {__LINE__, 45, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line << ": " << c.rows << " rows");
    TearDown();
    SetUp();
    SetRows1301(c.rows);
    if (c.observation)
      Run("update korva_mat.observacao_nota_saida set sequencial_grupo_icms = 1 "
          "where sequencial_nota_saida = 1301");
    Select({1301});
    EXPECT_FALSE(Print(&impressao_nota_saida_zulmaret));
    EXPECT_EQ(c.pages, static_cast<size_t>(PageCount()));
    EXPECT_EQ(c.carry_lines, Count("A TRANSPORTAR....    "));
    if (c.rows == 21) {
      ASSERT_EQ(2, PageCount());
      EXPECT_EQ("A TRANSPORTAR....    20.100,00", PageAt(1, 39, 32, 30));
      EXPECT_EQ("******", PageAt(1, 41, 24, 6));
      EXPECT_EQ("DE TRANSPORTE .....  20.100,00", PageAt(2, 19, 32, 30));
      EXPECT_NE("", Trim(PageAt(2, 20, 24, 10))) << "row 21 belongs at line 20";
      EXPECT_EQ("22.110,00", Trim(PageAt(2, 41, 105, 21)));  // totals on the last page
    }
  }
}

struct NumberCase {
  int line;
  double start;
  double counter_before;
  std::vector<std::string> printed;  // number text of each invoice, in print order
  double counter_after;
  bool written;
};

// The keys have no number yet: the header's order (NOTA_SAIDA) leaves them in key order.
TEST_F(ZulmaretTest, NumberingBeforePrinting) {
  const std::vector<NumberCase> cases = {
      {__LINE__, 0, 1500, {"1501", "1502", "1503"}, 1503, true},
      {__LINE__, 500, 1500, {"500", "501", "502"}, 1500, false},
      // 1000000 is skipped: its last six digits read 0.
      {__LINE__, 0, 999999, {"000001", "000002", "000003"}, 1000003, true},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    SetCounter(1, c.counter_before);
    Select({1300, 1302, 1303});
    EXPECT_FALSE(Print(&impressao_nota_saida_zulmaret, c.start));
    std::vector<std::string> printed;
    for (int page = 1; page <= PageCount(); ++page) printed.push_back(Trim(PageAt(page, 3, 130, 8)));
    EXPECT_EQ(c.printed, printed);
    EXPECT_EQ(c.counter_after, Counter(1));
    for (int key : {1300, 1302, 1303}) {
      EXPECT_EQ(c.written ? "I" : "G", Situation(key)) << key;
      EXPECT_EQ(c.written, !InvoiceNumber(key).IsNull()) << key;
    }
    if (c.start > 0) { EXPECT_EQ(c.start + 3, form->NumeroNotaAtual); }
    EXPECT_FALSE(host->InTransaction()) << "the numbering lock outlived the print";
  }
  // The titles follow the number written back.
  EXPECT_EQ("1000001-1",
            Value("select numero_titulo from korva_fin.titulo_receber where sequencial_titulo_receber = 1300")
                .AsString());
}

TEST_F(ZulmaretTest, PrintedInvoiceKeepsItsNumberAndIsNotWrittenAgain) {
  Run("update korva_mat.nota_saida set situacao = 'I', nota_saida = 1234 where sequencial_nota_saida = 1303");
  const double counter = Counter(1);
  Select({1303});
  EXPECT_FALSE(Print(&impressao_nota_saida_zulmaret));
  EXPECT_EQ("1234", Trim(At(3, 130, 8)));
  EXPECT_EQ("1234", Trim(At(64, 124, 8)));
  EXPECT_EQ(counter, Counter(1));
}

TEST_F(ZulmaretTest, SelectionListMustBeWholeNumbers) {
  const std::vector<std::pair<int, std::string>> refused = {
      {__LINE__, "1300) OR (1=1"}, {__LINE__, "1300,,1303"}, {__LINE__, "1300 1303"},
      {__LINE__, "-1300"},         {__LINE__, "1300.5"},     {__LINE__, ","},
      {__LINE__, "1300,"},         {__LINE__, "SELECT NUMERO FROM KORVA.CLAUSULA_IN"},
  };
  const double counter = Counter(1);
  for (const auto& [line, lista] : refused) {
    SCOPED_TRACE(testing::Message() << "case at line " << line << ": " << lista);
    form->ListaNotasSelecionadas = lista;
    try {
      TLibraryScope scope;
      impressao_nota_saida_zulmaret(form.get());
      ADD_FAILURE() << "accepted";
    } catch (const EAbort&) {
      ADD_FAILURE() << "ended silently";
    } catch (const Exception& e) {
      EXPECT_NE(std::string::npos, e.Message.find("Lista de notas selecionadas inválida")) << e.Message;
    }
    EXPECT_FALSE(form->Q_Imprime_Nota->Active());
  }
  EXPECT_TRUE(NothingPrinted());
  EXPECT_EQ(counter, Counter(1));
  EXPECT_EQ("1300,1303", ListaDeChavesValidada(" 1300 , 1303 "));
  EXPECT_EQ("", ListaDeChavesValidada(""));
}

TEST_F(ZulmaretTest, FailureInTheNumberingRollsBackAndDiscardsTheReport) {
  // The second invoice belongs to a company without a counter.
  Run("update korva_mat.nota_saida set codigo_empresa = 5 where sequencial_nota_saida = 1303");
  Run("delete from korva_mat.nota_saida_sequencia where codigo_empresa = 5");
  const double counter = Counter(1);
  Select({1300, 1303});
  try {
    Print(&impressao_nota_saida_zulmaret);
    ADD_FAILURE() << "no error for a company without a counter";
  } catch (const Exception& e) {
    EXPECT_NE(std::string::npos, e.Message.find("não possui sequência de numeração")) << e.Message;
  }
  EXPECT_EQ(counter + 1, InvoiceNumber(1300).AsFloat());  // numbered before stays numbered
  EXPECT_EQ("I", Situation(1300));
  EXPECT_TRUE(InvoiceNumber(1303).IsNull());
  EXPECT_EQ("G", Situation(1303));
  EXPECT_EQ(counter + 1, Counter(1));
  EXPECT_FALSE(form->RDprint1->Aberto());
  EXPECT_FALSE(host->InTransaction());
  EXPECT_TRUE(NothingPrinted()) << "the discarded report reached the printer";
}

// The customer's tax id: by its kind, and in the newer form also by the
// rural property's tax id.
TEST_F(ZulmaretTest, CustomerTaxIdMask) {
  struct Case {
    int line;
    TLayoutRoutine layout;
    int key;
    std::string shown;
    const char* prepare = "";
  };
  const std::vector<Case> cases = {
      {__LINE__, &impressao_nota_saida_zulmaret, 1300, "33.456.789/0001-49"},
      // A person billed at a rural property: the property's tax id, under the
      // person's mask in Zulmaret and under the company mask in ZulmaretNovo.
      {__LINE__, &impressao_nota_saida_zulmaret, 1302, "182.736.450-00"},
      {__LINE__, &ImpressaoNotaSaidaZulmaretNovo, 1302, "18.273.645/0001-63"},
      {__LINE__, &ImpressaoNotaSaidaZulmaretNovo, 1303, "33.456.789/0001-49"},
      {__LINE__, &ImpressaoNotaSaidaZulmaretNovo, 1302, "528.403.176-80",
       "update korva_mat.nota_saida set id_propriedade_rural = null where sequencial_nota_saida = 1302"},
      // Customers abroad have no tax id: only the mask's separators remain.
      {__LINE__, &impressao_nota_saida_zulmaret, 1303, "../-",
       "update korva_fin.cliente set uf = 'EX' where codigo_cliente = 9400"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    if (*c.prepare) Run(c.prepare);
    Select({c.key});
    EXPECT_FALSE(Print(c.layout));
    EXPECT_EQ(c.shown, Trim(At(11, 101, 18)));
  }
}

}  // namespace
