// Parameters of queries and update statements: typed setters, checked getters
// and the name-keyed list. Conversion failures name the parameter; binding
// to the engine is the query's.
#include "platform/db/params.h"

#include <algorithm>
#include <iterator>

#include "platform/db/names.h"
#include "platform/rtl/exceptions.h"

// Keeps for each parameter a value, a data type and a bound flag, and a list that owns the
// parameters. The setters funnel into SetValue, while the getters convert on reading and leave the
// stored value as it was. Lookups by name scan the list in order. When the names change, Rebuild
// moves matching parameters across with their values, so pointers to those stay valid.
TParam::TParam(TParams* owner, std::string name, TParamType param_type)
    : owner_(owner), name_(std::move(name)), param_type_(param_type) {}

void TParam::SetValue(const Variant& value) {
  value_ = value;
  bound_ = true;
  // A type already chosen wins: after SetAsSmallInt the type stays ftSmallint although the value
  // is an integer. A value that matches no case leaves ftUnknown, so a later one can still decide.
  if (data_type_ == ftUnknown) {
    switch (value.Type()) {
      case VarType::Boolean: data_type_ = ftBoolean; break;
      case VarType::Integer: data_type_ = ftInteger; break;
      case VarType::Double: data_type_ = ftFloat; break;
      case VarType::Date: data_type_ = ftDateTime; break;
      case VarType::String: data_type_ = ftString; break;
      case VarType::Blob: data_type_ = ftBlob; break;
      default: break;
    }
  }
}

// Unbinding drops the value but keeps the data type.
void TParam::SetBound(bool bound) {
  bound_ = bound;
  if (!bound) value_ = Variant();
}

// Unlike SetBound(false), this leaves the parameter bound, with null as its value.
void TParam::Clear() {
  value_ = Variant::Null();
  bound_ = true;
}

namespace {
// Only EConvertError is caught and rethrown with the longer message; other exceptions pass through
// unchanged. The owner may be null, and the suffix is then left out.
template <typename F>
auto Convert(const TParam& p, const TParams* owner, F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const EConvertError& e) {
    std::string where = owner && !owner->OwnerName().empty() ? " (" + owner->OwnerName() + ")" : "";
    throw EConvertError(e.Message + " - parâmetro '" + p.Name() + "'" + where);
  }
}
}  // namespace

std::string TParam::AsString() const {
  if (value_.IsNull()) return {};
  if (value_.Type() == VarType::Blob) return value_.AsBlob().bytes;
  return Convert(*this, owner_, [&] { return value_.AsString(); });
}
int64_t TParam::AsInteger() const {
  return Convert(*this, owner_, [&] { return value_.AsInteger(); });
}
double TParam::AsFloat() const {
  return Convert(*this, owner_, [&] { return value_.AsFloat(); });
}
TDateTime TParam::AsDateTime() const {
  return Convert(*this, owner_, [&] { return value_.AsDateTime(); });
}
bool TParam::AsBoolean() const {
  return Convert(*this, owner_, [&] { return value_.AsBoolean(); });
}
std::string TParam::AsBlob() const {
  if (value_.IsNull()) return {};
  if (value_.Type() == VarType::Blob) return value_.AsBlob().bytes;
  // Other kinds go through their text, so an integer yields the bytes of its digits.
  return AsString();
}

