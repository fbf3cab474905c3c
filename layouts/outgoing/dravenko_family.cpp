// Shared steps of the Dravenko layouts (see dravenko_family.h).
#include "layouts/outgoing/dravenko_family.h"

#include <map>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/layout_query.h"
#include "platform/rtl/sysutils.h"

// Builds the producer sentence for the caller to place, and prints either the SUFRAMA registration
// or the tax summary and price list, reading queries on the host form that must already be open.
std::string TextoPlanta(TF_Nota_Faturada& form, const std::map<int, std::string>& nomes) {
  TQuery& cursor = *form.Q_Nota_Fiscal;
  if (!cursor.Active() || cursor.IsEmpty() || cursor.FieldByName("SIF")->IsNull()) return {};
  const auto fixo = nomes.find(static_cast<int>(cursor.FieldByName("CODIGO_EMPRESA")->AsInteger()));
  const std::string produtor =
      fixo != nomes.end() ? fixo->second : cursor.FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString();
  return "MERCADORIA PRODUZIDA POR " + produtor + " SIF " + cursor.FieldByName("SIF")->AsString();
}

void ImprimeSuframaOuResumo(TNotaEmImpressao& nota, bool suframa, TPos pos_suframa,
                            const TPosResumo& resumo, const TPosPauta* pauta) {
  // The flag alone decides: a SUFRAMA invoice with a null registration prints nothing here, not
  // the tax summary instead.
  if (suframa) {
    if (!nota.cabecalho.FieldByName("SUFRAMA")->IsNull())
      nota.impressora.Imp(pos_suframa.linha, pos_suframa.coluna,
                          "CADASTRO SUFRAMA Nº " + nota.cabecalho.FieldByName("SUFRAMA")->AsString());
  } else if (!nota.cabecalho.FieldByName("UF_CLIENTE")->AsString().empty()) {
    // The percentage governs the summary only; the price list below prints whatever its value.
    if (nota.form.Q_Parametros->FieldByName("PERCENTUAL_BASE")->AsFloat() == 0)
      ImprimeResumo(nota, resumo);
    if (pauta) ImprimePautaFiscal(nota, *pauta);
  }
}
