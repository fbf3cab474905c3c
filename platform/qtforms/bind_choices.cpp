// Binders of the choices (binder.h): check boxes, radio buttons and radio
// groups, combo boxes, lookup combos (their list read when it drops down) and
// list boxes. A press gives the control the model's focus first, as on the
// desktop, so that the click that follows is not lost to a sync.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>

#include <algorithm>

#include "platform/forms/list_box.h"
#include "platform/forms/lookup_combo.h"
#include "platform/forms/std_controls.h"
#include "platform/qtforms/binder.h"
#include "platform/qtforms/qt_text.h"

namespace qtforms {
namespace {

// Base of the choices that ask for focus on a press. The radio group does not use it: its inner
// buttons are what the user clicks, and their click handler sets the focus itself.
class ChoiceBinding : public Binder {
 public:
  PressAction OnPress() const override { return PressAction::Focus; }
};

// A list of texts in a field: the control's colour is the field's.
class ListChoiceBinding : public ChoiceBinding {
 public:
  bool IsField() const override { return true; }
};

class CheckBoxBinding : public ChoiceBinding {
 public:
  void Create(Renderer& renderer, Binding& b, QWidget* parent) const override {
    auto* box = new QCheckBox(parent);
    ClickIsUserClick(renderer, box, b.control);
    b.widget = box;
  }
  void Sync(Renderer&, Binding& b) const override {
    auto* box = static_cast<QCheckBox*>(b.widget.data());
    auto* model = static_cast<TCheckBox*>(b.control);
    if (box->text() != Q(model->Caption())) box->setText(Q(model->Caption()));
    // A grayed state is shown even when the user may not choose it. Without AllowGrayed the box
    // has three states only while the model is grayed, so later clicks switch between checked and
    // unchecked again.
    box->setTristate(model->AllowGrayed() || model->State() == cbGrayed);
    Qt::CheckState state = model->State() == cbChecked   ? Qt::Checked
                           : model->State() == cbGrayed ? Qt::PartiallyChecked
                                                        : Qt::Unchecked;
    if (box->checkState() != state) box->setCheckState(state);
  }
};

// Radio buttons are exclusive in the model, not in Qt.
class RadioButtonBinding : public ChoiceBinding {
 public:
  void Create(Renderer& renderer, Binding& b, QWidget* parent) const override {
    auto* radio = new QRadioButton(parent);
    // With Qt's exclusivity on, checking one button would uncheck its siblings, and the checked
    // one of several could not be unchecked by Sync. With it off, a click on a checked button
    // unchecks it in Qt, and Sync restores it from the model.
    radio->setAutoExclusive(false);
    ClickIsUserClick(renderer, radio, b.control);
    b.widget = radio;
  }
  void Sync(Renderer&, Binding& b) const override {
    auto* radio = static_cast<QRadioButton*>(b.widget.data());
    if (radio->text() != Q(b.control->Caption())) radio->setText(Q(b.control->Caption()));
    bool checked = static_cast<TRadioButton*>(b.control)->Checked();
    if (radio->isChecked() != checked) radio->setChecked(checked);
  }
};

// A radio group's buttons are built again when its items change, in the
// model's columns; clicking one focuses the group and selects the item.
class RadioGroupBinding : public Binder {
 public:
  void Create(Renderer&, Binding& b, QWidget* parent) const override {
    auto* group = new QGroupBox(parent);
    new QGridLayout(group);
    b.widget = group;
  }
  void Sync(Renderer& renderer, Binding& b) const override {
    auto* group = static_cast<QGroupBox*>(b.widget.data());
    auto* model = static_cast<TCustomRadioGroup*>(b.control);
    if (group->title() != Q(model->Caption())) group->setTitle(Q(model->Caption()));
    std::vector<std::string> items = ItemsOf(model->Items());
    // The buttons are rebuilt only when the texts differ from those last shown. The old ones are
    // deleted before the list is cleared, as it holds the only pointers to them here; deleting a
    // widget also takes it out of the grid.
    if (items != b.items) {
      b.items = items;
      for (QAbstractButton* button : b.buttons) delete button;
      b.buttons.clear();
      auto* grid = static_cast<QGridLayout*>(group->layout());
      int columns = std::max(model->Columns(), 1);
      // Rounded up, so that the items fit in the columns, filled from top to bottom. Seven items
      // in 3 columns give (7 + 2) / 3 = 3 per column, and item 4 goes to row 1, column 1. Five
      // items in 4 columns give 2 per column and leave the last column empty.
      int per_column = (static_cast<int>(items.size()) + columns - 1) / columns;
      Renderer* self = &renderer;
      for (size_t i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(Q(items[i]), group);
        radio->setAutoExclusive(false);
        radio->setFocusPolicy(Qt::NoFocus);
        int index = static_cast<int>(i);
        QObject::connect(radio, &QRadioButton::clicked, radio, [self, model, index] {
          self->Act(model, [model, index] {
            // Focus moves before the selection, and only when the group can take it and its form
            // is showing. Otherwise the item is still selected, without a change of focus.
            if (model->CanFocus() && model->ParentForm() && model->ParentForm()->Visible())
              InvokeEvent(model, [model] { model->SetFocus(); });
            model->UserSelect(index);
          });
        });
        grid->addWidget(radio, index % std::max(per_column, 1), index / std::max(per_column, 1));
        b.buttons.push_back(radio);
      }
    }
    // Runs at each sync, not just after a rebuild, because a click has already changed the Qt
    // button. An ItemIndex of -1 matches no button, so all are unchecked.
    for (size_t i = 0; i < b.buttons.size(); ++i) {
      bool checked = static_cast<int>(i) == model->ItemIndex();
      if (b.buttons[i]->isChecked() != checked) b.buttons[i]->setChecked(checked);
    }
  }
};

class ComboBoxBinding : public ListChoiceBinding {
 public:
  void Create(Renderer& renderer, Binding& b, QWidget* parent) const override {
    auto* combo = new QComboBox(parent);
    auto* model = static_cast<TComboBox*>(b.control);
    // Style and drop-down count are read here, when the widget is made; Sync does not look at them
    // again. At least one row is shown, even for a count of 0 or less.
    combo->setEditable(model->Style() != csDropDownList);
    combo->setMaxVisibleItems(std::max(model->DropDownCount(), 1));
    Renderer* self = &renderer;
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the index
    // that Sync sets does not come back as a selection.
    QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo, [self, model](int index) {
      self->Act(model, [model, index] { model->UserSelect(index); });
    });
    b.widget = combo;
  }
  void Sync(Renderer&, Binding& b) const override {
    auto* combo = static_cast<QComboBox*>(b.widget.data());
    auto* model = static_cast<TComboBox*>(b.control);
    if (std::vector<std::string> items = ItemsOf(model->Items()); items != b.items) {
      b.items = items;
      combo->clear();
      for (const std::string& item : items) combo->addItem(Q(item));
    }
    // The order matters. Refilling the list changes Qt's current index, so the index is set after
    // it; setting the index overwrites the edit text, so the model's text, which may match no
    // item, comes last.
    if (combo->currentIndex() != model->ItemIndex()) combo->setCurrentIndex(model->ItemIndex());
    if (combo->isEditable() && combo->currentText() != Q(model->Text())) combo->setEditText(Q(model->Text()));
  }
};

// The list is read when it drops down: the closed box shows the chosen text.
class LookupBox : public QComboBox {
 public:
  LookupBox(QWidget* parent, TDBLookupComboBox* lookup) : QComboBox(parent), lookup_(lookup) {}
  void showPopup() override {
    clear();
    for (const auto& [key, text] : lookup_->ListItems()) addItem(Q(text));
    // The closed box holds at most the chosen text, so the current row has to be found again in
    // the fresh list. A text that is not in it gives -1, and nothing is selected. All this must be
    // done before the base class opens the list.
    setCurrentIndex(findText(Q(lookup_->Text())));
    QComboBox::showPopup();
  }

