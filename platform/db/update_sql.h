// `TUpdateSQL`: the modify, insert and delete statements that write a query's
// changes. Parameters take the values of the data set's active record:
// :X the field X as it is now, :OLD_X as it was read. A statement that holds
// only comments does nothing (forms use that to edit rows in memory only).
#pragma once

#include <memory>
#include <string>

#include "platform/db/db_types.h"
#include "platform/db/params.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/component.h"

class TDataSet;
class TQuery;

class TUpdateSQL : public TComponent {
 public:
  explicit TUpdateSQL(TComponent* owner = nullptr);
  ~TUpdateSQL() override;

  TStringList& ModifySQL() { return sql_[ukModify]; }
  TStringList& InsertSQL() { return sql_[ukInsert]; }
  TStringList& DeleteSQL() { return sql_[ukDelete]; }
  TStringList& SQL(TUpdateKind kind) { return sql_[kind]; }

  // The query whose changes this writes (set by TQuery::SetUpdateObject).
  TDataSet* DataSet() const;
  void SetDataSet(TDataSet* dataset);

  // Parameters of the statement of `kind` with the active record's values.
  TParams& Params(TUpdateKind kind) { return params_[kind]; }
  void SetParams(TUpdateKind kind);
  // Runs the statement of `kind` with the parameters as they are; a DML
  // statement must change exactly one row.
  void ExecSQL(TUpdateKind kind);
  void Apply(TUpdateKind kind) { SetParams(kind); ExecSQL(kind); }

 private:
  friend class TQuery;
  TStringList sql_[3];
  TParams params_[3];
  TQuery* query_ = nullptr;
};

// True when the text holds nothing but blanks and comments.
bool IsBlankStatement(const std::string& sql);
