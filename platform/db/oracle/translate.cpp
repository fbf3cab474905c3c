// Translate(): parse, the rewrite passes in order, generation into steps, and
// the translation cache keyed by (text, dialect, catalog generation). Also
// ScanParams() for TQuery. The engine only sees what the generator writes.
#include <array>
#include <cstdint>
#include <mutex>
#include <utility>
#include <variant>

#include "platform/db/oracle/generate_postgres.h"
#include "platform/db/oracle/generate_sqlite.h"
#include "platform/db/oracle/parser.h"
#include "platform/db/oracle/passes.h"
#include "platform/db/oracle/program.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/text_hash.h"

namespace oracle {
namespace {

// Dialect names are turned into this once per call; it also enters the cache key, so both engines
// can hold a translation of the same text.
enum class Engine { Sqlite, Postgres };

// The engine's generator, on the stack; only the one used is made.
class GeneratorFor {
 public:
  // The cast gives both arms of the conditional the same pointer type.
  explicit GeneratorFor(Engine engine)
      : gen_(engine == Engine::Postgres ? static_cast<SqlGenerator*>(&made_.emplace<PostgresGenerator>())
                                        : &made_.emplace<SqliteGenerator>()) {}
  SqlGenerator& operator*() { return *gen_; }
  SqlGenerator* operator->() { return gen_; }

