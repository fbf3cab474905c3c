// The preview as PDF (cairo): one page per sheet, as wide as the page's
// columns at the default pitch and as tall as its lines at the line spacing.
// Each character sits on its cell in DejaVu Sans Mono, stretched to the
// advance of its text's pitch; bold, italic, underline and double width show.
#include <cairo-pdf.h>
#include <cairo.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/print/print_sinks.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/private_files.h"

namespace {

constexpr double kMonoAdvance = 0.6021;  // DejaVu Sans Mono advance, in em
constexpr const char* kFont = "DejaVu Sans Mono";

double GridWidth(const PrintJob& job) { return 72.0 / PitchCpi(job.pitch); }
double LineHeight(const PrintJob& job) { return 72.0 / LinesPerInch(job.lpp); }

void Check(cairo_status_t status, const std::string& path) {
  if (status != CAIRO_STATUS_SUCCESS)
    throw Exception("Falha ao gerar a visualização " + path + ": " +
                    cairo_status_to_string(status));
}

void DrawPage(cairo_t* cr, const PrintJob& job, const PrintedPage& page) {
  double grid = GridWidth(job), line_h = LineHeight(job);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  auto lines = LayoutPage(job, page);
  for (size_t l = 0; l < lines.size(); ++l) {
    double top = static_cast<double>(l) * line_h;
    double baseline = top + line_h * 0.78;
    for (const PrintCell& cell : lines[l]) {
      bool blank = cell.sequence < 0 || cell.ch == ' ';
      if (blank && !(cell.sequence >= 0 && (cell.style & Sublinhado))) continue;
      constexpr TFonteEstilo kPitchBits = Normal | Comp12 | Comp17 | Comp20 | Comp24;
      double cpi = StyleCpi(cell.style, job.pitch);
      bool wide = cell.style & Expandido;
      if (!(cell.style & kPitchBits) && job.pitch == S05cpp) {
        cpi = 10;  // 5 cpi is 10 cpi double width
        wide = true;
      }
      double advance = 72.0 / cpi * (wide ? 2 : 1);
      double x = (cell.start_column - 1) * grid + cell.index * advance;
      double sx = advance / kMonoAdvance;
      // A dot-matrix character keeps its height whatever the pitch.
      double sy = std::min(line_h * 0.85, 11.0);
      cairo_select_font_face(cr, kFont,
                             (cell.style & Italico) ? CAIRO_FONT_SLANT_ITALIC
                                                    : CAIRO_FONT_SLANT_NORMAL,
                             (cell.style & Negrito) ? CAIRO_FONT_WEIGHT_BOLD
                                                    : CAIRO_FONT_WEIGHT_NORMAL);
      cairo_matrix_t m;
      cairo_matrix_init_scale(&m, sx, sy);
      cairo_set_font_matrix(cr, &m);
      if (cell.ch != ' ') {
        char text[2] = {cell.ch, 0};
        cairo_move_to(cr, x, baseline);
        cairo_show_text(cr, text);
      }
      if (cell.style & Sublinhado) {
        cairo_set_line_width(cr, 0.4);
        cairo_move_to(cr, x, baseline + line_h * 0.1);
        cairo_line_to(cr, x + advance, baseline + line_h * 0.1);
        cairo_stroke(cr);
      }
    }
  }
}

}  // namespace

double PageWidthPoints(const PrintJob& job) { return job.columns * GridWidth(job); }
double PageHeightPoints(const PrintJob& job) { return job.lines * LineHeight(job); }

// The open document: the file written through cairo's stream interface, so
// that a write error (a full disk) is seen and reported.
struct PdfPreviewSink::Document {
  int fd = -1;
  int write_errno = 0;
  bool has_pages = false;
  cairo_surface_t* surface = nullptr;

  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
    auto* doc = static_cast<Document*>(closure);
    if (doc->write_errno != 0) return CAIRO_STATUS_WRITE_ERROR;
    if (WriteAll(doc->fd, reinterpret_cast<const char*>(data), length))
      return CAIRO_STATUS_SUCCESS;
    doc->write_errno = errno;
    return CAIRO_STATUS_WRITE_ERROR;
  }

  // The surface starts with the first page's size; each page sets its own.
  cairo_status_t Start(double width, double height) {
    if (surface == nullptr)
      surface = cairo_pdf_surface_create_for_stream(&Document::Write, this, width, height);
    return cairo_surface_status(surface);
  }

  // Completes the file; false when it could not be written whole.
  bool Close() {
    bool ok = true;
    if (fd >= 0 && !has_pages && Start(595, 842) == CAIRO_STATUS_SUCCESS) {
      cairo_t* cr = cairo_create(surface);
      cairo_show_page(cr);  // a PDF needs a page: an empty A4 one
      cairo_destroy(cr);
    }
    if (surface != nullptr) {
      cairo_surface_finish(surface);
      ok = write_errno == 0 && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
      cairo_surface_destroy(surface);
      surface = nullptr;
    }
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    fd = -1;
    return ok;
  }
  ~Document() { Close(); }
};

PdfPreviewSink::PdfPreviewSink(std::string path) : path_(std::move(path)) {}

PdfPreviewSink::~PdfPreviewSink() = default;

void PdfPreviewSink::Open() {
  if (document_) return;
  auto doc = std::make_unique<Document>();
  doc->fd = OpenPrivateFile(path_, /*append=*/false);
  if (doc->fd < 0)
    throw EFOpenError("Não foi possível criar o arquivo " + path_);
  document_ = std::move(doc);
}
void PdfPreviewSink::CheckDestination(const PrintJob&) const { CheckWritableFile(path_); }

void PdfPreviewSink::Print(const PrintJob& job) {
  double width = PageWidthPoints(job), height = PageHeightPoints(job);
  if (width <= 0 || height <= 0)
    throw Exception("Tamanho de página inválido para a visualização");
  Open();
  Document& doc = *document_;
  if (doc.surface == nullptr) {
    Check(doc.Start(width, height), path_);
    cairo_pdf_surface_set_metadata(doc.surface, CAIRO_PDF_METADATA_TITLE, job.title.c_str());
  }
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(doc.surface),
                                                         cairo_destroy);
  for (const PrintedPage* page : job.Sheets()) {
    cairo_pdf_surface_set_size(doc.surface, width, height);
    DrawPage(cr.get(), job, *page);
    cairo_show_page(cr.get());
    doc.has_pages = true;
  }
  if (doc.write_errno != 0) throw EFOpenError("Falha ao gravar o arquivo " + path_);
  Check(cairo_status(cr.get()), path_);
}

void PdfPreviewSink::Finish() {
  if (!document_) return;
  std::unique_ptr<Document> doc = std::move(document_);
  if (!doc->Close()) throw EFOpenError("Falha ao gravar o arquivo " + path_);
}
