// The query the entity registry builds for one statement: on "Data_Base",
// freed by its owner on every path.
#pragma once

#include <memory>
#include <string>

#include "platform/db/query.h"

inline std::unique_ptr<TQuery> ConsultaCadastro(const std::string& sql) {
  auto q = std::make_unique<TQuery>();
  q->SetDatabaseName("Data_Base");
  q->SQL().Add(sql);
  return q;
}
