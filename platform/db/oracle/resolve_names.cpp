// Name resolution: schema-qualified tables get their bare name as alias,
// columns are tied to their FROM item (with the catalog's kind), three-part
// schema.table.column becomes table.column, USER / SYSDATE / ROWID / NEXTVAL
// become engine calls, dotted names that are routines become routine calls,
// FOR-loop fields become block parameters, SELECT * is expanded from the
// catalog, '' becomes NULL. Each node gets its kind as the walk leaves it
// (its children and sub-selects first; see TypeNode). Refuses unknown
// functions, ambiguous ROWID and (+) off a column.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "platform/db/oracle/function_facts.h"
#include "platform/db/oracle/passes.h"
#include "platform/db/oracle/tokenizer.h"
#include "platform/rtl/exceptions.h"

namespace oracle {
namespace {

struct Scope {
  Select* select = nullptr;              // for ORDER BY aliases
  std::pmr::vector<TableRef>* from = nullptr;
  const Scope* parent = nullptr;
  bool order_by = false;
};

std::string_view BareName(std::string_view full) {
  size_t dot = full.rfind('.');
  return dot == std::string_view::npos ? full : full.substr(dot + 1);
}

uint64_t Load8(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

uint32_t Load4(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// The bits where two texts of `n` bytes differ, folded into one word (zero:
// equal), read a word at a time: names are short, and most look-ups compare
// a name with a few others of its length.
[[gnu::always_inline]] inline uint64_t Difference(const char* a, const char* b, size_t n) {
  if (n >= 8) {
    uint64_t diff = Load8(a + n - 8) ^ Load8(b + n - 8);
    for (size_t i = 0; i + 8 < n; i += 8) diff |= Load8(a + i) ^ Load8(b + i);
    return diff;
  }
  if (n >= 4) return (Load4(a) ^ Load4(b)) | (Load4(a + n - 4) ^ Load4(b + n - 4));
  if (n == 0) return 0;
  // the first, middle and last bytes: every byte of up to three
  auto byte_diff = [&](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(a[i] ^ b[i])); };
  return byte_diff(0) | byte_diff(n / 2) | byte_diff(n - 1);
}

[[gnu::always_inline]] inline bool Same(std::string_view a, std::string_view b) {
  return a.size() == b.size() && Difference(a.data(), b.data(), a.size()) == 0;
}

// A column name as the catalog keeps it against a name as written, ASCII
// letters folded. Texts differing in more than a letter's case bit differ.
[[gnu::always_inline]] inline bool SameColumn(std::string_view stored, std::string_view name) {
  if (stored.size() != name.size()) return false;
  const uint64_t diff = Difference(stored.data(), name.data(), name.size());
  if (diff == 0) return true;
  if (diff & ~0x2020202020202020ull) return false;
  return EqualIgnoringAsciiCase(stored, name);
}

std::string JoinParts(std::span<const NamePart> parts, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    if (i) out += '.';
    out += parts[i].text;
  }
  return out;
}

class Resolver {
 public:
  explicit Resolver(TranslateContext& ctx) : ctx_(ctx) {}

