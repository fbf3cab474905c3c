// The rules of the banks: registration, names, the "nosso número" digit, the
// free field, the bar code and digitable line per bank, the texts the slip
// shows, and the refusal of remittance and return files.
#include <gtest/gtest.h>

#include <functional>

#include "bankslip/bank_rules.h"
#include "bankslip/bar_code.h"
#include "bankslip/check_digits.h"
#include "platform/rtl/exceptions.h"
#include "slip_fixture.h"

namespace {

using bankslip_test::ExemploBancoDoBrasil;
using bankslip_test::Mensagem;
using bankslip_test::PreencheTitulo;
using bankslip_test::TCasoTitulo;

// Pins the list of bank classes, their names and the two lookups. The vectors are compared element
// by element, so a class added, dropped or registered in another place fails here even when its
// own rules are right.
TEST(RegrasBanco, TwentyEightClassesInRegistrationOrderWithTheirNames) {
  std::vector<std::string> esperadas;
  for (const char* n : {"707", "237", "001", "004", "275", "356", "033", "341", "453", "422",
                        "399", "479", "409", "347", "653", "745", "748", "756", "104", "246",
                        "212", "643", "224", "021", "604", "329", "457", "094"})
    esperadas.push_back(std::string("TbkBanco") + n);
  EXPECT_EQ(ClassesBancoRegistradas(), esperadas);
  // 229 is used further down as a correspondent of 237, yet it has no class of its own, and the
  // lookup by class name answers null for it. The bank number, in contrast, may come without its
  // leading zeros: "1" finds the rules of 001.
  EXPECT_EQ(ProcuraClasseBanco("TbkBanco229"), nullptr);
  EXPECT_EQ(ProcuraRegrasBanco("1")->numero, std::string("001"));
  TbkBanco banco;
  // The names are compared exactly, down to the leading space of 212. One object takes the four
  // codes in turn, so each SetCodigo must replace the name the previous code left.
  for (auto [numero, nome] : {std::pair{"212", " Banco Original S/A"}, {"341", "Banco Itaú S.A."},
                              {"104", "Caixa Econ. Federal"}, {"653", "Banco Indusval S. A. - Voiter"}}) {
    banco.SetCodigo(numero);
    EXPECT_EQ(banco.Nome(), nome);
  }
}

// One row of the per-bank table: the title's usual fields, a hook for those TCasoTitulo has no
// column for, and the four results expected. The results depend on each other: the free field ends
// the bar code, and the digitable line is the bar code rearranged.
struct TCasoBanco {
  const char* nome;
  TCasoTitulo titulo;
  std::function<void(TbkTitulo&)> ajuste;
  const char* digito;
  const char* campo_livre;
  const char* codigo_barra;
  const char* linha;
};

// For rows whose title needs nothing beyond its columns; the loops call `ajuste` without testing
// it, and an empty std::function would throw there.
void Nada(TbkTitulo&) {}

// Published examples (Banco do Brasil's bar code, Itaú's and Bradesco's digits)
// and hand-computed cases.
const std::vector<TCasoBanco>& CasosBanco() {
  // Each bar code reads as bank (3), currency 9, check digit, due-date factor (4), value in cents
  // (10) and free field (25). In the first row that is 001, 9, 3, 3737, 0000000100 and
  // 0500940144816060680935031. The factor counts days and restarts at 1000 after 9999: the 341
  // row, due 21/02/2025, carries 9999, and the 001 row due the next day carries 1000.
  static const std::vector<TCasoBanco> casos = {
      {"001 published", ExemploBancoDoBrasil(), Nada, "1", "0500940144816060680935031",
       "00193373700000001000500940144816060680935031", "00190.50095 40144.816069 06809.350314 3 37370000000100"},
      {"001 agreement of 7 on the restart day",
       {"001", "1234", "", "", "00012345", "", "1234567", "17", "12345670000000123", 2025, 2, 22, "1234,56"}, Nada,
       "0", "0000001234567000000012317", "00198100000001234560000001234567000000012317",
       "00190.00009 01234.567004 00000.123174 8 10000000123456"},
      {"033 number of 12",
       {"033", "1234", "", "", "1234567", "", "", "101", "123456789012", 2025, 3, 1, "500"}, Nada, "3",
       "9123456712345678901230101", "03393100700000500009123456712345678901230101",
       "03399.12347 56712.345679 89012.301019 3 10070000050000"},
      {"033 number of 7", {"033", "1234", "", "", "1234567", "", "", "101", "1234567", 2025, 3, 1, "500"}, Nada,
       "9", "9123456700000123456790101", "03398100700000500009123456700000123456790101",
       "03399.12347 56700.000120 34567.901011 8 10070000050000"},
      {"104 code of 6 and digit",
       {"104", "1234", "", "", "123456", "7", "", "RG", "14000000000000123", 2025, 2, 23, "9876,54"}, Nada, "1",
       "1234567000100040000001231", "10494100100009876541234567000100040000001231",
       "10491.23456 67000.100049 00000.012310 4 10010000987654"},
      {"104 code of 7",
       {"104", "1234", "", "", "7654321", "9", "", "RG", "14000000000000123", 2025, 2, 23, "9876,54"},
       [](TbkTitulo& t) { t.Cedente.Cedente7posicoes = true; }, "1", "7654321000100040000001230",
       "10499100100009876547654321000100040000001230", "10497.65439 21000.100046 00000.012302 9 10010000987654"},
      {"237 published digit", {"237", "1234", "12345", "", "", "", "", "19", "2", 2024, 5, 10, "150,75"}, Nada,
       "8", "1234190000000000200123450", "23797971200000150751234190000000000200123450",
       "23791.23413 90000.000001 02001.234505 7 97120000015075"},
      {"237 correspondent 422, year of the document",
       {"237", "3456", "1234567", "", "", "", "", "09", "123456789", 2025, 2, 23, "1000"},
       [](TbkTitulo& t) {
         // With correspondent 422 a two-digit year goes into the free field: 3456, 09, 24,
         // 23456789, 9, 1234567, 0. The document's year wins over the due date's, hence 24 for a
         // title due in 2025. The next row sets no document date and gets 25, which also changes
         // the "nosso número" digit from 5 to 0, while the 9 inside the free field stays.
         t.Cedente.ContaBancaria.BancoCorrespondente = "422";
         t.DataDocumento = EncodeDate(2024, 11, 20);
       },
       "5", "3456092423456789912345670", "23797100100001000003456092423456789912345670",
       "23793.45602 92423.456786 99123.456701 7 10010000100000"},
      {"237 correspondent 422, year of the due date",
       {"237", "3456", "1234567", "", "", "", "", "09", "123456789", 2025, 2, 23, "1000"},
       [](TbkTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = "422"; }, "0",
       "3456092523456789912345670", "23794100100001000003456092523456789912345670",
       "23793.45602 92523.456785 99123.456701 4 10010000100000"},
      {"341 published digit, last day before the restart",
       {"341", "0057", "12345", "", "", "", "", "110", "12345678", 2025, 2, 21, "100"}, Nada, "8",
       "1101234567880057123457000", "34196999900000100001101234567880057123457000",
       "34191.10121 34567.880058 71234.570001 6 99990000010000"},
      {"399 registered", {"399", "1234", "12345", "67", "", "", "", "", "1234567890", 2024, 12, 31, "250,50"}, Nada,
       "3", "1234567890312341234567001", "39991994700000250501234567890312341234567001",
       "39991.23452 67890.312340 12345.670017 1 99470000025050"},
      {"399 unregistered",
       {"399", "1234", "12345", "67", "1234567", "", "", "", "12345678901234", 2024, 12, 31, "250,50"},
       [](TbkTitulo& t) {
         // Unregistered collection swaps the whole layout: the cedente's code 1234567, the number
         // in 13 digits, the Julian date as given and a closing 2. The number loses its last three
         // digits first, so 12345678901234 goes in as 0012345678901. The registered row above
         // carries number, digit, agency and account instead.
         t.CobrancaRegistrada = 0;
         t.DataJuliana = "0345";
       },
       "0", "1234567001234567890103452", "39998994700000250501234567001234567890103452",
       "39991.23452 67001.234565 78901.034526 8 99470000025050"},
      {"021 two digits and ASBACE key",
       {"021", "0123", "1234567890", "1", "", "", "", "", "12345678", 2025, 1, 15, "33,33"}, Nada, "90",
       "1234567812345678901402131", "02191996200000033331234567812345678901402131",
       "02191.23452 67812.345675 89014.021318 1 99620000003333"},
      {"756 instalment 1", {"756", "4321", "", "", "123456", "7", "", "1", "21", 2025, 6, 30, "45"},
       [](TbkTitulo& t) { t.Parcela = "1"; }, "7", "1432101123456700000217100",
       "75693112800000045001432101123456700000217100", "75691.43212 01123.456707 00002.171007 3 11280000004500"},
      {"748 code 0 takes the account", {"748", "0710", "54321", "", "0", "", "", "1", "24100012", 2025, 4, 1, "120"},
       [](TbkTitulo& t) { t.Cedente.ContaBancaria.PostoAgencia = "03"; }, "9", "1124100012907100354321102",
       "74891103800000120001124100012907100354321102", "74891.12412 00012.907101 03543.211027 1 10380000012000"},
  };
  return casos;
}

// Checks each stage by itself, so a failure tells whether the digit, the free field, the bar code
// or the line went wrong first; an error in an early stage usually shows in the later ones too.
TEST(RegrasBanco, DigitFreeFieldBarCodeAndLinePerBank) {
  for (const TCasoBanco& c : CasosBanco()) {
    SCOPED_TRACE(c.nome);
    TbkTitulo titulo;
    PreencheTitulo(titulo, c.titulo);
    // Runs after the fill because it completes or overrides what the columns set; the results
    // below are read from the title as it stands then.
    c.ajuste(titulo);
    EXPECT_EQ(titulo.DigitoNossoNumero(), c.digito);
    EXPECT_EQ(ProcuraRegrasBanco(c.titulo.banco)->GetCampoLivreCodigoBarra(titulo), c.campo_livre);
    auto codigo = titulo.CodigoBarra();
    EXPECT_EQ(codigo->Codigo, c.codigo_barra);
    // The line splits the free field 5, 10 and 10, each part closed by its own digit. For the
    // first row: 0019 with 05009 and digit 5, 4014481606 and 9, 0680935031 and 4, then the bar
    // code's check digit 3, and last the factor and value.
    EXPECT_EQ(codigo->LinhaDigitavel(), c.linha);
  }
}

// Every bank's free field has 25 digits for a title with usual fields, so its
// bar code has 44 and its digitable line 54 characters.
TEST(RegrasBanco, EveryBankBuildsAFortyFourDigitBarCode) {
  for (const std::string& classe : ClassesBancoRegistradas()) {
    // Skips the eight letters of "TbkBanco", leaving the three-digit bank code; a class registered
    // under another prefix would break this cut.
    std::string banco = classe.substr(8);
    SCOPED_TRACE(banco);
    TbkTitulo titulo;
    PreencheTitulo(titulo, {banco, "1234", "12345", "6", "1234567", "8", "1234567", "1", "12345", 2025, 6, 30, "10"});
    // TCasoTitulo has no columns for these fields, but some banks build their free field from
    // them: in the table above 748 takes the agency's post and 756 the instalment. Filling them
    // for each bank lets one title serve the whole loop.
    TbkContaBancaria& conta = titulo.Cedente.ContaBancaria;
    conta.PostoAgencia = "01";
    conta.TipoContrato = "1";
    conta.NumeroContrato = "54321";
    conta.DigitoContrato = "2";
    titulo.Cedente.CodigoEmpresaBanco = "777";
    titulo.Parcela = "1";
    EXPECT_FALSE(titulo.DigitoNossoNumero().empty());
    auto codigo = titulo.CodigoBarra();
    EXPECT_EQ(codigo->Codigo.substr(0, 4), banco + "9");
    // 54 counts the punctuation: 47 digits, three dots and four spaces.
    EXPECT_EQ(codigo->LinhaDigitavel().size(), 54u);
  }
}

TEST(RegrasBanco, Bradesco237DigitPAndZero) {
  TbkTitulo titulo;
  PreencheTitulo(titulo, {"237", "1234", "12345", "", "", "", "", "19", "1", 2024, 5, 10, "1"});
  // The digit is modulo 11 over the carteira and the number in 11 digits, with weights 2 to 7 from
  // the right. Here 1*2 + 9*7 + 1*2 = 67 leaves 1, which is written P because 11 - 1 has two
  // digits. With number 6 the sum is 77, which leaves 0 and gives "0". Other remainders are taken
  // from 11: number 2, in the table, sums 69, leaves 3 and gives 8.
  EXPECT_EQ(titulo.DigitoNossoNumero(), "P");  // Bradesco's manual: 19/00000000001-P
  titulo.NossoNumero = "6";
  EXPECT_EQ(titulo.DigitoNossoNumero(), "0");
}

TEST(RegrasBanco, FreeFieldEdgesOfHsbcAndSicoob) {
  TbkTitulo hsbc;
  PreencheTitulo(hsbc, {"399", "1234", "12345", "67", "1234567", "", "", "", "123", 2024, 12, 31, "1"});
  hsbc.CobrancaRegistrada = 0;
  hsbc.DataJuliana = "0345";
  // A number of three digits has nothing left once its last three are dropped, so its 13 places
  // are zeros and the free field still has 25 digits.
  EXPECT_EQ(ProcuraRegrasBanco("399")->GetCampoLivreCodigoBarra(hsbc), "1234567" "0000000000000" "0345" "2");

  TbkTitulo sicoob;
  PreencheTitulo(sicoob, {"756", "4321", "", "", "123456", "7", "", "1", "21", 2025, 6, 30, "1"});
  sicoob.Parcela = "12";
  EXPECT_EQ(ProcuraRegrasBanco("756")->GetCampoLivreCodigoBarra(sicoob).substr(22), "120");
}

TEST(RegrasBanco, Bradesco237WithCorrespondentsTakesTheirFields) {
  TbkTitulo titulo;
  PreencheTitulo(titulo, {"237", "1234", "7654321", "", "1122334", "", "", "9", "55", 2025, 5, 5, "1"});
  // The same rules object serves both correspondents, since the choice is read from the title at
  // each call. The two layouts differ in the field before the final 0: 229 takes the cedente's
  // code, 1122334, and 320 the account, 7654321.
  const TbkRegrasBanco& regras = *ProcuraRegrasBanco("237");
  titulo.Cedente.ContaBancaria.BancoCorrespondente = "229";
  EXPECT_EQ(regras.GetCampoLivreCodigoBarra(titulo), "1234" "09" "00000000055" "1122334" "0");
  titulo.Cedente.ContaBancaria.BancoCorrespondente = "320";
  titulo.Cedente.ContaBancaria.CodigoAgenciaCorrespondente = "7";
  EXPECT_EQ(regras.GetCampoLivreCodigoBarra(titulo), "1234" "09" "00000000055" "7654321" "0");
  // 320's digit: carteira, the correspondent's agency [2], the number [9].
  std::string r = CalcularModulo11("09" "07" "000000055", 7, true);
  // The expected digit comes from the library's own modulo 11, so what this line checks is which
  // fields enter the sum and how the remainder becomes a digit: 1 gives P, 0 gives 0, and another
  // is subtracted from 11.
  EXPECT_EQ(titulo.DigitoNossoNumero(), r == "1" ? "P" : r == "0" ? "0" : std::to_string(11 - std::stoi(r)));
}

// The title of a correspondent-422 slip gives the same bar code whenever it is
// printed: the year is the title's own, not the clock's.
TEST(RegrasBanco, Bradesco237With422ReprintsTheSameAndPrintsTheBarCodesNumber) {
  TbkTitulo titulo;
  PreencheTitulo(titulo, {"237", "3456", "1234567", "", "", "", "", "09", "123456789", 2025, 2, 23, "1000"});
  titulo.Cedente.ContaBancaria.BancoCorrespondente = "422";
  // The document and the due date fall in different years on purpose: a bar code built from the
  // wrong one would carry 25 instead of 24.
  titulo.DataDocumento = EncodeDate(2024, 11, 20);
  TbkTitulo reimpresso;
  reimpresso.Assign(titulo);
  // Set on the copy as well, so that it takes the 422 path whatever Assign carries over.
  reimpresso.Cedente.ContaBancaria.BancoCorrespondente = "422";
  EXPECT_EQ(titulo.CodigoBarra()->Codigo, reimpresso.CodigoBarra()->Codigo);

  TTextosBoleto textos;
  ProcuraRegrasBanco("237")->FormatarBoleto(titulo, textos);
  std::string livre = ProcuraRegrasBanco("237")->GetCampoLivreCodigoBarra(titulo);
  // Carteira, year, the 8-digit number and its digit: as the bar code carries them.
  EXPECT_EQ(textos.NossoNumero, "09/" + livre.substr(6, 11) + "-5");
  // Position 6 skips the agency and the carteira; the 11 characters taken are 24, 23456789 and 9.
  // The final 5 is the title's "nosso número" digit, a different one from that 9.
  EXPECT_EQ(textos.NossoNumero, "09/24234567899-5");
  EXPECT_EQ(textos.UsoBanco, "CIP130");

  // Both dates must go, since the due date stands in for a missing document date. With neither
  // there is no year to use, and the digit is refused with a message naming the bank and its
  // correspondent.
  titulo.DataDocumento = 0;
  titulo.DataVencimento = 0;
  EXPECT_NE(Mensagem([&] { titulo.DigitoNossoNumero(); }).find("237 com correspondente 422"), std::string::npos);
}

// `esperado` holds what the slip's texts must be after formatting, including those the bank leaves
// as the caller had them.
struct TCasoTextos {
  const char* nome;
  TCasoTitulo titulo;
  std::function<void(TbkTitulo&)> ajuste;
  TTextosBoleto esperado;
};

TEST(FormatarBoleto, TextsTheSlipShowsPerBank) {
  const TCasoTitulo bb = ExemploBancoDoBrasil();
  const TCasoTitulo brad = {"237", "1234", "12345", "", "1234567", "0", "", "9", "12345678901", 2025, 5, 5, "1"};
  const TCasoTitulo pine = {"643", "1", "", "", "123456789", "4", "", "110", "123", 2025, 5, 5, "1"};
  const TCasoTitulo hsbc = {"399", "1234", "12345", "67", "", "", "", "", "1234567890", 2024, 12, 31, "1"};
  // The code has leading zeros on purpose: the slip shows 4321/1234567, without them and with the
  // digit 7 joined on.
  const TCasoTitulo sicoob = {"756", "4321", "", "", "000123456", "7", "", "1", "21", 2025, 6, 30, "1"};
  const TCasoTitulo caixa = {"104", "1234", "", "", "123456", "7", "", "R", "14000000000000123", 2025, 2, 23, "1"};
  // The agreement has blanks around it and the agency two digits; the slip must show
  // 0012/000123456, trimmed and filled with zeros.
  const TCasoTitulo citi = {"745", "12", "", "", "", "", " 123456 ", "", "55", 2025, 2, 23, "1"};
  // Rows below capture this lambda by reference, so they are valid just while this test runs;
  // moved to a static table like CasosBanco's, they would call a lambda that no longer exists.
  auto dig = [](TbkTitulo& t) { t.Cedente.ContaBancaria.DigitoAgencia = "5"; };
  const TCasoTextos casos[] = {
      {"001 without digit", bb, dig, {"1606-5/06809350-", "05009401448", "31", "DM", ""}},
      {"001 with digit", bb,
       [&](TbkTitulo& t) {
         dig(t);
         t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
         // The blanks show that the text is trimmed: the slip gets "X".
         t.Cedente.ContaBancaria.UsoBanco = "  X ";
       },
       {"1606-5/06809350-", "05009401448-1", "31", "DM", "X"}},
      {"237 alternative layout", brad,
       [&](TbkTitulo& t) {
         dig(t);
         // Compared with the plain layout of the next row, this one writes the carteira in three
         // digits, 009 instead of 09, and leaves the bank-use text as the caller had it instead of
         // clearing it.
         t.Cedente.ContaBancaria.NossoNumeroRegraPadrao = 1;
       },
       {"1234-5/1234567-0", "009/1234/5678901-0", "009", "DM", "caller"}},
      {"237 plain with a code of 9", brad,
       [&](TbkTitulo& t) {
         dig(t);
         // 237 prints a code of nine digits whole; the next row shows 707 cutting the same length
         // to its last seven, 3456789.
         t.Cedente.CodigoCedente = "123456789";
       },
       {"1234-5/123456789-0", "09/12345678901-0", "09", "DM", ""}},
      {"707 cuts a code of 9", pine,
       [&](TbkTitulo& t) {
         dig(t);
         // Turns the title filled for 643 into one of 707, so both banks format the same data: 707
         // separates the number's digit with a dash, 0000000123-6, and 643 joins them,
         // 00000001236.
         t.Cedente.ContaBancaria.Banco.SetCodigo("707");
       },
       {"0001-5/3456789-4", "00015/110/0000000123-6", "110", "DM", ""}},
      {"643 joins number and digit", pine, Nada, {"0001/3456789", "0001/110/00000001236", "110", "DM", ""}},
      {"399 registered", hsbc, Nada, {"1234/12345-67", "1234567890-3", "caller", "", ""}},
      {"399 unregistered keeps the caller's texts", hsbc, [](TbkTitulo& t) { t.CobrancaRegistrada = 0; },
       {"caller", "caller", "caller", "", "caller"}},
      {"756 without digit", sicoob, Nada, {"4321/1234567", "0000021", "1", "DM", ""}},
      {"104 kind and carteira", caixa, [](TbkTitulo& t) { t.EspecieDocumento = edNotaPromissoriaRural; },
       {"1234/123456-7", "14000000000000123-1", "R ", "NPR", ""}},
      {"745 keeps the kind of other documents", citi, Nada, {"0012/000123456", "0000000055-8", "caller", "caller", ""}},
      {"745 duplicata", citi, [](TbkTitulo& t) { t.EspecieDocumento = edDuplicataMercantialIndicacao; },
       {"0012/000123456", "0000000055-8", "caller", "DMI", ""}},
  };
  for (const TCasoTextos& c : casos) {
    SCOPED_TRACE(c.nome);
    TbkTitulo titulo;
    PreencheTitulo(titulo, c.titulo);
    c.ajuste(titulo);
    // A marker in each field tells a text the bank leaves alone, which comes back as "caller",
    // from one it clears, which comes back empty.
    TTextosBoleto textos{"caller", "caller", "caller", "caller", "caller"};
    // The rules are found by the title's present bank, not by the row's first column, because the
    // adjustment may have changed it, as the 707 row does.
    ProcuraRegrasBanco(titulo.Cedente.ContaBancaria.Banco.Codigo())->FormatarBoleto(titulo, textos);
    const TTextosBoleto& esperado = c.esperado;
    EXPECT_EQ(textos.AgenciaCodigoCedente, esperado.AgenciaCodigoCedente);
    EXPECT_EQ(textos.NossoNumero, esperado.NossoNumero);
    EXPECT_EQ(textos.Carteira, esperado.Carteira);
    EXPECT_EQ(textos.EspecieDocumento, esperado.EspecieDocumento);
    EXPECT_EQ(textos.UsoBanco, esperado.UsoBanco);
  }
}

// The messages are compared whole and end with the bank's number and name, so renaming a bank
// changes them too.
TEST(ArquivosBanco, BanksWithoutFilesRefuseNamingThemselves) {
  TbkCobranca cobranca;
  std::vector<std::string> linhas;
  EXPECT_EQ(Mensagem([&] { GerarRemessaBanco(*ProcuraRegrasBanco("275"), cobranca, linhas); }),
            "Geração de arquivo remessa não está disponível para o banco 275 - Banco Real S.A.");
  EXPECT_EQ(Mensagem([&] { LerRetornoBanco(*ProcuraRegrasBanco("001"), cobranca, linhas); }),
            "Processamento de arquivo retorno não está disponível para o banco 001 - Banco do Brasil SA");
  // Banks that used to accept a file and do nothing now say they do not have it.
  EXPECT_EQ(Mensagem([&] { GerarRemessaBanco(*ProcuraRegrasBanco("237"), cobranca, linhas); }),
            "Geração de arquivo remessa não está disponível para o banco 237 - BRADESCO S.A.");
  EXPECT_EQ(Mensagem([&] { LerRetornoBanco(*ProcuraRegrasBanco("756"), cobranca, linhas); }),
            "Processamento de arquivo retorno não está disponível para o banco 756 - SICOOB");
  // `linhas` went through each of the calls above, so this also shows that a refused remittance
  // leaves no partial lines behind.
  EXPECT_TRUE(linhas.empty());
}

}  // namespace
