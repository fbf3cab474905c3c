// The Pellurin firm's shared form parts (see pellurin_forms.h).
#include "layouts/common/pellurin_forms.h"

TPosTransporte TransportePellurin(int primeira_linha, int ultima_linha) {
  TPosTransporte pos;
  pos.primeira_linha = primeira_linha;
  pos.ultima_linha = ultima_linha;
  pos.linha_a_transportar = ultima_linha + 1;
  pos.coluna_texto = 28;
  pos.a_transportar = "A TRANSPORTAR....    ";
  pos.mascara = "##,###,##0.00";
  pos.largura = 0;
  pos.coluna_de_transporte = 10;
  pos.de_transporte = "DE TRANSPORTE .....  ";
  pos.mascara_de_transporte = "###,###,##0.00";
  return pos;
}

std::vector<TCampoNota> CamposAsteriscosPellurin(const TPosAsteriscosPellurin& pos) {
  using F = TFormatoCampo;
  std::vector<TCampoNota> campos;
  for (int linha : {pos.totais1, pos.totais2})
    for (int coluna : pos.colunas_totais) campos.push_back({"Filler", linha, coluna, F::Literal, "******"});
  auto linha = [&](int numero, const int* colunas, std::initializer_list<const char*> textos) {
    int i = 0;
    for (const char* texto : textos) campos.push_back({"Filler", numero, colunas[i++], F::Literal, texto});
  };
  linha(pos.transportadora, pos.colunas_transportadora, {"****************", "**", "********", "********"});
  linha(pos.endereco, pos.colunas_endereco, {"****************", "****************", "***", "*********"});
  linha(pos.volumes, pos.colunas_volumes, {"***", "*****", "*******", "*******"});
  return campos;
}
