// The column builder both listing reports share: one report column (a bold
// title label in the column header band and a data text under it in the
// detail band) per grid column, placed left to right, turning the page to
// landscape once when a column passes the portrait width and leaving out a
// column that does not fit even then. Which grid columns are taken, their
// captions and alignments are the callers' business.
#pragma once

#include <array>
#include <string>

#include "platform/reports/quick_rep.h"
#include "platform/reports/report_band.h"
#include "platform/reports/report_controls.h"

class TDataSet;

namespace listing {

// One grid column as the listing prints it; the width is in the grid's
// units (screen pixels), as the grid keeps it.
struct ColumnSpec {
  std::string caption;
  int width = 0;
  std::string field_name;
  TAlignment title_alignment = taLeftJustify;
  TAlignment data_alignment = taLeftJustify;
};

// Gaps and shifts of the column layout, in the grid's units.
inline constexpr int kColumnGap = 10;      // between a column and the previous one
inline constexpr int kFirstColumnLeft = 1;
inline constexpr int kLandscapeShift = 328;  // the footer follows the wider page

// The footer items that move right when the page turns to landscape.
using FooterItems = std::array<TQRPrintable*, 4>;

// The listing's two bands, heights in the grid's units.
TQRBand* NewColumnHeaderBand(TQuickRep* report, int height);
TQRBand* NewDetailBand(TQuickRep* report, int height);

// Adds `spec` as the next report column; false when it did not fit and was
// left out. `number` (from 1) names its printables.
bool AddColumn(TQuickRep* report, TQRBand* column_header, TQRBand* detail, TDataSet* dataset,
               const ColumnSpec& spec, const FooterItems& footer, int number);

}  // namespace listing
