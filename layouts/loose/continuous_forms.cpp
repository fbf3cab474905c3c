// The blocks of the continuous loose-invoice forms (see continuous_forms.h).
#include "layouts/loose/continuous_forms.h"

#include <string>
#include <vector>

#include "core/dbhelpers/text_routines.h"
#include "layouts/loose/loose_print_run.h"
#include "platform/db/query.h"
#include "platform/print/extenso.h"
#include "platform/rtl/sysutils.h"

// Two of these functions only build data, the carry-line settings and the header field list, which
// a form stores in its layout definition. The other three run from a form's opening and closing
// hooks, read the current invoice's record and print at once at the positions the form passes in.
TPosTransporte TransporteContinuo(int primeira, int ultima) {
  TPosTransporte pos;
  pos.coluna_texto = 10;
  pos.a_transportar = "A TRANSPORTAR....           ";
  pos.de_transporte = "DE TRANSPORTE....           ";
  pos.mascara = "##,###,##0.00";
  pos.largura = 0;
  return TransporteDoCorpo(pos, primeira, ultima);
}

int ImprimeExtensoAvulsa(TNotaAvulsaEmImpressao& nota, const TPosExtenso& pos) {
  TExtenso extenso;
  return ImprimeValorPorExtenso(nota.impressora,
                                ValorPorExtenso(extenso, nota.nota.FieldByName("VALOR_TOTAL")->AsFloat()), pos);
}

void ImprimeAdicionaisAvulsa(TNotaAvulsaEmImpressao& nota, TPos pos) {
  const TField* adicionais = nota.nota.FieldByName("OBSERVACOES_ADICIONAIS");
  if (adicionais->IsNull()) return;
  // The position is a by-value copy, so moving down a line per piece leaves the caller's position
  // as it was.
  for (const std::string& pedaco : PedacosDoTexto(JuntaLinhas(adicionais->AsString()), 70, 2))
    nota.impressora.Imp(pos.linha++, pos.coluna, pedaco);
}

void ImprimeCanhotoAvulsa(TNotaAvulsaEmImpressao& nota, TPos cliente, TPos total) {
  // The cut covers the label too: its 9 characters leave 51 for the customer's name.
  ImprimeTexto(nota.impressora, cliente,
               Copy("Cliente: " + nota.nota.FieldByName("NOME_CLIENTE")->AsString(), 1, 60));
  ImprimeTexto(nota.impressora, total,
               "Valor Total: " + FormatFloat("###,###,##0.00", nota.nota.FieldByName("VALOR_TOTAL")->AsFloat()));
}

std::vector<TCampoNota> CabecalhoContinuo(const TPosCabecalhoAvulsa& pos, TPos numero_canhoto,
                                          TFonteEstilo estilo_natureza, TFonteEstilo estilo_numero) {
  std::vector<TCampoNota> campos = CamposCabecalhoAvulsa(pos);
  for (TCampoNota& campo : campos) {
    if (campo.fonte == std::string("DESCRICAO_NATUREZA_OPERACAO")) campo.estilo = estilo_natureza;
    // A style of 0 keeps the number's own style, whereas the nature's style is overwritten even by
    // 0.
    if (campo.formato == TFormatoCampo::NumeroNota && estilo_numero != 0) campo.estilo = estilo_numero;
  }
  // Added after the loop, so the stub's number stays at 12 cpi whatever `estilo_numero` says.
  campos.push_back({"Stub: invoice number", numero_canhoto.linha, numero_canhoto.coluna, TFormatoCampo::NumeroNota,
                    "", "000000", 0, Comp12});
  return campos;
}