 private:
  // Must stay declared ahead of gen_: members are initialised in declaration order, and gen_'s
  // initialiser emplaces into this variant and keeps a pointer to what lies inside it.
  std::variant<std::monostate, SqliteGenerator, PostgresGenerator> made_;
  SqlGenerator* gen_;
};

// Call it after the generator has written `sql`: the binds are moved out of `gen`, which leaves
// none for a second step.
void Generated(Step& step, StepKind kind, std::string sql, SqlGenerator& gen) {
  step.kind = kind;
  step.sql = std::move(sql);
  step.binds = std::move(gen.binds);
}

// Declared ahead because the two functions call each other: bodies of IF, FOR and nested blocks go
// back through BuildSteps.
void BuildStep(Stmt& stmt, Step& step, const db::Catalog& catalog, Engine engine);

// Each step is built where it stays (no step is moved).
void BuildSteps(const std::vector<StmtPtr>& stmts, std::vector<Step>& out, const db::Catalog& catalog,
                Engine engine) {
  // With the room reserved, emplace_back never reallocates, so the reference handed to BuildStep
  // stays good while nested steps are being built. Callers pass an empty vector.
  out.reserve(stmts.size());
  for (const StmtPtr& s : stmts) BuildStep(*s, out.emplace_back(), catalog, engine);
}

// The tree is read for the last time here: result columns move to the steps.
void BuildStep(Stmt& stmt, Step& step, const db::Catalog& catalog, Engine engine) {
  // One generator per statement, nested ones included, so that the binds of one step never mix
  // with another's.
  GeneratorFor made(engine);
  SqlGenerator& gen = *made;
  switch (stmt.kind) {
    case StmtKind::Select: {
      std::string sql = gen.Query(*stmt.select);
      Generated(step, StepKind::Query, std::move(sql), gen);
      // Moved only after Query has had the select; nothing may read these columns from the tree
      // afterwards.
      step.columns = std::move(stmt.select->out);
      return;
    }
    case StmtKind::Insert:
    case StmtKind::Update:
    case StmtKind::Delete: {
      std::string sql = gen.Statement(stmt);
      Generated(step, StepKind::Exec, std::move(sql), gen);
      return;
    }
    case StmtKind::Call: {
      const Expr& call = *stmt.call;
      std::string name;
      // Builds the catalog's spelling of the name: unquoted parts in capitals, quoted ones as they
      // stand. Unquoted pkg and quoted Run give PKG.Run.
      for (size_t i = 0; i < call.parts.size(); ++i) {
        if (i) name += '.';
        name += call.parts[i].quoted ? std::string(call.parts[i].text) : UpperAscii(call.parts[i].text);
      }
      // An unknown routine fails the translation itself, before any step is run, even when the
      // call sits in a branch that might not be taken.
      if (!catalog.HasRoutine(name)) {
        throw EDatabaseError("ORA-06550: PLS-00201: identifier '" + name + "' must be declared");
      }
      std::string sql = gen.ProcedureCall(name, call.args);
      Generated(step, StepKind::Call, std::move(sql), gen);
      return;
    }
    case StmtKind::Lock:
      step.kind = StepKind::Lock;
      step.name = stmt.table.name;
      return;
    case StmtKind::Commit: step.kind = StepKind::Commit; return;
    case StmtKind::Rollback: step.kind = StepKind::Rollback; return;
    case StmtKind::Null: step.kind = StepKind::Null; return;
    case StmtKind::SetRole:
      step.kind = StepKind::SetRole;
      step.name = stmt.role;
      return;
    // The text goes on as the parser left it: no generator writes it and it has no binds.
    case StmtKind::Ddl:
      step.kind = StepKind::Ddl;
      step.sql = stmt.text;
      return;
    case StmtKind::If:
      step.kind = StepKind::If;
      // conditions[i] belongs to bodies[i]. IF a, ELSIF b, ELSE c gives two conditions and three
      // bodies, the last being the ELSE.
      for (const auto& [cond, body] : stmt.branches) {
        // Each condition becomes a query of its own with its own binds. CASE yields 1 only when
        // the condition is true, so an unknown (NULL) one gives 0, as IF in PL/SQL requires.
        GeneratorFor cond_gen(engine);
        std::string sql = "SELECT CASE WHEN " + cond_gen->Expression(cond) + " THEN 1 ELSE 0 END";
        Generated(step.conditions.emplace_back(), StepKind::Query, std::move(sql), *cond_gen);
        BuildSteps(body, step.bodies.emplace_back(), catalog, engine);
      }
      // Must follow the loop: the ELSE body is recognised by its place after the bodies that have
      // conditions.
      if (stmt.has_else) {
        step.has_else = true;
        BuildSteps(stmt.else_body, step.bodies.emplace_back(), catalog, engine);
      }
      return;
    // The step holds the loop's query and, in `body`, the steps for each row. The query's binds
    // are taken before the body is built, and the body's statements use generators of their own.
    case StmtKind::For: {
      std::string sql = gen.Query(*stmt.select);
      Generated(step, StepKind::For, std::move(sql), gen);
      step.columns = std::move(stmt.select->out);
      step.name = stmt.loop_var;
      BuildSteps(stmt.body, step.body, catalog, engine);
      return;
    }
    // A nested block has no SQL of its own, so it is a Null step with a body; a plain NULL
    // statement gives the same kind with an empty body. Code that handles Null steps must not
    // ignore `body`.
    case StmtKind::Block:
      step.kind = StepKind::Null;
      BuildSteps(stmt.body, step.body, catalog, engine);
      return;
  }
}

// Looks at the outermost statement only. Whatever has no case here, such as a lone Call, If or
// For, counts as a Block.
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

// Writes the steps depth first, one line for each piece of SQL or command, appending to the same
// `out` through the recursion.
void AppendSql(const std::vector<Step>& steps, std::string& out) {
  for (const Step& s : steps) {
    switch (s.kind) {
      case StepKind::Lock: out += "LOCK " + s.name + "\n"; break;
      case StepKind::Commit: out += "COMMIT\n"; break;
      case StepKind::Rollback: out += "ROLLBACK\n"; break;
      case StepKind::SetRole: out += "SET ROLE " + s.name + "\n"; break;
      case StepKind::If:
        for (size_t i = 0; i < s.bodies.size(); ++i) {
          // The ELSE body has no condition: with two conditions and three bodies, i = 2 writes the
          // body alone.
          if (i < s.conditions.size()) out += s.conditions[i].sql + "\n";
          AppendSql(s.bodies[i], out);
        }
        break;
      default:
        // A For writes its query and then its body; a nested block has empty SQL and writes only
        // its body.
        if (!s.sql.empty()) out += s.sql + "\n";
        AppendSql(s.body, out);
    }
  }
}

// What a translation is cached by: the text, the engine and the catalog's
// generation, with its hash worked out once for the look-up and the store.
struct CacheKey {
  // A view of the caller's text: the key must not outlive it. Store copies the text into the
  // entry.
  std::string_view text;
  Engine engine;
  uint64_t generation;
  size_t hash;

