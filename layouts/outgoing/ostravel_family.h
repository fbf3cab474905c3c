// The road of the Ostravel family (Ostravel, Quentra, Wolbeck): one 100 by
// 165 form per invoice at 8 lines and 20 characters per inch, the next
// number under the counter's lock, four due dates across the form, item rows
// and fiscal observations limited to 20 lines, totals, carrier (or the
// load's driver), the SUFRAMA line or the tax summary and fiscal price list,
// and the fiscal classifications. Each layout gives its page as the table
// below; the numbering and write-back are the shared print sequence's.
#pragma once

#include <string>
#include <vector>

#include "layouts/outgoing/fiscal_price_list.h"
#include "layouts/outgoing/invoice_form_blocks.h"

// Due dates: the k-th title (up to four) at the k-th column, its number,
// due date and amount each right-aligned in 20 on their lines.
struct TPosVencimentos {
  int linha_numero, linha_vencimento, linha_valor;
  std::vector<int> colunas;
};

// The load's driver in place of the carrier: name and document (CNPJ or CPF
// mask by the entity's kind) on one line.
struct TPosMotoristaDocumento {
  int linha = 0;  // 0: the layout prints the carrier instead
  int coluna_nome = 0, coluna_documento = 0;
};

struct TPaginaEstrada {
  std::string layout;    // the routine's name
  std::string etiqueta;  // tag of the layout's own queries
  std::vector<TCampoNota> cabecalho;
  TPosVencimentos vencimentos;
  TPosItens itens;
  std::vector<TCampoNota> totais;  // totals, carrier and volumes, order
  TPos caixa_frete;                // the freight box
  TPosMotoristaDocumento motorista{};
  TPos suframa;
  // The tax summary when PERCENTUAL_BASE is 0: heading at `titulo_resumo`
  // with the first row (linha 0: no summary).
  TPos titulo_resumo;
  TPosResumo resumo;
  TPosPauta pauta;
  TPosClassificacoes classificacoes;  // linha 0: none
};

// The variant of the family: RDprint, next number, NotaC write-back unless
// previewed or printed, titles renumbered only with the write-back.
TVarianteNotaSaida VarianteEstrada(const std::string& layout);

// Places one invoice's form.
void ImprimeNotaEstrada(TNotaEmImpressao& nota, const TPaginaEstrada& pagina);

// The product row of the family's forms.
struct TColunasProdutoEstrada {
  int codigo, descricao, quantidade, situacao, unidade, peso, unitario, total;
};
std::vector<TCampoNota> CamposProdutoEstrada(const TColunasProdutoEstrada& c);
// The item area: rows from the line after `linha_antes`, the ICMS rate at
// `coluna_aliquota`, descriptions and body texts at 20, their amounts at
// 145, observations in pieces of 133.
TPosItens ItensEstrada(int linha_antes, const TColunasProdutoEstrada& c, int coluna_aliquota);

// The header text of the tax summary.
inline const char* const kTituloResumoEstrada =
    "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota";
