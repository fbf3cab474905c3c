// The fiscal price list (see fiscal_price_list.h). The price table's queries
// are the layout's own and are freed here; a product without a guideline price
// is left out.
#include "layouts/outgoing/fiscal_price_list.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/print_run.h"
#include "layouts/common/print_fields.h"
#include "platform/rtl/sysutils.h"

namespace {

// At most this many products are listed in a fiscal price list.
constexpr int kMaxProdutosPauta = 12;

// The guideline prices of the items' products in the price table, by
// product: one statement for the invoice instead of one per item. The price
// list does not change while a run prints: a product's price (or its
// absence) is read once in the run.
std::map<double, double> PrecosDePauta(TQuery& itens, double tabela_pauta, const std::string& etiqueta) {
  const auto chave = [&](double produto) {
    return "pauta " + FloatToStr(tabela_pauta) + " " + FloatToStr(produto);
  };
  std::set<double> produtos;
  std::map<double, double> precos;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const TField& produto = *itens.FieldByName("Sequencial_Produto");
    if (produto.IsNull()) continue;
    Variant guardado;
    if (!TLeiturasDaExecucao::Guardado(chave(produto.AsFloat()), guardado)) produtos.insert(produto.AsFloat());
    else if (!guardado.IsNull()) precos[produto.AsFloat()] = guardado.AsFloat();
  }
  if (produtos.empty()) return precos;
  std::string lista;
  for (size_t i = 0; i < produtos.size(); ++i) lista += (i ? ", :P" : ":P") + std::to_string(i);
  auto pauta = QueryDoLayout("SELECT " + etiqueta + " I.SEQUENCIAL_PRODUTO, I.PRECO\n" +
                             "  FROM KORVA_VEN.ITEM_TABELA_PRECO I\n" +
                             " WHERE I.SEQUENCIAL_TABELA_PRECO = :Sequencial_Tabela_Preco\n" +
                             "   AND I.SEQUENCIAL_PRODUTO IN (" + lista + ")");
  pauta->ParamByName("Sequencial_Tabela_Preco")->SetAsFloat(tabela_pauta);
  size_t i = 0;
  for (double produto : produtos) pauta->ParamByName("P" + std::to_string(i++))->SetAsFloat(produto);
  for (pauta->Open(); !pauta->Eof(); pauta->Next())
    precos[pauta->FieldByName("SEQUENCIAL_PRODUTO")->AsFloat()] = pauta->FieldByName("PRECO")->AsFloat();
  for (double produto : produtos) {
    const auto achado = precos.find(produto);
    TLeiturasDaExecucao::Guarda(chave(produto), achado == precos.end() ? Variant::Null() : Variant(achado->second));
  }
  return precos;
}

}  // namespace

double TabelaPauta(const std::string& etiqueta) {
  // The site's configuration: read once in a run.
  return TLeiturasDaExecucao::Le("tabela_pauta", [&] {
           auto tabela = QueryDoLayout("SELECT " + etiqueta + " C.tabela_pauta  \n  FROM korva.config_korva C");
           tabela->Open();
           return Variant(tabela->IsEmpty() ? 0.0 : tabela->FieldByName("tabela_pauta")->AsFloat());
         })
      .AsFloat();
}

void ImprimePautaFiscal(TNotaEmImpressao& nota, const TPosPauta& pos) {
  const double tabela_pauta = TabelaPauta(pos.etiqueta);
  TQuery& itens = *nota.form.Q_Item_Nota;
  const std::map<double, double> precos = PrecosDePauta(itens, tabela_pauta, pos.etiqueta);
  const int por_coluna = pos.ultima_linha - pos.linha_cabecalho;
  const int maximo = std::min(kMaxProdutosPauta, por_coluna * pos.colunas);
  int listados = 0;
  for (itens.First(); !itens.Eof() && listados < maximo; itens.Next()) {
    const TField& produto = *itens.FieldByName("Sequencial_Produto");
    if (produto.IsNull()) continue;
    const auto achado = precos.find(produto.AsFloat());
    if (achado == precos.end()) continue;
    const double preco = achado->second;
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
}
