// `TDBLookupComboBox`: a choice among the rows of a list data set
// (ListSource), stored as the row's KeyField value in DataField of DataSource
// and shown as its ListField. Works unbound too (KeyValue only). The user
// chooses by key, by row, by typing the start of a list text, or with the
// arrow keys; each choice edits the data set first (refused when it may not).
// The DevExpress-style `TcxLookupComboBox` / `TcxDBLookupComboBox` are the same.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/forms/field_link.h"
#include "platform/forms/value_edits.h"

class TDBLookupComboBox : public TWinControl {
 public:
  explicit TDBLookupComboBox(TComponent* owner);
  ~TDBLookupComboBox() override;

  TDataSource* DataSource() const { return link_.DataSource(); }
  void SetDataSource(TDataSource* source);
  const std::string& DataField() const { return link_.FieldName(); }
  void SetDataField(const std::string& name) { link_.SetFieldName(name); }
  TField* Field() const { return link_.Field(); }
  bool ReadOnly() const { return link_.ReadOnly(); }
  void SetReadOnly(bool v) { link_.SetReadOnly(v); }

  TDataSource* ListSource() const;
  void SetListSource(TDataSource* source);
  const std::string& KeyField() const { return key_field_; }
  void SetKeyField(const std::string& v);
  // "NOME" or "NOME;CODIGO": the first field is the one shown.
  const std::string& ListField() const { return list_field_; }
  void SetListField(const std::string& v);

  // The chosen key (the data field's value when bound); Null for none.
  Variant KeyValue() const;
  void SetKeyValue(const Variant& v);  // by code: no event, not written
  // The list text of the chosen key ("" when none or not in the list).
  std::string Text() const override;

  // The list rows as (key, shown text), in the list's order.
  std::vector<std::pair<Variant, std::string>> ListItems() const;

  // User choices (one outermost event each): false when refused or not found.
  bool UserSelectKey(const Variant& key);
  bool UserSelectText(const std::string& list_text);

  void KeyDownDefault(WORD& key, TShiftState shift) override;
  void KeyPressDefault(char32_t& key) override;
  void DoExit() override;

  TNotifyEvent OnCloseUp;

 private:
  class ListLink;
  std::string ShownListField() const;
  void Invalidate();  // shows the text of the key again
  bool Choose(const Variant& key);

  TFieldDataLink link_;
  ListLink* list_link_;
  std::string key_field_;
  std::string list_field_;
  Variant key_value_;
  std::string search_;
};

class TcxLookupComboBox : public TDBLookupComboBox, public CxEditor {
 public:
  explicit TcxLookupComboBox(TComponent* owner) : TDBLookupComboBox(owner) {}
};

class TcxDBLookupComboBox : public TDBLookupComboBox, public CxEditor {
 public:
  explicit TcxDBLookupComboBox(TComponent* owner) : TDBLookupComboBox(owner) {}
};
