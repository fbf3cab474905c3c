// The one print run of the return layouts: company hand-over, gate, page and
// report, the run's queries, and for each selected return its number, its
// page (header, item rows, observation, totals, referenced invoices, the
// layout's own last block) and its write-back. A layout is its TLayoutDevolucao:
// options, page settings and position tables; the run reads nothing else.
//
// What the run keeps safe: a number is printed only where it is stored (the
// entry invoice's, or one drawn under the numbering lock and written back
// with the page); a return whose write-back will not run draws nothing and
// holds no lock; a stored number that is missing is refused; the company's
// counter never goes backwards; observation lines split at carriage returns
// count toward the item limit; a return refused by the item limit prints
// nothing of itself; a run that stops on an error leaves no open report.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "layouts/common/carry_lines.h"
#include "layouts/common/print_fields.h"
#include "layouts/returns/return_queries.h"
#include "platform/print/rdprint.h"

class TF_Devolucao_Nota_Saida;
class TQuery;

// The company lookup of the current return, for a hand-over: none, unguarded
// (a failure leaves the export) or guarded (a failure shows its warning and
// ends the run).
enum class TConsultaEmpresa { Nenhuma, SemGuarda, ComGuarda };
// Before the report: the setup dialog after opening, the host's print dialog
// before anything, or nothing.
enum class TPortaoDevolucao { Setup, DialogoImpressao, Nenhum };
// Which number: the entry invoice's stored one, the company's next (always),
// or the next when the configuration's controla_formulario is 0.
// ArmazenadaOuZero: the stored number when controla_formulario is 0, else 0
// (the form carries its own number); nothing is drawn.
// ConfiguradaOuZero: the next when controla_formulario is 0, else 0.
enum class TNumeracaoDevolucao { Armazenada, Sempre, Configurada, ArmazenadaOuZero, ConfiguradaOuZero };
// Which state decides the write-back: the return's, its entry invoice's, or
// both (neither printed nor cancelled).
// NotaEntradaNaoCancelada: every return whose entry invoice is not cancelled
// (printed ones again).
// NotaEntradaNaoImpressa: every return whose entry invoice is not printed
// (cancelled ones too).
enum class TTesteGravacao { Devolucao, NotaEntrada, Ambos, NotaEntradaNaoCancelada, NotaEntradaNaoImpressa };

struct TPaginaDevolucao {
  int linhas = 66;
  int colunas = 80;
  TTamanhoQteLPP lpp = Seis;
  TFonteTamanho pitch = S10cpp;
  bool usa_gerenciador = false;  // the raw print-manager route (one layout)
  bool preview = false;          // switched on before the page settings
};

class TDevolucaoEmImpressao;

// A value the layout computes from the return on its page (its header row,
// its item row, its number, whether the page is a continued one); the place
// is always its row's.
using TValorDevolucao = std::function<std::string(const TDevolucaoEmImpressao&)>;

// A row of a return's table: a field of the print engine, or, with `valor`,
// the place and style of the text the layout computes (nothing is placed
// when it is empty).
struct TCampoDevolucao {
  TCampoDevolucao(const TCampoNota& c) : campo(c) {}  // a field is a row as it stands
  TCampoDevolucao(const char* nome, int linha, int coluna, TValorDevolucao v, TFonteEstilo estilo = 0)
      : campo{nome, linha, coluna, TFormatoCampo::Literal, "", "", 0, estilo}, valor(std::move(v)) {}
  TCampoNota campo;
  TValorDevolucao valor{};
};

// Item rows stand on the running line counter.
struct TItensDevolucao {
  int primeira_linha = 0;
  std::vector<TCampoNota> produto{};  // at kLinhaCorrente
  // The columns of a product row the layout computes, after `produto`.
  std::vector<TCampoDevolucao> produto_calculado{};
  int coluna_desconto = 0;          // discount line: its description (first 40 characters)
  int coluna_valor_desconto = 0;    // and its value when greater than 0
  int coluna_observacao = 0;        // an observation row, by ImprimeObservacao
  // Sheets of rows only: the columns of a row that is not a product row (a
  // discount or Suframa line) when the layout computes them (in place of
  // the discount line's columns above).
  std::vector<TCampoDevolucao> outra_fileira{};
};

// The return's observation, joined into one line, in pieces.
struct TObservacaoDevolucao {
  int coluna = 0;
  int tamanho = 0;
};

// The referenced invoices: a heading on the first line, one invoice a line
// after it up to the last; 0: the layout prints none.
struct TBlocoReferenciadas {
  int primeira_linha = 0;
  int ultima_linha = 0;
  int coluna = 0;
};

