// Translate(): parse, the rewrite passes in order, generation into steps, and
// the translation cache keyed by (text, dialect, catalog generation). Also
// ScanParams() for TQuery. The engine only sees what the generator writes.
#include <bit>
#include <cstdint>
#include <cstring>
#include <list>
#include <mutex>
#include <unordered_map>

#include "platform/db/oracle/generate_postgres.h"
#include "platform/db/oracle/generate_sqlite.h"
#include "platform/db/oracle/parser.h"
#include "platform/db/oracle/passes.h"
#include "platform/db/oracle/program.h"
#include "platform/rtl/exceptions.h"

namespace oracle {
namespace {

enum class Engine { Sqlite, Postgres };

// The engine's generator, on the stack (both are small; one is used).
class GeneratorFor {
 public:
  explicit GeneratorFor(Engine engine)
      : gen_(engine == Engine::Postgres ? static_cast<SqlGenerator*>(&postgres_) : &sqlite_) {}
  SqlGenerator& operator*() { return *gen_; }
  SqlGenerator* operator->() { return gen_; }

 private:
  SqliteGenerator sqlite_;
  PostgresGenerator postgres_;
  SqlGenerator* gen_;
};

Step Generated(StepKind kind, std::string sql, SqlGenerator& gen) {
  Step step;
  step.kind = kind;
  step.sql = std::move(sql);
  step.binds = std::move(gen.binds);
  return step;
}

Step BuildStep(Stmt& stmt, const db::Catalog& catalog, Engine engine);

std::vector<Step> BuildSteps(const std::vector<StmtPtr>& stmts, const db::Catalog& catalog, Engine engine) {
  std::vector<Step> out;
  for (const StmtPtr& s : stmts) out.push_back(BuildStep(*s, catalog, engine));
  return out;
}

// The tree is read for the last time here: result columns move to the steps.
Step BuildStep(Stmt& stmt, const db::Catalog& catalog, Engine engine) {
  GeneratorFor made(engine);
  SqlGenerator& gen = *made;
  Step step;
  switch (stmt.kind) {
    case StmtKind::Select: {
      std::string sql = gen.Query(*stmt.select);
      step = Generated(StepKind::Query, std::move(sql), gen);
      step.columns = std::move(stmt.select->out);
      return step;
    }
    case StmtKind::Insert:
    case StmtKind::Update:
    case StmtKind::Delete: {
      std::string sql = gen.Statement(stmt);
      return Generated(StepKind::Exec, std::move(sql), gen);
    }
    case StmtKind::Call: {
      const Expr& call = *stmt.call;
      std::string name;
      for (size_t i = 0; i < call.parts.size(); ++i) {
        if (i) name += '.';
        name += call.parts[i].quoted ? std::string(call.parts[i].text) : UpperAscii(call.parts[i].text);
      }
      if (!catalog.HasRoutine(name)) {
        throw EDatabaseError("ORA-06550: PLS-00201: identifier '" + name + "' must be declared");
      }
      std::string sql = gen.ProcedureCall(name, call.args);
      return Generated(StepKind::Call, std::move(sql), gen);
    }
    case StmtKind::Lock:
      step.kind = StepKind::Lock;
      step.name = stmt.table.name;
      return step;
    case StmtKind::Commit: step.kind = StepKind::Commit; return step;
    case StmtKind::Rollback: step.kind = StepKind::Rollback; return step;
    case StmtKind::Null: step.kind = StepKind::Null; return step;
    case StmtKind::SetRole:
      step.kind = StepKind::SetRole;
      step.name = stmt.role;
      return step;
    case StmtKind::Ddl:
      step.kind = StepKind::Ddl;
      step.sql = stmt.text;
      return step;
    case StmtKind::If:
      step.kind = StepKind::If;
      for (const auto& [cond, body] : stmt.branches) {
        GeneratorFor cond_gen(engine);
        std::string sql = "SELECT CASE WHEN " + cond_gen->Expression(cond) + " THEN 1 ELSE 0 END";
        step.conditions.push_back(Generated(StepKind::Query, std::move(sql), *cond_gen));
        step.bodies.push_back(BuildSteps(body, catalog, engine));
      }
      if (stmt.has_else) {
        step.has_else = true;
        step.bodies.push_back(BuildSteps(stmt.else_body, catalog, engine));
      }
      return step;
    case StmtKind::For: {
      std::string sql = gen.Query(*stmt.select);
      step = Generated(StepKind::For, std::move(sql), gen);
      step.columns = std::move(stmt.select->out);
      step.name = stmt.loop_var;
      step.body = BuildSteps(stmt.body, catalog, engine);
      return step;
    }
    case StmtKind::Block:
      step.kind = StepKind::Null;
      step.body = BuildSteps(stmt.body, catalog, engine);
      return step;
  }
  return step;
}

ProgramKind KindOf(StmtKind kind) {
  switch (kind) {
    case StmtKind::Select: return ProgramKind::Select;
    case StmtKind::Insert: case StmtKind::Update: case StmtKind::Delete: return ProgramKind::Dml;
    case StmtKind::Lock: return ProgramKind::Lock;
    case StmtKind::Commit: return ProgramKind::Commit;
    case StmtKind::Rollback: return ProgramKind::Rollback;
    case StmtKind::SetRole: return ProgramKind::SetRole;
    case StmtKind::Ddl: return ProgramKind::Ddl;
    default: return ProgramKind::Block;
  }
}

void AppendSql(const std::vector<Step>& steps, std::string& out) {
  for (const Step& s : steps) {
    switch (s.kind) {
      case StepKind::Lock: out += "LOCK " + s.name + "\n"; break;
      case StepKind::Commit: out += "COMMIT\n"; break;
      case StepKind::Rollback: out += "ROLLBACK\n"; break;
      case StepKind::SetRole: out += "SET ROLE " + s.name + "\n"; break;
      case StepKind::If:
        for (size_t i = 0; i < s.bodies.size(); ++i) {
          if (i < s.conditions.size()) out += s.conditions[i].sql + "\n";
          AppendSql(s.bodies[i], out);
        }
        break;
      default:
        if (!s.sql.empty()) out += s.sql + "\n";
        AppendSql(s.body, out);
    }
  }
}

// A hash of a cache key read eight bytes at a time: keys hold whole
// statements, and a byte-wise hash of one costs more than the look-up.
size_t HashKey(std::string_view key) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  uint64_t h = key.size() * kMultiplier;
  size_t at = 0;
  for (; at + 8 <= key.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, key.data() + at, 8);
    h = (std::rotl(h, 29) ^ word) * kMultiplier;
  }
  uint64_t tail = 0;
  std::memcpy(&tail, key.data() + at, key.size() - at);
  h = (std::rotl(h, 29) ^ tail) * kMultiplier;
  return static_cast<size_t>(h ^ (h >> 32));
}

