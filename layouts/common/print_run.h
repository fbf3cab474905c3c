// The one print run of every document kind (outgoing invoices, returns,
// service invoices, bank slips, bills). It reads three named parts:
// - the document kind (TTipoDocumento): the selection, the state test, the
//   number, the write-back and the hand-over by company;
// - the paging policy (TPaginacao): which of the shared policies of paging.h
//   and carry_lines.h the page uses, and its numbers;
// - the page (TFolhaImpressao for the sheet, the kind's ImprimePagina for the
//   layout's position tables).
// The run does what every kind shares, in this order for each document: the
// gate and the sheet set-up, the report (one per document or one per run),
// the output check before any number is drawn, the number under the
// counter's lock, the page, the write-back with the lock's confirmation (or
// its release), the stop points of the kill tests, and a report guard that
// leaves no open report behind whatever ends the run.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "layouts/common/carry_lines.h"
#include "layouts/common/invoice_numbering.h"
#include "layouts/common/paging.h"
#include "platform/print/rdprint.h"
#include "platform/rtl/variant.h"

class TPrintDialog;
class TRelatorioArquivo;

// ---- What the run reads once ------------------------------------------------

// Values that cannot change while a run prints (the connection's company,
// the site's configuration, the delivery's driver), read the first time the
// run asks and kept by key until the run ends. Each run has its own (the
// innermost one answers); outside a run every read goes to the database.
class TLeiturasDaExecucao {
 public:
  TLeiturasDaExecucao();
  ~TLeiturasDaExecucao();
  TLeiturasDaExecucao(const TLeiturasDaExecucao&) = delete;
  TLeiturasDaExecucao& operator=(const TLeiturasDaExecucao&) = delete;

  // The value under `chave`: read by `le` the first time in the run (every
  // time outside one).
  static Variant Le(const std::string& chave, const std::function<Variant()>& le);
  // True the first time `chave` is asked in the run, and always outside one.
  static bool Primeira(const std::string& chave);
  // For values read together: true, with `valor`, when `chave` was kept in
  // the run (never outside one); Guarda keeps it (nothing outside a run).
  static bool Guardado(const std::string& chave, Variant& valor);
  static void Guarda(const std::string& chave, Variant valor);

 private:
  std::map<std::string, Variant> valores_;
  TLeiturasDaExecucao* anterior_;
};

// ---- The page ----------------------------------------------------------------

// The sheet the report is opened on.
struct TFolhaImpressao {
  int linhas = 0;  // 0: the component's own lines, columns, lpp and pitch
  int colunas = 0;
  TTamanhoQteLPP lpp = Seis;
  TFonteTamanho pitch = S10cpp;
  bool define_lpp_pitch = true;
  std::optional<bool> usa_gerenciador{};  // none: the component's own
  bool preview = false;                   // the preview switched on first
  bool mantem_lpp = false;                // the pitch set, the component's own lines per inch kept
};

// ---- The paging policy -------------------------------------------------------

// Exactly one of the shared policies per page (none: one page per document).
enum class TPoliticaPaginacao { UmaPagina, QuebraAntecipada, TransporteItens, ContagemFolhas };

struct TPaginacao {
  TPoliticaPaginacao politica = TPoliticaPaginacao::UmaPagina;
  // The body's first and last lines (look-ahead break, pages counted in advance).
  int primeira_linha = 0;
  int ultima_linha = 0;
  // Sheets of N rows with carry lines.
  TPosTransporte transporte{};

  // The look-ahead break of this policy; `nova_pagina` starts the next page.
  TQuebraAntecipada QuebraAntecipada(std::function<void()> nova_pagina) const {
    return TQuebraAntecipada(primeira_linha, ultima_linha, std::move(nova_pagina));
  }
};

// ---- The document kind -------------------------------------------------------

// How the document under the selection's current row is numbered.
enum class TResultadoNumero {
  Numerado,     // a number for this run: printed and written back
  Reimpressao,  // its stored number; nothing drawn, nothing written back
  Recusado,     // not printed (the message says why); the run goes on
};

