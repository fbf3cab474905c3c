// The layout of a container's child controls (renderer.h): aligned controls,
// placed controls, then rows for controls the form's code did not place; and
// the layout of one row of fields, its controls side by side.
#include <QLabel>
#include <QWidgetItem>

#include <algorithm>

#include "platform/forms/cx_grid.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"
#include "platform/forms/list_box.h"
#include "platform/forms/page_controls.h"
#include "platform/forms/std_controls.h"
#include "platform/qtforms/renderer.h"

namespace qtforms {
namespace {

constexpr int kSpacing = 6;
constexpr int kMargin = 6;
constexpr int kLeastGrowingHeight = 40;

bool IsButton(const TControl* c) {
  return dynamic_cast<const TButton*>(c) || dynamic_cast<const TSpeedButton*>(c);
}
bool IsLabel(const TControl* c) { return dynamic_cast<const TLabel*>(c) != nullptr; }
bool IsFieldRow(const TControl* c) { return dynamic_cast<const TRowPanel*>(c) != nullptr; }
// The layout of a row of fields shown by `item`, or nullptr.
ModelLayout* FieldsOf(const TControl* c, const QLayoutItem* item) {
  if (!IsFieldRow(c) || !item->widget()) return nullptr;
  return dynamic_cast<ModelLayout*>(item->widget()->layout());
}
// Controls that take what height is left over in the rows.
bool Expands(const TControl* c) {
  if (IsFieldRow(c)) return false;
  return dynamic_cast<const TMemo*>(c) || dynamic_cast<const TDBGrid*>(c) ||
         dynamic_cast<const TcxGrid*>(c) || dynamic_cast<const TListBox*>(c) ||
         dynamic_cast<const TPageControl*>(c) ||
         (dynamic_cast<const TWinControl*>(c) && !dynamic_cast<const TCheckBox*>(c) &&
          static_cast<const TWinControl*>(c)->ControlCount() > 0 &&
          !dynamic_cast<const TToolBar*>(c));
}
// Controls that keep their natural width in a row.
bool KeepsWidth(const TControl* c) {
  return IsButton(c) || dynamic_cast<const TCheckBox*>(c) ||
         dynamic_cast<const TRadioButton*>(c);
}
// A lookup's button (no caption or "...") or a data-aware text: they sit
// beside the edit before them, as the edit's lookup and its description.
bool Accompanies(const TControl* c) {
  if (auto* b = dynamic_cast<const TSpeedButton*>(c)) return b->Caption().empty() || b->Caption() == "...";
  return dynamic_cast<const TDBText*>(c) != nullptr;
}
bool Placed(const TControl* c) {
  return c->Align() == alNone && c->Width() > 0 && c->Height() > 0;
}

// A control's item: a row of fields with nothing shown counts as hidden.
class ControlItem : public QWidgetItem {
 public:
  using QWidgetItem::QWidgetItem;
  bool isEmpty() const override {
    if (QWidgetItem::isEmpty()) return true;
    auto* fields = dynamic_cast<const ModelLayout*>(widget()->layout());
    return fields && !fields->TakesRoom();
  }
};

}  // namespace

ModelLayout::ModelLayout(QWidget* parent, Flow flow)
    : QLayout(parent), flow_(flow), horizontal_(flow == Flow::Line) {
  setContentsMargins(0, 0, 0, 0);
}

bool ModelLayout::TakesRoom() const {
  if (flow_ != Flow::Fields) return true;
  return !Shown().empty();
}

int ModelLayout::LeadHint() const {
  if (flow_ != Flow::Fields) return 0;
  const std::vector<const Item*> order = Shown();
  if (order.empty()) return 0;
  const Item* first = order.front();
  if (IsLabel(first->control)) return first->item->sizeHint().width();
  if (const ModelLayout* inner = FieldsOf(first->control, first->item)) return inner->LeadHint();
  return 0;
}

void ModelLayout::SetLead(int width) {
  if (width == lead_) return;
  lead_ = width;
  if (geometry().isValid()) Arrange(geometry(), true);
}

ModelLayout::~ModelLayout() {
  for (Item& i : items_) delete i.item;
}

void ModelLayout::AddControl(TControl* control, QWidget* widget) {
  addChildWidget(widget);
  items_.push_back({control, new ControlItem(widget)});
  invalidate();
}

void ModelLayout::RemoveControl(TControl* control) {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].control == control) {
      delete items_[i].item;
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
      invalidate();
      return;
    }
}

