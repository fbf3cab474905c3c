// The host's customer-return list form `TF_Devolucao_Nota_Saida`
// ("Devoluções Notas Saída"): its list of returns with the current one, the
// print dialog, the dot-matrix printer component and the rural property
// chosen for the print, as the return layouts read them. The host builds it;
// the plug-ins only read its members.
#pragma once

#include "platform/db/query.h"
#include "platform/forms/forms.h"
#include "platform/print/print_dialog.h"
#include "platform/print/rdprint.h"

class THostFormSession;

class TF_Devolucao_Nota_Saida : public TForm {
 public:
  // Q_Devolucao is created on "Data_Base" of `data`'s session and left
  // closed; the host opens it on its selection (KORVA.CLAUSULA_IN, CHAVE 0).
  TF_Devolucao_Nota_Saida(TComponent* owner, THostFormSession& data);
  ~TF_Devolucao_Nota_Saida() override;

  TQuery* Q_Devolucao = nullptr;  // the returns of the list; its current row is the current return
  TPrintDialog* PrintDialog1 = nullptr;
  TRDprint* RDprint1 = nullptr;   // 66 x 80, 6 lines per inch, 10 cpi

  double IdPropriedadeRural = 0;  // rural property chosen for the print, 0: none
};
