// Filling pages: page header (and the title on page 1) and column header at
// the top, details one per record, the summary after the last, the page
// footer at the bottom. A band that does not fit below the last one starts a
// new page; a band taller than a whole page is cut between its text lines.
// Page numbers and counts are printed once the last page is known.
#include "platform/reports/report_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/db/dataset.h"
#include "platform/reports/quick_rep.h"
#include "platform/reports/report_band.h"
#include "platform/rtl/sysutils.h"

namespace {

// Lays a report out in two passes. Run starts a page, sends details and summary through PlaceBody,
// closes the last page and then fills in the page numbers. RenderBand turns a band into an image
// measured from the band's own corner, PlaceBody chooses the page, cutting the image with Split
// when needed, and Put shifts it into place. These steps share y_, the next free position,
// footer_top_, the limit for body bands, and context_, which the texts read. Comparisons in
// millimetres allow kEpsilon, so a tiny rounding error does not force a page break.
constexpr double kEpsilon = 1e-6;

// Restores the data set's position and controls however the layout ends.
class DataSetGuard {
 public:
  explicit DataSetGuard(TDataSet* dataset) : dataset_(dataset) {
    if (!dataset_) return;
    dataset_->DisableControls();
    bookmark_ = dataset_->GetBookmark();
  }
  ~DataSetGuard() {
    if (!dataset_) return;
    // An exception leaving a destructor would end the program, and EnableControls must still run
    // to pair with the constructor's DisableControls.
    try {
      if (dataset_->Active() && dataset_->BookmarkValid(bookmark_)) dataset_->GotoBookmark(bookmark_);
    } catch (...) {
    }
    dataset_->EnableControls();
  }
  // A copy would restore the position and enable the controls a second time.
  DataSetGuard(const DataSetGuard&) = delete;
  DataSetGuard& operator=(const DataSetGuard&) = delete;

 private:
  TDataSet* dataset_;
  TBookmark bookmark_ = 0;
};

}  // namespace

TQRPreparedReport TQRLayout::Run() {
  out_ = {};
  out_.title = report_.JobTitle();
  context_ = {};
  context_.report = &report_;
  context_.print_time = report_.PrintDateTime() != 0 ? report_.PrintDateTime() : Now();
  report_.page_number_ = 0;
  report_.record_number_ = 0;

  bool print_report = true;
  if (report_.BeforePrint) report_.BeforePrint(&report_, print_report);
  if (!print_report) {
    out_.cancelled = true;
    return out_;
  }
  // Read after BeforePrint, so the handler can still choose or open the data set.
  TDataSet* dataset = report_.DataSet();
  if (dataset && !dataset->Active()) dataset->Open();
  if (dataset && dataset->IsEmpty() && !report_.PrintIfEmpty()) {
    out_.cancelled = true;
    return out_;
  }
  {
    // Created after Open, so there is a position to save, and closed before the page texts are
    // resolved, since those need no record.
    DataSetGuard guard(dataset);
    StartPage();
    LayOutRecords();
    PlaceBody(report_.BandOfType(rbSummary));
    FinishPage(true);
  }
  ResolvePageTexts();
  return out_;
}

void TQRLayout::LayOutRecords() {
  TQRBand* detail = report_.BandOfType(rbDetail);
  auto print_detail = [&] {
    // Both counters move before the bands are rendered, so band events and detail-number texts see
    // the number of the detail being printed, starting at 1.
    report_.record_number_ = ++context_.detail_no;
    PlaceBody(detail);
    for (int i = 0; i < report_.BandCount(); ++i)
      if (report_.Bands(i)->BandType() == rbSubDetail) PlaceBody(report_.Bands(i));
  };
  if (TDataSet* dataset = report_.DataSet()) {
    context_.detail_count = dataset->RecordCount();
    for (dataset->First(); !dataset->Eof(); dataset->Next()) print_detail();
  } else if (report_.OnNeedData) {
    while (true) {
      // Starts false on each round, so a handler that leaves it alone ends the report. The handler
      // is asked before each detail, the first included.
      bool more_data = false;
      report_.OnNeedData(&report_, more_data);
      if (!more_data) break;
      print_detail();
    }
  } else {
    context_.detail_count = 1;
    print_detail();
  }
}

void TQRLayout::StartPage() {
  const TQRPage& page = report_.Page();
  out_.pages.push_back({page.Width(), page.Length(), {}});
  context_.page_number = out_.PageCount();
  report_.page_number_ = context_.page_number;
  y_ = page.TopMargin();
  TQRBand* footer = report_.BandOfType(rbPageFooter);
  // On a portrait page 297 mm long with a 10 mm margin and a 15 mm footer, body bands must end by
  // 272 mm.
  footer_top_ = page.Length() - page.BottomMargin() - (footer ? footer->Height() : 0);
  body_started_ = false;

  BandImage image;
  // The flag is tested before RenderBand, so a header left off page 1 does not run its events
  // there.
  if ((context_.page_number > 1 || report_.FirstPageHeader()) &&
      RenderBand(report_.BandOfType(rbPageHeader), image)) {
    Put(image, y_);
    y_ += image.height;
  }
  if (context_.page_number == 1 && RenderBand(report_.BandOfType(rbTitle), image)) {
    Put(image, y_);
    y_ += image.height;
  }
  if (RenderBand(report_.BandOfType(rbColumnHeader), image)) {
    Put(image, y_);
    y_ += image.height;
  }
}