struct TNumeroDocumento {
  double numero = 0;
  TResultadoNumero resultado = TResultadoNumero::Numerado;
  bool sorteado = false;  // drawn from the counter for this document
  std::string recusa{};   // the refusal's message, shown after the lock is released
};

// A write-back that waits for the preview's print (one lock for the run).
struct TGravacaoPendente {
  double chave = 0, empresa = 0, numero = 0;
};

// The numbers of the current document, drawn under the counter's lock: the
// document's own lock, or, when the write-backs wait for the preview, one
// lock for the whole run whose numbers follow each other per company.
class TNumerador {
 public:
  // `da_execucao`: the run's lock and the last number it gave per company
  // (none: each document takes the lock of its own).
  // `maior`: the largest number the layout's form prints.
  TNumerador(std::string etiqueta, double maior, TNumeracaoNotaSaida* da_execucao,
             std::map<double, double>* ultimos)
      : bloqueio_(std::move(etiqueta), maior), da_execucao_(da_execucao), ultimos_(ultimos) {}

  // The company's next number (skipping one whose last six digits are
  // 000000 when `pula_numero_zerado`), the lock held until the write-back
  // when `manter`; 0 when `impressa` finds the document printed meanwhile.
  // `titulos` runs under the lock with the number (see
  // TNumeracaoNotaSaida::Reserva). Under the run's lock the company's
  // numbers follow each other.
  double Proxima(double empresa, bool manter, const std::function<bool()>& impressa,
                 const std::function<void(double)>& titulos = {}, bool pula_numero_zerado = false);
  // The lock for a number that does not come from the counter.
  bool Toma(const std::function<bool()>& impressa) { return bloqueio_.Toma(impressa); }
  // The lock of the document.
  TNumeracaoNotaSaida& Bloqueio() { return bloqueio_; }

 private:
  TNumeracaoNotaSaida bloqueio_;
  TNumeracaoNotaSaida* da_execucao_;
  std::map<double, double>* ultimos_;
};

class TDocumentoEmImpressao;

// Hand-over by company: the run goes on, ends (nothing printed) or a sister
// layout printed the selection (the run ends silently, EAbort).
enum class TResultadoEntrega { Segue, Encerra, Entregue };

// A document kind. The run calls these, in this order, for each document of
// the selection; the kind keeps its queries and its layout's settings.
class TTipoDocumento {
 public:
  virtual ~TTipoDocumento() = default;

  // Before anything: a sister layout of the selection's company.
  virtual TResultadoEntrega EntregaPorEmpresa() { return TResultadoEntrega::Segue; }
  // Opens the selection on its first row; the run walks it.
  virtual void AbreSelecao() = 0;
  virtual bool Fim() const = 0;
  virtual void Proximo() = 0;
  virtual void FechaSelecao() {}

  // The current row, before its report is opened (the row's printer port).
  virtual void PreparaDocumento(TRDprint& impressora) { (void)impressora; }
  // Lines the document takes beyond the layout's limit, before it is
  // numbered: true refuses it and ends the run (see TExecucaoImpressao).
  virtual bool ExcedeLimite() { return false; }
  // The state test: whether the document is written back in this run.
  virtual bool Grava(const TRDprint& impressora) = 0;
  // The number, drawn through `numerador` when `grava`.
  virtual TNumeroDocumento Numera(TNumerador& numerador, bool grava) = 0;
  // Places the document's page (its position tables).
  virtual void ImprimePagina(TDocumentoEmImpressao& documento) = 0;
  // The write-back of a document numbered and printed; it commits (under
  // the lock its COMMIT ends the lock's transaction).
  virtual void GravaDocumento(const TNumeroDocumento& numero) = 0;
  // A write-back that waits (for the preview's print, for the job): its
  // key, company and number.
  virtual TGravacaoPendente Pendente(const TNumeroDocumento& numero) { return {0, 0, numero.numero}; }
  // The waiting write-backs, once the pages went out; `sob_bloqueio`: under
  // the run's lock (no COMMIT of their own: they commit with it).
  virtual void GravaPendentes(const std::vector<TGravacaoPendente>& gravacoes, bool sob_bloqueio) {
    (void)gravacoes;
    (void)sob_bloqueio;
  }
};

