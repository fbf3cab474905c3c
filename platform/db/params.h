// `TParam` / `TParams`: the parameters of a query or of an update statement,
// by name (case-insensitive, as written without the colon) and by position.
// A parameter carries its value as a Variant and a data type that the typed
// setters fix. Binding the values to an engine is left to the query.
#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/db_types.h"
#include "platform/rtl/variant.h"

class TParams;

class TParam {
 public:
  explicit TParam(TParams* owner = nullptr, std::string name = {},
                  TParamType param_type = ptInput);

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  TFieldType DataType() const { return data_type_; }
  void SetDataType(TFieldType type) { data_type_ = type; }
  TParamType ParamType() const { return param_type_; }
  void SetParamType(TParamType type) { param_type_ = type; }

  // The value; Empty until assigned. `Bound` is true once anything (Null
  // included) was assigned.
  const Variant& Value() const { return value_; }
  void SetValue(const Variant& value);
  bool IsNull() const { return value_.IsNull(); }
  bool Bound() const { return bound_; }
  void SetBound(bool bound);
  void Clear();  // Null, bound, type kept

  // Getters raise EConvertError naming the parameter when the value does not convert.
  std::string AsString() const;
  int64_t AsInteger() const;
  double AsFloat() const;
  double AsCurrency() const { return AsFloat(); }
  TDateTime AsDateTime() const;
  bool AsBoolean() const;
  std::string AsBlob() const;

  // Setters fix the data type as Delphi's do.
  void SetAsString(const std::string& v);
  void SetAsInteger(int64_t v);
  void SetAsSmallInt(int v);
  void SetAsFloat(double v);
  void SetAsCurrency(double v);
  void SetAsBCD(double v);
  void SetAsDate(TDateTime v);
  void SetAsTime(TDateTime v);
  void SetAsDateTime(TDateTime v);
  void SetAsBoolean(bool v);
  void SetAsMemo(const std::string& v);
  void SetAsBlob(const std::string& bytes);
  void SetBlobData(const void* data, size_t size);
  void LoadFromStream(std::istream& in, TFieldType blob_type = ftBlob);

  void Assign(const TParam& other);  // name stays; type, value and bound copied

 private:
  TParams* owner_;
  std::string name_;
  TFieldType data_type_ = ftUnknown;
  TParamType param_type_ = ptInput;
  Variant value_;
  bool bound_ = false;
};

class TParams {
 public:
  // `owner_name` is used in messages (the query's component name).
  explicit TParams(std::string owner_name = {}) : owner_name_(std::move(owner_name)) {}
  TParams(const TParams&) = delete;
  TParams& operator=(const TParams&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  TParam* Items(int index) const;
  TParam* operator[](int index) const { return Items(index); }

  // Raises EDatabaseError "Parâmetro 'X' não encontrado" naming the owner.
  TParam* ParamByName(const std::string& name) const;
  TParam* FindParam(const std::string& name) const;
  TParam* CreateParam(TFieldType type, const std::string& name, TParamType param_type);
  void Clear() { items_.clear(); }

  // Takes the value (and type) of every parameter of `source` that has a
  // parameter of the same name here.
  void AssignValues(const TParams& source);

  // Rebuilds the list from `names`, keeping the values of names that stay.
  void Rebuild(const std::vector<std::string>& names);

  const std::string& OwnerName() const { return owner_name_; }
  void SetOwnerName(const std::string& name) { owner_name_ = name; }

 private:
  std::string owner_name_;
  std::vector<std::unique_ptr<TParam>> items_;
};
