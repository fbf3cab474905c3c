// Pictures of report images decoded for drawing: PNG (cairo's reader), JPEG
// (libjpeg) and uncompressed BMP of 8, 24 or 32 bits. Anything else, or
// bytes that fail to decode, gives no surface and the caller draws a
// placeholder. Knows nothing of reports.
#pragma once

#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace qrpicture {

// A new image surface (the caller destroys it), or nullptr.
cairo_surface_t* Decode(const std::string& bytes);

}  // namespace qrpicture
