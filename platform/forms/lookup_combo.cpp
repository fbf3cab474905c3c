// The lookup combo box: the key held by the data field, its text looked up
// in the list data set, and the user's ways to choose a row.
#include "platform/forms/lookup_combo.h"

#include "platform/forms/application.h"
#include <algorithm>

#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"

namespace {

// Keys read from two data sets may differ in kind (1 and 1.0, 10 and "10").
bool SameKey(const Variant& a, const Variant& b) {
  // Null matches only Null, so an unset key never selects a row whose key is 0 or an empty text.
  if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
  if (a.IsNumeric() && b.IsNumeric()) return a.AsFloat() == b.AsFloat();
  return a.AsString() == b.AsString();
}

}  // namespace

// Follows the list data set so the shown text stays right.
class TDBLookupComboBox::ListLink : public TDataLink {
 public:
  explicit ListLink(TDBLookupComboBox* owner) : owner_(owner) {}

 protected:
  void DataEvent(TDataEvent event, TField*) override {
    // ListItems walks this same data set to find the text, so reacting to events during a walk
    // would start another walk from inside it.
    if (WalkingRecords(DataSet())) return;
    if (event == deDataSetChange || event == deUpdateState) owner_->Invalidate();
  }

 private:
  TDBLookupComboBox* owner_;
};

TDBLookupComboBox::TDBLookupComboBox(TComponent* owner)
    : TWinControl(owner), list_link_(new ListLink(this)) {
  SetTabStop(true);
  // A change in the bound data ends the typed search, since the typed prefix may no longer belong
  // to the shown row.
  link_.OnDataChange = [this] {
    search_.clear();
    Invalidate();
  };
}

TDBLookupComboBox::~TDBLookupComboBox() { delete list_link_; }

void TDBLookupComboBox::Invalidate() { TControl::SetText(Text()); }

void TDBLookupComboBox::SetDataSource(TDataSource* source) {
  link_.SetDataSource(source);
  Invalidate();
}

TDataSource* TDBLookupComboBox::ListSource() const { return list_link_->DataSource(); }

void TDBLookupComboBox::SetListSource(TDataSource* source) {
  list_link_->SetDataSource(source);
  Invalidate();
}

void TDBLookupComboBox::SetKeyField(const std::string& v) {
  key_field_ = v;
  Invalidate();
}

void TDBLookupComboBox::SetListField(const std::string& v) {
  list_field_ = v;
  Invalidate();
}

std::string TDBLookupComboBox::ShownListField() const {
  // Without a ';' find gives npos and substr keeps the whole text; "NOME;CODIGO" gives "NOME".
  return Trim(list_field_.substr(0, list_field_.find(';')));
}

Variant TDBLookupComboBox::KeyValue() const {
  // A field name alone makes the control bound: if the field can't be found the key is Null, not
  // the stored key_value_.
  if (!link_.FieldName().empty()) {
    TField* field = link_.Field();
    return field ? field->Value() : Variant::Null();
  }
  return key_value_;
}

void TDBLookupComboBox::SetKeyValue(const Variant& v) {
  key_value_ = v;
  Invalidate();
}

std::vector<std::pair<Variant, std::string>> TDBLookupComboBox::ListItems() const {
  std::vector<std::pair<Variant, std::string>> items;
  TDataSet* list = list_link_->DataSet();
  if (!list || key_field_.empty() || ShownListField().empty()) return items;
  TField* key = list->FindField(key_field_);
  TField* shown = list->FindField(ShownListField());
  if (!key || !shown) return items;
  WalkRecords(list, [&](int) {
    items.emplace_back(key->Value(), shown->DisplayText());
    return true;
  });
  return items;
}

std::string TDBLookupComboBox::Text() const {
  Variant key = KeyValue();
  if (key.IsNull()) return {};
  for (const auto& [k, text] : ListItems())
    if (SameKey(k, key)) return text;
  return {};
}

bool TDBLookupComboBox::Choose(const Variant& key) {
  if (!link_.FieldName().empty()) {
    TField* field = link_.Field();
    // Edit() comes before the write, so a refusal leaves the field untouched and fires no Click.
    if (!field || !link_.Edit()) return false;
    // Choosing the key already held skips the write but still reaches Click; the unbound branch
    // below returns before it.
    if (!SameKey(field->Value(), key)) field->SetValue(key);
  } else {
    if (SameKey(key_value_, key)) return true;
    key_value_ = key;
    Invalidate();
  }
  Click();
  return true;
}

bool TDBLookupComboBox::UserSelectKey(const Variant& key) {
  bool done = false;
  InvokeEvent(this, [&] {
    for (const auto& item : ListItems())
      if (SameKey(item.first, key)) {
        // Passes on the list's own key rather than the caller's, so a request for "10" stores the
        // number 10 if that is what the list holds.
        done = Choose(item.first);
        if (done && OnCloseUp) OnCloseUp(this);
        return;
      }
  });
  return done;
}

bool TDBLookupComboBox::UserSelectText(const std::string& list_text) {
  for (const auto& item : ListItems())
    if (item.second == list_text) return UserSelectKey(item.first);
  return false;
}

void TDBLookupComboBox::KeyDownDefault(WORD& key, TShiftState shift) {
  if (key != VK_DOWN && key != VK_UP) return;
  const bool up = key == VK_UP;
  // The arrow counts as handled even when the list turns out to be empty.
  key = 0;
  auto items = ListItems();
  if (items.empty()) return;
  int at = -1;
  Variant current = KeyValue();
  for (size_t i = 0; i < items.size(); ++i)
    if (SameKey(items[i].first, current)) at = static_cast<int>(i);
  int next = up ? at - 1 : at + 1;
  // With no current row either arrow picks the first. Otherwise the move stops at the ends: in
  // three rows, Down from index 2 gives 3, held to 2, and Up from 0 gives -1, held to 0.
  next = at < 0 ? 0 : std::min<int>(std::max(next, 0), static_cast<int>(items.size()) - 1);
  Choose(items[next].first);
}

void TDBLookupComboBox::KeyPressDefault(char32_t& key) {
  // Backspace shortens only the search text; the chosen row stays.
  if (key == 0x08) {
    search_ = search_.empty() ? search_ : Copy(search_, 1, Length(search_) - 1);
    return;
  }
  if (key < 0x20 || key == 0x7F) return;
  std::string wanted = search_;
  utf8::Append(wanted, key);
  // Picks the first row that starts with the search text plus the new character, ignoring case:
  // "MA" and then "r" looks for "MAr" and accepts "MARIA". When no row fits, search_ stays as it
  // was, so the character is dropped.
  for (const auto& item : ListItems())
    if (AnsiSameText(Copy(item.second, 1, Length(wanted)), wanted)) {
      // Set after Choose, because writing the field can fire OnDataChange, which clears search_.
      if (Choose(item.first)) search_ = wanted;
      return;
    }
}

void TDBLookupComboBox::DoExit() {
  search_.clear();
  TWinControl::DoExit();
}