 private:
  TDBLookupComboBox* lookup_;
};

class LookupComboBinding : public ListChoiceBinding {
 public:
  void Create(Renderer& renderer, Binding& b, QWidget* parent) const override {
    auto* lookup = static_cast<TDBLookupComboBox*>(b.control);
    auto* combo = new LookupBox(parent, lookup);
    Renderer* self = &renderer;
    QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo, [self, lookup, combo](int index) {
      // The text is taken at once, while the index still refers to the list that was dropped down;
      // a later Sync cuts the combo to one item. OnCloseUp runs after the selection, so its
      // handler finds the choice made.
      std::string text = S(combo->itemText(index));
      self->Act(lookup, [lookup, text] {
        lookup->UserSelectText(text);
        if (lookup->OnCloseUp) InvokeEvent(lookup, [lookup] { lookup->OnCloseUp(lookup); });
      });
    });
    b.widget = combo;
  }
  void Sync(Renderer&, Binding& b) const override {
    auto* combo = static_cast<QComboBox*>(b.widget.data());
    QString text = Q(static_cast<TDBLookupComboBox*>(b.control)->Text());
    // An open list is left alone, or a sync would empty it under the user. Once closed, the combo
    // is cut to a single item with the model's text: after a choice from 40 rows the count is not
    // 1, so the rows are dropped. Qt makes the first item added to an empty combo current, which
    // shows it.
    if (!combo->view()->isVisible() && (combo->count() != 1 || combo->itemText(0) != text)) {
      combo->clear();
      combo->addItem(text);
    }
  }
};

