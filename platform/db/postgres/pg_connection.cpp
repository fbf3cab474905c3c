// Opening a PostgreSQL session and running statements on it. Each distinct
// statement text (with its parameters' types) is prepared once per session.
// Inside a transaction a failed statement undoes only itself, as Oracle's
// do: it runs under a savepoint sent in the same round trip (pipeline).
#include "platform/db/postgres/pg_connection.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

#include "platform/db/postgres/pg_catalog.h"
#include "platform/db/postgres/pg_errors.h"
#include "platform/db/postgres/pg_values.h"
#include "platform/rtl/exceptions.h"

namespace db::postgres {

namespace {

using ResultPtr = std::unique_ptr<PGresult, void (*)(PGresult*)>;

const char kStatementSavepoint[] = "quillet_statement";
const size_t kMaxPrepared = 2000;
// The statement savepoint's set and release, prepared once per session.
const char kSetStatementSavepoint[] = "quillet_statement_set";
const char kReleaseStatementSavepoint[] = "quillet_statement_release";

std::string Param(const Params& params, const char* key) {
  const std::string wanted = UpperAscii(key);
  for (const auto& [name, value] : params)
    if (UpperAscii(name) == wanted) return value;
  return {};
}

std::string FirstWord(const std::string& sql) {
  std::string word;
  size_t i = 0;
  while (i < sql.size()) {
    if (sql[i] == ' ' || sql[i] == '\t' || sql[i] == '\n' || sql[i] == '\r' || sql[i] == '(') {
      ++i;
    } else if (sql.compare(i, 2, "--") == 0) {
      i = sql.find('\n', i);
      if (i == std::string::npos) return word;
    } else if (sql.compare(i, 2, "/*") == 0) {
      i = sql.find("*/", i + 2);
      if (i == std::string::npos) return word;
      i += 2;
    } else {
      break;
    }
  }
  for (; i < sql.size() && ((sql[i] >= 'A' && sql[i] <= 'Z') || (sql[i] >= 'a' && sql[i] <= 'z')); ++i)
    word += static_cast<char>(sql[i] & ~0x20);
  return word;
}

// Statements that change the schema (the catalog reads it again after them);
// they run as simple queries, so that one text may hold several.
bool IsSchemaChange(const std::string& word) {
  static const char* const kWords[] = {"CREATE", "ALTER", "DROP", "COMMENT", "GRANT",
                                       "REVOKE", "DO", "TRUNCATE", "REINDEX"};
  return std::any_of(std::begin(kWords), std::end(kWords), [&](const char* w) { return word == w; });
}

bool ChangesRows(const char* status) {
  return !std::strncmp(status, "INSERT", 6) || !std::strncmp(status, "UPDATE", 6) ||
         !std::strncmp(status, "DELETE", 6) || !std::strncmp(status, "MERGE", 5);
}

// The rows a data statement changed (0 for any other).
int64_t RowsChanged(const PGresult* result) {
  const char* status = PQcmdStatus(const_cast<PGresult*>(result));
  if (!status || !ChangesRows(status)) return 0;
  return std::atoll(PQcmdTuples(const_cast<PGresult*>(result)));
}

bool SameSession(const SessionState& a, const SessionState& b) {
  return a.user == b.user && a.fixed_clock == b.fixed_clock && a.vars == b.vars;
}

const char kSessionSql[] =
    "SET DateStyle = 'ISO, YMD'; SET extra_float_digits = 3; SET client_min_messages = warning; "
    "LISTEN quillet_schema";

}  // namespace

std::string QuoteIdent(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

std::string QuoteQualified(const std::string& name) {
  const std::string upper = UpperAscii(name);
  const size_t dot = upper.find('.');
  if (dot == std::string::npos) return QuoteIdent(upper);
  return QuoteIdent(upper.substr(0, dot)) + "." + QuoteIdent(upper.substr(dot + 1));
}

struct PgConnection::Outcome {
  std::vector<ResultPtr> results;    // one for each statement
  ResultPtr then{nullptr, PQclear};  // the result of the statement sent after the last
  const PGresult* Result() const { return results.back().get(); }
};

PgConnection::PgConnection(const Params& params) {
  std::string target = Param(params, "CONNINFO");
  if (target.empty()) target = Param(params, "DATABASE NAME");
  if (target.empty()) target = Param(params, "SERVER NAME");
  std::string user = Param(params, "USER NAME");
  const std::string password = Param(params, "PASSWORD");
  int lock_timeout_ms = 30000;
  std::string lock_timeout = Param(params, "LOCK TIMEOUT");
  if (lock_timeout.empty()) lock_timeout = Param(params, "BUSY TIMEOUT");  // the SQLite name
  if (const std::string& timeout = lock_timeout; !timeout.empty()) {
    char* end = nullptr;
    const long value = std::strtol(timeout.c_str(), &end, 10);
    if (!end || *end || value < 0) throw EDatabaseError("Valor inválido para LOCK TIMEOUT: " + timeout);
    // 0 gives up at once, as SQLite's busy time-out 0 does; the server's own
    // lock_timeout 0 would mean no bound at all, so the smallest one stands in.
    lock_timeout_ms = value == 0 ? 1 : static_cast<int>(value);
  }
  // Oracle's user names are capitals; so are the roles of the database side.
  if (!user.empty()) user = UpperAscii(user);

  std::vector<const char*> keys, values;
  auto add = [&](const char* key, const std::string& value) {
    if (value.empty()) return;
    keys.push_back(key);
    values.push_back(value.c_str());
  };
  // TCP keepalives: a workstation that vanished (power, network) while
  // holding a lock is found dead in minutes, not after the system's hours.
  // Before dbname, so that a site's own settings in the connection string win.
  const std::string keepalives = "1", idle = "60", interval = "10", count = "6";
  add("keepalives", keepalives);
  add("keepalives_idle", idle);
  add("keepalives_interval", interval);
  add("keepalives_count", count);
  add("dbname", target);
  add("user", user);
  add("password", password);
  const std::string app = "quillet", timeout = "10";
  add("application_name", app);
  add("connect_timeout", timeout);
  keys.push_back(nullptr);
  values.push_back(nullptr);
  conn_ = PQconnectdbParams(keys.data(), values.data(), 1);
  if (!conn_) throw EDatabaseError("ORA-12541: TNS:no listener (sem memória para a conexão)");
  if (PQstatus(conn_) != CONNECTION_OK) {
    const std::string engine = PQerrorMessage(conn_);
    PQfinish(conn_);
    conn_ = nullptr;
    if (engine.find("password authentication failed") != std::string::npos ||
        engine.find("no password supplied") != std::string::npos ||
        (engine.find("does not exist") != std::string::npos && engine.find("role") != std::string::npos))
      throw EDatabaseError("ORA-01017: invalid username/password; logon denied", engine);
    throw EDatabaseError(
        "ORA-12541: TNS:no listener (não foi possível conectar ao servidor PostgreSQL)", engine);
  }
  PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
  try {
    ExecRaw(std::string(kSessionSql) + "; SET lock_timeout = " + std::to_string(lock_timeout_ms));
    catalog_ = std::make_unique<PgCatalog>(conn_);
    ResultPtr who(PQexec(conn_, "SELECT current_user"), PQclear);
    if (PQresultStatus(who.get()) == PGRES_TUPLES_OK && PQntuples(who.get()) == 1)
      session_.user = UpperAscii(PQgetvalue(who.get(), 0, 0));
  } catch (...) {
    PQfinish(conn_);
    conn_ = nullptr;
    throw;
  }
}

PgConnection::~PgConnection() {
  // Closing ends the transaction: what waits for its end runs now.
  if (AfterTransactionPending() && conn_) {
    try {
      Rollback();
      TransactionEnded();
    } catch (const std::exception&) {
    }
  }
  if (conn_) cursors_.DrainAll();  // open cursors keep their rows
  catalog_.reset();
  if (conn_) PQfinish(conn_);
}

const Catalog& PgConnection::GetCatalog() const { return *catalog_; }

void PgConnection::FailConnection(const std::string& context) {
  throw EDatabaseError("ORA-03113: end-of-file on communication channel (" + context + ")",
                       PQerrorMessage(conn_));
}

void PgConnection::ExecRaw(const std::string& sql) {
  DropReadsAhead();
  ++traffic_.round_trips;
  ResultPtr res(PQexec(conn_, sql.c_str()), PQclear);
  const ExecStatusType status = PQresultStatus(res.get());
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) return;
  if (!res || PQstatus(conn_) == CONNECTION_BAD) FailConnection("conexão perdida");
  throw EDatabaseError(OracleMessage(res.get(), sql), EngineMessage(res.get()));
}

std::string PgConnection::PasswordVerifier(const std::string& role, const std::string& password) {
  char* verifier = PQencryptPasswordConn(conn_, password.c_str(), role.c_str(), "scram-sha-256");
  if (!verifier) throw EDatabaseError("Não foi possível cifrar a senha", PQerrorMessage(conn_));
  std::string out(verifier);
  PQfreemem(verifier);
  const bool plain = std::all_of(out.begin(), out.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::strchr("+/=$:-", c) != nullptr;
  });
  if (!plain || out.empty()) throw EDatabaseError("Não foi possível cifrar a senha");
  return out;
}

