// The small syntax tree of the Oracle statements we accept: expressions,
// SELECT (with set operations), DML, and the PL/SQL block statements. Built by
// the parser, rewritten in place by the passes, read by the generator.
// Nodes are shared_ptr so a pass can rebuild a subtree cheaply; Clone() gives
// an independent copy where one expression is used twice (DECODE's subject).
// A translation makes its nodes in one arena (TreeArena), freed at once.
#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <string>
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
using ExprPtr = std::shared_ptr<Expr>;
using SelectPtr = std::shared_ptr<Select>;

// While alive, the nodes made on this thread come from its arena (one block
// taken and given back at once, instead of an allocation per node). It must
// outlive every node made meanwhile: the translation's tree, not its result.
class TreeArena {
 public:
  TreeArena();
  ~TreeArena();
  TreeArena(const TreeArena&) = delete;
  TreeArena& operator=(const TreeArena&) = delete;

 private:
  std::unique_ptr<std::byte[]> block_;  // the first block, kept by the thread between translations
  std::pmr::monotonic_buffer_resource resource_;
  std::pmr::memory_resource* outer_;    // the arena in use before this one
};

// The arena of the translation in progress on this thread, or null.
std::pmr::memory_resource* NodeArena();

// A new node (Expr, Select, Stmt) in the current arena, else on the heap.
template <typename T, typename... Args>
std::shared_ptr<T> NewNode(Args&&... args) {
  if (std::pmr::memory_resource* arena = NodeArena()) {
    return std::allocate_shared<T>(std::pmr::polymorphic_allocator<T>(arena), std::forward<Args>(args)...);
  }
  return std::make_shared<T>(std::forward<Args>(args)...);
}

// The lists of a node, in the arena its node was made in.
std::pmr::memory_resource* NodeArenaOrHeap();
using ExprList = std::pmr::vector<ExprPtr>;

struct NamePart {
  std::string text;  // capitals when unquoted
  bool quoted = false;
};

struct OrderItem {
  ExprPtr expr;
  bool desc = false;
  int nulls = 0;  // 0 unspecified, 1 FIRST, 2 LAST
};

// The parts of a CASE, apart from Expr: few nodes are CASEs.
struct CaseParts {
  ExprPtr subject;              // simple CASE subject
  std::vector<std::pair<ExprPtr, ExprPtr>> whens;
  ExprPtr else_expr;
};

// OVER (PARTITION BY ... ORDER BY ...) of an analytic call.
struct OverClause {
  OverClause() : partition_by(NodeArenaOrHeap()) {}
  ExprList partition_by;
  std::vector<OrderItem> order;
};

struct Expr {
  Expr() : Expr(NodeArenaOrHeap()) {}
  explicit Expr(std::pmr::memory_resource* lists) : parts(lists), args(lists) {}

  ExprKind kind = ExprKind::Null;
  int line = 0, column = 0;     // where it starts in the source
  size_t begin = 0, end = 0;    // source span
  std::string text;             // literal, parameter name, operator, function name
  std::pmr::vector<NamePart> parts;  // Name / Call as written
  bool outer_mark = false;      // (+)
  bool negated = false;         // NOT IN / NOT LIKE / IS NOT NULL / NOT BETWEEN / NOT EXISTS
  bool distinct = false;        // COUNT(DISTINCT x)
  bool star_arg = false;        // COUNT(*)
  const FunctionFact* function = nullptr;  // Call: its built-in, found by the resolver
  ExprList args;  // operands, call arguments, IN list (args[0] is the left side)
  std::shared_ptr<CaseParts> cases;  // Case (made with the node by MakeExpr)
  SelectPtr select;             // Subquery / Exists / IN (select)
  std::shared_ptr<OverClause> over;  // Call with OVER (...), else null
  // Resolved column: index of its FROM item and how many scopes up it lives.
  std::string qualifier, column_name;
  int from_index = -1;
  int scope_up = 0;
  db::ColumnKind type = db::ColumnKind::Unknown;
  int height = 1;               // levels of the subtree, sub-selects included (set by the parser)
};

ExprPtr MakeExpr(ExprKind kind, std::string text = {});
ExprPtr Clone(const ExprPtr& e);
SelectPtr CloneSelect(const SelectPtr& s);

struct TableRef {
  std::string name;          // full table name (capitals unless quoted), empty for sub-select
  SelectPtr sub;
  std::string alias;         // as written (capitals unless quoted)
  std::string emit_alias;    // what qualifies its columns in generated SQL
  int join = 0;              // 0 comma, 1 INNER JOIN, 2 LEFT JOIN
  ExprPtr on;
  bool dual = false;
  int line = 0, column = 0;
  size_t begin = 0;
  // The catalog's columns of `name` (null: no such table), asked once by the resolver.
  const std::vector<db::CatalogColumn>* catalog_columns = nullptr;
  bool catalog_asked = false;
};

struct SelectItem {
  ExprPtr expr;              // null for a star item
  bool star = false;
  std::string star_qualifier;
  std::string name;          // result column name as Oracle gives it
  bool derived_name = false; // name made from the expression's text (no alias)
};

struct Select {
  bool distinct = false;
  std::vector<SelectItem> items;
  std::vector<TableRef> from;
  ExprPtr where;
  std::vector<ExprPtr> group_by;
  ExprPtr having;
  std::vector<std::pair<std::string, SelectPtr>> compound;  // "UNION ALL", select...
  std::vector<OrderItem> order_by;
  ExprPtr limit;             // from ROWNUM
  std::vector<OutColumn> out;
  int line = 0, column = 0;
  size_t begin = 0;
  int height = 1;            // levels below it, as Expr::height
};

enum class StmtKind {
  Select, Insert, Update, Delete, Lock, Commit, Rollback, SetRole, Call, If, For, Null, Block, Ddl
};

struct Stmt;
using StmtPtr = std::shared_ptr<Stmt>;

struct Stmt {
  StmtKind kind = StmtKind::Null;
  int line = 0, column = 0;
  size_t begin = 0;
  SelectPtr select;                     // Select, INSERT ... SELECT, FOR loop source
  TableRef table;                       // DML / LOCK target
  std::vector<std::string> columns;     // INSERT columns
  std::vector<ExprPtr> values;          // INSERT VALUES
  std::vector<std::pair<std::string, ExprPtr>> sets;  // UPDATE
  ExprPtr where;
  ExprPtr call;                         // Call statement (a Call or Name expression)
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
