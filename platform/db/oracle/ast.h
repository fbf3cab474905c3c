// The small syntax tree of the Oracle statements we accept: expressions,
// SELECT (with set operations), DML, and the PL/SQL block statements. Built by
// the parser, rewritten in place by the passes, read by the generator.
// Nodes are plain pointers into the translation's arena (TreeArena), which
// owns them all and frees them at once: a pass rebuilds a subtree by pointing
// elsewhere. Clone() gives an independent copy where one expression is used
// twice (DECODE's subject).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <memory_resource>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/db/driver.h"
#include "platform/db/oracle/translator.h"

namespace oracle {

enum class ExprKind {
  Number, String, Null, Param,
  Name,        // unresolved a.b.c as written (parts), maybe with (+)
  Column,      // resolved column: qualifier (emitted alias) + column
  RowId,       // qualifier.rowid
  Call,        // function as written (parts), resolved later
  Routine,     // stored routine: text = full name in capitals
  EngineCall,  // engine function: text = engine name (emitted bare)
  Unary, Binary, Case, Subquery, Exists, In, Between, Like, IsNull,
  SqlAttr,     // SQL%FOUND / SQL%NOTFOUND / SQL%ROWCOUNT (text)
  Raw,         // engine text emitted as is (row_number() OVER ())
};

struct Expr;
struct Select;
struct FunctionFact;
using ExprPtr = Expr*;
using SelectPtr = Select*;

// While alive, the nodes made on this thread come from its arena (one block
// taken and given back at once, instead of an allocation per node) and live
// until it ends. It must outlive every use of them: the translation's tree,
// not its result.
class TreeArena : public std::pmr::memory_resource {
 public:
  TreeArena();
  ~TreeArena() override;
  TreeArena(const TreeArena&) = delete;
  TreeArena& operator=(const TreeArena&) = delete;

  // For the lists of the nodes (pmr containers); memory is never given back one by one.
  std::pmr::memory_resource* Resource() { return this; }
  // From the first block by moving a pointer; later blocks from the heap.
  void* Allocate(size_t size, size_t align) {
    const uintptr_t at = (reinterpret_cast<uintptr_t>(next_) + align - 1) & ~(uintptr_t{align} - 1);
    if (at + size <= reinterpret_cast<uintptr_t>(end_)) {
      next_ = reinterpret_cast<std::byte*>(at + size);
      return reinterpret_cast<void*>(at);
    }
    return more_.allocate(size, align);
  }
  // Runs `destroy(object)` when the arena ends (last noted, first run).
  void OnEnd(void* object, void (*destroy)(void*));