// ---- The run -------------------------------------------------------------------

// One report for each document, one for the run opened with the first
// document, or one for the run opened before the selection (an empty
// selection sends an empty job).
enum class TRelatorioImpressao { PorDocumento, PrimeiroDocumento, Execucao };

// What a cancelled setup dialog does: ends the run silently (EAbort),
// returns from it, or skips the document (one report per document).
enum class TSetupCancelado { Aborta, Retorna, Salta };

// When a document is written back: after its page; in preview, once the user
// prints from the preview (numbered under one lock for the run), otherwise
// after its page; or once the report that holds its page was taken by the
// output.
enum class TMomentoGravacao { Pagina, AposPreview, AposRelatorio };

struct TExecucaoImpressao {
  TRDprint* impressora = nullptr;
  TPrintDialog* portao = nullptr;  // executed first (cancelled: nothing printed); none: no gate
  bool setup = true;               // the setup dialog after the report is opened
  TSetupCancelado setup_cancelado = TSetupCancelado::Aborta;
  TRelatorioImpressao relatorio = TRelatorioImpressao::PorDocumento;
  bool botao_preview = false;  // the preview's print button off in preview
  TMomentoGravacao gravacao = TMomentoGravacao::Pagina;
  std::string etiqueta_numeracao{};  // the numbering statements' program tag
  // The largest counter number the form prints (a layout printing the last
  // six digits numbers on).
  double maior_numero = kMaiorNumeroFormulario;
  // Said when the output check refuses the destination, after its reason.
  std::string recusa_saida = "A nota não foi numerada nem impressa.";
  TFolhaImpressao folha{};
  TPaginacao paginacao{};
  // The report is this byte file for a printer port rather than an RDprint
  // report (no `impressora`, no setup, no preview); none: the RDprint's.
  TRelatorioArquivo* arquivo = nullptr;
};

// One document while its page is placed.
class TDocumentoEmImpressao {
 public:
  TDocumentoEmImpressao(TRDprint& impressora, const TPaginacao& paginacao, TNumerador& numerador,
                        const TNumeroDocumento& numero)
      : impressora(impressora), paginacao(paginacao), numero(numero), numerador_(numerador) {}

  TRDprint& impressora;
  const TPaginacao& paginacao;
  const TNumeroDocumento& numero;
  // The byte report the document's bytes go to, when the run writes one.
  TRelatorioArquivo* arquivo = nullptr;

  // The item-limit refusal found while the page is placed: releases the
  // numbering lock, discards the report (nothing of this document is
  // written), shows "A nota possui mais itens que o permitido!" and ends
  // the run silently (EAbort).
  [[noreturn]] void RecusaLimite();
  // Releases the numbering lock, nothing of this document written.
  void LiberaNumeracao() { numerador_.Bloqueio().Libera(); }

 private:
  TNumerador& numerador_;
};

// "A nota possui mais itens que o permitido!": the pages of documents before
// (written back) are sent when `envia_anteriores`, else the report is
// discarded; then the run ends silently (EAbort).
[[noreturn]] void RecusaLimiteItens(TRDprint& impressora, bool envia_anteriores);

// Runs `tipo` through `execucao`. Ends normally, silently (EAbort: a
// hand-over, the item limit, a cancelled setup) or with the error that
// stopped it; what stops it before a write-back writes nothing.
void ImprimeDocumentos(TTipoDocumento& tipo, const TExecucaoImpressao& execucao);

// The output check before a number is drawn: the destination must take the
// job (a preview whose print button is off sends nothing there). The
// message ends with `recusa`.
void VerificaSaidaAntesDeNumerar(const TRDprint& impressora, const std::string& recusa);
