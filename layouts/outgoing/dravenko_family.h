// The steps that the Dravenko layouts share beyond the print sequence: the
// SUFRAMA flag, body texts and fiscal observations in the item area, the
// plant text, the tax summary, the fiscal price list, the fiscal
// classifications and the driver. Each step takes its positions from the
// calling layout; what is printed where on a page stays in the layout's file.
#pragma once

#include <string>
#include <vector>

#include "layouts/outgoing/outgoing_print_sequence.h"

class TQuery;

// The running line of the item area and the body-line count of one invoice.
struct TCorpoNota {
  int linha = 0;
  int contagem = 0;
};

// VALIDA_SUFRAMA not 0, SUFRAMA not null and DATA_EMISSAO not later than
// DATA_VALIDADE_SUFRAMA.
bool FlagSuframa(const TQuery& cabecalho);

// A body text (OBSERVACAO_CORPO), cleaned for the printer, from `coluna`: each
// piece ended by a carriage return takes a line and advances the line and the
// count; the rest prints on the line then current. Line feeds are dropped.
void ImprimeTextoCorpo(TRDprint& impressora, const std::string& texto, int coluna,
                       TCorpoNota& corpo);

// A fiscal observation joined into one line and printed in up to three
// pieces of `tamanho` characters, each on its own line and counted.
// `avanca_antes`: the line advances before each piece (else after it).
void ImprimeObservacaoFiscal(TRDprint& impressora, const std::string& texto, int tamanho,
                             int coluna, bool avanca_antes, TCorpoNota& corpo);

// "MERCADORIA PRODUZIDA POR " + producer + " SIF " + SIF for the invoice
// under the host's cursor; empty when it has no SIF.
std::string TextoPlanta(TF_Nota_Faturada& form);

// The fiscal freight line, "VENDA SOB. CLAUSULA CIF. ..." with the amount.
std::string TextoFrete(double frete);

struct TPosResumo {
  int linha_antes;  // the first row prints on the line after this
  int cfop, base, observacao, largura_observacao, imposto, aliquota;
};
// Returns the line of the last row printed (`linha_antes` when none).
int ImprimeResumo(TNotaEmImpressao& nota, const TPosResumo& pos);

struct TPosPauta {
  int linha_titulo, coluna_titulo;  // "Pauta Fiscal:"
  int linha_cabecalho;              // "Produto   Valor Pauta" atop each column
  int ultima_linha;                 // products on the lines after the heading up to this
  int coluna;                       // code of the first column; its price 9 to the right
  int passo;                        // columns to the next column
  int colunas;                      // columns available
  std::string etiqueta;             // tag of the price-table query
  int deslocamento_preco = 9;       // the price's column after the code's
};
// The products whose guideline price is above their unit price, at most 12.
void ImprimePautaFiscal(TNotaEmImpressao& nota, const TPosPauta& pos);

struct TPosClassificacoes {
  int linha;                  // rows 1-4 here, 5-8 on the next line
  std::vector<int> colunas;   // four columns
  std::string etiqueta;
  int por_linha = 4;          // entries per line (one per column)
  int maximo = 8;             // entries printed; 0: all of them
};
void ImprimeClassificacoes(TNotaEmImpressao& nota, const TPosClassificacoes& pos);

// "Motorista: " + the delivery driver's name, cut to `tamanho`.
void ImprimeMotorista(TNotaEmImpressao& nota, int linha, int coluna, int tamanho,
                      const std::string& etiqueta);

// Q_Item_Nota with the SQL text of Q_Item_Nota_Frig, opened for the invoice.
void AbreItensFrig(TNotaEmImpressao& nota);
// Q_Parametros for the connection's company and Q_Frete for the invoice with
// the freight kind of the item query's current row.
void AbreParametrosEFrete(TNotaEmImpressao& nota);
// The freight box: "0,00" when the company does not print freight and the
// freight is not of kind 1, else FRETE formatted.
std::string TextoCaixaFrete(TNotaEmImpressao& nota);
