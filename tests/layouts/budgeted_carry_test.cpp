// The budgeted carry on a bare printer component: an area of three lines
// (lines 10 to 12), "A TRANSPORTAR" on line 13 of a full form, the carried
// total on line 10 of the next, at the budget's edges and past it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "layouts/common/budgeted_carry.h"
#include "platform/forms/scripted_ui.h"
#include "platform/print/rdprint.h"

namespace {

class KeepJob : public PrintSink {
 public:
  void Print(const PrintJob& job) override { jobs.push_back(job); }
  std::vector<PrintJob> jobs;
};

// A report of 20 lines by 80 columns open on a bare component, its job kept.
struct OpenReport {
  OpenReport() {
    impressora.TamanhoQteLinhas = 20;
    impressora.TamanhoQteColunas = 80;
    impressora.SetSink(sink);
    impressora.Abrir();
  }
  ScriptedUserInterface ui;
  TUserInterfaceScope scope{&ui};
  std::shared_ptr<KeepJob> sink = std::make_shared<KeepJob>();
  TRDprint impressora;
};

const TOrcamentoTransporte kPos = {
    .linha_antes = 9, .linhas = 3,
    .coluna_a_transportar = 5, .a_transportar = "A TRANSPORTAR ", .mascara_a_transportar = "0.00",
    .coluna_de_transporte = 3, .de_transporte = "DE TRANSPORTE ", .mascara_de_transporte = "0.00",
};

TEST(BudgetedCarryTest, BudgetRoundsTheForeseenLinesUp) {
  struct Case { int line, linhas, folhas; };
  for (const Case& c : std::vector<Case>{{__LINE__, 0, 0}, {__LINE__, 1, 1}, {__LINE__, 3, 1},
                                         {__LINE__, 4, 2}, {__LINE__, 6, 2}, {__LINE__, 7, 3}})
    EXPECT_EQ(c.folhas, OrcamentoFolhas(c.linhas, 3)) << "case at line " << c.line;
}

TEST(BudgetedCarryTest, FormsAtTheBudgetsEdgesAndPastIt) {
  struct Case {
    int line;
    int previstas;            // lines the budget is made of
    std::vector<double> valores;  // one area line each, its value
    std::vector<int> linhas;  // where each line went
    int folhas;
  };
  const std::vector<double> um(8, 1.0), zero(6, 0.0);
  for (const Case& c : std::vector<Case>{
           // A full form and nothing more: no carry.
           {__LINE__, 3, {um.begin(), um.begin() + 3}, {10, 11, 12}, 1},
           // One line more: the carried total on line 10, the line on 11.
           {__LINE__, 4, {um.begin(), um.begin() + 4}, {10, 11, 12, 11}, 2},
           // A continued form holds one line less.
           {__LINE__, 5, {um.begin(), um.begin() + 5}, {10, 11, 12, 11, 12}, 2},
           {__LINE__, 6, {um.begin(), um.begin() + 6}, {10, 11, 12, 11, 12, 11}, 3},
           // Budgeted one form, eight lines come: the forms go on, every
           // line in its area.
           {__LINE__, 1, um, {10, 11, 12, 11, 12, 11, 12, 11}, 4},
           // Nothing to carry: no carry-in line, the next form holds three.
           {__LINE__, 6, zero, {10, 11, 12, 10, 11, 12}, 2},
       }) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    OpenReport report;
    TRDprint& impressora = report.impressora;
    const std::shared_ptr<KeepJob>& sink = report.sink;
    int trocas = 0;
    TTransporteOrcado transporte(impressora, kPos, c.previstas, [&] {
      impressora.Imp(18, 1, "CANHOTO");
      impressora.ProximaPagina();
      impressora.Imp(1, 1, "CABECALHO");
      ++trocas;
    });
    std::vector<int> linhas;
    double total = 0;
    for (double valor : c.valores) {
      linhas.push_back(transporte.Linha(total));
      impressora.Imp(linhas.back(), 20, "LINHA");
      total += valor;
    }
    impressora.Fechar();
    EXPECT_EQ(c.linhas, linhas);
    EXPECT_EQ(c.folhas, transporte.Folhas());
    EXPECT_EQ(c.folhas - 1, trocas);
    EXPECT_EQ(OrcamentoFolhas(c.previstas, 3), transporte.Orcamento());
    ASSERT_EQ(1u, sink->jobs.size());
    ASSERT_EQ(static_cast<size_t>(c.folhas), sink->jobs[0].pages.size());
    // A form starts where the line does not go down the page. Each full
    // form: its carry-out line once, below the area, with the total of the
    // lines placed so far, and its stub; each continued one: its header and,
    // with a total, the carry-in line.
    std::vector<double> ate_folha(c.folhas, 0);
    for (size_t k = 0, folha = 0; k < c.linhas.size(); ++k) {
      if (k > 0 && c.linhas[k] <= c.linhas[k - 1]) ++folha;
      for (size_t f = folha; f < ate_folha.size(); ++f) ate_folha[f] += c.valores[k];
    }
    for (int folha = 0; folha < c.folhas; ++folha) {
      const std::vector<std::string> pagina = RenderPageLines(sink->jobs[0], sink->jobs[0].pages[folha]);
      if (folha > 0) {
        EXPECT_EQ("CABECALHO", pagina.at(0));
        EXPECT_EQ(ate_folha[folha - 1] > 0, pagina.at(9).find("DE TRANSPORTE") != std::string::npos);
      }
      if (folha + 1 < c.folhas) {
        EXPECT_EQ("    A TRANSPORTAR " + std::to_string(static_cast<int>(ate_folha[folha])) + ",00", pagina.at(12));
        EXPECT_EQ("CANHOTO", pagina.at(17));
      }
      for (size_t k = 12; k < pagina.size(); ++k)
        EXPECT_EQ(std::string::npos, pagina[k].find("LINHA")) << "a line below the area on form " << folha + 1;
    }
  }
}

