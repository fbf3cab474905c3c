// OrdenaColunaGrid: split the statement at its first "where" and "order by",
// put it back together with the new order, and undo the change when the
// database refuses the result ("Erro no filtro!", then a silent abort).
#include "core/lookup/ordena_coluna_grid.h"

#include <memory>

#include "core/lookup/lookup_criteria.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/grids.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

// The text from `from` up to `to` (both byte offsets), empty when reversed.
std::string Slice(const std::string& s, size_t from, size_t to) {
  if (from >= to || from >= s.size()) return {};
  return s.substr(from, to - from);
}

// A copy of the query's parameters (names, types and values).
std::unique_ptr<TParams> CopyParams(TQuery& query) {
  auto copy = std::make_unique<TParams>(query.Params().OwnerName());
  for (int i = 0; i < query.ParamCount(); ++i) {
    TParam* p = query.Params()[i];
    copy->CreateParam(p->DataType(), p->Name(), p->ParamType())->Assign(*p);
  }
  return copy;
}

void SetSqlText(TQuery& query, const std::string& text, const TParams* params) {
  TStringList lines;
  lines.Add(text);
  query.SQL() = lines;
  if (params) query.Params().AssignValues(*params);
}

}  // namespace

void OrdenaColunaGrid(TDBGrid* Grid, TColumn* Column) {
  if (!Grid || !Column) return;
  auto* query = dynamic_cast<TQuery*>(Grid->DataSet());
  if (!query) return;

  const std::string s = query->SQL().Text();
  const TStringList previous = query->SQL();
  std::unique_ptr<TParams> params = query->ParamCount() > 0 ? CopyParams(*query) : nullptr;

  const std::string lower = LowerCase(s);
  const size_t w = lower.find("where");
  const size_t o = lower.find("order by");
  const size_t last = s.size() >= 2 ? s.size() - 2 : 0;  // before the final CR LF
  std::string base = s, where_part, order_part;
  if (w != std::string::npos && o == std::string::npos) {
    where_part = Slice(s, w + 6, last);
    base = s.substr(0, w);
  } else if (w == std::string::npos && o != std::string::npos) {
    order_part = Slice(s, o + 9, last);
    base = s.substr(0, o);
  } else if (w != std::string::npos && o != std::string::npos) {
    where_part = Slice(s, w + 6, o);
    order_part = Slice(s, o + 9, last);
    base = s.substr(0, w);
  }

  std::string text = base;
  if (!where_part.empty()) text += " where " + Trim(where_part);
  const std::string q = NomeCitado(Column->FieldName());
  const std::string direction = s.find(" order by " + q + " ASC /* ORDER ASC */") != std::string::npos
                                    ? " DESC /* ORDER DESC */"
                                    : " ASC /* ORDER ASC */";
  if (order_part != q) text += " order by " + q + direction;

  SetSqlText(*query, text, params.get());
  try {
    query->Close();
    query->Open();
  } catch (const EAbort&) {
    throw;
  } catch (const Exception&) {
    MessageDlg("Erro no filtro!", mtError, {mbOK});
    query->SQL() = previous;
    if (params) query->Params().AssignValues(*params);
    query->Close();
    query->Open();
    throw EAbort();
  }
}
