// The main routines of the Lornavik layouts, as their exports call them: one
// argument, the host's TF_Nota_Faturada. Each ends normally, silently (EAbort:
// declined print dialog or cancelled setup) or with the exception that
// stopped it.
#pragma once

class TF_Nota_Faturada;

void impressao_nota_saida_lornavik(TF_Nota_Faturada* form);
void impressao_nota_saida_lornaviknorte(TF_Nota_Faturada* form);