void PgConnection::SimpleCommand(const std::string& sql) {
  SendWrite();
  ExecRaw(TakePending() + sql);
}

// The savepoint verbs not sent yet, as a prefix of a simple query.
std::string PgConnection::TakePending() {
  std::string out;
  for (const std::string& verb : pending_) out += verb + "; ";
  pending_.clear();
  return out;
}

// The session's state as settings of the server, sent only when it changed.
void PgConnection::PushSession() {
  if (pushed_once_ && SameSession(pushed_, session_)) return;
  std::vector<std::string> args;
  auto set = [&](const std::string& name, const std::string& value) {
    args.push_back(name);
    args.push_back(value);
  };
  set("quillet.user", session_.user);
  set("quillet.clock", session_.fixed_clock ? FormatTimestamp(*session_.fixed_clock) : "");
  for (const auto& [name, value] : session_.vars) {
    std::string setting = "quillet.var." + name;
    for (char& c : setting)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const ParamText text = EncodeParam(value);
    set(setting, text.null ? "" : text.text);
  }
  if (pushed_once_)
    for (const auto& [name, value] : pushed_.vars)
      if (!session_.vars.count(name)) {
        std::string setting = "quillet.var." + name;
        for (char& c : setting)
          if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        set(setting, "");
      }
  std::string sql = "SELECT ";
  std::vector<const char*> values;
  for (size_t i = 0; i < args.size(); i += 2) {
    sql += (i ? ", " : "") + std::string("set_config($") + std::to_string(i + 1) + ", $" +
           std::to_string(i + 2) + ", false)";
  }
  for (const std::string& a : args) values.push_back(a.c_str());
  ++traffic_.round_trips;
  ResultPtr res(PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                             values.data(), nullptr, nullptr, 0),
                PQclear);
  if (PQresultStatus(res.get()) != PGRES_TUPLES_OK) {
    if (PQstatus(conn_) == CONNECTION_BAD) FailConnection("conexão perdida");
    throw EDatabaseError(OracleMessage(res.get(), sql), EngineMessage(res.get()));
  }
  pushed_ = session_;
  pushed_once_ = true;
}

