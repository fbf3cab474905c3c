// What the Brisolet and Torvastel firms' forms share between their invoice,
// loose-invoice and return layouts: the header rows and the due dates in rows
// across the form. An invoice prints its customer's name and exit date where
// a return prints the customer's company name and entry date; the Brisolet
// form condenses its long texts.
#pragma once

#include <vector>

#include "layouts/common/print_fields.h"

class TDataSet;

enum class TDocumentoFormulario { Nota, Devolucao };

struct TPosCabecalhoBrisoletTorvastel {
  TPos marca, numero, natureza, cfop, cliente, cgc, emissao, endereco, bairro, cep, data, cidade, fone, uf,
      inscricao;
  // The Brisolet form: the number expanded, the nature, customer, address,
  // district and phone condensed and cut, the operation code at 20 cpi.
  bool condensado = false;
};
std::vector<TCampoNota> CamposCabecalhoBrisoletTorvastel(const TPosCabecalhoBrisoletTorvastel& pos,
                                                         TDocumentoFormulario documento);

// Due dates in rows of `colunas.size()` titles from `primeira_linha`: each
// title's date and amount (right-aligned in 10) at its pair of columns. The
// first title of every row after the first formats its amount "###,##0.00",
// the others "###,###,##0.00".
struct TPosVencimentosEmLinhas {
  int primeira_linha = 0;
  struct TPar {
    int vencimento, valor;
  };
  std::vector<TPar> colunas;
};
// The last form's totals (width 10), carrier and volumes; a place on line 0
// is not printed.
struct TPosUltimaFolha {
  TPos base_icms, icms, produtos, despesas, ipi, total, transportadora, frete, placa, endereco_transp,
      cidade_transp, uf_transp, volumes, especie, marca, peso_liquido;
  TFonteEstilo estilo_placa = 0;
};
std::vector<TCampoNota> CamposUltimaFolha(const TPosUltimaFolha& pos);

// Each form's invoice header (the invoice and the loose invoice print it
// alike) and its due dates.
std::vector<TCampoNota> CabecalhoNotaBrisolet();
std::vector<TCampoNota> CabecalhoNotaTorvastel();
TPosVencimentosEmLinhas VencimentosBrisolet();
TPosVencimentosEmLinhas VencimentosTorvastel();

// The boxes struck out on a continued form (totals, carrier, volumes).
const std::vector<TLinhaAsteriscos>& AsteriscosBrisolet();
const std::vector<TLinhaAsteriscos>& AsteriscosTorvastel();

// Places the titles of `titulos` (open; columns data_vencimento and valor),
// from its first row, without limit.
void ImprimeVencimentosEmLinhas(TRDprint& impressora, TDataSet& titulos, const TPosVencimentosEmLinhas& pos);
