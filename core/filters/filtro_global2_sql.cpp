// The criteria filter's statement: the list's SQL split at its markers and
// the criterion lines built from the rows, every value a bound parameter
// typed by the field it is compared with.
#include <cstdlib>

#include "core/filters/criterion_check.h"
#include "core/filters/criterion_values.h"
#include "core/filters/filtro_global2.h"
#include "platform/rtl/sysutils.h"

namespace filtros {
namespace {

// Turns criterion rows into SQL lines with bound values. MontaCriterios cuts the list's statement
// at its last marker lines into a head and a tail, then checks the field, operator and connector
// of each row and appends one condition line per row to the head. Typed values stay out of the
// text: BindValue converts them by the field's kind and they travel as named parameters in the
// result. A row that fails a check throws, so the caller gets either the whole result or none.
const char kMarcaWhere[] = "/* Clausula WHERE */";
const char kMarcaOrderBy[] = "/* Clausula ORDER BY */";

struct Operador {
  const char* nome;
  const char* sql;
};
// Names are matched exactly, case included, after the row's operator is trimmed. The three LIKE
// entries differ only in where MontaCriterios puts the percent sign.
const Operador kOperadores[] = {
    {"IGUAL", "="},       {"DIFERENTE", "<>"},   {"MAIOR", ">"},      {"MAIOR IGUAL", ">="},
    {"MENOR", "<"},       {"MENOR IGUAL", "<="}, {"INICIADO", "LIKE"}, {"FINALIZADO", "LIKE"},
    {"CONTENDO", "LIKE"}, {"ENTRE", "BETWEEN"},  {"DENTRO", "IN"},     {"NULO", "IS NULL"},
};

// Index of the last line holding `marker`; a marker on the first line counts as absent.
int LastMarker(const std::vector<std::string>& lines, const char* marker) {
  // The cast to int matters: with no lines the start is -1, so the loop never runs, where an
  // unsigned size would wrap round.
  for (int i = static_cast<int>(lines.size()) - 1; i > 0; --i)
    if (lines[i].find(marker) != std::string::npos) return i;
  return -1;
}

// A typed value as the field's kind binds it; '' is Null, as the database reads it.
Variant BindValue(const std::string& typed, ColumnKind kind) {
  // Trimming comes first, so a value of spaces alone is Null too and the date and number readers
  // never get empty text.
  std::string value = Trim(typed);
  if (value.empty()) return Variant::Null();
  switch (kind) {
    case ColumnKind::kText:
      return Variant(value);
    case ColumnKind::kDate: {
      TDateTime date;
      if (!ReadDate(value, date))
        throw EConvertError("Data Inválida!\n\rFormato válido : DD/MM/AAAA");
      return Variant::FromDate(date);
    }
    case ColumnKind::kNumber: {
      std::string literal;
      if (!NormaliseNumber(value, literal))
        throw EConvertError("Número Inválido!\n\rFormato válido : 1.234,56");
      // At most 17 characters always fit a 64-bit integer, so strtoll cannot overflow. A literal
      // of 1234 binds as an integer; 1234.56, or a longer literal, binds as a double.
      if (literal.find('.') == std::string::npos && literal.size() < 18)
        return Variant(static_cast<long long>(std::strtoll(literal.c_str(), nullptr, 10)));
      return Variant(std::strtod(literal.c_str(), nullptr));
    }
  }
  return Variant::Null();
}

}  // namespace

CriterioSql MontaCriterios(const std::vector<std::string>& sql_lines,
                           const std::vector<CriterioLinha>& linhas,
                           const std::vector<std::pair<std::string, TFieldType>>& fields,
                           const std::vector<std::string>& taken_param_names) {
  CriterioSql out;
  int where_at = LastMarker(sql_lines, kMarcaWhere);
  int order_at = LastMarker(sql_lines, kMarcaOrderBy);
  out.head = sql_lines;
  if (order_at >= 0) {
    out.tail.assign(sql_lines.begin() + order_at, sql_lines.end());
    out.head.resize(order_at);
  }
  // A WHERE marker that stood after the ORDER BY marker is ignored; resizing to it would lengthen
  // the head with empty lines.
  if (where_at >= 0 && where_at < static_cast<int>(out.head.size())) out.head.resize(where_at);

  // Names that no parameter of the list's query starts with.
  std::string prefix = "FILTRO2_";
  while (true) {
    bool clash = false;
    // The comparison ignores case. If the query already has filtro2_1_1, the prefix becomes
    // XFILTRO2_ and is tested again.
    for (const auto& t : taken_param_names) clash = clash || UpperCase(t).rfind(prefix, 0) == 0;
    if (!clash) break;
    prefix = "X" + prefix;
  }

  for (size_t i = 0; i < linhas.size(); ++i) {
    const CriterioLinha& row = linhas[i];
    std::string campo = Trim(row.campo);
    const std::pair<std::string, TFieldType>* field = nullptr;
    for (const auto& f : fields)
      if (UpperCase(f.first) == UpperCase(campo)) field = &f;
    if (!field)
      throw ECriterioInvalido("O campo \"" + campo + "\" não é um dos campos da lista!");
    const Operador* op = nullptr;
    for (const Operador& o : kOperadores)
      if (Trim(row.operador) == o.nome) op = &o;
    if (!op) throw ECriterioInvalido("Operador inválido: \"" + Trim(row.operador) + "\"!");
    std::string conector;
    // The first row's connector is not read, so whatever it holds is accepted.
    if (i > 0) {
      std::string c = Trim(row.conector);
      if (c == "E") conector = "AND";
      else if (c == "OU") conector = "OR";
      else throw ECriterioInvalido("Conector inválido: \"" + c + "\"!");
    }

    ColumnKind kind = KindOfFieldType(field->second);
    std::string nome = op->nome;
    // Stores the value and returns its placeholder. The running count keeps names unique within a
    // row: the third parameter, made by row 2, is :FILTRO2_2_3.
    auto param = [&](Variant value) {
      std::string name = prefix + std::to_string(i + 1) + "_" +
                         std::to_string(out.params.size() + 1);
      out.params.emplace_back(name, std::move(value));
      return ":" + name;
    };
    std::string value;
    if (nome == "INICIADO" || nome == "FINALIZADO" || nome == "CONTENDO") {
      std::string v = Trim(row.valor1);
      std::string pattern = nome == "INICIADO" ? v + "%" : nome == "FINALIZADO" ? "%" + v
                                                                                : "%" + v + "%";
      value = param(Variant(pattern));
    } else if (nome == "ENTRE") {
      // The lower bound is bound in its own statement because C++ does not fix the order of two
      // calls inside one expression, and the parameter numbers depend on it.
      std::string low = param(BindValue(row.valor1, kind));
      value = low + " AND " + param(BindValue(row.valor2, kind));
    } else if (nome == "DENTRO") {
      TStringList items;
      items.StrictDelimiter = true;
      items.SetDelimitedText(row.valor1);
      // An empty list gets one empty item, which binds as Null; otherwise the text would be IN (),
      // which is not valid SQL.
      if (items.Count() == 0) items.Add("");
      std::string list;
      for (const std::string& item : items.Lines())
        list += (list.empty() ? "" : ", ") + param(BindValue(item, kind));
      value = "(" + list + ")";
    } else if (nome != "NULO") {
      value = param(BindValue(row.valor1, kind));
    }
    if (i == 0) {
      out.head.push_back(kMarcaWhere);
      out.head.push_back("WHERE ");
    }
    // The column is written as the field list spells it, not as the row typed it. Rows are joined
    // without parentheses, so AND binds tighter than OR.
    out.head.push_back(conector + "  " + QuotedColumn(field->first) + " " + op->sql + " " + value);
  }
  return out;
}

}  // namespace filtros
