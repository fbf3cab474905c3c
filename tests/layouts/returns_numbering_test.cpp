// Numbering and write-back of the return run, and the faults it keeps out:
// the stored number is printed and kept, the company's counter never goes
// backwards, a missing stored number is refused, a return that is not
// written back draws no number and holds no lock, a failing run leaves no
// open report. Also the statements' texts where layouts differ, the rural
// property's override and the observation rows cut at carriage returns.
// Every case runs on both engines.
#include <memory>
#include <string>
#include <vector>

#include "layouts/returns/return_print_run.h"
#include "layouts/returns/return_tables.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/print/print_sinks.h"
#include "tests/layouts/returns_fixture.h"

namespace {

class ReturnNumberingTest : public OnBothEngines<ReturnLayoutTest> {
 protected:
  void SetCounter2(double value) { SetCounter(2, value); }
  Variant EntryNumber(int key) { return ReturnColumn("numero_nota_entrada", key); }
};

TEST_P(ReturnNumberingTest, StoredNumberIsWrittenBackAndTheCounterOnlyRises) {
  struct Case {
    double counter_before, counter_after;
  };
  for (const Case& c : {Case{280, 291}, Case{900, 900}}) {
    SCOPED_TRACE(c.counter_before);
    SetCounter2(c.counter_before);
    Run("update korva_ven.devolucao_cliente set situacao = 'G', numero_nota_entrada = null "
        "where id_devolucao_cliente = 101");
    SelectReturns({101});
    EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_dravenko));
    EXPECT_EQ("I", ReturnState(101));
    EXPECT_EQ(291, EntryNumber(101).AsFloat());
    EXPECT_EQ(c.counter_after, Counter(2));
  }
  EXPECT_NE(std::string::npos, PageText().find("000291"));
}

TEST_P(ReturnNumberingTest, MissingStoredNumberIsRefusedAndTheOthersPrint) {
  // Return 1's entry invoice has no number: a message, nothing printed or
  // written for it; return 101 prints on the first page.
  ui.ExpectDialog("não tem o número da nota fiscal de entrada", mrOk);
  SelectReturns({1, 101});
  EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_dravenko));
  EXPECT_EQ(0, ui.PendingAnswers());
  EXPECT_EQ("G", ReturnState(1));
  EXPECT_TRUE(EntryNumber(1).IsNull());
  EXPECT_EQ("I", ReturnState(101));
  EXPECT_EQ(1, PageCount());
  EXPECT_EQ(300, Counter(2));  // its number, 291, is below the counter
}

// A layout that always draws the company's next number (as the numbering
// layouts do), with the number as its only field.
TLayoutDevolucao NumberingLayout(TNumeracaoDevolucao numeracao) {
  TLayoutDevolucao layout;
  layout.nome = "numbering";
  layout.numeracao = numeracao;
  layout.pagina = {.linhas = 20, .colunas = 40};
  layout.cabecalho = CamposCabecalhoDevolucao({.numero = {1, 1}});
  return layout;
}

void PrintWith(TF_Devolucao_Nota_Saida& form, const TLayoutDevolucao& layout) {
  TLibraryScope scope;
  ImprimeDevolucoes(form, *form.RDprint1, layout);
}

TEST_P(ReturnNumberingTest, AlwaysNumberingDrawsOnlyForReturnsWrittenBack) {
  // 101 is written back with the next number; 106 (printed) and 107
  // (cancelled, entry invoice cancelled) keep their stored numbers and draw
  // nothing; the lock is not held once the run ends.
  Run("update korva_mat.nota_entrada set nota_entrada = null where sequencial_nota_entrada = 101");
  SelectReturns({101, 106, 107});
  PrintWith(*devolucao, NumberingLayout(TNumeracaoDevolucao::Sempre));
  EXPECT_EQ(301, EntryNumber(101).AsFloat());
  EXPECT_EQ(301, Counter(2));
  EXPECT_EQ("C", ReturnState(107));
  EXPECT_TRUE(EntryNumber(107).IsNull());
  {
    TLibraryScope scope;
    EXPECT_FALSE(Session().DatabaseByName("Data_Base")->InTransaction()) << "the lock outlived the run";
  }
  ASSERT_EQ(3, PageCount());
  EXPECT_EQ("000301", PageAt(1, 1, 1, 6));
  EXPECT_EQ("000289", PageAt(2, 1, 1, 6));
  EXPECT_EQ("000290", PageAt(3, 1, 1, 6));
}

