// The bar code's image as a picture of the report layer: PNG bytes, and an
// item of a prepared page that the PDF writer draws at 96 pixels per inch
// (a narrow bar 1 pixel, a wide one 3, 50 pixels high).
#pragma once

#include <string>

#include "bankslip/bar_code.h"
#include "platform/reports/prepared_report.h"

typedef struct _cairo_surface cairo_surface_t;

// The surface as PNG bytes; the surface is destroyed. A failure raises
// Exception with `erro` + cairo's reason.
std::string PngDaSuperficie(cairo_surface_t* superficie, const std::string& erro);

// PNG of the image: black bars on white; an image of "Erro" shows that text.
std::string PngCodigoBarra(const TImagemCodigoBarra& imagem);
// The bar code of `codigo` as a picture item with its top-left corner at
// (left, top) millimetres, sized to the picture.
TQRPreparedItem ItemCodigoBarra(const TbkCobCodBar& codigo, double left, double top);
