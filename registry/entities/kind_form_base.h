// The frame every kind form that edits one row of its party's kind shares:
// the tool bar (the base form's "Novo" kept hidden, "Grava", "Sair") above
// the party's code and name and the form's pages; the save of the row with
// the party's kind relation, as one unit inside the master's transaction;
// the refusal of a check before a post; the database's refusal of a row
// statement; and the question on closing with a pending edit. What the row
// holds, its checks and its pages are the kind form's own.
#pragma once

#include <functional>
#include <string>

#include "platform/db/query.h"
#include "core/forms/global_form5.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/page_controls.h"
#include "platform/forms/std_controls.h"
#include "registry/entities/kind_forms.h"
#include "registry/entities/mestre_entidade.h"

class TF_Entidade2_FormularioTipo : public TF_Entidade2_TipoBase {
 public:
  TSpeedButton* B_Novo = nullptr;
  TSpeedButton* B_Grava = nullptr;
  TSpeedButton* B_Sair = nullptr;
  TPageControl* PageControl1 = nullptr;
  TToolBar* ToolBar1 = nullptr;

  TMestreEntidade* Mestre() const { return master_; }
  // The party is active: its kind row may be changed.
  bool Editavel() const { return ativa_; }
  void B_SairClick(TComponent* Sender);

 protected:
  // `tipo`: the kind whose relation the save adds; `etiqueta`: the tag of
  // the relation's statements.
  TF_Entidade2_FormularioTipo(TComponent* owner, TMestreEntidade* master, TTipo tipo, std::string etiqueta);

  // The tool bar, the party's header and the (empty) pages; "Sair" closes
  // with Cancel.
  void CriaMoldura();
  // The row `registro` saved: `prepara` copies what the row takes from the
  // party's snapshot (the row may be put into edit there), a pending edit is
  // posted, the cached updates applied and the kind relation added when
  // missing, all or nothing; on a failure the row returns to edit and the
  // error passes on. True when saved.
  bool GravaRegistro(TQuery* registro, const std::function<void(const TEntidade&)>& prepara);
  // Each post of `registro` reaches the database at once, as a unit inside
  // the master's transaction.
  void AplicaAoGravar(TQuery* registro);
  // Says `mensagem`, brings `pagina` to the front, focuses `controle` (each
  // when given) and abandons the action silently.
  [[noreturn]] void Recusa(const std::string& mensagem, TTabSheet* pagina, TWinControl* controle,
                           TMsgDlgType tipo = mtError);
  // A refused row statement: its cause shown, the apply abandoned.
  void RegistroUpdateError(TDataSet* DataSet, EDatabaseError& E, TUpdateKind UpdateKind,
                           TUpdateAction& UpdateAction);
  // The close question over a pending edit of `registro` (an inactive
  // party's read-only form asks nothing).
  void PerguntaAoSair(TQuery* registro, bool& CanClose, const std::function<bool()>& grava);

  TMestreEntidade* master_;
  bool ativa_ = true;

 private:
  TTipo tipo_;
  std::string etiqueta_;
};
