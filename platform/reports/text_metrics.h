// Text on report pages: the DejaVu face for a report font, cleaning of text
// for cairo (valid UTF-8, no control characters), measuring in millimetres
// and wrapping inside a width. Measuring and drawing share the same font
// options (no hinting of metrics), so what the layout measured is what the
// PDF shows. Knows nothing of bands or pages.
#pragma once

#include <string>
#include <vector>

#include "platform/reports/report_types.h"

typedef struct _cairo cairo_t;

namespace qrtext {

// Text as cairo takes it: bytes that are not UTF-8 become the Latin-1
// characters they stand for, tabs become blanks, other control characters go
// away; line breaks (CR LF, CR, LF) become LF.
std::string CleanText(const std::string& text);

// The installed family a report font name maps to ("DejaVu Sans", ...).
std::string FamilyOf(const std::string& font_name);

// Selects the face and size (points) of `font` on `cr`, whose unit is the point.
void SelectFont(cairo_t* cr, const TQRFont& font);

struct FontMetrics {
  double ascent = 0;       // mm
  double descent = 0;      // mm
  double line_height = 0;  // mm
};

// Measures on a surface of its own; one per layout.
class TextMeasurer {
 public:
  TextMeasurer();
  ~TextMeasurer();
  TextMeasurer(const TextMeasurer&) = delete;
  TextMeasurer& operator=(const TextMeasurer&) = delete;

  double Width(const TQRFont& font, const std::string& clean_text);  // mm
  FontMetrics Metrics(const TQRFont& font);
  // Lines of `clean_text` inside `width` mm: breaks at LF, then at blanks;
  // a word wider than the width is cut between characters.
  std::vector<std::string> Wrap(const TQRFont& font, const std::string& clean_text,
                                double width);

 private:
  cairo_t* cr_;
};

// Lines of a text without wrapping (split at LF).
std::vector<std::string> SplitLines(const std::string& clean_text);

}  // namespace qrtext
