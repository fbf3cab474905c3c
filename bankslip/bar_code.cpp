/*
 * Turns the digits of Codigo into the digitable line, or into a string of wide and narrow elements
 * that Imagem widens to pixel columns. CodificaInterleaved2de5 reports a bad character with the
 * text "Erro", which Imagem must test before drawing. The digitable line has a path of its own and
 * does not use the encoder.
 */
#include "bankslip/bar_code.h"

#include "bankslip/check_digits.h"

namespace {

constexpr const char* kPadroes[10] = {"00110", "10001", "01001", "11000", "00101",
                                      "10100", "01100", "00011", "10010", "01010"};

std::string CampoComDigito(const std::string& digitos, size_t corte) {
  std::string campo = digitos + CalcularModulo10(digitos);
  return campo.substr(0, corte) + "." + campo.substr(corte);
}

}  // namespace

std::string TbkCobCodBar::LinhaDigitavel() const {
  auto pos = [this](int inicio, int fim) {  // positions from 1, both included
    return inicio - 1 < static_cast<int>(Codigo.size()) ? Codigo.substr(inicio - 1, fim - inicio + 1)
                                                        : std::string();
  };
  return CampoComDigito(pos(1, 4) + pos(20, 24), 5) + " " + CampoComDigito(pos(25, 34), 5) + " " +
         CampoComDigito(pos(35, 44), 5) + " " + pos(5, 5) + " " + pos(6, 19);
}

std::string CodificaInterleaved2de5(const std::string& codigo) {
  std::string elementos;
  for (char c : codigo) {
    if (c < '0' || c > '9') return "Erro";
    elementos += kPadroes[c - '0'];
  }
  // A pair needs two digits, so the pattern of 0 goes in front: "123" is encoded as "0123".
  if (codigo.size() % 2 != 0) elementos.insert(0, kPadroes[0]);
  std::string intercalado;
  for (size_t g = 0; g + 10 <= elementos.size(); g += 10)
    for (size_t i = 0; i < 5; ++i) {
      // For "12", the patterns 10001 and 01001 interleave to 1001000011.
      intercalado += elementos[g + i];
      intercalado += elementos[g + 5 + i];
    }
  return "0000" + intercalado + "100";
}

TImagemCodigoBarra TbkCobCodBar::Imagem() const {
  TImagemCodigoBarra imagem;
  imagem.Height = 50;
  std::string elementos = CodificaInterleaved2de5(Codigo);
  if (elementos == "Erro") {
    imagem.Texto = "Erro";
    return imagem;
  }
  for (size_t i = 0; i < elementos.size(); ++i) {
    int largura = elementos[i] == '1' ? 3 : 1;
    // The lead-in and each pair have even lengths, so a pair's first digit falls on bars. With 44
    // digits the width is 4 + 22 * 18 + 5 = 405 columns.
    bool barra = i % 2 == 0;
    imagem.colunas_pretas.insert(imagem.colunas_pretas.end(), largura, barra);
  }
  imagem.Width = static_cast<int>(imagem.colunas_pretas.size());
  return imagem;
}
