// Reads sent ahead: several SELECTs that a caller knows it will open, sent to
// the engine in one exchange where the driver can, each result kept until
// the query is opened. Nothing changes for the caller: a query opens as
// before and finds its rows waiting when its text and parameter values are
// those read ahead; else it runs as it always did.
#pragma once

#include <vector>

#include "platform/db/driver.h"

class TQuery;

namespace db {

// A connection that can read ahead (the PostgreSQL driver: one pipeline).
class ReadsAhead {
 public:
  // Sends `reads` (plain SELECTs) together and keeps each result for the
  // next OpenCursor of the same text and parameter values, which takes it.
  // Whatever still waits is dropped by a write, a transaction verb other
  // than a savepoint's set or release, or a change of the session's state:
  // a read served from here saw everything the session wrote before it was
  // opened. A read that fails is not kept (nor those sent after it): it
  // runs again when opened and reports its own error then.
  virtual void ReadAhead(const std::vector<Connection::BatchStatement>& reads) = 0;

 protected:
  ~ReadsAhead() = default;
};

// Through `conn` where it reads ahead; elsewhere nothing (each read runs
// when it is opened).
void ReadAhead(Connection& conn, const std::vector<Connection::BatchStatement>& reads);
// True when `conn` reads ahead (elsewhere preparing reads ahead is wasted).
bool CanReadAhead(const Connection& conn);

}  // namespace db

namespace oracle {
class Program;
// The engine statement and parameter values a SELECT program opens with
// (as OpenSelect sends them). Raises as OpenSelect would for a missing value.
db::Connection::BatchStatement SelectStatement(const Program& program, db::Connection& connection,
                                               const std::map<std::string, Variant>& params);
}  // namespace oracle

// Reads ahead the queries given (closed, their SQL and parameters set, all
// on one database): each opens later as usual. One that cannot be read
// ahead (not a SELECT, a parameter unbound, another database, a master
// source) is left out and runs when opened. On a connection that does not
// read ahead nothing is done.
void ReadQueriesAhead(const std::vector<TQuery*>& queries);
