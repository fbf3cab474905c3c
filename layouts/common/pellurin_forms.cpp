// The Pellurin firm's shared form parts (see pellurin_forms.h).
#include "layouts/common/pellurin_forms.h"

#include <algorithm>
#include <iterator>

// Fills in the Pellurin forms' fixed columns, texts and masks and leaves the work to the shared
// helpers: TransporteDoCorpo for the carry lines, CamposAsteriscos for the struck-out boxes. The
// caller gives only what differs between layouts, the body's lines and the positions of the boxes.
TPosTransporte TransportePellurin(int primeira_linha, int ultima_linha) {
  return TransporteDoCorpo({.coluna_texto = 28, .a_transportar = "A TRANSPORTAR....    ",
                            .de_transporte = "DE TRANSPORTE .....  ", .mascara = "##,###,##0.00", .largura = 0,
                            .coluna_de_transporte = 10, .mascara_de_transporte = "###,###,##0.00"},
                           primeira_linha, ultima_linha);
}

std::vector<TCampoNota> CamposAsteriscosPellurin(const TPosAsteriscosPellurin& pos) {
  TPosAsteriscos asteriscos{};
  // The order is that of TPosAsteriscos::linhas: totals, second totals, carrier, address, volumes.
  // CamposAsteriscos pairs lines and columns by index, so a swap would strike out the wrong boxes.
  const int linhas[5] = {pos.totais1, pos.totais2, pos.transportadora, pos.endereco, pos.volumes};
  std::copy(std::begin(linhas), std::end(linhas), asteriscos.linhas);
  asteriscos.textos = &kAsteriscosPorCaixa;
  std::copy(std::begin(pos.colunas_totais), std::end(pos.colunas_totais), asteriscos.totais);
  // Both totals lines share one set of five columns.
  std::copy(std::begin(pos.colunas_totais), std::end(pos.colunas_totais), asteriscos.totais2);
  std::copy(std::begin(pos.colunas_transportadora), std::end(pos.colunas_transportadora), asteriscos.transportadora);
  std::copy(std::begin(pos.colunas_endereco), std::end(pos.colunas_endereco), asteriscos.endereco);
  std::copy(std::begin(pos.colunas_volumes), std::end(pos.colunas_volumes), asteriscos.volumes);
  return CamposAsteriscos(asteriscos);
}
