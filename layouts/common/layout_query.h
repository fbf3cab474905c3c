// Queries of the layouts: one of the layout's own, created on the alias
// "Data_Base" of the current session (the library's, inside an export) for
// one statement and freed by its owner on every path; and a host query
// reopened for one document.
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

// Closes `query` and binds `parametro` to the document's key.
inline void PreparaDaNota(TQuery& query, const std::string& parametro, double sequencial_nota) {
  query.Close();
  query.ParamByName(parametro)->SetAsFloat(sequencial_nota);
}

// Closes `query`, binds `parametro` to the document's key and opens it.
inline void AbreDaNota(TQuery& query, const std::string& parametro, double sequencial_nota) {
  PreparaDaNota(query, parametro, sequencial_nota);
  query.Open();
}
