// The steps that only the Dravenko layouts share beyond the print sequence
// and the invoice form blocks: the plant names and text and the SUFRAMA or
// tax block (with the fiscal price list of fiscal_price_list.h). Each
// step takes its positions from the calling layout; what is printed where on
// a page stays in the layout's file.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "layouts/outgoing/fiscal_price_list.h"
#include "layouts/outgoing/invoice_form_blocks.h"

// The producers named by the firm instead of the company's name, by company.
inline const std::map<int, std::string>& NomesPlantaDravenko() {
  static const std::map<int, std::string> nomes = {{2, "FRIGORIFICO CORDAMEL S/A"},
                                                   {6, "IND. COM. ALIM. PRADOVEL LTDA"}};
  return nomes;
}

// "MERCADORIA PRODUZIDA POR " + producer + " SIF " + SIF for the invoice
// under the host's cursor, the producer taken from `nomes` by its company,
// else RAZAO_SOCIAL_EMPRESA; empty when it has no SIF.
std::string TextoPlanta(TF_Nota_Faturada& form,
                        const std::map<int, std::string>& nomes = NomesPlantaDravenko());

// Under SUFRAMA its registration at `suframa`; else, for a customer with a
// state, the tax summary (when PERCENTUAL_BASE is 0) and the price list
// (none when `pauta` is null).
void ImprimeSuframaOuResumo(TNotaEmImpressao& nota, bool suframa, TPos pos_suframa,
                            const TPosResumo& resumo, const TPosPauta* pauta);
