// The table from kind to kind form, filled at load by the registrations.
#include "registry/entities/kind_forms.h"

#include <map>
#include <stdexcept>

#include "platform/rtl/exceptions.h"

namespace {

// Keeps one table of function pointers that leads from a kind to the form serving it. Registration
// objects merge their parts into the table when built and take the same parts out when destroyed;
// the functions at the end look a kind up and call what they find. Showing a form and carrying a
// document can fall back to the shared form, the step before showing cannot.
struct TKindForms {
  // A kind's own parts: its form (show and carry_document) and its step.
  std::map<TTipo, TKindForm> by_kind;
  std::optional<TKindForm> fallback;
};

// Built by the first registration, so it outlives every registration.
TKindForms& Table() {
  static TKindForms table;
  return table;
}

// The form of `tipo`: its own when it has one, else the fallback.
const TKindForm* FindForm(TTipo tipo) {
  const TKindForms& t = Table();
  // An entry that holds just a before_show step has no form, so the search goes on to the
  // fallback.
  if (auto it = t.by_kind.find(tipo); it != t.by_kind.end() && it->second.show) return &it->second;
  return t.fallback ? &*t.fallback : nullptr;
}

}  // namespace

TKindFormRegistration::TKindFormRegistration(TTipo tipo, TKindForm form) : tipo_(tipo), form_(form) {
  TKindForm& own = Table().by_kind[tipo];
  // A clash needs the same part on both sides: show from one registration and before_show from
  // another merge into one entry.
  const bool twice = (form.show && own.show) || (form.carry_document && own.carry_document) ||
                     (form.before_show && own.before_show);
  if (twice) throw std::logic_error(std::string("Two forms registered for the kind ") + TipoEntidade(tipo).nome);
  if (form.show) own.show = form.show;
  if (form.carry_document) own.carry_document = form.carry_document;
  if (form.before_show) own.before_show = form.before_show;
}

TKindFormRegistration::TKindFormRegistration(TKindForm fallback) : form_(fallback) {
  if (Table().fallback) throw std::logic_error("Two fallback kind forms registered");
  Table().fallback = fallback;
}

TKindFormRegistration::~TKindFormRegistration() {
  if (!tipo_) {
    Table().fallback.reset();
    return;
  }
  auto it = Table().by_kind.find(*tipo_);
  if (it == Table().by_kind.end()) return;
  TKindForm& own = it->second;
  if (form_.show) own.show = nullptr;
  if (form_.carry_document) own.carry_document = nullptr;
  if (form_.before_show) own.before_show = nullptr;
  // The entry goes with its last part; another registration of the kind may still own one.
  if (!own.show && !own.carry_document && !own.before_show) Table().by_kind.erase(it);
}

bool ShowKindForm(TComponent* owner, TMestreEntidade* master, TTipo tipo) {
  const TKindForm* form = FindForm(tipo);
  if (!form || !form->show) throw Exception("Tipo de entidade sem formulário");
  return form->show(owner, master, tipo);
}

bool KindFormMayShow(TComponent* owner, TMestreEntidade* master, TTipo tipo) {
  auto it = Table().by_kind.find(tipo);
  // Looks in by_kind directly, so a before_show given with the fallback is not run.
  return it == Table().by_kind.end() || !it->second.before_show || it->second.before_show(owner, master, tipo);
}

bool CarryDocumentToKind(TComponent* owner, TMestreEntidade* master, TTipo tipo, const std::string& documento) {
  const TKindForm* form = FindForm(tipo);
  return !form || !form->carry_document || form->carry_document(owner, master, documento);
}
