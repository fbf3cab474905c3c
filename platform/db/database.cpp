// TDatabase: session registration, opening or binding a connection, and the
// transaction calls forwarded to it. A bound connection is never closed or
// freed here: its owner does that.
#include "platform/db/database.h"

#include <algorithm>
#include <map>

#include "platform/db/names.h"
#include "platform/db/oracle/translator.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/rtl/exceptions.h"

TDatabase::TDatabase(TComponent* owner) : TComponent(owner), home_session_(&Session()) {}

TDatabase::~TDatabase() {
  // Queries still open keep their rows; they only forget this database.
  for (TQuery* query : data_sets_) query->DatabaseGone(this);
  data_sets_.clear();
  try {
    Close();
  } catch (...) {
    // a failing close must not escape a destructor
  }
  if (session_ && TSession::IsAlive(session_)) session_->RemoveDatabase(this);
}

void TDatabase::SetDatabaseName(const std::string& name) {
  if (session_ && TSession::IsAlive(session_)) session_->RemoveDatabase(this);
  session_ = nullptr;
  database_name_ = name;
  if (!name.empty()) {
    session_ = TSession::IsAlive(home_session_) ? home_session_ : &Session();
    session_->AddDatabase(this);
  }
}

void TDatabase::AddDataSet(TQuery* query) {
  if (std::find(data_sets_.begin(), data_sets_.end(), query) == data_sets_.end())
    data_sets_.push_back(query);
}

void TDatabase::RemoveDataSet(TQuery* query) {
  data_sets_.erase(std::remove(data_sets_.begin(), data_sets_.end(), query), data_sets_.end());
}

void TDatabase::CloseDataSets() {
  // Closing removes each query from the list; a close handler may open or
  // close others, so take them one at a time from the end.
  while (!data_sets_.empty()) {
    TQuery* query = data_sets_.back();
    query->Close();
    RemoveDataSet(query);
  }
}

void TDatabase::SessionGone(TSession* session) {
  if (session_ == session) session_ = nullptr;
}

void TDatabase::Open() {
  if (connection_) return;
  if (BeforeConnect) BeforeConnect(this);
  std::map<std::string, std::string> params;
  for (int i = 0; i < params_.Count(); ++i) {
    std::string name = dbnames::Upper(dbnames::Trim(params_.Names(i)));
    if (!name.empty()) params[name] = params_.ValueFromIndex(i);
  }
  if (!params.count("PATH")) {
    if (params.count("SERVER NAME")) params["PATH"] = params["SERVER NAME"];
    else if (params.count("DATABASE NAME")) params["PATH"] = params["DATABASE NAME"];
  }
  params.erase("SERVER NAME");
  // A server named as on the command line ("postgresql://...", "pg:...")
  // opens there, not as a file of that name: a second login on the same
  // server as the host's session is a real server login.
  if (params.count("PATH") && db::IsServerDatabase(params["PATH"])) {
    for (auto& [key, value] : db::ParamsForDatabase(params["PATH"])) params[key] = value;
    params.erase("PATH");
    params.erase("DATABASE NAME");
  }
  // "ORACLE" (the system's driver name) runs on our default engine.
  std::string driver = dbnames::Upper(driver_name_);
  if (!driver.empty() && driver != "ORACLE" && !params.count("DRIVER")) params["DRIVER"] = driver;
  if (!params.count("PATH") && !params.count("CONNINFO"))
    throw EDatabaseError("Banco de dados '" + database_name_ +
                         "': parâmetro SERVER NAME (arquivo do banco) não informado");
  owned_ = db::OpenConnection(params);
  connection_ = owned_.get();
  if (AfterConnect) AfterConnect(this);
}

void TDatabase::Close() {
  if (!connection_) return;
  connection_ = nullptr;
  if (owned_) {
    std::unique_ptr<db::Connection> closing = std::move(owned_);
    if (closing->InTransaction()) closing->Rollback();
  }
  if (AfterDisconnect) AfterDisconnect(this);
}

void TDatabase::SetHandle(db::Connection* connection) {
  if (connection == connection_) return;
  Close();
  connection_ = connection;
}

db::Connection& TDatabase::Connection() const {
  if (!connection_)
    throw EDatabaseError("Banco de dados '" + database_name_ + "' não conectado");
  return *connection_;
}

void TDatabase::StartTransaction() {
  db::Connection& c = Connection();
  if (c.InTransaction()) throw EDatabaseError("Transação já ativa");
  c.Begin();
}

// Commit and Rollback without an open transaction do nothing: a block that
// ran COMMIT may already have ended it, and the error handlers that roll back
// must not hide the error that brought them there.
void TDatabase::Commit() {
  db::Connection& c = Connection();
  if (c.InTransaction()) c.Commit();
}

void TDatabase::Rollback() {
  db::Connection& c = Connection();
  if (c.InTransaction()) c.Rollback();
}

bool TDatabase::InTransaction() const { return connection_ && connection_->InTransaction(); }

int64_t TDatabase::Execute(const std::string& sql) {
  db::Connection& c = Connection();
  try {
    auto program = oracle::Translate(sql, c.GetCatalog(), c.Dialect());
    return oracle::Run(*program, c, {}).rows_affected;
  } catch (const ESqlTranslateError& e) {
    ESqlTranslateError copy = e;
    copy.Message += dbnames::ErrorContextLine(Name(), sql);
    throw copy;
  } catch (const EDatabaseError& e) {
    std::string message = e.Message;
    dbnames::AddDriverText(message);
    throw EDatabaseError(message + dbnames::ErrorContextLine(Name(), sql), e.EngineMessage,
                         e.NativeCode);
  }
}
