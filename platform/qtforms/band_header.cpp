/*
 * Keeps a second, unclickable header above a table's titles, with one section for each run of
 * neighbouring visible columns that share a band. The table's own header is the source: when its
 * sections are resized or its geometry changes, Refresh walks the columns from left to right, adds
 * up their widths, then brings the captions and the section widths into line. Horizontal scrolling
 * takes a shorter path that only copies the titles' offset.
 */
#include "platform/qtforms/band_header.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include "platform/forms/cx_grid.h"
#include "platform/qtforms/grid_model.h"

namespace qtforms {

BandHeader::BandHeader(QTableView* table, GridModel* model, TcxGridDBBandedTableView* view, QWidget* parent)
    : QWidget(parent), table_(table), model_(model), view_(view) {
  auto* row = new QHBoxLayout(this);
  // The table's frame stands around its own titles: the bands line up inside it.
  row->setContentsMargins(table->frameWidth(), 0, table->frameWidth(), 0);
  row->setSpacing(0);
  header_ = new QHeaderView(Qt::Horizontal, this);
  header_->setObjectName(QStringLiteral("bandas"));
  header_->setModel(&bands_);
  header_->setSectionResizeMode(QHeaderView::Fixed);
  header_->setSectionsClickable(false);
  header_->setDefaultAlignment(Qt::AlignCenter);
  header_->setStretchLastSection(false);
  header_->setFocusPolicy(Qt::NoFocus);
  row->addWidget(header_);
  QHeaderView* titles = table->horizontalHeader();
  QObject::connect(titles, &QHeaderView::sectionResized, this, [this] { Refresh(); });
  QObject::connect(titles, &QHeaderView::geometriesChanged, this, [this] { Refresh(); });
  QObject::connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                   [this, titles] { header_->setOffset(titles->offset()); });
}

void BandHeader::Refresh() {
  // One header per run of neighbouring columns of one band (the view keeps
  // its visible columns band by band).
  struct Run {
    std::string caption;
    int width;
  };
  std::vector<Run> runs;
  QHeaderView* titles = table_->horizontalHeader();
  int last_band = -2;
  for (int v = 0; v < titles->count(); ++v) {
    int section = titles->logicalIndex(v);
    if (titles->isSectionHidden(section)) continue;
    auto* column = dynamic_cast<TcxGridDBBandedColumn*>(model_->CxColumnAt(section));
    int band = column ? column->Position().BandIndex : -1;
    int width = titles->sectionSize(section);
    // Hidden columns were skipped above, so they do not split a run. Columns of bands 0, 0, 1 with
    // widths 50, 70, 40 give two runs, 120 and 40.
    if (!runs.empty() && band == last_band) {
      runs.back().width += width;
      continue;
    }
    std::string caption = band >= 0 && band < view_->BandCount() ? view_->Bands(band)->Caption : std::string();
    runs.push_back({caption, width});
    last_band = band;
  }
  std::vector<std::string> captions;
  for (const Run& r : runs) captions.push_back(r.caption);
  // Dragging a title's edge calls this many times with the same captions. The model is cleared and
  // filled again only when the captions or their number differ; clearing drops the sections, so
  // the widths must be set after it.
  if (captions != shown_) {
    shown_ = captions;
    bands_.clear();
    bands_.setColumnCount(static_cast<int>(runs.size()));
    for (size_t i = 0; i < runs.size(); ++i)
      bands_.setHeaderData(static_cast<int>(i), Qt::Horizontal, QString::fromStdString(runs[i].caption));
  }
  for (size_t i = 0; i < runs.size(); ++i)
    if (header_->sectionSize(static_cast<int>(i)) != runs[i].width)
      header_->resizeSection(static_cast<int>(i), runs[i].width);
  header_->setOffset(titles->offset());
}

}  // namespace qtforms
