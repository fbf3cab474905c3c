// The service loose-invoice layout of the Fennoris plant, as its export calls
// it: the host's loose-invoice form and the printer component it hands over.
// Ends normally, silently (EAbort: cancelled setup dialog) or with the
// exception that stopped it.
#pragma once

class TF_Nota_Avulsa;
class TRDprint;

void impressao_nota_saida_avulsa_servico_Fennoris(TF_Nota_Avulsa* form, TRDprint* impressora);
