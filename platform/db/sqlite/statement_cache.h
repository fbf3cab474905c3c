// Prepared statements of one connection, kept by SQL text in a small LRU so
// that repeated statements cost no parse. A statement being stepped is marked
// in use: a re-entrant request for the same text (a stored routine running SQL
// from inside a statement) gets a fresh, uncached statement instead.
// Errors of preparation are the caller's to map; this file only holds handles.
#pragma once

#include <sqlite3.h>

#include <list>
#include <string>
#include <unordered_map>

namespace db::sqlite {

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

   private:
    void Return();
    StatementCache* owner_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    bool cached_ = false;
  };

  // Prepares (or finds) the statement for `sql`. Returns SQLITE_OK and the
  // lease, or the engine's error code. `tail_rest` tells whether text follows
  // the first statement (a script: the lease is then uncached).
  int Acquire(const std::string& sql, Lease& lease, bool& has_tail);

  void Clear();

 private:
  struct Entry {
    sqlite3_stmt* stmt = nullptr;
    bool in_use = false;
  };
  void Release(sqlite3_stmt* stmt, bool cached);
  void EvictIfFull();

  sqlite3* db_;
  size_t capacity_;
  std::list<std::string> order_;  // most recent first
  struct Slot {
    Entry entry;
    std::list<std::string>::iterator pos;
  };
  std::unordered_map<std::string, Slot> slots_;
  std::unordered_map<sqlite3_stmt*, std::string> by_stmt_;
};

}  // namespace db::sqlite
