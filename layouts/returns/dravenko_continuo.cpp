// Return dispatch Dravenko_Continuo: the Dravenko returns on continuous
// forms print in the Lemmadi layout for company 4 and in the Parvik layout
// for every other company of the return under the host's cursor. It prints
// nothing itself.
#include "layouts/returns/return_layouts.h"
#include "layouts/returns/return_print_run.h"

void impressao_nota_devolucao_dravenko_continuo(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  const int empresa = EmpresaDaDevolucao(*form, /*guardada=*/true);
  if (empresa < 0) return;
  if (empresa == 4) impressao_nota_devolucao_dravenko_lemmadi(form, impressora);
  else impressao_nota_devolucao_dravenko_pavrik(form, impressora);
}
