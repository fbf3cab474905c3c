// Printables: joining and leaving a band, and what each prints for the
// current record. Formatting of field values follows the field (DisplayText)
// unless the printable has a Mask of its own.
#include "platform/reports/report_controls.h"

#include "platform/db/dataset.h"
#include "platform/reports/quick_rep.h"
#include "platform/reports/report_band.h"
#include "platform/rtl/sysutils.h"

// Ties printables to their band and works out the text or picture bytes each gives when the layout
// asks. Data-bound printables read the data set's current record through CurrentField, so the
// caller must position the data set first. System data reads the print context instead, which the
// layout updates as it goes.
TQRPrintable::TQRPrintable(TComponent* owner) : TComponent(owner) {
  if (auto* band = dynamic_cast<TQRBand*>(owner)) SetParent(band);
}

TQRPrintable::~TQRPrintable() { SetParent(nullptr); }

// The old band's list is left before the new one is joined, and setting the same band again does
// nothing, so a control is never listed twice. The destructor passes nullptr to drop out of the
// list.
void TQRPrintable::SetParent(TQRBand* band) {
  if (band == parent_) return;
  if (parent_) parent_->RemoveControl(this);
  parent_ = band;
  if (parent_) parent_->AddControl(this);
}

void TQRPrintable::SetBounds(double left, double top, double width, double height) {
  SetLeft(left);
  SetTop(top);
  SetWidth(width);
  SetHeight(height);
}

namespace {

// The field of the current record, or nullptr when there is no record to read.
TField* CurrentField(TDataSet* dataset, const std::string& field_name) {
  if (!dataset || field_name.empty() || !dataset->Active() || dataset->IsEmpty()) return nullptr;
  return dataset->FieldByName(field_name);
}

}  // namespace

std::string TQRDBText::PrintText(const TQRPrintContext&) const {
  TField* field = CurrentField(dataset_, data_field_);
  if (!field || field->IsNull()) return {};
  // A mask counts only for numeric and date fields; with any other type it is ignored and the
  // field's own text is used.
  if (!mask_.empty()) {
    if (IsNumericFieldType(field->DataType())) return FormatFloat(mask_, field->AsFloat());
    if (IsDateFieldType(field->DataType())) return FormatDateTime(mask_, field->AsDateTime());
  }
  if (IsBlobFieldType(field->DataType()) || field->DataType() == ftMemo) return field->AsString();
  return field->DisplayText();
}

TQRDBRichText::TQRDBRichText(TComponent* owner) : TQRDBText(owner) {
  SetAutoSize(false);
  SetWordWrap(true);
  // Stretching takes effect in the layout only together with WordWrap, hence both settings.
  SetAutoStretch(true);
}

TQRMemo::TQRMemo(TComponent* owner) : TQRCustomLabel(owner) {
  // AutoStretch stays off, so lines beyond the memo's fixed height are not printed.
  SetAutoSize(false);
  SetWordWrap(true);
}

std::string TQRMemo::PrintText(const TQRPrintContext&) const {
  std::string text;
  for (int i = 0; i < lines_.Count(); ++i) {
    if (i > 0) text += '\n';
    text += lines_[i];
  }
  return text;
}

std::string TQRSysData::PrintText(const TQRPrintContext& context) const {
  std::string value;
  switch (data_) {
    case qrsDate: value = DateToStr(context.print_time); break;
    case qrsTime: value = FormatDateTime("hh:nn:ss", context.print_time); break;
    case qrsDateTime: value = FormatDateTime("dd/mm/yyyy hh:nn:ss", context.print_time); break;
    case qrsPageNumber: value = IntToStr(context.page_number); break;
    case qrsPageCount: value = IntToStr(context.page_count); break;
    case qrsPageOfPages:
      // On page 2 of 5 this gives "2 de 5". The count is 0 in the first pass, and the layout asks
      // again once it is known.
      value = IntToStr(context.page_number) + " de " + IntToStr(context.page_count);
      break;
    case qrsReportTitle: value = context.report ? context.report->ReportTitle() : ""; break;
    case qrsDetailNo: value = IntToStr(context.detail_no); break;
    case qrsDetailCount: value = IntToStr(context.detail_count); break;
  }
  return text_ + value;
}

std::string TQRDBImage::PictureBytes() const {
  TField* field = CurrentField(dataset_, data_field_);
  if (!field || field->IsNull()) return {};
  return field->AsBlob();
}
