// Units of work and transaction holds. What a session's transaction is part
// of (the holds on it, the units open in it) is kept here by connection, so
// that every TDatabase bound to the same connection sees the same.
#include "platform/db/unit_of_work.h"

#include <atomic>
#include <map>
#include <mutex>

#include "platform/db/database.h"
#include "platform/db/driver.h"

namespace {

struct TransactionUse {
  int holds = 0;
  int units = 0;
};

std::mutex& UseMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<const db::Connection*, TransactionUse>& Uses() {
  static std::map<const db::Connection*, TransactionUse> uses;
  return uses;
}

// Adds `holds` and `units` to the connection's counts; returns them as they
// were before.
TransactionUse ChangeUse(const db::Connection* connection, int holds, int units) {
  std::lock_guard<std::mutex> lock(UseMutex());
  TransactionUse& use = Uses()[connection];
  const TransactionUse before = use;
  use.holds += holds;
  use.units += units;
  if (use.holds <= 0 && use.units <= 0) Uses().erase(connection);
  return before;
}

std::string NewSavepointName() {
  static std::atomic<int> counter{0};
  return "unit_of_work_" + std::to_string(++counter);
}

}  // namespace

TUnitOfWork::TUnitOfWork(TDatabase& database, TUnitScope scope)
    : TUnitOfWork(database.Connection(), scope) {}

TUnitOfWork::TUnitOfWork(db::Connection& connection, TUnitScope scope) : connection_(connection) {
  const TransactionUse before = ChangeUse(&connection_, 0, 1);
  try {
    if (!connection_.InTransaction()) {
      own_transaction_ = true;
      connection_.Begin();
    } else {
      ends_session_ = scope == TUnitScope::Session && before.holds == 0 && before.units == 0;
      savepoint_ = NewSavepointName();
      connection_.Savepoint(savepoint_);
    }
  } catch (...) {
    ChangeUse(&connection_, 0, -1);
    throw;
  }
}

TUnitOfWork::~TUnitOfWork() {
  if (!finished_) RollBack();
  ChangeUse(&connection_, 0, -1);
}

void TUnitOfWork::Commit() {
  if (finished_) return;
  try {
    if (connection_.InTransaction()) {
      if (!own_transaction_) connection_.ReleaseSavepoint(savepoint_);
      if (own_transaction_ || ends_session_) connection_.Commit();
    }
  } catch (...) {
    RollBack();
    throw;
  }
  finished_ = true;
}

void TUnitOfWork::RollBack() noexcept {
  finished_ = true;
  try {
    if (!connection_.InTransaction()) return;
    if (own_transaction_ || ends_session_) {
      connection_.Rollback();
    } else {
      connection_.RollbackToSavepoint(savepoint_);
      connection_.ReleaseSavepoint(savepoint_);
    }
  } catch (...) {
    // the failure that brought the unit here is the one to report
  }
}

TTransactionHold::TTransactionHold(TDatabase& database) : connection_(&database.Connection()) {
  ChangeUse(connection_, 1, 0);
}

TTransactionHold::~TTransactionHold() { ChangeUse(connection_, -1, 0); }
