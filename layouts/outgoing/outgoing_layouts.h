// The main routines of the outgoing-invoice layouts, as their exports and
// the hand-overs between sister layouts call them. Each ends normally,
// silently (EAbort: item limit, cancelled setup or print dialog, hand-over)
// or with the exception that stopped it.
#pragma once

class TF_Nota_Faturada;
class TF_Nota_Avulsa;
class TRDprint;
class TDataSet;

// One argument: the host's invoiced-notes form.
void impressao_nota_saida_dravenko(TF_Nota_Faturada* form);
void impressao_nota_saida_dravenko_lemmadi(TF_Nota_Faturada* form);
void impressao_nota_saida_dravenko_parvik(TF_Nota_Faturada* form);
void impressao_nota_saida_corvanel(TF_Nota_Faturada* form);
void impressao_nota_saida_dravenko_ostwen(TF_Nota_Faturada* form);
void ImpressaoNotaSaidaHeskamor(TF_Nota_Faturada* form);
void impressao_nota_saida_varnhelm(TF_Nota_Faturada* form);
void impressao_nota_saida_dravenko_continuo(TF_Nota_Faturada* form);
void impressao_nota_saida_zulmaret(TF_Nota_Faturada* form);
void ImpressaoNotaSaidaZulmaretNovo(TF_Nota_Faturada* form);
void impressao_nota_saida_lornavik(TF_Nota_Faturada* form);
void impressao_nota_saida_lornaviknorte(TF_Nota_Faturada* form);
void impressao_nota_saida_ostravel(TF_Nota_Faturada* form);
void ImpressaoNotaSaidaQuentra(TF_Nota_Faturada* form);
void impressao_nota_saida_wolbeck(TF_Nota_Faturada* form);
void impressao_nota_saida_brisolet(TF_Nota_Faturada* form);
void impressao_nota_saida_torvastel(TF_Nota_Faturada* form);
void impressao_nota_saida_pellurin(TF_Nota_Faturada* form);
void impressao_nota_saida_pellurincp(TF_Nota_Faturada* form);
void impressao_nota_saida_pellurin_quimica(TF_Nota_Faturada* form);
void impressao_nota_saida_ambrelios(TF_Nota_Faturada* form);
void impressao_nota_saida_calvadin(TF_Nota_Faturada* form);
void impressao_nota_saida_mervanti(TF_Nota_Faturada* form);
void impressao_nota_saida_senquiro(TF_Nota_Faturada* form);

// Trade bills, one argument as above.
void impressao_duplicata_pimbrosk(TF_Nota_Faturada* form);
void impressao_duplicata_mervanti(TF_Nota_Faturada* form);
void impressao_duplicata_ambrelios(TF_Nota_Faturada* form);
void impressao_duplicata_zulmaret(TF_Nota_Faturada* form);
void impressao_duplicata_senquiro(TF_Nota_Faturada* form);

// The service loose invoice of the Fennoris plant: the host's loose-invoice
// form and the printer component it hands over.
void impressao_nota_saida_avulsa_servico_Fennoris(TF_Nota_Avulsa* form, TRDprint* impressora);

// Bank slips: the host's titles data set and its printer component.
void imprime_boletos_nota_saida_banco_do_brasil(TDataSet* titulos, TRDprint* impressora);
void imprime_boletos_nota_saida_bradesco(TDataSet* titulos, TRDprint* impressora);
void imprime_boletos_nota_saida_credinosp(TDataSet* titulos, TRDprint* impressora);
void imprime_boletos_nota_saida_real(TDataSet* titulos, TRDprint* impressora);
void impressao_boleto_mervanti(TDataSet* titulos, TRDprint* impressora);
