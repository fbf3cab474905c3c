// The prepared report: what the layout decided, page by page, before anything
// is drawn. Every item carries its final place on the page (millimetres from
// the page's top-left corner) and its resolved content, page numbers included,
// so the PDF writer only draws and tests can read what a page holds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/db_types.h"
#include "platform/reports/report_types.h"

struct TQRPreparedItem {
  enum Kind { Text, Image, Shape };
  Kind kind = Text;
  std::string name;  // the control's name, for tests and messages
  double left = 0, top = 0, width = 0, height = 0;

  // Text: the lines as printed (already wrapped), one below the other.
  std::vector<std::string> lines;
  TQRFont font;
  TAlignment alignment = taLeftJustify;
  double line_height = 0;  // mm

  // Image: the picture's bytes (PNG, JPEG or BMP).
  std::shared_ptr<const std::string> picture;
  bool stretch = false;
  bool center = false;

  // Shape.
  TQRShapeType shape = qrsRectangle;
  double pen_width = 1;  // points
  bool dotted = false;

  std::string JoinedText() const;  // lines joined by "\n"
};

struct TQRPreparedPage {
  double width = kA4WidthMm, height = kA4HeightMm;  // mm, as oriented
  std::vector<TQRPreparedItem> items;

  // The first item named `name`, or nullptr.
  const TQRPreparedItem* Find(const std::string& name) const;
  // Every item named `name`, top to bottom in order of placing.
  std::vector<const TQRPreparedItem*> FindAll(const std::string& name) const;
};

struct TQRPreparedReport {
  std::string title;
  std::vector<TQRPreparedPage> pages;
  bool cancelled = false;  // BeforePrint said no, or an empty data set that must not print

  int PageCount() const { return static_cast<int>(pages.size()); }
};
