// The LRU of prepared statements: lookup by text, loan with in-use marking,
// eviction of idle statements only. Binding and stepping are done by the
// connection; this file never runs a statement.
#include "platform/db/sqlite/statement_cache.h"

#include <cctype>
#include <cstring>

namespace db::sqlite {

namespace {

bool OnlyBlanks(const char* text) {
  // Trailing whitespace and comments after the first statement do not make a script.
  while (*text) {
    if (std::isspace(static_cast<unsigned char>(*text)) || *text == ';') {
      ++text;
    } else if (text[0] == '-' && text[1] == '-') {
      while (*text && *text != '\n') ++text;
    } else if (text[0] == '/' && text[1] == '*') {
      const char* end = std::strstr(text + 2, "*/");
      if (!end) return true;
      text = end + 2;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

StatementCache::~StatementCache() { Clear(); }

void StatementCache::Clear() {
  for (auto& [sql, slot] : slots_) sqlite3_finalize(slot.entry.stmt);
  slots_.clear();
  order_.clear();
  by_stmt_.clear();
}

StatementCache::Lease& StatementCache::Lease::operator=(Lease&& other) noexcept {
  if (this != &other) {
    Return();
    owner_ = other.owner_;
    stmt_ = other.stmt_;
    cached_ = other.cached_;
    other.owner_ = nullptr;
    other.stmt_ = nullptr;
  }
  return *this;
}

void StatementCache::Lease::Return() {
  if (owner_ && stmt_) owner_->Release(stmt_, cached_);
  owner_ = nullptr;
  stmt_ = nullptr;
}

int StatementCache::Acquire(const std::string& sql, Lease& lease, bool& has_tail) {
  has_tail = false;
  auto found = slots_.find(sql);
  if (found != slots_.end() && !found->second.entry.in_use) {
    found->second.entry.in_use = true;
    order_.splice(order_.begin(), order_, found->second.pos);
    lease = Lease(this, found->second.entry.stmt, true);
    return SQLITE_OK;
  }
  const bool cacheable = found == slots_.end();
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()) + 1,
                              cacheable ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, &tail);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return rc;
  }
  has_tail = tail && !OnlyBlanks(tail);
  if (!cacheable || has_tail || stmt == nullptr) {
    lease = Lease(this, stmt, false);
    return SQLITE_OK;
  }
  EvictIfFull();
  order_.push_front(sql);
  Slot slot;
  slot.entry.stmt = stmt;
  slot.entry.in_use = true;
  slot.pos = order_.begin();
  slots_.emplace(sql, slot);
  by_stmt_.emplace(stmt, sql);
  lease = Lease(this, stmt, true);
  return SQLITE_OK;
}

void StatementCache::Release(sqlite3_stmt* stmt, bool cached) {
  if (!cached) {
    sqlite3_finalize(stmt);
    return;
  }
  auto text = by_stmt_.find(stmt);
  if (text == by_stmt_.end()) return;  // the cache was cleared (and finalized it)
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  slots_[text->second].entry.in_use = false;
}

void StatementCache::EvictIfFull() {
  auto it = order_.end();
  while (slots_.size() >= capacity_ && it != order_.begin()) {
    --it;
    auto slot = slots_.find(*it);
    if (slot->second.entry.in_use) continue;
    sqlite3_finalize(slot->second.entry.stmt);
    by_stmt_.erase(slot->second.entry.stmt);
    slots_.erase(slot);
    it = order_.erase(it);
  }
}

}  // namespace db::sqlite
