// The kind forms of the entity master, by kind. Each area folder registers
// the forms of its kinds as the library loads (a `TKindFormRegistration` at
// namespace scope in the form's own file), so the master opens the form of
// a kind, or lets it carry a changed document, without naming it; the forms
// know the master only as `TMestreEntidade`. A kind with no form of its own
// gets the fallback form (the least kind form). A kind may also have a step
// the master runs before showing its form (registered with the form, or on
// its own while the kind still has the fallback form).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/forms/forms.h"
#include "registry/entities/tipos_entidade.h"

class TMestreEntidade;

// What the master asks of every kind form: whether its last save failed (its
// writes are then undone by the master).
class TF_Entidade2_TipoBase : public TForm {
 public:
  using TForm::TForm;
  bool FalhaGravacao() const { return falha_gravacao_; }

 protected:
  bool falha_gravacao_ = false;
};

// What a kind's registration offers the master.
struct TKindForm {
  // Shows the kind's form modally for the master's party; false when the
  // form left its save failed.
  bool (*show)(TComponent* owner, TMestreEntidade* master, TTipo tipo) = nullptr;
  // Writes the party's changed document into the kind row with the form's
  // own checks, unshown; false when the form refused it. None: the kind row
  // keeps no copy of the document.
  bool (*carry_document)(TComponent* owner, TMestreEntidade* master, const std::string& documento) = nullptr;
  // Run before the form is shown, with the party saved; false: the form is
  // not shown and the kind is not chosen. None: the form is always shown.
  bool (*before_show)(TComponent* owner, TMestreEntidade* master, TTipo tipo) = nullptr;
};

// A registration for as long as the object lives. A kind's form (`show`,
// with its `carry_document`) and its `before_show` step may come from two
// registrations; a part registered twice for a kind (or a second fallback)
// is a fault of the build: std::logic_error.
class TKindFormRegistration {
 public:
  TKindFormRegistration(TTipo tipo, TKindForm form);
  // The form of every kind that has none of its own.
  explicit TKindFormRegistration(TKindForm fallback);
  ~TKindFormRegistration();
  TKindFormRegistration(const TKindFormRegistration&) = delete;
  TKindFormRegistration& operator=(const TKindFormRegistration&) = delete;

 private:
  std::optional<TTipo> tipo_;  // empty: the fallback
  TKindForm form_;             // what this registration put in the table
};

// Shows the form of `tipo` (its own, else the fallback) modally; false when
// its save failed. No form at all raises Exception.
bool ShowKindForm(TComponent* owner, TMestreEntidade* master, TTipo tipo);
// Runs the step of `tipo` before its form is shown; true when it has none.
bool KindFormMayShow(TComponent* owner, TMestreEntidade* master, TTipo tipo);
// Lets the form of `tipo` carry the party's changed document; true when the
// kind keeps no copy of it.
bool CarryDocumentToKind(TComponent* owner, TMestreEntidade* master, TTipo tipo, const std::string& documento);

// The `show` of a kind form class constructed as (owner, master).
template <class TFormClass>
bool ShowKindFormModal(TComponent* owner, TMestreEntidade* master, TTipo) {
  std::unique_ptr<TFormClass> form(NewForm<TFormClass>(owner, master));
  form->ShowModal();
  return !form->FalhaGravacao();
}
