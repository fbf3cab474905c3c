// The collection's remittance and return files: the bank chosen and its
// refusals, the file written whole or not at all, the return recognised by its
// first line; and the CNAB400 files of banks 341 and 653, written at their
// positions and read back with every line checked.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "bankslip/bank_rules.h"
#include "bankslip/slip_model.h"
#include "collection_fixture.h"
#include "slip_fixture.h"

namespace {

using namespace bankslip_test;

// A collection of `n` titles of `banco` to be written to `arquivo`.
void Remessa(TbkCobranca& c, const std::string& banco, int n, const std::string& arquivo) {
  c.NomeArquivo = arquivo;
  c.DataArquivo = EncodeDate(2026, 1, 15);
  // Each title gets the next NossoNumero, so a message or record can be told apart. With n at 0
  // the collection stays empty and `banco` goes unused.
  for (int i = 0; i < n; ++i) {
    TbkTitulo t;
    TituloCompleto(t, banco);
    t.NossoNumero = std::to_string(12345678 + i);
    c.Titulos.Add(t);
  }
}

TEST(GerarRemessa, RefusalsNameTheBankAndWriteNothing) {
  TPastaTeste pasta;
  // The rows separate three refusals: no titles at all, a known bank without remittance files, and
  // a code with no bank behind it. An empty code is reported as 000.
  const struct {
    const char* banco;  // nullptr: no title
    const char* mensagem;
  } casos[] = {
      {nullptr, "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"},
      {"001", "Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA"},
      {"", "Processamento de arquivos remessa / retorno para o banco 000 não está disponível"},
      {"999", "Processamento de arquivos remessa / retorno para o banco 999 não está disponível"},
  };
  for (const auto& caso : casos) {
    TbkCobranca c;
    Remessa(c, caso.banco ? caso.banco : "341", caso.banco ? 1 : 0, pasta.Arquivo("remessa.txt"));
    EXPECT_EQ(Mensagem([&] { c.GerarRemessa(); }), caso.mensagem);
  }
  // The folder is shared by all the cases, so one check after the loop shows that no refusal left
  // a file behind.
  EXPECT_TRUE(pasta.Nomes().empty());
}

// The file is the generator's lines with CR LF, for its owner only; a
// remittance refused part-way leaves the file that was there as it was and
// nothing beside it.
TEST(GerarRemessa, WritesTheWholeFileOrLeavesTheOldOne) {
  TPastaTeste pasta;
  const std::string arquivo = pasta.Arquivo("CB150101.REM");
  GravaBytes(arquivo, "arquivo anterior");
  TbkCobranca c;
  Remessa(c, "341", 2, arquivo);
  // The movement starts at the wrong value on purpose: the check after the call then shows that a
  // successful GerarRemessa sets tmRemessa itself.
  c.TipoMovimento = tmRetorno;
  ASSERT_TRUE(c.GerarRemessa());
  EXPECT_EQ(c.TipoMovimento, tmRemessa);
  const std::vector<std::string> linhas = Registros(LeBytes(arquivo));
  // Two titles make four records: header, two details and trailer.
  ASSERT_EQ(linhas.size(), 4u);
  for (const std::string& l : linhas) EXPECT_EQ(l.size(), 400u);
  struct stat st {};
  ASSERT_EQ(stat(arquivo.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const std::string escrito = LeBytes(arquivo);
  TbkTitulo outro;
  TituloCompleto(outro, "104");
  // The title of another bank goes last, so the refusal comes after two titles that are
  // acceptable. The message names the bank of the titles already there.
  c.Titulos.Add(outro);
  // A value other than tmRemessa is needed here, or a failed call that changed the movement would
  // go unnoticed.
  c.TipoMovimento = tmRemessaTeste;
  EXPECT_EQ(Mensagem([&] { c.GerarRemessa(); }), "Titulo não pertence ao banco 341 - Banco Itaú S.A.");
  EXPECT_EQ(c.TipoMovimento, tmRemessaTeste);
  EXPECT_EQ(LeBytes(arquivo), escrito);
  // The folder must list just the remittance, which also rules out a leftover temporary file.
  EXPECT_EQ(pasta.Nomes(), std::vector<std::string>{"CB150101.REM"});
}

TEST(GerarRemessa, AFolderThatCannotBeWrittenIsSaid) {
  TbkCobranca c;
  Remessa(c, "341", 1, "/nao-existe/remessa.txt");
  // rfind with start 0 matches only at the beginning of the text. The check therefore fixes the
  // message's opening and leaves whatever follows the path free.
  EXPECT_EQ(Mensagem([&] { c.GerarRemessa(); }).rfind("Não foi possível gravar o arquivo /nao-existe/remessa.txt", 0),
            0u);
}

// ---- CNAB400 of 341 and 653: the records at their positions ----------------------

// A text filled with blanks on the right to `largura`.
std::string P(const std::string& texto, size_t largura) { return texto + std::string(largura - texto.size(), ' '); }

TEST(Remessa341, RecordsCarryEachFieldAtItsPosition) {
  TPastaTeste pasta;
  TbkCobranca c;
  Remessa(c, "341", 2, pasta.Arquivo("r.txt"));
  // This is a reference into the collection, so the changes below reach the file. The first title
  // keeps the fixture's values for comparison.
  TbkTitulo& t = c.Titulos[1];
  t.TipoOcorrencia = toRemessaAlterarNumeroControle;
  t.Cedente.TipoInscricao = tiOutro;
  t.Sacado.TipoInscricao = tiPessoaJuridica;
  t.DataDesconto = EncodeDate(2026, 1, 20);
  t.ValorDesconto = Currency::FromText("10");
  t.ValorMoraJuros = Currency::FromText("0,41");
  t.AceiteDocumento = adSim;
  t.EspecieDocumento = edNotaDebito;
  // With the number and complement this passes the 40 characters of the address field. The text is
  // cut at position 314, so the district at 315 does not move.
  t.Sacado.Endereco.Rua = "Avenida Presidente Juscelino Kubitschek de Oliveira";
  t.Sacado.Endereco.CEP = "1310100";  // lost its leading zero
  // A one-letter state is set against the right edge of its two positions, which gives " G" at
  // 350.
  t.Sacado.Endereco.Estado = "G";
  // A zero amount is written as thirteen zeros, not as blanks.
  t.ValorDocumento = Currency();
  ASSERT_TRUE(c.GerarRemessa());
  const std::vector<std::string> r = Registros(LeBytes(pasta.Arquivo("r.txt")));
  ASSERT_EQ(r.size(), 4u);
  // Each row holds the record and the position, both counted from 1, the expected text and its
  // source line. Adjacent literals mark separate fields: from 161, thirteen digits of interest end
  // at 173, the discount date takes 174 to 179 and the discount starts at 180.
  ConfereTrechos(r, {
      {1, 1, "01REMESSA01" + P("COBRANCA", 15) + "0057" "00" "12345" "6" + P("", 8) + P("FRIGORIFICO KORVA LTDA", 30) +
                 "341" "BANCO ITAU S.A." "150126", __LINE__},
      {1, 101, std::string(294, ' ') + "000001", __LINE__},
      // The first title: every field of the detail.
      {2, 1, "1" "02" "12345678000199" "0057" "00" "12345" "6" + P("", 8) + P("8405-1", 25) + "12345678", __LINE__},
      {2, 71, "0000000000000110" + std::string(21, ' ') + "I01" + "8405-1    300126" + "0000000123456", __LINE__},
      {2, 140, "34100000" "01" "N" "011225" "    " "0000000000000" "000000" "0000000000000", __LINE__},
      {2, 193, "0000000000000" "0000000000000" "01" "00012345678901" "JOAO DA CONCEICAO", __LINE__},
      {2, 275, "RUA DAS FLORES 120 SALA 3", __LINE__},
      {2, 315, P("CENTRO", 12) + "74000100" + P("GOIANIA", 15) + "GO", __LINE__},
      {2, 352, std::string(43, ' ') + "000002", __LINE__},
      // The second: other codes, a discount date, a long street, a short postal code.
      {3, 2, "03", __LINE__},
      {3, 109, "08", __LINE__},
      {3, 127, "0000000000000", __LINE__},
      {3, 148, "13A", __LINE__},
      {3, 161, "0000000000041" "200126" "0000000001000", __LINE__},
      {3, 219, "02", __LINE__},
      {3, 275, "AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK ", __LINE__},
      {3, 327, "01310100", __LINE__},
      {3, 350, " G", __LINE__},
      {3, 395, "000003", __LINE__},
      {4, 1, "9" + std::string(393, ' ') + "000004", __LINE__},
  });
}

TEST(Remessa341, RefusesWhatTheFileCannotCarry) {
  TPastaTeste pasta;
  // Amounts are written in cents in 13 digits. 100000000000 becomes 10000000000000, which has 14,
  // so it is refused rather than cut. The messages carry the field, its positions and both numbers
  // of the title, and these must stay in step with the layout.
  const struct {
    std::function<void(TbkTitulo&)> ajuste;
    const char* mensagem;
  } casos[] = {
      {[](TbkTitulo& t) { t.TipoOcorrencia = toRemessaConcederDesconto; },
       "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: 8405-1"},
      {[](TbkTitulo& t) { t.ValorDocumento = Currency::FromText("100000000000"); },
       "Não é possível gerar o arquivo remessa: o campo ValorDocumento (posições 127 a 139) do título (Nosso "
       "número: 12345678 / Seu número: 8405-1) não cabe em 13 dígitos: 10000000000000"},
      {[](TbkTitulo& t) { t.ValorAbatimento = Currency::FromText("-1,5"); },
       "Não é possível gerar o arquivo remessa: o campo ValorAbatimento (posições 206 a 218) do título (Nosso "
       "número: 12345678 / Seu número: 8405-1) é negativo: -1,50"},
  };
  for (const auto& caso : casos) {
    TbkCobranca c;
    Remessa(c, "341", 1, pasta.Arquivo("r.txt"));
    // The change is made to the title inside the collection, after Remessa has filled it with
    // values that would be accepted.
    caso.ajuste(c.Titulos[0]);
    EXPECT_EQ(Mensagem([&] { c.GerarRemessa(); }), caso.mensagem);
  }
  EXPECT_TRUE(pasta.Nomes().empty());
}

TEST(Remessa653, WritesItsOwnNumberAndNameAndRefusesOtherBanks) {
  TPastaTeste pasta;
  TbkCobranca c;
  Remessa(c, "653", 1, pasta.Arquivo("r.txt"));
  ASSERT_TRUE(c.GerarRemessa());
  const std::vector<std::string> r = Registros(LeBytes(pasta.Arquivo("r.txt")));
  // The bank's name fills 15 positions, blank included, which keeps the date at 95. The bank's
  // number appears again in the detail at 140.
  ConfereTrechos(r, {{1, 77, "653BANCO INDUSVAL 150126", __LINE__}, {2, 140, "653", __LINE__}});
  TbkTitulo outro;
  TituloCompleto(outro, "341");
  c.Titulos.Add(outro);
  // Bank 341 has remittance files of its own, but one file serves a single bank, so its title is
  // still refused here.
  EXPECT_EQ(Mensagem([&] { c.GerarRemessa(); }), "Titulo não pertence ao banco 653 - Banco Indusval S. A. - Voiter");
}

// ---- Return files ---------------------------------------------------------------------

class Retorno : public TRetornoArquivo {};

TEST_F(Retorno, TheFirstLineChoosesTheLayoutAndTheBank) {
  TbkTitulo velho;
  // A leftover title shows that reading empties the collection first, even when the file then
  // yields nothing.
  c_.Titulos.Add(velho);
  c_.LayoutArquivo = laCNAB240;
  c_.TipoMovimento = tmRemessa;
  // Header and trailer alone make LerRetorno return false without an error. The titles are
  // cleared, but the layout and movement keep the values set above.
  EXPECT_FALSE(Le({Header400("341"), Trailer400()}));
  EXPECT_EQ(c_.Titulos.Count(), 0);
  EXPECT_EQ(c_.LayoutArquivo, laCNAB240);
  EXPECT_EQ(c_.TipoMovimento, tmRemessa);

  EXPECT_EQ(Falha({Header400("001"), Detalhe341("06"), Trailer400()}),
            "Processamento de arquivo retorno não está disponível para o banco 001 - Banco do Brasil SA");
  // The layout and movement are set before the bank is refused, so both stay changed after this
  // failure.
  EXPECT_EQ(c_.LayoutArquivo, laCNAB400);
  EXPECT_EQ(c_.TipoMovimento, tmRetorno);

  // Le sets NomeArquivo to the same path on each call, so one copy taken after a call serves the
  // messages below.
  const std::string nome = c_.NomeArquivo;
  // The length of 240 selects the layout, and the "1" at position 143 marks a remittance, so the
  // file is recognised and then refused as a return.
  const std::string remessa240 = Registro(240, {{1, "10400000"}, {143, "1"}});
  EXPECT_EQ(Falha({remessa240, remessa240, remessa240}),
            nome + " não é um arquivo de retorno de cobrança com layout CNAB240");
  // Trimming leaves the header with 113 characters, neither 240 nor 400, and the layout becomes
  // laOutro.
  EXPECT_EQ(Falha({TrimRight(Header400("341")), Detalhe341("06"), Trailer400()}),
            nome + " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400");
  EXPECT_EQ(c_.LayoutArquivo, laOutro);
  EXPECT_EQ(Falha({Registro(400, {{1, "02REMESSA01COBRANCA"}}), Detalhe341("06"), Trailer400()}),
            nome + " não é um arquivo de retorno de cobrança com layout CNAB400");
  // The name is set directly because Le would create the file first.
  c_.NomeArquivo = pasta_.Arquivo("nenhum.ret");
  EXPECT_EQ(Mensagem([&] { c_.LerRetorno(); }), "O arquivo " + c_.NomeArquivo + " não foi localizado");
}

TEST_F(Retorno, Itau400ReadsEachDetailIntoATitle) {
  // Five lines give two titles: the record of type 4 is passed over without an error.
  ASSERT_TRUE(Le({Header400("341", "010270"), Detalhe341("06"), Detalhe341("99", "0000000000100"),
                  Registro(400, {{1, "4"}}), Trailer400()}));
  // The header has a two-digit year. Here 70 reads as 2070, while 80 in the second file below
  // reads as 1980.
  EXPECT_EQ(c_.DataArquivo, EncodeDate(2070, 2, 1));
  EXPECT_EQ(c_.NumeroArquivo, 42);
  ASSERT_EQ(c_.Titulos.Count(), 2);
  const TbkTitulo& t = c_.Titulos[0];
  EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
  EXPECT_EQ(c_.Titulos[1].TipoOcorrencia, toRetornoOutrasOcorrencias);
  EXPECT_EQ(c_.Titulos[1].ValorDocumento, Currency::FromText("1"));
  EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
  EXPECT_EQ(t.Cedente.NumeroCPFCGC, "12345678000199");
  EXPECT_EQ(t.Cedente.Nome, "FRIGORIFICO KORVA LTDA");
  EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), "341");
  EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, "0057");
  EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, "12345");
  // The beneficiary code and its digit come from the account fields, so they repeat NumeroConta
  // and its digit.
  EXPECT_EQ(t.Cedente.CodigoCedente, "12345");
  EXPECT_EQ(t.Cedente.DigitoCodigoCedente, "6");
  // The text keeps its full 25 positions, 6 characters and 19 blanks. The payer's name also keeps
  // its blanks up to 30, while the beneficiary's name is trimmed.
  EXPECT_EQ(t.SeuNumero, "8405-1" + std::string(19, ' '));
  EXPECT_EQ(t.NossoNumero, "12345678");
  EXPECT_EQ(t.Carteira, "110");
  EXPECT_EQ(t.ValorDocumento, Currency::FromText("1234,56"));
  EXPECT_EQ(t.EspecieDocumento, edDuplicataMercantil);
  EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromText("2,5"));
  EXPECT_EQ(t.ValorAbatimento, Currency::FromText("1"));
  EXPECT_EQ(t.ValorMoraJuros, Currency::FromText("0,41"));
  EXPECT_EQ(t.DataCredito, EncodeDate(2026, 1, 30));
  // The detail built by the fixture has a payer name but no registration number, and the type is
  // then tiOutro.
  EXPECT_EQ(t.Sacado.TipoInscricao, tiOutro);
  EXPECT_EQ(t.Sacado.Nome, "JOAO DA CONCEICAO" + std::string(13, ' '));

  // The second trailer brings the file to three lines, since two would return false. A file
  // without details is read with success and leaves no titles.
  ASSERT_TRUE(Le({Header400("341", "010280"), Trailer400(), Trailer400()}));
  EXPECT_EQ(c_.DataArquivo, EncodeDate(1980, 2, 1));
  EXPECT_EQ(c_.Titulos.Count(), 0);
}

