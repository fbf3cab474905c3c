// The slip model, the bar code of a title, its digitable line and its
// interleaved 2 of 5 image, and what does not fit a bar code.
#include <gtest/gtest.h>

#include <functional>

#include "bankslip/bar_code.h"
#include "bankslip/slip_model.h"
#include "platform/rtl/exceptions.h"
#include "slip_fixture.h"

namespace {

using bankslip_test::ExemploBancoDoBrasil;
using bankslip_test::Mensagem;
using bankslip_test::PreencheTitulo;

// Follows a title from its data to its printed bar code. The bank number is normalized first
// because it selects the rules that build the 25-digit free field; CodigoBarra then joins bank,
// due date, amount and free field into 44 digits, from which the digitable line and the striped
// image are derived. Computing the code also writes the ASBACE key back into the title, so the
// call changes its object. Data that cannot be placed is refused with a message, whereas the image
// encoder reports bad digits by returning \"Erro\".
TEST(TbkBanco, NormalizesTheNumberAndComputesItsDigitAndName) {
  TbkBanco banco;
  banco.SetCodigo("1");
  EXPECT_EQ(banco.Codigo(), "001");
  EXPECT_EQ(banco.Digito(), "9");
  EXPECT_EQ(banco.Nome(), "Banco do Brasil SA");
  banco.SetCodigo("12345");
  EXPECT_EQ(banco.Codigo(), "345");
  // Zero in whatever width means no bank: number and digit become empty, yet the error for the
  // name writes it as 000.
  for (const char* zero : {"0", "000", ""}) {
    banco.SetCodigo(zero);
    EXPECT_EQ(banco.Codigo(), "");
    EXPECT_EQ(banco.Digito(), "");
  }
  EXPECT_EQ(Mensagem([&] { banco.Nome(); }), "O banco 000 não está disponível");
  // The published digits of some banks' numbers.
  for (auto [numero, digito] : {std::pair{"237", "2"}, {"341", "7"}, {"104", "0"}, {"033", "7"}, {"756", "0"}}) {
    // The digits agree with modulus 11 and weights 2, 3, 4 from the right: 237 gives 14+9+8=31,
    // remainder 9, digit 2. 104 would give 10 and 756 would give 11, and both are written as 0.
    banco.SetCodigo(numero);
    EXPECT_EQ(banco.Digito(), digito) << numero;
  }
}

TEST(TbkTitulo, StartsWithTheDefaultsAndAssignKeepsWhatIsNotCopied) {
  TbkTitulo origem;
  EXPECT_EQ(origem.LocalPagamento, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
  EXPECT_EQ(origem.EspecieDocumento, edRecibo);
  EXPECT_EQ(origem.AceiteDocumento, adNao);
  EXPECT_EQ(origem.EmissaoBoleto, ebClienteEmite);
  EXPECT_EQ(origem.CobrancaRegistrada, 1);
  EXPECT_EQ(origem.TipoIdentificadorBoleto, 4);

  PreencheTitulo(origem, ExemploBancoDoBrasil());
  origem.DataJuliana = "0345";
  origem.Cedente.ContaBancaria.BancoCorrespondente = "422";
  origem.Cedente.CodigoEmpresaBanco = "99";
  origem.Instrucoes = {"Não receber após o vencimento"};
  // The CEP and the state are given too long on purpose: they end up cut to 8 and 2 characters.
  origem.Sacado.Endereco.CEP = "013101009999";
  origem.Sacado.Endereco.Estado = "SPX";

  TbkTitulo destino;
  // The target gets values of its own first, so that a field Assign skips can be told from one it
  // copies or clears.
  destino.DataJuliana = "0001";
  destino.ChaveASBACE = "chave";
  destino.Cedente.ContaBancaria.BancoCorrespondente = "320";
  destino.Assign(origem);
  EXPECT_EQ(destino.NossoNumero, "5009401448");
  EXPECT_EQ(destino.ValorDocumento, origem.ValorDocumento);
  EXPECT_EQ(destino.Cedente.ContaBancaria.Banco.Codigo(), "001");
  EXPECT_EQ(destino.Instrucoes, origem.Instrucoes);
  EXPECT_EQ(destino.Sacado.Endereco.CEP.str(), "01310100");
  EXPECT_EQ(destino.Sacado.Endereco.Estado.str(), "SP");
  EXPECT_EQ(destino.DataJuliana, "0001");
  EXPECT_EQ(destino.ChaveASBACE, "chave");
  EXPECT_EQ(destino.Cedente.ContaBancaria.BancoCorrespondente, "320");
  EXPECT_EQ(destino.Cedente.CodigoEmpresaBanco, "");
}

TEST(TbkTituloList, AddStoresACopyAndTheListOwnsWhatItHolds) {
  TbkTituloList lista;
  TbkTitulo titulo;
  titulo.NossoNumero = "1";
  EXPECT_EQ(lista.Add(titulo), 0);
  titulo.NossoNumero = "2";
  EXPECT_EQ(lista[0].NossoNumero, "1");
  // IndexOf compares addresses, not contents, so the original is not found although its copy is in
  // the list.
  EXPECT_EQ(lista.IndexOf(&titulo), -1);

  auto proprio = std::make_unique<TbkTitulo>();
  TbkTitulo* p = proprio.get();
  // Ownership moves to the list; p stays usable as a plain pointer while the list holds the
  // object. The earlier copy moves to position 1.
  lista.Insert(0, std::move(proprio));
  EXPECT_EQ(lista.IndexOf(p), 0);
  // This second owner for an object the list already holds works only because SetItem recognizes
  // the same address; otherwise the title would be deleted twice.
  lista.SetItem(0, std::unique_ptr<TbkTitulo>(p));  // the same object stays
  EXPECT_EQ(lista.IndexOf(p), 0);
  EXPECT_EQ(lista.Remove(p), 0);
  EXPECT_EQ(lista.Count(), 1);
  EXPECT_THROW(lista.GetItem(1), EListError);
  EXPECT_THROW(lista.GetItem(-1), EListError);
}

TEST(CodigoBarra, MatchesBancoDoBrasilsPublishedExample) {
  TbkTitulo titulo;
  PreencheTitulo(titulo, ExemploBancoDoBrasil());
  auto codigo = titulo.CodigoBarra();
  // Reads as bank 001, currency 9, general digit 3, due date factor 3737, amount 0000000100, then
  // the free field: the number padded to 11 digits, agency 1606, beneficiary 06809350 and carteira
  // 31. The factor counts days from 7/10/1997 to 31/12/2007.
  EXPECT_EQ(codigo->Codigo, "00193373700000001000500940144816060680935031");
  std::string linha = codigo->LinhaDigitavel();
  // The free field is split into 5, 10 and 10 digits, each group closed by a check digit of its
  // own. The general digit, the factor and the amount follow.
  EXPECT_EQ(linha, "00190.50095 40144.816069 06809.350314 3 37370000000100");
  ASSERT_EQ(linha.size(), 54u);
  for (size_t branco : {11u, 24u, 37u, 39u}) EXPECT_EQ(linha[branco], ' ');
}

TEST(CodigoBarra, GeneralDigitZeroIsWrittenAsOne) {
  TbkTitulo titulo;
  PreencheTitulo(titulo, ExemploBancoDoBrasil());
  // One more cent raises the weighted sum from 712 to 715, which is 65 times 11. The remainder is
  // 0, and the general digit is written as 1.
  titulo.ValorDocumento = Currency::FromText("1,01");
  EXPECT_EQ(titulo.CodigoBarra()->Codigo, "00191373700000001010500940144816060680935031");
}

TEST(CodigoBarra, WhatDoesNotFitIsRefusedWithAMessage) {
  TbkTitulo titulo;
  PreencheTitulo(titulo, ExemploBancoDoBrasil());
  // The amount has ten digits in cents, so this is the largest that fits; one cent more needs
  // eleven.
  titulo.ValorDocumento = Currency::FromText("99999999,99");
  EXPECT_EQ(titulo.CodigoBarra()->Codigo.size(), 44u);
  titulo.ValorDocumento = Currency::FromText("100000000,00");
  EXPECT_EQ(Mensagem([&] { titulo.CodigoBarra(); }),
            "O valor 100000000,00 do título não cabe no código de barras do banco 001");
  titulo.ValorDocumento = Currency::FromText("-1");
  EXPECT_NE(Mensagem([&] { titulo.CodigoBarra(); }).find("não cabe"), std::string::npos);

  // HSBC with correspondent 637 and a three-character account digit: 26 digits.
  TbkTitulo hsbc;
  // The 26 digits are the number (10), a 3 (1), the agency (4), the account (5), its digit (3) and
  // 001 (3). A two-character account digit would give the 25 that fit.
  PreencheTitulo(hsbc, {"399", "1234", "12345", "123", "", "", "", "", "1234567890", 2024, 12, 31, "10,00"});
  hsbc.Cedente.ContaBancaria.BancoCorrespondente = "637";
  EXPECT_EQ(Mensagem([&] { hsbc.CodigoBarra(); }),
            "O campo livre \"12345678903123412345123001\" do banco 399 não cabe no código de barras: são 25 dígitos");

  // The amount is made valid again so that the missing due date is the only reason left to refuse.
  titulo.ValorDocumento = Currency::FromText("1");
  titulo.DataVencimento = 0;
  EXPECT_THROW(titulo.CodigoBarra(), Exception);
}

TEST(CodigoBarra, BanksWithoutRulesAreNamedInTheMessage) {
  TbkTitulo titulo;
  PreencheTitulo(titulo, ExemploBancoDoBrasil());
  titulo.Cedente.ContaBancaria.Banco.SetCodigo("");
  titulo.DataVencimento = 0;  // the missing bank is what is said
  EXPECT_EQ(Mensagem([&] { titulo.CodigoBarra(); }), "Os boletos para o banco 000 não estão disponíveis");
  EXPECT_EQ(Mensagem([&] { titulo.DigitoNossoNumero(); }), "Os boletos para o banco 000 não estão disponíveis");
  // 229 collects through 237 and has no rules of its own.
  titulo.Cedente.ContaBancaria.Banco.SetCodigo("229");
  // The message names 237 instead of 229, so the bank is redirected before its rules are looked
  // up.
  EXPECT_EQ(Mensagem([&] { titulo.CodigoBarra(); }), "Os boletos para o banco 237 não estão disponíveis");
}

TEST(CodigoBarra, WritesTheAsbaceKeyOnlyForBanestes) {
  TbkTitulo titulo;
  PreencheTitulo(titulo, {"021", "0123", "1234567890", "1", "", "", "", "", "12345678", 2025, 1, 15, "33,33"});
  titulo.CodigoBarra();
  // The key is the number 12345678, the account with its digit 12345678901, a 4, the bank 021 and
  // two closing digits: 25 in all.
  EXPECT_EQ(titulo.ChaveASBACE, "1234567812345678901402131");
  titulo.Cedente.ContaBancaria.Banco.SetCodigo("001");
  // Called for its effect on the title: the key left from bank 021 must be cleared when the bank
  // has changed.
  titulo.CodigoBarra();
  EXPECT_EQ(titulo.ChaveASBACE, "");
}

TEST(Interleaved2de5, EncodesPairsAsBarsAndSpaces) {
  // 1 = 10001 (bars), 2 = 01001 (spaces): 1 0 0 1 0 0 0 0 1 1.
  EXPECT_EQ(CodificaInterleaved2de5("12"), "0000" "1001000011" "100");
  // Digits are encoded in pairs, so an odd count gets a zero in front.
  EXPECT_EQ(CodificaInterleaved2de5("7"), CodificaInterleaved2de5("07"));
  EXPECT_EQ(CodificaInterleaved2de5("1a"), "Erro");
}

TEST(Interleaved2de5, ImageIsFiftyHighWithNarrowOneAndWideThree) {
  TbkCobCodBar codigo;
  // 44 digits make 22 pairs of 18 columns, plus 4 for the start and 5 for the stop: 405 columns,
  // each either black or white.
  codigo.Codigo = "00193373700000001000500940144816060680935031";
  TImagemCodigoBarra imagem = codigo.Imagem();
  EXPECT_EQ(imagem.Height, 50);
  // Each pair of digits: 4 wide and 6 narrow elements; start 4 narrow, stop 1 wide + 2 narrow.
  EXPECT_EQ(imagem.Width, 22 * (4 * 3 + 6) + 4 + 3 + 2);
  // Start: bar, space, bar, space of one pixel each.
  EXPECT_EQ(std::vector<bool>(imagem.colunas_pretas.begin(), imagem.colunas_pretas.begin() + 4),
            (std::vector<bool>{true, false, true, false}));
  // Stop: a wide bar, a narrow space and a narrow bar.
  EXPECT_EQ(std::vector<bool>(imagem.colunas_pretas.end() - 5, imagem.colunas_pretas.end()),
            (std::vector<bool>{true, true, true, false, true}));

  // One character that is not a digit gives an image of no width with the error as its text;
  // nothing is raised.
  codigo.Codigo = "0019x";
  imagem = codigo.Imagem();
  EXPECT_EQ(imagem.Width, 0);
  EXPECT_EQ(imagem.Texto, "Erro");
}

}  // namespace
