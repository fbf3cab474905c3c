// The shared frame of the kind forms: tool bar, pages, the save with the
// kind relation, refusals and the close question.
#include "registry/entities/kind_form_base.h"

#include "core/forms/detail_grid_common.h"
#include "core/forms/refusal.h"
#include "platform/db/unit_of_work.h"
#include "platform/rtl/exceptions.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/relacao_tipo.h"

// Carries a kind form's row from the edit to the database together with the party's relation to
// that kind. A derived form calls CriaMoldura to build the controls, then saves through
// GravaRegistro or has AplicaAoGravar write after each post. GravaRegistro keeps falha_gravacao_
// true until the save is through, and ShowKindFormModal reads it once the form has closed.
TF_Entidade2_FormularioTipo::TF_Entidade2_FormularioTipo(TComponent* owner, TMestreEntidade* master, TTipo tipo,
                                                         std::string etiqueta)
    : TF_Entidade2_TipoBase(owner), master_(master), tipo_(tipo), etiqueta_(std::move(etiqueta)) {
  ativa_ = master_->CampoEntidade("ATIVA")->AsInteger() != 0;
}

void TF_Entidade2_FormularioTipo::CriaMoldura() {
  const KindFormToolBar bar = CreateKindFormToolBar(this);
  B_Novo = bar.B_Novo;
  B_Grava = bar.B_Grava;
  B_Sair = bar.B_Sair;
  ToolBar1 = bar.ToolBar1;
  PageControl1 = CreateKindFormPages(this, master_->FonteEntidade());
  B_Sair->OnClick = std::bind_front(&TF_Entidade2_FormularioTipo::B_SairClick, this);
}

void TF_Entidade2_FormularioTipo::B_SairClick(TComponent*) { SetModalResult(mrCancel); }

bool TF_Entidade2_FormularioTipo::GravaRegistro(TQuery* registro,
                                                const std::function<void(const TEntidade&)>& prepara) {
  // Raised before the work and lowered at the end, so an exception at any step leaves the save
  // marked as failed.
  falha_gravacao_ = true;
  TEntidade entidade;
  // Inside the master's transaction: a failure undoes this save only.
  TUnitOfWork escrita(*registro->Database());
  try {
    master_->PegaDadosEntidade(entidade);
    if (prepara) prepara(entidade);
    if (EmEdicao(registro)) registro->Post();
    registro->ApplyUpdates();
    GaranteRelacaoTipo(Variant(static_cast<double>(entidade.ID)), master_->IdTipo(tipo_), etiqueta_);
    escrita.Commit();
  } catch (...) {
    // When the failure comes after Post the row is already back in browse; it is put into edit
    // again so that the user can correct it and save once more.
    if (registro->State() == dsBrowse && !registro->IsEmpty()) registro->Edit();
    throw;
  }
  // The cached changes are dropped after the unit's commit; until then a failed save still has
  // them to send again.
  registro->CommitUpdates();
  falha_gravacao_ = false;
  return true;
}

void TF_Entidade2_FormularioTipo::AplicaAoGravar(TQuery* registro) {
  registro->AfterPost = [registro](TDataSet*) {
    TUnitOfWork escrita(*registro->Database());
    registro->ApplyUpdates();
    escrita.Commit();
    registro->CommitUpdates();
  };
}

void TF_Entidade2_FormularioTipo::Recusa(const std::string& mensagem, TTabSheet* pagina, TWinControl* controle,
                                         TMsgDlgType tipo) {
  MessageDlg(mensagem, tipo, {mbOK});
  if (pagina) PageControl1->SetActivePage(pagina);
  if (controle) FocaControle(controle);
  // EAbort stops the caller's save or post without a second message.
  throw EAbort();
}

void TF_Entidade2_FormularioTipo::RegistroUpdateError(TDataSet*, EDatabaseError& e, TUpdateKind,
                                                      TUpdateAction& acao) {
  MessageDlg("Erro durante a gravação dos dados.\r" + e.Message, mtError, {mbOK});
  acao = uaAbort;
}

void TF_Entidade2_FormularioTipo::PerguntaAoSair(TQuery* registro, bool& CanClose,
                                                 const std::function<bool()>& grava) {
  // CanClose stays as the caller set it.
  if (!Editavel()) return;
  PerguntaAoFechar(registro, CanClose, grava);
}
