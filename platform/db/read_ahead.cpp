// Reading the queries of a step ahead, in one exchange (see read_ahead.h).
#include "platform/db/read_ahead.h"

#include "platform/db/database.h"
#include "platform/db/names.h"
#include "platform/db/oracle/translator.h"
#include "platform/db/query.h"
#include "platform/rtl/exceptions.h"

namespace db {

void ReadAhead(Connection& conn, const std::vector<Connection::BatchStatement>& reads) {
  if (reads.empty()) return;
  if (auto* ahead = dynamic_cast<ReadsAhead*>(&conn)) ahead->ReadAhead(reads);
}

bool CanReadAhead(const Connection& conn) { return dynamic_cast<const ReadsAhead*>(&conn) != nullptr; }

}  // namespace db

void ReadQueriesAhead(const std::vector<TQuery*>& queries) {
  db::Connection* conn = nullptr;
  std::vector<db::Connection::BatchStatement> reads;
  for (TQuery* query : queries) {
    if (!query || query->Active() || query->DataSource()) continue;
    try {
      db::Connection& mine = query->Connection();
      if (conn && &mine != conn) continue;
      if (!db::CanReadAhead(mine)) return;
      // The values as Open binds them: an unbound parameter is left to
      // the engine's own error when the query opens.
      std::map<std::string, Variant> values;
      for (int i = 0; i < query->ParamCount(); ++i) {
        const TParam* p = query->Params().Items(i);
        if (!p->Bound()) continue;
        values[dbnames::Upper(p->Name())] = p->Value().IsEmpty() ? Variant::Null() : p->Value();
      }
      auto program = oracle::Translate(query->SQL().Text(), mine.GetCatalog(), mine.Dialect());
      if (program->Kind() != oracle::ProgramKind::Select) continue;
      reads.push_back(oracle::SelectStatement(*program, mine, values));
      conn = &mine;
    } catch (const Exception&) {
      // left out: opened, it fails as it always did
    }
  }
  if (conn) db::ReadAhead(*conn, reads);
}