void ModelLayout::addItem(QLayoutItem* item) { items_.push_back({nullptr, item}); }

int ModelLayout::count() const { return static_cast<int>(items_.size()); }

QLayoutItem* ModelLayout::itemAt(int index) const {
  return index >= 0 && index < count() ? items_[index].item : nullptr;
}

QLayoutItem* ModelLayout::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  QLayoutItem* item = items_[index].item;
  items_.erase(items_.begin() + index);
  return item;
}

QSize ModelLayout::sizeHint() const { return Arrange(QRect(0, 0, 0, 0), false); }

QSize ModelLayout::minimumSize() const { return QSize(0, 0); }

void ModelLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  Arrange(rect, true);
}

// The items shown, in model order: sorted as the parent holds its controls.
std::vector<const ModelLayout::Item*> ModelLayout::Shown() const {
  std::vector<const Item*> order;
  for (const Item& i : items_)
    if (i.control && !i.item->isEmpty()) order.push_back(&i);
  if (!order.empty() && order.front()->control->Parent()) {
    TWinControl* parent = order.front()->control->Parent();
    auto pos = [parent](const TControl* c) {
      for (int k = 0; k < parent->ControlCount(); ++k)
        if (parent->Controls(k) == c) return k;
      return parent->ControlCount();
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](const Item* a, const Item* b) { return pos(a->control) < pos(b->control); });
  }
  return order;
}

