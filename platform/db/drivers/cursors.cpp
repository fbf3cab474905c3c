// Cursors of the driver interface: the whole-result cursor every connection
// has, and the read-ahead and draining of a cursor over a live statement;
// the batch of statements run one by one, for drivers with nothing better.
#include <algorithm>

#include "platform/db/driver.h"

namespace db {

namespace {

// Hands out the rows of a result read whole.
class WholeResult : public RowCursor {
 public:
  explicit WholeResult(ResultSet result) : rows_(std::move(result.rows)) {
    columns_ = std::move(result.columns);
  }
  bool Fetch(size_t max_rows, Rows& rows) override {
    const size_t n = std::min(max_rows, rows_.size() - taken_);
    for (size_t i = 0; i < n; ++i) rows.push_back(std::move(rows_[taken_++]));
    if (taken_ < rows_.size()) return true;
    Rows().swap(rows_);
    taken_ = 0;
    return false;
  }

 private:
  Rows rows_;
  size_t taken_ = 0;
};

}  // namespace

std::unique_ptr<RowCursor> WholeResultCursor(ResultSet result) {
  return std::make_unique<WholeResult>(std::move(result));
}

std::unique_ptr<RowCursor> Connection::OpenCursor(const std::string& sql,
                                                  const std::vector<Variant>& params) {
  return WholeResultCursor(Query(sql, params));
}

// A last "COMMIT" (no parameters) commits as Commit does, counting 0 rows: the
// block runner sends a COMMIT that follows its statements with them, and a
// driver that talks to a server sends it in the same exchange.
std::vector<int64_t> Connection::ExecuteBatch(const std::vector<BatchStatement>& statements) {
  std::vector<int64_t> counts;
  counts.reserve(statements.size());
  for (size_t i = 0; i < statements.size(); ++i) {
    const BatchStatement& statement = statements[i];
    if (i + 1 == statements.size() && statement.sql == "COMMIT" && statement.params.empty()) {
      Commit();
      counts.push_back(0);
    } else {
      counts.push_back(Execute(statement.sql, statement.params));
    }
  }
  return counts;
}

EngineCursor::EngineCursor(CursorList* list) : list_(list) { list_->live_.push_back(this); }

EngineCursor::~EngineCursor() {
  // A derived destructor has released the statement (Finish); only the list is left.
  if (list_) {
    auto& live = list_->live_;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
  }
}

void EngineCursor::Finish() {
  if (!list_) return;
  auto& live = list_->live_;
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  list_ = nullptr;
  Release();
}

// Reads up to `max_rows` more rows into the buffer; an error is kept for the
// caller and ends the statement, as does the end of the result.
bool EngineCursor::Read(size_t max_rows) {
  if (!list_) return false;
  bool more = false;
  busy_ = true;
  try {
    more = ReadEngine(max_rows, buffer_);
  } catch (...) {
    error_ = std::current_exception();
  }
  busy_ = false;
  if (!more) Finish();
  return more;
}

bool EngineCursor::Fetch(size_t max_rows, Rows& rows) {
  // One row beyond the batch is read ahead, so the end shows with the batch.
  const size_t have = buffer_.size() - taken_;
  if (have <= max_rows && list_) Read(max_rows + 1 - have);
  const size_t n = std::min(max_rows, buffer_.size() - taken_);
  if (n == 0 && error_) {
    std::exception_ptr error = std::move(error_);
    error_ = nullptr;
    std::rethrow_exception(error);
  }
  for (size_t i = 0; i < n; ++i) rows.push_back(std::move(buffer_[taken_++]));
  if (taken_ == buffer_.size()) {
    buffer_.clear();
    taken_ = 0;
  }
  return taken_ < buffer_.size() || list_ || error_;
}

void EngineCursor::Drain() {
  if (busy_) return;
  while (list_ && Read(4096)) {
  }
}

void CursorList::DrainAll() {
  // Draining ends a cursor and takes it off the list: work on a copy.
  for (EngineCursor* cursor : std::vector<EngineCursor*>(live_)) cursor->Drain();
}

void CursorList::DrainIf(const std::function<bool(const EngineCursor&)>& which) {
  for (EngineCursor* cursor : std::vector<EngineCursor*>(live_))
    if (which(*cursor)) cursor->Drain();
}

}  // namespace db
