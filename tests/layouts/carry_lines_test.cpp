// Carry lines of multi-page invoices on a bare printer component: an item
// area of three lines takes three items on the first page, two on each later
// one (the first line carries the total), with the page count known before.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "layouts/common/carry_lines.h"
#include "platform/forms/scripted_ui.h"

namespace {

class KeepJob : public PrintSink {
 public:
  void Print(const PrintJob& job) override { jobs.push_back(job); }
  std::vector<PrintJob> jobs;
};

// A bare printer component of 20 lines by 80 columns that keeps its jobs.
class CarryLinesPrintTest : public testing::Test {
 protected:
  CarryLinesPrintTest() {
    ui.SetPrinterDialogDefaults(true, false, true);
    impressora.TamanhoQteLinhas = 20;
    impressora.TamanhoQteColunas = 80;
    impressora.SetSink(sink);
  }
  ScriptedUserInterface ui;
  TUserInterfaceScope scope{&ui};
  std::shared_ptr<KeepJob> sink = std::make_shared<KeepJob>();
  TRDprint impressora;
};

TEST(CarryLinesTest, PageCountPerItemCount) {
  TPosTransporte pos;
  pos.primeira_linha = 10;
  pos.ultima_linha = 12;
  struct Case { int line, itens, paginas; };
  for (const Case& c : std::vector<Case>{{__LINE__, 0, 1}, {__LINE__, 3, 1}, {__LINE__, 4, 2},
                                         {__LINE__, 5, 2}, {__LINE__, 6, 3}, {__LINE__, 7, 3}})
    EXPECT_EQ(c.paginas, TTransporteItens::PaginasPara(c.itens, pos)) << "case at line " << c.line;
}

TEST_F(CarryLinesPrintTest, FullPageCarriesTheRunningTotal) {
  TPosTransporte pos;
  pos.primeira_linha = 10;
  pos.ultima_linha = 12;
  pos.linha_a_transportar = 13;
  pos.coluna_texto = 5;
  pos.a_transportar = "A TRANSPORTAR....    ";
  pos.de_transporte = "DE TRANSPORTE .....  ";
  pos.largura = 10;
  pos.folha_linha = 18;
  pos.folha_coluna = 40;

  impressora.Abrir();
  int cabecalhos = 0;
  TTransporteItens transporte(impressora, pos, 5, [&] { impressora.Imp(1, 1, "CABECALHO"); ++cabecalhos; });
  std::vector<int> linhas;
  double total = 0;
  for (int i = 0; i < 5; ++i) {
    linhas.push_back(transporte.ProximaLinha(total));
    impressora.Imp(linhas.back(), 5, "ITEM");
    total += 1000;
  }
  impressora.Fechar();

  EXPECT_EQ((std::vector<int>{10, 11, 12, 11, 12}), linhas);
  EXPECT_EQ(1, cabecalhos);
  EXPECT_EQ(2, transporte.Pagina());
  ASSERT_EQ(1u, sink->jobs.size());
  ASSERT_EQ(2u, sink->jobs[0].pages.size());
  const auto primeira = RenderPageLines(sink->jobs[0], sink->jobs[0].pages[0]);
  const auto segunda = RenderPageLines(sink->jobs[0], sink->jobs[0].pages[1]);
  EXPECT_EQ("    A TRANSPORTAR....      3.000,00", primeira.at(12));
  EXPECT_EQ(std::string(39, ' ') + "Folha 01 / 02 - Continua...", primeira.at(17));
  EXPECT_EQ("    DE TRANSPORTE .....    3.000,00", segunda.at(9));
  EXPECT_EQ("CABECALHO", segunda.at(0));
}

// Rows counted: a page breaks after the row that fills it (three rows, two
// after the carried total), the carry-in line waits for the next row, and
// with the sheets counted in advance a break past the last foreseen one
// leaves the rows on the page under its carry-out line.
TEST_F(CarryLinesPrintTest, CountedRowsBreakAfterTheRowThatFillsThePage) {
  const TPosTransporte pos = {.primeira_linha = 10, .coluna_texto = 5, .a_transportar = "A TRANSPORTAR ",
                              .de_transporte = "DE TRANSPORTE ", .largura = 0, .fileiras = 3,
                              .fileiras_uma_folha = 3};

  impressora.Abrir();
  int cabecalhos = 0;
  TTransporteItens transporte(impressora, pos, {6, TContagemFolhas(2)}, [&] { ++cabecalhos; });
  std::vector<int> linhas;
  double total = 0;
  for (int i = 0; i < 6; ++i) {
    transporte.AbreFileira(total);
    linhas.push_back(transporte.Avanca());
    transporte.Conta();
    impressora.Imp(linhas.back(), 5, "ITEM");
    total += 1000;
    transporte.VerificaFolha(total);
  }
  impressora.Fechar();

  EXPECT_EQ((std::vector<int>{10, 11, 12, 11, 12, 15}), linhas);
  EXPECT_EQ(1, cabecalhos);
  ASSERT_EQ(1u, sink->jobs.size());
  ASSERT_EQ(2u, sink->jobs[0].pages.size());
  const auto primeira = RenderPageLines(sink->jobs[0], sink->jobs[0].pages[0]);
  const auto segunda = RenderPageLines(sink->jobs[0], sink->jobs[0].pages[1]);
  EXPECT_EQ("    A TRANSPORTAR 3.000,00", primeira.at(12));
  EXPECT_EQ("    DE TRANSPORTE 3.000,00", segunda.at(9));
  EXPECT_EQ("    A TRANSPORTAR 5.000,00", segunda.at(12)) << "no break is left: the rows go on below";
  EXPECT_EQ("    DE TRANSPORTE 5.000,00", segunda.at(13));
  EXPECT_EQ("    A TRANSPORTAR 6.000,00", segunda.at(15));
}

}  // namespace
