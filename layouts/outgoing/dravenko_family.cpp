// Shared steps of the Dravenko layouts. The layout's own query (price
// table) runs on "Data_Base" and are freed here;
// a missing row leaves its area empty.
#include "layouts/outgoing/dravenko_family.h"

#include <algorithm>
#include <map>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/layout_query.h"
#include "platform/rtl/sysutils.h"

namespace {

// At most this many products are listed in a fiscal price list.
constexpr int kMaxProdutosPauta = 12;

}  // namespace


std::string TextoPlanta(TF_Nota_Faturada& form, const std::map<int, std::string>& nomes) {
  TQuery& cursor = *form.Q_Nota_Fiscal;
  if (!cursor.Active() || cursor.IsEmpty() || cursor.FieldByName("SIF")->IsNull()) return {};
  const auto fixo = nomes.find(static_cast<int>(cursor.FieldByName("CODIGO_EMPRESA")->AsInteger()));
  const std::string produtor =
      fixo != nomes.end() ? fixo->second : cursor.FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString();
  return "MERCADORIA PRODUZIDA POR " + produtor + " SIF " + cursor.FieldByName("SIF")->AsString();
}

void ImprimePautaFiscal(TNotaEmImpressao& nota, const TPosPauta& pos) {
  auto tabela = QueryDoLayout("SELECT " + pos.etiqueta + " C.tabela_pauta  \n  FROM korva.config_korva C");
  tabela->Open();
  const double tabela_pauta = tabela->IsEmpty() ? 0 : tabela->FieldByName("tabela_pauta")->AsFloat();
  tabela.reset();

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

void ImprimeSuframaOuResumo(TNotaEmImpressao& nota, bool suframa, TPos pos_suframa,
                            const TPosResumo& resumo, const TPosPauta* pauta) {
  if (suframa) {
    if (!nota.cabecalho.FieldByName("SUFRAMA")->IsNull())
      nota.impressora.Imp(pos_suframa.linha, pos_suframa.coluna,
                          "CADASTRO SUFRAMA Nº " + nota.cabecalho.FieldByName("SUFRAMA")->AsString());
  } else if (!nota.cabecalho.FieldByName("UF_CLIENTE")->AsString().empty()) {
    if (nota.form.Q_Parametros->FieldByName("PERCENTUAL_BASE")->AsFloat() == 0)
      ImprimeResumo(nota, resumo);
    if (pauta) ImprimePautaFiscal(nota, *pauta);
  }
}
