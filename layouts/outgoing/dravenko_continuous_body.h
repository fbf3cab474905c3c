// The continuous-form page of the Dravenko layouts Dravenko_Continuo,
// Corvanel and Ostwen: header on every page, body lines with carry-out and
// carry-in lines and the fillers of a continued page, then totals and texts
// on the last page. A form is the table below; numbering, write-back and
// hand-over belong to the print sequence and to the form's main routine.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "layouts/common/amount_in_words.h"
#include "layouts/outgoing/fiscal_price_list.h"
#include "layouts/outgoing/invoice_form_blocks.h"

// Columns of a body row, in the order of the forms' tables.
struct TColunasItem {
  int codigo, descricao, quantidade, classificacao, situacao, unidade, peso, unitario, total,
      aliquota;
  int texto;        // description of a text row and the observation pieces
  int valor_texto;  // value of a text row and the relief value
};

// The freight line after the observations: none, the CIF sentence, or the
// CIF sentence except for a company in "MS", which gets the freight ICMS block.
enum class TLinhaFrete { Nenhuma, Cif, CifOuIcmsMS };

// Columns of the freight ICMS block: "Base Cálculo FRETE:", the freight,
// "Valor ICMS Frete:", the tax, " Aliq:", the rate.
struct TColunasIcmsFrete {
  int texto_base, base, texto_icms, icms, texto_aliquota, aliquota;
};

struct TPlantaContinua {
  TVarianteNotaSaida variante;
  std::vector<TCampoNota> cabecalho;   // printed on every page
  int linha_cabecalho = 0;             // the cursor after the header
  int capacidade = 0;                  // body lines of a page (page-line count limit)
  TPosExtenso extenso{};               // primeira_linha 0: no amount in words
  std::function<void(TNotaEmImpressao&)> titulos;
  TColunasItem item{};
  TLinhaFrete frete = TLinhaFrete::Nenhuma;
  int coluna_frete = 11;               // the CIF sentence
  TColunasIcmsFrete icms_frete{};
  std::vector<TCampoNota> totais;      // last page: totals, carrier, volumes, order, stub
  TPos caixa_frete{};
  std::vector<TCampoNota> asteriscos;  // fillers of a continued page
  TPos planta{};
  std::map<int, std::string> nomes_planta;  // fixed plant names by company
  TPos suframa{};
  TPosResumo resumo{};
  bool imprime_pauta = false;
  TPosPauta pauta{};
  TPosClassificacoes classificacoes{};
  TPosMotorista motorista{};
  std::string etiqueta;
};

// Places one invoice on one or more pages. `uf_empresa`: the state of the
// company (TLinhaFrete::CifOuIcmsMS).
void ImprimeNotaContinua(TNotaEmImpressao& nota, const TPlantaContinua& planta,
                         const std::string& uf_empresa = {});