  // The engine takes the lowest bit of the seed: generation 7 gives 14 for Sqlite and 15 for
  // Postgres, so the same text hashes from different seeds.
  CacheKey(std::string_view text, Engine engine, uint64_t generation)
      : text(text), engine(engine), generation(generation),
        hash(HashText(text, generation * 2 + (engine == Engine::Postgres ? 1 : 0))) {}
};

// Bounded, thread-safe cache of translations. Its entries are kept in a
// ring: when full, the oldest makes room for the new one, whose text takes
// the room of the old text. Chained by hash.
class TranslationCache {
 public:
  // All entries are made at once and the vector never grows; links are indexes into it. Heads need
  // kNone because 0 is a real entry.
  TranslationCache() : entries_(kCapacity) { heads_.fill(kNone); }

  // The pointer is copied under the lock, so the caller's program lives on even if its entry is
  // reused right after.
  std::shared_ptr<const Program> Find(const CacheKey& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    const int at = Lookup(key);
    return at == kNone ? nullptr : entries_[at].program;
  }

  void Store(const CacheKey& key, std::shared_ptr<const Program> program) {
    // Locals are destroyed in reverse order, so this must stay above the lock for the old program
    // to be freed with the mutex released.
    std::shared_ptr<const Program> evicted;  // let go of after the lock
    std::lock_guard<std::mutex> lock(mutex_);
    // Find and Store lock separately, so two threads can compile the same text. Replacing the
    // program in place avoids a duplicate and leaves the ring position alone.
    if (const int at = Lookup(key); at != kNone) {  // made meanwhile by another thread
      evicted = std::exchange(entries_[at].program, std::move(program));
      return;
    }
    const int at = next_;
    // Goes from 999 back to 0. Age counts from the store: a hit in Find does not make an entry
    // younger.
    next_ = (next_ + 1) % static_cast<int>(kCapacity);
    Entry& entry = entries_[at];
    // Has to come before the fields are overwritten, since Unlink finds the bucket by the entry's
    // old hash. A null program marks an entry that is in no chain yet.
    if (entry.program) Unlink(at);
    evicted = std::exchange(entry.program, std::move(program));
    entry.text.assign(key.text);
    entry.engine = key.engine;
    entry.generation = key.generation;
    entry.hash = key.hash;
    int& head = heads_[key.hash % kBuckets];
    entry.next = head;
    head = at;
  }

 private:
  static constexpr size_t kCapacity = 1000;
  static constexpr size_t kBuckets = 2039;  // prime, about twice the entries
  static constexpr int kNone = -1;

  struct Entry {
    std::shared_ptr<const Program> program;  // null: never used
    std::string text;
    Engine engine = Engine::Sqlite;
    uint64_t generation = 0;
    size_t hash = 0;
    int next = kNone;  // the next entry of its bucket
  };

  // The caller holds mutex_. The hash is compared first because it is cheap, the text last because
  // different texts can share a hash.
  int Lookup(const CacheKey& key) const {
    for (int at = heads_[key.hash % kBuckets]; at != kNone; at = entries_[at].next) {
      const Entry& e = entries_[at];
      if (e.hash == key.hash && e.generation == key.generation && e.engine == key.engine && e.text == key.text) {
        return at;
      }
    }
    return kNone;
  }

  // The entry must be in its bucket's chain, as the walk has no other end. `link` points at the
  // index to change, be it the head or a `next`: in 5, 2, 9, removing 2 makes entry 5 point to 9.
  void Unlink(int at) {
    int* link = &heads_[entries_[at].hash % kBuckets];
    while (*link != at) link = &entries_[*link].next;
    *link = entries_[at].next;
  }

