// Oracle outer joins written with (+) become LEFT JOINs. Each conjunct of the
// WHERE clause whose columns carry the marker belongs to the ON clause of the
// marked (outer) table; the other tables it names must come before it. The
// FROM list is rewritten as the inner tables in their order, then each outer
// table as LEFT JOIN ... ON, in an order where what its ON names comes first.
// Refused, as Oracle refuses them or as we cannot express them: (+) with OR
// or IN, markers on two tables in one predicate, a sub-select in a marked
// predicate, circular outer joins, (+) mixed with ANSI joins.
#include <span>
#include <vector>

#include "platform/db/oracle/passes.h"

namespace oracle {
namespace {

// The pass's working lists live in the translation's arena, as its nodes.
template <typename T>
using ArenaVector = std::pmr::vector<T>;

void Conjuncts(const ExprPtr& e, ArenaVector<ExprPtr>& out) {
  if (!e) return;
  if (e->kind == ExprKind::Binary && e->text == "AND") {
    for (const ExprPtr& operand : e->args) Conjuncts(operand, out);
  } else {
    out.push_back(e);
  }
}

ExprPtr AndAll(std::span<const ExprPtr> parts) {
  if (parts.size() < 2) return parts.empty() ? nullptr : parts[0];
  ExprPtr e = MakeExpr(ExprKind::Binary, "AND");
  e->args.assign(parts.begin(), parts.end());
  e->type = db::ColumnKind::Number;
  return e;
}

struct Scan {
  explicit Scan(std::pmr::memory_resource* arena) : marked(arena), tables(arena) {}
  ArenaVector<Expr*> marked;
  ArenaVector<int> tables;  // FROM items of the unmarked columns of this query level (repeats kept)
  const Expr* bad = nullptr;  // OR / IN / sub-select below a mark
  const char* bad_what = "";
};

bool MarkedHere(const Expr& e) {
  return (e.kind == ExprKind::Column || e.kind == ExprKind::RowId) && e.scope_up == 0 && e.outer_mark;
}

// Columns of this query level only (marks inside a sub-select are its own).
void ScanExpr(Expr& e, Scan& scan) {
  if (e.kind == ExprKind::Column || e.kind == ExprKind::RowId) {
    if (e.scope_up == 0 && e.outer_mark) scan.marked.push_back(&e);
    else if (e.scope_up == 0 && e.from_index >= 0) scan.tables.push_back(e.from_index);
  }
  if (!scan.bad) {
    if (e.kind == ExprKind::Binary && e.text == "OR") {
      scan.bad = &e;
      scan.bad_what = "(+) com OR";
    } else if (e.kind == ExprKind::In) {
      scan.bad = &e;
      scan.bad_what = "(+) com IN";
    } else if (e.select) {
      scan.bad = &e;
      scan.bad_what = "(+) com sub-select";
    }
  }
  ForEachChild(e, [&](ExprPtr& child) { ScanExpr(*child, scan); });
}

// Whether ScanExpr would find a marked column (without collecting anything).
bool HasMarks(Expr& e) {
  if (MarkedHere(e)) return true;
  for (const ExprPtr& a : e.args) {
    if (HasMarks(*a)) return true;
  }
  if (!e.cases && !e.over) return false;
  bool found = false;
  ForEachChild(e, [&](ExprPtr& child) { found = found || HasMarks(*child); });
  return found;
}

void RewriteSelect(Select& s, TranslateContext& ctx) {
  if (!s.where) return;
  std::pmr::memory_resource* arena = NodeArenaOrHeap();
  ArenaVector<ExprPtr> conjuncts(arena);
  conjuncts.reserve(8);
  Conjuncts(s.where, conjuncts);
  ArenaVector<char> marked(conjuncts.size(), 0, arena);  // by conjunct
  bool any = false;
  for (size_t i = 0; i < conjuncts.size(); ++i) any = (marked[i] = HasMarks(*conjuncts[i])) || any;
  if (!any) return;
  for (const TableRef& t : s.from) {
    if (t.join != 0) ctx.Refuse("(+) junto com JOIN", t.line, t.column, t.begin);
  }
  struct Outer {
    explicit Outer(std::pmr::memory_resource* lists) : on(lists), deps(lists) {}
    bool marked = false;       // an outer table
    ArenaVector<ExprPtr> on;
    ArenaVector<int> deps;     // FROM items its ON names (repeats kept)
  };
  ArenaVector<Outer> outer(arena);  // by FROM index
  outer.reserve(s.from.size());
  for (size_t i = 0; i < s.from.size(); ++i) outer.emplace_back(arena);
  ArenaVector<ExprPtr> remaining(arena);
  remaining.reserve(conjuncts.size());
  for (size_t i = 0; i < conjuncts.size(); ++i) {
    ExprPtr& c = conjuncts[i];
    if (!marked[i]) {
      remaining.push_back(c);
      continue;
    }
    Scan scan(arena);
    ScanExpr(*c, scan);
    if (scan.bad) ctx.Refuse(scan.bad_what, *scan.marked.front());
    bool two_tables = false;
    for (Expr* m : scan.marked) {
      if (m->from_index < 0) ctx.Refuse("(+) em coluna de tabela desconhecida", *m);
      two_tables = two_tables || m->from_index != scan.marked.front()->from_index;
      m->outer_mark = false;
    }
    if (two_tables) ctx.Refuse("(+) em duas tabelas no mesmo predicado", *scan.marked.back());
    const int t = scan.marked.front()->from_index;
    std::erase(scan.tables, t);
    Outer& o = outer[static_cast<size_t>(t)];
    o.marked = true;
    o.on.push_back(c);
    o.deps.insert(o.deps.end(), scan.tables.begin(), scan.tables.end());
  }
  // The new FROM order: the inner tables in their order, then each outer
  // table once what its ON names is placed.
  const size_t n = s.from.size();
  ArenaVector<int> order(arena);  // FROM indexes
  order.reserve(n);
  ArenaVector<char> placed(n, 0, arena);  // by FROM index
  ArenaVector<char> filter(n, 0, arena);  // an outer table placed first: nothing to join to
  for (size_t i = 0; i < n; ++i) {
    if (outer[i].marked) continue;
    order.push_back(static_cast<int>(i));
    placed[i] = 1;
  }
  auto is_placed = [&](int index) {
    return index >= 0 && static_cast<size_t>(index) < placed.size() && placed[static_cast<size_t>(index)];
  };
  while (order.size() < n) {
    bool progress = false;
    for (size_t index = 0; index < outer.size(); ++index) {
      Outer& o = outer[index];
      if (!o.marked || is_placed(static_cast<int>(index))) continue;
      bool ready = true;
      for (int d : o.deps) ready = ready && is_placed(d);
      if (!ready) continue;
      if (order.empty()) {
        // Nothing to join to: its predicates are plain filters.
        filter[index] = 1;
        remaining.insert(remaining.end(), o.on.begin(), o.on.end());
      }
      order.push_back(static_cast<int>(index));
      placed[index] = 1;
      progress = true;
      break;
    }
    if (!progress) {
      size_t first = 0;  // the first outer table
      while (!outer[first].marked) ++first;
      const TableRef& t = s.from[first];
      ctx.Refuse("junção externa (+) circular", t.line, t.column, t.begin);
    }
  }
  auto join = [&](TableRef& ref, size_t index) {
    if (!outer[index].marked || filter[index]) {
      ref.join = 0;
    } else {
      ref.join = 2;
      ref.on = AndAll(outer[index].on);
    }
  };
  bool same_order = true;
  for (size_t k = 0; k < n; ++k) same_order = same_order && order[k] == static_cast<int>(k);
  if (same_order) {  // mostly: the outer tables written last
    for (size_t k = 0; k < n; ++k) join(s.from[k], k);
  } else {
    std::pmr::vector<TableRef> from(s.from.get_allocator());  // same arena: moved in without a copy
    from.reserve(n);
    for (int index : order) {
      from.push_back(std::move(s.from[static_cast<size_t>(index)]));
      join(from.back(), static_cast<size_t>(index));
    }
    s.from = std::move(from);
  }
  s.where = AndAll(remaining);
}

}  // namespace

void JoinMarksToLeftJoin(Stmt& stmt, TranslateContext& ctx) {
  ForEachStatementSelect(stmt, [&](Select& s) { RewriteSelect(s, ctx); });
  // A DML WHERE with (+) has no join to make.
  if (stmt.where && HasMarks(*stmt.where)) {
    Scan scan(NodeArenaOrHeap());
    ScanExpr(*stmt.where, scan);
    ctx.Refuse("(+) fora de SELECT", *scan.marked.front());
  }
}

}  // namespace oracle