// Item rows over further pages, by the look-ahead break before a row: a row
// that would pass `ultima_linha`, or the last row when the return's
// observation would not fit under it, goes to a new page. The full page ends
// with the carry-out line on that row's line and the fillers of its boxes;
// the new one repeats the header and opens with the carry-in line on the
// first item line. The carried total is that of the product rows printed
// before. The return's observation follows the last row directly (none for a
// return without rows), and only the rows and an observation row's further
// pieces are page-tested.
struct TContinuacaoDevolucao {
  int ultima_linha = 0;  // 0: one page per return
  int coluna = 0;
  std::string a_transportar{}, de_transporte{}, mascara{};
  std::vector<TCampoNota> asteriscos{};
};

// Item rows on sheets of a fixed number of rows with carry lines (the carry
// engine): the sheet count comes from the rows (an observation row cut at
// carriage returns takes a row for each piece); every sheet but the last
// closes with the carry-out line, "Folha n / m - Continua..." and the
// layout's continued-sheet block; every further sheet repeats the header (in
// its continued variant) and opens with the carry-in line. The last of
// several sheets shows "Folha m / m" at `folha_final`. A row is a product row,
// a discount line or an observation row; only product rows add to the
// carried total. The return's observation is the layout's own block.
struct TFolhasDevolucao {
  TPosTransporte transporte{};  // primeira_linha 0: not used
  std::vector<TCampoNota> bloco_continuacao{};
  std::vector<TCampoNota> cabecalho_continuacao{};  // empty: the header
  TPos folha_final{};
};

// Pieces of text under an item row, one a line from the line after the
// row's, at `coluna` in `estilo`; `pedacos` computes them from the item row.
struct TPedacosFileira {
  int coluna = 0;
  TFonteEstilo estilo = 0;
  std::function<std::vector<std::string>(const TQuery& itens)> pedacos{};
};

// Item rows on pages of counted row lines with carry lines (TTransporteItens
// counting rows, each checked before it):
// a product row counts its line and each piece of its note under it; a note
// row (where `coluna_nota` is not null) leaves its own line empty and counts
// only its pieces. The continued page repeats the header (its continued
// variant) and the full page gets `bloco_continuacao`.
struct TPaginasContadasDevolucao {
  TPosTransporte transporte{};  // primeira_linha 0: not used
  std::vector<TCampoDevolucao> bloco_continuacao{};
  TPedacosFileira nota_do_produto{};
  const char* coluna_nota = "";  // "": every row is a product row
  TPedacosFileira nota{};
};

// A block of running lines after the referenced invoices: a line for each
// row of its query (of the item rows when it has none), the row's fields a
// table at kLinhaCorrente, or the pieces of one of its text columns, a line
// for each piece.
struct TPedacosBloco {
  const char* fonte = "";  // the column, joined into one line ("": no pieces)
  int coluna = 0;
  int tamanho = 0;  // characters a piece
  int maximo = 0;   // pieces a row at most (empty ones left out)
  TFonteEstilo estilo = 0;
};

struct TBlocoCorrente {
  int linha_antes = 0;  // the line before its first; 0: no block
  // Lower by the lines the referenced invoices took.
  bool abaixo_das_referenciadas = false;
  std::vector<TCampoNota> titulo{};  // fixed places, printed with the block
  std::string texto{};               // its query ("": the item rows)
  // The query's parameter, from the header's column of that name unless
  // `chave` computes it.
  const char* parametro = "";
  std::function<double(const TDevolucaoEmImpressao&)> chave{};
  // The block prints only when this says so (none: always).
  std::function<bool(const TQuery& cabecalho)> quando{};
  std::vector<TCampoNota> fileira{};
  // A row places its fields only when this column is not null (its line stays).
  const char* fileira_quando_preenchido = "";
  TPedacosBloco pedacos{};
};

using TLayoutDevolucaoIrma = void (*)(TF_Devolucao_Nota_Saida*, TRDprint*);

struct TEntregaDevolucao {
  int empresa;
  TLayoutDevolucaoIrma layout;
};

struct TLayoutDevolucao {
  std::string nome{};  // the main routine's name, for messages
  TConsultaEmpresa consulta_empresa = TConsultaEmpresa::Nenhuma;
  std::string etiqueta_empresa{};  // of the unguarded lookup ("" : none)
  std::vector<TEntregaDevolucao> irmas{};
  TPortaoDevolucao portao = TPortaoDevolucao::Setup;
  bool setup_apos_dialogo = false;  // the setup dialog too, after the report is opened
  // With the preview on, the run's numbers are drawn under one lock and the
  // returns written back only when the user prints from the preview
  // (otherwise nothing is numbered or written).
  bool grava_apos_preview = false;
  TNumeracaoDevolucao numeracao = TNumeracaoDevolucao::Armazenada;
  TTesteGravacao teste = TTesteGravacao::Devolucao;
  // A drawn number whose last six digits are 000000 gives way to the next.
  bool pula_numero_zerado = false;
  // A return printed before (its own state "I") keeps its stored number.
  bool numera_pela_devolucao = false;
  // The layout's own next number for the return on `cabecalho`'s row, read
  // under the numbering lock in place of the company's counter; 0 when the
  // company has none to give (the return is refused).
  std::function<double(const TQuery& cabecalho)> proximo_numero{};
  // The refusal of a return that proximo_numero gives no number.
  std::string sem_proximo_numero{};
  int limite_itens = 0;  // rows and observation lines a return may take; 0: no limit
  TPaginaDevolucao pagina{};
  TTextosDevolucao textos{};

