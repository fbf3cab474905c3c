// The query the entity registry builds for one statement: on "Data_Base",
// freed by its owner on every path.
#pragma once

#include <memory>
#include <string>

#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/variant.h"

inline std::unique_ptr<TQuery> ConsultaCadastro(const std::string& sql) {
  auto q = std::make_unique<TQuery>();
  q->SetDatabaseName("Data_Base");
  q->SQL().Add(sql);
  return q;
}

// `sql` with each `:NOME` replaced by `valor` as a whole number (0 when null):
// for the lookups, whose statements take no bound values. Only numbers reach
// the text.
inline std::string ComNumero(std::string sql, const std::string& nome, const Variant& valor) {
  const std::string numero =
      std::to_string(static_cast<long long>(valor.IsNull() ? 0.0 : StrToFloatDef(VarToStr(valor), 0)));
  for (size_t p = sql.find(nome); p != std::string::npos; p = sql.find(nome, p + numero.size()))
    sql.replace(p, nome.size(), numero);
  return sql;
}
