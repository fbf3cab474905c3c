// The PDF writer: cairo's PDF surface written to a string, text with
// cairo's own text API on the DejaVu faces, pictures decoded by
// picture_decode, lines and frames stroked in black.
#include "platform/reports/pdf_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cstdint>

#include "platform/reports/picture_decode.h"
#include "platform/reports/text_metrics.h"
#include "platform/rtl/exceptions.h"

namespace qrpdf {
namespace {

// Draws prepared pages with cairo, either into a PDF held in a string or into a PNG of one page.
// Write and RenderPagePng each set up a surface and a context whose unit is the point, set black
// as the colour, and hand the page to DrawPage, which sends each item to the function for its
// kind. Item positions and sizes are multiplied by P on the way, while font sizes and pen widths
// are used as points directly. Cairo keeps an error in the context or surface instead of reporting
// it at each call, so the status is looked at near the end.
constexpr double P = kPointsPerMm;

// Cairo calls this repeatedly with pieces of the output; `closure` is the destination string. The
// length is passed on, so zero bytes in the data are kept.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void DrawText(cairo_t* cr, const TQRPreparedItem& item, double page_height) {
  if (item.lines.empty() || item.width <= 0) return;
  qrtext::SelectFont(cr, item.font);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  // Saved so that the clip below ends with this item.
  cairo_save(cr);
  // Text is cut at the printable's left and right edges, as on the designer.
  cairo_rectangle(cr, item.left * P - 0.5, 0, item.width * P + 1, page_height * P);
  cairo_clip(cr);
  for (size_t i = 0; i < item.lines.size(); ++i) {
    const std::string& line = item.lines[i];
    if (line.empty()) continue;
    cairo_text_extents_t extents;
    cairo_text_extents(cr, line.c_str(), &extents);
    double x = item.left * P;
    // For a box 50 points wide and a line that advances 30, right alignment shifts the start by 20
    // and centring by 10.
    if (item.alignment == taRightJustify) x += item.width * P - extents.x_advance;
    else if (item.alignment == taCenter) x += (item.width * P - extents.x_advance) / 2;
    // Cairo places text by its baseline, hence the ascent. That is in points already and stays
    // outside the multiplication by P.
    double baseline = (item.top + i * item.line_height) * P + font.ascent;
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, line.c_str());
    if (item.font.Underline) {
      double under = baseline + item.font.Size * 0.12;
      // At size 14 the line is 1 point thick; at size 6 it would be 0.43 and is raised to 0.5.
      cairo_set_line_width(cr, std::max(0.5, item.font.Size / 14));
      cairo_move_to(cr, x, under);
      cairo_line_to(cr, x + extents.x_advance, under);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

// Frame and diagonals form one path and one stroke. Save and restore keep the grey and the thin
// line from the items that follow.
void DrawPlaceholder(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
  cairo_set_line_width(cr, 0.5);
  cairo_rectangle(cr, x, y, w, h);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + w, y + h);
  cairo_move_to(cr, x + w, y);
  cairo_line_to(cr, x, y + h);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawImage(cairo_t* cr, const TQRPreparedItem& item) {
  const double x = item.left * P, y = item.top * P, w = item.width * P, h = item.height * P;
  if (w <= 0 || h <= 0 || !item.picture) return;
  cairo_surface_t* picture = qrpicture::Decode(*item.picture);
  if (!picture) {
    DrawPlaceholder(cr, x, y, w, h);
    return;
  }
  const double pw = cairo_image_surface_get_width(picture);
  const double ph = cairo_image_surface_get_height(picture);
  cairo_save(cr);
  // A picture drawn at its own size may be larger than its box and is cut here.
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  if (item.stretch) {
    // The two axes scale separately, so proportions are not kept: 200 x 200 pixels in a box of 100
    // x 50 points scale by 0.5 and 0.25.
    cairo_scale(cr, w / pw, h / ph);
  } else {
    const double scale = 72.0 / 96.0;  // the picture's pixels at 96 per inch
    // A picture 400 pixels wide takes 300 points; centred in a box of 200 it starts at -50 and
    // loses 50 on each side.
    if (item.center) cairo_translate(cr, (w - pw * scale) / 2, (h - ph * scale) / 2);
    cairo_scale(cr, scale, scale);
  }
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(picture);
}

void DrawShape(cairo_t* cr, const TQRPreparedItem& item) {
  if (item.pen_width <= 0) return;
  const double x = item.left * P, y = item.top * P, w = item.width * P, h = item.height * P;
  cairo_set_line_width(cr, item.pen_width);
  const double dots[] = {1.5, 1.5};
  // A count of 0 turns dashes off, so a solid shape does not inherit the dots of an earlier one.
  cairo_set_dash(cr, dots, item.dotted ? 2 : 0, 0);
  switch (item.shape) {
    case qrsHorLine:
      cairo_move_to(cr, x, y + h / 2);
      cairo_line_to(cr, x + w, y + h / 2);
      break;
    case qrsVertLine:
      cairo_move_to(cr, x + w / 2, y);
      cairo_line_to(cr, x + w / 2, y + h);
      break;
    case qrsRectangle:
      cairo_rectangle(cr, x, y, w, h);
      break;
  }
  cairo_stroke(cr);
}

void DrawPage(cairo_t* cr, const TQRPreparedPage& page) {
  // Items are drawn in list order, later ones over earlier ones.
  for (const TQRPreparedItem& item : page.items) {
    switch (item.kind) {
      case TQRPreparedItem::Text: DrawText(cr, item, page.height); break;
      case TQRPreparedItem::Image: DrawImage(cr, item); break;
      case TQRPreparedItem::Shape: DrawShape(cr, item); break;
    }
  }
}

}  // namespace

std::string Write(const TQRPreparedReport& report) {
  std::string bytes;
  // The surface needs a size at creation, even for a report without pages; each page then sets its
  // own.
  const double first_w = report.pages.empty() ? kA4WidthMm : report.pages.front().width;
  const double first_h = report.pages.empty() ? kA4HeightMm : report.pages.front().height;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, first_w * P, first_h * P);
  if (!report.title.empty())
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                   qrtext::CleanText(report.title).c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Quillet");
  cairo_t* cr = cairo_create(surface);
  for (const TQRPreparedPage& page : report.pages) {
    // Cairo wants the size set before anything is drawn on the page.
    cairo_pdf_surface_set_size(surface, page.width * P, page.height * P);
    cairo_set_source_rgb(cr, 0, 0, 0);
    DrawPage(cr, page);
    cairo_show_page(cr);
  }
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  // Finishing sends the rest of the PDF through AppendBytes, so `bytes` is complete only now, and
  // a failure here shows on the surface, not in the status read above.
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    throw Exception(std::string("Erro ao gerar o PDF: ") + cairo_status_to_string(status));
  return bytes;
}

std::string RenderPagePng(const TQRPreparedPage& page, double dpi, bool monochrome) {
  const double scale = dpi / 72.0;
  // Rounded to the nearest pixel: a page 595.28 points wide at 96 dpi gives 793.7, hence 794.
  const int w = static_cast<int>(page.width * P * scale + 0.5);
  const int h = static_cast<int>(page.height * P * scale + 0.5);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, scale, scale);
  cairo_set_source_rgb(cr, 0, 0, 0);
  DrawPage(cr, page);
  cairo_destroy(cr);
  // Pending drawing must reach the pixels before they are read directly.
  cairo_surface_flush(surface);
  if (monochrome) {
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
      for (int x = 0; x < w; ++x) {
        const uint32_t p = row[x];
        // Weighted brightness from 0 to 255: pure red gives 76 and turns black, pure yellow gives
        // 226 and turns white.
        const int grey = (((p >> 16) & 0xff) * 30 + ((p >> 8) & 0xff) * 59 + (p & 0xff) * 11) / 100;
        row[x] = grey < 128 ? 0x000000 : 0xffffff;
      }
    }
    // Tells cairo that the pixels were changed behind its back, before it writes them out.
    cairo_surface_mark_dirty(surface);
  }
  std::string png;
  cairo_status_t status = cairo_surface_write_to_png_stream(surface, AppendBytes, &png);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    throw Exception(std::string("Erro ao gerar a imagem da página: ") + cairo_status_to_string(status));
  return png;
}

}  // namespace qrpdf
