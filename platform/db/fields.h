// `TField`: one column of a data set, read and written through the data set's
// active record (the edit buffer while editing or inserting). Typed getters
// convert the stored Variant and name the field and the data set when that
// fails; setters refuse unless the data set edits or inserts. Display text
// goes through DisplayFormat (FormatFloat for numbers, FormatDateTime for dates).
#pragma once

#include <functional>
#include <string>

#include "platform/db/db_types.h"
#include "platform/rtl/variant.h"

class TDataSet;

class TField {
 public:
  TField(TDataSet* dataset, std::string field_name, TFieldType type, int size = 0);
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  TDataSet* DataSet() const { return dataset_; }
  const std::string& FieldName() const { return field_name_; }
  TFieldType DataType() const { return data_type_; }
  int Size() const { return size_; }
  int Index() const { return index_; }
  int FieldNo() const { return index_ + 1; }

  // Presentation, kept across re-opens of the data set.
  std::string DisplayLabel() const { return display_label_.empty() ? field_name_ : display_label_; }
  void SetDisplayLabel(const std::string& v) { display_label_ = v; }
  int DisplayWidth() const;
  void SetDisplayWidth(int v) { display_width_ = v; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  TAlignment Alignment() const;
  void SetAlignment(TAlignment v) { alignment_ = v; alignment_set_ = true; }
  const std::string& DisplayFormat() const { return display_format_; }
  void SetDisplayFormat(const std::string& v) { display_format_ = v; }
  const std::string& EditFormat() const { return edit_format_; }
  void SetEditFormat(const std::string& v) { edit_format_ = v; }
  // The mask the data-aware edits apply while typing ("mask;save-literals;blank").
  const std::string& EditMask() const { return edit_mask_; }
  void SetEditMask(const std::string& v);
  bool Required() const { return required_; }
  void SetRequired(bool v) { required_ = v; }
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool v) { read_only_ = v; }

  // Values of the active record. OldValue: as read from the database (Null for
  // an inserted record); NewValue: the value now.
  const Variant& Value() const;
  Variant AsVariant() const { return Value(); }
  Variant OldValue() const;
  Variant NewValue() const { return Value(); }
  bool IsNull() const { return Value().IsNull(); }

  std::string AsString() const;
  int64_t AsInteger() const;
  double AsFloat() const;
  double AsCurrency() const { return AsFloat(); }
  TDateTime AsDateTime() const;
  bool AsBoolean() const;
  std::string AsBlob() const;  // bytes of a blob, text of anything else

  void SetValue(const Variant& v);
  void SetAsVariant(const Variant& v) { SetValue(v); }
  void SetAsString(const std::string& v);
  void SetAsInteger(int64_t v);
  void SetAsFloat(double v);
  void SetAsCurrency(double v) { SetAsFloat(v); }
  void SetAsDateTime(TDateTime v);
  void SetAsBoolean(bool v);
  void SetAsBlob(const std::string& bytes);
  void Clear();

  // Text as shown (DisplayFormat) and as edited (EditFormat, else DisplayFormat
  // for numbers... as Delphi: the plain text).
  std::string DisplayText() const;
  std::string Text() const;
  void SetText(const std::string& v) { SetAsString(v); }

  // Blob fields: true once the value was changed in the current edit.
  bool Modified() const { return modified_; }
  void SetModified(bool v) { modified_ = v; }

  std::function<void(TField*)> OnChange;
  std::function<void(TField*, std::string& text, bool display_text)> OnGetText;
  std::function<void(TField*, const std::string& text)> OnSetText;
  std::function<void(TField*)> OnValidate;

 private:
  friend class TDataSet;
  [[noreturn]] void ConvertFailed(const std::string& value_text, const char* wanted) const;
  Variant Coerce(const Variant& v) const;  // a value brought to this field's type
  std::string FormatValue(const std::string& format) const;

  TDataSet* dataset_;
  std::string field_name_;
  TFieldType data_type_;
  int size_ = 0;
  int index_ = -1;
  std::string display_label_;
  int display_width_ = 0;
  bool visible_ = true;
  TAlignment alignment_ = taLeftJustify;
  bool alignment_set_ = false;
  std::string display_format_;
  std::string edit_format_;
  std::string edit_mask_;
  bool required_ = false;
  bool read_only_ = false;
  bool modified_ = false;
};

// Field type of a result column of the engine.
TFieldType FieldTypeOfValue(const Variant& v);
