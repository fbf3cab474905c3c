// `TDatabase`: a named connection of a session ("Data_Base"). It either opens
// its own db::Connection from its Params or is bound (SetHandle) to one that
// another party opened and owns, so that both share one session and one
// transaction. Transactions are the connection's: InTransaction asks it, so a
// COMMIT run as a statement or inside a block shows here at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/driver.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/component.h"

class TSession;
class TQuery;

class TDatabase : public TComponent {
 public:
  explicit TDatabase(TComponent* owner = nullptr);
  ~TDatabase() override;

  // Registers under this name in the session current when the component was
  // created (the current one if that session is gone), leaving the old name.
  const std::string& DatabaseName() const { return database_name_; }
  void SetDatabaseName(const std::string& name);
  const std::string& DriverName() const { return driver_name_; }
  void SetDriverName(const std::string& name) { driver_name_ = name; }
  // "NAME=VALUE" lines: "SERVER NAME" or "PATH" (the database file),
  // "USER NAME", "PASSWORD".
  TStringList& Params() { return params_; }
  bool LoginPrompt() const { return login_prompt_; }
  void SetLoginPrompt(bool v) { login_prompt_ = v; }
  bool KeepConnection() const { return keep_connection_; }
  void SetKeepConnection(bool v) { keep_connection_ = v; }

  void Open();
  void Close();
  bool Connected() const { return connection_ != nullptr; }
  void SetConnected(bool connected) { if (connected) Open(); else Close(); }

  // The connection in use (nullptr when closed).
  db::Connection* Handle() const { return connection_; }
  // Binds to a connection someone else opened and owns; nullptr unbinds.
  // AfterConnect does not fire; Close only unbinds.
  void SetHandle(db::Connection* connection);

  void StartTransaction();  // "Transação já ativa" when one is open
  void Commit();
  void Rollback();
  bool InTransaction() const;

  // The queries open on this database, in the order they were opened;
  // CloseDataSets closes them all (the connection stays as it is).
  int DataSetCount() const { return static_cast<int>(data_sets_.size()); }
  TQuery* DataSets(int index) const { return data_sets_.at(index); }
  void CloseDataSets();

  // Runs one statement or block (Oracle text) without a query component.
  int64_t Execute(const std::string& sql);

  // The connection, raising "Banco de dados 'X' não conectado" when closed.
  db::Connection& Connection() const;

  std::function<void(TDatabase*)> AfterConnect;
  std::function<void(TDatabase*)> BeforeConnect;
  std::function<void(TDatabase*)> AfterDisconnect;

  // Called by the session when it is destroyed first.
  void SessionGone(TSession* session);

  // Called by TQuery when it opens on this database and when it closes.
  void AddDataSet(TQuery* query);
  void RemoveDataSet(TQuery* query);

 private:
  std::string database_name_;
  std::string driver_name_ = "ORACLE";
  TStringList params_;
  bool login_prompt_ = false;
  bool keep_connection_ = true;
  TSession* home_session_;         // current at creation
  TSession* session_ = nullptr;    // where the name is registered
  std::unique_ptr<db::Connection> owned_;
  db::Connection* connection_ = nullptr;
  std::vector<TQuery*> data_sets_;
};
