// Sessions: the per-thread current session and the registry of live sessions,
// so that a component can tell whether the session it was made in still
// exists. Databases are not owned here; they leave when destroyed.
#include "platform/db/session.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "platform/db/database.h"
#include "platform/db/names.h"
#include "platform/rtl/exceptions.h"

namespace {
std::mutex& LiveMutex() {
  static std::mutex m;
  return m;
}
std::set<const TSession*>& Live() {
  static std::set<const TSession*> live;
  return live;
}
thread_local TSession* current_session = nullptr;
}  // namespace

TSession::TSession() {
  std::lock_guard<std::mutex> lock(LiveMutex());
  Live().insert(this);
}

TSession::~TSession() {
  for (TDatabase* db : std::vector<TDatabase*>(databases_)) db->SessionGone(this);
  std::lock_guard<std::mutex> lock(LiveMutex());
  Live().erase(this);
  if (current_session == this) current_session = nullptr;
}

bool TSession::IsAlive(const TSession* session) {
  std::lock_guard<std::mutex> lock(LiveMutex());
  return Live().count(session) > 0;
}

TDatabase* TSession::FindDatabase(const std::string& database_name) const {
  for (TDatabase* db : databases_)
    if (dbnames::Same(db->DatabaseName(), database_name)) return db;
  return nullptr;
}

TDatabase* TSession::DatabaseByName(const std::string& database_name) const {
  if (TDatabase* db = FindDatabase(database_name)) return db;
  throw EDatabaseError("Banco de dados '" + database_name + "' não encontrado");
}

void TSession::AddDatabase(TDatabase* database) {
  if (std::find(databases_.begin(), databases_.end(), database) == databases_.end())
    databases_.push_back(database);
}

void TSession::RemoveDatabase(TDatabase* database) {
  databases_.erase(std::remove(databases_.begin(), databases_.end(), database), databases_.end());
}

TSession& DefaultSession() {
  static TSession* session = new TSession();  // never freed: outlives every static component
  return *session;
}

TSession& Session() { return current_session ? *current_session : DefaultSession(); }

TSessionScope::TSessionScope(TSession& session) : previous_(current_session) {
  current_session = &session;
}

TSessionScope::~TSessionScope() { current_session = previous_; }
