// The host's database session: opens the database file (the embedded demo
// database is created when the default file is missing), logs the user in,
// and writes the connection hand-over rows that a library's DBSync consumes.
// It owns the connection the libraries are bound to; it never prints or logs
// the password it hands over.
#pragma once

#include <memory>
#include <string>

#include "platform/db/database.h"
#include "platform/db/driver.h"

namespace host {

struct DatabaseLogin {
  std::string path;          // the database file
  bool create_demo = false;  // create the demo database when the file is missing
  std::string user;          // empty: the file owner's session, no login
  std::string password;      // used only with a user
};

// The connection settings handed over to each library before DBSync.
struct HandOverSettings {
  int language = 1;          // LANGUAGE: 1 Portuguese, 2 Spanish, 3 English
  int default_company = 1;   // DEFAULT COMPANY
};

class HostDatabase {
 public:
  explicit HostDatabase(DatabaseLogin login);
  ~HostDatabase();
  HostDatabase(const HostDatabase&) = delete;
  HostDatabase& operator=(const HostDatabase&) = delete;

  // The handle given to DBSync.
  db::Connection* Handle() const { return connection_.get(); }
  const std::string& Path() const { return path_; }
  bool CreatedNow() const { return created_now_; }
  // The session's user ("SYSTEM" without login).
  std::string UserName() const;

  // Writes the rows "*BDE*<name>" of KORVA.KORVA_SESSION in n_value order
  // 1..n: SERVER NAME, USER NAME and PASSWORD (after a login), LANGUAGE,
  // DEFAULT COMPANY. Returns how many rows it wrote.
  int WriteHandOver(const HandOverSettings& settings);
  // Hand-over rows still in the table (0 once a DBSync consumed them).
  int PendingHandOverRows();
  // Deletes the hand-over rows (they carry the password).
  void ClearHandOver();

 private:
  void InsertHandOverRow(const std::string& name, const std::string& value, int position);

  std::string path_;
  std::string user_;
  std::string password_;
  bool created_now_ = false;
  std::unique_ptr<db::Connection> connection_;
  std::unique_ptr<TDatabase> database_;  // the host's component over connection_
};

}  // namespace host
