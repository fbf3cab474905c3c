// The collection's text report: its head, a title's whole block, the lines
// that show only when their value is there, and a title read from a return.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "bankslip/slip_model.h"
#include "collection_fixture.h"
#include "slip_fixture.h"

namespace {

using namespace bankslip_test;

// The report's lines are copied into a vector so that they can be compared as a whole, searched
// with the standard algorithms and printed when a check fails.
std::vector<std::string> Linhas(const TbkCobranca& c) {
  std::unique_ptr<TStringList> r = c.Relatorio();
  std::vector<std::string> linhas;
  for (int i = 0; i < r->Count(); ++i) linhas.push_back((*r)[i]);
  return linhas;
}

const std::vector<std::string> kCabeca = {
    std::string(80, '='),
    "",
    "Nome do arquivo  : retorno.ret",
    "Número do arquivo: 42",
    "Data do arquivo  : 15/01/2026 14:30:05",
    "Layout do arquivo: CNAB400",
    "Tipo de movimento: Retorno",
    "",
    std::string(80, '='),
};

TbkCobranca Cobranca() {
  TbkCobranca c;
  c.NomeArquivo = "retorno.ret";
  c.NumeroArquivo = 42;
  // The time is set too, because the report prints the file's date with hours, minutes and
  // seconds.
  c.DataArquivo = EncodeDateTime(2026, 1, 15, 14, 30, 5, 0);
  c.LayoutArquivo = laCNAB400;
  c.TipoMovimento = tmRetorno;
  return c;
}

// Without titles the report ends at the second rule of the head, with no blank line or separator
// after it.
TEST(Relatorio, WithoutTitlesIsTheHead) { EXPECT_EQ(Linhas(Cobranca()), kCabeca); }

TEST(Relatorio, ATitleBlockShowsEachValueOnItsLine) {
  TbkCobranca c = Cobranca();
  TbkTitulo t;
  TituloCompleto(t, "341");
  t.TipoOcorrencia = toRetornoLiquidado;
  t.DataCredito = EncodeDate(2026, 2, 2);
  t.ValorDespesaCobranca = Currency::FromText("2,5");
  // The credit is the document's value less the discount and the collection cost, plus the
  // interest: 1.234,56 - 10,00 - 2,50 + 1,00 = 1.223,06.
  t.ValorDesconto = Currency::FromText("10");
  // The discount date changes the labels: the discount shows as a daily value with a limit date.
  // Without the date a single "Valor desconto" line appears.
  t.DataDesconto = EncodeDate(2026, 1, 20);
  t.ValorMoraJuros = Currency::FromText("1");
  // The instructions enter the report as one entry with CR LF inside it and at its end, not as one
  // entry each.
  t.Instrucoes = {"Juros de 1% ao dia", "Protestar em 5 dias"};
  c.Titulos.Add(t);
  c.Titulos[0].Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;  // the list's copy does not take it
  std::vector<std::string> esperado = kCabeca;
  // The check digit is taken from the title itself, so this comparison covers its place in the
  // line and not its calculation. The beneficiary code ends in a bare hyphen because the fixture
  // sets no digit for it.
  esperado.insert(esperado.end(), {
      "",
      "Tipo ocorrência  : O título foi liquidado",
      "Seu número       : 8405-1",
      "Nosso número     : 12345678-" + t.DigitoNossoNumero(),
      "Carteira         : 110",
      "Número documento : 8405-1",
      "Data documento   : 01/12/2025",
      "Data vencimento  : 30/01/2026",
      "Data crédito     : 02/02/2026",
      "Valor documento  : 1.234,56",
      "Despesa cobrança : 2,50",
      "Desconto até     : 20/01/2026",
      "Vr. desconto/dia : 10,00",
      "Valor mora/juros : 1,00",
      "Valor do crédito : 1.223,06",
      "CEDENTE",
      " Nome / CNPJ     : Frigorífico Korva Ltda / 12.345.678/0001-99",
      " Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 0057 / 12345-6",
      " Código cedente  : 123456-",
      "SACADO",
      " Nome / CPF      : João da Conceição / 123.456.789-01",
      " Endereço        : Rua das Flores 120 Sala 3 - Centro - Goiânia - GO - 74000-100",
      "<INSTRUÇÕES>     :",
      "Juros de 1% ao dia\r\nProtestar em 5 dias\r\n",
      "",
      std::string(80, '-'),
  });
  // The whole report is compared, so an added, missing or reordered line fails here.
  EXPECT_EQ(Linhas(c), esperado);
}

// Lines that show, or change, with a value; each case's lines stand together.
TEST(Relatorio, LinesThatDependOnTheirValues) {
  // Each case changes one title and lists the lines expected from it. The last shows that a
  // seven-digit postal code fills its mask from the left, giving "13101-00 " with a blank at the
  // end, where the remittance puts a zero in front.
  const struct {
    std::function<void(TbkTitulo&)> ajuste;
    std::vector<std::string> linhas;
    int linha_fonte;
  } casos[] = {
      {[](TbkTitulo& t) { t.ValorDesconto = Currency::FromText("10"); }, {"Valor desconto   : 10,00"}, __LINE__},
      {[](TbkTitulo& t) {
         t.ValorMoraJuros = Currency::FromText("0,5");
         // With a starting date the interest is shown per day, under its own label and after a
         // line with that date.
         t.DataMoraJuros = EncodeDate(2026, 1, 31);
       },
       {"Juros a partir de: 31/01/2026", "Valor juros/dia  : 0,50"}, __LINE__},
      {[](TbkTitulo& t) {
         t.ValorDocumento = Currency::FromText("100");
         t.ValorDespesaCobranca = Currency::FromText("2");
         t.ValorMoraJuros = Currency::FromText("1");
         // With the credit date set the credit line appears: 100 - 2 + 1 = 99,00.
         t.DataCredito = EncodeDate(2026, 2, 2);
       },
       {"Valor mora/juros : 1,00", "Valor do crédito : 99,00"}, __LINE__},
      {[](TbkTitulo& t) {
         t.Sacado.TipoInscricao = tiOutro;
         // For a payer of type tiOutro the number is printed as it stands, without a mask, and the
         // label changes to "Inscrição".
         t.Sacado.NumeroCPFCGC = "ABC-123";
       },
       {"SACADO", " Nome / Inscrição: João da Conceição / ABC-123"}, __LINE__},
      {[](TbkTitulo& t) {
         t.MotivoRejeicaoComando = "A1";
         // This occurrence is reported with the general text for unidentified ones, and the
         // rejection reason follows directly below it.
         t.TipoOcorrencia = toRetornoLiquidadoEmCartorio;
         t.DataProtesto = EncodeDate(2026, 2, 10);
         t.DataBaixa = EncodeDate(2026, 3, 1);
       },
       {"Tipo ocorrência  : Outra ocorrência não identificada", "Motivo rejeição  : A1"}, __LINE__},
      {[](TbkTitulo& t) { t.Sacado.Endereco.CEP = "1310100"; },
       {" Endereço        : Rua das Flores 120 Sala 3 - Centro - Goiânia - GO - 13101-00 "}, __LINE__},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE("linha do caso " + std::to_string(caso.linha_fonte));
    TbkCobranca c = Cobranca();
    TbkTitulo t;
    TituloCompleto(t, "341");
    caso.ajuste(t);
    c.Titulos.Add(t);
    const std::vector<std::string> linhas = Linhas(c);
    // The search wants the case's lines next to each other and in order, so a line slipped between
    // them counts as a failure.
    auto achou = std::search(linhas.begin(), linhas.end(), caso.linhas.begin(), caso.linhas.end());
    EXPECT_NE(achou, linhas.end()) << ::testing::PrintToString(linhas);
    // None of the cases sets instructions, so their heading must not appear.
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "<INSTRUÇÕES>     :"), 0);
  }
}

