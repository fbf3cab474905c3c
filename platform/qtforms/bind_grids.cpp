// Binders of the grids (binder.h): the DB grid and the cx grid's focused
// view, each a table over a GridModel of its data set, with the cx view's
// band captions and footer summaries. Both keep the table's current cell on
// the data set's record and the focused column; the table stands for the grid.
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/forms/cx_grid.h"
#include "platform/forms/grids.h"
#include "platform/qtforms/band_header.h"
#include "platform/qtforms/binder.h"
#include "platform/qtforms/grid_model.h"
#include "platform/qtforms/qt_text.h"

namespace qtforms {
namespace {

// Shares the frame of both grids: Create builds the table in a holder and lets Wire attach the
// model and the clicks, and Sync refreshes the model, lets SyncView update the rest and then moves
// the current cell. Since b.inner is the table, the default focus and look go to it and not to the
// holder.
class GridBinding : public Binder {
 public:
  void Create(Renderer& renderer, Binding& b, QWidget* parent) const override {
    auto* holder = new QWidget(parent);
    auto* box = new QVBoxLayout(holder);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    auto* table = new QTableView(holder);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows share one fixed height, the font's height plus 6: a 16 pixel font gives rows of 22.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setWordWrap(false);
    box->addWidget(table);
    // Called once the table is in the box, so Wire can put widgets above it by inserting at 0 and
    // below it by appending.
    GridModel* model = Wire(renderer, b, table, box);
    // setModel does not take ownership, so the table is made the parent that deletes the model.
    model->setParent(table);
    b.model = model;
    b.widget = holder;
    b.inner = table;
  }

  void Sync(Renderer&, Binding& b) const override {
    auto* model = static_cast<GridModel*>(b.model);
    auto* table = static_cast<QTableView*>(b.inner.data());
    if (!model || !table) return;
    // Refresh comes first because SyncView reads the model's columns. Its result limits the
    // setting of widths to resets, so a width the person has dragged survives the other syncs.
    bool reset = model->Refresh();
    int column = SyncView(b, model, table, reset);
    TDataSet* ds = model->DataSet();
    // Record numbers start at 1 and rows at 0: record 5 is row 4. Without a current record the
    // table's cell is left where it is.
    if (ds && ds->RecNo() > 0) {
      int row = ds->RecNo() - 1;
      model->EnsureFetched(row);
      // Keeps the column within the model: section 7 of 5 columns becomes 4, and with no columns
      // it becomes 0, which the validity test below is there to catch.
      QModelIndex current = model->index(row, std::min(column, std::max(model->columnCount() - 1, 0)));
      if (current.isValid() && table->currentIndex() != current) {
        // Setting the current index emits no clicked signal, so following the data set does not
        // come back as a cell click.
        table->setCurrentIndex(current);
        table->scrollTo(current);
        model->headerDataChanged(Qt::Vertical, 0, model->rowCount() - 1);
      }
    }
  }

  QWidget* ShownWidget(const Binding& b) const override { return b.inner; }

  // The widget outlives the control until the event loop runs, and its model must not read the
  // control in that time.
  void Release(Binding& b) const override {
    if (auto* model = static_cast<GridModel*>(b.model)) model->Detach();
  }

 protected:
  // The grid's model on the table, the person's clicks wired to the grid.
  virtual GridModel* Wire(Renderer& renderer, Binding& b, QTableView* table, QVBoxLayout* box) const = 0;
  // What the grid shows besides its rows (column widths after a reset,
  // bands, footer); returns the table section of the focused column.
  virtual int SyncView(Binding& b, GridModel* model, QTableView* table, bool reset) const = 0;
};

class DBGridBinding : public GridBinding {
 protected:
  GridModel* Wire(Renderer& renderer, Binding& b, QTableView* table, QVBoxLayout*) const override {
    auto* grid = static_cast<TDBGrid*>(b.control);
    auto* model = new GridModel(grid);
    Renderer* self = &renderer;
    table->setModel(model);
    table->horizontalHeader()->setSectionsClickable(true);
    // The handlers hold plain pointers to the grid and the model; the table as context object ends
    // the connections when it is destroyed.
    QObject::connect(table->horizontalHeader(), &QHeaderView::sectionClicked, table, [self, grid, model](int section) {
      int column = model->ColumnAt(section);
      self->Act(grid, [grid, column] { grid->UserTitleClick(column); });
    });
    QObject::connect(table, &QTableView::clicked, table, [self, grid, model](const QModelIndex& i) {
      // Column and record number are worked out before Act, so the action carries plain numbers
      // and not an index that a model reset would invalidate. Row 4 is sent as record 5.
      int column = model->ColumnAt(i.column());
      int rec_no = i.row() + 1;
      self->Act(grid, [grid, rec_no, column] { grid->UserCellClick(rec_no, column); });
    });
    QObject::connect(table, &QTableView::doubleClicked, table,
                     [self, grid](const QModelIndex&) { self->Act(grid, [grid] { grid->UserDblClick(); }); });
    table->verticalHeader()->setVisible(grid->Options().count(dgIndicator) > 0);
    table->horizontalHeader()->setVisible(grid->Options().count(dgTitles) > 0);
    return model;
  }

