// The freight-waybill layouts of libQuillet: each prints the waybills
// selected in the host's waybill list form, reached through the address of
// the host's variable that holds it.
#pragma once

class TF_Fretes_CTRC;

// Fennori: 36 x 140 at 17 cpi, the payment box by the freight invoice's titles.
void Impressao_Frete_CTRC_Fennori(TF_Fretes_CTRC** form);
// Dravenko: 48 x 140 at 17 cpi, each text in its own pitch.
void impressao_frete_ctrc_dravenko(TF_Fretes_CTRC** form);
