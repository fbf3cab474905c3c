// Steps on the host's invoiced-notes form that layouts of several outgoing
// families share: the SUFRAMA flag, the CIF freight sentence, the tax
// summary, the fiscal classifications, the driver line, the Frig item query,
// the parameters and freight queries and the freight box. Each step takes
// its positions from the calling layout's table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "layouts/common/print_fields.h"
#include "layouts/outgoing/outgoing_print_sequence.h"

class TQuery;

// VALIDA_SUFRAMA not 0, SUFRAMA not null and DATA_EMISSAO not later than
// DATA_VALIDADE_SUFRAMA.
bool FlagSuframa(const TQuery& cabecalho);

// The fiscal freight line, "VENDA SOB. CLAUSULA CIF. ..." with the amount.
std::string TextoFrete(double frete);

struct TPosResumo {
  int linha_antes;  // the first row prints on the line after this
  int cfop, base, observacao, largura_observacao, imposto, aliquota;  // observacao 0: not printed
};
// Returns the line of the last row printed (`linha_antes` when none). Each
// row's base and tax less `menos_base` and `menos_imposto` (the freight's,
// where the form shows it on a line of its own).
int ImprimeResumo(TNotaEmImpressao& nota, const TPosResumo& pos, double menos_base = 0, double menos_imposto = 0);

struct TPosClassificacoes {
  int linha;                  // rows 1-4 here, 5-8 on the next line
  std::vector<int> colunas;   // one column per entry of a line
  std::string etiqueta{};
  int por_linha = 4;          // entries per line (one per column)
  int maximo = 8;             // entries printed; 0: all of them
  TFonteEstilo estilo = 0;    // 0: the default pitch
};
void ImprimeClassificacoes(TNotaEmImpressao& nota, const TPosClassificacoes& pos);
// The invoice's distinct fiscal classifications (Codigo_Classificacao,
// Classificacao_Fiscal), opened; the caller frees it.
std::unique_ptr<TQuery> AbreClassificacoes(TNotaEmImpressao& nota, const std::string& etiqueta);

// "Motorista: " + the delivery driver's name, cut to `tamanho`.
struct TPosMotorista {
  int linha, coluna, tamanho;
};
void ImprimeMotorista(TNotaEmImpressao& nota, const TPosMotorista& pos, const std::string& etiqueta);

// Q_Item_Nota with the SQL text of Q_Item_Nota_Frig, opened for the invoice.
void AbreItensFrig(TNotaEmImpressao& nota);
// The reads of a page that no step of it changes, sent ahead together where
// the connection can (one round trip to a server): the due dates (Q_Fatura),
// the items as AbreItensFrig opens them, the fiscal observations after their
// rule, the tax summary, the classifications labelled `etiqueta` and the
// freight as AbreParametrosEFrete opens it. Each step then opens its own
// query as before and finds its rows waiting.
void AdiantaLeiturasDaNota(TNotaEmImpressao& nota, const std::string& etiqueta);
// Q_Parametros for the connection's company and Q_Frete for the invoice with
// the freight kind of the item query's current row.
void AbreParametrosEFrete(TNotaEmImpressao& nota);
// The freight box: "0,00" when the company does not print freight and the
// freight is not of kind 1, else FRETE formatted.
std::string TextoCaixaFrete(TNotaEmImpressao& nota);

// "Cliente: " and the customer's name at `pos`, the whole cut to `tamanho`.
void ImprimeCanhotoCliente(TNotaEmImpressao& nota, TPos pos, int tamanho);

// "ESTA NF ACOMPANHA SELO FISCAL N. " and the seal's number at `pos` (line 0:
// none), when Q_Parametros as it stands (open, with a row) says the company
// uses the seal.
void ImprimeSeloFiscal(TNotaEmImpressao& nota, TPos pos);

// Q_Observacao with Q_Observacao_MetodoC's SQL, opened for the invoice.
void AbreObservacoesMetodoC(TNotaEmImpressao& nota);
// The products total differs from the ICMS base: the fiscal observations print.
bool BaseIcmsReduzida(const TQuery& cabecalho);
// Each OBSERVACAO of `observacoes`, its lines joined, in up to `pedacos`
// pieces of `tamanho`, a line each from `linha` on (the third piece at
// `coluna_terceiro` when that is not 0). Returns the line of the last piece
// (`linha` - 1 when none).
struct TPosPedacosObservacao {
  int linha = 0, coluna = 0, tamanho = 0, pedacos = 3;
  TFonteEstilo estilo = 0;
  int coluna_terceiro = 0;
};
int ImprimePedacosObservacoes(TRDprint& impressora, TQuery& observacoes, const TPosPedacosObservacao& pos);

// The tax summary under its heading at `titulo`; returns the summary's last line.
int ImprimeResumoComTitulo(TNotaEmImpressao& nota, TPos titulo, const TPosResumo& pos);

// An export invoice: its contract number at `contrato` (none: nothing), and
// the order's invoice observation in `pedacos` pieces of `tamanho` a line
// from `observacao` (`limpa`: cleaned for the printer and its lines joined).
struct TPosExportacao {
  TPos contrato, observacao;
  int tamanho = 0, pedacos = 0;
  bool limpa = false;
};
void ImprimeExportacao(TNotaEmImpressao& nota, const std::string& etiqueta, const TPosExportacao& pos);

// The text split into lines of at most `largura` columns at blanks and tabs
// (the break character ends its line); a word longer than the line stays whole.
std::vector<std::string> QuebraTexto(const std::string& texto, int largura);

// The customer's state registration as korva.formata_rg_inscricao gives it
// (from DUAL, a query of its own).
std::string InscricaoEstadualCliente(const TQuery& cabecalho);

// The billing type of the invoice under the header (KORVA_VEN.TIPO_FATURAMENTO):
// 4 for kind "NS" of order category 99, 5 for "NA" of 150, else 3.
int TipoFaturamento(const TQuery& cabecalho);
// The printer port of the invoice's billing type, set on `impressora` before
// its report is opened. Without a port: the warning "Não há cadastro de porta
// para impressão para o tipo de faturamento." and a silent end (EAbort); a
// port the site has not configured (printer_ports.h) is an error. Nothing is
// printed in either case.
void DefinePortaTipoFaturamento(TRDprint& impressora, const TQuery& cabecalho, const std::string& etiqueta);
// `variante` whose PreparaNota sets RDprint's port by each invoice's billing type.
TVarianteNotaSaida ComPortaTipoFaturamento(TVarianteNotaSaida variante, const std::string& etiqueta);
