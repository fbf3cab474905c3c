// The main routines of the loose-invoice layouts, as their exports call
// them: the host's loose-invoice form and its printer component. Each ends
// normally, silently (EAbort: item limit, cancelled setup) or with the
// exception that stopped it. The hand-over targets also take the companies
// whose invoices they print (a sister layout's share of a mixed selection).
#pragma once

// The declarations below use these three names just through pointers and references, so incomplete
// types are enough and this header pulls in neither the form nor the printer. A source that passes
// `{}` for the companies, as Ilvarre's plain routine does, needs the full definition of
// TEmpresasNotaAvulsa.
class TF_Nota_Avulsa;
class TRDprint;
struct TEmpresasNotaAvulsa;

void impressao_nota_avulsa_dravenko_lemmadi(TF_Nota_Avulsa* form, TRDprint* impressora);
// The parameter list matches the call that EntregaAvulsaPorEmpresa makes on a sister's layout:
// form, printer, and companies built as {{empresa}, {}}, so the first list names the one company
// to print and the list of exclusions stays empty. Changing the order or type of these parameters
// breaks that call.
void impressao_nota_avulsa_dravenko_lemmadi_entrega(TF_Nota_Avulsa* form, TRDprint* impressora,
                                                    const TEmpresasNotaAvulsa& empresas);
void impressao_nota_avulsa_dravenko_parvik(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_dravenko_parvik_entrega(TF_Nota_Avulsa* form, TRDprint* impressora,
                                                   const TEmpresasNotaAvulsa& empresas);
// Both pointers must be set: the shared run it enters throws an Exception on a null form or
// printer, before a query is opened or a page placed.
void ImpressaoNotaAvulsaHeskamor(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_yaverin(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_yaverin_entrega(TF_Nota_Avulsa* form, TRDprint* impressora,
                                           const TEmpresasNotaAvulsa& empresas);
void impressao_nota_avulsa_oskelund(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_lornavik(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_lornaviknorte(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_pimbrosk(TF_Nota_Avulsa* form, TRDprint* impressora);
void ImpressaoNotaAvulsaFennorisTrelluvon(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_zulmaret(TF_Nota_Avulsa* form, TRDprint* impressora);
void ImpressaoNotaAvulsaZulmaretNovo(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_varnhelm(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_dravenko(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_dravenko_continuo(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_dravenko_corvanel(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_dravenko_ostwen(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_brisolet(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_torvastel(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_ostravel(TF_Nota_Avulsa* form, TRDprint* impressora);
void ImpressaoNotaAvulsaQuentra(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_wolbeck(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_pellurin(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_pellurin_quimica(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_pellurin_quimica_entrega(TF_Nota_Avulsa* form, TRDprint* impressora,
                                                    const TEmpresasNotaAvulsa& empresas);
void impressao_nota_avulsa_pellurincp(TF_Nota_Avulsa* form, TRDprint* impressora);
// Calls impressao_nota_avulsa_ilvarre_entrega with empty company lists, so a change to the
// hand-over target changes this routine as well.
void impressao_nota_avulsa_ilvarre(TF_Nota_Avulsa* form, TRDprint* impressora);
// Does the whole job for Ilvarre: it builds the run settings, then the document kind on the stack,
// and drives it to the end before returning. The printer is dereferenced and held by reference
// during the run, so the caller must keep it alive until then.
void impressao_nota_avulsa_ilvarre_entrega(TF_Nota_Avulsa* form, TRDprint* impressora,
                                           const TEmpresasNotaAvulsa& empresas);
void impressao_nota_avulsa_brandavo(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_brandavo_entrega(TF_Nota_Avulsa* form, TRDprint* impressora,
                                            const TEmpresasNotaAvulsa& empresas);
void impressao_nota_avulsa_senquiro(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_mervanti(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_calvadin(TF_Nota_Avulsa* form, TRDprint* impressora);
void impressao_nota_avulsa_glendivar(TF_Nota_Avulsa* form, TRDprint* impressora);
