// Carry lines of multi-page invoices on a bare printer component: an item
// area of three lines takes three items on the first page, two on each later
// one (the first line carries the total), with the page count known before.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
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
struct BarePrinter {
  BarePrinter() {
    ui.SetPrinterDialogDefaults(true, false, true);
    impressora.TamanhoQteLinhas = 20;
    impressora.TamanhoQteColunas = 80;
    impressora.SetSink(sink);
  }
  std::vector<std::string> Page(size_t n) const {
    return RenderPageLines(sink->jobs.at(0), sink->jobs.at(0).pages.at(n));
  }
  ScriptedUserInterface ui;
  TUserInterfaceScope scope{&ui};
  std::shared_ptr<KeepJob> sink = std::make_shared<KeepJob>();
  TRDprint impressora;
};

class CarryLinesPrintTest : public testing::Test, public BarePrinter {};

TEST(CarryLinesTest, PageCountPerItemCount) {
  TPosTransporte pos;
  pos.primeira_linha = 10;
  pos.ultima_linha = 12;
  struct Case { int line, itens, paginas; };
  for (const Case& c : std::vector<Case>{{__LINE__, 0, 1}, {__LINE__, 3, 1}, {__LINE__, 4, 2},
                                         {__LINE__, 5, 2}, {__LINE__, 6, 3}, {__LINE__, 7, 3}})
    EXPECT_EQ(c.paginas, TTransporteItens::PaginasPara(c.itens, pos)) << "case at line " << c.line;
}

TEST(CarryLinesTest, FullPageCarriesTheRunningTotal) {
  BarePrinter printer;
  TRDprint& impressora = printer.impressora;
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
  ASSERT_EQ(1u, printer.sink->jobs.size());
  ASSERT_EQ(2u, printer.sink->jobs[0].pages.size());
  const auto primeira = printer.Page(0);
  const auto segunda = printer.Page(1);
  EXPECT_EQ("    A TRANSPORTAR....      3.000,00", primeira.at(12));
  EXPECT_EQ(std::string(39, ' ') + "Folha 01 / 02 - Continua...", primeira.at(17));
  EXPECT_EQ("    DE TRANSPORTE .....    3.000,00", segunda.at(9));
  EXPECT_EQ("CABECALHO", segunda.at(0));
}

// Rows of counted lines checked before each row: the first line of each row
// and the page it went to, for rows of one or more lines (a row is never cut)
// and both places of the carry-in line.
struct CountedLines {
  // A row of `linhas` lines: the page checked before it, its lines placed.
  static int Row(TTransporteItens& transporte, int linhas, double total) {
    transporte.VerificaFolha(total);
    transporte.AbreFileira(total);
    const int primeira = transporte.Avanca();
    for (int i = 1; i < linhas; ++i) transporte.Avanca();
    transporte.Conta(linhas);
    return primeira;
  }
  // Three counted lines from line 10; the carry-in on the first line
  // always, or below it only for a total other than 0.
  static TPosTransporte Pos(bool apos_linha) {
    TPosTransporte pos = {.primeira_linha = 10, .coluna_texto = 5, .a_transportar = "A TRANSPORTAR ",
                          .de_transporte = "DE TRANSPORTE ", .mascara = "0.00", .largura = 0,
                          .fileiras = 3};
    if (apos_linha) {
      pos.primeira_linha_continuada = 11;
      pos.transporte_nao_zero = pos.transporte_na_abertura = true;
    } else {
      pos.transporte_sempre = true;
    }
    return pos;
  }
};

TEST(CarryLinesTest, CountedRowLinesBreakBeforeTheRowThatFindsThePageFull) {
  struct Case {
    int line;
    std::vector<int> linhas;   // counted lines of each row
    std::vector<double> valores;
    bool apos_linha;
    std::vector<int> primeiras;  // the line each row starts on
    int paginas;
  };
  const std::vector<Case> cases = {
      // 3 lines on the first page, 2 after the carry-in line on the first line
      {__LINE__, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, false, {10, 11, 12, 11, 12, 11}, 3},
      // the second row takes a line past the count; the third goes on
      {__LINE__, {2, 2, 1}, {1, 1, 1}, false, {10, 12, 11}, 2},
      // the carry-in line below the first line, only for a total
      {__LINE__, {1, 1, 1, 1}, {1, 1, 1, 1}, true, {10, 11, 12, 12}, 2},
      {__LINE__, {1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0}, true, {10, 11, 12, 11, 12, 13, 11}, 3},
      // no total at the break: that page has no carry-in line, even once a
      // later row brings one, and counts its three rows
      {__LINE__, {1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 5, 5, 5, 5}, true, {10, 11, 12, 11, 12, 13, 12}, 3},
  };
  for (const Case& c : cases) {
    BarePrinter printer;
    TRDprint& impressora = printer.impressora;
    impressora.Abrir();
    int fechadas = 0, cabecalhos = 0;
    TTransporteItens transporte(impressora, CountedLines::Pos(c.apos_linha), TFileirasDocumento{},
                                [&] { ++cabecalhos; }, [&] { ++fechadas; });
    std::vector<int> primeiras;
    std::vector<double> totais;  // before each row, for the count in advance
    double total = 0;
    for (size_t i = 0; i < c.linhas.size(); ++i) {
      primeiras.push_back(CountedLines::Row(transporte, c.linhas[i], total));
      totais.push_back(total);
      total += c.valores[i];
    }
    EXPECT_EQ(c.primeiras, primeiras) << "case at line " << c.line;
    if (std::all_of(c.linhas.begin(), c.linhas.end(), [](int n) { return n == 1; })) {
      EXPECT_EQ(c.paginas, TTransporteItens::FolhasContadas(CountedLines::Pos(c.apos_linha), totais))
          << "the sheets counted in advance, case at line " << c.line;
    }
    EXPECT_EQ(c.paginas, impressora.PaginaAtual()) << "case at line " << c.line;
    EXPECT_EQ(c.paginas - 1, fechadas) << "case at line " << c.line;
    EXPECT_EQ(c.paginas - 1, cabecalhos) << "case at line " << c.line;
    impressora.Abortar();
  }
}

// The carry-out line goes on the line after the page's last row (past the
// count when that row took more), the carry-in line on the next page's first.
TEST(CarryLinesTest, CountedRowLinesCarryTheTotalOfTheRowsBefore) {
  BarePrinter printer;
  TRDprint& impressora = printer.impressora;
  impressora.Abrir();
  TPosTransporte pos = CountedLines::Pos(false);
  pos.coluna_de_transporte = 2;
  TTransporteItens transporte(impressora, pos, TFileirasDocumento{}, {});
  double total = 0;
  for (int linhas : {2, 2, 1}) {
    CountedLines::Row(transporte, linhas, total);
    total += 10;
  }
  impressora.Fechar();
  ASSERT_EQ(1u, printer.sink->jobs.size());
  ASSERT_EQ(2u, printer.sink->jobs[0].pages.size());
  EXPECT_EQ("    A TRANSPORTAR 20,00", printer.Page(0).at(13));
  EXPECT_EQ(" DE TRANSPORTE 20,00", printer.Page(1).at(9));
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
