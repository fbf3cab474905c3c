// What the server's catalog knows, for the translator: tables and views of
// every schema (the session's temporary ones too), their columns and kinds,
// and the functions of the database side. Read whole when first asked and
// again after a schema change: one made on this connection, or one another
// session announced (the server notifies "quillet_schema" on DDL when the
// database has the notice trigger, which the database builder installs).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/db/driver.h"

struct pg_conn;

namespace db::postgres {

class PgCatalog : public Catalog {
 public:
  explicit PgCatalog(pg_conn* conn) : conn_(conn) {}

  bool HasTable(const std::string& table) const override;
  std::optional<ColumnKind> ColumnType(const std::string& table,
                                       const std::string& column) const override;
  std::vector<std::string> Columns(const std::string& table) const override;
  const std::vector<CatalogColumn>* TableColumns(std::string_view table) const override;
  bool HasRoutine(const std::string& name) const override;
  uint64_t Generation() const override;

  // The schema changed (or may have): read it again at the next look-up.
  void Invalidate() { stale_ = true; }
  // "S.T" / "T" -> the table's schema and name as stored ("" when unknown).
  bool Resolve(const std::string& table, std::string& schema, std::string& name) const;

 private:
  struct Table {
    std::string schema, name;  // as stored
    unsigned oid = 0;
    bool loaded = false;
    std::vector<CatalogColumn> columns;
    std::vector<std::string> upper;
  };
  void Refresh() const;
  void CheckNotices() const;
  const Table* Find(std::string_view table, bool refresh = true) const;
  void LoadColumns(Table& table) const;

  pg_conn* conn_;
  mutable bool stale_ = true;
  mutable uint64_t generation_ = 1;
  mutable std::map<std::string, Table, std::less<>> tables_;      // "SCHEMA.TABLE" in capitals
  mutable std::map<std::string, std::string, std::less<>> bare_;  // "TABLE" -> key in tables_
  mutable std::set<std::string, std::less<>> routines_;           // "SCHEMA.NAME" in capitals
  mutable std::set<std::string, std::less<>> bare_routines_;      // names on the search path
};

// Installs, when the session is a superuser's and the database has none, the
// event trigger that notifies "quillet_schema" on a schema change (the
// database builder runs it in the database it builds).
inline constexpr const char* kSchemaNoticeSql = R"(DO $build$ BEGIN
  IF NOT (SELECT rolsuper FROM pg_roles WHERE rolname = current_user)
     OR EXISTS (SELECT 1 FROM pg_event_trigger WHERE evtname = 'quillet_schema_notice') THEN
    RETURN;
  END IF;
  CREATE OR REPLACE FUNCTION public.quillet_schema_notice() RETURNS event_trigger
  LANGUAGE plpgsql AS $notice$ BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_event_trigger_ddl_commands())
       OR EXISTS (SELECT 1 FROM pg_event_trigger_ddl_commands()
                   WHERE schema_name IS NULL OR schema_name NOT LIKE 'pg\_temp%') THEN
      PERFORM pg_notify('quillet_schema', '');
    END IF;
  END $notice$;
  CREATE EVENT TRIGGER quillet_schema_notice ON ddl_command_end
  EXECUTE FUNCTION public.quillet_schema_notice();
END $build$)";

std::string UpperAscii(std::string_view text);

}  // namespace db::postgres
