// Activation and inactivation of a party by the entity master, after a second
// login: the right is the confirmed user's (staff flags in KORVA_RH.FUNCIONARIO)
// and so is the name written into the audit columns. The switch is written at
// once, inside the master's transaction.
#include <memory>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/login_confirmacao.h"
#include "core/library/library_globals.h"
#include "platform/forms/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/entities/entidade2_detalhe.h"

void TF_Entidade2_Detalhe::ExibeAtivacao(bool na_ativacao) {
  const bool ativa = !TemLinha() ||
                     qryEntidade->FieldByName("ATIVA")->AsInteger() != 0;
  B_Bloquear->SetCaption(ativa ? "&Inativar" : "&Ativar");
  PnlEntidadeBloqueada->SetVisible(!ativa);
  if (!ativa || na_ativacao) {
    HabilitaControles(this, ativa);
    for (TCheckBox* cb : cbTipos) cb->SetEnabled(false);  // they only show the kinds
    // The controls the legal form keeps disabled stay so.
    if (ativa) {
      AjustaFormaJuridica(true);
      if (situacao == "A") DireitoAlterarDocumento();
    }
  }
  if (!ativa)
    for (TControl* c : {static_cast<TControl*>(B_Sair), static_cast<TControl*>(B_Historico),
                        static_cast<TControl*>(B_Bloquear)})
      c->SetEnabled(true);
}

void TF_Entidade2_Detalhe::B_BloquearClick(TComponent*) {
  const FreedForm<TF_Login_Confirmacao> login(NewForm<TF_Login_Confirmacao>(LibraryApplication()));
  login->Senha->Clear();
  login->ShowModal();
  if (!login->conectou) return;
  const std::string usuario = UpperCase(Trim(login->current_user));
  auto flags = std::make_unique<TQuery>();
  flags->SetDatabaseName("Data_Base");
  flags->SQL().Add(" select permite_bloquear_entidade, permite_desbloquear_entidade from korva_rh.funcionario "
                   "  where upper(trim(username)) = :usuario ");
  flags->ParamByName("usuario")->SetAsString(usuario);
  flags->Open();
  auto flag = [&](const char* coluna) { return !flags->IsEmpty() && flags->FieldByName(coluna)->AsInteger() == 1; };
  const bool ativar = B_Bloquear->Caption() != "&Inativar";
  if (const TRegra regra =
          RegraPermissaoAtivacao(ativar, flag("PERMITE_DESBLOQUEAR_ENTIDADE"), flag("PERMITE_BLOQUEAR_ENTIDADE"))) {
    Mostra(*regra);
    return;
  }
  GaranteTransacao();
  // The audit names the user whose right was checked, not the session's.
  auto update = std::make_unique<TQuery>();
  update->SetDatabaseName("Data_Base");
  update->SQL().Add("UPDATE KORVA_VEN.ENTIDADE SET ATIVA = :ATIVA, DATA_BLOQUEIO_DESBLOQUEIO = SYSDATE, "
                    "USUARIO_BLOQUEIO_DESBLOQUEIO = :USUARIO WHERE ID_ENTIDADE = :ID_ENTIDADE");
  update->ParamByName("ATIVA")->SetAsInteger(ativar ? 1 : 0);
  update->ParamByName("USUARIO")->SetAsString(usuario);
  update->ParamByName("ID_ENTIDADE")->SetValue(qryEntidade->FieldByName("ID_ENTIDADE")->Value());
  update->ExecSQL();
  if (EmEdicao(qryEntidade)) {
    // The pending changes keep the new state, so that their save writes it too.
    qryEntidade->FieldByName("ATIVA")->SetAsInteger(ativar ? 1 : 0);
  } else {
    // Nothing pending: the row is read again as written, with no question at close.
    PreparaDetalhe(qryEntidade->FieldByName("ID_ENTIDADE")->AsInteger(), false);
  }
  ExibeAtivacao(ativar);
  cxGrid1->SetEnabled(ativar);
  cc->SetEnabled(ativar);
  AtualizaRadios();
  MessageDlg(ativar ? "Entidade Ativada com Sucesso!" : "Entidade Inativada com Sucesso!", mtInformation, {mbOK});
}
