// Prepared statements of one connection, kept by SQL text in a small LRU so
// that repeated statements cost no parse. A statement being stepped is marked
// in use: a re-entrant request for the same text (a stored routine running SQL
// from inside a statement) gets a fresh, uncached statement instead.
// Errors of preparation are the caller's to map; this file only holds handles.
#pragma once

#include <sqlite3.h>

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace db::sqlite {

// The tables a prepared statement reads and writes, as the engine's
// authorizer named them while preparing it (views, triggers and foreign-key
// actions included). `any` when that cannot be told (a stored routine called
// by it, which may read anything).
struct TableAccess {
  std::vector<std::string> reads, writes;  // upper-cased, no repeats
  bool any = false;
  bool Reads(const std::string& table) const;
  // Some table both of `this` writes and `reader` reads (true when either is `any`).
  bool Touches(const TableAccess& reader) const;
};

class StatementCache {
 public:
  explicit StatementCache(sqlite3* db, size_t capacity = 200) : db_(db), capacity_(capacity) {}
  ~StatementCache();
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // A statement on loan; reset, unbound and handed back when it goes out of scope.
  class Lease {
   public:
    Lease() = default;
    Lease(StatementCache* owner, sqlite3_stmt* stmt, bool cached)
        : owner_(owner), stmt_(stmt), cached_(cached) {}
    Lease(Lease&& other) noexcept { *this = std::move(other); }
    Lease& operator=(Lease&& other) noexcept;
    ~Lease() { Return(); }
    sqlite3_stmt* get() const { return stmt_; }
    // The statement's tables as prepared; null when not known (an uncached
    // statement, or one the engine has prepared again since).
    std::shared_ptr<const TableAccess> Access() const;

   private:
    void Return();
    StatementCache* owner_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    bool cached_ = false;
  };

  // Where the connection's authorizer writes what it sees: the cache points
  // it at a statement's TableAccess while preparing that statement.
  void RecordInto(TableAccess** slot) { recording_ = slot; }
  // For the authorizer: notes `action` on `table` into `access`.
  static void Note(TableAccess& access, int action, const char* table);

  // Prepares (or finds) the statement for `sql`. Returns SQLITE_OK and the
  // lease, or the engine's error code. `tail_rest` tells whether text follows
  // the first statement (a script: the lease is then uncached).
  int Acquire(const std::string& sql, Lease& lease, bool& has_tail);

  void Clear();

 private:
  struct Entry {
    sqlite3_stmt* stmt = nullptr;
    bool in_use = false;
    std::shared_ptr<const TableAccess> access;
    int reprepares = 0;  // the engine's count when `access` was recorded
  };
  void Release(sqlite3_stmt* stmt, bool cached);
  void EvictIfFull();

  sqlite3* db_;
  size_t capacity_;
  TableAccess** recording_ = nullptr;
  std::list<std::string> order_;  // most recent first
  struct Slot {
    Entry entry;
    std::list<std::string>::iterator pos;
  };
  std::unordered_map<std::string, Slot> slots_;
  std::unordered_map<sqlite3_stmt*, std::string> by_stmt_;
};

}  // namespace db::sqlite
