// The least kind form the entity master opens for a kind without a form of
// its own (the fallback of the kind-form table): it writes the party's kind
// row (copying the party's shared data) and the relation row inside the
// master's transaction, and returns.
#pragma once

#include <string>

#include "platform/db/query.h"
#include "platform/forms/forms.h"
#include "platform/forms/std_controls.h"
#include "registry/entities/kind_forms.h"
#include "registry/entities/mestre_entidade.h"
#include "registry/entities/tipos_entidade.h"

class TF_Entidade2_TipoMinimo : public TF_Entidade2_TipoBase {
 public:
  // `nova_linha`: a new kind row even when the party has one.
  TF_Entidade2_TipoMinimo(TComponent* owner, TMestreEntidade* master, TTipo tipo,
                          bool nova_linha = false);

  TSpeedButton* B_Grava;
  TSpeedButton* B_Sair;

  void B_GravaClick(TComponent* Sender);
  void B_SairClick(TComponent* Sender);
  void FormCloseQuery(TComponent* Sender, bool& CanClose);

 private:
  bool PossuiLinha() const;
  void Grava();
  TMestreEntidade* master_;
  TTipo tipo_;
  bool nova_linha_;
  bool pendente_ = true;  // the kind row is not written yet
};
