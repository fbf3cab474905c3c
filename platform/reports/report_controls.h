// The printables that sit on a band: labels, data texts, memos, system data,
// pictures and shapes. Each keeps its place on the band (millimetres from the
// band's top-left corner) and says what it prints for the current record; the
// layout (report_layout.cpp) wraps, stretches and places it, and the PDF
// writer draws it. A printable leaves its band when it is freed.
#pragma once

#include <string>

#include "platform/db/db_types.h"
#include "platform/forms/std_controls.h"
#include "platform/reports/report_types.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/component.h"

class TDataSet;
class TQRBand;
class TQuickRep;

// What a printable may read while the report is laid out.
struct TQRPrintContext {
  const TQuickRep* report = nullptr;
  int page_number = 0;
  int page_count = 0;   // 0 while unknown (page-count texts are resolved at the end)
  double print_time = 0;  // TDateTime of the start of printing
  int detail_no = 0;      // 1-based number of the detail being printed
  int detail_count = 0;
};

class TQRPrintable : public TComponent {
 public:
  // When `owner` is a band the printable is placed on it.
  explicit TQRPrintable(TComponent* owner);
  ~TQRPrintable() override;

  TQRBand* Parent() const { return parent_; }
  void SetParent(TQRBand* band);

  double Left() const { return left_; }
  void SetLeft(double mm) { left_ = mm; }
  double Top() const { return top_; }
  void SetTop(double mm) { top_ = mm; }
  double Width() const { return width_; }
  void SetWidth(double mm) { width_ = mm < 0 ? 0 : mm; }
  double Height() const { return height_; }
  void SetHeight(double mm) { height_ = mm < 0 ? 0 : mm; }
  void SetBounds(double left, double top, double width, double height);
  double Right() const { return left_ + width_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }
  int Tag() const { return tag_; }
  void SetTag(int v) { tag_ = v; }

 private:
  TQRBand* parent_ = nullptr;
  double left_ = 0, top_ = 0, width_ = 20, height_ = 5;
  bool enabled_ = true;
  int tag_ = 0;
};

// A printable that prints text: font, alignment, sizing and wrapping.
// AutoSize fits the width to a single-line text, keeping the edge the
// alignment names; AlignToBand puts it against the band's edge. With WordWrap
// the text breaks at blanks inside the width, and with AutoStretch as well
// the printable (and its band) grows to show every line.
class TQRCustomLabel : public TQRPrintable {
 public:
  using TQRPrintable::TQRPrintable;

  TQRFont& Font() { return font_; }
  const TQRFont& Font() const { return font_; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v) { alignment_ = v; }
  bool AlignToBand() const { return align_to_band_; }
  void SetAlignToBand(bool v) { align_to_band_ = v; }
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool v) { auto_size_ = v; }
  bool AutoStretch() const { return auto_stretch_; }
  void SetAutoStretch(bool v) { auto_stretch_ = v; }
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool v) { word_wrap_ = v; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v) { transparent_ = v; }

  // The text printed for the current record.
  virtual std::string PrintText(const TQRPrintContext& context) const = 0;

 private:
  TQRFont font_;
  TAlignment alignment_ = taLeftJustify;
  bool align_to_band_ = false;
  bool auto_size_ = true;
  bool auto_stretch_ = false;
  bool word_wrap_ = false;
  bool transparent_ = false;
};

class TQRLabel : public TQRCustomLabel {
 public:
  using TQRCustomLabel::TQRCustomLabel;
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v) { caption_ = v; }
  std::string PrintText(const TQRPrintContext& context) const override { return caption_; }

 private:
  std::string caption_;
};

