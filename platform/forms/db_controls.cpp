// Data-aware edits: the shared link behaviour (show, first key, exit) and the
// typed editors' conversions between field values and text.
#include "platform/forms/db_controls.h"

#include "platform/rtl/sysutils.h"

// ---- DBEditCore ----------------------------------------------------------------

DBEditCore::DBEditCore(TCustomEdit* edit, FieldTextHost* host) : edit_(edit), host_(host) {
  // Both callbacks capture this, so a copied or moved core would leave them working on the old
  // object.
  link_.OnDataChange = [this] { ShowField(); };
  link_.OnUpdateData = [this] {
    if (TField* field = link_.Field()) host_->StoreFieldText(field, edit_->Text());
  };
}

void DBEditCore::SetDataSource(TDataSource* source) {
  link_.SetDataSource(source);
  ShowField();
}

void DBEditCore::SetDataField(const std::string& name) {
  link_.SetFieldName(name);
  ShowField();
}

// Without a field the edit is emptied. The modified flag is cleared last, because the text now
// comes from the field and not from the user.
void DBEditCore::ShowField() {
  TField* field = link_.Field();
  std::string text;
  if (field) {
    // The mask goes in before the text, since SetText fits the text to the mask in force at that
    // moment.
    edit_->SetEditMask(field->EditMask());
    bool editing = focused_ && link_.CanModify() && !edit_->ReadOnly();
    text = editing ? host_->FieldEditText(field) : host_->FieldDisplayText(field);
  }
  edit_->SetText(text);
  edit_->SetModified(false);
}

bool DBEditCore::BeforeKey(char32_t& key, bool edits_text) {
  if (key == 0x1B) {  // Esc takes back what was typed
    // Esc is consumed when there is typed text to take back; otherwise it passes on with its value
    // intact.
    if (link_.IsModified()) {
      link_.Reset();
      edit_->SelectAll();
      key = 0;
      return false;
    }
    return true;
  }
  if (!edits_text) return true;
  if (!link_.Field()) return true;  // unbound: a plain edit
  // The field must be in edit before the key reaches the edit control, or the text would change
  // with no record open to take it.
  if (!link_.Edit()) {
    key = 0;  // nothing may change: the key is refused
    return false;
  }
  link_.Modified();
  return true;
}

// focused_ is set first because ShowField reads it to choose the edit text. Pending typed text is
// left as it is.
void DBEditCore::Enter() {
  focused_ = true;
  if (!link_.IsModified()) ShowField();
}

// When the write throws, focused_ stays true and the exception goes on to the caller. On success
// the flag is cleared before ShowField, so the display text comes back.
void DBEditCore::Exit() {
  try {
    link_.UpdateRecord();
  } catch (...) {
    edit_->SelectAll();  // the focus stays, and typing replaces the bad text
    throw;
  }
  focused_ = false;
  if (!link_.IsModified()) ShowField();
}

// ---- Typed editors ---------------------------------------------------------------

TDBValueEdit::TDBValueEdit(TComponent* owner, ValueKind kind, const std::string& display_format)
    : TDBEditControl<TCustomEdit>(owner), kind_(kind), display_format_(display_format) {}

void TDBValueEdit::SetDisplayFormat(const std::string& v) {
  display_format_ = v;
  if (!core_.Link().IsModified()) core_.ShowField();
}

Variant TDBValueEdit::EditValue() const {
  TField* field = Field();
  return field ? field->Value() : Variant::Null();
}

// With no format the field's own display text is used, except for times, which go through
// valuetext even then.
std::string TDBValueEdit::FieldDisplayText(TField* field) const {
  if (display_format_.empty() && kind_ != ValueKind::kTime) return field->DisplayText();
  return valuetext::Format(kind_, display_format_, field->Value(), false);
}

std::string TDBValueEdit::FieldEditText(TField* field) const {
  return valuetext::Format(kind_, {}, field->Value(), true);
}

// Parsing comes before the field is touched, so text that fails to parse leaves the old value in
// place. Text that parses to Null clears the field.
void TDBValueEdit::StoreFieldText(TField* field, const std::string& text) {
  Variant value = valuetext::Parse(kind_, text);
  if (value.IsNull()) field->Clear();
  else field->SetValue(value);
}

// Null reads as 0 here; EditValue tells an empty field from a stored zero.
TDateTime TcxDBDateEdit::Date() const {
  Variant v = EditValue();
  return v.IsNull() ? 0 : v.AsDateTime();
}

double TcxDBCurrencyEdit::Value() const {
  Variant v = EditValue();
  return v.IsNull() ? 0 : v.AsFloat();
}

void TDBNumEdit::SetDecimals(int v) {
  decimals_ = v < 0 ? 0 : v;
  SetDisplayFormat(DecimalsMask(decimals_));
}

double TDBNumEdit::Value() const {
  Variant v = EditValue();
  return v.IsNull() ? 0 : v.AsFloat();
}

// ---- TDBText -----------------------------------------------------------------------

TDBText::TDBText(TComponent* owner) : TGraphicControl(owner) {
  link_.OnDataChange = [this] { ShowField(); };
}

void TDBText::SetDataSource(TDataSource* source) {
  link_.SetDataSource(source);
  ShowField();
}

// Without a field the caption is the control's name while no field name is set, and blank once one
// is.
void TDBText::ShowField() {
  TField* field = link_.Field();
  SetCaption(field ? field->DisplayText() : (link_.FieldName().empty() ? Name() : std::string()));
}