// Places the items in `rect` (when `apply`) and returns the size they need.
QSize ModelLayout::Arrange(const QRect& rect, bool apply) const {
  const std::vector<const Item*> order = Shown();
  if (flow_ == Flow::Fields) return ArrangeFields(order, rect, apply);
  QRect client = rect;
  int need_w = 0, need_h = 0;   // what aligned and placed controls need
  int top_h = 0, side_w = 0;
  auto hint = [](const Item* i) { return i->item->sizeHint(); };
  auto height_of = [&](const Item* i) {
    return i->control->Height() > 0 ? i->control->Height() : hint(i).height();
  };
  auto width_of = [&](const Item* i) {
    return i->control->Width() > 0 ? i->control->Width() : hint(i).width();
  };
  auto place = [&](const Item* i, const QRect& r) {
    if (!apply) return;
    i->item->setGeometry(r);
  };
  for (TAlign align : {alTop, alBottom, alLeft, alRight}) {
    for (const Item* i : order) {
      if (i->control->Align() != align) continue;
      if (align == alTop || align == alBottom) {
        int h = height_of(i);
        need_w = std::max(need_w, hint(i).width());
        top_h += h;
        if (align == alTop) {
          place(i, QRect(client.left(), client.top(), client.width(), h));
          client.setTop(client.top() + h);
        } else {
          place(i, QRect(client.left(), client.bottom() - h + 1, client.width(), h));
          client.setBottom(client.bottom() - h);
        }
      } else {
        int w = width_of(i);
        side_w += w;
        need_h = std::max(need_h, hint(i).height());
        if (align == alLeft) {
          place(i, QRect(client.left(), client.top(), w, client.height()));
          client.setLeft(client.left() + w);
        } else {
          place(i, QRect(client.right() - w + 1, client.top(), w, client.height()));
          client.setRight(client.right() - w);
        }
      }
    }
  }
  int center_w = 0, center_h = 0;
  for (const Item* i : order)
    if (i->control->Align() == alClient) {
      place(i, client);
      center_w = std::max(center_w, hint(i).width());
      center_h = std::max(center_h, hint(i).height());
    }
  int placed_w = 0, placed_h = 0;
  for (const Item* i : order) {
    if (!Placed(i->control)) continue;
    const TControl* c = i->control;
    place(i, QRect(rect.left() + c->Left(), rect.top() + c->Top(), c->Width(), c->Height()));
    placed_w = std::max(placed_w, c->Left() + c->Width());
    placed_h = std::max(placed_h, c->Top() + c->Height());
  }
  // The rest, in rows within what the aligned controls left.
  std::vector<std::vector<const Item*>> rows;
  for (size_t k = 0; k < order.size(); ++k) {
    const Item* i = order[k];
    if (i->control->Align() != alNone || Placed(i->control)) continue;
    if (horizontal_) {
      if (rows.empty()) rows.emplace_back();
      rows.back().push_back(i);
      continue;
    }
    const TControl* previous = rows.empty() || rows.back().empty() ? nullptr : rows.back().back()->control;
    bool joins = previous && !IsFieldRow(previous) && !IsFieldRow(i->control) &&
                 ((IsButton(i->control) && IsButton(previous)) ||
                  (IsLabel(previous) && rows.back().size() == 1 && !IsLabel(i->control) &&
                   !IsButton(i->control) && !Expands(i->control)) ||
                  (Accompanies(i->control) && !IsLabel(previous) && !Expands(previous) &&
                   (!IsButton(previous) || Accompanies(previous))));
    if (joins) rows.back().push_back(i);
    else rows.push_back({i});
  }
  int label_w = 0;
  // Labels leading a row share one width, so their controls line up.
  auto leads = [&](const std::vector<const Item*>& row, const Item* i) {
    return row.size() >= 2 && i == row[0] && IsLabel(i->control);
  };
  // A row of fields: its leading label's width, and the width it needs with
  // the shared one.
  auto lead_of = [](const Item* i) {
    const ModelLayout* fields = FieldsOf(i->control, i->item);
    return fields ? fields->LeadHint() : 0;
  };
  auto width_with_lead = [&](const Item* i) {
    const int lead = lead_of(i);
    return hint(i).width() + (lead > 0 ? label_w - lead : 0);
  };
  for (const auto& row : rows) {
    if (leads(row, row[0])) label_w = std::max(label_w, hint(row[0]).width());
    label_w = std::max(label_w, lead_of(row[0]));
  }
  int flow_w = 0, flow_h = 0, expanding = 0;
  std::vector<int> row_h(rows.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    int w = 0, h = 0;
    for (const Item* i : rows[r]) {
      w += (leads(rows[r], i) ? label_w : width_with_lead(i)) + kSpacing;
      h = std::max(h, height_of(i));
      if (Expands(i->control)) ++expanding;
    }
    row_h[r] = h;
    flow_w = std::max(flow_w, w);
    flow_h += h + kSpacing;
  }
  if (!rows.empty()) {
    flow_w += 2 * kMargin;
    flow_h += 2 * kMargin - kSpacing;
  }
  if (apply && !rows.empty()) {
    QRect area = client.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    auto grows = [&](size_t r) {
      return std::any_of(rows[r].begin(), rows[r].end(), [](const Item* i) { return Expands(i->control); });
    };
    // What a growing row (pages, panels, grids, memos) may shrink to.
    auto least = [&](size_t r) { return std::min(row_h[r], kLeastGrowingHeight); };
    int extra = std::max(0, area.height() - (flow_h - 2 * kMargin));
    int rows_expanding = 0, least_h = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
      rows_expanding += grows(r) ? 1 : 0;
      least_h += (grows(r) ? least(r) : row_h[r]) + kSpacing;
    }
    // Rows that do not fit the height the form gives them, even with the
    // growing ones shrunk, wrap into columns side by side (a form sized
    // smaller than its rows need).
    const bool wraps = !horizontal_ && area.height() > 0 && least_h - kSpacing > area.height();
    // Each row's column, top and height. A growing row gets no more than the
    // height left below it (in its column), so what it holds wraps inside it
    // instead of leaving the window.
    struct Place {
      int column, y, h;
    };
    std::vector<Place> places(rows.size());
    int column = 0, y = area.top();
    for (size_t r = 0; r < rows.size(); ++r) {
      int h = row_h[r] + (grows(r) && rows_expanding ? extra / rows_expanding : 0);
      if (!wraps) {
        if (grows(r)) {
          int after = 0;
          for (size_t k = r + 1; k < rows.size(); ++k) after += row_h[k] + kSpacing;
          h = std::max(std::min(h, area.bottom() + 1 - y - after), least(r));
        }
      } else {
        if (y > area.top() && y + (grows(r) ? least(r) : h) - 1 > area.bottom()) {
          ++column;
          y = area.top();
        }
        if (grows(r)) h = std::max(std::min(h, area.bottom() + 1 - y), least(r));
      }
      places[r] = {column, y, h};
      y += h + kSpacing;
    }
    const int columns = places.back().column + 1;
    const int column_w = (area.width() - (columns - 1) * 2 * kSpacing) / columns;
    for (size_t r = 0; r < rows.size(); ++r) {
      const int column_left = area.left() + places[r].column * (column_w + 2 * kSpacing);
      const int column_right = columns > 1 ? column_left + column_w - 1 : area.right();
      const int h = places[r].h;
      int x = column_left;
      for (size_t k = 0; k < rows[r].size(); ++k) {
        const Item* i = rows[r][k];
        int w;
        bool last = k + 1 == rows[r].size();
        if (horizontal_ || IsButton(i->control) || KeepsWidth(i->control)) {
          w = width_of(i);
          if (!horizontal_ && !IsButton(i->control)) w = std::max(w, hint(i).width());
        } else if (leads(rows[r], i)) {
          w = label_w;
        } else {
          w = last ? column_right - x + 1 : hint(i).width();
        }
        int ih = horizontal_ ? area.height() : (grows(r) && Expands(i->control) ? h : height_of(i));
        if (ModelLayout* fields = FieldsOf(i->control, i->item); fields && lead_of(i) > 0) fields->SetLead(label_w);
        place(i, QRect(x, places[r].y, std::max(w, 0), std::max(ih, 0)));
        x += w + kSpacing;
      }
    }
  }
  (void)expanding;
  int w = std::max({need_w, side_w + std::max(center_w, flow_w), placed_w});
  int h = std::max({top_h + std::max({need_h, center_h, flow_h}), placed_h});
  return QSize(w, h);
}

