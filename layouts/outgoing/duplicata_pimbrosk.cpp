// Trade bill Pimbrosk: the text-file bill of the firm's form (see
// text_file_bills.h), each title marked once the port took the file.
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "layouts/outgoing/text_file_bills.h"

namespace {

using P = TPecaDuplicata;

// Rows 19 and 20 both carry descricao and uf, and endereco is placed on rows 18 and 21, so a
// change to one of these columns shows in two places on the bill.
const std::vector<TLinhaDuplicata>& Plano() {
  // Built once, on the first call, and constant from then on.
  static const std::vector<TLinhaDuplicata> plano = {
      {6, {{90, P::Data, "data_emissao"}}},
      {10,
       {{38, P::Numero, "nota_saida"}, {17, P::Valor, "valor"}, {17, P::Texto, "numero_titulo"},
        {9, P::Data, "data_vencimento"}}},
      {17, {{47, P::Texto, "razao_social"}}},
      {18, {{47, P::Texto, "endereco"}}},
      {19, {{47, P::TextoAparado, "descricao"}, {54, P::Texto, "uf"}}},
      {20, {{47, P::Texto, "descricao"}, {0, P::Literal, " - "}, {0, P::Texto, "uf"}, {43, P::Texto, "cep"}}},
      {21, {{47, P::Texto, "endereco"}}},
      {22, {{47, P::Texto, "cgc"}, {43, P::Texto, "inscricao_estadual"}}},
      {25, {{47, P::Extenso, "", 1}}},
      {26, {{47, P::Extenso, "", 2}}},
      {27, {{47, P::Extenso, "", 3}}},
  };
  return plano;
}

}  // namespace

// The form must not be null. No statement is passed here, so the column names in the table have to
// match the titles the shared routine reads.
void impressao_duplicata_pimbrosk(TF_Nota_Faturada* form) {
  ImprimeDuplicatasArquivo(*form, Plano(), "impressao_duplicata_pimbrosk");
}
