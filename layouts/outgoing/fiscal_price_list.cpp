// The fiscal price list (see fiscal_price_list.h). The price table's query is
// the layout's own and is freed here; a product without a guideline price is
// left out.
#include "layouts/outgoing/fiscal_price_list.h"

#include <algorithm>

#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/print_fields.h"
#include "platform/rtl/sysutils.h"

namespace {

// At most this many products are listed in a fiscal price list.
constexpr int kMaxProdutosPauta = 12;

}  // namespace

double TabelaPauta(const std::string& etiqueta) {
  auto tabela = QueryDoLayout("SELECT " + etiqueta + " C.tabela_pauta  \n  FROM korva.config_korva C");
  tabela->Open();
  return tabela->IsEmpty() ? 0 : tabela->FieldByName("tabela_pauta")->AsFloat();
}

void ImprimePautaFiscal(TNotaEmImpressao& nota, const TPosPauta& pos) {
  const double tabela_pauta = TabelaPauta(pos.etiqueta);
  TQuery& itens = *nota.form.Q_Item_Nota;
  TQuery& pauta = *nota.form.Q_VerificaPauta;
  const int por_coluna = pos.ultima_linha - pos.linha_cabecalho;
  const int maximo = std::min(kMaxProdutosPauta, por_coluna * pos.colunas);
  int listados = 0;
  for (itens.First(); !itens.Eof() && listados < maximo; itens.Next()) {
    pauta.Close();
    pauta.ParamByName("Sequencial_Produto")->SetValue(itens.FieldByName("Sequencial_Produto")->Value());
    pauta.ParamByName("Sequencial_Tabela_Preco")->SetAsFloat(tabela_pauta);
    pauta.Open();
    if (pauta.IsEmpty()) continue;
    const double preco = pauta.FieldByName("PRECO")->AsFloat();
    if (!(preco > itens.FieldByName("VALOR_UNITARIO")->AsFloat())) continue;
    const int coluna = pos.coluna + (listados / por_coluna) * pos.passo;
    const int linha = pos.linha_cabecalho + 1 + listados % por_coluna;
    if (listados == 0) nota.impressora.Imp(pos.linha_titulo, pos.coluna_titulo, "Pauta Fiscal:");
    if (listados % por_coluna == 0)
      nota.impressora.Imp(pos.linha_cabecalho, coluna, "Produto   Valor Pauta");
    nota.impressora.Imp(linha, coluna, AlinhaDireita(itens.FieldByName("CODIGO_PRODUTO")->AsString(), 7));
    nota.impressora.Imp(linha, coluna + pos.deslocamento_preco, ValorAlinhado("#,###,##0.00", preco, 12));
    ++listados;
  }
  pauta.Close();
}
