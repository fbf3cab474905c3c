// The boxes the Zulmaret firm's forms share (see zulmaret_form.h).
#include "layouts/outgoing/zulmaret_form.h"

// Gives the carrier and volume boxes as fixed positions bound to column names, which the caller's
// SELECT must supply under these aliases. A box moved here must also move in kPreenchimento, which
// strikes out the same places on continued pages.
std::vector<TCampoNota> CamposTransportadoraZulmaret() {
  using F = TFormatoCampo;
  return {
      {"Carrier", 46, 24, F::Texto, "RAZAO_SOCIAL_TRANSPORTADORA"},
      {"Vehicle plate", 46, 95, F::Texto, "PLACA_VEICULO"},
      {"Carrier state", 46, 109, F::Texto, "UF_TRANSPORTADORA"},
      {"Carrier tax id", 46, 114, F::Texto, "CGC_TRANSPORTADORA"},
      {"Carrier address", 48, 24, F::Texto, "ENDERECO_TRANSPORTADORA"},
      {"Carrier city", 48, 81, F::Texto, "CIDADE_TRANSPORTADORA"},
      {"Carrier registration", 48, 114, F::Texto, "INSCRICAO_ESTADUAL_TRANSP"},
      {"Volumes", 50, 30, F::Texto, "QUANTIDADE_VOLUMES"},
      {"Kind of volumes", 50, 46, F::Texto, "ESPECIE_VOLUMES"},
      {"Brand", 50, 64, F::Literal, "DIVERSAS"},
  };
}

// Kept apart from the carrier's boxes so that a caller can place other fields between the two
// groups.
std::vector<TCampoNota> CamposPesosZulmaret() {
  using F = TFormatoCampo;
  return {
      {"Gross weight", 50, 102, F::Valor, "PESO_BRUTO", "#,##0.000", 9},
      {"Net weight", 50, 119, F::Valor, "PESO_LIQUIDO", "#,##0.000", 9},
  };
}
