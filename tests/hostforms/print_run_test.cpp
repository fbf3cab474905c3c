// The host's print run: the command's arguments, the selection it writes
// before calling a layout, the answers to the printer dialogs, where pages go,
// and the per-invoice report read after the call.
#include <sstream>
#include <string>
#include <vector>

#include "host/forms/nota_print_run.h"
#include "hostforms_fixture.h"
#include "platform/db/fields.h"

namespace hostforms_test {
namespace {

using hostforms::EPrintArguments;
using hostforms::ParsePrintArguments;
using hostforms::PrintRequest;
using hostforms::PrintSelection;

// Drives the parser through one table. A row that is refused checks part of the message, and an
// accepted row compares the parsed request field by field. No database is needed, so this is a
// plain TEST without the fixture.
TEST(PrintArguments, ParsesOptionsAndRefusesBadOnes) {
  // The members from notas on have defaults, so a row can stop at the last value it cares about.
  // The row for --notas=21 stops at preview, which leaves both saida strings empty, and those
  // empty values are then compared as well.
  struct Case {
    int line;
    std::vector<std::string> args;
    std::string error;  // part of the message; empty: accepted
    std::vector<int64_t> notas = {};
    int64_t romaneio = 0;
    // Whole numbers up to 999999 are exact in a double, so the comparison further down needs no
    // tolerance.
    double inicio = 0;
    bool preview = false;
    std::string saida_kind = {};
    std::string saida_target = {};
  };
  // The accepted rows mix both spellings, "--notas 11,12" and "--notas=21", and put the export
  // name before or after the options. The refused numbers show that plain decimal digits are
  // expected: a sign, a 0x or $ prefix, an empty list element and zero are all turned down.
  const std::vector<Case> cases = {
      {__LINE__, {"ex_x", "--notas", "11,12"}, "", {11, 12}},
      {__LINE__, {"--notas=21", "ex_x", "--inicio", "500", "--preview"}, "", {21}, 0, 500, true},
      {__LINE__, {"ex_x", "--romaneio=601", "--imprimir", "--saida", "escp:/tmp/a.prn"}, "", {}, 601, 0, false,
       "escp", "/tmp/a.prn"},
      {__LINE__, {"ex_x", "--romaneio", "601", "--saida=fila:matricial"}, "", {}, 601, 0, false, "fila", "matricial"},
      {__LINE__, {"ex_x", "--romaneio", "601", "--saida=pdf:x.pdf"}, "", {}, 601, 0, false, "pdf", "x.pdf"},
      {__LINE__, {"ex_x"}, "Informe as notas"},
      {__LINE__, {"--notas", "1"}, "Falta a exportação"},
      {__LINE__, {"ex_x", "--notas", "11,,12"}, "Número de nota inválido: ''"},
      {__LINE__, {"ex_x", "--notas", "11,1; DROP TABLE X"}, "Número de nota inválido"},
      {__LINE__, {"ex_x", "--notas", "0"}, "Número de nota inválido"},
      {__LINE__, {"ex_x", "--notas", "-3"}, "Número de nota inválido"},
      {__LINE__, {"ex_x", "--notas", "0x0B"}, "Número de nota inválido: '0x0B'"},
      {__LINE__, {"ex_x", "--notas", "11,$0C"}, "Número de nota inválido: '$0C'"},
      {__LINE__, {"ex_x", "--romaneio", "+601"}, "Romaneio inválido"},
      {__LINE__, {"ex_x", "--notas", "11", "--romaneio", "601"}, "uma vez só"},
      {__LINE__, {"ex_x", "--titulos", "100", "--notas", "11"}, "uma vez só"},
      {__LINE__, {"ex_x", "--titulos", "100,x"}, "Número de título inválido: 'x'"},
      {__LINE__, {"ex_x", "--romaneio", "abc"}, "Romaneio inválido"},
      {__LINE__, {"ex_x", "--notas", "11", "--inicio", "1.5"}, "Número inicial inválido"},
      {__LINE__, {"ex_x", "--notas", "11", "--inicio", "999999"}, "", {11}, 0, 999999},
      // Past the six digits the forms print, up to what a 64-bit number holds and beyond.
      {__LINE__, {"ex_x", "--notas", "11", "--inicio", "1000000"}, "use um número inteiro de 1 a 999999"},
      {__LINE__, {"ex_x", "--notas", "11", "--inicio", "9223372036854775807"}, "Número inicial inválido"},
      {__LINE__, {"ex_x", "--notas", "11", "--inicio", "99999999999999999999"}, "Número inicial inválido"},
      {__LINE__, {"ex_x", "--notas", "11", "--preview", "--imprimir"}, "não os dois"},
      {__LINE__, {"ex_x", "--notas", "11", "--preview=1"}, "não recebe valor"},
      {__LINE__, {"ex_x", "--notas", "11", "--saida", "disco:a"}, "Saída inválida"},
      {__LINE__, {"ex_x", "--notas", "11", "--saida", "texto:"}, "Saída inválida"},
      {__LINE__, {"ex_x", "--notas"}, "Falta o valor de --notas"},
      {__LINE__, {"ex_x", "ex_y", "--notas", "1"}, "Argumento inesperado: ex_y"},
      {__LINE__, {"ex_x", "--copias", "2"}, "Opção desconhecida: --copias"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "line " << k.line);
    // A non-empty error marks a row that must throw. Adding a refusal with an empty text would
    // turn it into an accepted row.
    if (!k.error.empty()) {
      // Written as try and catch because the message matters as well as the type. An exception of
      // another type is not caught here and fails the test.
      try {
        ParsePrintArguments(k.args);
        // Reached when nothing was thrown. The failure is not fatal, so the remaining rows still
        // run.
        ADD_FAILURE() << "accepted";
      } catch (const EPrintArguments& e) {
        EXPECT_NE(std::string::npos, e.Message.find(k.error)) << e.Message;
      }
      // A refused command line yields no request, so there are no fields to compare.
      continue;
    }
    const PrintRequest r = ParsePrintArguments(k.args);
    // The name is fixed here, so a new accepted row must also use ex_x as its export.
    EXPECT_EQ("ex_x", r.export_name);
    // Fields the row leaves out are compared with their defaults: the row with --romaneio=601 thus
    // also proves that notas stays empty.
    EXPECT_EQ(k.notas, r.notas);
    EXPECT_EQ(k.romaneio, r.romaneio);
    EXPECT_EQ(k.inicio, r.inicio);
    EXPECT_EQ(k.preview, r.preview);
    EXPECT_EQ(k.saida_kind, r.saida_kind);
    EXPECT_EQ(k.saida_target, r.saida_target);
  }
}

class PrintRunTest : public HostFormsTest {
 protected:
  // Reads back the selection rows stored under one chave. They come sorted by number, so the
  // result tells which rows exist but not the order in which they were written.
  std::vector<int64_t> SelectionRows(int chave = 0) {
    std::vector<int64_t> keys;
    for (const auto& row : connection_->Query("SELECT \"NUMERO\" FROM \"KORVA.CLAUSULA_IN\" WHERE \"CHAVE\" = ? "
                                              "ORDER BY \"NUMERO\"", {Variant(chave)}).rows)
      keys.push_back(row[0].AsInteger());
    return keys;
  }
  // Goes through the real parser with a fixed export name in front, so the tests below get their
  // requests as the command does. Arguments the parser refuses throw from here.
  PrintRequest Request(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"ex_impressao_teste"};
    all.insert(all.end(), args.begin(), args.end());
    return ParsePrintArguments(all);
  }
  // Receives both the pages and the dialog notices. Sinks and dialogs made by a test write into
  // it, so they must not outlive the fixture.
  std::ostringstream out_;
};

TEST_F(PrintRunTest, SelectionByInvoicesWritesRowsPositionsTheListAndClearsAfterwards) {
  connection_->Execute("INSERT INTO \"KORVA.CLAUSULA_IN\" VALUES (3, 51)", {});  // another selection stays
  {
    // The inner block sets the lifetime of the selection: its rows exist while the object lives
    // and are gone once the closing brace has destroyed it.
    PrintSelection selection(*form_, *data_, Request({"--notas", "12,11,12", "--inicio", "500", "--preview"}),
                             hostforms::MakePrintSink(Request({"--notas", "1"}), out_));
    // The repeated 12 is dropped and the first occurrence keeps its place, so 12,11,12 becomes
    // 12,11.
    EXPECT_EQ((std::vector<int64_t>{12, 11}), selection.Keys());
    EXPECT_EQ((std::vector<int64_t>{11, 12}), SelectionRows());
    EXPECT_EQ((std::vector<int64_t>{11, 12}), SelectionRows(1));  // the Senquiro trade bill's
    // The form's list follows the order of the request, unlike the sorted rows read back above.
    EXPECT_EQ("12,11", form_->ListaNotasSelecionadas);
    EXPECT_EQ(500, form_->NumeroNotaInicial);
    // Both numbers start at 500. A layout advances the current one as it numbers invoices, while
    // the initial one records where the run began.
    EXPECT_EQ(500, form_->NumeroNotaAtual);
    // The host's list shows the delivery of the first invoice, its cursor on it.
    ASSERT_TRUE(form_->Q_Nota_Fiscal->Active());
    // The cursor goes to the first invoice requested, 12, and not to the lowest number, 11.
    EXPECT_EQ(12, form_->Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger());
    EXPECT_EQ(502, form_->Q_Nota_Fiscal->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger());
    EXPECT_EQ("1234", form_->Q_Nota_Fiscal->FieldByName("SIF")->AsString());
    // A layout may print through any of these three components, so the preview flag and the sink
    // have to reach all of them.
    for (TRDprint* p : {form_->RDprint, form_->RDprint1, form_->RDPrintDup}) {
      EXPECT_TRUE(p->OpcoesPreview.Preview) << p->Name();
      EXPECT_NE(nullptr, p->Sink()) << p->Name();
    }
  }
  EXPECT_TRUE(SelectionRows().empty());
  EXPECT_TRUE(SelectionRows(1).empty());
  // Clearing goes by chave: the row seeded under 3 survives, while those under 0 and 1 are
  // removed.
  EXPECT_EQ((std::vector<int64_t>{51}), SelectionRows(3));
}

TEST_F(PrintRunTest, SelectionByDeliveryTakesItsInvoices) {
  // A null sink is accepted here, since this test checks the selection and prints no page.
  PrintSelection selection(*form_, *data_, Request({"--romaneio", "601"}), nullptr);
  EXPECT_EQ((std::vector<int64_t>{21, 22, 23}), selection.Keys());
  EXPECT_EQ((std::vector<int64_t>{21, 22, 23}), SelectionRows());
  // Without --inicio the start number is 0, which stands for no number given.
  EXPECT_EQ(0, form_->NumeroNotaInicial);
  EXPECT_EQ(21, form_->Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger());
  // The delivery checks of the observation rule are open on the delivery.
  ASSERT_TRUE(form_->Q_VerificaZivuduru->Active());
  EXPECT_EQ(3, form_->Q_VerificaZivuduru->FieldByName("QUANTIDADE")->AsInteger());
  ASSERT_TRUE(form_->Q_VerificaDistribuicao->Active());
  EXPECT_EQ(1, form_->Q_VerificaDistribuicao->FieldByName("QUANTIDADE")->AsInteger());
  EXPECT_FALSE(form_->RDprint->OpcoesPreview.Preview);
}

// Each refusal must come from the constructor and leave nothing behind. C++ runs no destructor for
// an object whose constructor threw, so the cleanup of a finished selection cannot be relied on
// here.
TEST_F(PrintRunTest, RefusesWhatCannotBePrintedAndLeavesNoRows) {
  const struct {
    int line;
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {__LINE__, {"--notas", "11,999"}, "A nota fiscal 999 não existe."},
      {__LINE__, {"--notas", "51"}, "A nota fiscal 51 é avulsa"},
      {__LINE__, {"--notas", "4"}, "A nota fiscal 4 não pertence a um romaneio."},
      {__LINE__, {"--romaneio", "999"}, "O romaneio 999 não tem notas fiscais."},
      // Two invoices to number from 999999 would reach 1000000.
      {__LINE__, {"--notas", "11,12", "--inicio", "999999"},
       "Com o número inicial 999999, as 2 notas a numerar iriam até 1000000, além de 999999"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "line " << k.line);
    try {
      // One bad key refuses the whole selection: in 11,999 the existing invoice 11 is not selected
      // either.
      PrintSelection selection(*form_, *data_, Request(k.args), nullptr);
      ADD_FAILURE() << "accepted";
    } catch (const Exception& e) {
      // Compares the start of the message, so a row may leave out the end of a long text but not
      // its beginning.
      EXPECT_EQ(k.error, e.Message.substr(0, k.error.size())) << e.Message;
    }
    EXPECT_TRUE(SelectionRows().empty());
  }
}

// What a layout does with the form, in miniature: reads the selection through
// the header base, prints a line per invoice through RDprint after its setup
// dialog, and writes back when not previewing.
void MiniLayout(TF_Nota_Faturada& form) {
  TQuery* q = form.Q_Imprime_Nota;
  // Closed before its text changes, since the query may still be open from an earlier use.
  q->Close();
  q->SQL().Clear();
  q->SQL().Add(form.SQLBaseImprimeNota);
  // The fragment begins with AND, so the base text must already end inside a WHERE clause. The
  // leading space keeps it apart from the text before it.
  q->SQL().Add(" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)");
  q->SQL().Add(" ORDER BY NOTA_SAIDA.NOTA_SAIDA");
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) {
    form.RDprint->Abrir();
    // A refused setup dialog ends the whole layout, not just the current invoice.
    if (!form.RDprint->Setup()) return;
    // The cast makes std::to_string give "1601"; from a floating-point value it would give
    // "1601.000000".
    form.RDprint->Imp(1, 1, "NOTA " + std::to_string(static_cast<int>(form.NumeroNotaAtual)) + " " +
                                q->FieldByName("NOME_CLIENTE")->AsString());
    // A preview skips both the update and the step to the next number, so all its pages show the
    // same number.
    if (!form.RDprint->OpcoesPreview.Preview) {
      TQuery* w = form.Q_Atualiza_NotaC;
      w->ParamByName("nota")->SetAsFloat(form.NumeroNotaAtual);
      w->ParamByName("empresa")->SetAsFloat(q->FieldByName("CODIGO_EMPRESA")->AsFloat());
      w->ParamByName("sequencial_pedido")->SetAsFloat(q->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat());
      w->ParamByName("sequencial_nota_saida")->SetAsFloat(q->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
      w->ParamByName("serie")->SetAsString(q->FieldByName("SERIE_CATEGORIA")->AsString());
      w->ParamByName("especie")->SetAsString(q->FieldByName("ESPECIE_CATEGORIA")->AsString());
      w->ExecSQL();
      // Told to the form after the update has run. If ExecSQL throws, the invoice is not marked as
      // written.
      form.NotaGravada(q->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
      // Advances after a write, so with --inicio 1601 the first invoice takes 1601 and the second
      // 1602.
      form.NumeroNotaAtual += 1;
    }
    form.RDprint->Fechar();
  }
}

TEST_F(PrintRunTest, PrintedInvoicesAreReportedNumberedAndWrittenBack) {
  const PrintRequest request = Request({"--notas", "11,12", "--inicio", "1601"});
  // The selection, the sink and the dialogs are built from one request, so they agree on the
  // output and on preview.
  PrintSelection selection(*form_, *data_, request, hostforms::MakePrintSink(request, out_));
  hostforms::PrintDialogsInterface dialogs(GetUserInterface(), request.preview, out_);
  {
    // While the scope lives, the printer dialogs opened by the layout are answered by this object.
    // The block ends it before the results are checked.
    TUserInterfaceScope scope(&dialogs);
    MiniLayout(*form_);
  }
  EXPECT_NE(std::string::npos, out_.str().find("NOTA 1601 1005 - Comercial de Alimentos Tocantins Ltda")) << out_.str();
  EXPECT_NE(std::string::npos, out_.str().find("NOTA 1602 1008 - Restaurante Sabor do Campo Ltda")) << out_.str();
  // The outcomes are read after the layout has run, which is why they show the new numbers and
  // situação I.
  EXPECT_EQ("Nota 11: número 1601, situação I, numerada e gravada\n"
            "Nota 12: número 1602, situação I, numerada e gravada\n",
            PrintSelection::Report(selection.Outcomes()));
}

// Each invoice's line says what the run did to it.
TEST(PrintRunReportTest, EachOutcomeHasItsWords) {
  using O = PrintSelection::Outcome;
  // The two flags are written back and printed, in that order. An empty number becomes "(sem
  // número)". An invoice that has a number but was not written back, such as 6 with 1500, counts
  // as a reprint, while 5 has neither and is plainly "não gravada".
  EXPECT_EQ("Nota 1: número 1601, situação I, numerada e gravada\n"
            "Nota 2: número 1602, situação I, numerada e gravada, não impressa\n"
            "Nota 3: número (sem número), situação I, gravada sem número\n"
            "Nota 4: número (sem número), situação I, gravada sem número, não impressa\n"
            "Nota 5: número (sem número), situação G, não gravada\n"
            "Nota 6: número 1500, situação I, reimpressão, não gravada\n",
            PrintSelection::Report({O{1, "1601", "I", true, true}, O{2, "1602", "I", true, false},
                                    O{3, "", "I", true, true}, O{4, "", "I", true, false},
                                    O{5, "", "G", false, true}, O{6, "1500", "I", false, true}}));
}

TEST_F(PrintRunTest, PreviewShowsThePagesAndWritesNothingBack) {
  const PrintRequest request = Request({"--notas", "11", "--preview"});
  PrintSelection selection(*form_, *data_, request, hostforms::MakePrintSink(request, out_));
  hostforms::PrintDialogsInterface dialogs(GetUserInterface(), request.preview, out_);
  {
    TUserInterfaceScope scope(&dialogs);
    MiniLayout(*form_);
  }
  EXPECT_NE(std::string::npos, out_.str().find("Pré-visualização: RDprint")) << out_.str();
  // No start number was given and a preview does not count up, so the page shows 0.
  EXPECT_NE(std::string::npos, out_.str().find("NOTA 0 1005 - Comercial")) << out_.str();
  // The page was shown, yet the invoice keeps situação G and has no number.
  EXPECT_EQ("Nota 11: número (sem número), situação G, não gravada\n", PrintSelection::Report(selection.Outcomes()));
}

}  // namespace
}  // namespace hostforms_test
