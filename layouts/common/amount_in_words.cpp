// The amount in words (see amount_in_words.h).
#include "layouts/common/amount_in_words.h"

#include "core/printtext/print_text.h"
#include "platform/print/extenso.h"
#include "platform/print/rdprint.h"
#include "platform/rtl/sysutils.h"

std::string ValorPorExtenso(TExtenso& extenso, double valor) {
  // Text words whatever Value holds, so the assignment has to come first.
  extenso.Value = valor;
  return AnsiUpperCase(extenso.Text());
}

int ImprimeValorPorExtenso(TRDprint& impressora, const std::string& texto, const TPosExtenso& pos) {
  int linha = pos.primeira_linha;
  std::string resto = texto;
  // A rest of blanks alone ends the loop without taking a line. Past maximo_linhas the rest is
  // dropped.
  for (int n = 0; !Trim(resto).empty() && (pos.maximo_linhas == 0 || n < pos.maximo_linhas); ++n) {
    linha = pos.primeira_linha + n;
    impressora.Imp(linha, pos.coluna, LimpaTextoImpressao(Copy(resto, 1, pos.tamanho)));
    resto = Copy(resto, pos.tamanho + 1, static_cast<int>(resto.size()));
  }
  return linha;
}

TExtensoCortado CortaExtenso(TExtenso& extenso, double valor, const TCorteExtenso& corte) {
  extenso.Value = valor;
  TExtensoCortado cortado;
  cortado.texto = extenso.Text();
  if (corte.asteriscos > 0) cortado.texto = Trim(cortado.texto + " " + std::string(corte.asteriscos, '*'));
  // Fills corte.linhas entries whatever the length: past the end Copy gives an empty piece. With
  // 80 characters a line the third piece starts at 161; what lies beyond the last piece stays only
  // in texto.
  for (int n = 0; n < corte.linhas; ++n) {
    const std::string pedaco = Copy(cortado.texto, n * corte.tamanho + 1, corte.tamanho);
    cortado.linhas.push_back(corte.para_impressora ? UpperCase(LimpaTextoImpressao(pedaco)) : pedaco);
  }
  return cortado;
}