// The type is set before SetValue, which then skips its inference.
void TParam::SetAsString(const std::string& v) { data_type_ = ftString; SetValue(v); }
void TParam::SetAsInteger(int64_t v) { data_type_ = ftInteger; SetValue(Variant(static_cast<long long>(v))); }
void TParam::SetAsSmallInt(int v) { data_type_ = ftSmallint; SetValue(v); }
void TParam::SetAsFloat(double v) { data_type_ = ftFloat; SetValue(v); }
void TParam::SetAsCurrency(double v) { data_type_ = ftCurrency; SetValue(v); }
void TParam::SetAsBCD(double v) { data_type_ = ftBCD; SetValue(v); }
// Date, time and date-time store the same kind of Variant; only data_type_ tells them apart, and
// nothing is cut off here.
void TParam::SetAsDate(TDateTime v) { data_type_ = ftDate; SetValue(Variant::FromDate(v)); }
void TParam::SetAsTime(TDateTime v) { data_type_ = ftTime; SetValue(Variant::FromDate(v)); }
void TParam::SetAsDateTime(TDateTime v) { data_type_ = ftDateTime; SetValue(Variant::FromDate(v)); }
void TParam::SetAsBoolean(bool v) { data_type_ = ftBoolean; SetValue(v); }
void TParam::SetAsMemo(const std::string& v) { data_type_ = ftMemo; SetValue(v); }
void TParam::SetAsBlob(const std::string& bytes) {
  data_type_ = ftBlob;
  SetValue(BlobData{bytes});
}
void TParam::SetBlobData(const void* data, size_t size) {
  SetAsBlob(std::string(static_cast<const char*>(data), size));
}
void TParam::LoadFromStream(std::istream& in, TFieldType blob_type) {
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (blob_type == ftMemo) {
    SetAsMemo(bytes);
  } else {
    SetAsBlob(bytes);
    // Must follow SetAsBlob, which would overwrite it with ftBlob.
    data_type_ = blob_type;
  }
}

// Name and owner are not copied, so the target keeps its place in its own list.
void TParam::Assign(const TParam& other) {
  data_type_ = other.data_type_;
  param_type_ = other.param_type_;
  value_ = other.value_;
  bound_ = other.bound_;
}

TParam* TParams::Items(int index) const {
  if (index < 0 || index >= Count())
    throw EDatabaseError("Índice de parâmetro fora dos limites (" + std::to_string(index) + ")" +
                         (owner_name_.empty() ? "" : " - " + owner_name_));
  return items_[index].get();
}

TParam* TParams::FindParam(const std::string& name) const {
  std::string wanted = name;
  // One leading colon is dropped: ":empresa" finds "empresa".
  if (!wanted.empty() && wanted[0] == ':') wanted.erase(0, 1);
  for (const auto& p : items_)
    if (dbnames::Same(p->Name(), wanted)) return p.get();
  return nullptr;
}

TParam* TParams::ParamByName(const std::string& name) const {
  if (TParam* p = FindParam(name)) return p;
  throw EDatabaseError((owner_name_.empty() ? "" : owner_name_ + ": ") + "Parâmetro '" + name +
                       "' não encontrado");
}

TParam* TParams::CreateParam(TFieldType type, const std::string& name, TParamType param_type) {
  // Duplicates are not checked; FindParam returns the first, leaving a later one reachable by
  // index.
  items_.push_back(std::make_unique<TParam>(this, name, param_type));
  items_.back()->SetDataType(type);
  return items_.back().get();
}

void TParams::AssignValues(const TParams& source) {
  for (const auto& src : source.items_)
    if (TParam* dst = FindParam(src->Name())) dst->Assign(*src);
}

void TParams::Rebuild(const std::vector<std::string>& names) {
  // Parameters not carried over are destroyed with this vector on return, and pointers to them
  // dangle.
  std::vector<std::unique_ptr<TParam>> old = std::move(items_);
  items_.clear();
  for (const std::string& name : names) {
    auto it = std::find_if(old.begin(), old.end(), [&](const std::unique_ptr<TParam>& p) {
      // Entries already moved out are null and must be skipped. With old {A} and names {A, B, A},
      // the first A keeps its value; B and the second A are new.
      return p && dbnames::Same(p->Name(), name);
    });
    if (it != old.end()) {
      (*it)->SetName(name);
      items_.push_back(std::move(*it));
    } else {
      items_.push_back(std::make_unique<TParam>(this, name, ptInput));
    }
  }
}
