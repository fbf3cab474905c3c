// `TUnitOfWork`: the one way the program writes a piece of work all or
// nothing. Inside the session's open transaction it is a savepoint, otherwise
// a transaction of its own; Commit releases the savepoint (or commits), and
// a unit left without Commit (a failure, an exception) rolls back to where it
// started. `TTransactionHold` marks the session's transaction as kept by a
// form whose user decides it (the entity master): while held, no unit ends
// it, whatever it was asked; only the holder commits or rolls back.
#pragma once

#include <string>

class TDatabase;
namespace db { class Connection; }

// How a unit that runs inside a transaction it did not start ends it.
enum class TUnitScope {
  // Only the unit's own work: a savepoint, released or rolled back to.
  Own,
  // The framework's save of a form: it commits the session's transaction,
  // also one another form started, and rolls all of it back on failure.
  // Inside a held transaction, or inside another unit, it acts as Own.
  Session,
};

class TUnitOfWork {
 public:
  explicit TUnitOfWork(TDatabase& database, TUnitScope scope = TUnitScope::Own);
  explicit TUnitOfWork(db::Connection& connection, TUnitScope scope = TUnitScope::Own);
  ~TUnitOfWork();
  TUnitOfWork(const TUnitOfWork&) = delete;
  TUnitOfWork& operator=(const TUnitOfWork&) = delete;

  // Keeps the work: releases the savepoint, or commits the transaction the
  // unit started (or, for a Session unit that may, the session's). When that
  // fails the unit rolls back and the failure is raised. A statement of the
  // work that ended the transaction itself (a block with COMMIT) leaves
  // nothing to do.
  void Commit();

  // True when the unit started the transaction it runs in.
  bool OwnTransaction() const { return own_transaction_; }

 private:
  void RollBack() noexcept;

  db::Connection& connection_;
  std::string savepoint_;      // empty when the unit started the transaction
  bool own_transaction_ = false;
  bool ends_session_ = false;  // a Session unit in a transaction nobody holds
  bool finished_ = false;
};

// While it lives, the transactions of the session `database` is connected to
// are the holder's: units of work opened in them nest and never end them.
class TTransactionHold {
 public:
  explicit TTransactionHold(TDatabase& database);
  ~TTransactionHold();
  TTransactionHold(const TTransactionHold&) = delete;
  TTransactionHold& operator=(const TTransactionHold&) = delete;

 private:
  const db::Connection* connection_;
};
