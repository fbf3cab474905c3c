// The steps a connection runs once its transaction has ended, whatever its
// end: kept in order, run outside any transaction, each failure its own.
#include <exception>
#include <utility>

#include "platform/db/driver.h"

namespace db {

void Connection::AfterTransaction(const void* owner, std::function<void(Connection&)> step) {
  after_transaction_.emplace_back(owner, std::move(step));
  TransactionEnded();
}

void Connection::DropAfterTransaction(const void* owner) {
  std::erase_if(after_transaction_, [owner](const auto& s) { return s.first == owner; });
}

void Connection::TransactionEnded() {
  while (!after_transaction_.empty() && !InTransaction()) {
    auto step = std::move(after_transaction_.front().second);
    after_transaction_.erase(after_transaction_.begin());
    try {
      step(*this);
    } catch (const std::exception&) {
      // Dropped: the transaction's end, which ran it, has happened already.
    }
  }
}

}  // namespace db
