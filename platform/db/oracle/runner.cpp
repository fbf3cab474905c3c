// Run(): executes a translated program on a db::Connection with Oracle's
// transaction behaviour. A statement inside an explicit transaction is
// undone to a savepoint when it fails; a block outside one runs as one unit
// (its COMMITs commit what came before and open the next unit); COMMIT /
// ROLLBACK end the explicit transaction. Binds parameters by name (missing:
// ORA-01008), FOR-loop fields and SQL%ROWCOUNT. Engine errors pass unchanged.
#include <algorithm>
#include <optional>

#include "platform/db/oracle/program.h"
#include "platform/db/read_ahead.h"
#include "platform/db/oracle/tokenizer.h"
#include "platform/rtl/exceptions.h"

namespace oracle {
namespace {

const char* const kSavepoint = "ORA_STATEMENT";

class StepRunner {
 public:
  StepRunner(db::Connection& conn, const std::map<std::string, Variant>& params)
      : conn_(conn), params_(params) {}

  const Variant& Param(const std::string& name) const {
    auto it = params_.find(name);
    if (it != params_.end()) return it->second;
    for (const auto& [key, value] : params_) {
      if (UpperAscii(key) == name) return value;
    }
    throw EDatabaseError("ORA-01008: not all variables bound");
  }

  std::vector<Variant> Values(const Step& step) const {
    std::vector<Variant> values;
    for (const std::string& name : step.binds) {
      if (name == "SQL%ROWCOUNT") {
        values.push_back(rowcount_ ? Variant(static_cast<long long>(*rowcount_)) : Variant::Null());
      } else if (name.find('.') != std::string::npos) {
        auto it = locals_.find(name);
        values.push_back(it == locals_.end() ? Variant::Null() : it->second);
      } else {
        values.push_back(Param(name));
      }
    }
    return values;
  }

  db::ResultSet Query(const Step& step) {
    db::ResultSet rs = conn_.Query(step.sql, Values(step));
    NameColumns(step, rs.columns);
    DateColumns(step, rs.rows);
    return rs;
  }

  // The columns as the step names them, with the kinds it inferred.
  static void NameColumns(const Step& step, std::vector<db::ColumnInfo>& columns) {
    for (size_t i = 0; i < columns.size() && i < step.columns.size(); ++i) {
      columns[i].name = step.columns[i].name;
      if (step.columns[i].kind != db::ColumnKind::Unknown) columns[i].kind = step.columns[i].kind;
    }
  }

  // Values of the step's date columns as dates, whatever the engine stored.
  static void DateColumns(const Step& step, db::Rows& rows) {
    for (size_t i = 0; i < step.columns.size(); ++i) {
      if (step.columns[i].kind != db::ColumnKind::Date) continue;
      for (auto& row : rows) {
        if (i >= row.size()) continue;
        Variant& v = row[i];
        if (v.Type() == VarType::Integer) v = Variant::FromDate(static_cast<double>(v.GetInt()));
        else if (v.Type() == VarType::Double) v = Variant::FromDate(v.GetDouble());
      }
    }
  }

  int64_t Execute(const Step& step) {
    int64_t n = conn_.Execute(step.sql, Values(step));
    rowcount_ = n;
    return n;
  }

  // Runs a block's steps. Consecutive data statements go to the engine
  // together (a server takes them in one exchange), each with its own row
  // count and error; one that reads SQL%ROWCOUNT waits for the one before.
  // A COMMIT right after them goes with them: it runs only when they all did.
  void RunSteps(const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size();) {
      size_t end = i + 1;
      while (steps[i].kind == StepKind::Exec && end < steps.size() && steps[end].kind == StepKind::Exec &&
             std::find(steps[end].binds.begin(), steps[end].binds.end(), "SQL%ROWCOUNT") == steps[end].binds.end())
        ++end;
      const bool commit = steps[i].kind == StepKind::Exec && end < steps.size() &&
                          steps[end].kind == StepKind::Commit;
      if (end - i == 1 && !commit) {
        RunStep(steps[i]);
      } else {
        ExecuteTogether(steps, i, end, commit);
        if (commit) ++end;
      }
      i = end;
    }
  }

