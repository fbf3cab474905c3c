// `TSession`: the registry of TDatabase components by database name
// (case-insensitive). `Session()` is the session current on this thread: the
// process's default one unless a `TSessionScope` made another current. Each
// plug-in library keeps its own session and makes it current at its exports'
// entry, so its "Data_Base" and the host's do not collide.
#pragma once

#include <string>
#include <vector>

class TDatabase;

class TSession {
 public:
  TSession() ;
  ~TSession();
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  TDatabase* FindDatabase(const std::string& database_name) const;
  // Raises EDatabaseError "Banco de dados 'X' não encontrado" when absent.
  TDatabase* DatabaseByName(const std::string& database_name) const;
  int DatabaseCount() const { return static_cast<int>(databases_.size()); }
  TDatabase* Databases(int index) const { return databases_.at(index); }

  // Called by TDatabase.
  void AddDatabase(TDatabase* database);
  void RemoveDatabase(TDatabase* database);

  // True while the session object lives (components keep the session they
  // were created in and check it before use).
  static bool IsAlive(const TSession* session);

 private:
  std::vector<TDatabase*> databases_;
};

TSession& Session();
TSession& DefaultSession();

// Makes `session` current on this thread for the scope's lifetime.
class TSessionScope {
 public:
  explicit TSessionScope(TSession& session);
  ~TSessionScope();
  TSessionScope(const TSessionScope&) = delete;
  TSessionScope& operator=(const TSessionScope&) = delete;

 private:
  TSession* previous_;
};
