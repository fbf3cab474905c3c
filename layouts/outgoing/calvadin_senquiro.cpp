// The rows and the run the Calvadin and Senquiro forms share (calvadin_senquiro.h).
#include "layouts/outgoing/calvadin_senquiro.h"

#include "core/dbhelpers/db_helpers.h"
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/listed_invoices.h"
#include "layouts/outgoing/outgoing_print_sequence.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"

namespace {
using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
}  // namespace

// The field names are the column aliases given by both header SELECTs, so an alias renamed there
// has to be renamed here too. The exit date is cut to ten characters, which drops a time of day
// after it, while the issue date prints as the query gives it.
std::vector<TCampoNota> CamposCabecalhoCalvadinSenquiro(const TPosCabecalhoCalvadinSenquiro& p) {
  return {
      {"Exit mark", p.marca.linha, p.marca.coluna, F::Literal, "XX"},
      {"Nature of operation", p.natureza.linha, p.natureza.coluna, F::Texto, "DESCRICAO_NATUREZA_OPERACAO"},
      {"Operation code", p.cfop.linha, p.cfop.coluna, F::Texto, "CODIGO_NATUREZA_OPERACAO"},
      {"Customer", p.cliente.linha, p.cliente.coluna, F::Texto, "RAZAO_SOCIAL_CLIENTE"},
      {"Issue date", p.emissao.linha, p.emissao.coluna, F::Texto, "DATA_EMISSAO"},
      {"Address", p.endereco.linha, p.endereco.coluna, F::Texto, "ENDERECO_CLIENTE"},
      {"District", p.bairro.linha, p.bairro.coluna, F::Texto, "BAIRRO_CLIENTE"},
      {"Postal code", p.cep.linha, p.cep.coluna, F::Texto, "CEP_CLIENTE"},
      {"Exit date", p.saida.linha, p.saida.coluna, F::Corta, "DATA_SAIDA", "", 10},
      {"City", p.cidade.linha, p.cidade.coluna, F::Texto, "CIDADE_CLIENTE"},
      {"State", p.uf.linha, p.uf.coluna, F::Texto, "UF_CLIENTE"},
      {"State registration", p.inscricao.linha, p.inscricao.coluna, F::Texto, "INSCRICAO_ESTADUAL_CLIENTE"},
  };
}

std::vector<TCampoNota> CamposValoresItem(const TPosValoresItem& p) {
  return {
      {"Tax situation", L, p.situacao, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
      {"Unit", L, p.unidade, F::Texto, "CODIGO_UNIDADE_MEDIDA"},
      {"Quantity", L, p.quantidade, F::Valor, "QUANTIDADE", ",0.00", 6},
      {"Unit price", L, p.unitario, F::Valor, "VALOR_UNITARIO", p.mascara_unitario, 12},
      {"Product total", L, p.total, F::Valor, "VALOR_TOTAL_PRODUTO", "##,###,##0.00#", 14},
  };
}

void ImprimeAliquotaItem(TRDprint& impressora, const TQuery& item, int linha, const TPosAliquotaItem& pos) {
  // A null rate takes the mask without a forced digit, so it does not print as the "0%" of a true
  // zero rate. Neither mask has decimals: a rate of 18 prints as "18%".
  const bool nula = item.FieldByName("ALIQUOTA_ICMS")->IsNull();
  ImprimeAlinhadoAposTexto(impressora, linha, pos.coluna, pos.largura, pos.apos_total,
                           FormatFloat(nula ? "##%" : "0%", item.FieldByName("ALIQUOTA_ICMS")->AsFloat()));
}

void ImprimeListaCalvadinSenquiro(TF_Nota_Faturada& form, const TVarianteNotaSaida& variante,
                                  const std::function<void(TNotaEmImpressao&)>& imprime,
                                  const std::function<void(TNotaEmImpressao&)>& grava) {
  // Refused before any statement runs; the sequence then appends the clean list.
  form.ListaNotasSelecionadas = ListaDeChavesValidada(form.ListaNotasSelecionadas);
  const Variant controle = PegaConfiguracao("controla_formulario");
  // A configuration without a value counts as 0, which leaves the extra step of the running number
  // off.
  const double controla_formulario = controle.IsNull() ? 0 : controle.AsFloat();
  ImprimeNotasSaida(form, variante, [&](TNotaEmImpressao& nota) {
    imprime(nota);
    // A reprint stops here: it is not written back and uses up no running number.
    if (nota.Reimpressao()) return;
    // The write-back comes before the number moves on, so an exception from it leaves the running
    // number where it was.
    grava(nota);
    if (form.NumeroNotaInicial != 0) form.NumeroNotaAtual = form.NumeroNotaAtual + 1;
    // This step does not depend on a start number. With start number 100 and forms controlled,
    // both steps apply and the next invoice finds 102; without control it finds 101.
    if (controla_formulario > 0) form.NumeroNotaAtual = form.NumeroNotaAtual + 1;
  });
}