TEST_P(ReturnNumberingTest, PrintDialogGateCancelledOpensNothing) {
  TLayoutDevolucao layout = NumberingLayout(TNumeracaoDevolucao::Sempre);
  layout.portao = TPortaoDevolucao::DialogoImpressao;
  SelectReturns({101});
  ui.ExpectPrintDialog(false);
  PrintWith(*devolucao, layout);
  EXPECT_TRUE(ui.PrinterSetups().empty());
  EXPECT_TRUE(NothingPrinted());
  EXPECT_EQ("G", ReturnState(101));
  EXPECT_EQ(300, Counter(2));
}

TEST_P(ReturnNumberingTest, ConfiguredNumberingFollowsControlaFormulario) {
  struct Case {
    int controla;
    double number, counter;
  };
  for (const Case& c : {Case{0, 301, 301}, Case{1, 291, 300}}) {
    SCOPED_TRACE(c.controla);
    SetCounter2(300);
    Run("update korva.config_korva set controla_formulario = :c", {{"C", Variant(c.controla)}});
    Run("update korva_ven.devolucao_cliente set situacao = 'G', numero_nota_entrada = null "
        "where id_devolucao_cliente = 101");
    SelectReturns({101});
    PrintWith(*devolucao, NumberingLayout(TNumeracaoDevolucao::Configurada));
    EXPECT_EQ(c.number, EntryNumber(101).AsFloat());
    EXPECT_EQ(c.counter, Counter(2));
  }
}

TEST_P(ReturnNumberingTest, AnErrorLeavesNoOpenReportAndTheNextRunPrints) {
  Ddl("alter table korva_mat.nota_saida_desconto rename column percentual to perc");
  SelectReturns({101});
  EXPECT_THROW(PrintReturns(&impressao_nota_devolucao_dravenko), Exception);
  EXPECT_FALSE(devolucao->RDprint1->Aberto());
  EXPECT_EQ("G", ReturnState(101));
  Ddl("alter table korva_mat.nota_saida_desconto rename column perc to percentual");
  EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_dravenko));
  EXPECT_EQ("I", ReturnState(101));
}

// An output that cannot take the pages is found before the return is
// numbered: the return stays as it was and no counter moves, whether the
// layout prints the stored number or draws the company's next one.
TEST_P(ReturnNumberingTest, AnOutputThatCannotBeWrittenNumbersNothing) {
  for (TReturnLayoutRoutine layout : {&impressao_nota_devolucao_dravenko, &impressao_nota_devolucao_zulmaret,
                                      &impressao_nota_devolucao_lornaviknorte}) {
    Run("update korva_ven.devolucao_cliente set situacao = 'G', numero_nota_entrada = null "
        "where id_devolucao_cliente = 101");
    SetCounter2(300);
    devolucao->RDprint1->SetSink(std::make_shared<TextPageFileSink>("/nonexistent/r.txt"));
    SelectReturns({101});
    try {
      PrintReturns(layout);
      ADD_FAILURE() << "accepted";
    } catch (const Exception& e) {
      EXPECT_NE(std::string::npos, e.Message.find("A devolução não foi numerada nem impressa.")) << e.Message;
    }
    EXPECT_EQ("G", ReturnState(101));
    EXPECT_TRUE(EntryNumber(101).IsNull());
    EXPECT_EQ(300, Counter(2));
    EXPECT_FALSE(devolucao->RDprint1->Aberto());
    TLibraryScope scope;
    EXPECT_FALSE(Session().DatabaseByName("Data_Base")->InTransaction()) << "the lock outlived the run";
  }
  devolucao->RDprint1->SetSink(sink);
}

