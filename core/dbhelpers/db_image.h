// Pictures for blob fields: the JPEG bytes that CarregaImagemCampo stores.
// A BMP file (uncompressed, 24 or 32 bits per pixel) is decoded here and
// encoded as JPEG with libjpeg; any other file must already be a JPEG. Other
// bitmap kinds (palettes, RLE, 16 bits) are refused with a clear error.
// Private to the helpers of this folder.
#pragma once

#include <string>

namespace dbhelpers {

// Pixels as 8-bit RGB triples, top row first.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::string rgb;
};

// Decodes BMP bytes; `name` is used in the error
// "Formato de imagem não suportado: <name>".
RgbImage DecodeBmp(const std::string& bytes, const std::string& name);

// JPEG bytes of `image` at `quality` (1-100).
std::string EncodeJpeg(const RgbImage& image, int quality = 90);

// The JPEG bytes for the file `file_name`: a ".BMP" (any case) is converted,
// anything else is read as it is and must start with the JPEG marker.
std::string JpegBytesOfFile(const std::string& file_name);

}  // namespace dbhelpers
