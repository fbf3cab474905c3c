// A query of the layout's own: created on the alias "Data_Base" of the
// current session (the library's, inside an export) for one statement, and
// freed by its owner on every path. Only the layouts of this folder use it.
#pragma once

#include <memory>
#include <string>

#include "platform/db/query.h"

inline std::unique_ptr<TQuery> QueryDoLayout(const std::string& texto) {
  auto query = std::make_unique<TQuery>();
  query->SetDatabaseName("Data_Base");
  query->SQL().SetText(texto);
  return query;
}
