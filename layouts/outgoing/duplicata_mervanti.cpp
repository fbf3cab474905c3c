// Trade bill Mervanti: the text-file bill of the firm's form (see
// text_file_bills.h), each title marked once the port took the file.
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "layouts/outgoing/text_file_bills.h"

namespace {

using P = TPecaDuplicata;

const std::vector<TLinhaDuplicata>& Plano() {
  static const std::vector<TLinhaDuplicata> plano = {
      {8, {{90, P::Data, "data_emissao"}}},
      {11,
       {{38, P::Numero, "nota_saida"}, {17, P::Valor, "valor"}, {17, P::Texto, "numero_titulo"},
        {9, P::Data, "data_vencimento"}}},
      {16, {{47, P::Texto, "razao_social"}}},
      {17, {{47, P::Texto, "endereco"}}},
      {18, {{47, P::TextoAparado, "descricao"}, {11, P::Texto, "uf"}, {8, P::Texto, "cep"}}},
      {19, {{47, P::Texto, "descricao"}, {0, P::Literal, " - "}, {0, P::Texto, "uf"}}},
      {20, {{47, P::Texto, "cgc"}, {43, P::Texto, "inscricao_estadual"}}},
      {22, {{47, P::Extenso, "", 1}}},
      {23, {{47, P::Extenso, "", 2}}},
      {24, {{47, P::Extenso, "", 3}}},
  };
  return plano;
}

}  // namespace

void impressao_duplicata_mervanti(TF_Nota_Faturada* form) {
  ImprimeDuplicatasArquivo(*form, Plano(), "impressao_duplicata_mervanti");
}