  int SyncView(Binding& b, GridModel* model, QTableView* table, bool reset) const override {
    auto* grid = static_cast<TDBGrid*>(b.control);
    if (reset)
      for (int s = 0; s < model->columnCount(); ++s) {
        int column = model->ColumnAt(s);
        if (column < 0) continue;
        // A field's display width counts characters; a width set on the column, pixels.
        int width = grid->Columns()[column]->Width();
        // Widths up to 60 are taken as characters. With an average character of 7 pixels, 10
        // becomes 82; a title 90 pixels wide then raises it to 114. The result is held between 40
        // and 400, so 60 characters, 432 pixels, ends at 400.
        if (width <= 60) width = width * table->fontMetrics().averageCharWidth() + 12;
        QString title = model->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
        width = std::max(width, table->fontMetrics().horizontalAdvance(title) + 24);
        table->setColumnWidth(s, std::clamp(width, 40, 400));
      }
    // A selected column that has no section falls back to the first one.
    return std::max(model->SectionOf(grid->SelectedIndex()), 0);
  }
};

// The cx grid shows its focused view; a grid with none shows an empty table.
class CxGridBinding : public GridBinding {
 protected:
  GridModel* Wire(Renderer& renderer, Binding& b, QTableView* table, QVBoxLayout* box) const override {
    auto* cx = static_cast<TcxGrid*>(b.control);
    TcxGridTableView* view = cx->FocusedView();
    // The cast picks the constructor: a bare nullptr would fit the one for TDBGrid as well.
    auto* model = view ? new GridModel(view) : new GridModel(static_cast<TcxGridTableView*>(nullptr));
    table->setModel(model);
    table->verticalHeader()->setVisible(false);
    // Without a view there are no clicks to wire, and b.bands and b.footer stay unset; SyncView
    // returns early in the same case.
    if (!view) return model;
    Renderer* self = &renderer;
    table->horizontalHeader()->setVisible(view->OptionsView().Header);
    QObject::connect(table->horizontalHeader(), &QHeaderView::sectionClicked, table,
                     [self, cx, view, model](int section) {
                       TcxCustomGridColumn* column = model->CxColumnAt(section);
                       if (column) self->Act(cx, [view, column] { view->UserHeaderClick(column); });
                     });
    QObject::connect(table, &QTableView::clicked, table, [self, cx, view, model](const QModelIndex& i) {
      TcxCustomGridColumn* column = model->CxColumnAt(i.column());
      int row = i.row();
      // The grid takes the focus before the click is handled, but only on a visible form. Unlike
      // the DB grid's record number, the row is passed counting from 0.
      self->Act(cx, [cx, view, row, column] {
        if (cx->CanFocus() && cx->ParentForm() && cx->ParentForm()->Visible())
          InvokeEvent(cx, [cx] { cx->SetFocus(); });
        view->UserCellClick(row, column);
      });
    });
    QObject::connect(table, &QTableView::doubleClicked, table,
                     [self, cx, view](const QModelIndex&) { self->Act(cx, [view] { view->UserDblClick(); }); });
    QWidget* holder = table->parentWidget();
    // Only a banded view gets a band header, so SyncView may take a set b.bands as proof of the
    // view's type when it casts.
    if (auto* banded = dynamic_cast<TcxGridDBBandedTableView*>(view)) {
      auto* bands = new BandHeader(table, model, banded, holder);
      box->insertWidget(0, bands);
      b.bands = bands;
    }
    auto* footer = new QLabel(holder);
    footer->setFrameShape(QFrame::StyledPanel);
    footer->setVisible(false);
    box->addWidget(footer);
    b.footer = footer;
    return model;
  }

  int SyncView(Binding& b, GridModel* model, QTableView* table, bool reset) const override {
    TcxGridTableView* view = static_cast<TcxGrid*>(b.control)->FocusedView();
    if (!view) return 0;
    // These widths are used as they are, with none of the DB grid's conversion from characters.
    if (reset)
      for (int s = 0; s < model->columnCount(); ++s)
        if (TcxCustomGridColumn* col = model->CxColumnAt(s)) table->setColumnWidth(s, col->Width());
    int column = 0;
    if (view->FocusedColumn()) column = std::max(model->SectionOf(view->FocusedColumn()->Index()), 0);
    if (auto* bands = static_cast<BandHeader*>(b.bands.data())) {
      auto* banded = static_cast<TcxGridDBBandedTableView*>(view);
      bool shown = view->OptionsView().Header && banded->BandCount() > 0;
      // isHidden is the widget's own flag and holds even while the window is not on screen; when
      // it equals shown, the state has to be switched.
      if (bands->isHidden() == shown) bands->setVisible(shown);
      if (shown) bands->Refresh();
    }
    if (b.footer) {
      bool shown = view->OptionsView().Footer && !view->DataController().FooterSummaryItems().empty();
      if (b.footer->isVisible() != shown) b.footer->setVisible(shown);
      // The dirty mark is asked for only while the footer is shown, so a change made while it is
      // hidden is still there to be picked up later.
      if (shown && model->TakeFooterDirty()) {
        // An item with a column is prefixed by its caption: "Total" and "12" give "Total: 12". An
        // item without one shows its text alone.
        QStringList parts;
        for (const auto& item : view->DataController().FooterSummaryItems())
          parts << Q((item->Column() ? item->Column()->Caption() + ": " : std::string()) + item->Text());
        static_cast<QLabel*>(b.footer.data())->setText(parts.join(QStringLiteral("    ")));
      }
    }
    return column;
  }
};

const DBGridBinding kDBGrid{};
const CxGridBinding kCxGrid{};

}  // namespace

const Binder& DBGridBinder() { return kDBGrid; }
const Binder& CxGridBinder() { return kCxGrid; }

}  // namespace qtforms