// One row of fields, side by side in model order and centred on the row's
// height. The leading label takes the width the rows around give theirs; other
// labels, buttons and check boxes their own; an edit its width when the form
// gives one, else the widget's. Edits without a width of their own share what
// the row has left over; a row too narrow narrows its edits.
QSize ModelLayout::ArrangeFields(const std::vector<const Item*>& order, const QRect& rect, bool apply) const {
  constexpr int kLeastEditWidth = 16;
  const size_t n = order.size();
  std::vector<int> widths(n);
  std::vector<bool> shares(n), narrows(n);
  int row_h = 0, natural_w = 0;
  for (size_t k = 0; k < n; ++k) {
    const Item* i = order[k];
    const TControl* c = i->control;
    const QSize hint = i->item->sizeHint();
    const bool fixed = IsLabel(c) || IsButton(c) || KeepsWidth(c);
    int w = fixed || c->Width() <= 0 ? hint.width() : c->Width();
    if (ModelLayout* inner = FieldsOf(c, i->item)) {
      const int own = inner->LeadHint();
      if (k == 0 && apply && lead_ > 0 && own > 0) {
        inner->SetLead(lead_);
        w += lead_ - own;
      }
    } else if (k == 0 && IsLabel(c) && apply && lead_ > 0) {
      w = lead_;
    }
    widths[k] = w;
    narrows[k] = !fixed;
    shares[k] = !fixed && c->Width() <= 0 && !IsFieldRow(c);
    row_h = std::max(row_h, c->Height() > 0 && !IsFieldRow(c) ? c->Height() : hint.height());
    natural_w += w + (k > 0 ? kSpacing : 0);
  }
  if (!apply) return QSize(natural_w, row_h);
  int spare = rect.width() - natural_w;
  const auto count = [&](const std::vector<bool>& which) { return static_cast<int>(std::count(which.begin(), which.end(), true)); };
  if (spare > 0 && count(shares) > 0) {
    int left = count(shares);
    for (size_t k = 0; k < n; ++k)
      if (shares[k]) {
        const int part = spare / left--;
        widths[k] += part;
        spare -= part;
      }
  } else if (spare < 0) {
    int narrowable = 0;
    for (size_t k = 0; k < n; ++k)
      if (narrows[k]) narrowable += std::max(widths[k] - kLeastEditWidth, 0);
    int missing = std::min(-spare, narrowable);
    for (size_t k = 0; k < n && narrowable > 0; ++k)
      if (narrows[k]) {
        const int room = std::max(widths[k] - kLeastEditWidth, 0);
        const int cut = static_cast<int>(static_cast<long long>(missing) * room / narrowable);
        widths[k] -= cut;
        missing -= cut;
        narrowable -= room;
      }
  }
  int x = rect.left();
  for (size_t k = 0; k < n; ++k) {
    const Item* i = order[k];
    const int h = IsFieldRow(i->control) ? row_h
                  : i->control->Height() > 0 ? i->control->Height()
                                             : std::min(i->item->sizeHint().height(), row_h);
    i->item->setGeometry(QRect(x, rect.top() + (row_h - h) / 2, widths[k], h));
    x += widths[k] + kSpacing;
  }
  return QSize(natural_w, row_h);
}

}  // namespace qtforms
