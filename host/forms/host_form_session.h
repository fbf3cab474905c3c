// The database session of the host's forms: a TSession of their own holding
// the "Data_Base" that the forms' queries name, bound to the connection the
// host opened (the same connection the plug-ins are bound to by DBSync). It
// neither opens nor closes the connection; the host keeps it alive longer.
#pragma once

#include <memory>

#include "platform/db/database.h"
#include "platform/db/session.h"

namespace db { class Connection; }
class TComponent;
class TQuery;

class THostFormSession {
 public:
  explicit THostFormSession(db::Connection* connection);
  ~THostFormSession();
  THostFormSession(const THostFormSession&) = delete;
  THostFormSession& operator=(const THostFormSession&) = delete;

  TSession& Session() { return session_; }
  TDatabase& Database() { return *database_; }

 private:
  TSession session_;
  std::unique_ptr<TDatabase> database_;  // "Data_Base" of session_
};

// A query of a host form on "Data_Base", named and holding `sql`, left closed.
TQuery* NewFormQuery(TComponent* owner, const char* name, const char* sql);