  // Guards the entries, the heads and next_.
  std::mutex mutex_;
  std::vector<Entry> entries_;
  std::array<int, kBuckets> heads_;
  int next_ = 0;  // the entry the next translation takes
};

// Built on first use, which the language makes thread-safe, and shared by the whole process.
TranslationCache& Cache() {
  static TranslationCache cache;
  return cache;
}

}  // namespace

// A single statement loses its final line break; a Block keeps it.
std::string CompiledProgram::EngineSql() const {
  std::string out;
  AppendSql(steps, out);
  if (!out.empty() && out.back() == '\n' && kind != ProgramKind::Block) out.pop_back();
  return out;
}

void TranslateContext::Refuse(const std::string& construct, const Expr& at) const {
  Refuse(construct, at.line, at.column, at.begin);
}

// Always throws, which ends the translation before anything is stored. Position and snippet go
// both into the message and as separate arguments.
void TranslateContext::Refuse(const std::string& construct, int line, int column, size_t begin) const {
  std::string snippet = SnippetAt(text, begin);
  throw ESqlTranslateError("Construção SQL não suportada: " + construct + " (linha " +
                               std::to_string(line) + ", coluna " + std::to_string(column) +
                               "): " + snippet,
                           line, column, snippet);
}

std::shared_ptr<const Program> Compile(const std::string& text, const db::Catalog& catalog,
                                       const std::string& dialect) {
  // Any name but the Postgres one means Sqlite here; Translate checks the name before it calls.
  const Engine engine = dialect == kPostgresDialect ? Engine::Postgres : Engine::Sqlite;
  TreeArena arena;  // declared first: outlives the tree
  Parser parser(text);
  StmtPtr stmt = parser.ParseProgram();
  TranslateContext ctx{catalog, text, {}};
  const SourceFeatures& features = parser.Features();
  ResolveNames(*stmt, ctx);
  if (engine == Engine::Postgres) ForEachStatementSelect(*stmt, [](Select& s) { TextLiteralsInTextSetColumns(s); });
  // The parser notes which constructs it met, so a statement without them skips these passes.
  if (features.outer_marks) JoinMarksToLeftJoin(*stmt, ctx);
  if (features.rownum) RownumToLimit(*stmt, ctx);
  RewriteExpressions(*stmt, ctx);

  auto program = std::make_shared<CompiledProgram>();
  program->kind = KindOf(stmt->kind);
  program->params = parser.ParamNames();
  // a block's statements are the program's steps
  if (stmt->kind == StmtKind::Block) BuildSteps(stmt->body, program->steps, catalog, engine);
  else BuildStep(*stmt, program->steps.emplace_back(), catalog, engine);
  return program;
}

std::shared_ptr<const Program> Translate(const std::string& text, const db::Catalog& catalog,
                                         const std::string& dialect) {
  // The generation is read before compiling, so a catalog that changes meanwhile leaves this
  // result under the old number, where later look-ups with the new one do not find it.
  return Translate(text, catalog, dialect, catalog.Generation());
}

std::shared_ptr<const Program> Translate(const std::string& text, const db::Catalog& catalog,
                                         const std::string& dialect, uint64_t generation) {
  // Must precede the key: Engine has only two values, so an unknown dialect would otherwise be
  // given Sqlite's cached programs.
  if (dialect != "sqlite" && dialect != kPostgresDialect) {
    throw EDatabaseError("Dialeto SQL não suportado pelo tradutor: " + dialect);
  }
  const Engine engine = dialect == kPostgresDialect ? Engine::Postgres : Engine::Sqlite;
  const CacheKey cache_key(text, engine, generation);
  if (auto cached = Cache().Find(cache_key)) return cached;
  // A refusal or syntax error leaves here as an exception, so failures are not cached and the same
  // text is compiled again next time.
  std::shared_ptr<const Program> program = Compile(text, catalog, dialect);
  // SET ROLE texts may carry a password: never kept.
  if (program->Kind() != ProgramKind::SetRole) Cache().Store(cache_key, program);
  return program;
}

std::vector<std::string> ScanParams(const std::string& text) {
  try {
    // Lenient reading keeps the parameters found before an unterminated string or comment: "a = :x
    // and b = 'oops" still gives x. The names are copies, so they outlast the tokens.
    return ParamNames(Tokenize(text, true));
  } catch (...) {
    // never throws: a text the lexer cannot read has no parameters
    return {};
  }
}

}  // namespace oracle
