// BMP reading and JPEG writing for CarregaImagemCampo. Reads only the
// uncompressed 24 and 32-bit bitmaps (BI_RGB, or BI_BITFIELDS with the plain
// 8-8-8 masks) that image programs save by default; everything else is
// refused by name. JPEG encoding is libjpeg's; its errors come back through
// longjmp so that the library never ends the process.
#include "core/dbhelpers/db_image.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <jpeglib.h>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace dbhelpers {

namespace {

// Little-endian read: bytes 36 01 (hex) give 0x0136, or 310. The uint8_t casts stop a signed char
// from smearing its sign over the upper bits. There is no bounds check here; DecodeBmp tests the
// size first.
uint32_t U16(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8;
}
uint32_t U32(const std::string& b, size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}
int32_t S32(const std::string& b, size_t at) { return static_cast<int32_t>(U32(b, at)); }

[[noreturn]] void Unsupported(const std::string& name) {
  throw Exception("Formato de imagem não suportado: " + name);
}

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr int64_t kMaxPixels = 100'000'000;  // far beyond any logo; stops absurd headers

struct JpegError {
  // Must stay the first member: JpegErrorExit casts libjpeg's pointer to mgr back to the whole
  // JpegError.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, and its default handler ends the process; the
// jump lands in CompressRgb's setjmp branch.
void JpegErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

// Runs the libjpeg compression; false when libjpeg reported an error. Holds
// no C++ object with a destructor between setjmp and longjmp.
bool CompressRgb(const RgbImage& image, int quality, unsigned char** out, unsigned long* size) {
  jpeg_compress_struct cinfo;
  JpegError error;
  cinfo.err = jpeg_std_error(&error.mgr);
  // Set after jpeg_std_error, which fills in the default handlers and would overwrite this one.
  error.mgr.error_exit = JpegErrorExit;
  // The jump target must exist before the first libjpeg call that can fail, and that includes
  // jpeg_create_compress.
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  // libjpeg allocates the output buffer itself and stores its address and length through these
  // pointers; EncodeJpeg frees it.
  jpeg_mem_dest(&cinfo, out, size);
  cinfo.image_width = static_cast<JDIMENSION>(image.width);
  cinfo.image_height = static_cast<JDIMENSION>(image.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set before; they also reset the quality
  // tables, so jpeg_set_quality comes after.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  const size_t stride = static_cast<size_t>(image.width) * 3;
  // jpeg_write_scanlines advances next_scanline, which both ends the loop and picks the next row.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(
        const_cast<char*>(image.rgb.data() + stride * cinfo.next_scanline));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

RgbImage DecodeBmp(const std::string& bytes, const std::string& name) {
  // 14 bytes of file header plus 40 of info header: every fixed field read below lies within these
  // 54 bytes.
  if (bytes.size() < 14 + 40 || bytes[0] != 'B' || bytes[1] != 'M') Unsupported(name);
  const uint32_t data_offset = U32(bytes, 10);
  const uint32_t header_size = U32(bytes, 14);
  if (header_size < 40) Unsupported(name);  // OS/2 core headers
  const int32_t width = S32(bytes, 18);
  const int32_t height = S32(bytes, 22);
  const uint32_t bpp = U16(bytes, 28);
  const uint32_t compression = U32(bytes, 30);
  if (bpp != 24 && bpp != 32) Unsupported(name);
  if (compression == kBiBitfields) {
    // Only the plain layout (blue in the low byte) reads as BGR.
    if (bpp != 32 || bytes.size() < 14 + 40 + 12 || U32(bytes, 54) != 0x00FF0000u ||
        U32(bytes, 58) != 0x0000FF00u || U32(bytes, 62) != 0x000000FFu) {
      Unsupported(name);
    }
  } else if (compression != kBiRgb) {
    Unsupported(name);
  }
  // A negative height is valid and marks rows stored top first.
  if (width <= 0 || height == 0 || height == INT32_MIN) Unsupported(name);
  const int64_t rows = height < 0 ? -static_cast<int64_t>(height) : height;
  if (static_cast<int64_t>(width) * rows > kMaxPixels) Unsupported(name);

  const size_t pixel_bytes = bpp / 8;
  // BMP rows are padded to a multiple of four bytes: 5 pixels of 3 bytes are 15, and (15 + 3) / 4
  // * 4 gives 16.
  const size_t row_size = (static_cast<size_t>(width) * pixel_bytes + 3) / 4 * 4;
  // The offset is tested first because the unsigned subtraction would wrap. Dividing the remaining
  // bytes by the row size avoids a product that could overflow.
  if (data_offset > bytes.size() || (bytes.size() - data_offset) / row_size < static_cast<size_t>(rows)) {
    Unsupported(name);
  }

  RgbImage image;
  image.width = width;
  image.height = static_cast<int>(rows);
  // The pixel limit above keeps this at 300,000,000 bytes or less.
  image.rgb.resize(static_cast<size_t>(width) * 3 * static_cast<size_t>(rows));
  const bool bottom_up = height > 0;
  for (int64_t y = 0; y < rows; ++y) {
    // Bottom-up files are flipped here: with 3 rows, output row 0 reads stored row 2.
    const size_t src_row = data_offset + row_size * static_cast<size_t>(bottom_up ? rows - 1 - y : y);
    char* dst = image.rgb.data() + static_cast<size_t>(y) * width * 3;
    for (int32_t x = 0; x < width; ++x) {
      const char* px = bytes.data() + src_row + static_cast<size_t>(x) * pixel_bytes;
      // Stored pixels are blue, green, red; the fourth byte of a 32-bit pixel is dropped.
      dst[x * 3] = px[2];
      dst[x * 3 + 1] = px[1];
      dst[x * 3 + 2] = px[0];
    }
  }
  return image;
}

std::string EncodeJpeg(const RgbImage& image, int quality) {
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const bool ok = CompressRgb(image, quality, &out, &size);
  std::string jpeg;
  if (ok && out != nullptr) jpeg.assign(reinterpret_cast<const char*>(out), size);
  // The buffer comes from libjpeg's malloc, so it takes free, not delete; this runs before the
  // throw so that a failure releases it too.
  std::free(out);
  if (!ok) throw Exception("Erro ao gerar a imagem JPEG");
  return jpeg;
}

std::string JpegBytesOfFile(const std::string& file_name) {
  std::ifstream in(file_name, std::ios::binary);
  if (!in) throw EFOpenError("Não foi possível abrir o arquivo " + file_name);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The extension decides, not the content: a bitmap named ".jpg" is refused by the marker test
  // below, and a JPEG named ".bmp" by DecodeBmp.
  if (UpperCase(ExtractFileExt(file_name)) == ".BMP") {
    return EncodeJpeg(DecodeBmp(bytes, ExtractFileName(file_name)));
  }
  if (bytes.size() < 3 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xD8 || static_cast<unsigned char>(bytes[2]) != 0xFF) {
    Unsupported(ExtractFileName(file_name));
  }
  return bytes;
}

}  // namespace dbhelpers
