// The Senquiro return layout (its sheets: golden_test.cpp): each return's
// own rural property, the company's next number drawn under the numbering
// lock and stored with the printed state and the batches' document, and the
// numbering faults it keeps out: 0 never stamped on the batches, no number drawn for a return that is
// not written back, no report left after a refusal or an error.
#include <string>

#include "tests/layouts/returns_fixture.h"

namespace {

class ReturnSenquiroTest : public ReturnLayoutTest {
 protected:
  Variant EntryNumber(int key) { return ReturnColumn("numero_nota_entrada", key); }
  // The document of the demo batches of return 9601, in their order.
  std::string BatchDocuments() {
    std::string out;
    for (int k : {9601, 9602, 9603}) {
      const Variant d = Value("select documento from korva_ven.conta_corrente_produto where sequencial_conta_corrente = :k",
                              {{"K", Variant(k)}});
      out += (d.IsNull() ? std::string("-") : d.AsString()) + ";";
    }
    return out;
  }
};

TEST_F(ReturnSenquiroTest, EachReturnPrintsItsOwnRuralPropertyOrItsCustomer) {
  SelectReturns({9601, 9602});
  EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_senquiro));
  EXPECT_EQ("Fazenda Santa Clara-Rodovia MT-343, Km 27", PageAt(1, 12, 2, 41));
  EXPECT_EQ("Barra do Bugres", PageAt(1, 14, 2, 15));
  // 9602's invoice names none: its customer's address, on both of its sheets.
  for (int page : {2, 3}) {
    EXPECT_EQ("Rua Engenheiro Portela 418", PageAt(page, 12, 2, 26)) << page;
    EXPECT_EQ("Anapolis", PageAt(page, 14, 2, 8)) << page;
  }
}

TEST_F(ReturnSenquiroTest, ReturnWithoutReferencedInvoicesPrintsNoItemRow) {
  SelectReturns({9604});
  EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_senquiro));
  const auto pages = Pages();
  ASSERT_EQ(1u, pages.size());
  for (int line = 22; line <= 35; ++line) EXPECT_EQ("", Trim(PageAt(1, line, 1, 140))) << line;
  EXPECT_EQ("000121", PageAt(1, 61, 5, 6));
}

// How a return is numbered and what is written for it.
struct NumberingCase {
  const char* name;
  const char* setup;       // statement run before the print ("" : none)
  const char* foot;        // the number at the foot of the sheet
  double stored;           // NUMERO_NOTA_ENTRADA afterwards (0: null)
  const char* state;       // the return's state afterwards
  double counter;          // company 5's counter afterwards
  const char* documents;   // the batches' documents afterwards
};
void PrintTo(const NumberingCase& c, std::ostream* os) { *os << c.name; }

class SenquiroNumberingTest : public ReturnSenquiroTest, public ::testing::WithParamInterface<NumberingCase> {};

TEST_P(SenquiroNumberingTest, NumbersOnlyWhatItStores) {
  const NumberingCase& c = GetParam();
  if (*c.setup) Run(c.setup);
  SelectReturns({9601});
  EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_senquiro));
  EXPECT_EQ(c.foot, Trim(PageAt(1, 61, 5, 7)));
  if (c.stored == 0) {
    EXPECT_TRUE(EntryNumber(9601).IsNull());
  } else {
    EXPECT_EQ(c.stored, EntryNumber(9601).AsFloat());
  }
  EXPECT_EQ(c.state, ReturnState(9601));
  EXPECT_EQ(c.counter, Counter(5));
  EXPECT_EQ(c.documents, BatchDocuments());
}

INSTANTIATE_TEST_SUITE_P(
    Senquiro, SenquiroNumberingTest,
    ::testing::Values(
        NumberingCase{"next_number", "", "000121", 121, "I", 121, "121;121;121;"},
        // The forms carry their own number: 0 printed, nothing drawn, and the
        // batches keep their document.
        NumberingCase{"forms_with_their_number", "update korva.config_korva set controla_formulario = 1", "000000", 0,
                      "I", 120, "-;-;-;"},
        // A return of type T keeps its entry invoice's number, and so does one
        // whose entry invoice is cancelled: no fresh number is drawn.
        NumberingCase{"type_t", "update korva_ven.devolucao_cliente set tipo_nota = 'T' where id_devolucao_cliente = 9601",
                      "004201", 0, "I", 120, "4201;4201;4201;"},
        NumberingCase{"cancelled_entry_invoice",
                      "update korva_mat.nota_entrada set situacao = 'C' where sequencial_nota_entrada = 9601", "004201",
                      0, "I", 120, "4201;4201;4201;"},
        // Printed before: its stored number again, nothing written.
        NumberingCase{"printed_before",
                      "update korva_ven.devolucao_cliente set situacao = 'I' where id_devolucao_cliente = 9601",
                      "004201", 0, "I", 120, "-;-;-;"},
        // A next number whose last six digits are zeros gives way to the next.
        NumberingCase{"zeroed_number",
                      "update korva_mat.nota_saida_sequencia set sequencia_nota = 999999 where codigo_empresa = 5",
                      "1000001", 1000001, "I", 1000001, "1000001;1000001;1000001;"}),
    [](const ::testing::TestParamInfo<NumberingCase>& info) { return info.param.name; });

// A refusal or an error: no report is left and nothing of the return is written.
struct FailureCase {
  const char* name;
  const char* trigger;  // created on the file before the print ("" : none)
  const char* setup;
  const char* message;  // part of the error that ends the run
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class SenquiroFailureTest : public ReturnSenquiroTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SenquiroFailureTest, LeavesNoReportAndNothingWritten) {
  const FailureCase& c = GetParam();
  if (*c.trigger) host->Execute(c.trigger, {});
  if (*c.setup) Run(c.setup);
  SelectReturns({9601});
  try {
    PrintReturns(&impressao_nota_devolucao_senquiro);
    ADD_FAILURE() << "the run went on";
  } catch (const Exception& e) {
    EXPECT_NE(std::string::npos, e.Message.find(c.message)) << e.Message;
  }
  EXPECT_FALSE(devolucao->RDprint1->Aberto());
  EXPECT_TRUE(NothingPrinted());
  EXPECT_EQ("G", ReturnState(9601));
  EXPECT_TRUE(EntryNumber(9601).IsNull());
  EXPECT_EQ("-;-;-;", BatchDocuments());
  if (!*c.setup) {
    EXPECT_EQ(120, Counter(5));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Senquiro, SenquiroFailureTest,
    ::testing::Values(
        FailureCase{"company_without_counter", "",
                    "delete from korva_mat.nota_saida_sequencia where codigo_empresa = 5", "A empresa 5"},
        // The batches' update fails after the page is placed: the number, the
        // printed state and the counter go back with it.
        FailureCase{"failing_batch_update",
                    "CREATE TRIGGER T_FALHA BEFORE UPDATE ON \"KORVA_VEN.CONTA_CORRENTE_PRODUTO\" "
                    "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END",
                    "", "falha simulada"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
