// The preview as PDF (cairo): one page per sheet, as wide as the page's
// columns at the default pitch and as tall as its lines at the line spacing.
// Each character sits on its cell in DejaVu Sans Mono, stretched to the
// advance of its text's pitch; bold, italic, underline and double width show.
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <memory>

#include "platform/print/print_sinks.h"
#include "platform/rtl/exceptions.h"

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

void PdfPreviewSink::CheckDestination(const PrintJob&) const { CheckWritableFile(path_); }

void PdfPreviewSink::Print(const PrintJob& job) {
  double width = PageWidthPoints(job), height = PageHeightPoints(job);
  if (width <= 0 || height <= 0)
    throw Exception("Tamanho de página inválido para a visualização");
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_pdf_surface_create(path_.c_str(), width, height), cairo_surface_destroy);
  Check(cairo_surface_status(surface.get()), path_);
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, job.title.c_str());
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                         cairo_destroy);
  auto sheets = job.Sheets();
  if (sheets.empty()) {
    cairo_show_page(cr.get());  // a PDF needs a page: an empty one
  }
  for (const PrintedPage* page : sheets) {
    DrawPage(cr.get(), job, *page);
    cairo_show_page(cr.get());
  }
  Check(cairo_status(cr.get()), path_);
  cr.reset();
  cairo_surface_finish(surface.get());
  Check(cairo_surface_status(surface.get()), path_);
}