// Numbers drawn for the preview are stored only when the user prints from
// it: when a later return is refused by the item limit, the pages waiting
// for their numbers are discarded, not shown, and the lock is released.
TEST_P(ReturnNumberingTest, ItemLimitInAPreviewThatWaitsDiscardsItsPages) {
  TLayoutDevolucao layout = NumberingLayout(TNumeracaoDevolucao::Sempre);
  layout.grava_apos_preview = true;
  layout.limite_itens = 20;  // return 103 has 21 rows
  layout.pagina.preview = true;
  SelectReturns({101, 103});
  ui.ExpectPrinterSetup(true, [](PrinterSetupRequest& r) { r.preview = true; });
  ui.ExpectDialog("A nota possui mais itens que o permitido!", mrOk);
  EXPECT_THROW(PrintWith(*devolucao, layout), EAbort);
  EXPECT_EQ(0, ui.PendingAnswers());
  EXPECT_TRUE(ui.PrintPreviews().empty());
  EXPECT_TRUE(NothingPrinted());
  EXPECT_EQ("G", ReturnState(101));
  EXPECT_EQ(300, Counter(2));
  EXPECT_FALSE(devolucao->RDprint1->Aberto());
  TLibraryScope scope;
  EXPECT_FALSE(Session().DatabaseByName("Data_Base")->InTransaction()) << "the lock outlived the run";
}

TEST_P(ReturnNumberingTest, ContinuoWarnsWhenTheCurrentReturnCannotBeRead) {
  // The host's list is closed: the guarded lookup warns, nothing is printed or written.
  SelectReturns({101});
  devolucao->Q_Devolucao->Close();
  ui.ExpectDialog("Nota Fiscal não encontrada para impressão.", mrOk);
  EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_dravenko_continuo));
  EXPECT_EQ(0, ui.PendingAnswers());
  EXPECT_EQ(".:: Advertência ::.", ui.Dialogs().back().request.title);
  EXPECT_TRUE(NothingPrinted());
  EXPECT_EQ("G", ReturnState(101));
}

TEST_P(ReturnNumberingTest, SetupDecidesThePrintNotTheWriteBack) {
  // Cancelled: nothing printed or written. Preview ticked: shown on screen
  // and written back all the same.
  SelectReturns({101});
  ui.ExpectPrinterSetup(false);
  EXPECT_TRUE(PrintReturns(&impressao_nota_devolucao_ostravel));
  EXPECT_EQ("G", ReturnState(101));
  EXPECT_FALSE(devolucao->RDprint1->Aberto());

  ui.ExpectPrinterSetup(true, [](PrinterSetupRequest& r) { r.preview = true; });
  ui.ExpectPrintPreview(false);
  EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_ostravel));
  EXPECT_EQ(1u, ui.PrintPreviews().size());
  EXPECT_EQ("I", ReturnState(101));
}

TEST_P(ReturnNumberingTest, RuralPropertyReplacesTheCustomerAddress) {
  Run("update korva_coop.propriedade_rural set endereco = 'Estrada do Tio''s, Km 4' "
      "where id_propriedade_rural = 1300");
  devolucao->IdPropriedadeRural = 1300;
  SelectReturns({101});
  EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_dravenko));
  EXPECT_EQ("Estrada do Tio's, Km 4", PageAt(1, 19, 1, 22));
  EXPECT_EQ("Mineiros", PageAt(1, 21, 1, 8));
  EXPECT_EQ("10.998.877-1", PageAt(1, 21, 96, 12));
}

