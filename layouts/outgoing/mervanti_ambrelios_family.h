// The wide forms of Mervanti and Ambrelios: the print dialog first, one job
// for the selection, the company's next number; the customer's tax number,
// registration and fiscal seal; item rows one a line of the item query; the
// body text and observations below them at a line chosen by the count of
// item rows; and the ICMS block by the company's base percentage
// (PERCENTUAL_BASE): the transport service above 0, the tax summary at 0.
// Each step takes its places from the calling layout's tables.
#pragma once

#include <string>
#include <vector>

#include "layouts/outgoing/outgoing_invoice_steps.h"

// Mervanti's form, outgoing or loose: the number (expanded) and the
// customer's block, nature of operation to state.
std::vector<TCampoNota> CabecalhoMervanti();

// The variant of these forms: the layout's name, write-back and page.
TVarianteNotaSaida VarianteFormularioLargo(const std::string& layout, TGravacaoNota gravacao, TPaginaNota pagina);

// The company's billing calculation ("calculo_faturamento"), trimmed, in capitals.
std::string CalculoFaturamento();

// Lines chosen by the count of item rows: the first row whose `ate_itens`
// reaches the count.
inline constexpr int kAposItens = 0;  // the line after the last item row (or the block before)
struct TLinhasPorItens {
  int ate_itens;
  int observacoes;   // where the body text starts
  int desconto = 0;  // where the discount block starts (a form that has one)
};
const TLinhasPorItens& LinhasPorItens(const std::vector<TLinhasPorItens>& tabela, int itens);

// The customer's CNPJ (a company) or CPF, its registration and, when the
// parameters use the fiscal seal, the seal's line.
struct TPosPessoa {
  TPos cgc, inscricao, selo;
};
void ImprimePessoa(TNotaEmImpressao& nota, const TPosPessoa& pos, const std::string& inscricao);

// One line per row of the item query from `primeira_linha`; a text row (no
// product) keeps its line blank.
struct TPosItensLinha {
  int primeira_linha;
  std::vector<TCampoNota> campos;
  int coluna_ncm = 0;  // CODIGO_NCM right-aligned in 8 (0: none)
};
// Q_Item_Nota (with Q_Item_Nota_MetodoC's text when `metodo_c`) for the
// invoice; returns the count of rows, the query left on its last row.
int ImprimeItensLinha(TNotaEmImpressao& nota, const TPosItensLinha& pos, bool metodo_c);

// The body text, then each observation of Q_Observacao (after the host's
// rule), one piece a line from `linha`.
struct TPosObservacoesCorpo {
  int coluna;
  int tamanho_corpo, tamanho_observacao;
  int pedacos;           // pieces of each text cut at its size; 0: wrapped at blanks
  int ultima_linha = 0;  // nothing printed below it (0: no bound)
};
void ImprimeObservacoesCorpo(TNotaEmImpressao& nota, const TPosObservacoesCorpo& pos, int linha);

// The freight line under the tax summary, piece by piece.
enum class TPecaFrete { Rotulo, Base, Icms, Aliquota };
struct TCampoFrete {
  int coluna;
  TPecaFrete peca;
  const char* texto = "";  // of a label
  const char* mascara = "";
  int largura = 0;  // the value right-aligned in it (0: as formatted)
  // The value's box ends at coluna + largura, but never starts on the label before it.
  bool apos_rotulo = false;
};

struct TBlocoIcms {
  int linha;  // the heading's line
  // The transport service: its heading, then its value lines.
  int coluna_titulo, coluna_valores;
  // The base and the retained ICMS only when the company's state is not the invoice's.
  bool retencao_entre_estados;
  // Closes the transport service, unless the freight is FOB ("": no line).
  const char* responsavel;
  // The tax summary's heading at `coluna_titulo`, and its freight line.
  const char* titulo_resumo;
  std::vector<TCampoFrete> frete;
};
// What the layout chose for the tax summary: the freight taken off each row,
// its columns, and the freight line after it.
struct TResumoIcms {
  bool desconta_frete;
  const TPosResumo& colunas;
  bool linha_frete;
};
// Q_Parametros and Q_Frete open (AbreParametrosEFrete). Returns the last line it took (the line
// before the block: none).
int ImprimeBlocoIcms(TNotaEmImpressao& nota, const TBlocoIcms& bloco, const TResumoIcms& resumo);
