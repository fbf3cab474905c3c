// The kind forms the entity master opens, in their least form until their own
// subsystems replace them: the fallback of the kind-form table, and the
// employee kind's employments per company (with payroll per company). Each
// opens the party's kind row, writes it (copying the party's shared data) and
// the relation row inside the master's transaction, and returns. The
// customer kind has the least form and its same-address step
// (registry/customers).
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
  // `nova_linha`: a new kind row even when the party has one (a new
  // employment from the per-company employee list).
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

// `TF_Entidade2_Detalhe_Funcionario_Empresa`: the party's employments per
// company; "new" opens the employee form for a new employment, "delete"
// removes the chosen row (inside the master's transaction).
class TF_Entidade2_Detalhe_Funcionario_Empresa : public TForm {
 public:
  TF_Entidade2_Detalhe_Funcionario_Empresa(TComponent* owner, TMestreEntidade* master);
  TQuery* MainTable;
  TSpeedButton* B_Novo;
  TSpeedButton* B_Exclui;
  TSpeedButton* B_Sair;

 private:
  TMestreEntidade* master_;
};
