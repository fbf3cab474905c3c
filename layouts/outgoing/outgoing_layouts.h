// The main routines of the outgoing-invoice layouts, as their exports and
// the hand-overs between sister layouts call them: one argument, the host's
// TF_Nota_Faturada. Each ends normally, silently (EAbort: item limit,
// cancelled setup, hand-over) or with the exception that stopped it.
#pragma once

class TF_Nota_Faturada;

void impressao_nota_saida_dravenko(TF_Nota_Faturada* form);
void impressao_nota_saida_dravenko_lemmadi(TF_Nota_Faturada* form);
void impressao_nota_saida_dravenko_parvik(TF_Nota_Faturada* form);
void impressao_nota_saida_corvanel(TF_Nota_Faturada* form);
void impressao_nota_saida_dravenko_ostwen(TF_Nota_Faturada* form);
void ImpressaoNotaSaidaHeskamor(TF_Nota_Faturada* form);
void impressao_nota_saida_varnhelm(TF_Nota_Faturada* form);
void impressao_nota_saida_dravenko_continuo(TF_Nota_Faturada* form);