void TQRLayout::FinishPage(bool last) {
  // The footer's room stays reserved even here, because footer_top_ was set when the page started,
  // before anyone knew it was the last.
  if (last && !report_.LastPageFooter()) return;
  BandImage image;
  if (RenderBand(report_.BandOfType(rbPageFooter), image)) Put(image, footer_top_);
}

void TQRLayout::PlaceBody(TQRBand* band) {
  BandImage image;
  // Rendered before choosing the page, since the height is known only after wrapping. The band's
  // events therefore run once, even if the image then moves to a new page or is cut over several.
  if (!RenderBand(band, image)) return;
  // With nothing in the body yet, a new page would give no more room, and ForceNewPage would leave
  // a page without body. Otherwise, with the limit at 272, a 25 mm band at 250 would end at 275
  // and moves on.
  if (body_started_ &&
      (band->ForceNewPage() || y_ + image.height > footer_top_ + kEpsilon)) {
    FinishPage(false);
    StartPage();
  }
  // Taller than what is left of a fresh page: cut it, as long as cutting
  // makes progress (a picture taller than a page prints whole).
  while (y_ + image.height > footer_top_ + kEpsilon) {
    BandImage first, rest;
    Split(image, footer_top_ - y_, first, rest);
    // Without this check, an image that Split cannot shorten would start new pages forever.
    if (first.items.empty() || rest.height >= image.height - kEpsilon) break;
    Put(first, y_);
    FinishPage(false);
    StartPage();
    image = std::move(rest);
  }
  Put(image, y_);
  y_ += image.height;
  body_started_ = true;
}

void TQRLayout::Put(const BandImage& image, double top) {
  TQRPreparedPage& page = out_.pages.back();
  const double left = report_.Page().LeftMargin();
  for (size_t i = 0; i < image.items.size(); ++i) {
    // Works on a copy, shifting band coordinates to page coordinates. Page texts are remembered by
    // page and item index rather than by pointer, because both vectors still grow.
    TQRPreparedItem item = image.items[i];
    item.left += left;
    item.top += top;
    if (image.page_sources[i])
      page_texts_.push_back({out_.PageCount() - 1, page.items.size(), image.page_sources[i]});
    page.items.push_back(std::move(item));
  }
}

// Items ending above the cut go to first, the others to rest, moved up by the cut but not above 0.
// Text crossing the cut is divided between lines: with the cut at 12, a text at 2 with four 5 mm
// lines keeps two lines in first and puts two at the top of rest. Each part's height is the lowest
// edge of its items, so blank space at the band's bottom is dropped.
void TQRLayout::Split(const BandImage& image, double cut, BandImage& first, BandImage& rest) {
  first = {};
  rest = {};
  auto add = [](BandImage& to, TQRPreparedItem item, const TQRSysData* source) {
    to.height = std::max(to.height, item.top + item.height);
    to.items.push_back(std::move(item));
    to.page_sources.push_back(source);
  };
  for (size_t i = 0; i < image.items.size(); ++i) {
    const TQRPreparedItem& item = image.items[i];
    const TQRSysData* source = image.page_sources[i];
    if (item.top + item.height <= cut + kEpsilon) {
      add(first, item, source);
      continue;
    }
    TQRPreparedItem moved = item;
    moved.top = std::max(0.0, item.top - cut);
    if (item.top < cut && item.kind == TQRPreparedItem::Text && item.line_height > 0) {
      size_t fit = static_cast<size_t>(std::floor((cut - item.top) / item.line_height + kEpsilon));
      fit = std::min(fit, item.lines.size());
      if (fit > 0) {
        TQRPreparedItem head = item;
        head.lines.assign(item.lines.begin(), item.lines.begin() + fit);
        head.height = fit * item.line_height;
        add(first, std::move(head), source);
        moved.lines.erase(moved.lines.begin(), moved.lines.begin() + fit);
        moved.height = moved.lines.size() * item.line_height;
        if (moved.lines.empty()) continue;
      }
    }
    add(rest, std::move(moved), source);
  }
}

void TQRLayout::ResolvePageTexts() {
  context_.page_count = out_.PageCount();
  const TQRPage& page = report_.Page();
  for (const PageText& pending : page_texts_) {
    TQRPreparedItem& item = out_.pages[pending.page].items[pending.item];
    context_.page_number = pending.page + 1;
    // The text is laid out again because its width may change with the number, which moves
    // right-aligned and centred texts. Top and height stay, as the bands are already stacked. The
    // source controls are held by pointer until now, so event handlers must not free them during
    // the layout.
    TQRPreparedItem fresh =
        TextItem(*pending.source, pending.source->PrintText(context_), page.PrintableWidth());
    item.lines = fresh.lines;
    item.left = fresh.left + page.LeftMargin();
    item.width = fresh.width;
  }
  report_.page_number_ = context_.page_count;
}