  void Statement(Stmt& stmt) {
    switch (stmt.kind) {
      case StmtKind::Select:
        SelectQuery(*stmt.select, nullptr);
        break;
      case StmtKind::Insert: {
        PrepareTable(stmt.table);
        Scope empty;
        for (ExprPtr& v : stmt.values) Resolve(v, empty);
        if (stmt.select) SelectQuery(*stmt.select, nullptr);
        break;
      }
      case StmtKind::Update:
      case StmtKind::Delete: {
        PrepareTable(stmt.table);
        std::pmr::vector<TableRef> from = {stmt.table};
        Scope scope;
        scope.from = &from;
        for (auto& [col, value] : stmt.sets) Resolve(value, scope);
        Resolve(stmt.where, scope);
        break;
      }
      case StmtKind::Call: {
        Scope empty;
        for (ExprPtr& a : stmt.call->args) Resolve(a, empty);
        // a procedure call: the builder checks the routine against the catalog
        stmt.call->kind = ExprKind::Routine;
        stmt.call->text = UpperAscii(JoinParts(stmt.call->parts, stmt.call->parts.size()));
        break;
      }
      case StmtKind::If: {
        Scope empty;
        for (auto& [cond, body] : stmt.branches) {
          Resolve(cond, empty);
          for (StmtPtr& s : body) Statement(*s);
        }
        for (StmtPtr& s : stmt.else_body) Statement(*s);
        break;
      }
      case StmtKind::For: {
        SelectQuery(*stmt.select, nullptr);
        ctx_.loops.push_back({stmt.loop_var, stmt.select->out});
        for (StmtPtr& s : stmt.body) Statement(*s);
        ctx_.loops.pop_back();
        break;
      }
      case StmtKind::Block:
        for (StmtPtr& s : stmt.body) Statement(*s);
        break;
      default:
        break;
    }
  }

 private:
  void PrepareTable(TableRef& t) {
    if (!t.alias.empty()) t.emit_alias = t.alias;
    else if (t.name.view().find('.') != std::string_view::npos) t.emit_alias.Share(BareName(t.name));
  }

  // The catalog's columns of a FROM item's table, asked once per item
  // (null when there is no such table).
  const std::vector<db::CatalogColumn>* CatalogColumns(TableRef& t) {
    if (!t.catalog_asked) {
      t.catalog_columns = ctx_.catalog.TableColumns(t.name.view());
      t.catalog_asked = true;
    }
    return t.catalog_columns;
  }

  std::optional<db::ColumnKind> ColumnOf(TableRef& t, std::string_view column) {
    if (t.dual) return std::nullopt;
    if (t.sub) {
      for (const OutColumn& c : t.sub->out) {
        if (Same(c.name, column)) return c.kind;
      }
      return std::nullopt;
    }
    if (const auto* columns = CatalogColumns(t)) {
      for (const db::CatalogColumn& c : *columns) {
        if (SameColumn(c.name, column)) return c.kind;
      }
    }
    return std::nullopt;
  }

  // The FROM item a qualifier names: its alias, or the bare or full table name.
  static bool Names(const TableRef& t, std::string_view qualifier) {
    if (!t.alias.empty()) return Same(t.alias, qualifier);
    return !t.sub && (Same(BareName(t.name), qualifier) || Same(t.name, qualifier));
  }

  // `col` must outlive the tree (a name part, the arena, a literal): it is not copied.
  ExprPtr MakeColumn(const Expr& at, const TableRef* t, int index, int up, std::string_view col,
                     bool qualify, db::ColumnKind kind) {
    ExprPtr c = nullptr;
    if (recycle_ && *recycle_ == &at) {
      // the name being resolved becomes the column in place: a name node holds
      // only its parts and position (`col` may be one of the parts: read first)
      c = *recycle_;
      *recycle_ = nullptr;
      recycle_ = nullptr;
      c->column_name.Share(col);
      c->kind = ExprKind::Column;
      c->text.clear();
      c->parts.clear();
    } else {
      c = MakeExpr(ExprKind::Column);
      c->line = at.line;
      c->column = at.column;
      c->begin = at.begin;
      c->end = at.end;
      c->outer_mark = at.outer_mark;
      c->column_name.Share(col);
    }
    c->from_index = index;
    c->scope_up = up;
    c->type = kind;
    if (qualify && t) {
      if (t->emit_alias.empty()) c->qualifier = t->name;  // shared, not copied
      else c->qualifier = t->emit_alias;  // shared, not copied
    }
    return c;
  }

