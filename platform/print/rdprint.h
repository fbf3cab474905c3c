// TRDprint: the dot-matrix text printer component. Texts are placed at line
// and column of the current page in any order and kept sorted by page, line
// and column; one report is open per process, whatever the instance. Fechar
// hands the finished job to a sink (print_sinks.h) or shows the preview.
// Texts that overlap on a line: later-placed characters replace earlier ones,
// column by column (the layouts overprint in places).
// Misuse (an operation on a closed report, opening twice) is reported to the
// user through MessageDlg and changes nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/dialogs.h"
#include "platform/rtl/component.h"

enum TTamanhoQteLPP { Seis = 0, Oito = 1 };

// Default pitch. 0 and 5 are the widest and the narrowest pitch of the
// printer (5 and 24 characters per inch); the layouts use 1 to 4.
enum TFonteTamanho { S05cpp = 0, S10cpp = 1, S12cpp = 2, S17cpp = 3, S20cpp = 4, S24cpp = 5 };

enum TBotaoImprimir { Ativo = 0, Inativo = 1 };

// Style bits of a text (ImpF). A text with no pitch bit takes the default pitch.
using TFonteEstilo = unsigned;
inline constexpr TFonteEstilo Negrito = 1;
inline constexpr TFonteEstilo Italico = 2;
inline constexpr TFonteEstilo Sublinhado = 4;
inline constexpr TFonteEstilo Expandido = 8;  // double width
inline constexpr TFonteEstilo Normal = 16;    // 10 cpi
inline constexpr TFonteEstilo Comp12 = 32;    // 12 cpi
inline constexpr TFonteEstilo Comp17 = 64;    // 17 cpi
inline constexpr TFonteEstilo Comp20 = 128;   // 20 cpi
inline constexpr TFonteEstilo Comp24 = 256;   // further condensed (24 cpi)

struct TOpcoesPreview {
  bool Preview = false;
  TBotaoImprimir BotaoImprimir = Ativo;
};

// ---- The finished job, as the sinks receive it -------------------------

struct PrintedText {
  int line = 0;
  int column = 0;
  std::string text;      // transliterated for the printer: printable ASCII only
  TFonteEstilo style = 0;
  long sequence = 0;     // placement order within the report (later overwrites earlier)
};

struct PrintedPage {
  int number = 0;                  // 1-based page number within the report
  std::vector<PrintedText> texts;  // sorted by line, column, placement order
};

struct PrintJob {
  std::string title;
  int lines = 66;                  // TamanhoQteLinhas
  int columns = 80;                // TamanhoQteColunas
  TTamanhoQteLPP lpp = Seis;
  TFonteTamanho pitch = S10cpp;
  int copies = 1;
  bool collate = true;
  bool use_print_manager = true;   // UsaGerenciadorImpr
  std::string port;                // PortaComunicacao
  std::string printer;             // chosen in the setup dialog ("" = the sink's own)
  std::vector<PrintedPage> pages;  // the pages to print, in printing order (one copy)

  // The pages in the order the printer emits them, copies included:
  // collated 1,2,3,1,2,3; uncollated 1,1,2,2,3,3.
  std::vector<const PrintedPage*> Sheets() const;
};

// Characters per inch of a pitch, and of a text's style under a default pitch.
double PitchCpi(TFonteTamanho pitch);
double StyleCpi(TFonteEstilo style, TFonteTamanho default_pitch);
double LinesPerInch(TTamanhoQteLPP lpp);

// One line of a page as character cells: texts laid out in placement order,
// one character per column; a later character replaces an earlier one in the
// same column. A double-width text still takes one cell per character.
struct PrintCell {
  char ch = ' ';
  TFonteEstilo style = 0;
  int start_column = 0;  // column where the cell's text starts
  int index = 0;         // the cell's character index within that text
  long sequence = -1;    // the text's placement order; -1 = blank
};
std::vector<PrintCell> LayoutLine(const std::vector<const PrintedText*>& texts_in_order);

// Every line of a page laid out (max(lines, last line used) lines).
std::vector<std::vector<PrintCell>> LayoutPage(const PrintJob& job, const PrintedPage& page);

// The page as text: max(lines, last line used) lines, each the characters at
// their columns, blank-filled, trailing blanks trimmed. Texts running past the
// right edge are kept whole.
std::vector<std::string> RenderPageLines(const PrintJob& job, const PrintedPage& page);

