// The host's print-detail form of invoiced orders
// `TF_Nota_Faturada_Detalhe_Impressao`: the titles to print as bank slips
// (Q_Impressao_Boleto: the title keys of KORVA.CLAUSULA_IN under CHAVE 2, in
// key order, with the number of the first slip the user typed) and the
// printer component the slip layouts print on. The host builds it; the
// plug-ins only read its members.
#pragma once

#include "platform/db/query.h"
#include "platform/forms/forms.h"
#include "platform/print/rdprint.h"

class THostFormSession;

class TF_Nota_Faturada_Detalhe_Impressao : public TForm {
 public:
  // Q_Impressao_Boleto on "Data_Base" of `data`'s session, left closed
  // (parameter numero_primeiro_boleto); RDprint 24 x 82, six lines per inch, 12 cpi.
  TF_Nota_Faturada_Detalhe_Impressao(TComponent* owner, THostFormSession& data);
  ~TF_Nota_Faturada_Detalhe_Impressao() override;

  TQuery* Q_Impressao_Boleto = nullptr;
  TRDprint* RDprint = nullptr;
};
