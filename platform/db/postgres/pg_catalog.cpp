// Catalog of a PostgreSQL session, read from pg_class / pg_attribute /
// pg_proc. Names are kept in capitals for look-up, as stored for use.
#include "platform/db/postgres/pg_catalog.h"

#include <libpq-fe.h>

#include <algorithm>
#include <memory>

#include "platform/db/postgres/pg_values.h"

namespace db::postgres {

namespace {

using ResultPtr = std::unique_ptr<PGresult, void (*)(PGresult*)>;

// Returns null for a failed statement, so callers test the pointer before reading rows. The values
// go as text with their types left to the server, and `values` only borrows from `args`, which
// outlives the call.
ResultPtr Exec(pg_conn* conn, const char* sql, const std::vector<std::string>& args = {}) {
  std::vector<const char*> values;
  for (const std::string& a : args) values.push_back(a.c_str());
  PGresult* res = PQexecParams(conn, sql, static_cast<int>(values.size()), nullptr,
                               values.data(), nullptr, nullptr, 0);
  if (PQresultStatus(res) != PGRES_TUPLES_OK && PQresultStatus(res) != PGRES_COMMAND_OK) {
    PQclear(res);
    res = nullptr;
  }
  return ResultPtr(res, PQclear);
}

// current_schemas(false) leaves out the implicit temporary schema, so a temporary table usually
// has no path position and is recognised by the fourth column instead. The doubled backslash
// reaches the server as one, making the underscore in LIKE literal.
const char kTablesSql[] =
    "SELECT n.nspname, c.relname, c.oid, n.oid = pg_my_temp_schema(), "
    "       array_position(current_schemas(false), n.nspname) "
    "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
    "WHERE c.relkind IN ('r','v','m','p','f') "
    "  AND n.nspname NOT IN ('pg_catalog','information_schema') "
    "  AND n.nspname NOT LIKE 'pg\\_toast%' "
    "  AND (n.nspname NOT LIKE 'pg\\_temp\\_%' OR n.oid = pg_my_temp_schema())";

const char kRoutinesSql[] =
    "SELECT n.nspname, p.proname, array_position(current_schemas(false), n.nspname) "
    "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
    "WHERE n.nspname NOT IN ('pg_catalog','information_schema') "
    "  AND n.nspname NOT LIKE 'pg\\_%'";

// A domain column is described by the type it is built on. Positive attnum leaves out system
// columns, and attisdropped those that a DROP COLUMN left behind in pg_attribute.
const char kColumnsSql[] =
    "SELECT a.attname, b.typcategory, b.oid "
    "FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
    "JOIN pg_type b ON b.oid = CASE WHEN t.typtype = 'd' THEN t.typbasetype ELSE t.oid END "
    "WHERE a.attrelid = $1::oid AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum";

}  // namespace

// Folds only a to z, whatever the locale; accented bytes pass unchanged. Stored keys and looked-up
// names must both go through here to match.
std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

void PgCatalog::CheckNotices() const {
  // The server sends notices between transactions only: inside one, those
  // that came with the last answers are all there is to read.
  if (PQtransactionStatus(conn_) == PQTRANS_IDLE && PQconsumeInput(conn_) == 0) return;
  // Empties the whole queue, so several notices lead to a single reread.
  while (PGnotify* notice = PQnotifies(conn_)) {
    stale_ = true;
    PQfreemem(notice);
  }
}

// Rereads only when stale. That empties `tables_`, so Table and column pointers handed out earlier
// die here.
void PgCatalog::Refresh() const {
  CheckNotices();
  if (!stale_) return;
  stale_ = false;
  ++generation_;
  tables_.clear();
  bare_.clear();
  routines_.clear();
  bare_routines_.clear();
  // bare names: the temporary schema first, then the search path in order
  std::map<std::string, std::pair<int, std::string>> best;
  if (ResultPtr res = Exec(conn_, kTablesSql)) {
    for (int i = 0, n = PQntuples(res.get()); i < n; ++i) {
      Table table;
      table.schema = PQgetvalue(res.get(), i, 0);
      table.name = PQgetvalue(res.get(), i, 1);
      table.oid = static_cast<unsigned>(std::strtoul(PQgetvalue(res.get(), i, 2), nullptr, 10));
      const bool temp = PQgetvalue(res.get(), i, 3)[0] == 't';
      const std::string upper_name = UpperAscii(table.name);
      const std::string key = UpperAscii(table.schema) + "." + upper_name;
      // -1 means the schema is not on the search path: the table is found only by its qualified
      // name. Path positions start at 1, so 0 puts a temporary table first. With the path "app,
      // public" and ORDERS in both, the ranks are 1 and 2 and bare ORDERS leads to APP.ORDERS.
      int rank = -1;
      if (temp) rank = 0;
      else if (!PQgetisnull(res.get(), i, 4)) rank = std::atoi(PQgetvalue(res.get(), i, 4));
      if (rank >= 0) {
        auto found = best.find(upper_name);
        if (found == best.end() || rank < found->second.first) best[upper_name] = {rank, key};
      }
      // emplace keeps the first entry when two stored names differ only in case.
      tables_.emplace(key, std::move(table));
    }
  }
  for (auto& [name, ranked] : best) bare_.emplace(name, ranked.second);
  if (ResultPtr res = Exec(conn_, kRoutinesSql)) {
    for (int i = 0, n = PQntuples(res.get()); i < n; ++i) {
      const std::string name = UpperAscii(PQgetvalue(res.get(), i, 1));
      routines_.insert(UpperAscii(PQgetvalue(res.get(), i, 0)) + "." + name);
      // A set holds overloads of one function as a single name.
      if (!PQgetisnull(res.get(), i, 2)) bare_routines_.insert(name);
    }
  }
}

// Runs at the first look-up of a table, so a reread costs no column query for tables nobody asks
// about. `columns` and `upper` grow together and share their index.
void PgCatalog::LoadColumns(Table& table) const {
  table.loaded = true;
  if (ResultPtr res = Exec(conn_, kColumnsSql, {std::to_string(table.oid)})) {
    for (int i = 0, n = PQntuples(res.get()); i < n; ++i) {
      const char* name = PQgetvalue(res.get(), i, 0);
      const unsigned type = static_cast<unsigned>(std::strtoul(PQgetvalue(res.get(), i, 2), nullptr, 10));
      table.columns.push_back({name, KindFromCategory(PQgetvalue(res.get(), i, 1)[0], type)});
      table.upper.push_back(UpperAscii(name));
    }
  }
}

const PgCatalog::Table* PgCatalog::Find(std::string_view table, bool refresh) const {
  // `generation_` starts at 1 and the first read makes it 2, so even a look-up without refresh
  // fills an unread catalog.
  if (refresh || generation_ == 1) Refresh();
  const std::string upper = UpperAscii(table);
  auto found = tables_.find(upper);
  if (found == tables_.end()) {
    // A dotted name is taken as schema and table, so it is not tried on the search path.
    if (upper.find('.') != std::string::npos) return nullptr;
    auto bare = bare_.find(upper);
    if (bare == bare_.end()) return nullptr;
    found = tables_.find(bare->second);
    if (found == tables_.end()) return nullptr;
  }
  if (!found->second.loaded) LoadColumns(found->second);
  return &found->second;
}

// Gives the names in their stored case, ready for quoting. On false, `schema` and `name` are left
// untouched.
bool PgCatalog::Resolve(const std::string& table, std::string& schema, std::string& name) const {
  const Table* entry = Find(table);
  if (!entry) return false;
  schema = entry->schema;
  name = entry->name;
  return true;
}

bool PgCatalog::HasTable(const std::string& table) const { return Find(table) != nullptr; }

std::optional<ColumnKind> PgCatalog::ColumnType(const std::string& table,
                                                const std::string& column) const {
  const Table* entry = Find(table);
  if (!entry) return std::nullopt;
  const std::string upper = UpperAscii(column);
  for (size_t i = 0; i < entry->upper.size(); ++i)
    if (entry->upper[i] == upper) return entry->columns[i].kind;
  return std::nullopt;
}

std::vector<std::string> PgCatalog::Columns(const std::string& table) const {
  std::vector<std::string> names;
  if (const Table* entry = Find(table))
    for (const CatalogColumn& c : entry->columns) names.push_back(c.name);
  return names;
}

// Skips the refresh, so that pointers from earlier calls stay valid from one call to the next.
const std::vector<CatalogColumn>* PgCatalog::TableColumns(std::string_view table) const {
  const Table* entry = Find(table, false);
  return entry ? &entry->columns : nullptr;
}

// "KORVA.PKG_KORVA.GET_EMPRESA": schema KORVA, function "PKG_KORVA.GET_EMPRESA";
// a name without a schema is looked for on the search path.
bool PgCatalog::HasRoutine(const std::string& name) const {
  Refresh();
  const std::string upper = UpperAscii(name);
  if (routines_.count(upper)) return true;
  // Unlike in Find, a dotted name is still tried here, since the dot may belong to the function's
  // own name.
  return bare_routines_.count(upper) != 0;
}

// Refreshes first, so a pending schema change already shows in the number; a caller that sees it
// differ must drop pointers it kept.
uint64_t PgCatalog::Generation() const {
  Refresh();
  return generation_;
}

}  // namespace db::postgres
