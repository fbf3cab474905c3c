// TRDprint: the open report (one per process), placement of texts, pages,
// the setup dialog and Fechar (page choice, preview, hand-over to the sink).
// Each operation uses the settings of the instance it is called through; the
// report itself keeps only its pages, copies and setup choices. Everything
// runs on the user-interface thread, as the host's forms do.
#include "platform/print/rdprint.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "platform/print/print_sinks.h"
#include "platform/rtl/exceptions.h"

namespace {

struct OpenReport {
  TRDprint* opened_by = nullptr;
  std::vector<PrintedPage> pages;
  long next_sequence = 0;
  int copies = 1;
  std::optional<PrinterSetupRequest> choices;
};

std::optional<OpenReport> open_report;

void Misuse(const std::string& text) { MessageDlg(text, mtError, mbOK); }

const char* const kNotOpen = "Nenhum relatório aberto.";
const char* const kAlreadyOpen = "Já existe um relatório aberto.";

// "1,3-5" -> {1,3,4,5}; tokens that are not page numbers or ranges are ignored.
std::set<int> ParsePageList(const std::string& list) {
  std::set<int> pages;
  size_t pos = 0;
  while (pos <= list.size()) {
    size_t comma = list.find_first_of(",;", pos);
    if (comma == std::string::npos) comma = list.size();
    std::string token = list.substr(pos, comma - pos);
    token.erase(std::remove(token.begin(), token.end(), ' '), token.end());
    size_t dash = token.find('-');
    auto number = [](const std::string& s) -> int {
      if (s.empty() || s.size() > 6 || !std::all_of(s.begin(), s.end(), ::isdigit)) return -1;
      return std::stoi(s);
    };
    if (dash == std::string::npos) {
      int n = number(token);
      if (n > 0) pages.insert(n);
    } else {
      int from = number(token.substr(0, dash)), to = number(token.substr(dash + 1));
      if (from > 0 && to >= from && to - from < 100000)
        for (int n = from; n <= to; ++n) pages.insert(n);
    }
    pos = comma + 1;
  }
  return pages;
}

// The pages the setup dialog chose, in printing order.
std::vector<PrintedPage> ChosenPages(const OpenReport& report) {
  std::vector<PrintedPage> pages;
  const auto& choice = report.choices;
  std::set<int> listed;
  if (choice && choice->range == PrintPageRange::List) listed = ParsePageList(choice->page_list);
  for (const PrintedPage& page : report.pages) {
    if (choice) {
      if (choice->range == PrintPageRange::Current && page.number != choice->current_page)
        continue;
      if (choice->range == PrintPageRange::List && !listed.count(page.number)) continue;
      if (choice->parity == PrintPageParity::Odd && page.number % 2 == 0) continue;
      if (choice->parity == PrintPageParity::Even && page.number % 2 != 0) continue;
    }
    pages.push_back(page);
  }
  if (choice && choice->reverse) std::reverse(pages.begin(), pages.end());
  return pages;
}

// The preview files this process wrote: the preview window (or a viewer it
// started) reads them while the process runs; they are removed when it ends.
class TArquivosPreview {
 public:
  ~TArquivosPreview() {
    std::error_code erro;
    for (const std::string& caminho : caminhos_) std::filesystem::remove(caminho, erro);
  }
  void Anota(const std::string& caminho) {
    std::lock_guard<std::mutex> trava(mutex_);
    caminhos_.push_back(caminho);
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> caminhos_;
};

std::string PreviewPath() {
  static int counter = 0;
  static TArquivosPreview arquivos;
  std::string dir = PreviewDirectory();
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  const std::string caminho = dir + "/visualizacao-" + std::to_string(getpid()) + "-" +
                              std::to_string(++counter) + ".pdf";
  arquivos.Anota(caminho);
  return caminho;
}

}  // namespace

TRDprint::TRDprint(TComponent* owner) : TComponent(owner) {}

TRDprint::~TRDprint() {
  if (open_report && open_report->opened_by == this) open_report.reset();
}

bool TRDprint::Aberto() const { return open_report.has_value(); }

int TRDprint::PaginaAtual() const {
  return open_report ? static_cast<int>(open_report->pages.size()) : 0;
}

void TRDprint::Abrir() {
  if (open_report) return Misuse(kAlreadyOpen);
  OpenReport report;
  report.opened_by = this;
  report.copies = std::max(NumerodeCopias, 1);
  report.pages.push_back(PrintedPage{1, {}});
  open_report = std::move(report);
}

bool TRDprint::Setup() {
  if (!open_report) {
    Misuse(kNotOpen);
    return false;
  }
  PrinterSetupRequest request = setup_;
  request.caption = "Imprimir";
  request.printers = AvailablePrinters();
  request.preview = OpcoesPreview.Preview;
  request.copies = open_report->copies;
  request.current_page = PaginaAtual();
  request.page_count = PaginaAtual();
  if (!GetUserInterface()->ShowPrinterSetup(request)) {
    Abortar();
    return false;
  }
  request.copies = std::max(request.copies, 1);
  setup_ = request;
  OpcoesPreview.Preview = request.preview;
  if (open_report) {
    open_report->copies = request.copies;
    open_report->choices = request;
  }
  return true;
}

bool TRDprint::Imp(int linha, int coluna, const std::string& texto) {
  return ImpF(linha, coluna, texto, 0);
}

bool TRDprint::ImpF(int linha, int coluna, const std::string& texto, TFonteEstilo estilo) {
  if (!open_report) {
    Misuse(kNotOpen);
    return false;
  }
  // A carriage return and line feed inside the text: the printer goes on at
  // the start of the next line.
  if (const size_t quebra = texto.find("\r\n"); quebra != std::string::npos) {
    const bool impresso = ImpF(linha, coluna, texto.substr(0, quebra), estilo);
    if (quebra + 2 < texto.size()) ImpF(linha + 1, 1, texto.substr(quebra + 2), estilo);
    return impresso;
  }
  if (linha < 1 || linha > 999 || coluna < 1 || coluna > TamanhoQteColunas) return false;
  PrintedText text{linha, coluna, TranslitForPrinter(texto), estilo,
                   open_report->next_sequence++};
  auto& texts = open_report->pages.back().texts;
  // Sorted by line and column; equal positions keep placement order.
  auto at = std::upper_bound(texts.begin(), texts.end(), text,
                             [](const PrintedText& a, const PrintedText& b) {
                               return a.line != b.line ? a.line < b.line : a.column < b.column;
                             });
  texts.insert(at, std::move(text));
  return true;
}

int TRDprint::ProximaPagina() {
  if (!open_report) {
    Misuse(kNotOpen);
    return -1;
  }
  int number = static_cast<int>(open_report->pages.size()) + 1;
  open_report->pages.push_back(PrintedPage{number, {}});
  return number;
}

void TRDprint::Abortar() { open_report.reset(); }

// The job's settings from the instance and the report's setup choices (no pages).
PrintJob TRDprint::Trabalho(int copias, const std::optional<PrinterSetupRequest>& escolhas) const {
  PrintJob job;
  job.title = Titulo.empty() ? Name() : Titulo;
  job.lines = TamanhoQteLinhas;
  job.columns = TamanhoQteColunas;
  job.lpp = TamanhoQteLPP;
  job.pitch = FonteTamanhoPadrao;
  job.copies = copias;
  job.collate = escolhas ? escolhas->collate : true;
  job.use_print_manager = UsaGerenciadorImpr;
  job.port = PortaComunicacao;
  job.printer = escolhas ? escolhas->printer : std::string();
  return job;
}

void TRDprint::VerificaSaida() const {
  std::shared_ptr<PrintSink> sink = sink_ ? sink_ : DefaultPrintSink();
  if (!sink) throw Exception("Nenhuma impressora configurada.");
  if (open_report) sink->CheckDestination(Trabalho(open_report->copies, open_report->choices));
  else sink->CheckDestination(Trabalho(std::max(NumerodeCopias, 1), std::nullopt));
}

void TRDprint::Fechar() {
  if (!open_report) return Misuse(kNotOpen);
  // Closed first: whatever the sink or the preview does, no report stays open.
  OpenReport report = std::move(*open_report);
  open_report.reset();

  PrintJob job = Trabalho(report.copies, report.choices);

  if (OpcoesPreview.Preview) {
    PrintJob preview = job;
    preview.copies = 1;
    preview.pages = report.pages;
    PrintPreviewRequest request;
    request.title = job.title;
    request.pdf_path = PreviewPath();
    PdfPreviewSink pdf(request.pdf_path);
    pdf.Print(preview);
    pdf.Finish();
    for (const PrintedPage& page : preview.pages) {
      std::string text;
      for (const std::string& line : RenderPageLines(preview, page)) text += line + "\n";
      request.pages.push_back(std::move(text));
    }
    request.print_button_enabled = OpcoesPreview.BotaoImprimir == Ativo;
    bool print = GetUserInterface()->ShowPrintPreview(request);
    if (!print || !request.print_button_enabled) return;
  }

  job.pages = ChosenPages(report);
  if (job.pages.empty()) return;
  std::shared_ptr<PrintSink> sink = sink_ ? sink_ : DefaultPrintSink();
  if (!sink) throw Exception("Nenhuma impressora configurada.");
  sink->Print(job);
}