// The value of a field of the current record: its display text, or the
// Mask applied (FormatFloat for numbers, FormatDateTime for dates); memo
// fields print their whole text. No data set: prints nothing. A field the
// data set lacks raises the data set's error when the band prints.
class TQRDBText : public TQRCustomLabel {
 public:
  using TQRCustomLabel::TQRCustomLabel;
  TDataSet* DataSet() const { return dataset_; }
  void SetDataSet(TDataSet* v) { dataset_ = v; }
  const std::string& DataField() const { return data_field_; }
  void SetDataField(const std::string& v) { data_field_ = v; }
  const std::string& Mask() const { return mask_; }
  void SetMask(const std::string& v) { mask_ = v; }
  std::string PrintText(const TQRPrintContext& context) const override;

 private:
  TDataSet* dataset_ = nullptr;
  std::string data_field_;
  std::string mask_;
};

// A memo field printed whole: wraps and stretches its band.
class TQRDBRichText : public TQRDBText {
 public:
  explicit TQRDBRichText(TComponent* owner);
};

class TQRMemo : public TQRCustomLabel {
 public:
  explicit TQRMemo(TComponent* owner);
  TStringList& Lines() { return lines_; }
  const TStringList& Lines() const { return lines_; }
  std::string PrintText(const TQRPrintContext& context) const override;

 private:
  TStringList lines_;
};

// Date, time, page number, page count ... of the print, after the Text prefix.
// Date "dd/mm/yyyy", time "hh:nn:ss"; qrsPageOfPages prints "1 de 2".
class TQRSysData : public TQRCustomLabel {
 public:
  using TQRCustomLabel::TQRCustomLabel;
  TQRSysDataType Data() const { return data_; }
  void SetData(TQRSysDataType v) { data_ = v; }
  const std::string& Text() const { return text_; }
  void SetText(const std::string& v) { text_ = v; }
  // True when the text depends on the page count (known only at the end).
  bool NeedsPageCount() const { return data_ == qrsPageCount || data_ == qrsPageOfPages; }
  std::string PrintText(const TQRPrintContext& context) const override;

 private:
  TQRSysDataType data_ = qrsDate;
  std::string text_;
};

// A picture (PNG, JPEG or 24/32-bit BMP) drawn in its frame: at its own size
// (96 pixels per inch) from the top-left corner or centred, or stretched to
// fill the frame. Bytes of any other kind draw a grey placeholder frame.
class TQRImage : public TQRPrintable {
 public:
  using TQRPrintable::TQRPrintable;
  TPicture& Picture() { return picture_; }
  const TPicture& Picture() const { return picture_; }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v) { stretch_ = v; }
  bool Center() const { return center_; }
  void SetCenter(bool v) { center_ = v; }
  // The bytes printed for the current record ("" prints nothing).
  virtual std::string PictureBytes() const { return picture_.Bytes(); }

 private:
  TPicture picture_;
  bool stretch_ = false;
  bool center_ = false;
};

// A picture held in a blob field of the current record.
class TQRDBImage : public TQRImage {
 public:
  using TQRImage::TQRImage;
  TDataSet* DataSet() const { return dataset_; }
  void SetDataSet(TDataSet* v) { dataset_ = v; }
  const std::string& DataField() const { return data_field_; }
  void SetDataField(const std::string& v) { data_field_ = v; }
  std::string PictureBytes() const override;

 private:
  TDataSet* dataset_ = nullptr;
  std::string data_field_;
};

// Lines and frames. A horizontal line runs through the middle of the
// printable's height, a vertical one through the middle of its width.
class TQRShape : public TQRPrintable {
 public:
  using TQRPrintable::TQRPrintable;
  TQRShapeType Shape() const { return shape_; }
  void SetShape(TQRShapeType v) { shape_ = v; }
  double PenWidth() const { return pen_width_; }  // points
  void SetPenWidth(double pt) { pen_width_ = pt < 0 ? 0 : pt; }
  // A dotted line (the cut line between the parts of a form).
  bool Dotted() const { return dotted_; }
  void SetDotted(bool v) { dotted_ = v; }

 private:
  TQRShapeType shape_ = qrsRectangle;
  double pen_width_ = 1;
  bool dotted_ = false;
};