// Where a finished job goes: a page file, the printer's byte stream, a preview.
class PrintSink {
 public:
  virtual ~PrintSink() = default;
  virtual void Print(const PrintJob& job) = 0;
  // The end of a run whose jobs make one document (PDF): completes it and
  // raises when it cannot be written. Sinks that write each job at once
  // have nothing to do.
  virtual void Finish() {}
  // Raises Exception when a job like `job` (its settings; no pages) could not
  // be delivered: checked before a print writes anything it cannot take back.
  // Writes and creates nothing. By default every destination is taken.
  virtual void CheckDestination(const PrintJob& job) const { (void)job; }
};

// The sink used by every component that has none of its own (nullptr: none;
// Fechar then raises "Nenhuma impressora configurada.").
void SetDefaultPrintSink(std::shared_ptr<PrintSink> sink);
std::shared_ptr<PrintSink> DefaultPrintSink();
// The printers the setup dialog offers (the host's print queues).
void SetAvailablePrinters(std::vector<std::string> printers);
std::vector<std::string> AvailablePrinters();
// Folder where previews are rendered (default: the user's private folder
// "quillet-<uid>" in the temporary folder, see UserPrivateFolder).
void SetPreviewDirectory(const std::string& dir);
std::string PreviewDirectory();

// Transliteration for the printer: accented Latin letters to their base
// letters, typographic marks to their ASCII look-alikes, one character for
// one, control characters to blanks, anything else to '?'.
std::string TranslitForPrinter(const std::string& text);

// ---- The component ---------------------------------------------------------

class TRDprint : public TComponent {
 public:
  explicit TRDprint(TComponent* owner = nullptr);
  ~TRDprint() override;  // discards its own open report

  // Settings (read at Abrir, Fechar and, for the width, at each Imp).
  int TamanhoQteLinhas = 66;
  int TamanhoQteColunas = 80;
  TTamanhoQteLPP TamanhoQteLPP = Seis;
  TFonteTamanho FonteTamanhoPadrao = S10cpp;
  bool UsaGerenciadorImpr = true;
  std::string PortaComunicacao = "LPT1";
  int NumerodeCopias = 1;
  TOpcoesPreview OpcoesPreview;
  std::string Titulo;  // job title shown by the print queue and the preview

  // Operations. Misuse shows a message and changes nothing. A text with a
  // carriage return and line feed goes on at column 1 of the next line.
  void Abrir();
  bool Setup();
  bool Imp(int linha, int coluna, const std::string& texto);
  bool ImpF(int linha, int coluna, const std::string& texto, TFonteEstilo estilo);
  int ProximaPagina();
  void Fechar();
  void Abortar();  // discards the open report; nothing open: does nothing, silently
  // Checks that the sink of this instance (else the default) can take a job
  // with the current settings; raises Exception ("Nenhuma impressora
  // configurada." without a sink, or the sink's reason).
  void VerificaSaida() const;

  // True while a report opened through any instance is open.
  bool Aberto() const;
  // The page that texts currently go to (0 when no report is open).
  int PaginaAtual() const;

  // The sink of this instance (nullptr: the process default).
  void SetSink(std::shared_ptr<PrintSink> sink) { sink_ = std::move(sink); }
  std::shared_ptr<PrintSink> Sink() const { return sink_; }
  // The setup dialog's last choices (kept for the next Setup of this instance).
  const PrinterSetupRequest& SetupChoices() const { return setup_; }

 private:
  friend class TRDprintReport;
  PrintJob Trabalho(int copias, const std::optional<PrinterSetupRequest>& escolhas) const;
  std::shared_ptr<PrintSink> sink_;
  PrinterSetupRequest setup_;
};

// Discards the report open at scope exit unless the scope ended normally
// with it closed: an error or an item-limit refusal inside a print leaves no
// open report behind to make the next print a misuse.
class TRDprintReportGuard {
 public:
  explicit TRDprintReportGuard(TRDprint& printer) : printer_(printer) {}
  ~TRDprintReportGuard() {
    if (printer_.Aberto()) printer_.Abortar();
  }
  TRDprintReportGuard(const TRDprintReportGuard&) = delete;
  TRDprintReportGuard& operator=(const TRDprintReportGuard&) = delete;

 private:
  TRDprint& printer_;
};