PgConnection::Outcome PgConnection::RunScript(const std::string& sql) {
  SendPendingLock();
  const bool in_tx = ServerInTransaction();
  if (in_tx) ExecRaw(TakePending() + "SAVEPOINT " + kStatementSavepoint);
  Outcome out;
  ++traffic_.round_trips;
  const PGresult* result = out.results.emplace_back(PQexec(conn_, sql.c_str()), PQclear).get();
  catalog_->Invalidate();
  const ExecStatusType status = PQresultStatus(result);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY) {
    if (!result || PQstatus(conn_) == CONNECTION_BAD) FailConnection("conexão perdida");
    const std::string message = OracleMessage(result, sql);
    const std::string engine = EngineMessage(result);
    if (in_tx) {
      ExecRaw(std::string("ROLLBACK TO SAVEPOINT ") + kStatementSavepoint + "; RELEASE SAVEPOINT " +
              kStatementSavepoint);
      pushed_once_ = false;
    }
    throw EDatabaseError(message, engine);
  }
  if (in_tx) ExecRaw(std::string("RELEASE SAVEPOINT ") + kStatementSavepoint);
  return out;
}

PgConnection::Outcome PgConnection::Run(const std::string& sql, const std::vector<Variant>& params,
                                        bool cache, const std::string* then) {
  return RunPipeline({{sql, params}}, cache, then);
}

bool PgConnection::IsScript(const std::vector<Statement>& statements) {
  return statements.size() == 1 && statements[0].params.empty() && IsSchemaChange(FirstWord(statements[0].sql));
}

// A write kept for the next exchange goes first in it; sent alone when the
// session's state changed since it was kept (it runs under the state it
// was run under) or before a schema change.
PgConnection::Outcome PgConnection::RunPipeline(const std::vector<Statement>& statements, bool cache,
                                                const std::string* then, bool commit, bool all_or_nothing) {
  if (write_ && (IsScript(statements) || !SameSession(write_->session, session_))) {
    SessionState now = std::exchange(session_, write_->session);
    try {
      SendWrite();
    } catch (...) {
      session_ = std::move(now);
      throw;
    }
    session_ = std::move(now);
  }
  if (!write_) return RunPipelineWith(statements, cache, then, commit, all_or_nothing, nullptr);
  const KeptWrite write = std::move(*std::exchange(write_, std::nullopt));
  std::vector<Statement> all;
  all.reserve(statements.size() + 1);
  all.push_back({write.sql, write.params});
  for (const Statement& statement : statements) all.push_back(statement);
  Outcome out = RunPipelineWith(all, cache, then, commit, all_or_nothing, &write);
  out.results.erase(out.results.begin());
  return out;
}

void PgConnection::SendWrite() {
  if (write_) RunPipeline({}, true, nullptr);
}

