// The ways in which outgoing-invoice layouts differ around the printing
// itself: printer component, selection, numbering, write-back and its guard,
// titles before printing, preview button, print-dialog gate, item limit and
// page. A layout states its variant as one constant of this type; the print
// sequence (outgoing_print_sequence.h) reads nothing else about the layout.
#pragma once

#include <functional>
#include <string>

#include "layouts/common/invoice_numbering.h"
#include "platform/print/rdprint.h"

class TF_Nota_Faturada;
class TQuery;

// Which invoices: the selection table KORVA.CLAUSULA_IN (CHAVE = 0) or the
// host's ListaNotasSelecionadas appended to a header SELECT of the layout.
enum class TSelecaoNotas { Tabela, Lista };

// Which number is printed: the company's next (lock and counter, or the
// running start number), the invoice's stored NOTA_SAIDA, or one the layout
// gives itself (TVarianteNotaSaida::NumeroProprio).
enum class TNumeracaoNota { Proxima, Armazenada, Propria };

// The write-back: the host's Q_Atualiza_NotaC or Q_Atualiza_Nota, the short
// block of the stored-number layouts, or none.
enum class TGravacaoNota { NotaC, Nota, Curta, Nenhuma };

// When the write-back runs.
enum class TGuardaGravacao { NaoPreviewNaoImpressa, NaoImpressa, Sempre };

struct TPaginaNota {
  int linhas = 0;  // 0: the component's current settings are kept
  int colunas = 0;
  TTamanhoQteLPP lpp = Seis;
  TFonteTamanho pitch = S10cpp;
  bool define_lpp_pitch = true;
  bool usa_gerenciador = true;
};

// The number an invoice prints, and whether it is a reprint (printed before:
// its stored number, nothing drawn from the counter, nothing written back).
struct TNumeroNota {
  double numero = 0;
  bool reimpressao = false;
};

struct TVarianteNotaSaida {
  std::string layout{};  // the layout routine's name, for messages
  TRDprint* TF_Nota_Faturada::*impressora = nullptr;
  TSelecaoNotas selecao = TSelecaoNotas::Tabela;
  TNumeracaoNota numeracao = TNumeracaoNota::Proxima;
  TGravacaoNota gravacao = TGravacaoNota::NotaC;
  TGuardaGravacao guarda = TGuardaGravacao::NaoPreviewNaoImpressa;
  bool titulos_antes = false;     // Q_Atualiza_Titulo before printing
  // The titles are renumbered only for an invoice written back in this run
  // (not in preview, not on a reprint; a refusal rolls them back).
  bool titulos_so_gravados = false;
  bool botao_preview = false;     // print button disabled in preview
  bool portao = false;            // PrintDialog1.Execute first
  int limite_itens = 0;           // body lines per invoice; 0 = no limit
  bool relatorio_por_nota = true; // one report (Abrir..Fechar) per invoice
  bool mostra_setup = true;       // Setup after Abrir (false: no setup dialog)
  // The program tag of the numbering statements ("/*PRG#7926*/"), or "".
  std::string etiqueta_numeracao{};
  // The tag after each UPDATE of the short block, or "".
  std::string etiqueta_curta{};
  TPaginaNota pagina{};
  // Selection by list: the layout's own header SELECT (the list is appended
  // as " AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (...)"); empty: the host's
  // SQLBaseImprimeNota.
  std::string sql_cabecalho_lista{};
  // Own numbering: the number of the invoice under the header's current row
  // (an invoice found printed under the lock: its stored number, a reprint).
  std::function<TNumeroNota(TF_Nota_Faturada&)> NumeroProprio{};
  // Runs on each invoice's header row before its report is opened (the
  // printer port of its billing type); empty: nothing.
  std::function<void(TF_Nota_Faturada&, TQuery&)> PreparaNota{};
  // A number just taken from the counter, as the layout will use it (a layout
  // that skips some numbers); runs under the lock, after the titles; empty:
  // the counter's number as it is.
  std::function<double(double)> AjustaNumeroContador{};
  // The largest counter number the form prints (a layout printing the last
  // six digits numbers on).
  double maior_numero = kMaiorNumeroFormulario;
};