// The file comes from outside: a line that is not what its place asks for is
// refused with its number, and nothing of the file is taken.
TEST_F(Retorno, ABadLineIsRefusedWithItsNumberAndNothingIsTaken) {
  // This date differs from the header's, so it shows whether a refused file changed the
  // collection.
  c_.DataArquivo = EncodeDate(2020, 1, 1);
  std::string sem_digitos = Detalhe341("06");
  // Index 160 is position 161, inside the amount at 153 to 165: "0000000123456" becomes
  // "000000014X456".
  sem_digitos.replace(160, 2, "4X");
  std::string data_errada = Detalhe341("06");
  // These are digits, but 31 February does not exist, so the date check refuses them and not the
  // digit check.
  data_errada.replace(295, 6, "310226");
  const struct {
    std::vector<std::string> linhas;
    const char* mensagem;
  } casos[] = {
      {{Header400("341"), Detalhe341("06"), sem_digitos, Trailer400()},
       "Arquivo retorno, linha 3: o campo ValorDocumento (posições 153 a 165) deve ter só dígitos e tem "
       "\"000000014X456\""},
      {{Header400("341"), Detalhe341("0A"), Trailer400()},
       "Arquivo retorno, linha 2: o campo CodigoOcorrencia (posições 109 a 110) deve ter só dígitos e tem \"0A\""},
      {{Header400("341"), data_errada, Trailer400()},
       "Arquivo retorno, linha 2: o campo DataCredito (posições 296 a 301) não é uma data válida: \"310226\""},
      {{Header400("341"), Detalhe341("06"), Detalhe341("06").substr(0, 399), Trailer400()},
       "Arquivo retorno, linha 3: o registro tem 399 caracteres e os registros deste arquivo têm 400"},
      {{Header400("341"), Detalhe341("06"), Detalhe341("06")},
       "Arquivo retorno, linha 3: o último registro deve ser o trailer do arquivo (tipo 9) e é do tipo \"1\""},
      {{Header400("341"), "X" + Detalhe341("06").substr(1), Trailer400()},
       "Arquivo retorno, linha 2: tipo de registro inválido \"X\" na posição 1"},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(Falha(caso.linhas), caso.mensagem);
    EXPECT_EQ(c_.Titulos.Count(), 0);
    EXPECT_EQ(c_.DataArquivo, EncodeDate(2020, 1, 1));
  }
  // The calls below hand the lines straight to LerRetornoBanco and read no file, so this name
  // serves only for the message.
  c_.NomeArquivo = "retorno.ret";
  const std::vector<std::string> de653 = {Header400("653"), Detalhe341("06"), Trailer400()};
  // The rules are those of 341 while the header says 653. The bank's reader checks the header
  // itself and does not rely on the caller's choice.
  EXPECT_EQ(Mensagem([&] { LerRetornoBanco(*ProcuraRegrasBanco("341"), c_, de653); }),
            "Este não é um retorno de cobrança do banco 341 - Banco Itaú S.A.");
  EXPECT_EQ(Mensagem([&] { LerRetornoBanco(*ProcuraRegrasBanco("341"), c_, {}); }),
            "O retorno está vazio. Não há dados para processar");
  EXPECT_EQ(Mensagem([&] { LerRetornoBanco(*ProcuraRegrasBanco("341"), c_, {"02REMESSA", "1", "9"}); }),
            "retorno.ret não é um arquivo de retorno de cobrança");
}