PgConnection::Outcome PgConnection::RunPipelineWith(const std::vector<Statement>& statements, bool cache,
                                                    const std::string* then, bool commit, bool all_or_nothing,
                                                    const KeptWrite* write) {
  PushSession();
  if (!write && IsScript(statements)) return RunScript(statements[0].sql);

  // Each statement's parameters as text, and the key it is prepared under
  // (its text and its parameters' types).
  struct Encoded {
    std::vector<ParamText> texts;
    std::vector<const char*> values;
    std::vector<unsigned> types;
    std::string key;
    std::string name;  // prepared as
    size_t first_at = 0, prepare_at = std::string::npos, exec_at = 0;  // its results in the pipeline
  };
  std::vector<Encoded> encoded(statements.size());
  for (size_t s = 0; s < statements.size(); ++s) {
    Encoded& e = encoded[s];
    e.key = statements[s].sql;
    e.key += '\0';
    e.texts.reserve(statements[s].params.size());
    for (const Variant& v : statements[s].params) {
      e.texts.push_back(EncodeParam(v));
      e.key += std::to_string(e.texts.back().type);
      e.key += ',';
    }
    for (const ParamText& t : e.texts) {
      e.values.push_back(t.null ? nullptr : t.text.c_str());
      e.types.push_back(t.type);
    }
  }
  // A table lock asked for before this statement goes ahead of it, under a
  // savepoint of its own: a lock that fails undoes only itself, a statement
  // that fails keeps the lock.
  std::string lock = std::exchange(pending_lock_, std::string());
  // A lock that opens its transaction needs no savepoint: when it fails, the
  // transaction starts again as empty as it was.
  const bool lock_opens = !lock.empty() && !write && pending_.size() == 1 && BeginPending();
  Outcome out;
  size_t from = 0;  // the first statement not run yet

  for (int attempt = 0;; ++attempt) {
    if (prepared_.size() >= kMaxPrepared && !ServerInTransaction()) {
      ExecRaw("DEALLOCATE ALL");
      prepared_.clear();
      statement_verbs_prepared_ = false;
    }
    const bool in_tx = ServerInTransaction();
    const bool prepare_verbs = in_tx && !statement_verbs_prepared_;

    if (!PQenterPipelineMode(conn_)) FailConnection("modo pipeline");
    ++traffic_.round_trips;
    bool sent = true;
    size_t queued = 0;  // results the pipeline gives, one per message sent
    auto queue = [&](const std::function<int()>& send) {
      if (sent) sent = send() != 0;
      return queued++;
    };
    auto simple = [&](const std::string& text) {
      return queue([&] { return PQsendQueryParams(conn_, text.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0); });
    };
    auto prepared = [&](const char* name) {
      return queue([&] { return PQsendQueryPrepared(conn_, name, 0, nullptr, nullptr, nullptr, 0); });
    };
    // The kept write (first of the statements) after the verbs set before
    // it, the pending verbs after it.
    const bool write_here = write && from == 0;
    const std::vector<std::string> after_write = write_here ? pending_ : std::vector<std::string>();
    for (const std::string& verb : write_here ? write->verbs : pending_) simple(verb);
    pending_.clear();
    size_t verbs_at = std::string::npos;
    if (prepare_verbs) {
      const std::string set = std::string("SAVEPOINT ") + kStatementSavepoint;
      const std::string release = std::string("RELEASE SAVEPOINT ") + kStatementSavepoint;
      verbs_at = queue([&] { return PQsendPrepare(conn_, kSetStatementSavepoint, set.c_str(), 0, nullptr); });
      queue([&] { return PQsendPrepare(conn_, kReleaseStatementSavepoint, release.c_str(), 0, nullptr); });
    }
    size_t lock_at = std::string::npos;
    size_t then_at = std::string::npos;
    // Under a savepoint each: a statement that fails undoes only itself
    // (all or nothing: one savepoint for them all, the kept write apart).
    const size_t group = write ? std::max<size_t>(from, 1) : from;
    // What waited behind the kept write (or goes first): the verbs, then the lock.
    auto verbs_and_lock = [&] {
      for (const std::string& verb : after_write) simple(verb);
      if (lock.empty() || !in_tx) return;
      if (!lock_opens) prepared(kSetStatementSavepoint);
      lock_at = simple(lock);
      if (!lock_opens) prepared(kReleaseStatementSavepoint);
    };
    std::map<std::string, std::string> preparing;  // in this pipeline: key -> name
    for (size_t s = from; s < statements.size(); ++s) {
      Encoded& e = encoded[s];
      e.first_at = queued;
      if (s == group) verbs_and_lock();
      const std::string& sql = statements[s].sql;
      const bool own_savepoint = !all_or_nothing || s < group;
      if (in_tx && (own_savepoint || s == group)) prepared(kSetStatementSavepoint);
      e.prepare_at = std::string::npos;
      if (cache) {
        const auto found = prepared_.find(e.key);
        const auto here = preparing.find(e.key);
        if (found != prepared_.end()) {
          e.name = found->second;
        } else if (here != preparing.end()) {
          e.name = here->second;
        } else {
          e.name = "q" + std::to_string(++next_prepared_);
          preparing.emplace(e.key, e.name);
          ++traffic_.prepares;
          e.prepare_at = queue([&] {
            return PQsendPrepare(conn_, e.name.c_str(), sql.c_str(), static_cast<int>(e.types.size()),
                                 e.types.data());
          });
        }
        e.exec_at = queue([&] {
          return PQsendQueryPrepared(conn_, e.name.c_str(), static_cast<int>(e.values.size()), e.values.data(),
                                     nullptr, nullptr, 0);
        });
      } else {
        e.exec_at = queue([&] {
          return PQsendQueryParams(conn_, sql.c_str(), static_cast<int>(e.values.size()), e.types.data(),
                                   e.values.data(), nullptr, nullptr, 0);
        });
      }
      if (then && s + 1 == statements.size()) then_at = simple(*then);
      if (in_tx && (own_savepoint || s + 1 == statements.size())) prepared(kReleaseStatementSavepoint);
    }
    if (group >= statements.size()) verbs_and_lock();  // the kept write alone
    // After a failure the server skips the rest of the pipeline, the COMMIT too.
    const size_t commit_at = commit && in_tx ? simple("COMMIT") : std::string::npos;
    sent = sent && PQpipelineSync(conn_);
    std::vector<ResultPtr> results;
    if (sent) {
      int nulls = 0;
      for (;;) {
        PGresult* res = PQgetResult(conn_);
        if (!res) {
          if (PQstatus(conn_) == CONNECTION_BAD || ++nulls > 8) break;
          continue;
        }
        nulls = 0;
        if (PQresultStatus(res) == PGRES_PIPELINE_SYNC) {
          PQclear(res);
          break;
        }
        results.emplace_back(res, PQclear);
      }
    }
    PQexitPipelineMode(conn_);
    if (!sent || PQstatus(conn_) == CONNECTION_BAD) FailConnection("conexão perdida");

    auto succeeded = [&](size_t at) {
      return at < results.size() && PQresultStatus(results[at].get()) != PGRES_FATAL_ERROR &&
             PQresultStatus(results[at].get()) != PGRES_PIPELINE_ABORTED;
    };
    if (verbs_at != std::string::npos && succeeded(verbs_at) && succeeded(verbs_at + 1))
      statement_verbs_prepared_ = true;
    for (size_t s = from; s < statements.size(); ++s)
      if (encoded[s].prepare_at != std::string::npos && succeeded(encoded[s].prepare_at))
        prepared_.emplace(encoded[s].key, encoded[s].name);
    const PGresult* failed = nullptr;
    size_t failed_at = 0;
    for (; failed_at < results.size(); ++failed_at)
      if (PQresultStatus(results[failed_at].get()) == PGRES_FATAL_ERROR) {
        failed = results[failed_at].get();
        break;
      }
    if (commit_at != std::string::npos && (failed_at == commit_at || (!failed && results.size() == queued))) {
      // Every statement ran; the COMMIT ended the transaction, also when it failed.
      for (size_t s = from; s < statements.size(); ++s) {
        if (IsSchemaChange(FirstWord(statements[s].sql))) catalog_->Invalidate();
        out.results.push_back(std::move(results[encoded[s].exec_at]));
      }
      if (failed) pushed_once_ = false;  // settings made in it are undone with it
      EndTransaction();
      if (failed) throw EDatabaseError(OracleMessage(failed, "COMMIT"), EngineMessage(failed));
      CheckCommit(results[commit_at].get());
      return out;
    }
    // The statement the failure (or the missing answer) belongs to: those
    // before it ran (all or nothing: they are undone with it).
    size_t stopped = from;
    while (stopped + 1 < statements.size() && encoded[stopped + 1].first_at <= failed_at) ++stopped;
    if (!failed && results.size() == queued) stopped = statements.size();
    const size_t kept = all_or_nothing && stopped < statements.size() ? std::max(from, group) : stopped;
    for (size_t s = from; s < kept; ++s) {
      if (IsSchemaChange(FirstWord(statements[s].sql))) catalog_->Invalidate();
      out.results.push_back(std::move(results[encoded[s].exec_at]));
    }
    if (stopped == statements.size()) {
      if (then) out.then = std::move(results[then_at]);
      return out;
    }
    const bool lock_failed = failed && failed_at == lock_at;
    const bool write_failed = write_here && stopped == 0 && !lock_failed;
    if (failed && !lock_failed && !write_failed) lock.clear();  // taken: a second attempt need not ask again
    const std::string& failed_sql = lock_failed ? lock : failed_at == then_at ? *then : statements[stopped].sql;
    std::string message =
        failed ? OracleMessage(failed, failed_sql) : "Erro do banco de dados: resposta incompleta";
    std::string engine = failed ? EngineMessage(failed) : std::string();
    const bool stale_plan = failed && engine.rfind("0A000", 0) == 0 &&
                            engine.find("cached plan") != std::string::npos;
    if (lock_failed && lock_opens) {
      ExecRaw("ROLLBACK");
      DeferBegin();
      pushed_once_ = false;
    } else if (in_tx) {
      ExecRaw(std::string("ROLLBACK TO SAVEPOINT ") + kStatementSavepoint + "; RELEASE SAVEPOINT " +
              kStatementSavepoint);
      pushed_once_ = false;
    }
    if (write_failed) {
      // The kept write failed, undone alone: what came after it did not run
      // and waits as before (the verbs, the lock); its error is raised here.
      pending_ = after_write;
      pending_lock_ = lock;
      write_failed_ = true;
      throw EDatabaseError(message, engine);
    }
    if (stale_plan && attempt == 0) {  // the table changed under a prepared statement
      prepared_.erase(encoded[stopped].key);
      from = kept;
      continue;
    }
    throw EDatabaseError(message, engine);
  }
}