// A continued form whose area starts lower than the first form's: its
// carried total on line 15, its lines from 16; the last line placed is known.
TEST(BudgetedCarryTest, ContinuedFormStartsOnItsOwnLine) {
  OpenReport report;
  TRDprint& impressora = report.impressora;
  const std::shared_ptr<KeepJob>& sink = report.sink;
  TOrcamentoTransporte pos = kPos;
  pos.linha_antes_continua = 14;
  TTransporteOrcado transporte(impressora, pos, 5, [&] { impressora.ProximaPagina(); });
  EXPECT_EQ(9, transporte.UltimaLinha());
  std::vector<int> linhas;
  for (int k = 0; k < 5; ++k) linhas.push_back(transporte.Linha(k + 1.0));
  EXPECT_EQ((std::vector<int>{10, 11, 12, 16, 17}), linhas);
  EXPECT_EQ(17, transporte.UltimaLinha());
  impressora.Fechar();
  ASSERT_EQ(2u, sink->jobs[0].pages.size());
  const std::vector<std::string> pagina = RenderPageLines(sink->jobs[0], sink->jobs[0].pages[1]);
  EXPECT_EQ("  DE TRANSPORTE 4,00", pagina.at(14).substr(0, 20));
}

// A continued form whose area starts one line higher (its carried total on
// the line above the first form's area), and a carry forced by another area
// of the form: the carried total brought in at once, the next line below it.
TEST(BudgetedCarryTest, ContinuedAreaAboveAndForcedCarry) {
  OpenReport report;
  TRDprint& impressora = report.impressora;
  const std::shared_ptr<KeepJob>& sink = report.sink;
  TOrcamentoTransporte pos = kPos;
  pos.linha_antes_continua = 8;
  TTransporteOrcado transporte(impressora, pos, 3, [&] { impressora.ProximaPagina(); });
  std::vector<int> linhas;
  for (int k = 0; k < 4; ++k) linhas.push_back(transporte.Linha(k));  // totals 0, 1, 2, 3
  transporte.Transporta(6);
  linhas.push_back(transporte.Linha(6));
  impressora.Fechar();
  // Form 1: lines 10 to 12; form 2: the total on 9, lines 10 and 11; form 3
  // (forced): the total on 9, the line on 10.
  EXPECT_EQ((std::vector<int>{10, 11, 12, 10, 10}), linhas);
  ASSERT_EQ(1u, sink->jobs.size());
  ASSERT_EQ(3u, sink->jobs[0].pages.size());
  const std::vector<std::string> segunda = RenderPageLines(sink->jobs[0], sink->jobs[0].pages[1]);
  EXPECT_EQ("  DE TRANSPORTE 3,00", segunda.at(8));
  EXPECT_EQ("    A TRANSPORTAR 6,00", segunda.at(10));
  EXPECT_EQ("  DE TRANSPORTE 6,00", RenderPageLines(sink->jobs[0], sink->jobs[0].pages[2]).at(8));
  EXPECT_EQ(3, transporte.Folhas());
}

