// The statements the Calvadine and Senquiro return layouts share (one form
// family): the header of the selected returns and the volumes of a return's
// referenced invoices, with a layout's program tag after their first word.
#pragma once

#include <string>

class TQuery;

// The header of the selected returns, in the order of their entry-invoice
// numbers; `tipo_nota`: with the return's TIPO_NOTA after its observation.
std::string TextoCabecalhoCalvadineSenquiro(const std::string& etiqueta, bool tipo_nota);

// The volumes of the outgoing invoices that the return on `cabecalho`'s row
// references, as text ("" when it references none).
std::string VolumesCalvadineSenquiro(const TQuery& cabecalho, const std::string& etiqueta);