TEST(ReturnStatementsTest, LayoutsChangeOnlyTheLinesTheyState) {
  auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
      out.push_back(text.substr(start, nl - start));
    out.push_back(text.substr(start));
    return out;
  };
  const auto standard = lines(TextoCabecalhoDevolucao({}));
  ASSERT_EQ(99u, standard.size());
  EXPECT_EQ("       TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_ENTRADA,", standard[11]);
  EXPECT_EQ("   AND DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE IN (select numero from korva.clausula_in where chave = 0)",
            standard[98]);

  const auto parvik = lines(TextoCabecalhoDevolucao(
      {.etiqueta = "/*PRG#7920*/", .ordem_plantas = true, .sem_substituicao = true}));
  ASSERT_EQ(97u, parvik.size());
  EXPECT_EQ("SELECT /*PRG#7920*/ DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE,", parvik[0]);
  EXPECT_EQ("       DEVOLUCAO_CLIENTE.TIPO_NOTA,", parvik[31]);
  EXPECT_EQ("    CLIENTE.BAIRRO BAIRRO_CLIENTE, ", parvik[35]);
  EXPECT_EQ("       KORVA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI", parvik[81]);

  const auto heskamor = lines(TextoCabecalhoDevolucao({.sem_substituicao = true, .sem_hora_tipo = true}));
  EXPECT_EQ(95u, heskamor.size());
  for (const std::string& l : heskamor) {
    EXPECT_EQ(std::string::npos, l.find("HORA_ENTRADA"));
    EXPECT_EQ(std::string::npos, l.find("TIPO_NOTA"));
  }

  const TPropriedadeRural rural = {"Rua d'Água", "B", "C", "75000-000", "GO", "1"};
  EXPECT_EQ("'Rua d''Água' ENDERECO_CLIENTE,", lines(TextoCabecalhoDevolucao({}, &rural))[34]);

  // The header that reads the entry invoice first keeps the rural property
  // on its address lines and its volumes at 0; the customer's-row variant
  // names no entity or configuration and ends in the entry invoices' order.
  const auto nota_entrada =
      lines(TextoCabecalhoDevolucao({.sem_hora_tipo = true, .tabelas_da_nota_entrada = true}, &rural));
  EXPECT_EQ("'Rua d''Água' ENDERECO_CLIENTE,", nota_entrada[28]);
  EXPECT_EQ("       0 QUANTIDADE_VOLUMES,", nota_entrada[16]);
  EXPECT_EQ("  FROM KORVA_MAT.NOTA_ENTRADA,", nota_entrada[78]);
  const auto cadastro = lines(TextoCabecalhoDevolucao(
      {.sem_hora_tipo = true, .tabelas_da_nota_entrada = true, .cliente_do_cadastro = true}));
  EXPECT_EQ("ORDER BY NOTA_ENTRADA.NOTA_ENTRADA, DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE  ", cadastro.back());
  for (const std::string& l : cadastro) {
    EXPECT_EQ(std::string::npos, l.find("ENTIDADE.")) << l;
    EXPECT_EQ(std::string::npos, l.find("CONFIG_KORVA")) << l;
    EXPECT_EQ(std::string::npos, l.find("QUANTIDADE_VOLUMES")) << l;
  }

  const auto gravacao = lines(TextoGravacaoDevolucao({.etiqueta = "/*PRG#7920*/"}));
  EXPECT_EQ(" BEGIN  /*PRG#7920*/ ", gravacao[0]);
  EXPECT_EQ("    SET SEQUENCIA_NOTA = GREATEST(NVL(SEQUENCIA_NOTA, 0), :nota)     ", gravacao[6]);
  EXPECT_EQ(" COMMIT;       ", gravacao[8]);
  EXPECT_EQ(" SELECT /*PRG #7956*/ codigo_empresa", lines(TextoEmpresaDevolucao(true))[0]);
}

TEST(ReturnObservationTest, CarriageReturnsAddLinesThatTheRunCounts) {
  struct Case {
    const char* text;
    int extra;
  };
  for (const Case& c : {Case{"uma linha", 0}, Case{"com\nalimentação", 0}, Case{"a\r\nb\r\nc", 2},
                        Case{"termina\r", 1}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.extra, LinhasExtrasObservacao(c.text));
    TRDprint impressora;
    impressora.SetSink(nullptr);
    impressora.TamanhoQteLinhas = 20;
    impressora.Abrir();
    EXPECT_EQ(c.extra, ImprimeObservacao(impressora, c.text, 5, 8));
    impressora.Abortar();
  }
}

}  // namespace

