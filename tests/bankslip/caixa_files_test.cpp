// Bank 104's files: the CNAB240 remittance (headers, P and Q per title,
// trailers) and the CNAB400 one at their positions, what they refuse, and the
// two return layouts read back with every line checked.
#include <gtest/gtest.h>

#include <functional>

#include "bankslip/bank_rules.h"
#include "bankslip/slip_model.h"
#include "collection_fixture.h"
#include "slip_fixture.h"

namespace {

using namespace bankslip_test;

// Pins bank 104's files column by column, in both directions. The Caixa tests fill a one-title
// collection, change it, write the remittance and compare stretches of its records with literals
// built from the padding helpers, whose texts must fit the width given. The RetornoCaixa tests go
// the other way: they build return records by position, load them into a collection and check its
// fields or the refusal message. Columns count from 1 in the tables and in the messages, while
// direct string indexes count from 0.
std::string P(const std::string& texto, size_t largura) { return texto + std::string(largura - texto.size(), ' '); }
std::string B(size_t n) { return std::string(n, ' '); }
std::string Z(size_t n) { return std::string(n, '0'); }

class Caixa : public ::testing::Test {
 protected:
  // Also called by the tests that loop over cases, to put back the base title and settings. Clear
  // comes first, or each call would add one more title and the record counts would grow.
  void SetUp() override {
    c_.Titulos.Clear();
    c_.NomeArquivo = pasta_.Arquivo("remessa.rem");
    c_.DataArquivo = EncodeDateTime(2026, 1, 15, 14, 30, 5, 0);
    c_.NumeroArquivo = 7;
    c_.LayoutArquivo = laCNAB240;
    c_.TipoMovimento = tmRemessa;
    TbkTitulo t;
    TituloCompleto(t, "104");
    c_.Titulos.Add(t);
  }
  // The reference is good until the next SetUp, which clears the list; ask for it again after each
  // one.
  TbkTitulo& Titulo() { return c_.Titulos[0]; }
  // Writes the file and returns its records. A failed EXPECT_TRUE does not stop the test, so the
  // reading still goes on.
  std::vector<std::string> Gera() {
    EXPECT_TRUE(c_.GerarRemessa());
    return Registros(LeBytes(c_.NomeArquivo));
  }

