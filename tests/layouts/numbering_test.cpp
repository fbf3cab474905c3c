// Numbering and write-back of the outgoing-invoice sequence, on the demo
// invoices of company 4 (keys 21, 22, 23) through the Lemmadi layout and
// company 1 through Dravenko: next numbers, start numbers, preview, printed
// invoices, titles, a company without a counter, and what a refusal or an
// error leaves behind (no lock, no open report, nothing written). Every
// case runs on both engines.
#include <set>

#include "layouts/common/invoice_numbering.h"
#include "layouts/common/invoice_write_back.h"
#include "tests/layouts/layouts_fixture.h"

using NumberingTest = OnBothEngines<LayoutTest>;

namespace {

TEST_P(NumberingTest, NextNumbersFollowTheCounterAndWriteBack) {
  const double counter = Counter(4);
  Select({21, 22, 23});
  EXPECT_FALSE(Print(&impressao_nota_saida_dravenko_lemmadi));
  std::set<double> numbers;
  for (int key : {21, 22, 23}) {
    numbers.insert(InvoiceNumber(key).AsFloat());
    EXPECT_EQ("I", Situation(key)) << key;
  }
  EXPECT_EQ((std::set<double>{counter + 1, counter + 2, counter + 3}), numbers);
  EXPECT_EQ(counter + 3, Counter(4));
  EXPECT_FALSE(host->InTransaction()) << "the numbering lock outlived the print";
}

struct StartCase {
  int line;
  double counter_before;
  double start;
  double counter_after;
};

TEST_P(NumberingTest, StartNumberRunsOnAndNeverLowersTheCounter) {
  const std::vector<StartCase> cases = {
      {__LINE__, 100, 500, 502},    // the counter follows the written numbers
      {__LINE__, 8000, 500, 8000},  // a start number below the counter leaves it
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    SetCounter(4, c.counter_before);
    Select({21, 22, 23});
    EXPECT_FALSE(Print(&impressao_nota_saida_dravenko_lemmadi, c.start));
    std::set<double> numbers;
    for (int key : {21, 22, 23}) numbers.insert(InvoiceNumber(key).AsFloat());
    EXPECT_EQ((std::set<double>{c.start, c.start + 1, c.start + 2}), numbers);
    EXPECT_EQ(c.start + 3, form->NumeroNotaAtual);
    EXPECT_EQ(c.counter_after, Counter(4));
  }
}

TEST_P(NumberingTest, PreviewShowsNumbersWritesNothingAndRenumbersTitles) {
  struct Case {
    int line;
    double start;
    double shown_offset;  // the number shown: start, or counter + this when no start
  };
  for (const Case& c : std::vector<Case>{{__LINE__, 500, 0}, {__LINE__, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    const double counter = Counter(4);
    for (int i = 0; i < 3; ++i)
      ui.ExpectPrinterSetup(true, [](PrinterSetupRequest& r) { r.preview = true; });
    Select({21, 22, 23});
    EXPECT_FALSE(Print(&impressao_nota_saida_dravenko_lemmadi, c.start));
    const double shown = c.start > 0 ? c.start : counter + c.shown_offset;
    const std::string number = FormatFloat("000000", shown);
    ASSERT_EQ(3u, ui.PrintPreviews().size());
    for (const PrintPreviewRequest& preview : ui.PrintPreviews()) {
      EXPECT_FALSE(preview.print_button_enabled);
      ASSERT_FALSE(preview.pages.empty());
      EXPECT_NE(std::string::npos, preview.pages[0].find(number)) << preview.pages[0].substr(0, 400);
    }
    for (int key : {21, 22, 23}) {
      EXPECT_TRUE(InvoiceNumber(key).IsNull()) << key;
      EXPECT_EQ("G", Situation(key)) << key;
    }
    EXPECT_EQ(counter, Counter(4));
    // Titles of unprinted invoices carry the number shown, in preview too.
    EXPECT_EQ(FloatToStr(shown) + "-1",
              Value("select numero_titulo from korva_fin.titulo_receber where sequencial_titulo_receber = 107")
                  .AsString());
  }
}

TEST_P(NumberingTest, PrintedInvoiceIsPrintedAgainButNotWrittenBack) {
  Run("update korva_mat.nota_saida set situacao = 'I', nota_saida = 777 where sequencial_nota_saida = 22");
  Run("update korva_fin.titulo_receber set numero_titulo = '777-1' where sequencial_titulo_receber = 107");
  const double counter = Counter(4);
  Select({22});
  EXPECT_FALSE(Print(&impressao_nota_saida_dravenko_lemmadi));
  EXPECT_EQ("000777", At(3, 120, 6));                              // printed with its stored number
  EXPECT_EQ("777-1", At(17, 12, 5));                               // its titles keep theirs
  EXPECT_EQ(777, InvoiceNumber(22).AsFloat());
  EXPECT_EQ(counter, Counter(4));
  EXPECT_FALSE(host->InTransaction());
}

TEST_P(NumberingTest, WriteBackRenumbersTitlesKeepingTheirInstalment) {
  SetCounter(4, 456);
  Run("update korva_fin.titulo_receber set numero_titulo = '123-2' where sequencial_titulo_receber = 108");
  Select({22});
  EXPECT_FALSE(Print(&impressao_nota_saida_dravenko_lemmadi));
  EXPECT_EQ(457, InvoiceNumber(22).AsFloat());
  EXPECT_EQ("457-2",
            Value("select numero_titulo from korva_fin.titulo_receber where sequencial_titulo_receber = 108")
                .AsString());
  EXPECT_EQ("457-2", At(17, 79, 5));  // printed under the new number
}

TEST_P(NumberingTest, CompanyWithoutCounterIsRefusedBeforeAnythingIsPrinted) {
  Run("delete from korva_mat.nota_saida_sequencia where codigo_empresa = 5");
  Select({31});
  try {
    Print(&impressao_nota_saida_dravenko_parvik);
    ADD_FAILURE() << "no error for a company without a counter";
  } catch (const Exception& e) {
    EXPECT_NE(std::string::npos, e.Message.find("não possui sequência de numeração")) << e.Message;
  }
  EXPECT_TRUE(InvoiceNumber(31).IsNull());
  EXPECT_EQ("G", Situation(31));
  EXPECT_TRUE(NothingPrinted());
  EXPECT_FALSE(form->RDprint->Aberto());
  EXPECT_FALSE(host->InTransaction());
}

// After the refusal: no lock, no open report, nothing written; the next
// print runs without a misuse message, and invoices before it stay written.
TEST_P(NumberingTest, ItemLimitRefusalLeavesNothingBehind) {
  const double counter = Counter(2);
  Select({41});
  ui.ExpectDialog("A nota possui mais itens que o permitido!", mrOk);
  EXPECT_TRUE(Print(&impressao_nota_saida_dravenko));
  ASSERT_EQ(1u, ui.Dialogs().size());
  EXPECT_EQ(mtInformation, ui.Dialogs()[0].request.type);
  EXPECT_TRUE(InvoiceNumber(41).IsNull());
  EXPECT_EQ(counter, Counter(2));
  EXPECT_FALSE(form->RDprint->Aberto());
  EXPECT_FALSE(host->InTransaction());

  // Another session can take the lock at once (the refusal released it).
  auto other = OpenSession({{"BUSY TIMEOUT", "0"}});
  other->Begin();
  auto lock = oracle::Translate("Begin \nlock table korva_mat.nota_saida_sequencia in exclusive mode; \nEnd; ",
                                other->GetCatalog(), other->Dialect());
  EXPECT_NO_THROW(oracle::Run(*lock, *other, {}));
  other->Rollback();

  Select({11});
  EXPECT_FALSE(Print(&impressao_nota_saida_dravenko));
  EXPECT_EQ(1u, ui.Dialogs().size()) << "the next print met a misuse message";
  EXPECT_EQ("I", Situation(11));
}

TEST_P(NumberingTest, FailedWriteBackReleasesTheLockAndKeepsEarlierInvoices) {
  // The second invoice would get the number that invoice 32, moved to the same company,
  // series and kind already has: its write-back breaks the unique key.
  const double counter = Counter(4);
  Run("update korva_mat.nota_saida set situacao = 'I', nota_saida = :n, serie = "
      "(select k.serie from korva_ven.categoria_pedido k where k.sequencial_categoria_pedido = 1), "
      "especie = (select k.especie from korva_ven.categoria_pedido k where k.sequencial_categoria_pedido = 1) "
      "where sequencial_nota_saida = 32",
      {{"N", Variant(counter + 2)}});
  Run("update korva_mat.nota_saida set codigo_empresa = 4 where sequencial_nota_saida = 32");
  Select({21, 23});
  // The unique key's error is told as a number another invoice holds.
  EXPECT_THROW(Print(&impressao_nota_saida_dravenko_lemmadi), Exception);
  // The first invoice stays written back; the second is not written at all.
  const Variant first = InvoiceNumber(21), second = InvoiceNumber(23);
  EXPECT_EQ(1, first.IsNull() + second.IsNull());
  EXPECT_EQ(counter + 1, (first.IsNull() ? second : first).AsFloat());
  EXPECT_EQ("G", Situation(first.IsNull() ? 21 : 23));
  EXPECT_EQ(counter + 1, Counter(4));
  EXPECT_FALSE(host->InTransaction());
  EXPECT_FALSE(form->RDprint->Aberto());
}

TEST_P(NumberingTest, CancelledSetupPrintsAndNumbersNothing) {
  const double counter = Counter(4);
  ui.ExpectPrinterSetup(false);
  Select({21, 22});
  EXPECT_TRUE(Print(&impressao_nota_saida_dravenko_lemmadi));
  EXPECT_TRUE(NothingPrinted());
  EXPECT_EQ(counter, Counter(4));
  EXPECT_TRUE(InvoiceNumber(21).IsNull());
  EXPECT_EQ("410-1",
            Value("select numero_titulo from korva_fin.titulo_receber where sequencial_titulo_receber = 104")
                .AsString());
}

}  // namespace

namespace {

// With a write-back to follow, the titles are renumbered inside the lock's
// transaction: no other session can write meanwhile, and a print that ends
// before the write-back (Libera, or a killed process) leaves the titles as
// they were and the number free.
TEST_P(NumberingTest, TitlesAreRenumberedInsideTheLocksTransaction) {
  const double counter = Counter(4);
  auto other = OpenSession({{"BUSY TIMEOUT", "0"}});
  TLibraryScope scope;
  TNumeracaoNotaSaida numeracao;
  const double numero = numeracao.Reserva(4, /*manter=*/true, [&](double n) {
    Run("update korva_fin.titulo_receber set numero_titulo = :n || '-1' where sequencial_titulo_receber = 107",
        {{"N", Variant(n)}});
  });
  EXPECT_EQ(counter + 1, numero);
  EXPECT_TRUE(numeracao.Mantido());
  EXPECT_TRUE(host->InTransaction()) << "the number is not held under the lock";
  auto step = oracle::Translate(
      "update korva_mat.nota_saida_sequencia set sequencia_nota = sequencia_nota + 1 where codigo_empresa = 4",
      other->GetCatalog(), other->Dialect());
  EXPECT_THROW(oracle::Run(*step, *other, {}), EDatabaseError) << "another session wrote under the lock";
  EXPECT_EQ(FloatToStr(numero) + "-1",
            Value("select numero_titulo from korva_fin.titulo_receber where sequencial_titulo_receber = 107")
                .AsString());
  numeracao.Libera();
  EXPECT_FALSE(host->InTransaction());
  EXPECT_EQ("411-1",
            Value("select numero_titulo from korva_fin.titulo_receber where sequencial_titulo_receber = 107")
                .AsString());
  EXPECT_EQ(counter, Counter(4));
}

// The invoice's state re-read under the lock brings its company's next
// number along; the number drawn is still the company asked for (an invoice
// of another company brings another counter) and never one read under a
// lock since released.
TEST_P(NumberingTest, NextNumberReadWithTheStateIsOnlyTheCompanysUnderTheSameLock) {
  SetCounter(1, 5000);
  SetCounter(4, 6000);
  TLibraryScope scope;
  TNumeracaoNotaSaida numeracao;
  auto estado = [](double nota) { return [nota] { return LeEstadoNota(nota).Impressa(); }; };
  EXPECT_EQ(6001, numeracao.Reserva(4, /*manter=*/false, {}, estado(22)));
  EXPECT_EQ(6001, numeracao.Reserva(4, /*manter=*/false, {}, estado(11)));  // invoice 11: company 1
  ASSERT_TRUE(numeracao.Toma(estado(22)));
  numeracao.Libera();
  SetCounter(4, 7000);
  EXPECT_EQ(7001, numeracao.Reserva(4, /*manter=*/false));
  EXPECT_FALSE(host->InTransaction());
}

}  // namespace

namespace {

// A number the invoice column cannot hold exactly (past fifteen digits, or
// not whole), a counter's number past the six digits the form's field prints
// (a layout printing the last six digits numbers on) or such a start number
// is refused before anything is written: no title, no number, no counter, no
// page; a counter at its last number still gives it.
TEST_P(NumberingTest, NumbersTheInvoiceCannotHoldAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    int line;
    TLayoutRoutine layout;
    int key;
    double counter;
    double start;
    const char* error;  // part of the message; nullptr: printed with the counter's next
  };
  const std::vector<Case> cases = {
      {__LINE__, &impressao_nota_saida_dravenko_lemmadi, 22, 9223372036854775807.0, 0, "não dá um próximo número válido"},
      {__LINE__, &impressao_nota_saida_dravenko_lemmadi, 22, kMaiorNumeroNota, 0, "não dá um próximo número válido"},
      {__LINE__, &impressao_nota_saida_dravenko_lemmadi, 22, 8000.5, 0, "não dá um próximo número válido"},
      {__LINE__, &impressao_nota_saida_zulmaret, 1301, kMaiorNumeroNota, 0, "não dá um próximo número válido"},
      {__LINE__, &impressao_nota_saida_zulmaret, 1301, kMaiorNumeroNota - 1, 0, nullptr},
      // The six-digit number field of the forms: 999999 is the last number.
      {__LINE__, &impressao_nota_saida_dravenko_lemmadi, 22, 999998, 0, nullptr},
      {__LINE__, &impressao_nota_saida_dravenko_lemmadi, 22, 999999, 0, "não cabe no campo de número do formulário"},
      {__LINE__, &impressao_nota_saida_lornaviknorte, 1201, 999999, 0, "não cabe no campo de número do formulário"},
      {__LINE__, &impressao_nota_saida_dravenko_lemmadi, 22, 8000, 1000000, "Número inicial inválido"},
      {__LINE__, &impressao_nota_saida_dravenko_lemmadi, 22, 8000, 9223372036854775807.0, "Número inicial inválido"},
      {__LINE__, &impressao_nota_saida_zulmaret, 1301, 1500, 1000000, "Número inicial inválido"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    const int company = static_cast<int>(
        Value("select codigo_empresa from korva_mat.nota_saida where sequencial_nota_saida = :k", {{"K", Variant(c.key)}})
            .AsInteger());
    SetCounter(company, c.counter);
    const std::string titles_before =
        Value("select min(numero_titulo) from korva_fin.titulo_receber t, korva_fin.relacionamento_titulo_receber r "
              "where r.sequencial_titulo_receber = t.sequencial_titulo_receber and r.sequencial_nota_saida = :k",
              {{"K", Variant(c.key)}})
            .AsString();
    Select({c.key});
    if (c.error == nullptr) {
      EXPECT_FALSE(Print(c.layout, c.start));
      EXPECT_EQ(c.counter + 1, InvoiceNumber(c.key).AsFloat());
      EXPECT_EQ(c.counter + 1, Counter(company));
      continue;
    }
    try {
      Print(c.layout, c.start);
      ADD_FAILURE() << "accepted";
    } catch (const Exception& e) {
      EXPECT_NE(std::string::npos, e.Message.find(c.error)) << e.Message;
      EXPECT_NE(std::string::npos, e.Message.find("A nota não foi numerada nem impressa.")) << e.Message;
    }
    EXPECT_TRUE(InvoiceNumber(c.key).IsNull());
    EXPECT_EQ("G", Situation(c.key));
    EXPECT_EQ(c.counter, Counter(company));
    EXPECT_EQ(titles_before,
              Value("select min(numero_titulo) from korva_fin.titulo_receber t, korva_fin.relacionamento_titulo_receber r "
                    "where r.sequencial_titulo_receber = t.sequencial_titulo_receber and r.sequencial_nota_saida = :k",
                    {{"K", Variant(c.key)}})
                  .AsString());
    EXPECT_TRUE(NothingPrinted());
    EXPECT_FALSE(host->InTransaction());
  }
}

// A start number another invoice of the company holds is told as such when
// the write-back meets it; the invoice stays as it was.
TEST_P(NumberingTest, StartNumberAlreadyTakenIsToldAndNothingIsWritten) {
  const double counter = Counter(4);
  Select({21});
  EXPECT_FALSE(Print(&impressao_nota_saida_dravenko_lemmadi));
  ASSERT_EQ(counter + 1, InvoiceNumber(21).AsFloat());
  const std::string pages_before = PageText();
  Select({22});
  try {
    Print(&impressao_nota_saida_dravenko_lemmadi, counter + 1);
    ADD_FAILURE() << "accepted";
  } catch (const Exception& e) {
    EXPECT_NE(std::string::npos, e.Message.find("O número " + FormatFloat("0", counter + 1) +
                                                 " já é de outra nota fiscal da empresa 4"))
        << e.Message;
    EXPECT_EQ(std::string::npos, e.Message.find("ORA-")) << e.Message;
  }
  EXPECT_TRUE(InvoiceNumber(22).IsNull());
  EXPECT_EQ("G", Situation(22));
  EXPECT_EQ(counter + 1, Counter(4));
  EXPECT_EQ(pages_before, PageText());
  EXPECT_FALSE(host->InTransaction());
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, NumberingTest, engines::kEngines, engines::EngineCaseName);