// A page's lines as printed, trailing blanks dropped.
std::vector<std::string> Pagina(const PrintJob& job, size_t pagina) {
  std::vector<std::string> linhas = RenderPageLines(job, job.pages.at(pagina));
  for (std::string& l : linhas) l.erase(l.find_last_not_of(' ') + 1);
  return linhas;
}

// A form whose continued pages bring their total in above the first area
// line, "A TRANSPORTAR" after a blank line.
TEST(BudgetedCarryTest, ContinuedFormBringsItsTotalInAboveTheArea) {
  OpenReport report;
  TRDprint& impressora = report.impressora;
  const std::shared_ptr<KeepJob>& sink = report.sink;
  TOrcamentoTransporte pos = kPos;
  pos.linha_antes_continua = 8;
  pos.salto_a_transportar = 2;
  TTransporteOrcado transporte(impressora, pos, 5, [&] { impressora.ProximaPagina(); });
  std::vector<int> linhas;
  for (int k = 0; k < 5; ++k) linhas.push_back(transporte.Linha(k));
  impressora.Fechar();
  EXPECT_EQ((std::vector<int>{10, 11, 12, 10, 11}), linhas);
  const PrintJob& job = sink->jobs.at(0);
  EXPECT_EQ("", Pagina(job, 0).at(12));
  EXPECT_EQ("    A TRANSPORTAR 3,00", Pagina(job, 0).at(13));
  EXPECT_EQ("  DE TRANSPORTE 3,00", Pagina(job, 1).at(8));
}

// Two areas on one form, a form at a time: the first overflows; each area
// that carries a total closes the form and brings it in on the next, the
// exhausted one too; an area without a total carries nothing.
TEST(BudgetedCarryTest, TwoAreasBreakTogether) {
  struct Case {
    int line;
    std::vector<double> a, b;             // each area's lines, their values
    std::vector<std::string> form1, form2;  // lines 10 to 17 of each form ("-": no second form)
  };
  for (const Case& c : std::vector<Case>{
           {__LINE__, {1, 1, 1, 1, 1}, {2},
            {"A0", "A1", "A2", "    A TRANSPORTAR 3,00", "", "B0", "    A TRANSPORTAR 2,00", ""},
            {"  DE TRANSPORTE 3,00", "A3", "A4", "", "", "  DE TRANSPORTE 2,00", "", ""}},
           {__LINE__, {1, 1, 1, 1}, {0, 0, 0},
            {"A0", "A1", "A2", "    A TRANSPORTAR 3,00", "", "B0", "B1", ""},
            {"  DE TRANSPORTE 3,00", "A3", "", "", "", "B2", "", ""}},
           {__LINE__, {1, 1}, {1},
            {"A0", "A1", "", "", "", "B0", "", ""}, {"-"}},
       }) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    OpenReport report;
    TRDprint& impressora = report.impressora;
    const std::shared_ptr<KeepJob>& sink = report.sink;
    const auto area = [](int linha_antes, int linhas, const std::vector<double>& valores, const char* nome) {
      TOrcamentoTransporte pos = kPos;
      pos.linha_antes = linha_antes;
      pos.linhas = linhas;
      pos.coluna_de_transporte = 3;
      pos.a_transportar_com_total = true;
      TAreaOrcada a{pos, {}, 0};
      for (size_t k = 0; k < valores.size(); ++k) {
        a.linhas.push_back({{{1, nome + std::to_string(k)}}, a.total});
        a.total += valores[k];
      }
      return a;
    };
    int trocas = 0;
    const std::vector<int> depois = ImprimeAreasOrcadas(
        impressora, {area(9, 3, c.a, "A"), area(14, 2, c.b, "B")}, [&] {
          ++trocas;
          impressora.ProximaPagina();
        });
    impressora.Fechar();
    const PrintJob& job = sink->jobs.at(0);
    const bool segunda = c.form2.front() != "-";
    EXPECT_EQ(segunda ? 1 : 0, trocas);
    ASSERT_EQ(segunda ? 2u : 1u, job.pages.size());
    for (size_t k = 0; k < c.form1.size(); ++k) EXPECT_EQ(c.form1[k], Pagina(job, 0).at(9 + k)) << "line " << 10 + k;
    if (segunda) {
      for (size_t k = 0; k < c.form2.size(); ++k) EXPECT_EQ(c.form2[k], Pagina(job, 1).at(9 + k)) << "line " << 10 + k;
    }
    EXPECT_EQ(2u, depois.size());
  }
}

}  // namespace