// The banks' code page: a byte above 127 is one character of the record.
TEST_F(Retorno, ReadsTheSingleByteCodePage) {
  std::string detalhe = Detalhe341("02");
  // In this code page the accented name still has 17 bytes, so the record stays at 400 and later
  // positions do not shift. In UTF-8 it would be three bytes longer.
  detalhe.replace(324, 17, "JOS\xC9 DA CONCEI\xC7\xC3O");
  c_.NomeArquivo = pasta_.Arquivo("retorno.ret");
  // The lines end in LF, CR and CR LF in turn, and an empty line follows the trailer. Each ending
  // separates records, and the empty line does not count as the last record.
  GravaBytes(c_.NomeArquivo, Header400("653") + "\n" + detalhe + "\r" + Trailer400() + "\r\n\r\n");
  ASSERT_TRUE(c_.LerRetorno());
  ASSERT_EQ(c_.Titulos.Count(), 1);
  // The name comes back as UTF-8, with its filling blanks still there, hence the trim.
  EXPECT_EQ(TrimRight(c_.Titulos[0].Sacado.Nome), "JOSÉ DA CONCEIÇÃO");
  EXPECT_EQ(c_.Titulos[0].Cedente.ContaBancaria.Banco.Codigo(), "653");
  EXPECT_EQ(c_.Titulos[0].TipoOcorrencia, toRetornoRegistroConfirmado);
}

TEST_F(Retorno, BanksWithoutFilesRefuseTheirReturn) {
  // The file has three lines of the right length and a proper return header, so the bank is the
  // one reason left for the refusal.
  EXPECT_EQ(Falha({Header400("237"), Detalhe341("06"), Trailer400()}),
            "Processamento de arquivo retorno não está disponível para o banco 237 - BRADESCO S.A.");
  EXPECT_EQ(c_.Titulos.Count(), 0);
}

}  // namespace