// The list's viewport takes the presses and the look; the list the focus.
class ListBoxBinding : public ListChoiceBinding {
 public:
  void Create(Renderer& renderer, Binding& b, QWidget* parent) const override {
    auto* list = new QListWidget(parent);
    auto* box = static_cast<TListBox*>(b.control);
    Renderer* self = &renderer;
    // Selection follows the press, not the release. Setting the row from Sync does not emit
    // itemPressed, so it causes no selection in the model.
    QObject::connect(list, &QListWidget::itemPressed, list, [self, box, list](QListWidgetItem* item) {
      int row = list->row(item);
      self->Act(box, [box, row] { box->UserSelect(row); });
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [self, box, list](QListWidgetItem* item) {
      int row = list->row(item);
      self->Act(box, [box, row] { box->UserDblClick(row); });
    });
    b.widget = list;
    b.inner = list->viewport();
  }
  void Sync(Renderer&, Binding& b) const override {
    auto* list = static_cast<QListWidget*>(b.widget.data());
    auto* model = static_cast<TListBox*>(b.control);
    if (std::vector<std::string> items = ItemsOf(model->Items()); items != b.items) {
      b.items = items;
      list->clear();
      for (const std::string& item : items) list->addItem(Q(item));
    }
    // Compared after the refill, because clearing the list loses its current row. An ItemIndex of
    // -1 leaves no row current.
    if (list->currentRow() != model->ItemIndex()) list->setCurrentRow(model->ItemIndex());
  }
  QWidget* FocusWidget(const Binding& b) const override { return b.widget; }
};

// Shared by all controls of a kind, which works because the binders are constant and keep the
// shown items and buttons in each control's Binding. As they live as long as the program, the
// functions below can hand out references to them.
const CheckBoxBinding kCheckBox{};
const RadioButtonBinding kRadioButton{};
const RadioGroupBinding kRadioGroup{};
const ComboBoxBinding kComboBox{};
const LookupComboBinding kLookupCombo{};
const ListBoxBinding kListBox{};

}  // namespace

const Binder& CheckBoxBinder() { return kCheckBox; }
const Binder& RadioButtonBinder() { return kRadioButton; }
const Binder& RadioGroupBinder() { return kRadioGroup; }
const Binder& ComboBoxBinder() { return kComboBox; }
const Binder& LookupComboBinder() { return kLookupCombo; }
const Binder& ListBoxBinder() { return kListBox; }

}  // namespace qtforms