  std::vector<TCampoNota> cabecalho{};  // the number: TFormatoCampo::NumeroNota
  TPos cgc{};                         // the customer's tax id, by TIPO_PESSOA
  TItensDevolucao itens{};
  TObservacaoDevolucao observacao{};
  TContinuacaoDevolucao continuacao{};
  TFolhasDevolucao folhas{};
  TPaginasContadasDevolucao paginas{};
  // The layout's own statements (empty: the standard ones, whose header
  // takes the form's rural property on its address lines).
  std::string texto_cabecalho{}, texto_itens{};
  // The layout's own write-back (empty: the standard block), bound by
  // ID_DEVOLUCAO_CLIENTE (and :nota, the number printed, where it has it)
  // and committed with the return.
  std::string texto_gravacao{};
  // The layout's own write-back run by the layout (in place of the block):
  // the header's row, the number printed and whether it was drawn for it.
  std::function<void(const TQuery& cabecalho, double numero, bool sorteado)> gravacao_por_layout{};
  // A return that keeps its entry invoice's stored number (draws none).
  std::function<bool(const TQuery& cabecalho)> mantem_numero{};
  // The item query built for each return (in place of texto_itens), bound
  // by ID_DEVOLUCAO_CLIENTE.
  std::function<std::string(const TQuery& cabecalho)> texto_itens_por_devolucao{};
  // The header fields the layout computes, after `cabecalho` and `cgc`, on
  // a first and a continued page.
  std::vector<TCampoDevolucao> cabecalho_calculado{};
  std::vector<TCampoNota> totais{};
  TBlocoReferenciadas referenciadas{};
  // The block of running lines after the referenced invoices.
  TBlocoCorrente bloco{};
  // The last block of the page.
  std::vector<TCampoDevolucao> rodape{};
};

// One return while its page is placed.
class TDevolucaoEmImpressao {
 public:
  TDevolucaoEmImpressao(TRDprint& impressora, TQuery& cabecalho, TQuery& itens, double numero)
      : impressora(impressora), cabecalho(cabecalho), itens(itens), numero(numero) {}
  TRDprint& impressora;
  TQuery& cabecalho;  // the header query on this return's row
  TQuery& itens;      // the item query, open on this return
  double numero;      // the number printed
  bool continuada = false;       // the page is a continued one
  int linhas_referenciadas = 0;  // lines the referenced-invoice block printed
  // What the layout computes once for the return (its value functions read it).
  mutable std::any do_layout{};
  TFonteCampos Fonte() const;
};

// Places every row of `tabela` for `devolucao`; rows at kLinhaCorrente go to
// `linha`, fields read `fonte`.
void ImprimeCamposDevolucao(const TDevolucaoEmImpressao& devolucao, const std::vector<TCampoDevolucao>& tabela,
                            const TFonteCampos& fonte, int linha = kLinhaCorrente);

// Runs a layout for the returns selected in `form`'s KORVA.CLAUSULA_IN rows
// (CHAVE 0), printing on `impressora`. Ends normally, silently (EAbort:
// hand-over, item limit, cancelled setup) or with the error that stopped it.
void ImprimeDevolucoes(TF_Devolucao_Nota_Saida& form, TRDprint& impressora,
                       const TLayoutDevolucao& layout);

// The company of `form`'s current return (0 when its outgoing invoices are
// not found); `guardada`: a failure shows "Nota Fiscal não encontrada para
// impressão." and gives -1.
// `etiqueta`: the program tag of an unguarded lookup.
int EmpresaDaDevolucao(TF_Devolucao_Nota_Saida& form, bool guardada, const std::string& etiqueta = {});

// Prints `texto` of an observation row from `linha`, cut at carriage
// returns; returns the lines it added below `linha`.
int ImprimeObservacao(TRDprint& impressora, const std::string& texto, int linha, int coluna);
// The lines ImprimeObservacao adds below its first for `texto`.
int LinhasExtrasObservacao(const std::string& texto);

// The rural property that `texto` (bound by :propriedade) reads for `id`;
// none when it has no row.
std::optional<TPropriedadeRural> LePropriedadeRural(const std::string& texto, double id);

// The customer's tax id: CNPJ groups for TIPO_PESSOA "J", CPF groups otherwise.
std::string CgcDevolucao(const std::string& tipo_pessoa, const std::string& cgc);