namespace {

// The rows of a result (and its columns when `columns` is given).
void DecodeRows(const PGresult* res, std::vector<ColumnInfo>* columns, Rows& rows) {
  if (PQresultStatus(res) != PGRES_TUPLES_OK) return;
  const int width = PQnfields(res);
  const int count = PQntuples(res);
  std::vector<unsigned> types(width);
  for (int c = 0; c < width; ++c) types[c] = PQftype(res, c);
  if (columns) {
    columns->resize(width);
    for (int c = 0; c < width; ++c) {
      (*columns)[c].name = PQfname(res, c);
      (*columns)[c].kind = KindFromOid(types[c]);
    }
  }
  rows.reserve(rows.size() + count);
  for (int r = 0; r < count; ++r) {
    std::vector<Variant>& row = rows.emplace_back();
    row.reserve(width);
    for (int c = 0; c < width; ++c) {
      if (PQgetisnull(res, r, c)) {
        row.push_back(Variant::Null());
      } else {
        row.push_back(DecodeValue(PQgetvalue(res, r, c), static_cast<size_t>(PQgetlength(res, r, c)),
                                  types[c]));
      }
    }
  }
}

// Whether `word` (in upper case) stands at `at` of `sql`, in any case.
bool WordAt(std::string_view sql, size_t at, std::string_view word) {
  if (at + word.size() > sql.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(sql[at + i])) != word[i]) return false;
  return true;
}

// Cursors read to their end are planned for all of their rows.
constexpr const char* kWholeCursorFraction = "SET LOCAL cursor_tuple_fraction = 1";

// Queries a cursor can hold: a plain SELECT (or VALUES) that locks nothing
// (no FOR UPDATE, FOR SHARE, FOR NO KEY UPDATE or FOR KEY SHARE), read
// without a copy: the items' union runs to many kilobytes.
bool CursorFriendly(const std::string& sql) {
  const std::string word = FirstWord(sql);
  if (word != "SELECT" && word != "VALUES") return false;
  const std::string_view text(sql);
  // Each case of the F by its own search: a search for either letter at
  // once tests every character against both.
  for (char f : {'F', 'f'}) {
    for (size_t at = text.find(f); at != std::string_view::npos; at = text.find(f, at + 1)) {
      if (!WordAt(text, at, "FOR ")) continue;
      for (std::string_view clause : {"UPDATE", "SHARE", "NO KEY", "KEY SHARE"})
        if (WordAt(text, at + 4, clause)) return false;
    }
  }
  return true;
}

}  // namespace

// A server cursor read a batch per FETCH. The first batch is read at open,
// which also gives the columns.
class PgConnection::Cursor : public EngineCursor {
 public:
  Cursor(PgConnection& conn, std::string name) : EngineCursor(&conn.cursors_), conn_(conn), name_(std::move(name)) {}
  ~Cursor() override { Finish(); }

