// Helpers of the syntax tree: node creation and deep copies. No meaning here.
#include "platform/db/oracle/ast.h"

#include <cstring>
#include <stdexcept>

namespace oracle {

// Backs the node memory of one translation per thread. Constructing a TreeArena makes it current,
// node and text makers then draw from it, and its end restores the arena before it, so nested
// arenas must end in reverse order. The copy functions recurse through each other, since an
// expression can hold a select and a select holds expressions.
__attribute__((tls_model("initial-exec"))) constinit thread_local TreeArena* arena_in_use = nullptr;

namespace {

// The first block of each arena, kept by the thread for its next translation
// (a usual statement's tree fits in it; more comes from the heap).
constexpr size_t kFirstBlock = 32 * 1024;
thread_local std::unique_ptr<std::byte[]> spare_block;

}  // namespace

// Moving the spare out leaves it null, so an arena nested in this one allocates its own block.
TreeArena::TreeArena()
    : block_(spare_block ? std::move(spare_block) : std::make_unique_for_overwrite<std::byte[]>(kFirstBlock)),
      next_(block_.get()),
      end_(block_.get() + kFirstBlock),
      outer_(arena_in_use) {
  arena_in_use = this;
}

TreeArena::~TreeArena() {
  arena_in_use = outer_;
  // Must run before any memory goes: both the records and the objects they destroy lie in the
  // arena.
  for (Finalizer* f = finalizers_; f; f = f->next) f->destroy(f->object);
  more_.release();
  // With nested arenas the inner one refills the spare first; the outer block is then simply
  // freed.
  if (!spare_block) spare_block = std::move(block_);
}

void TreeArena::OnEnd(void* object, void (*destroy)(void*)) {
  finalizers_ = new (Allocate(sizeof(Finalizer), alignof(Finalizer))) Finalizer{finalizers_, destroy, object};
}

std::string_view ArenaText(std::string_view text) {
  // Empty text needs no arena, so this works outside a translation, where other text throws.
  if (text.empty()) return {};
  char* copy = static_cast<char*>(CurrentArena().Allocate(text.size(), 1));
  std::memcpy(copy, text.data(), text.size());
  return {copy, text.size()};
}

void NoArenaInUse() { throw std::logic_error("syntax-tree node made outside a translation"); }

std::pmr::memory_resource* NodeArenaOrHeap() {
  return arena_in_use ? arena_in_use->Resource() : std::pmr::new_delete_resource();
}

ExprPtr Clone(ExprPtr e) {
  if (!e) return nullptr;
  TreeArena& arena = CurrentArena();
  // Constructed on the arena, then assigned: a copy-constructed list would take the default memory
  // resource, and an Expr is never destroyed to give it back.
  ExprPtr copy = NewNodeIn<Expr>(arena, arena.Resource());
  *copy = *e;  // the lists stay in the arena
  // The assignment copied only pointers; until replaced, they still lead to the original's
  // children.
  for (ExprPtr& a : copy->args) a = Clone(a);
  if (copy->cases) {
    CaseParts* cases = NewNodeIn<CaseParts>(arena);
    *cases = *copy->cases;  // its list stays in the arena
    copy->cases = cases;
    copy->cases->subject = Clone(copy->cases->subject);
    for (auto& [w, t] : copy->cases->whens) {
      w = Clone(w);
      t = Clone(t);
    }
    copy->cases->else_expr = Clone(copy->cases->else_expr);
  }
  if (copy->over) {
    // Copy construction puts these lists on the default resource; NewNode registers the destructor
    // that frees them.
    copy->over = NewNode<OverClause>(*copy->over);
    for (ExprPtr& p : copy->over->partition_by) p = Clone(p);
    for (OrderItem& o : copy->over->order) o.expr = Clone(o.expr);
  }
  copy->select = CloneSelect(copy->select);
  return copy;
}

SelectPtr CloneSelect(SelectPtr s) {
  if (!s) return nullptr;
  auto copy = NewNode<Select>(*s);
  for (SelectItem& i : copy->items) i.expr = Clone(i.expr);
  for (TableRef& t : copy->from) {
    t.sub = CloneSelect(t.sub);
    t.on = Clone(t.on);
  }
  copy->where = Clone(copy->where);
  for (ExprPtr& g : copy->group_by) g = Clone(g);
  copy->having = Clone(copy->having);
  // Only the select is cloned; the operator string was copied with the pair.
  for (auto& [op, b] : copy->compound) b = CloneSelect(b);
  for (OrderItem& o : copy->order_by) o.expr = Clone(o.expr);
  copy->limit = Clone(copy->limit);
  return copy;
}

}  // namespace oracle