  void SelectQuery(Select& s, const Scope* parent) {
    for (TableRef& t : s.from) {
      if (t.sub) SelectQuery(*t.sub, parent);
      PrepareTable(t);
    }
    Scope scope;
    scope.select = &s;
    scope.from = &s.from;
    scope.parent = parent;
    ExpandStars(s);
    for (TableRef& t : s.from) Resolve(t.on, scope);
    for (SelectItem& item : s.items) Resolve(item.expr, scope);
    Resolve(s.where, scope);
    for (ExprPtr& g : s.group_by) Resolve(g, scope);
    Resolve(s.having, scope);
    s.out.clear();
    s.out.reserve(s.items.size());
    for (const SelectItem& item : s.items) s.out.push_back({std::string(item.name), db::ColumnKind::Unknown});
    for (auto& [op, branch] : s.compound) {
      SelectQuery(*branch, parent);
      if (branch->items.size() != s.items.size()) {
        ctx_.Refuse("ORA-01789: query block has incorrect number of result columns",
                    branch->line, branch->column, branch->begin);
      }
    }
    Scope order_scope = scope;
    order_scope.order_by = true;
    if (!s.compound.empty()) order_scope.from = nullptr;
    for (OrderItem& o : s.order_by) Resolve(o.expr, order_scope);
    // after ORDER BY: its result-column references keep an unknown kind
    OutKinds(s);
  }

  void ExpandStars(Select& s) {
    if (std::none_of(s.items.begin(), s.items.end(), [](const SelectItem& i) { return i.star; })) return;
    std::pmr::vector<SelectItem> items(s.items.get_allocator());
    for (SelectItem& item : s.items) {
      if (!item.star) {
        items.push_back(std::move(item));
        continue;
      }
      bool matched = false;
      for (size_t i = 0; i < s.from.size(); ++i) {
        TableRef& t = s.from[i];
        if (t.dual) continue;
        if (!item.star_qualifier.empty() && !Names(t, item.star_qualifier)) continue;
        matched = true;
        std::vector<std::pair<std::string, db::ColumnKind>> cols;
        if (t.sub) {
          for (const OutColumn& c : t.sub->out) cols.emplace_back(c.name, c.kind);
        } else {
          const auto* columns = CatalogColumns(t);
          if (!columns) {
            throw EDatabaseError("ORA-00942: table or view does not exist (" + std::string(t.name) + ")");
          }
          for (const db::CatalogColumn& c : *columns) cols.emplace_back(UpperAscii(c.name), c.kind);
        }
        bool qualify = s.from.size() > 1 || !t.emit_alias.empty();
        for (auto& [name, kind] : cols) {
          SelectItem expanded;
          Expr at;
          expanded.expr = MakeColumn(at, &t, static_cast<int>(i), 0, ArenaText(name), qualify && !t.sub ? true : qualify, kind);
          if (t.sub && t.emit_alias.empty()) expanded.expr->qualifier.clear();
          expanded.name = name;
          items.push_back(expanded);
        }
      }
      if (!matched) {
        if (s.from.size() == 1 && s.from[0].dual) {
          SelectItem dummy;
          dummy.expr = MakeExpr(ExprKind::String, "X");
          dummy.name = "DUMMY";
          items.push_back(dummy);
          continue;
        }
        throw EDatabaseError("ORA-00904: \"" + std::string(item.star_qualifier) + "\": invalid identifier");
      }
    }
    s.items = std::move(items);
  }

  // Leaves here, the rest in ResolveNode: most nodes are leaves, resolved
  // without the larger function's frame.
  void Resolve(ExprPtr& e, const Scope& scope) {
    if (!e) return;
    switch (e->kind) {  // the leaves first: most nodes
      case ExprKind::Name:
        ResolveName(e, scope);  // what it becomes has its kind
        return;
      case ExprKind::Number:
        e->type = db::ColumnKind::Number;
        return;
      case ExprKind::String:
        if (e->text.empty()) {
          ExprPtr null = MakeExpr(ExprKind::Null);
          null->line = e->line;
          null->column = e->column;
          null->begin = e->begin;
          e = null;
        } else {
          e->type = db::ColumnKind::Text;
        }
        return;
      case ExprKind::Param:
      case ExprKind::Null:
        return;  // no kind of their own
      default:
        ResolveNode(e, scope);
    }
  }