  // Made once per test and not by SetUp, so the cases of one loop share the folder and write to
  // the same file name.
  TPastaTeste pasta_;
  TbkCobranca c_;
};

TEST_F(Caixa, Cnab240OfOneTitleHasSixRecordsAtTheirPositions) {
  const std::vector<std::string> r = Gera();
  // File header, batch header, segments P and Q, batch trailer and file trailer. The batch trailer
  // counts 4, leaving out the two file records, and the file trailer counts all 6.
  ASSERT_EQ(r.size(), 6u);
  for (const std::string& l : r) EXPECT_EQ(l.size(), 240u);
  // "5": modulo 11 of branch 00057 and account 000000012345.
  const std::string conta = "00057" "1" "000000012345" "6" "5";
  // Each row gives record, first column, expected text and its own source line, so a failure can
  // point to the row. The check digit 5 in conta: weights 2 to 9 run from the right and start
  // over, 5x2 + 4x3 + 3x4 + 2x5 + 1x6 + 7x6 + 5x7 = 127; 127 mod 11 is 6, and 11 - 6 = 5.
  ConfereTrechos(r, {
      {1, 1, "104" "0000" "0" + B(9) + "2" "12345678000199" "0000000000123456" + B(4) + conta +
                 P("FRIGORIFICO KORVA LTDA", 30) + P("CAIXA ECONOMICA FEDERAL", 30) + B(10) + "1" "15012026" "143005" +
                 "000007" "030" "00000" + B(20) + B(20) + B(29), __LINE__},
      {2, 1, "104" "0001" "1" "R" "01" "00" "020" " " "2" "012345678000199" "0000000000123456" + B(4) + conta +
                 P("FRIGORIFICO KORVA LTDA", 30) + B(80) + "00000007" "15012026" + B(41), __LINE__},
      {3, 1, "104" "0001" "3" "00001" "P" " " "01" + conta + B(9) + "00012345678" "111" "22" "000008405-1" + B(4) +
                 "30012026" "000000000123456" "00000" " " "02" "N" "01122025", __LINE__},
      {3, 166, Z(15) + Z(15) + P("8405-1", 25), __LINE__},
      {3, 228, "09" + B(11), __LINE__},
      {4, 1, "104" "0001" "3" "00002" "Q" " " "01" "1" "000012345678901" + P("JOAO DA CONCEICAO", 40) +
                 P("RUA DAS FLORES 120 SALA 3", 40) + P("CENTRO", 15) + "74000100" + P("GOIANIA", 15) + "GO" +
                 "0" + Z(15) + B(71), __LINE__},
      {5, 1, "104" "0001" "5" + B(9) + "000004" + Z(6) + Z(17) + B(23) + Z(6) + Z(17) + B(148), __LINE__},
      {6, 1, "104" "9999" "9" + B(9) + "000001" "000006" + B(211), __LINE__},
  });
}

// Interest, discount, protest and write-off of segment P, and the kinds of
// tax number of the headers and of segment Q.
TEST_F(Caixa, Cnab240CodesOfEachTitle) {
  // Must equal the due date that the base title carries, since the protest and write-off terms
  // below are counted from it.
  const TDateTime vencimento = EncodeDate(2026, 1, 30);
  const struct {
    // Applied to a fresh base title; the first case changes nothing and so pins the codes of a
    // title without interest, discount, protest or write-off.
    std::function<void(TbkTitulo&)> ajuste;
    std::vector<TTrecho> trechos;
  } casos[] = {
      {[](TbkTitulo&) {},
       {{3, 118, "4" + Z(8) + Z(15) + "0" + Z(8) + Z(15), __LINE__}, {3, 221, "3" "00" "2" "000", __LINE__}}},
      {[](TbkTitulo& t) { t.ValorMoraJuros = Currency::FromText("0,41"); },
       {{3, 118, "1" + Z(8) + "000000000000041", __LINE__}}},
      {[](TbkTitulo& t) {
         // Amounts go out in centavos over 15 digits: 0,41 becomes 41 and 10 becomes 1000. With a
         // date given, the interest date is written in place of the zeros of the case before.
         t.ValorMoraJuros = Currency::FromText("0,41");
         t.DataMoraJuros = EncodeDate(2026, 1, 31);
         t.ValorDesconto = Currency::FromText("10");
         t.DataDesconto = EncodeDate(2026, 1, 20);
       },
       {{3, 118, "1" "31012026" "000000000000041" "1" "20012026" "000000000001000", __LINE__}}},
      {[vencimento](TbkTitulo& t) {
         // The file carries days, not dates: due date + 5 gives "05" in two digits and due date +
         // 120 gives "120" in three. Both codes turn to 1, from 3 for protest and 2 for write-off.
         t.DataProtesto = vencimento + 5;
         t.DataBaixa = vencimento + 120;
       },
       {{3, 221, "1" "05" "1" "120", __LINE__}}},
      {[](TbkTitulo& t) {
         // The same tiOutro is coded 3 in the two headers but 9 in segment Q, so the two mappings
         // cannot be merged.
         t.Cedente.TipoInscricao = tiOutro;
         t.Sacado.TipoInscricao = tiOutro;
         t.EmissaoBoleto = ebBancoReemite;
         // The command must show in both P and Q, at column 16 of each.
         t.TipoOcorrencia = toRemessaAlterarNomeEnderecoSacado;
         t.EspecieDocumento = edParcelaConsorcio;
       },
       {{1, 18, "3", __LINE__}, {2, 18, "3", __LINE__}, {4, 18, "9", __LINE__}, {3, 16, "31", __LINE__},
        {4, 16, "31", __LINE__}, {3, 61, "41", __LINE__}, {3, 107, "22", __LINE__}}},
  };
  for (const auto& caso : casos) {
    // Without this the changes of one case would pass to the next.
    SetUp();
    caso.ajuste(Titulo());
    ConfereTrechos(Gera(), caso.trechos);
  }
}

TEST_F(Caixa, TestRemittanceIsMarkedInTheFileHeader) {
  // The mark takes columns 192 to 211, which are blank in an ordinary remittance.
  c_.TipoMovimento = tmRemessaTeste;
  ConfereTrechos(Gera(), {{1, 192, "REMESSA-TESTE" + B(7), __LINE__}});
}

TEST_F(Caixa, RefusalsLeaveNoFile) {
  const TDateTime vencimento = EncodeDate(2026, 1, 30);
  const struct {
    TLayoutArquivo layout;
    // Takes the whole collection, not one title, because some cases add a second title.
    std::function<void(TbkCobranca&)> ajuste;
    const char* mensagem;
  } casos[] = {
      {laCNAB240, [](TbkCobranca& cobranca) { cobranca.Titulos[0].TipoOcorrencia = toRemessaAlterarNumeroControle; },
       "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: 8405-1"},
      {laCNAB240,
       [](TbkCobranca& cobranca) {
         // A title of another bank among those of 104. The number 777 proves that the message
         // names the offending title and not the first one.
         TbkTitulo t;
         TituloCompleto(t, "341");
         t.NossoNumero = "777";
         cobranca.Titulos.Add(t);
       },
       "O título (Nosso Número: 777) não pertence ao banco 104 (Caixa Econ. Federal)"},
      // Past 99 days the two digits of the protest term would name another term.
      {laCNAB240, [vencimento](TbkCobranca& cobranca) { cobranca.Titulos[0].DataProtesto = vencimento + 120; },
       "Não é possível gerar o arquivo remessa: o campo PrazoProtesto (posições 222 a 223) do título (Nosso número: "
       "12345678 / Seu número: 8405-1) não cabe em 2 dígitos: 120"},
      {laCNAB400, [](TbkCobranca& cobranca) { cobranca.Titulos[0].TipoOcorrencia = toRemessaAlterarNumeroControle; },
       "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: 8405-1"},
      {laCNAB400,
       [](TbkCobranca& cobranca) {
         // The CNAB400 refusal does not name the title, so this one needs no number of its own.
         TbkTitulo t;
         TituloCompleto(t, "341");
         cobranca.Titulos.Add(t);
       },
       "Titulo não pertence ao banco 104 - Caixa Econ. Federal"},
  };
  for (const auto& caso : casos) {
    SetUp();
    // Has to follow SetUp, which sets the layout back to CNAB240.
    c_.LayoutArquivo = caso.layout;
    caso.ajuste(c_);
    EXPECT_EQ(Mensagem([&] { c_.GerarRemessa(); }), caso.mensagem);
  }
  SetUp();
  // An unsupported layout is refused by returning false, not by an exception as in the cases
  // above.
  c_.LayoutArquivo = laOutro;
  EXPECT_FALSE(c_.GerarRemessa());
  // One check covers every case, as they all share this folder: a refusal must come without
  // leaving even a partial file.
  EXPECT_TRUE(pasta_.Nomes().empty());
}

TEST_F(Caixa, Cnab400WritesEachTitle) {
  c_.LayoutArquivo = laCNAB400;
  // The two texts go out in capitals with two blanks between them, cut at 30 columns: 18 + 2 + 10
  // characters, which ends the second one after "PROTESTAR ".
  Titulo().Instrucoes = {"Juros de 1% ao dia", "Protestar em 5 dias"};
  const std::vector<std::string> r = Gera();
  ASSERT_EQ(r.size(), 3u);
  // The detail is checked in two stretches, columns 1 to 160 and 161 to 400. The check digit of
  // the bank's number is asked from the title itself, so this pins its place and not its value.
  ConfereTrechos(r, {
      {1, 1, "01REMESSA01" + P("COBRANCA", 15) + "0057" "00000012345" "6" + B(4) + P("FRIGORIFICO KORVA LTDA", 30) +
                 "104" "C ECON FEDERAL " "150126" + B(289) + "00007" "000001", __LINE__},
      {2, 1, "1" "02" "12345678000199" "0057" "00000012345" "6" + B(2) + "00" + P("8405-1", 25) + "0012345678" +
                 Titulo().DigitoNossoNumero() + B(3) + "JUROS DE 1% AO DIA  PROTESTAR " + "10" "01" +
                 P("8405-1", 10) + "300126" "0000000123456" "104" "00000" "02" "N" "011225" + B(4), __LINE__},
      {2, 161, Z(13) + Z(6) + Z(13) + Z(13) + Z(13) + "01" "00012345678901" + P("JOAO DA CONCEICAO", 40) +
                   P("RUA DAS FLORES 120 SALA 3", 40) + P("CENTRO", 12) + "74000100" + P("GOIANIA", 15) + "GO" +
                   Z(6) + Z(10) + B(22) + "00" "00" "1" "000002", __LINE__},
      {3, 1, "9" + B(393) + "000003", __LINE__},
  });
}

// The CNAB400 detail carries the title's own command, species and acceptance:
// a write-off must not reach the bank as a new registration.
TEST_F(Caixa, Cnab400CarriesTheCommandOfEachTitle) {
  const struct {
    std::function<void(TbkTitulo&)> ajuste;
    // The command is expected at columns 109 and 110; the species, two digits, and the acceptance
    // letter are checked together from column 148.
    std::string ocorrencia, especieAceite;
  } casos[] = {
      {[](TbkTitulo& t) { t.TipoOcorrencia = toRemessaBaixar; }, "02", "02N"},
      {[](TbkTitulo& t) { t.TipoOcorrencia = toRemessaCancelarInstrucaoProtesto; }, "10", "02N"},
      {[](TbkTitulo& t) { t.TipoOcorrencia = toRemessaDispensarJuros; }, "31", "02N"},
      {[](TbkTitulo& t) {
         // Species and acceptance change together here: "02N" of the base title becomes "12A".
         t.EspecieDocumento = edNotaPromissoria;
         t.AceiteDocumento = adSim;
       },
       "01", "12A"},
      {[](TbkTitulo& t) { t.EspecieDocumento = edOutros; }, "01", "99N"},
  };
  for (const auto& caso : casos) {
    SetUp();
    c_.LayoutArquivo = laCNAB400;
    caso.ajuste(Titulo());
    ConfereTrechos(Gera(), {{2, 109, caso.ocorrencia, __LINE__}, {2, 148, caso.especieAceite, __LINE__}});
  }
}

// ---- Return files ---------------------------------------------------------------------

std::string Header240(const std::string& banco = "104") {
  // Columns not listed stay blank. Column 8 holds the record type, 0 here, and the 2 at column 143
  // marks a return, where the remittance has 1. No date or file number is given, so those read by
  // the tests come from the batch header.
  return Registro(240, {{1, banco + "00000"}, {18, "2"}, {19, "12345678000199"}, {33, "0000000000123456"},
                        {53, "00057"}, {58, "1"}, {59, "000000012345"}, {71, "6"},
                        {73, "FRIGORIFICO KORVA LTDA"}, {143, "2"}});
}
// The service at column 9 decides whether the batch is accepted: T01 is read as a collection
// return, and C01 is refused.
std::string Lote240(const std::string& servico = "T01") {
  return Registro(240, {{1, "10400011"}, {9, servico}, {184, "00000042"}, {192, "15012026"}});
}
// Carries what identifies the title, with its face value and the bank's fee in centavos: 250 is
// 2,50.
std::string SegmentoT(const std::string& ocorrencia) {
  return Registro(240, {{1, "10400013"}, {9, "00001"}, {14, "T"}, {16, ocorrencia}, {47, "0012345678"},
                        {59, "8405-1"}, {74, "30012026"}, {82, "000000000123456"}, {133, "1"},
                        {134, "000012345678901"}, {149, "JOAO DA CONCEICAO"}, {199, "000000000000250"},
                        {214, "A1B2"}});
}
// Holds amounts and the credit date but no number of the title, so only its place after a segment
// T ties it to one. The amount at column 108 is padded with blanks instead of zeros, which the
// reader must accept.
std::string SegmentoU() {
  return Registro(240, {{1, "10400013"}, {9, "00002"}, {14, "U"}, {18, "000000000000041"},
                        {33, "000000000001000"}, {48, "000000000000100"}, {63, "000000000000000"},
                        {108, "            030"}, {123, "000000000000020"}, {146, "30012026"}});
}
// The trailers carry no counts, and the files built with them still load: the reader does not
// depend on the totals.
const std::string kTrailerLote = Registro(240, {{1, "10400015"}});
const std::string kTrailerArquivo = Registro(240, {{1, "10499999"}});

// Adds nothing to the base fixture, which provides the collection c_ and the calls Le and Falha;
// it gives these tests their own suite name.
class RetornoCaixa : public TRetornoArquivo {};

TEST_F(RetornoCaixa, Cnab240PairsEachSegmentTWithItsU) {
  std::string outro_segmento = SegmentoT("02");
  // Index 13 is column 14, the segment letter. The rest remains a good segment T, so reading it by
  // mistake would give a third title.
  outro_segmento[13] = 'Y';
  ASSERT_TRUE(Le({Header240(), Lote240(), SegmentoT("06"), SegmentoU(), outro_segmento, SegmentoT("02"),
                  kTrailerLote, kTrailerArquivo}));
  EXPECT_EQ(c_.LayoutArquivo, laCNAB240);
  EXPECT_EQ(c_.TipoMovimento, tmRetorno);
  // From the batch header, like the number below.
  EXPECT_EQ(c_.DataArquivo, EncodeDate(2026, 1, 15));
  EXPECT_EQ(c_.NumeroArquivo, 42);
  ASSERT_EQ(c_.Titulos.Count(), 2);
  const TbkTitulo& t = c_.Titulos[0];
  // The payee's data stand once, in the file header, and are copied to the title.
  EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
  EXPECT_EQ(t.Cedente.NumeroCPFCGC, "12345678000199");
  EXPECT_EQ(t.Cedente.CodigoCedente, "0000000000123456");
  EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), "104");
  EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, "00057");
  EXPECT_EQ(t.Cedente.ContaBancaria.DigitoAgencia, "1");
  EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, "000000012345");
  EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, "6");
  EXPECT_EQ(t.Cedente.Nome, "FRIGORIFICO KORVA LTDA");
  EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
  EXPECT_EQ(t.NossoNumero, "0012345678");
  // Text fields differ in trimming: this one keeps the blanks of its 11 columns, and the reason
  // codes keep those of their 10, while the names come without them.
  EXPECT_EQ(t.SeuNumero, "8405-1     ");
  EXPECT_EQ(t.DataVencimento, EncodeDate(2026, 1, 30));
  EXPECT_EQ(t.ValorDocumento, Currency::FromText("1234,56"));
  EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica);
  // All 15 digits of the field are kept, leading zeros included.
  EXPECT_EQ(t.Sacado.NumeroCPFCGC, "000012345678901");
  EXPECT_EQ(t.Sacado.Nome, "JOAO DA CONCEICAO");
  EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromText("2,5"));
  EXPECT_EQ(t.MotivoRejeicaoComando, "A1B2      ");
  EXPECT_EQ(t.ValorMoraJuros, Currency::FromText("0,41"));
  EXPECT_EQ(t.ValorDesconto, Currency::FromText("10"));
  EXPECT_EQ(t.ValorAbatimento, Currency::FromText("1"));
  EXPECT_EQ(t.ValorOutrasDespesas, Currency::FromText("0,3"));
  EXPECT_EQ(t.ValorOutrosCreditos, Currency::FromText("0,2"));
  EXPECT_EQ(t.DataCredito, EncodeDate(2026, 1, 30));
  // A segment T without its U: the title as T gives it.
  EXPECT_EQ(c_.Titulos[1].TipoOcorrencia, toRetornoRegistroConfirmado);
  // Zero, not the 0,41 of the first title: nothing from an earlier segment U may carry over.
  EXPECT_EQ(c_.Titulos[1].ValorMoraJuros, Currency());
}

