// A translated program: the engine statements of one Oracle statement or
// block as steps (query, DML, routine call, lock, COMMIT / ROLLBACK, IF, FOR),
// each with its SQL and the names it binds. Built by the compiler, run by the
// runner; holds no connection.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/oracle/ast.h"
#include "platform/db/oracle/translator.h"

namespace oracle {

enum class StepKind { Query, Exec, Call, Lock, Commit, Rollback, SetRole, Ddl, If, For, Null };

struct Step {
  StepKind kind = StepKind::Null;
  std::string sql;
  std::vector<std::string> binds;   // names in ?N order (capitals)
  std::vector<OutColumn> columns;   // Query / For
  std::string name;                 // Lock: table; For: loop variable; SetRole: role
  std::vector<Step> conditions;     // If: one Query step per branch
  std::vector<std::vector<Step>> bodies;  // If: body per branch, then ELSE when has_else
  bool has_else = false;
  std::vector<Step> body;           // For / Block
};

class CompiledProgram : public Program {
 public:
  ProgramKind Kind() const override { return kind; }
  const std::vector<std::string>& ParamNames() const override { return params; }
  // A SELECT's columns are those of its one step (kept once).
  const std::vector<OutColumn>& Columns() const override {
    return kind == ProgramKind::Select ? steps.front().columns : columns;
  }
  std::string EngineSql() const override;

  ProgramKind kind = ProgramKind::Select;
  std::vector<std::string> params;
  std::vector<OutColumn> columns;  // empty for a SELECT (see Columns())
  std::vector<Step> steps;
};

// Parses, runs the passes and generates for the dialect ("sqlite",
// "postgres"; no cache). Reads the catalog as of its last Generation() call,
// which Translate makes first.
std::shared_ptr<const Program> Compile(const std::string& text, const db::Catalog& catalog,
                                       const std::string& dialect = "sqlite");

}  // namespace oracle