  [[gnu::noinline]] void ResolveNode(ExprPtr& e, const Scope& scope) {
    ForEachChild(*e, [&](ExprPtr& child) { Resolve(child, scope); });
    if (e->select) {
      if (e->kind == ExprKind::Exists) {
        SelectItem one;
        one.expr = MakeExpr(ExprKind::Number, "1");
        one.name.Share("1");
        e->select->items = {one};
      }
      Scope inner = scope;
      inner.order_by = false;
      SelectQuery(*e->select, &inner);
    }
    if (e->kind == ExprKind::Call) ResolveCall(e);
    TypeNode(e);
  }

  void ResolveCall(ExprPtr& e) {
    std::span<const NamePart> p = e->parts;
    if (p.size() == 1 && !p[0].quoted) {
      if (const FunctionFact* f = FindFunction(p[0].text)) {
        e->text.Share(p[0].text);  // a name part: the source or the arena
        e->function = f;
        RewriteOrder(*e, *f, ctx_);
        return;
      }
    }
    std::string full = UpperAscii(JoinParts(p, p.size()));
    if (e->over || e->distinct || e->star_arg) ctx_.Refuse("função " + full, *e);
    if (!ctx_.catalog.HasRoutine(full)) {
      if (p.size() == 1) ctx_.Refuse("função " + full, *e);
      throw EDatabaseError("ORA-00904: \"" + full + "\": invalid identifier");
    }
    e->kind = ExprKind::Routine;
    e->text = full;
  }

  ExprPtr Engine(const Expr& at, std::string_view fn, db::ColumnKind kind,
                 std::initializer_list<ExprPtr> args = {}) {
    ExprPtr c = MakeExpr(ExprKind::EngineCall, fn);
    c->line = at.line;
    c->column = at.column;
    c->begin = at.begin;
    c->end = at.end;
    c->args = args;
    c->type = kind;
    return c;
  }

  [[gnu::noinline]] void ResolveName(ExprPtr& e, const Scope& scope) {
    // The name may turn into its column in place (no new node): no other
    // node holds it before the passes run.
    ExprPtr name = e;
    const bool marked = name->outer_mark;
    recycle_ = &name;
    ExprPtr result = Lookup(*name, name->parts, scope);
    recycle_ = nullptr;
    // a reused node keeps the name's position
    if (marked && result->kind != ExprKind::Column) ctx_.Refuse("(+) fora de coluna", name ? *name : *result);
    e = result;
  }

