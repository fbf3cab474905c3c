// The main routines of the return layouts, as their exports and the
// hand-overs between sister layouts call them: the host's customer-return
// form and the printer component it hands over. Each ends normally,
// silently (EAbort: hand-over, item limit, cancelled setup) or with the
// exception that stopped it.
#pragma once

class TF_Devolucao_Nota_Saida;
class TRDprint;

void impressao_nota_devolucao_dravenko(TF_Devolucao_Nota_Saida* form, TRDprint* impressora);
void impressao_nota_devolucao_dravenko_lemmadi(TF_Devolucao_Nota_Saida* form, TRDprint* impressora);
void impressao_nota_devolucao_dravenko_pavrik(TF_Devolucao_Nota_Saida* form, TRDprint* impressora);
void impressao_nota_devolucao_dravenko_continuo(TF_Devolucao_Nota_Saida* form, TRDprint* impressora);
void impressao_nota_devolucao_dravenko_corvanel(TF_Devolucao_Nota_Saida* form, TRDprint* impressora);
void impressao_nota_devolucao_dravenko_ostwen(TF_Devolucao_Nota_Saida* form, TRDprint* impressora);
void ImpressaoNotaDevolucaoHeskamor(TF_Devolucao_Nota_Saida* form, TRDprint* impressora);
void impressao_nota_devolucao_ostravel(TF_Devolucao_Nota_Saida* form, TRDprint* impressora);
void impressao_nota_devolucao_varnhelm(TF_Devolucao_Nota_Saida* form, TRDprint* impressora);
void impressao_nota_devolucao_zulmaret(TF_Devolucao_Nota_Saida* form, TRDprint* impressora);
void ImpressaoNotaDevolucaoZulmaretNovo(TF_Devolucao_Nota_Saida* form, TRDprint* impressora);
void impressao_nota_devolucao_calvadine(TF_Devolucao_Nota_Saida* form, TRDprint* impressora);
void impressao_nota_devolucao_senquiro(TF_Devolucao_Nota_Saida* form, TRDprint* impressora);
void ImpressaoNotaDevolucaoQuentra(TF_Devolucao_Nota_Saida* form, TRDprint* impressora);
void impressao_nota_devolucao_pellurin(TF_Devolucao_Nota_Saida* form, TRDprint* impressora);
void impressao_nota_devolucao_pellurin_quimica(TF_Devolucao_Nota_Saida* form, TRDprint* impressora);
void impressao_nota_devolucao_pellurincp(TF_Devolucao_Nota_Saida* form, TRDprint* impressora);
void impressao_nota_devolucao_brisolet(TF_Devolucao_Nota_Saida* form, TRDprint* impressora);
void impressao_nota_devolucao_torvastel(TF_Devolucao_Nota_Saida* form, TRDprint* impressora);
void impressao_nota_devolucao_lornaviknorte(TF_Devolucao_Nota_Saida* form, TRDprint* impressora);
void impressao_nota_devolucao_mervanti(TF_Devolucao_Nota_Saida* form, TRDprint* impressora);