bool TQRLayout::RenderBand(TQRBand* band, BandImage& image) {
  image = {};
  if (!band || !band->Enabled()) return false;
  bool print_band = true;
  // Runs before height and controls are read, so the handler can change captions, sizes or
  // visibility for this printing. If it refuses, the band takes no space, but AfterPrint is still
  // called, with false.
  if (band->BeforePrint) band->BeforePrint(band, print_band);
  if (print_band) {
    image.height = band->Height();
    for (const TQRPrintable* control : band->ControlList())
      if (control->Enabled()) AddControl(control, band->Width(), band->Height(), image);
  }
  if (band->AfterPrint) band->AfterPrint(band, print_band);
  return print_band;
}

// Adds one item and its page source together, as the two vectors must stay parallel; a control
// that prints nothing adds neither. In a 10 mm band, a text growing from 5 to 15 mm makes the band
// 20 mm high. With several stretching texts the tallest result counts, not the sum.
void TQRLayout::AddControl(const TQRPrintable* control, double band_width, double band_height,
                           BandImage& image) {
  const TQRSysData* page_source = nullptr;
  TQRPreparedItem item;
  if (auto* label = dynamic_cast<const TQRCustomLabel*>(control)) {
    item = TextItem(*label, label->PrintText(context_), band_width);
    auto* sys = dynamic_cast<const TQRSysData*>(control);
    // The page number has to wait as well, because the band may move to another page after it is
    // rendered.
    if (sys && (sys->NeedsPageCount() || sys->Data() == qrsPageNumber)) page_source = sys;
    // Stretching text makes the band taller by as much as it grew, so the
    // space below it on the band stays.
    if (item.height > control->Height() + kEpsilon)
      image.height = std::max(image.height, band_height + item.height - control->Height());
  } else if (auto* picture = dynamic_cast<const TQRImage*>(control)) {
    std::string bytes = picture->PictureBytes();
    if (bytes.empty()) return;
    item.kind = TQRPreparedItem::Image;
    // Shared, so the item copies made by Put and Split do not duplicate the picture's bytes.
    item.picture = std::make_shared<const std::string>(std::move(bytes));
    item.stretch = picture->Stretch();
    item.center = picture->Center();
    item.left = control->Left();
    item.top = control->Top();
    item.width = control->Width();
    item.height = control->Height();
  } else if (auto* shape = dynamic_cast<const TQRShape*>(control)) {
    item.kind = TQRPreparedItem::Shape;
    item.shape = shape->Shape();
    item.pen_width = shape->PenWidth();
    item.dotted = shape->Dotted();
    item.left = control->Left();
    item.top = control->Top();
    item.width = control->Width();
    item.height = control->Height();
  } else {
    return;
  }
  item.name = control->Name();
  image.items.push_back(std::move(item));
  image.page_sources.push_back(page_source);
}

TQRPreparedItem TQRLayout::TextItem(const TQRCustomLabel& label, const std::string& text,
                                    double band_width) {
  TQRPreparedItem item;
  item.kind = TQRPreparedItem::Text;
  item.name = label.Name();
  item.font = label.Font();
  item.alignment = label.Alignment();
  item.top = label.Top();
  item.left = label.Left();
  item.width = label.Width();

  const std::string clean = qrtext::CleanText(text);
  const qrtext::FontMetrics metrics = measurer_.Metrics(label.Font());
  item.line_height = metrics.line_height;
  item.lines = label.WordWrap() ? measurer_.Wrap(label.Font(), clean, label.Width())
                                : qrtext::SplitLines(clean);

  // The box shrinks or grows to the widest line while the aligned edge stays put. For a label at
  // 20, 30 wide, with a 12 mm text, right alignment gives left 38 and centring gives 29.
  if (label.AutoSize() && !label.WordWrap()) {
    double text_width = 0;
    for (const std::string& line : item.lines)
      text_width = std::max(text_width, measurer_.Width(label.Font(), line));
    if (label.Alignment() == taRightJustify)
      item.left = label.Right() - text_width;
    else if (label.Alignment() == taCenter)
      item.left = label.Left() + (label.Width() - text_width) / 2;
    item.width = text_width;
  }
  // Comes after AutoSize because it uses the final width, and it replaces the left position found
  // above.
  if (label.AlignToBand()) {
    if (label.Alignment() == taLeftJustify) item.left = 0;
    else if (label.Alignment() == taRightJustify) item.left = band_width - item.width;
    else item.left = (band_width - item.width) / 2;
  }

  const double natural = item.lines.size() * metrics.line_height;
  if (label.WordWrap() && label.AutoStretch()) {
    item.height = std::max(label.Height(), natural);
  } else {
    // Fixed height: the lines that fit (one at least) are printed.
    item.height = label.Height();
    // The 0.05 forgives a label slightly too short for its last line: 9.9 mm with 5 mm lines is
    // 1.98, which still prints two.
    size_t fit = std::max<size_t>(
        1, static_cast<size_t>(std::floor(label.Height() / metrics.line_height + 0.05)));
    if (item.lines.size() > fit) item.lines.resize(fit);
  }
  return item;
}