TEST_F(RetornoCaixa, Cnab240RefusesWhatIsNotAReturnOfTheBank) {
  std::string header_errado = Header240();
  // Index 7 is column 8, the record type.
  header_errado[7] = '1';
  std::string detalhe_errado = SegmentoU();
  detalhe_errado[7] = '4';
  const struct {
    std::vector<std::string> linhas;
    std::string mensagem;
  } casos[] = {
      {{Header240(), Lote240("C01"), SegmentoT("06"), kTrailerLote, kTrailerArquivo},
       "Este não é um lote de retorno de cobrança"},
      {{header_errado, Lote240(), kTrailerLote, kTrailerArquivo},
       "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"},
      {{Header240(), Lote240(), SegmentoU(), kTrailerLote, kTrailerArquivo},
       "Arquivo retorno, linha 3: segmento U sem o segmento T do seu título"},
      {{Header240(), Lote240(), SegmentoT("06"), detalhe_errado, kTrailerLote, kTrailerArquivo},
       "Arquivo retorno, linha 4: o registro deveria ser do tipo 3 (posição 8) e é do tipo \"4\""},
      {{Header240(), Lote240(), SegmentoT("06"), kTrailerArquivo},
       "Arquivo retorno, linha 3: o registro deveria ser do tipo 5 (posição 8) e é do tipo \"3\""},
      {{Header240(), Lote240(), SegmentoT("0X"), kTrailerLote, kTrailerArquivo},
       "Arquivo retorno, linha 3: o campo CodigoOcorrencia (posições 16 a 17) deve ter só dígitos e tem \"0X\""},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(Falha(caso.linhas), caso.mensagem);
    // Holds even where a good segment T precedes the bad line: a refused file gives no titles at
    // all.
    EXPECT_EQ(c_.Titulos.Count(), 0);
  }
  c_.NomeArquivo = "retorno.ret";
  // Only the file header names bank 341. Calling the reader with the rules of 104 makes the two
  // disagree.
  const std::vector<std::string> de341 = {Header240("341"), Lote240(), kTrailerLote, kTrailerArquivo};
  EXPECT_EQ(Mensagem([&] { LerRetornoBanco(*ProcuraRegrasBanco("104"), c_, de341); }),
            "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal");
  // Records of 3 characters fit neither 240 nor 400, so the refusal comes from the length, before
  // any content counts.
  const std::vector<std::string> curto = {"104", "1", "9"};
  EXPECT_EQ(Mensagem([&] { LerRetornoBanco(*ProcuraRegrasBanco("104"), c_, curto); }),
            "Tamanho de registro inválido: 3");
  EXPECT_EQ(c_.LayoutArquivo, laOutro);
}

