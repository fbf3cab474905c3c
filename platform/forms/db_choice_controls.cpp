// Data-aware check boxes, combo boxes and radio groups: showing the field
// and writing the user's choice.
#include "platform/forms/db_choice_controls.h"

#include "platform/rtl/sysutils.h"

namespace {

// The ';'-separated texts of a ValueChecked-like property.
bool MatchesOneOf(const std::string& text, const std::string& values) {
  size_t start = 0;
  // For "Y;1" the pieces are "Y" and "1", compared without regard to case. The test is <= so that
  // an empty piece after a final ';' is compared too; after the last piece, start is size + 1 and
  // the loop ends.
  while (start <= values.size()) {
    size_t end = values.find(';', start);
    if (end == std::string::npos) end = values.size();
    if (AnsiSameText(text, values.substr(start, end - start))) return true;
    start = end + 1;
  }
  return false;
}

// "Y;1" gives "Y"; without a ';' the whole text is returned.
std::string FirstOf(const std::string& values) { return values.substr(0, values.find(';')); }

}  // namespace

// ---- TDBCheckBox --------------------------------------------------------------------

TDBCheckBox::TDBCheckBox(TComponent* owner) : TFieldLinked(owner) {
  link_.OnDataChange = [this] { ShowField(); };
}

void TDBCheckBox::SetDataSource(TDataSource* source) {
  link_.SetDataSource(source);
  ShowField();
}

void TDBCheckBox::SetValueChecked(const std::string& v) {
  value_checked_ = v;
  ShowField();
}

void TDBCheckBox::SetValueUnchecked(const std::string& v) {
  value_unchecked_ = v;
  ShowField();
}

void TDBCheckBox::ShowField() {
  TField* field = link_.Field();
  if (!field) {
    // A named field that cannot be reached shows unchecked. With no field name the box is a plain
    // one and keeps its own state.
    if (!link_.FieldName().empty()) SetState(cbUnchecked);
    return;
  }
  // Gray remains for null and for a text in neither list. The checked list is tried first, so it
  // wins when a text is in both.
  TCheckBoxState state = cbGrayed;
  if (field->IsNull()) state = cbGrayed;
  else if (field->DataType() == ftBoolean) state = field->AsBoolean() ? cbChecked : cbUnchecked;
  else if (MatchesOneOf(field->Text(), value_checked_)) state = cbChecked;
  else if (MatchesOneOf(field->Text(), value_unchecked_)) state = cbUnchecked;
  SetState(state);
}

void TDBCheckBox::UserToggle() {
  TField* field = link_.Field();
  if (!field) {
    Toggle();
    return;
  }
  // Asked before toggling, so a refused edit leaves the box showing the field's value.
  if (!link_.Edit()) return;  // nothing may change
  Toggle();
  // Gray is stored as null, matching how ShowField displays null.
  if (State() == cbGrayed) field->Clear();
  else if (field->DataType() == ftBoolean) field->SetAsBoolean(Checked());
  else field->SetText(FirstOf(Checked() ? value_checked_ : value_unchecked_));
}

// ---- TDBComboBox ----------------------------------------------------------------------

TDBComboBox::TDBComboBox(TComponent* owner) : TFieldLinked(owner) {
  link_.OnDataChange = [this] { ShowField(); };
  // Runs when the link is told to update the record, from Choose and DoExit, and copies the box's
  // text to the field.
  link_.OnUpdateData = [this] {
    if (TField* field = link_.Field()) field->SetText(Text());
  };
}

void TDBComboBox::SetDataSource(TDataSource* source) {
  link_.SetDataSource(source);
  ShowField();
}

void TDBComboBox::ShowField() {
  TField* field = link_.Field();
  // An unbound box keeps its own text; a bound one without a field is shown empty.
  if (!field && link_.FieldName().empty()) return;
  std::string text = field ? field->Text() : std::string();
  // A drop-down list can show only its own items, so a text not among them leaves nothing
  // selected.
  if (Style() == csDropDownList) SetItemIndex(Items().IndexOf(text));
  else SetText(text);
}

void TDBComboBox::Choose(int index) {
  if (!link_.Field()) {
    TComboBox::Choose(index);
    return;
  }
  if (!link_.Edit()) return;
  TComboBox::Choose(index);
  // Marks the choice as a pending change, so that UpdateRecord writes it now instead of on exit.
  link_.Modified();
  link_.UpdateRecord();
}

void TDBComboBox::KeyPressDefault(char32_t& key) {
  // Backspace and printable characters change the text and need edit state. Others, such as Enter
  // (0x0D) and Escape (0x1B), go straight to the base class.
  bool types = Style() != csDropDownList && (key == 0x08 || (key >= 0x20 && key != 0x7F));
  if (types && link_.Field()) {
    if (!link_.Edit()) {
      // The key is swallowed so that the text cannot drift from a field that may not be edited.
      key = 0;
      return;
    }
    TComboBox::KeyPressDefault(key);
    // Typing only marks the change; the field is written when the focus leaves.
    link_.Modified();
    return;
  }
  TComboBox::KeyPressDefault(key);
}

void TDBComboBox::DoExit() {
  // The field is written before the base class handles the exit.
  link_.UpdateRecord();
  TComboBox::DoExit();
}

// ---- TDBRadioGroup ----------------------------------------------------------------------

TDBRadioGroup::TDBRadioGroup(TComponent* owner) : TFieldLinked(owner) {
  link_.OnDataChange = [this] { ShowField(); };
  // The values decide which item matches the field, so a change to them may move the selection.
  values_.OnChange = [this] { ShowField(); };
}

void TDBRadioGroup::SetDataSource(TDataSource* source) {
  link_.SetDataSource(source);
  ShowField();
}

std::string TDBRadioGroup::ValueOf(int index) const {
  if (index < 0 || index >= Items().Count()) return {};
  // With items Low and High and the single value "A", item 0 stores "A" and item 1 stores "High".
  return index < values_.Count() ? values_[index] : Items()[index];
}

std::string TDBRadioGroup::Value() const { return ValueOf(ItemIndex()); }

void TDBRadioGroup::ShowField() {
  TField* field = link_.Field();
  if (!field) return;
  std::string text = field->Text();
  int found = -1;
  // The first matching item wins. Null selects no item, even when an item's value is empty.
  for (int i = 0; i < Items().Count() && found < 0; ++i)
    if (!field->IsNull() && ValueOf(i) == text) found = i;
  SetItemIndex(found);
}

void TDBRadioGroup::UserChoose(int index) {
  TField* field = link_.Field();
  if (!field) {
    TCustomRadioGroup::UserChoose(index);
    return;
  }
  // Choosing the current item again must not start an edit, so that is tested before Edit.
  if (index == ItemIndex() || !link_.Edit()) return;
  TCustomRadioGroup::UserChoose(index);
  // Value reads ItemIndex, so the base class has to make the selection first.
  field->SetText(Value());
}
