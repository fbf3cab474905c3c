// What the Brisolet and Torvastel firms' forms share between their invoice and
// their return layouts: the header rows. An invoice prints its customer's name
// and exit date where a return prints the customer's company name and entry
// date; the Brisolet form condenses its long texts.
#pragma once

#include <vector>

#include "layouts/common/print_fields.h"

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
