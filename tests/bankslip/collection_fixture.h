// Collections for the remittance and return tests: a title of a bank filled
// with every field a file carries, a private folder for the files, return
// files built field by field at the banks' positions, and checks of a
// record's text at its positions.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bankslip/slip_model.h"
#include "slip_fixture.h"
#include "platform/rtl/sysutils.h"

namespace bankslip_test {

// A title of `banco` with its beneficiary, payer and amounts.
inline void TituloCompleto(TbkTitulo& t, const std::string& banco) {
  TbkCedente& c = t.Cedente;
  c.TipoInscricao = tiPessoaJuridica;
  c.NumeroCPFCGC = "12345678000199";
  c.Nome = "Frigorífico Korva Ltda";
  c.CodigoCedente = "123456";
  c.ContaBancaria.Banco.SetCodigo(banco);
  c.ContaBancaria.CodigoAgencia = "0057";
  c.ContaBancaria.DigitoAgencia = "1";
  c.ContaBancaria.NumeroConta = "12345";
  c.ContaBancaria.DigitoConta = "6";
  t.Sacado.TipoInscricao = tiPessoaFisica;
  t.Sacado.NumeroCPFCGC = "12345678901";
  t.Sacado.Nome = "João da Conceição";
  t.Sacado.Endereco.Rua = "Rua das Flores";
  t.Sacado.Endereco.Numero = "120";
  t.Sacado.Endereco.Complemento = "Sala 3";
  t.Sacado.Endereco.Bairro = "Centro";
  t.Sacado.Endereco.Cidade = "Goiânia";
  t.Sacado.Endereco.Estado = "GO";
  t.Sacado.Endereco.CEP = "74000100";
  t.SeuNumero = "8405-1";
  t.NossoNumero = "12345678";
  t.NumeroDocumento = "8405-1";
  t.Carteira = "110";
  t.EspecieDocumento = edDuplicataMercantil;
  t.AceiteDocumento = adNao;
  t.DataDocumento = EncodeDate(2025, 12, 1);
  t.DataVencimento = EncodeDate(2026, 1, 30);
  t.ValorDocumento = Currency::FromText("1234,56");
}

// A folder of the test's own, removed at the end.
class TPastaTeste {
 public:
  TPastaTeste() {
    char modelo[] = "/tmp/quillet-cobranca-XXXXXX";
    caminho_ = mkdtemp(modelo);
  }
  ~TPastaTeste() {
    std::error_code ec;
    std::filesystem::remove_all(caminho_, ec);
  }
  TPastaTeste(const TPastaTeste&) = delete;
  TPastaTeste& operator=(const TPastaTeste&) = delete;
  std::string Arquivo(const std::string& nome) const { return caminho_ + "/" + nome; }
  std::vector<std::string> Nomes() const {
    std::vector<std::string> nomes;
    for (const auto& e : std::filesystem::directory_iterator(caminho_)) nomes.push_back(e.path().filename());
    return nomes;
  }

 private:
  std::string caminho_;
};

inline std::string LeBytes(const std::string& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void GravaBytes(const std::string& caminho, const std::string& bytes) {
  std::ofstream(caminho, std::ios::binary) << bytes;
}

// The file's records, split on CR LF (every line must end so).
inline std::vector<std::string> Registros(const std::string& bytes) {
  std::vector<std::string> linhas;
  size_t inicio = 0;
  for (size_t fim; (fim = bytes.find("\r\n", inicio)) != std::string::npos; inicio = fim + 2)
    linhas.push_back(bytes.substr(inicio, fim - inicio));
  EXPECT_EQ(inicio, bytes.size()) << "texto depois do último CR LF";
  return linhas;
}

// A record of `tamanho` blanks with texts put at their first position.
inline std::string Registro(int tamanho, const std::vector<std::pair<int, std::string>>& campos) {
  std::string r(tamanho, ' ');
  for (const auto& [posicao, texto] : campos) r.replace(posicao - 1, texto.size(), texto);
  return r;
}

// What a record holds at a position, checked with the case's line.
struct TTrecho {
  int linha;  // from 1
  int posicao;
  std::string texto;
  int linha_fonte;
};
inline void ConfereTrechos(const std::vector<std::string>& registros, const std::vector<TTrecho>& trechos) {
  for (const TTrecho& t : trechos) {
    SCOPED_TRACE("linha do caso " + std::to_string(t.linha_fonte));
    ASSERT_LE(t.linha, static_cast<int>(registros.size()));
    EXPECT_EQ(Copy(registros[t.linha - 1], t.posicao, Length(t.texto)), t.texto)
        << "registro " << t.linha << ", posição " << t.posicao;
  }
}

// The lines as a file with CR LF.
inline std::string ComoArquivo(const std::vector<std::string>& linhas) {
  std::string bytes;
  for (const std::string& l : linhas) bytes += l + "\r\n";
  return bytes;
}

// A collection that reads the lines given as its return file.
class TRetornoArquivo : public ::testing::Test {
 protected:
  bool Le(const std::vector<std::string>& linhas) {
    c_.NomeArquivo = pasta_.Arquivo("retorno.ret");
    GravaBytes(c_.NomeArquivo, ComoArquivo(linhas));
    return c_.LerRetorno();
  }
  std::string Falha(const std::vector<std::string>& linhas) { return Mensagem([&] { Le(linhas); }); }

  TPastaTeste pasta_;
  TbkCobranca c_;
};

// A CNAB400 return of bank 341 (or another number): header, detail, trailer.
inline std::string Header400(const std::string& banco, const std::string& data = "150126") {
  return Registro(400, {{1, "02RETORNO01COBRANCA"}, {47, "FRIGORIFICO KORVA LTDA"}, {77, banco},
                        {95, data}, {109, "00042"}});
}

// A detail of 341's return with the fields the reader takes.
inline std::string Detalhe341(const std::string& ocorrencia, const std::string& valor = "0000000123456") {
  return Registro(400, {{1, "102123456780001990057"}, {22, "00"}, {24, "12345"}, {29, "6"},
                        {38, "8405-1"}, {63, "12345678"}, {83, "110"}, {109, ocorrencia}, {153, valor},
                        {174, "01"}, {176, "0000000000250"}, {215, "0000000000000"}, {228, "0000000000100"},
                        {241, "0000000000000"}, {267, "0000000000041"}, {280, "0000000000000"},
                        {296, "300126"}, {325, "JOAO DA CONCEICAO"}});
}

inline std::string Trailer400() { return Registro(400, {{1, "9"}, {395, "000004"}}); }

}  // namespace bankslip_test