  ExprPtr Lookup(const Expr& e, std::span<const NamePart> p, const Scope& scope) {
    const std::string_view last = p.back().text;
    bool last_plain = !p.back().quoted;
    if (p.size() == 1 && last_plain) {
      if (last == "USER") return Engine(e, "ora_user", db::ColumnKind::Text);
      if (last == "SYSDATE") return Engine(e, "ora_sysdate", db::ColumnKind::Date);
      if (last == "ROWNUM") {
        ExprPtr r = MakeExpr(ExprKind::Raw, "ROWNUM");
        r->line = e.line;
        r->column = e.column;
        r->begin = e.begin;
        r->type = db::ColumnKind::Number;
        return r;
      }
      if (last == "ROWID") {
        if (!scope.from || scope.from->size() != 1) ctx_.Refuse("ROWID sem tabela", e);
        ExprPtr r = MakeColumn(e, &(*scope.from)[0], 0, 0, "rowid", true, db::ColumnKind::Unknown);
        r->kind = ExprKind::RowId;
        return r;
      }
    }
    if (p.size() >= 2 && p.size() <= 3 && last_plain && (last == "NEXTVAL" || last == "CURRVAL")) {
      std::string seq = JoinParts(p, p.size() - 1);
      return Engine(e, last == "NEXTVAL" ? "ora_nextval" : "ora_currval", db::ColumnKind::Number,
                    {MakeExpr(ExprKind::String, seq)});
    }
    if (p.size() > 3) ctx_.Refuse("nome com mais de três partes", e);
    if (p.size() == 1) {
      int up = 0;
      for (const Scope* s = &scope; s; s = s->parent, ++up) {
        if (!s->from) continue;
        for (size_t i = 0; i < s->from->size(); ++i) {
          if (auto kind = ColumnOf((*s->from)[i], last)) {
            return MakeColumn(e, &(*s->from)[i], static_cast<int>(i), up, last, false, *kind);
          }
        }
        if (s->order_by && s->select) {
          for (const OutColumn& c : s->select->out) {
            if (c.name == last) return MakeColumn(e, nullptr, -1, 0, last, false, c.kind);
          }
        }
      }
      if (scope.order_by && scope.select) {
        for (const OutColumn& c : scope.select->out) {
          if (c.name == last) return MakeColumn(e, nullptr, -1, 0, last, false, c.kind);
        }
      }
      if (!p[0].quoted && ctx_.catalog.HasRoutine(std::string(last))) return RoutineRef(e, last);
      return MakeColumn(e, nullptr, -1, 0, last, false, db::ColumnKind::Unknown);
    }
    // schema.table.column: the qualifier is the table's full name, in the arena
    const std::string_view qualifier =
        p.size() == 2 ? p[0].text : ArenaText(std::string(p[0].text).append(".").append(p[1].text));
    int up = 0;
    for (const Scope* s = &scope; s; s = s->parent, ++up) {
      if (!s->from) continue;
      for (size_t i = 0; i < s->from->size(); ++i) {
        TableRef& t = (*s->from)[i];
        bool match = p.size() == 2 ? Names(t, qualifier) : (!t.sub && Same(t.name, qualifier));
        if (!match) continue;
        if (last_plain && last == "ROWID") {
          ExprPtr r = MakeColumn(e, &t, static_cast<int>(i), up, "rowid", true, db::ColumnKind::Unknown);
          r->kind = ExprKind::RowId;
          return r;
        }
        db::ColumnKind kind = ColumnOf(t, last).value_or(db::ColumnKind::Unknown);
        return MakeColumn(e, &t, static_cast<int>(i), up, last, true, kind);
      }
    }
    if (p.size() == 2) {
      for (auto loop = ctx_.loops.rbegin(); loop != ctx_.loops.rend(); ++loop) {
        if (loop->name != p[0].text) continue;
        for (const OutColumn& c : loop->columns) {
          if (c.name == last) {
            ExprPtr param = MakeExpr(ExprKind::Param, std::string(loop->name).append(".").append(last));
            param->type = c.kind;
            return param;
          }
        }
        throw EDatabaseError("ORA-06550: PLS-00302: component '" + std::string(last) + "' must be declared");
      }
    }
    std::string full = UpperAscii(JoinParts(p, p.size()));
    if (ctx_.catalog.HasRoutine(full)) return RoutineRef(e, full);
    if (p.size() == 3) throw EDatabaseError("ORA-00904: \"" + full + "\": invalid identifier");
    const std::string_view qualifier_as_written = p[0].text;  // in the arena: kept when MakeColumn reuses the node of p
    ExprPtr c = MakeColumn(e, nullptr, -1, 0, last, false, db::ColumnKind::Unknown);
    c->qualifier = qualifier_as_written;
    return c;
  }

  ExprPtr RoutineRef(const Expr& e, std::string_view full) {
    ExprPtr r = MakeExpr(ExprKind::Routine, full);
    r->line = e.line;
    r->column = e.column;
    r->begin = e.begin;
    r->end = e.end;
    return r;
  }

  TranslateContext& ctx_;
  ExprPtr* recycle_ = nullptr;  // the name node MakeColumn may reuse
};

}  // namespace

void ResolveNames(Stmt& stmt, TranslateContext& ctx) { Resolver(ctx).Statement(stmt); }

}  // namespace oracle
