// Decoding of PNG, JPEG and BMP bytes into cairo image surfaces. libjpeg's
// fatal errors come back through a longjmp to the decoding function, which
// then gives up on the picture (never the process).
#include "platform/reports/picture_decode.h"

#include <cairo.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace qrpicture {
namespace {

// Turns the bytes of a picture into a new cairo surface that the caller owns, or nullptr. Decode
// picks the decoder by the leading bytes. PNG is left to cairo, which pulls its input through a
// cursor over the string; JPEG and BMP hand MakeSurface a function that gives the colour of each
// pixel. The JPEG decoder keeps its unpacked pixels in a buffer that each thread reuses from one
// picture to the next.
struct ReadCursor {
  const std::string* bytes;
  size_t pos;
};

cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
  auto* cursor = static_cast<ReadCursor*>(closure);
  // Cairo asks for exact amounts, so a file cut short ends as a read error.
  if (cursor->pos + length > cursor->bytes->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, cursor->bytes->data() + cursor->pos, length);
  cursor->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* DecodePng(const std::string& bytes) {
  ReadCursor cursor{&bytes, 0};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadPng, &cursor);
  // Cairo reports failure with a surface in an error state, not with null, and that surface is
  // destroyed too.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return surface;
}

// A surface of `width` x `height` whose pixels `put(x, y)` returns as 0xAARRGGBB.
template <class PixelAt>
cairo_surface_t* MakeSurface(int width, int height, cairo_format_t format, PixelAt pixel_at) {
  cairo_surface_t* surface = cairo_image_surface_create(format, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    // Rows start `stride` bytes apart, a distance cairo chooses, so the offset is counted in bytes
    // before the cast to pixels.
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x) row[x] = pixel_at(x, y);
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

// `mgr` must stay the first member: libjpeg hands back a pointer to it, which JpegFail casts to
// the whole struct.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, so control jumps back to the setjmp in
// DecodeJpeg.
void JpegFail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Drops warnings and traces. A warning does not stop the decoding, so a slightly damaged JPEG can
// still give a picture.
void JpegSilence(j_common_ptr, int) {}

cairo_surface_t* DecodeJpeg(const std::string& bytes) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = JpegFail;
  error.mgr.emit_message = JpegSilence;
  // Everything that must survive a longjmp lives outside this frame's locals.
  static thread_local std::vector<unsigned char> pixels;
  pixels.clear();
  // Returns 0 at first and 1 when JpegFail jumps here; what libjpeg allocated is then released.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Set after the header is read, since that chooses a default, and before the start. Greyscale
  // pictures also come out as three bytes per pixel.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const int width = static_cast<int>(info.output_width);
  const int height = static_cast<int>(info.output_height);
  pixels.resize(static_cast<size_t>(width) * height * 3);
  // jpeg_read_scanlines advances output_scanline, which also gives the place of the next row.
  while (info.output_scanline < info.output_height) {
    unsigned char* row = pixels.data() + static_cast<size_t>(info.output_scanline) * width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return MakeSurface(width, height, CAIRO_FORMAT_RGB24, [&](int x, int y) {
    const unsigned char* p = pixels.data() + (static_cast<size_t>(y) * width + x) * 3;
    return 0xff000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
  });
}

// Reads byte by byte, so neither alignment nor the host's byte order matters. The caller makes
// sure that four bytes exist at `at`.
uint32_t Le32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
         uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, size_t at) {
  return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

cairo_surface_t* DecodeBmp(const std::string& b) {
  // The file header of 14 bytes and an info header of 40 hold all the fields read below.
  if (b.size() < 54) return nullptr;
  const uint32_t offset = Le32(b, 10);
  const uint32_t dib_size = Le32(b, 14);
  const int32_t width = static_cast<int32_t>(Le32(b, 18));
  const int32_t raw_height = static_cast<int32_t>(Le32(b, 22));
  const uint16_t bits = Le16(b, 28);
  const uint32_t compression = Le32(b, 30);
  const bool top_down = raw_height < 0;
  // Widened first, because the smallest 32-bit value has no positive counterpart in 32 bits.
  const int64_t height = top_down ? -int64_t(raw_height) : raw_height;
  if (width <= 0 || height <= 0 || width > 20000 || height > 20000) return nullptr;
  if (compression != 0 && !(compression == 3 && bits == 32)) return nullptr;
  if (bits != 8 && bits != 24 && bits != 32) return nullptr;
  // Rows are padded to 4 bytes: 5 pixels of 24 bits use 15 bytes and take 16.
  const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  // The first test keeps the unsigned subtraction from wrapping round.
  if (offset > b.size() || b.size() - offset < stride * height) return nullptr;
  const size_t palette_at = 14 + dib_size;
  // Room for all 256 entries is required, so no index can read past the palette: with a header of
  // 40 bytes it starts at 54, and the pixels may start at 1078 at the earliest.
  if (bits == 8 && palette_at + 256 * 4 > offset) return nullptr;
  return MakeSurface(width, static_cast<int>(height), CAIRO_FORMAT_RGB24, [&](int x, int y) {
    // Rows are usually stored bottom first: with a height of 10, y = 0 reads stored row 9.
    const size_t row = top_down ? y : height - 1 - y;
    const size_t at = offset + row * stride;
    const unsigned char* p;
    if (bits == 8)
      p = reinterpret_cast<const unsigned char*>(b.data()) + palette_at +
          4 * uint8_t(b[at + x]);
    else
      p = reinterpret_cast<const unsigned char*>(b.data()) + at + x * (bits / 8);
    // Pixels and palette entries are stored as blue, green, red.
    return 0xff000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
  });
}

}  // namespace

cairo_surface_t* Decode(const std::string& bytes) {
  // Each size test comes before the bytes are looked at, so empty input falls through to nullptr.
  if (bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return DecodePng(bytes);
  if (bytes.size() >= 3 && uint8_t(bytes[0]) == 0xff && uint8_t(bytes[1]) == 0xd8)
    return DecodeJpeg(bytes);
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return DecodeBmp(bytes);
  return nullptr;
}

}  // namespace qrpicture