  // Steps [from, to) of `steps`, all Exec, and the COMMIT after them when
  // `commit` (the transaction is open: its statements just ran in it).
  void ExecuteTogether(const std::vector<Step>& steps, size_t from, size_t to, bool commit) {
    BeginIfPending();
    std::vector<db::Connection::BatchStatement> batch;
    for (size_t i = from; i < to; ++i) batch.push_back({steps[i].sql, Values(steps[i])});
    if (commit) batch.push_back({"COMMIT", {}});
    // A failure undoes the whole block (or its unit): see RunBlock.
    const std::vector<int64_t> counts = conn_.ExecuteBatchAllOrNothing(batch);
    rowcount_ = counts[to - from - 1];
    if (commit) UnitEnded();
  }

  // After a COMMIT or ROLLBACK: the next unit begins with the next step, so
  // a block that ends in COMMIT opens no empty transaction.
  void UnitEnded() {
    begin_pending_ = true;
    own_unit = true;
  }

  void BeginIfPending() {
    if (!begin_pending_) return;
    conn_.Begin();
    begin_pending_ = false;
  }

  void RunStep(const Step& step) {
    if (step.kind != StepKind::Commit && step.kind != StepKind::Rollback) BeginIfPending();
    switch (step.kind) {
      case StepKind::Exec:
        Execute(step);
        break;
      case StepKind::Call:
      case StepKind::Query:
        conn_.Query(step.sql, Values(step));
        break;
      case StepKind::Lock:
        conn_.LockTableExclusive(step.name);
        break;
      case StepKind::Commit:
      case StepKind::Rollback:
        if (conn_.InTransaction()) {
          if (step.kind == StepKind::Commit) conn_.Commit();
          else conn_.Rollback();
        }
        UnitEnded();
        break;
      case StepKind::If:
        for (size_t i = 0; i < step.conditions.size(); ++i) {
          db::ResultSet rs = conn_.Query(step.conditions[i].sql, Values(step.conditions[i]));
          if (!rs.rows.empty() && !rs.rows[0].empty() && rs.rows[0][0].AsInteger() == 1) {
            RunSteps(step.bodies[i]);
            return;
          }
        }
        if (step.has_else) RunSteps(step.bodies.back());
        break;
      case StepKind::For: {
        db::ResultSet rs = Query(step);
        for (const auto& row : rs.rows) {
          for (size_t c = 0; c < rs.columns.size() && c < row.size(); ++c) {
            locals_[step.name + "." + rs.columns[c].name] = row[c];
          }
          RunSteps(step.body);
        }
        break;
      }
      case StepKind::Null:
        RunSteps(step.body);
        break;
      case StepKind::SetRole:
        conn_.Session().role = step.name;
        break;
      case StepKind::Ddl:
        conn_.Execute(step.sql, {});
        break;
    }
  }

  std::optional<int64_t> RowCount() const { return rowcount_; }
  bool own_unit = false;