  // The first batch, read by the FETCH that went with the DECLARE; true
  // when it held the whole result.
  bool Start(const PGresult* first, size_t first_rows) {
    DecodeRows(first, &columns_, first_);
    ended_ = first_.size() < first_rows;
    return ended_;
  }

 protected:
  bool ReadEngine(size_t max_rows, Rows& rows) override {
    size_t n = 0;
    for (; taken_ < first_.size() && n < max_rows; ++n) rows.push_back(std::move(first_[taken_++]));
    if (n < max_rows && !ended_) {
      failed_ = true;  // until the batch is read
      Outcome out = conn_.Run("FETCH FORWARD " + std::to_string(max_rows - n) + " FROM " + name_, {}, false);
      const size_t before = rows.size();
      failed_ = false;
      DecodeRows(out.Result(), nullptr, rows);
      ended_ = rows.size() - before < max_rows - n;
    }
    return taken_ < first_.size() || !ended_;
  }

  // Closes the cursor; the last one of a transaction of their own commits it
  // (which closes it too). Inside the caller's transaction the CLOSE goes
  // with the next statement (or is made needless by the transaction's end); a
  // cursor whose FETCH failed is closed at once, so that its error stays its own.
  void Release() override {
    Rows().swap(first_);
    try {
      if (conn_.cursor_transaction_ && conn_.cursors_.Empty()) {
        conn_.cursor_transaction_ = false;
        conn_.ExecRaw("COMMIT");
      } else if (conn_.ServerInTransaction() && !failed_ && !conn_.cursor_transaction_) {
        conn_.pending_.push_back("CLOSE " + name_);
      } else if (conn_.ServerInTransaction()) {
        conn_.Run("CLOSE " + name_, {}, false);
      }
    } catch (const std::exception&) {
      // a lost connection or an aborted transaction closed it already
    }
  }

 private:
  PgConnection& conn_;
  std::string name_;
  Rows first_;
  size_t taken_ = 0;
  bool ended_ = false;
  bool failed_ = false;  // a FETCH of it failed
};

namespace {

// A read's key: its text and its parameters as the server gets them.
std::string ReadAheadKey(const std::string& sql, const std::vector<Variant>& params) {
  std::string key = sql;
  for (const Variant& v : params) {
    const ParamText text = EncodeParam(v);
    key += '\0';
    key += std::to_string(text.type);
    key += text.null ? "N" : "V" + text.text;
  }
  return key;
}

}  // namespace

void PgConnection::ReadAhead(const std::vector<BatchStatement>& reads) {
  DropReadsAhead();
  std::vector<Statement> pipeline;
  for (const BatchStatement& read : reads)
    if (CursorFriendly(read.sql)) pipeline.push_back({read.sql, read.params});
  if (pipeline.empty()) return;
  Outcome out;
  write_failed_ = false;
  try {
    // Reads change nothing: one savepoint covers them all.
    out = RunPipeline(pipeline, true, nullptr, false, true);
  } catch (const EDatabaseError&) {
    DropReadsAhead();
    if (std::exchange(write_failed_, false)) throw;  // the write sent with them
    return;  // each read runs when opened and reports its own error then
  }
  read_ahead_session_ = session_;
  for (size_t i = 0; i < pipeline.size() && i < out.results.size(); ++i) {
    ReadAheadResult& kept = read_ahead_.emplace_back();
    kept.key = ReadAheadKey(pipeline[i].sql, pipeline[i].params);
    DecodeRows(out.results[i].get(), &kept.result.columns, kept.result.rows);
  }
}

std::unique_ptr<RowCursor> PgConnection::TakeReadAhead(const std::string& sql, const std::vector<Variant>& params) {
  if (read_ahead_.empty()) return nullptr;
  if (!SameSession(session_, read_ahead_session_)) {
    DropReadsAhead();
    return nullptr;
  }
  const std::string key = ReadAheadKey(sql, params);
  const auto found = std::find_if(read_ahead_.begin(), read_ahead_.end(),
                                  [&](const ReadAheadResult& r) { return r.key == key; });
  if (found == read_ahead_.end()) return nullptr;
  auto cursor = WholeResultCursor(std::move(found->result));
  read_ahead_.erase(found);
  return cursor;
}

std::unique_ptr<RowCursor> PgConnection::OpenCursor(const std::string& sql,
                                                    const std::vector<Variant>& params) {
  // Only queries a cursor can hold are read ahead: one taken needs no
  // second look at its text.
  if (auto ahead = TakeReadAhead(sql, params)) return ahead;
  if (!CursorFriendly(sql)) {
    DropReadsAhead();
    return Connection::OpenCursor(sql, params);
  }
  const size_t first_rows = 64;
  if (fits_first_batch_.size() > kMaxPrepared) fits_first_batch_.clear();
  if (auto known = fits_first_batch_.find(sql); known != fits_first_batch_.end() && known->second) {
    // As it would run in a cursor (in the cursors' own transaction, if one
    // is open), without the cursor: one prepared statement read whole.
    ResultSet whole;
    Outcome out = Run(sql, params);
    DecodeRows(out.Result(), &whole.columns, whole.rows);
    if (whole.rows.size() >= first_rows) fits_first_batch_[sql] = false;  // it grew: a cursor next time
    return WholeResultCursor(std::move(whole));
  }
  PushSession();
  const bool own_transaction = !ServerInTransaction();
  if (own_transaction) {
    DeferBegin();  // goes with the DECLARE
    cursor_transaction_ = true;
    // Planned for all of its rows (and those of the cursors opened beside
    // it, until the cursors' transaction ends), not for the first tenth.
    if (read_whole_) pending_.push_back(kWholeCursorFraction);
  }
  const std::string name = "quillet_c" + std::to_string(++next_cursor_);
  // The DECLARE and the first FETCH (which also gives the columns) in one round trip.
  const std::string fetch = "FETCH FORWARD " + std::to_string(first_rows) + " FROM " + name;
  Outcome opened;
  try {
    opened = Run("DECLARE " + name + " NO SCROLL CURSOR FOR " + sql, params, false, &fetch);
  } catch (...) {
    if (own_transaction && BeginPending()) {  // never sent
      pending_.erase(pending_.begin());
      std::erase(pending_, std::string(kWholeCursorFraction));
    }
    if (own_transaction && cursors_.Empty()) {
      cursor_transaction_ = false;
      try {
        ExecRaw("ROLLBACK");
      } catch (const std::exception&) {
      }
    }
    throw;
  }
  auto cursor = std::make_unique<Cursor>(*this, name);
  fits_first_batch_[sql] = cursor->Start(opened.then.get(), first_rows);
  return cursor;
}