namespace {

// The header and item statements run as the layouts write them, through the
// dialect layer, on the demo returns.
class ReturnStatementsRunTest : public OnBothEngines<ReturnLayoutTest> {
 protected:
  // Column `column` of the header row of return `key` (Null when the header
  // has no row for it).
  Variant Header(int key, const std::string& column, const TTextosDevolucao& textos = {}) {
    SelectReturns({key});
    const db::ResultSet rs = Run(TextoCabecalhoDevolucao(textos)).rows;
    size_t at = 0;
    while (at < rs.columns.size() && rs.columns[at].name != column) ++at;
    EXPECT_LT(at, rs.columns.size()) << column;
    return rs.rows.empty() || at == rs.columns.size() ? Variant::Null() : rs.rows[0][at];
  }
};

TEST_P(ReturnStatementsRunTest, HeaderOuterJoinsAndDecodes) {
  // No carrier: "O PROPRIO" and freight type "2".
  EXPECT_EQ("O PROPRIO", Header(102, "RAZAO_SOCIAL_TRANSPORTADORA").AsString());
  EXPECT_EQ("2", Header(102, "TIPO_FRETE").AsString());
  // The sum of the returned quantities.
  EXPECT_EQ(12, Header(101, "QUANTIDADE_VOLUMES").AsFloat());
  // A nature the table lacks (outer join against the function's result):
  // the return stays, the nature's name is empty.
  Run("update korva_mat.nota_entrada set codigo_natureza_operacao = '9999' where sequencial_nota_entrada = 101");
  EXPECT_TRUE(Header(101, "DESCRICAO_NATUREZA_OPERACAO").IsNull());
  EXPECT_EQ("9999", Header(101, "CODIGO_NATUREZA_OPERACAO").AsString());
  // METODO_C: the entity's tax id reduced to its digits (TRANSLATE).
  Run("update korva.config_korva set calculo_faturamento = 'METODO_C'");
  EXPECT_EQ("18342596000173", Header(101, "CGC_CLIENTE").AsString());
  // A customer abroad: tax id, registration, postal code and state empty.
  Run("update korva_fin.cliente set uf = 'EX' where codigo_cliente = 1004");
  Run("update korva_ven.entidade set uf = 'EX' where id_entidade = 4");
  for (const char* column : {"CGC_CLIENTE", "INSCRICAO_ESTADUAL_CLIENTE", "CEP_CLIENTE", "UF_CLIENTE"})
    EXPECT_TRUE(Header(102, column).IsNull()) << column;
  // The header that reads the entry invoice first finds the same return.
  const TTextosDevolucao nota_entrada = {.tabelas_da_nota_entrada = true};
  EXPECT_EQ(0, Header(101, "QUANTIDADE_VOLUMES", nota_entrada).AsFloat());
  EXPECT_EQ("18342596000173", Header(101, "CGC_CLIENTE", nota_entrada).AsString());
  // Without a configuration row the header has no row at all; the
  // customer's-row variant, which does not read it, still has its row.
  Run("delete from korva.config_korva");
  EXPECT_TRUE(Header(101, "ID_DEVOLUCAO_CLIENTE").IsNull());
  EXPECT_EQ(101, Header(101, "ID_DEVOLUCAO_CLIENTE", {.tabelas_da_nota_entrada = true, .cliente_do_cadastro = true})
                     .AsFloat());
}

TEST_P(ReturnStatementsRunTest, ItemRowsComeBeforeDiscountLines) {
  const db::ResultSet rs =
      Run(TextoItensDevolucao({}), {{"ID_DEVOLUCAO_CLIENTE", Variant(101)}}).rows;
  std::vector<std::string> codes, descriptions;
  for (const auto& row : rs.rows) {
    codes.push_back(row[10].IsNull() ? "-" : row[10].AsString());
    descriptions.push_back(row[11].AsString());
  }
  EXPECT_EQ((std::vector<std::string>{"10010", "10020", "10030", "20010", "-", "-"}), codes);
  // Type "ES" gives no line; "PR" and "CO" their texts and the percentage.
  EXPECT_EQ("DESCONTO PROMOCIONAL.....:  2.00%", descriptions[4]);
  EXPECT_EQ("DESCONTO CONCEDIDO.......:  1.50%", descriptions[5]);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, ReturnNumberingTest, engines::kEngines, engines::EngineCaseName);
INSTANTIATE_TEST_SUITE_P(Engines, ReturnStatementsRunTest, engines::kEngines, engines::EngineCaseName);