 private:
  void* do_allocate(size_t size, size_t align) override { return Allocate(size, align); }
  void do_deallocate(void*, size_t, size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  struct Finalizer {
    Finalizer* next;
    void (*destroy)(void*);
    void* object;
  };
  std::unique_ptr<std::byte[]> block_;  // the first block, kept by the thread between translations
  std::byte* next_;                     // free room of the first block: [next_, end_)
  std::byte* end_;
  std::pmr::monotonic_buffer_resource more_;  // past the first block
  Finalizer* finalizers_ = nullptr;
  TreeArena* outer_;                    // the arena in use before this one
};

// The arena of the translation in progress on this thread (null outside
// one). Read for every node and text made: the initial-exec model makes it
// one load (the library is loaded with the program, never opened later on
// its own), and constinit spares the check for a dynamic initializer.
extern __attribute__((tls_model("initial-exec"))) constinit thread_local TreeArena* arena_in_use;
[[noreturn]] void NoArenaInUse();

// The arena of the translation in progress on this thread; nodes are made
// only while one is alive.
inline TreeArena& CurrentArena() {
  if (!arena_in_use) NoArenaInUse();
  return *arena_in_use;
}

// Nodes whose members hold memory of the arena only: never destroyed.
template <typename T>
inline constexpr bool kArenaOnly = std::is_trivially_destructible_v<T>;
template <>
inline constexpr bool kArenaOnly<Expr> = true;  // its lists and texts are made in the arena
struct CaseParts;
template <>
inline constexpr bool kArenaOnly<CaseParts> = true;  // as Expr

// A new node (Expr, Select, Stmt, ...) in the current arena. A node whose
// members own memory outside the arena is destroyed when the arena ends.

template <typename T, typename... Args>
T* NewNodeIn(TreeArena& arena, Args&&... args) {
  T* node = new (arena.Allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
  if constexpr (!kArenaOnly<T>) {
    arena.OnEnd(node, [](void* object) { static_cast<T*>(object)->~T(); });
  }
  return node;
}

template <typename T, typename... Args>
T* NewNode(Args&&... args) {
  return NewNodeIn<T>(CurrentArena(), std::forward<Args>(args)...);
}

// The lists of a node, in the current arena (on the heap outside a translation).
std::pmr::memory_resource* NodeArenaOrHeap();
using ExprList = std::pmr::vector<ExprPtr>;

// A copy of `text` kept by the current arena.
std::string_view ArenaText(std::string_view text);

// A text of a node, kept by the translation's arena: nodes are made and
// copied without a string each. Assigning copies the text into the current
// arena; copying a TreeText shares it (both live as long as the arena).
class TreeText {
 public:
  TreeText() = default;
  TreeText& operator=(std::string_view text) {
    view_ = ArenaText(text);
    return *this;
  }
  // Takes a text that outlives the tree (the source, the arena, a literal) without a copy.
  void Share(std::string_view text) { view_ = text; }
  operator std::string_view() const { return view_; }
  std::string_view view() const { return view_; }
  bool empty() const { return view_.empty(); }
  size_t size() const { return view_.size(); }
  const char* data() const { return view_.data(); }
  auto begin() const { return view_.begin(); }
  auto end() const { return view_.end(); }
  void clear() { view_ = {}; }
  friend bool operator==(const TreeText& a, std::string_view b) { return a.view_ == b; }
  friend bool operator==(const TreeText& a, const TreeText& b) { return a.view_ == b.view_; }

 private:
  std::string_view view_;
};

struct NamePart {
  std::string_view text;  // capitals when unquoted; in the arena or the source text
  bool quoted = false;
};

// The parts of a dotted name, kept in the translation's arena (set once, by
// the parser; a copied node shares them).
class NameParts {
 public:
  NameParts() = default;
  // The parts as a copy in the current arena.
  void assign(std::span<const NamePart> parts) {
    static_assert(std::is_trivially_copyable_v<NamePart>);
    size_ = parts.size();
    data_ = static_cast<NamePart*>(CurrentArena().Allocate(sizeof(NamePart) * size_, alignof(NamePart)));
    if (size_ != 0) std::memcpy(static_cast<void*>(data_), parts.data(), sizeof(NamePart) * size_);
  }
  // The first `n` of up to three parts (most names): all three are copied, a
  // fixed size copied inline, into room for three.
  void assign(const NamePart (&parts)[3], size_t n) {
    static_assert(std::is_trivially_copyable_v<NamePart>);
    size_ = n;
    data_ = static_cast<NamePart*>(CurrentArena().Allocate(sizeof parts, alignof(NamePart)));
    std::memcpy(static_cast<void*>(data_), parts, sizeof parts);
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  NamePart& operator[](size_t i) { return data_[i]; }
  const NamePart& operator[](size_t i) const { return data_[i]; }
  const NamePart& back() const { return data_[size_ - 1]; }
  const NamePart* begin() const { return data_; }
  const NamePart* end() const { return data_ + size_; }
  void clear() { data_ = nullptr, size_ = 0; }
  operator std::span<const NamePart>() const { return {data_, size_}; }

 private:
  NamePart* data_ = nullptr;
  size_t size_ = 0;
};

struct OrderItem {
  ExprPtr expr = nullptr;
  bool desc = false;
  int nulls = 0;  // 0 unspecified, 1 FIRST, 2 LAST
};
using OrderList = std::pmr::vector<OrderItem>;

// The parts of a CASE, apart from Expr: few nodes are CASEs.
struct CaseParts {
  ExprPtr subject = nullptr;    // simple CASE subject
  std::pmr::vector<std::pair<ExprPtr, ExprPtr>> whens{NodeArenaOrHeap()};
  ExprPtr else_expr = nullptr;
};

// OVER (PARTITION BY ... ORDER BY ...) of an analytic call.
struct OverClause {
  OverClause() : partition_by(NodeArenaOrHeap()), order(NodeArenaOrHeap()) {}
  ExprList partition_by;
  OrderList order;
};

struct Expr {
  Expr() : Expr(NodeArenaOrHeap()) {}
  explicit Expr(std::pmr::memory_resource* lists)
      : args(lists) {}

  ExprKind kind = ExprKind::Null;
  int line = 0, column = 0;     // where it starts in the source
  size_t begin = 0, end = 0;    // source span
  TreeText text;                // literal, parameter name, operator, function name
  NameParts parts;              // Name / Call as written
  bool outer_mark = false;      // (+)
  bool negated = false;         // NOT IN / NOT LIKE / IS NOT NULL / NOT BETWEEN / NOT EXISTS
  bool distinct = false;        // COUNT(DISTINCT x)
  bool star_arg = false;        // COUNT(*)
  const FunctionFact* function = nullptr;  // Call: its built-in, found by the resolver
  ExprList args;  // operands, call arguments, IN list (args[0] is the left side)
  CaseParts* cases = nullptr;  // Case (made with the node by MakeExpr)
  SelectPtr select = nullptr;   // Subquery / Exists / IN (select)
  OverClause* over = nullptr;  // Call with OVER (...), else null
  // Resolved column: index of its FROM item and how many scopes up it lives.
  TreeText qualifier, column_name;
  int from_index = -1;
  int scope_up = 0;
  db::ColumnKind type = db::ColumnKind::Unknown;
  int height = 1;               // levels of the subtree, sub-selects included (set by the parser)
};

inline ExprPtr MakeExpr(ExprKind kind, std::string_view text = {}) {
  TreeArena& arena = CurrentArena();
  ExprPtr e = NewNodeIn<Expr>(arena, arena.Resource());
  e->kind = kind;
  if (!text.empty()) e->text = text;
  if (kind == ExprKind::Case) e->cases = NewNodeIn<CaseParts>(arena);
  return e;
}
// The same with a text that outlives the tree (a literal, a static table, the
// source text): kept without a copy.
inline ExprPtr MakeExprSharing(ExprKind kind, std::string_view lasting_text) {
  ExprPtr e = MakeExpr(kind);
  e->text.Share(lasting_text);
  return e;
}
template <size_t N>
ExprPtr MakeExpr(ExprKind kind, const char (&literal)[N]) {
  return MakeExprSharing(kind, std::string_view(literal, N - 1));
}
ExprPtr Clone(ExprPtr e);
SelectPtr CloneSelect(SelectPtr s);

struct TableRef {
  TreeText name;             // full table name (capitals unless quoted), empty for sub-select
  SelectPtr sub = nullptr;
  TreeText alias;            // as written (capitals unless quoted)
  TreeText emit_alias;       // what qualifies its columns in generated SQL (shared by them)
  int join = 0;              // 0 comma, 1 INNER JOIN, 2 LEFT JOIN
  ExprPtr on = nullptr;
  bool dual = false;
  int line = 0, column = 0;
  size_t begin = 0;
  // The catalog's columns of `name` (null: no such table), asked once by the resolver.
  const std::vector<db::CatalogColumn>* catalog_columns = nullptr;
  bool catalog_asked = false;
};

struct SelectItem {
  ExprPtr expr = nullptr;    // null for a star item
  bool star = false;
  TreeText star_qualifier;
  TreeText name;             // result column name as Oracle gives it
  bool derived_name = false; // name made from the expression's text (no alias)
};

// Its lists but `out` live in the translation's arena (on the heap outside one), as an Expr's.
struct Select {
  Select() : Select(NodeArenaOrHeap()) {}
  explicit Select(std::pmr::memory_resource* lists)
      : items(lists), from(lists), group_by(lists), order_by(lists) {}

  bool distinct = false;
  std::pmr::vector<SelectItem> items;
  std::pmr::vector<TableRef> from;
  ExprPtr where = nullptr;
  ExprList group_by;
  ExprPtr having = nullptr;
  std::vector<std::pair<std::string, SelectPtr>> compound;  // "UNION ALL", select...
  OrderList order_by;
  ExprPtr limit = nullptr;   // from ROWNUM
  std::vector<OutColumn> out;  // moved into the program
  int line = 0, column = 0;
  size_t begin = 0;
  int height = 1;            // levels below it, as Expr::height
};

enum class StmtKind {
  Select, Insert, Update, Delete, Lock, Commit, Rollback, SetRole, Call, If, For, Null, Block, Ddl
};

struct Stmt;
using StmtPtr = Stmt*;

struct Stmt {
  StmtKind kind = StmtKind::Null;
  int line = 0, column = 0;
  size_t begin = 0;
  SelectPtr select = nullptr;           // Select, INSERT ... SELECT, FOR loop source
  TableRef table;                       // DML / LOCK target
  std::vector<std::string> columns;     // INSERT columns
  std::vector<ExprPtr> values;          // INSERT VALUES
  std::vector<std::pair<std::string, ExprPtr>> sets;  // UPDATE
  ExprPtr where = nullptr;
  ExprPtr call = nullptr;               // Call statement (a Call or Name expression)
  std::vector<std::pair<ExprPtr, std::vector<StmtPtr>>> branches;  // IF / ELSIF
  std::vector<StmtPtr> else_body;
  bool has_else = false;
  std::string loop_var;                 // FOR reg IN (...)
  std::vector<StmtPtr> body;            // FOR body, BEGIN ... END
  std::string role;                     // SET ROLE (the password is never kept)
  std::string text;                     // DDL text
  // A sub-select may sit in its expressions (scalar, EXISTS, IN): false when
  // the parser met none, so that walks looking for selects skip expressions
  // (no pass makes one).
  bool expression_selects = true;
};

}  // namespace oracle
