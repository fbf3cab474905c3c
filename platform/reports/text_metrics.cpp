// Font selection, text cleaning, measuring and wrapping for report pages.
// Wrapping is greedy by words and cuts an over-long word by code points.
#include "platform/reports/text_metrics.h"

#include <cairo.h>

#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"

namespace qrtext {

// Prepares text for cairo and measures it in millimetres. CleanText comes first: its output is
// what SplitLines, Width and Wrap expect, with LF as the one line break left. Width and Metrics
// select the font on the measurer's own context before each measurement, so no font carries over
// from an earlier call. Wrap splits the text into paragraphs, then builds lines by asking Width
// about each candidate.
std::string CleanText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp = utf8::Next(text, pos);
    if (cp == '\r') {
      if (pos < text.size() && text[pos] == '\n') ++pos;
      out += '\n';
    } else if (cp == '\n') {
      out += '\n';
    } else if (cp == '\t') {
      out += ' ';
    } else if (cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp < 0xa0)) {
      continue;
    } else {
      utf8::Append(out, cp);
    }
  }
  return out;
}

std::string FamilyOf(const std::string& font_name) {
  std::string name = LowerCase(font_name);
  auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
  // The order of the tests decides: a name holding both "mono" and "serif" becomes the mono
  // family.
  if (has("courier") || has("mono") || has("console") || has("fixed") || has("draft"))
    return "DejaVu Sans Mono";
  // "serif" counts only without "sans", so that "MS Sans Serif" falls through to DejaVu Sans.
  if (has("times") || has("roman") || has("georgia") || has("garamond") ||
      (has("serif") && !has("sans")))
    return "DejaVu Serif";
  return "DejaVu Sans";
}

void SelectFont(cairo_t* cr, const TQRFont& font) {
  cairo_select_font_face(cr, FamilyOf(font.Name).c_str(),
                         font.Italic ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                         font.Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  // A size of zero or less is replaced by 10 points, the default of TQRFont.
  cairo_set_font_size(cr, font.Size > 0 ? font.Size : 10);
  cairo_font_options_t* options = cairo_font_options_create();
  // Hinted metrics would be rounded to the device grid, and widths would then depend on the
  // surface they were measured on.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

// The result has at least one line: "" gives one empty line, and "a" followed by LF gives "a" and
// an empty line.
std::vector<std::string> SplitLines(const std::string& clean_text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t lf = clean_text.find('\n', start);
    lines.push_back(clean_text.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
  return lines;
}

TextMeasurer::TextMeasurer() {
  // A recording surface without extents is unbounded and needs no pixel buffer, which suits a
  // context used just for measuring.
  cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cr_ = cairo_create(surface);
  cairo_surface_destroy(surface);  // the context keeps its reference
}

TextMeasurer::~TextMeasurer() { cairo_destroy(cr_); }

double TextMeasurer::Width(const TQRFont& font, const std::string& clean_text) {
  if (clean_text.empty()) return 0;
  SelectFont(cr_, font);
  cairo_text_extents_t extents;
  cairo_text_extents(cr_, clean_text.c_str(), &extents);
  // The advance, unlike the ink width, includes side bearings and trailing blanks.
  return PointsToMm(extents.x_advance);
}

FontMetrics TextMeasurer::Metrics(const TQRFont& font) {
  SelectFont(cr_, font);
  cairo_font_extents_t extents;
  cairo_font_extents(cr_, &extents);
  return {PointsToMm(extents.ascent), PointsToMm(extents.descent), PointsToMm(extents.height)};
}

namespace {

// Words of a paragraph (runs between blanks).
std::vector<std::string> Words(const std::string& paragraph) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < paragraph.size()) {
    while (pos < paragraph.size() && paragraph[pos] == ' ') ++pos;
    size_t end = paragraph.find(' ', pos);
    if (end == std::string::npos) end = paragraph.size();
    // Trailing blanks leave pos at the end of the paragraph, where end equals pos and no empty
    // word is added.
    if (end > pos) words.push_back(paragraph.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

}  // namespace

std::vector<std::string> TextMeasurer::Wrap(const TQRFont& font, const std::string& clean_text,
                                            double width) {
  std::vector<std::string> out;
  // The small tolerance keeps text that exactly fills the width from breaking because of
  // floating-point rounding.
  const double limit = width + 1e-6;
  for (const std::string& paragraph : SplitLines(clean_text)) {
    std::string line;
    for (std::string word : Words(paragraph)) {
      // Words are joined again with a single blank, so runs of blanks shrink to one and leading
      // blanks vanish, even in text that fits on one line.
      std::string candidate = line.empty() ? word : line + " " + word;
      if (Width(font, candidate) <= limit) {
        line = std::move(candidate);
        continue;
      }
      if (!line.empty()) out.push_back(std::move(line));
      // A moved-from string has an unspecified value; clearing it makes the line reliably empty
      // again.
      line.clear();
      // Cut a word wider than the whole width, one code point at least per line.
      while (Width(font, word) > limit) {
        size_t count = utf8::Count(word);
        // Starting at one code point guarantees progress even at width zero. The search stops at
        // count - 1 because the whole word is already known not to fit: of five characters where
        // three fit, three go out and two stay in the word.
        size_t fit = 1;
        while (fit + 1 < count &&
               Width(font, word.substr(0, utf8::ByteOffset(word, fit + 1))) <= limit)
          ++fit;
        size_t cut = utf8::ByteOffset(word, fit);
        // A single code point wider than the limit cannot be cut further; it stays as it is, and
        // the break prevents an endless loop.
        if (cut >= word.size()) break;
        out.push_back(word.substr(0, cut));
        word.erase(0, cut);
      }
      // The remainder of a cut word opens the next line, and following words may still join it.
      line = std::move(word);
    }
    // Runs for a paragraph without words too, so blank lines in the text survive as empty lines.
    out.push_back(std::move(line));
  }
  return out;
}

}  // namespace qrtext
