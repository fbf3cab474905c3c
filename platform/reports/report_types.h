// Vocabulary of the banded report forms: band kinds, page orientation, system
// data kinds, shape kinds, the font of a printable and the unit conversions.
// Geometry is in millimetres everywhere (the reports' unit); points appear
// only when drawing. Plain values only; the classes live in their own headers.
#pragma once

#include <string>

// Sub-detail bands print after each detail, in the order they were added.
enum TQRBandType {
  rbTitle, rbPageHeader, rbColumnHeader, rbDetail, rbPageFooter, rbSummary, rbSubDetail
};
enum TPrinterOrientation { poPortrait, poLandscape };
enum TQRPaperSize { A4 };
enum TQRSysDataType {
  qrsDate, qrsTime, qrsDateTime, qrsPageNumber, qrsPageCount, qrsPageOfPages, qrsReportTitle,
  qrsDetailNo, qrsDetailCount
};
enum TQRShapeType { qrsHorLine, qrsVertLine, qrsRectangle };

// Font of a text printable. The name is mapped onto the DejaVu families that
// the set-up installs: mono names (Courier, ...) to DejaVu Sans Mono, serif
// names (Times, ...) to DejaVu Serif, everything else to DejaVu Sans.
struct TQRFont {
  std::string Name = "Arial";
  double Size = 10;  // points
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
};

inline constexpr double kPointsPerMm = 72.0 / 25.4;
inline constexpr double MmToPoints(double mm) { return mm * kPointsPerMm; }
inline constexpr double PointsToMm(double pt) { return pt / kPointsPerMm; }
// The form designer's units are screen pixels at 96 per inch (grid column
// widths, for instance); reports place controls in millimetres.
inline constexpr double PixelsToMm(double px) { return px * 25.4 / 96.0; }
inline constexpr double MmToPixels(double mm) { return mm * 96.0 / 25.4; }

// A4 in millimetres, portrait.
inline constexpr double kA4WidthMm = 210.0;
inline constexpr double kA4HeightMm = 297.0;