 private:
  bool begin_pending_ = false;
  db::Connection& conn_;
  const std::map<std::string, Variant>& params_;
  std::map<std::string, Variant> locals_;
  std::optional<int64_t> rowcount_;
};

bool OnlyLocks(const std::vector<Step>& steps) {
  return std::all_of(steps.begin(), steps.end(), [](const Step& s) {
    return s.kind == StepKind::Lock || (s.kind == StepKind::Null && OnlyLocks(s.body));
  });
}

// Oracle's statement-level atomicity inside an explicit transaction.
template <typename Fn>
auto UnderSavepoint(db::Connection& conn, Fn fn) {
  conn.Savepoint(kSavepoint);
  try {
    auto result = fn();
    conn.ReleaseSavepoint(kSavepoint);
    return result;
  } catch (...) {
    conn.RollbackToSavepoint(kSavepoint);
    conn.ReleaseSavepoint(kSavepoint);
    throw;
  }
}

// A block RunSteps sends as one batch (its data statements, and a COMMIT
// last): a connection that undoes a failed batch leaves nothing of it.
bool OneBatch(const std::vector<Step>& steps) {
  size_t end = steps.size();
  if (end > 1 && steps.back().kind == StepKind::Commit) --end;
  for (size_t i = 0; i < end; ++i) {
    if (steps[i].kind != StepKind::Exec) return false;
    if (i > 0 && std::find(steps[i].binds.begin(), steps[i].binds.end(), "SQL%ROWCOUNT") != steps[i].binds.end())
      return false;
  }
  return end > 0;
}

RunResult RunBlock(const CompiledProgram& program, db::Connection& conn,
                   const std::map<std::string, Variant>& params) {
  StepRunner runner(conn, params);
  for (const std::string& name : program.ParamNames()) runner.Param(UpperAscii(name));
  RunResult result;
  if (OnlyLocks(program.steps)) {
    // A lock holds until the transaction ends: no unit of our own around it.
    runner.RunSteps(program.steps);
    return result;
  }
  runner.own_unit = !conn.InTransaction();
  const bool savepoint = !runner.own_unit && !(conn.UndoesFailedStatement() && OneBatch(program.steps));
  if (runner.own_unit) conn.Begin();
  else if (savepoint) conn.Savepoint(kSavepoint);
  try {
    runner.RunSteps(program.steps);
  } catch (...) {
    if (runner.own_unit) {
      if (conn.InTransaction()) conn.Rollback();
    } else if (savepoint) {
      conn.RollbackToSavepoint(kSavepoint);
      conn.ReleaseSavepoint(kSavepoint);
    }
    throw;
  }
  if (runner.own_unit) {
    if (conn.InTransaction()) conn.Commit();
  } else if (savepoint) {
    conn.ReleaseSavepoint(kSavepoint);
  }
  result.rows_affected = runner.RowCount().value_or(0);
  return result;
}

// A SELECT's driver cursor, its batches typed as StepRunner::Query types them.
class SelectCursor : public db::RowCursor {
 public:
  SelectCursor(const Step& step, std::unique_ptr<db::RowCursor> inner)
      : step_(step), inner_(std::move(inner)) {
    columns_ = inner_->Columns();
    StepRunner::NameColumns(step_, columns_);
  }
  bool Fetch(size_t max_rows, db::Rows& rows) override {
    db::Rows batch;
    const bool more = inner_->Fetch(max_rows, batch);
    StepRunner::DateColumns(step_, batch);
    for (auto& row : batch) rows.push_back(std::move(row));
    return more;
  }

 private:
  Step step_;
  std::unique_ptr<db::RowCursor> inner_;
};

}  // namespace

std::unique_ptr<db::RowCursor> OpenSelect(const Program& program, db::Connection& connection,
                                          const std::map<std::string, Variant>& params) {
  const auto* compiled = dynamic_cast<const CompiledProgram*>(&program);
  if (!compiled) throw EDatabaseError("Programa SQL de outra origem");
  if (compiled->kind != ProgramKind::Select)
    throw EDatabaseError("A instrução não retorna um conjunto de resultados");
  const Step& first = compiled->steps.front();
  StepRunner runner(connection, params);
  return std::make_unique<SelectCursor>(first, connection.OpenCursor(first.sql, runner.Values(first)));
}

db::Connection::BatchStatement SelectStatement(const Program& program, db::Connection& connection,
                                               const std::map<std::string, Variant>& params) {
  const auto* compiled = dynamic_cast<const CompiledProgram*>(&program);
  if (!compiled || compiled->kind != ProgramKind::Select)
    throw EDatabaseError("A instrução não retorna um conjunto de resultados");
  const Step& first = compiled->steps.front();
  return {first.sql, StepRunner(connection, params).Values(first)};
}

RunResult Run(const Program& program, db::Connection& connection,
              const std::map<std::string, Variant>& params) {
  const auto* compiled = dynamic_cast<const CompiledProgram*>(&program);
  if (!compiled) throw EDatabaseError("Programa SQL de outra origem");
  const Step& first = compiled->steps.front();
  RunResult result;
  StepRunner runner(connection, params);
  switch (compiled->kind) {
    case ProgramKind::Select:
      result.rows = runner.Query(first);
      return result;
    case ProgramKind::Dml:
      if (!connection.InTransaction() || connection.UndoesFailedStatement()) {
        result.rows_affected = runner.Execute(first);
      } else {
        runner.Values(first);  // a missing parameter fails before the savepoint
        result.rows_affected = UnderSavepoint(connection, [&] { return runner.Execute(first); });
      }
      return result;
    case ProgramKind::Block:
      return RunBlock(*compiled, connection, params);
    case ProgramKind::Lock:
      connection.LockTableExclusive(first.name);
      return result;
    case ProgramKind::Commit:
      if (connection.InTransaction()) connection.Commit();
      return result;
    case ProgramKind::Rollback:
      if (connection.InTransaction()) connection.Rollback();
      return result;
    case ProgramKind::SetRole:
    case ProgramKind::Ddl:
      runner.RunStep(first);
      return result;
  }
  return result;
}

}  // namespace oracle
