// The host's loose-invoice form `TF_Nota_Avulsa` ("Nota Fiscal de Saída
// Manual"): the current loose invoice, its company, the print dialog, and the
// service loose-invoice queries (selection in KORVA.CLAUSULA_IN with CHAVE 3)
// that the loose-invoice, certificate and transit-guide layouts read. The host
// builds it; the plug-ins only read its members.
#pragma once

#include "platform/db/query.h"
#include "platform/forms/forms.h"
#include "platform/print/print_dialog.h"

class THostFormSession;

class TF_Nota_Avulsa : public TForm {
 public:
  // Queries on "Data_Base" of `data`'s session, left closed.
  TF_Nota_Avulsa(TComponent* owner, THostFormSession& data);
  ~TF_Nota_Avulsa() override;

  TQuery* Q_Nota_Saida = nullptr;  // loose invoices of :codigo_empresa (ORIGEM 'M')
  TQuery* Q_Empresa = nullptr;     // :codigo_empresa -> NOME_EMPRESA, CIDADE, ...
  TPrintDialog* PrintDialog1 = nullptr;
  TQuery* Q_NotaSaida = nullptr;   // selected loose service invoices (CHAVE = 3)
  TQuery* Q_Itens = nullptr;       // :SEQUENCIAL_NOTA_SAIDA service items
  TQuery* Q_Tributacao = nullptr;  // :SEQUENCIAL_NOTA_SAIDA ISS and withheld taxes

  double IdPropriedadeRural = 0;  // rural property of the current invoice, 0: none
};