void PgConnection::EndCursorTransaction() {
  if (!cursor_transaction_) return;
  cursors_.DrainAll();  // the last one commits
  if (cursor_transaction_) {
    cursor_transaction_ = false;
    ExecRaw("COMMIT");
  }
}

void PgConnection::BeforeStatement(const std::string& sql) {
  EndCursorTransaction();
  if (!cursors_.Empty() && IsSchemaChange(FirstWord(sql))) cursors_.DrainAll();
}

ResultSet PgConnection::Query(const std::string& sql, const std::vector<Variant>& params) {
  if (!CursorFriendly(sql)) DropReadsAhead();
  BeforeStatement(sql);
  Outcome out = Run(sql, params);
  ResultSet result;
  DecodeRows(out.Result(), &result.columns, result.rows);
  return result;
}

int64_t PgConnection::Execute(const std::string& sql, const std::vector<Variant>& params) {
  DropReadsAhead();
  BeforeStatement(sql);
  // Kept for the next exchange: only in the caller's transaction as the
  // server has it, one at a time, ahead of any lock waiting to go.
  const std::string verb = FirstWord(sql);
  if (write_with_next_ && !write_ && (verb == "UPDATE" || verb == "INSERT" || verb == "DELETE") &&
      InTransaction() && !BeginPending() && pending_lock_.empty() && PQtransactionStatus(conn_) == PQTRANS_INTRANS) {
    write_ = KeptWrite{std::exchange(pending_, {}), sql, params, session_};
    return 0;
  }
  return RowsChanged(Run(sql, params).Result());
}

// Inside a transaction the statements go in one round trip, each under its
// statement savepoint: the first that fails is undone alone and the server
// skips the rest. Outside one each commits on its own, as Execute does.
// A last COMMIT goes in the same round trip, after the statements: it runs
// only when they all did.
std::vector<int64_t> PgConnection::ExecuteBatch(const std::vector<BatchStatement>& statements) {
  return RunBatch(statements, false);
}

// One statement savepoint for the whole batch: the caller undoes it all anyway.
std::vector<int64_t> PgConnection::ExecuteBatchAllOrNothing(const std::vector<BatchStatement>& statements) {
  return RunBatch(statements, true);
}

std::vector<int64_t> PgConnection::RunBatch(const std::vector<BatchStatement>& statements, bool all_or_nothing) {
  DropReadsAhead();
  EndCursorTransaction();
  const bool commit = !statements.empty() && statements.back().sql == "COMMIT" && statements.back().params.empty();
  const auto data_end = statements.end() - (commit ? 1 : 0);
  const bool together = statements.size() > 1 && data_end != statements.begin() && ServerInTransaction() &&
                        std::none_of(statements.begin(), data_end, [](const BatchStatement& s) {
                          return IsSchemaChange(FirstWord(s.sql));
                        });
  if (!together) return Connection::ExecuteBatch(statements);
  if (commit) cursors_.DrainAll();  // the commit closes them
  std::vector<Statement> pipeline;
  pipeline.reserve(statements.size());
  for (auto s = statements.begin(); s != data_end; ++s) pipeline.push_back({s->sql, s->params});
  const Outcome out = RunPipeline(pipeline, true, nullptr, commit, all_or_nothing);
  std::vector<int64_t> counts;
  for (const ResultPtr& result : out.results) counts.push_back(RowsChanged(result.get()));
  if (commit) counts.push_back(0);
  return counts;
}

