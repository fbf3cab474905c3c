// The host forms' own session and its "Data_Base", bound to the host's
// connection. Created with the session current so that the database registers
// there and nowhere else; the queries of the forms find it by name.
#include "host/forms/host_form_session.h"

#include "platform/db/query.h"

THostFormSession::THostFormSession(db::Connection* connection) {
  TSessionScope scope(session_);
  database_ = std::make_unique<TDatabase>();
  database_->SetDatabaseName("Data_Base");
  database_->SetHandle(connection);
}

THostFormSession::~THostFormSession() {
  if (database_) database_->SetHandle(nullptr);
  database_.reset();
}

TQuery* NewFormQuery(TComponent* owner, const char* name, const char* sql) {
  auto* query = new TQuery(owner);
  query->SetName(name);
  query->SetDatabaseName("Data_Base");
  query->SQL().SetText(sql);
  return query;
}
