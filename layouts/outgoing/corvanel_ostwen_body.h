// The continuous-form page of the Dravenko plant layouts Corvanel and Ostwen:
// header on every page, body lines with carry-out and carry-in lines and the
// fillers of a continued page, then totals and texts on the last page. A
// plant is the table below; numbering, write-back and hand-over belong to the
// print sequence and to the plant's main routine.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "layouts/outgoing/dravenko_family.h"

struct TColunasItem {
  int codigo, descricao, quantidade, classificacao, situacao, unidade, peso, unitario, total,
      aliquota;
  int texto;        // description of a text row and the observation pieces
  int valor_texto;  // value of a text row and the relief value
};

struct TPlantaContinua {
  TVarianteNotaSaida variante;
  std::vector<TCampoNota> cabecalho;   // printed on every page
  int linha_cabecalho = 0;             // the cursor after the header
  int capacidade = 0;                  // body lines of a page (page-line count limit)
  int extenso_linha_antes = 0;         // 0: no amount in words
  std::function<void(TNotaEmImpressao&)> titulos;
  TColunasItem item{};
  bool linha_frete = false;            // the CIF sentence as a body line
  std::vector<TCampoNota> totais;      // last page: totals, carrier, volumes, order, stub
  int caixa_frete_linha = 0, caixa_frete_coluna = 0;
  std::vector<TCampoNota> asteriscos;  // fillers of a continued page
  int planta_linha = 0;
  std::map<int, std::string> nomes_planta;  // fixed plant names by company
  int suframa_linha = 0;
  TPosResumo resumo{};
  int classificacoes_linha = 0;        // one per line at column 3
  int motorista_linha = 0;
  std::string etiqueta;
};

// Places one invoice on one or more pages.
void ImprimeNotaContinua(TNotaEmImpressao& nota, const TPlantaContinua& planta);

// "MERCADORIA PRODUZIDA POR " + name + " SIF " + SIF, the name taken from
// `nomes` by the company under the host's cursor, else RAZAO_SOCIAL_EMPRESA.
std::string TextoPlantaComNomes(TF_Nota_Faturada& form, const std::map<int, std::string>& nomes);
