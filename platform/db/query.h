// `TQuery`: a data set whose rows come from an Oracle statement run on the
// database named by DatabaseName (looked up in the session the query was
// created in). The text is translated once (the translator caches by text;
// the query keeps its last translation while the schema stays the same, and
// the parameter names of a text are scanned once per process). Open reads
// the first rows and the rest as they are needed, through a cursor of the
// driver that keeps the rows as they were at Open: the same session may
// change and commit the rows of an open query. Writing changes goes through the
// UpdateObject (a TUpdateSQL) or OnUpdateRecord; without either the query is
// read-only. SQL is the run-time library's TStringList: its OnChange closes
// the query and re-scans the parameters, keeping the values of names that stay.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <set>
#include <string>

#include "platform/db/dataset.h"
#include "platform/db/params.h"
#include "platform/rtl/classes.h"

class TDatabase;
class TDataLink;
class TSession;
class TUpdateSQL;
class EDatabaseError;
namespace db { class Catalog; class Connection; class RowCursor; }
namespace oracle { class Program; }

class TQuery : public TDataSet {
 public:
  explicit TQuery(TComponent* owner = nullptr);
  ~TQuery() override;

  void SetName(const std::string& name) override;

  const std::string& DatabaseName() const { return database_name_; }
  void SetDatabaseName(const std::string& name);
  // The database of DatabaseName, opened when it is not connected yet.
  TDatabase* Database() const;

  TStringList& SQL() { return sql_; }
  const TStringList& SQL() const { return sql_; }

  TParams& Params() { return params_; }
  TParam* ParamByName(const std::string& name) { return params_.ParamByName(name); }
  int ParamCount() const { return params_.Count(); }

  void Prepare();
  void UnPrepare();
  bool Prepared() const { return program_ != nullptr; }
  void SetPrepared(bool prepared) { if (prepared) Prepare(); else UnPrepare(); }

  // Runs a statement that returns no rows (DML, blocks, LOCK, COMMIT ...).
  void ExecSQL();
  int64_t RowsAffected() const { return rows_affected_; }

  bool RequestLive() const { return request_live_; }       // kept, not used
  void SetRequestLive(bool v) { request_live_ = v; }
  // Read from the first row to the last: the engine may plan for all of them.
  bool UniDirectional() const { return uni_directional_; }
  void SetUniDirectional(bool v) { uni_directional_ = v; }

  // Master data source: before Open every unbound parameter named as a field
  // of the master takes that field's value; when the master scrolls, an open
  // detail closes, re-binds and reopens.
  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* source);

  TUpdateSQL* UpdateObject() const { return update_object_; }
  void SetUpdateObject(TUpdateSQL* update_object);

  // Applies the cached changes in the order they were made, each through
  // OnUpdateRecord or else the UpdateObject, all or nothing: inside the open
  // transaction under a savepoint, otherwise in a transaction of its own.
  // On failure the cache stays as it was.
  void ApplyUpdates() override;

  std::function<void(TDataSet*, TUpdateKind, TUpdateAction&)> OnUpdateRecord;
  std::function<void(TDataSet*, EDatabaseError&, TUpdateKind, TUpdateAction&)> OnUpdateError;

  // The connection of Database() (for TUpdateSQL).
  db::Connection& Connection() const;
  // Appends the query's name and the statement's tag to a database error.
  [[noreturn]] void RethrowWithContext(const std::string& sql) const;

  // Called by the database this query is open on when it is destroyed.
  void DatabaseGone(TDatabase* database);

 protected:
  void OpenData() override;
  void CloseData() override;
  bool FetchData(size_t max_rows, std::vector<std::vector<Variant>>& rows) override;
  void WriteRecord(TUpdateKind kind, const Row& row) override;

 private:
  friend class TUpdateSQL;
  class MasterLink;
  void SqlChanged();
  std::shared_ptr<const oracle::Program> Translated(db::Connection& conn);
  std::map<std::string, Variant> ParamValues() const;
  void BindMasterParams();
  void MasterChanged();
  void ApplyRow(Row& row, bool& applied);
  void NormalizeRows(std::vector<std::vector<Variant>>& rows) const;

  std::string database_name_;
  TSession* session_;
  TStringList sql_;
  TParams params_;
  std::shared_ptr<const oracle::Program> program_;
  std::string text_;  // sql_.Text(), kept by SqlChanged
  // The last translation of text_, for the catalog and generation it was made against.
  std::shared_ptr<const oracle::Program> translated_;
  const db::Catalog* translated_catalog_ = nullptr;
  uint64_t translated_generation_ = 0;
  int64_t rows_affected_ = 0;
  bool request_live_ = false;
  bool uni_directional_ = false;
  std::unique_ptr<MasterLink> master_link_;
  std::set<std::string> master_bound_;  // parameters that take the master's values
  TUpdateSQL* update_object_ = nullptr;
  TDatabase* open_on_ = nullptr;  // the database that lists this open query
  std::unique_ptr<db::RowCursor> cursor_;  // the rows not read yet
  std::vector<TFieldType> column_types_;   // of the open result
};
