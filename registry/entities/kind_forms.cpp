// The table from kind to kind form, filled at load by the registrations.
#include "registry/entities/kind_forms.h"

#include <map>
#include <stdexcept>

#include "platform/rtl/exceptions.h"

namespace {

struct TKindForms {
  std::map<TTipo, TKindForm> by_kind;
  std::optional<TKindForm> fallback;
};

// Built by the first registration, so it outlives every registration.
TKindForms& Table() {
  static TKindForms table;
  return table;
}

const TKindForm* Find(TTipo tipo) {
  const TKindForms& t = Table();
  if (auto it = t.by_kind.find(tipo); it != t.by_kind.end()) return &it->second;
  return t.fallback ? &*t.fallback : nullptr;
}

}  // namespace

TKindFormRegistration::TKindFormRegistration(TTipo tipo, TKindForm form) : tipo_(tipo) {
  if (!Table().by_kind.emplace(tipo, form).second)
    throw std::logic_error(std::string("Two forms registered for the kind ") + TipoEntidade(tipo).nome);
}

TKindFormRegistration::TKindFormRegistration(TKindForm fallback) {
  if (Table().fallback) throw std::logic_error("Two fallback kind forms registered");
  Table().fallback = fallback;
}

TKindFormRegistration::~TKindFormRegistration() {
  if (tipo_) Table().by_kind.erase(*tipo_);
  else Table().fallback.reset();
}

bool ShowKindForm(TComponent* owner, TMestreEntidade* master, TTipo tipo) {
  const TKindForm* form = Find(tipo);
  if (!form || !form->show) throw Exception("Tipo de entidade sem formulário");
  return form->show(owner, master, tipo);
}

bool CarryDocumentToKind(TComponent* owner, TMestreEntidade* master, TTipo tipo, const std::string& documento) {
  const TKindForm* form = Find(tipo);
  return !form || !form->carry_document || form->carry_document(owner, master, documento);
}
