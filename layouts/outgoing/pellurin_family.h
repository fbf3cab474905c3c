// The Pellurin layouts (Pellurin, PellurinCP, Pellurin_Quimica): 66 by 166
// forms at 6 lines and 20 characters per inch, the invoice's own number, item
// rows of a fixed count per sheet with carry lines and a continuation footer,
// the NCM line and grid, the ICMS and order observations, the tax summary
// and fiscal price list of a domestic invoice or the contract, order
// observation and exchange rate of an export, and the layout's own
// write-back block after the company's series check. Each layout gives its
// positions as the table below.
#pragma once

#include <string>
#include <vector>

#include "layouts/common/carry_lines.h"
#include "layouts/common/pellurin_forms.h"
#include "layouts/outgoing/invoice_form_blocks.h"

struct TColunasPautaPellurin {
  int titulo = 2, codigo = 16, base = 28, icms = 35;
};

struct TPaginaPellurin {
  std::string etiqueta;
  std::vector<TCampoNota> cabecalho;  // every sheet
  TPos selo;                          // fiscal seal, first sheet only (linha 0: none)
  TPosTransporte transporte;          // rows per sheet and carry lines
  std::vector<TCampoNota> produto;    // a product row's columns
  int coluna_corpo = 2;               // body texts
  int coluna_texto = 12;              // a text row's description (40 characters)
  int coluna_valor_texto = 120;       // and its total, when above 0
  int coluna_ncm_itens = 2;           // "NCM: " and the codes, on the line after the rows
  bool pula_lacre_vazio = false;      // a seal row without number is left out
  std::vector<TCampoNota> rodape_continua;  // fillers, authorization, stub
  TPos folha_continua;                      // "Folha n / m - Continua..."
  std::vector<TCampoNota> canhoto;          // customer, total, place, number
  int linha_observacoes = 0;          // ICMS observations from this line
  bool observacoes_sempre = false;    // whatever the totals hold
  int tamanho_observacao = 143;
  int coluna_observacao = 2;
  int coluna_terceiro_pedaco = 0;     // of an observation's third piece (0: coluna_observacao)
  // The ICMS observations are the tax group rules' own texts (the layout
  // writes Q_Observacao's SQL), not the host's observation SQL.
  bool observacoes_grupo_icms = false;
  int linha_pedido = 0;               // order observation (0: none)
  int tamanho_pedido = 85;
  TPos autorizada;                    // on several sheets (linha 0: none)
  std::vector<TCampoNota> totais;     // totals, carrier, volumes, order, notes
  TPos caixa_frete;
  TPos marca;                         // printed for other kinds and categories
  TPos titulo_resumo;
  TPosResumo resumo;
  // An invoice of kind "NS" and order category 99: the company's state
  // registration, address and city on the three lines after the summary,
  // and no price list.
  bool aviso_endereco_ns = false;
  int coluna_aviso_endereco = 2;
  int linha_titulo_pauta = 52;        // the price list's heading (one further after line 52)
  int limite_pauta = 56;              // one less on several sheets
  TColunasPautaPellurin pauta;        // the price list's columns
  // An export's contract and the order's observation.
  TPosExportacao exportacao = {.contrato = {}, .observacao = {50, 2}, .tamanho = 73, .pedacos = 3};
  TPos cambio;
  int linha_final_nacional = 56, linha_final_exportacao = 58;
  bool ncm_mesma_linha = false;       // the grid starts on the final line itself
  TPos vencimentos;                   // due dates of a domestic invoice (linha 0: none)
  TPos folha_final;                   // coluna; linha 0: the final line
  std::vector<int> colunas_ncm;
};

// A product row: code, description, net weight (0: none), classification,
// tax situation, unit, quantity, unit price, total, ICMS rate ("#0.0", or
// "#0" with the IPI columns), IPI rate and amount (0: none).
struct TColunasProdutoPellurin {
  int codigo, descricao, peso, classificacao, situacao, unidade, quantidade, unitario, total, aliquota;
  int aliquota_ipi = 0, valor_ipi = 0;
};
std::vector<TCampoNota> CamposProdutoPellurin(const TColunasProdutoPellurin& c);

// The variant: RDprint, stored number, the layout's own write-back.
TVarianteNotaSaida VariantePellurin(const std::string& layout, bool gerenciador);

// Places the invoice's sheets and writes it back (series check first).
void ImprimeNotaPellurin(TNotaEmImpressao& nota, const TPaginaPellurin& pagina);