// A title read from bank 341's return: the beneficiary with its bank, the
// payer by name only.
TEST(Relatorio, ATitleReadFromAReturn) {
  TPastaTeste pasta;
  TbkCobranca c;
  c.NomeArquivo = pasta.Arquivo("retorno.ret");
  GravaBytes(c.NomeArquivo, ComoArquivo({Header400("341"), Detalhe341("06"), Trailer400()}));
  ASSERT_TRUE(c.LerRetorno());
  const std::vector<std::string> linhas = Linhas(c);
  // The code "12345-6" comes from the account fields of the return. The name keeps its 30
  // positions, and nothing follows the slash because no number was read. The empty last entry
  // shows that no address line comes after the payer.
  const std::vector<std::string> partes = {
      "CEDENTE",
      " Nome / CNPJ     : FRIGORIFICO KORVA LTDA / 12.345.678/0001-99",
      " Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 0057 / 12345-6",
      " Código cedente  : 12345-6",
      "SACADO",
      " Nome / Inscrição: JOAO DA CONCEICAO              / ",
      "",
  };
  EXPECT_NE(std::search(linhas.begin(), linhas.end(), partes.begin(), partes.end()), linhas.end())
      << ::testing::PrintToString(linhas);

}

// A title whose bank has no rules gets a line saying so, and the titles
// after it are still reported.
TEST(Relatorio, ATitleOfABankWithoutRulesDoesNotStopTheReport) {
  TbkCobranca c = Cobranca();
  TbkTitulo t;
  TituloCompleto(t, "341");
  // The unknown bank is set on the payer's account while the beneficiary stays with 341, and that
  // is enough for the title to be refused.
  t.Sacado.ContaBancaria.Banco.SetCodigo("999");
  c.Titulos.Add(t);
  TbkTitulo seguinte;
  TituloCompleto(seguinte, "341");
  seguinte.SeuNumero = "8405-2";
  c.Titulos.Add(seguinte);
  const std::vector<std::string> linhas = Linhas(c);
  // The refusal stands in for the title's whole block and keeps its frame of blank line and
  // separator. The last empty entry already opens the next title's block.
  const std::vector<std::string> recusa = {
      "",
      "Não foi possível relatar os dados do título (Nosso número: 12345678 / Seu número: 8405-1): O banco 999 não "
      "está disponível",
      "",
      std::string(80, '-'),
      "",
  };
  // This must stop the test when the report is too short, because std::equal below would otherwise
  // read past its end.
  ASSERT_GE(linhas.size(), kCabeca.size() + recusa.size());
  EXPECT_TRUE(std::equal(recusa.begin(), recusa.end(), linhas.begin() + kCabeca.size()))
      << ::testing::PrintToString(linhas);
  EXPECT_NE(std::find(linhas.begin(), linhas.end(), "Seu número       : 8405-2"), linhas.end());
  // The report still closes with the separator of the second title, so that block was written to
  // its end.
  EXPECT_EQ(linhas.back(), std::string(80, '-'));
}

}  // namespace
