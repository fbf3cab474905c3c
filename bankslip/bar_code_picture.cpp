/*
 * Paints the pixel columns, or the error text, on a cairo surface, turns it into PNG bytes in
 * memory and wraps them in a page item. LarguraFigura supplies the width of both the bitmap and
 * the item, so the two keep the same scale. The surface passes to PngDaSuperficie, which releases
 * it.
 */
#include "bankslip/bar_code_picture.h"

#include <cairo.h>

#include "platform/rtl/exceptions.h"

namespace {

// 405 columns come to about 107.2 mm.
constexpr double kMmPorPixel = 25.4 / 96.0;
constexpr int kLarguraErro = 40;  // room for the word "Erro"

// Cairo may hand over the PNG in several pieces, so each is appended to the string passed as the
// closure.
cairo_status_t EscrevePng(void* destino, const unsigned char* dados, unsigned int tamanho) {
  static_cast<std::string*>(destino)->append(reinterpret_cast<const char*>(dados), tamanho);
  return CAIRO_STATUS_SUCCESS;
}

int LarguraFigura(const TImagemCodigoBarra& imagem) {
  return imagem.Width > 0 ? imagem.Width : kLarguraErro;
}

}  // namespace

std::string PngCodigoBarra(const TImagemCodigoBarra& imagem) {
  const int largura = LarguraFigura(imagem);
  cairo_surface_t* superficie = cairo_image_surface_create(CAIRO_FORMAT_RGB24, largura, imagem.Height);
  cairo_t* cr = cairo_create(superficie);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  if (imagem.Width > 0) {
    // The rectangles gather in one path, which a single fill paints.
    for (int x = 0; x < imagem.Width; ++x)
      if (imagem.colunas_pretas[x]) cairo_rectangle(cr, x, 0, 1, imagem.Height);
    cairo_fill(cr);
  } else {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    cairo_move_to(cr, 0, 12);
    cairo_show_text(cr, imagem.Texto.c_str());
  }
  // The context holds its own reference to the surface and must drop it here.
  cairo_destroy(cr);
  return PngDaSuperficie(superficie, "Erro ao gerar a imagem do código de barras: ");
}

std::string PngDaSuperficie(cairo_surface_t* superficie, const std::string& erro) {
  std::string png;
  cairo_status_t status = cairo_surface_write_to_png_stream(superficie, EscrevePng, &png);
  // Destroyed before the status test, so the throw does not leak it.
  cairo_surface_destroy(superficie);
  if (status != CAIRO_STATUS_SUCCESS) throw Exception(erro + cairo_status_to_string(status));
  return png;
}

TQRPreparedItem ItemCodigoBarra(const TbkCobCodBar& codigo, double left, double top) {
  TImagemCodigoBarra imagem = codigo.Imagem();
  TQRPreparedItem item;
  item.kind = TQRPreparedItem::Image;
  item.name = "imgCodigoBarra";
  item.left = left;
  item.top = top;
  item.width = LarguraFigura(imagem) * kMmPorPixel;
  item.height = imagem.Height * kMmPorPixel;
  item.picture = std::make_shared<const std::string>(PngCodigoBarra(imagem));
  return item;
}
