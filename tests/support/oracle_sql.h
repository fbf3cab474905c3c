// Oracle SQL and DDL run on a connection as the system code runs them:
// translated for the connection's engine, so one text serves both engines.
#pragma once

#include <map>
#include <string>

#include "platform/db/driver.h"
#include "platform/db/oracle/translator.h"

inline oracle::RunResult RunOracle(db::Connection& connection, const std::string& text,
                                   const std::map<std::string, Variant>& params = {}) {
  auto program = oracle::Translate(text, connection.GetCatalog(), connection.Dialect());
  return oracle::Run(*program, connection, params);
}

inline void RunOracleDdl(db::Connection& connection, const std::string& text) {
  for (const std::string& sql : oracle::TranslateDdl(text, connection.GetCatalog(), connection.Dialect()))
    connection.Execute(sql, {});
}
