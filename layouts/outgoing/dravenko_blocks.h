// The position tables and small steps the Dravenko-family layouts repeat: the
// invoice header, the totals and carrier block, the print variant, a due-date
// line, the fiscal observations and the SUFRAMA or tax block. Each layout
// still states where every field goes; these only turn positions into tables
// and print them. They know nothing of a layout's item rows or page breaks.
#pragma once

#include <string>
#include <vector>

#include "layouts/outgoing/carry_lines.h"
#include "layouts/outgoing/dravenko_family.h"
#include "layouts/outgoing/print_fields.h"

// A place on the page.
struct TPos {
  int linha = 0;  // 0: the field is not printed
  int coluna = 0;
};

// Header: exit mark, number, nature and code, customer, address and city
// rows. `numero_canhoto` and `hora` are left out where their line is 0.
struct TPosCabecalho {
  TPos marca, numero;
  TPos numero_canhoto{};
  TPos natureza, cfop, cliente, cgc, emissao, endereco, bairro, cep, saida, cidade, fone, uf,
      inscricao;
  TPos hora{};
  TFonteEstilo estilo_natureza = 0;
};
std::vector<TCampoNota> CamposCabecalho(const TPosCabecalho& pos);

// Totals, carrier, volumes and order. `st_zerada`: the substitution boxes
// print "0,00"; `largura_pesos`: width of the weights (0: as formatted).
struct TPosTotais {
  TPos base_icms, icms, base_st, icms_st, produtos, seguro, despesas, ipi, total, transportadora,
      frete, placa, cgc_transp, endereco_transp, cidade_transp, uf_transp, inscricao_transp,
      volumes, especie, marca, peso_bruto, peso_liquido, pedido;
  bool st_zerada = false;
  TFonteEstilo estilo_placa = Comp12;
  int largura_pesos = 0;
};
std::vector<TCampoNota> CamposTotais(const TPosTotais& pos, const std::vector<TCampoNota>& extras = {});

// The fillers of the total and carrier boxes of a continued page: lines of
// the five rows, then each row's columns. Carrier row: the freight payer box
// takes "*"; carrier address row: the state box takes "**"; the rest "********".
struct TPosAsteriscos {
  int linhas[5];  // totals, totals 2, carrier, carrier address, volumes
  int totais[5], totais2[5], transportadora[4], endereco[4], volumes[4];
};
std::vector<TCampoNota> CamposAsteriscos(const TPosAsteriscos& pos);

// The carry lines of a continuous form: body lines `primeira_linha` to
// `ultima_linha`, "A TRANSPORTAR" on the line after, texts from column 10.
TPosTransporte PosTransporteContinuo(int primeira_linha, int ultima_linha);

// The variant every Dravenko-family layout prints with: RDprint, next number,
// NotaC write-back unless previewed or printed, titles first, 20 cpi.
TVarianteNotaSaida VarianteDravenko(const std::string& layout, int linhas, int colunas,
                                    TTamanhoQteLPP lpp, int limite_itens);

// One due date of Q_Fatura's current row: number, date and amount (width 10).
void ImprimeLinhaTitulo(TNotaEmImpressao& nota, int linha, int numero, int vencimento, int valor);

// The columns of a product row: code, description, quantity (when not 0),
// fiscal classification (0: none), tax situation, unit, unit price, total.
struct TPosProduto {
  int codigo, descricao, quantidade, classificacao, situacao, unidade, unitario, total;
  int largura_quantidade = 7;
};
std::vector<TCampoNota> CamposProduto(const TPosProduto& pos);

// The body of a single-sheet form. A product row is `produto`, then the
// weight (`peso`) or, billed in another unit, `faturada` (neither when both
// are empty), then the ICMS rate unless under SUFRAMA. A row without product
// is a description (cut to `largura_descricao`) or a body text, each with its
// total or SUFRAMA discount at `coluna_valor`. After the items a blank line,
// the fiscal observations in pieces of `tamanho_observacao`, a blank line
// while fewer than `contagem_branco` body lines were used, and the freight
// clause (`frete_avanca`: on a line of its own after that).
struct TPosItens {
  int linha_antes = 0;  // the first row prints on the line after this
  std::vector<TCampoNota> produto, peso, faturada, aliquota;
  int coluna_descricao = 0, largura_descricao = 0;
  int coluna_texto = 0, coluna_valor = 0;
  int tamanho_observacao = 0;
  bool observacao_avanca_antes = false;
  int contagem_branco = 0;
  bool frete_avanca = false;
};
// Prints the body and returns its last line and body-line count.
TCorpoNota ImprimeCorpoNota(TNotaEmImpressao& nota, const TPosItens& pos, bool suframa);

// The invoice's fiscal observations (after AplicaRegraObservacao), each as
// ImprimeObservacaoFiscal places it.
void ImprimeObservacoesFiscais(TNotaEmImpressao& nota, int tamanho, int coluna, bool avanca_antes,
                               TCorpoNota& corpo);

// Under SUFRAMA its registration at `suframa`; else, for a customer with a
// state, the tax summary (when PERCENTUAL_BASE is 0) and the price list.
void ImprimeSuframaOuResumo(TNotaEmImpressao& nota, bool suframa, TPos pos_suframa,
                            const TPosResumo& resumo, const TPosPauta& pauta);