// A cache key with its hash, worked out once for the look-up and the store.
struct CacheKey {
  std::string text;
  size_t hash = 0;

  explicit CacheKey(std::string key) : text(std::move(key)), hash(HashKey(text)) {}
  bool operator==(const CacheKey& other) const { return hash == other.hash && text == other.text; }
};

struct CacheKeyHash {
  size_t operator()(const CacheKey& key) const { return key.hash; }
};

// Bounded, thread-safe cache of translations; cleared when full.
class TranslationCache {
 public:
  std::shared_ptr<const Program> Find(const CacheKey& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second;
  }
  void Store(CacheKey key, std::shared_ptr<const Program> program) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (entries_.size() >= kCapacity) entries_.clear();
    entries_.insert_or_assign(std::move(key), std::move(program));
  }

 private:
  static constexpr size_t kCapacity = 1000;
  std::mutex mutex_;
  std::unordered_map<CacheKey, std::shared_ptr<const Program>, CacheKeyHash> entries_;
};

TranslationCache& Cache() {
  static TranslationCache cache;
  return cache;
}

}  // namespace

std::string CompiledProgram::EngineSql() const {
  std::string out;
  AppendSql(steps, out);
  if (!out.empty() && out.back() == '\n' && kind != ProgramKind::Block) out.pop_back();
  return out;
}

void TranslateContext::Refuse(const std::string& construct, const Expr& at) const {
  Refuse(construct, at.line, at.column, at.begin);
}

void TranslateContext::Refuse(const std::string& construct, int line, int column, size_t begin) const {
  std::string snippet = SnippetAt(text, begin);
  throw ESqlTranslateError("Construção SQL não suportada: " + construct + " (linha " +
                               std::to_string(line) + ", coluna " + std::to_string(column) +
                               "): " + snippet,
                           line, column, snippet);
}

std::shared_ptr<const Program> Compile(const std::string& text, const db::Catalog& catalog,
                                       const std::string& dialect) {
  const Engine engine = dialect == kPostgresDialect ? Engine::Postgres : Engine::Sqlite;
  TreeArena arena;  // declared first: outlives the tree
  Parser parser(text);
  StmtPtr stmt = parser.ParseProgram();
  TranslateContext ctx{catalog, text, {}};
  const SourceFeatures& features = parser.Features();
  ResolveNames(*stmt, ctx);
  if (engine == Engine::Postgres) ForEachStatementSelect(*stmt, [](Select& s) { TextLiteralsInTextSetColumns(s); });
  if (features.outer_marks) JoinMarksToLeftJoin(*stmt, ctx);
  if (features.rownum) RownumToLimit(*stmt, ctx);
  RewriteExpressions(*stmt, ctx);

  auto program = std::make_shared<CompiledProgram>();
  program->kind = KindOf(stmt->kind);
  program->params = parser.ParamNames();
  Step root = BuildStep(*stmt, catalog, engine);
  if (stmt->kind == StmtKind::Block) program->steps = std::move(root.body);
  else program->steps.push_back(std::move(root));
  return program;
}

std::shared_ptr<const Program> Translate(const std::string& text, const db::Catalog& catalog,
                                         const std::string& dialect) {
  if (dialect != "sqlite" && dialect != kPostgresDialect) {
    throw EDatabaseError("Dialeto SQL não suportado pelo tradutor: " + dialect);
  }
  const std::string generation = std::to_string(catalog.Generation());
  std::string key;
  key.reserve(dialect.size() + generation.size() + text.size() + 2);
  key.append(dialect).append(1, '\x1f').append(generation).append(1, '\x1f').append(text);
  CacheKey cache_key(std::move(key));
  if (auto cached = Cache().Find(cache_key)) return cached;
  std::shared_ptr<const Program> program = Compile(text, catalog, dialect);
  // SET ROLE texts may carry a password: never kept.
  if (program->Kind() != ProgramKind::SetRole) Cache().Store(std::move(cache_key), program);
  return program;
}

std::vector<std::string> ScanParams(const std::string& text) {
  try {
    return ParamNames(Tokenize(text, true));
  } catch (...) {
    // never throws: a text the lexer cannot read has no parameters
    return {};
  }
}

}  // namespace oracle