// The occurrence takes three digits from column 80, against two in CNAB240. Amounts have 13 digits
// and dates a two-digit year.
std::string Detalhe400(const std::string& ocorrencia) {
  return Registro(400, {{1, "102123456780001990057"}, {22, "00000012345"}, {33, "6"}, {38, "8405-1"},
                        {63, "0012345678"}, {80, ocorrencia}, {107, "10"}, {153, "0000000123456"},
                        {176, Z(13)}, {215, Z(13)}, {228, Z(13)}, {241, "0000000001000"}, {267, Z(13)},
                        {280, Z(13)}, {294, "300126"}, {325, "JOAO DA CONCEICAO"}});
}

TEST_F(RetornoCaixa, Cnab400ReadsOneTitlePerDetail) {
  const std::string header = Registro(400, {{1, "02RETORNO01COBRANCA"}, {47, "FRIGORIFICO KORVA LTDA"},
                                            {77, "104"}, {95, "150126"}, {390, "00042"}});
  // Header and trailer give no title, so two details make two. The codes 015 and 099 show that the
  // occurrence differs per detail.
  ASSERT_TRUE(Le({header, Detalhe400("015"), Detalhe400("099"), Registro(400, {{1, "9"}})}));
  EXPECT_EQ(c_.LayoutArquivo, laCNAB400);
  EXPECT_EQ(c_.NumeroArquivo, 42);
  EXPECT_EQ(c_.DataArquivo, EncodeDate(2026, 1, 15));
  ASSERT_EQ(c_.Titulos.Count(), 2);
  const TbkTitulo& t = c_.Titulos[0];
  EXPECT_EQ(t.TipoOcorrencia, toRetornoOutrasOcorrencias);
  // The raw code is kept as text, so it is not lost when the type is only "other occurrences".
  EXPECT_EQ(t.MotivoRejeicaoComando, "015");
  EXPECT_EQ(c_.Titulos[1].TipoOcorrencia, toRetornoRegistroRecusado);
  EXPECT_EQ(t.Cedente.Nome, "FRIGORIFICO KORVA LTDA");
  EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), "104");
  EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, "00000012345");
  EXPECT_EQ(t.NossoNumero, "0012345678");
  EXPECT_EQ(t.Carteira, "10");
  EXPECT_EQ(t.ValorDocumento, Currency::FromText("1234,56"));
  EXPECT_EQ(t.ValorDesconto, Currency::FromText("10"));
  EXPECT_EQ(t.DataCredito, EncodeDate(2026, 1, 30));
  // Trimmed before comparing, so the padding of the name is left open here, unlike in the CNAB240
  // test.
  EXPECT_EQ(TrimRight(t.Sacado.Nome), "JOAO DA CONCEICAO");

  // A detail stands where the trailer should be. Falha loads into c_ again, so t must not be used
  // from here on.
  EXPECT_EQ(Falha({header, Detalhe400("015"), Registro(400, {{1, "1"}})}),
            "Arquivo retorno, linha 3: o último registro deve ser o trailer do arquivo (tipo 9) e é do tipo \"1\"");
  std::string de341 = header;
  // Index 76 is column 77, where the CNAB400 header has the bank's code; everything else stays
  // valid, so only the bank can cause the refusal.
  de341.replace(76, 3, "341");
  c_.NomeArquivo = "retorno.ret";
  const std::vector<std::string> linhas = {de341, Detalhe400("015"), Registro(400, {{1, "9"}})};
  EXPECT_EQ(Mensagem([&] { LerRetornoBanco(*ProcuraRegrasBanco("104"), c_, linhas); }),
            "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal");
}

}  // namespace