bool PgConnection::ServerInTransaction() const {
  if (BeginPending()) return true;
  const PGTransactionStatusType status = PQtransactionStatus(conn_);
  return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

// The cursors' own transaction is not the caller's.
bool PgConnection::InTransaction() const { return ServerInTransaction() && !cursor_transaction_; }

void PgConnection::Begin() {
  DropReadsAhead();
  EndCursorTransaction();
  if (InTransaction()) throw EDatabaseError("Já existe uma transação ativa nesta sessão");
  catalog_->Generation();  // notices of other sessions' schema changes, read now
  DeferBegin();
  implicit_ = false;
}

// A transaction's BEGIN costs no round trip of its own: it goes with the
// first statement (ahead of the savepoint verbs), and a transaction in which
// nothing ran is never sent.
void PgConnection::DeferBegin() {
  pending_.insert(pending_.begin(), "BEGIN");
}

bool PgConnection::BeginPending() const { return !pending_.empty() && pending_.front() == "BEGIN"; }

// Oracle's COMMIT and ROLLBACK with nothing open do nothing; so do these.
void PgConnection::Commit() {
  DropReadsAhead();
  if (!InTransaction()) return;
  SendWrite();
  cursors_.DrainAll();  // the commit closes them
  implicit_ = false;
  pending_lock_.clear();  // it would end here
  const bool nothing_ran = BeginPending();
  pending_.clear();  // the commit ends every savepoint
  if (nothing_ran) return TransactionEnded();
  ++traffic_.round_trips;
  ResultPtr res(PQexec(conn_, "COMMIT"), PQclear);
  if (PQresultStatus(res.get()) != PGRES_COMMAND_OK) {
    if (PQstatus(conn_) == CONNECTION_BAD) FailConnection("conexão perdida");
    throw EDatabaseError(OracleMessage(res.get(), "COMMIT"), EngineMessage(res.get()));
  }
  TransactionEnded();
  CheckCommit(res.get());
}

void PgConnection::EndTransaction() {
  implicit_ = false;
  pending_lock_.clear();
  pending_.clear();
  write_.reset();
  TransactionEnded();
}

void PgConnection::CheckCommit(const PGresult* result) {
  // A transaction that had failed is rolled back by the server's COMMIT.
  if (std::strcmp(PQcmdStatus(const_cast<PGresult*>(result)), "ROLLBACK") == 0)
    throw EDatabaseError("ORA-02091: transaction rolled back");
}

void PgConnection::Rollback() {
  DropReadsAhead();
  if (!InTransaction()) return;
  cursors_.DrainAll();  // the rollback closes them
  implicit_ = false;
  pending_lock_.clear();
  write_.reset();  // never sent: nothing to undo
  const bool nothing_ran = BeginPending();
  pending_.clear();
  if (nothing_ran) return TransactionEnded();
  pushed_once_ = false;  // settings made in the transaction are undone with it
  SimpleCommand("ROLLBACK");
  TransactionEnded();
}

// A savepoint outside a transaction opens one; releasing that savepoint
// commits it (SQLite's rule, which the layers above rely on). The savepoints
// set since are tracked to tell when the one that opened it goes.
// Inside a transaction, setting and releasing a savepoint cost no round trip
// of their own: the verbs go with the next statement, and a savepoint
// released before any statement ran is never sent.
void PgConnection::Savepoint(const std::string& name) {
  SendPendingLock();
  if (!InTransaction()) {
    EndCursorTransaction();
    DeferBegin();
    implicit_savepoints_.clear();
    implicit_ = true;
  }
  pending_.push_back("SAVEPOINT " + QuoteIdent(name));
  if (implicit_) implicit_savepoints_.push_back(name);
}

void PgConnection::ReleaseSavepoint(const std::string& name) {
  SendPendingLock();
  if (!pending_.empty() && pending_.back() == "SAVEPOINT " + QuoteIdent(name)) {
    pending_.pop_back();
  } else {
    pending_.push_back("RELEASE SAVEPOINT " + QuoteIdent(name));
  }
  if (!implicit_) return;
  auto last = std::find(implicit_savepoints_.rbegin(), implicit_savepoints_.rend(), name);
  if (last == implicit_savepoints_.rend()) return;
  implicit_savepoints_.erase(std::prev(last.base()), implicit_savepoints_.end());
  if (implicit_savepoints_.empty()) Commit();
}

void PgConnection::RollbackToSavepoint(const std::string& name) {
  DropReadsAhead();
  SendPendingLock();
  cursors_.DrainAll();  // one opened since the savepoint would be closed
  pushed_once_ = false;
  if (implicit_) {
    auto last = std::find(implicit_savepoints_.rbegin(), implicit_savepoints_.rend(), name);
    if (last != implicit_savepoints_.rend())
      implicit_savepoints_.erase(last.base(), implicit_savepoints_.end());
  }
  // set and not sent yet: nothing ran since, nothing to undo
  if (!pending_.empty() && pending_.back() == "SAVEPOINT " + QuoteIdent(name)) return;
  SimpleCommand("ROLLBACK TO SAVEPOINT " + QuoteIdent(name));
}

// LOCK TABLE ... IN EXCLUSIVE MODE: other writers (and their locks) wait
// until this transaction ends; readers go on. A wait longer than the lock
// time-out fails with ORA-00054. Outside a transaction the lock would end
// with the statement, so nothing is done.
// With SetLockWithNextStatement on, the lock waits for the next statement
// and goes with it (see Run); before a savepoint verb or DDL it is sent on
// its own, and a transaction that ends first never needed it.
void PgConnection::LockTableExclusive(const std::string& table) {
  DropReadsAhead();
  if (!InTransaction()) return;
  std::string schema, name;
  const std::string target = catalog_->Resolve(table, schema, name)
                                 ? QuoteIdent(schema) + "." + QuoteIdent(name)
                                 : QuoteQualified(table);
  SendPendingLock();
  if (lock_with_next_) pending_lock_ = "LOCK TABLE " + target + " IN EXCLUSIVE MODE";
  else Execute("LOCK TABLE " + target + " IN EXCLUSIVE MODE", {});
}

void PgConnection::SendPendingLock() {
  if (pending_lock_.empty()) return;
  Execute(std::exchange(pending_lock_, std::string()), {});
}

void PgConnection::RegisterRoutine(RoutineDef def) {
  if (!def.fn) throw EDatabaseError("Rotina sem implementação: " + def.name);
  const std::string name = UpperAscii(def.name);
  routines_[name] = std::move(def);
}

const RoutineDef* PgConnection::Routine(const std::string& name) const {
  auto found = routines_.find(UpperAscii(name));
  return found == routines_.end() ? nullptr : &found->second;
}

std::unique_ptr<Connection> OpenPostgresConnection(const Params& params) {
  return std::make_unique<PgConnection>(params);
}

}  // namespace db::postgres
