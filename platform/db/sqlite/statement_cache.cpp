// The LRU of prepared statements: lookup by text, loan with in-use marking,
// eviction of idle statements only. Binding and stepping are done by the
// connection; this file never runs a statement.
#include "platform/db/sqlite/statement_cache.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace db::sqlite {

namespace {

// Decides whether Acquire reports a tail: "; -- done" is still one statement, while "; SELECT 2"
// stops at the S and makes a script.
bool OnlyBlanks(const char* text) {
  // Trailing whitespace and comments after the first statement do not make a script.
  while (*text) {
    if (std::isspace(static_cast<unsigned char>(*text)) || *text == ';') {
      ++text;
    } else if (text[0] == '-' && text[1] == '-') {
      while (*text && *text != '\n') ++text;
    } else if (text[0] == '/' && text[1] == '*') {
      const char* end = std::strstr(text + 2, "*/");
      // An unclosed block comment runs to the end of the text, so nothing executable can follow
      // it.
      if (!end) return true;
      text = end + 2;
    } else {
      return false;
    }
  }
  return true;
}

// Names are folded to ASCII upper case before the duplicate check. Reads compares exactly, so its
// argument must be upper-cased too.
void AddName(std::vector<std::string>& names, const char* table) {
  std::string name(table);
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
}

}  // namespace

bool TableAccess::Reads(const std::string& table) const {
  return any || std::find(reads.begin(), reads.end(), table) != reads.end();
}

// The test is one-way: this side's writes against the reader's reads. Two statements that only
// read the same table do not touch.
bool TableAccess::Touches(const TableAccess& reader) const {
  if (any || reader.any) return true;
  for (const std::string& table : writes)
    if (reader.Reads(table)) return true;
  return false;
}

void StatementCache::Note(TableAccess& access, int action, const char* table) {
  switch (action) {
    case SQLITE_READ:
      if (table) AddName(access.reads, table);
      break;
    case SQLITE_INSERT: case SQLITE_UPDATE: case SQLITE_DELETE:
      if (table) AddName(access.writes, table);
      break;
    case SQLITE_FUNCTION:
      // A stored routine (named "SCHEMA.PACKAGE.NAME") runs statements of its own.
      if (table && std::strchr(table, '.')) access.any = true;
      break;
    default:
      break;
  }
}

std::shared_ptr<const TableAccess> StatementCache::Lease::Access() const {
  if (!owner_ || !stmt_ || !cached_) return nullptr;
  auto text = owner_->by_stmt_.find(stmt_);
  if (text == owner_->by_stmt_.end()) return nullptr;
  const Entry& entry = owner_->slots_[text->second].entry;
  // SQLite re-prepares a statement by itself after a schema change, and the recorded tables may
  // then be out of date. A changed count therefore yields null, meaning not known.
  if (sqlite3_stmt_status(stmt_, SQLITE_STMTSTATUS_REPREPARE, 0) != entry.reprepares) return nullptr;
  return entry.access;
}

StatementCache::~StatementCache() { Clear(); }

void StatementCache::Clear() {
  for (auto& [sql, slot] : slots_) sqlite3_finalize(slot.entry.stmt);
  slots_.clear();
  order_.clear();
  // Emptying this map lets a lease that outlives the clear return harmlessly, since Release looks
  // its statement up here first.
  by_stmt_.clear();
}

StatementCache::Lease& StatementCache::Lease::operator=(Lease&& other) noexcept {
  if (this != &other) {
    // The statement already held goes back first, or it would stay marked in use. The move
    // constructor also comes through here, with members still at their null defaults.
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
    // Splicing moves the list node without invalidating the iterator kept in the slot.
    order_.splice(order_.begin(), order_, found->second.pos);
    lease = Lease(this, found->second.entry.stmt, true);
    return SQLITE_OK;
  }
  // An entry found at this point is on loan, so its text already has a slot and the second
  // statement must stay uncached.
  const bool cacheable = found == slots_.end();
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  auto access = std::make_shared<TableAccess>();
  if (cacheable && recording_) *recording_ = access.get();
  int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()) + 1,
                              cacheable ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, &tail);
  // The recorder must not keep pointing at `access`, which may be freed on return.
  if (recording_) *recording_ = nullptr;
  // With no recorder the empty lists would claim that no table is used; null says the tables are
  // unknown.
  if (!recording_) access.reset();
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return rc;
  }
  has_tail = tail && !OnlyBlanks(tail);
  if (!cacheable || has_tail || stmt == nullptr) {
    lease = Lease(this, stmt, false);
    return SQLITE_OK;
  }
  // Runs before the new text enters the list, so the newcomer cannot be a candidate. With capacity
  // 200 and 200 idle slots, one goes and the insert restores 200.
  EvictIfFull();
  order_.push_front(sql);
  Slot slot;
  slot.entry.stmt = stmt;
  slot.entry.in_use = true;
  slot.entry.access = std::move(access);
  slot.entry.reprepares = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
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
  // BindVariant binds text and blobs in place, so an idle statement must drop these pointers
  // before their owner goes away.
  sqlite3_clear_bindings(stmt);
  slots_[text->second].entry.in_use = false;
}

// Walks from the least recently used end and skips statements on loan. If all are in use nothing
// is evicted and the cache grows past its capacity.
void StatementCache::EvictIfFull() {
  auto it = order_.end();
  while (slots_.size() >= capacity_ && it != order_.begin()) {
    --it;
    auto slot = slots_.find(*it);
    if (slot->second.entry.in_use) continue;
    sqlite3_finalize(slot->second.entry.stmt);
    by_stmt_.erase(slot->second.entry.stmt);
    slots_.erase(slot);
    // erase returns the node after the removed one, so the next decrement lands on the next more
    // recent entry.
    it = order_.erase(it);
  }
}

}  // namespace db::sqlite
