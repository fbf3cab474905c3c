// Report columns of the listings: placement, the landscape switch and the
// columns left out. The arithmetic is in the grid's units (pixels) as the
// grids give their widths, converted to the report's millimetres on placing.
#include "core/reports/listing_columns.h"

#include "platform/rtl/sysutils.h"

namespace listing {

namespace {

constexpr double kFontSize = 8;
// Slack for rounding in the millimetre sums, so that a column ending exactly at the band's edge is
// not taken as too wide.
constexpr double kEpsilon = 1e-6;

TQRBand* NewBand(TQuickRep* report, TQRBandType type, const std::string& name, int height) {
  auto* band = new TQRBand(report, type);
  band->SetName(name);
  band->SetHeight(PixelsToMm(height));
  return band;
}

}  // namespace

TQRBand* NewColumnHeaderBand(TQuickRep* report, int height) {
  return NewBand(report, rbColumnHeader, "ColumnHeaderBand1", height);
}

TQRBand* NewDetailBand(TQuickRep* report, int height) {
  return NewBand(report, rbDetail, "DetailBand1", height);
}

// Places a title and its data text to the right of the columns already there. Returns false,
// leaving nothing behind, when the column does not fit even in landscape.
bool AddColumn(TQuickRep* report, TQRBand* column_header, TQRBand* detail, TDataSet* dataset,
               const ColumnSpec& spec, const FooterItems& footer, int number) {
  const double left = column_header->ControlCount() == 0
                          ? PixelsToMm(kFirstColumnLeft)
                          : column_header->RightMostEdge() + PixelsToMm(kColumnGap);
  const double width = PixelsToMm(spec.width);

  auto* label = new TQRLabel(column_header);
  label->SetName("QRLabelColuna" + IntToStr(number));
  label->SetAutoSize(false);
  label->SetCaption(spec.caption);
  // In a band of 20 units the title starts at 2 and is 17 high, which leaves 1 unit free below it.
  label->SetBounds(left, PixelsToMm(2), width, column_header->Height() - PixelsToMm(3));
  label->Font().Size = kFontSize;
  label->Font().Bold = true;
  label->SetAlignment(spec.title_alignment);
  label->SetTransparent(true);

  auto* text = new TQRDBText(detail);
  text->SetName("QRDBTextColuna" + IntToStr(number));
  text->SetAutoSize(false);
  text->SetDataSet(dataset);
  text->SetDataField(spec.field_name);
  text->SetBounds(label->Left(), PixelsToMm(1), label->Width(), detail->Height() - PixelsToMm(1));
  text->Font().Size = kFontSize;
  text->SetAlignment(spec.data_alignment);

  // The portrait test makes the switch, and with it the footer shift, happen at most once per
  // report. The page stays landscape even if this column is then left out.
  if (text->Right() > detail->Width() + kEpsilon &&
      report->Page().Orientation() == poPortrait) {
    report->Page().SetOrientation(poLandscape);
    for (TQRPrintable* item : footer)
      if (item) item->SetLeft(item->Left() + PixelsToMm(kLandscapeShift));
  }
  // Measured again because the switch above may have made room. Both controls go, so the next
  // column is placed from the last one that fitted.
  if (text->Right() > detail->Width() + kEpsilon) {
    delete label;
    delete text;
    return false;
  }
  return true;
}

}  // namespace listing
