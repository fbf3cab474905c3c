// The customer's sales-agent links on their tab: the list, the link dialog
// for new and changed links, the removal stamp and the agent's form read only.
#include "registry/customers/cliente_agentes.h"

#include <memory>

#include "core/forms/global_form5.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/exceptions.h"
#include "registry/agents_carriers/entidade2_representante.h"
#include "registry/customers/cliente_representante.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/mestre_entidade.h"

// Runs the page of agent links. The constructor wires the query, grid, buttons and link dialog
// once; Abre then sets the read-only flag and loads the rows. Button states follow from that flag
// and from whether there are rows, and each click handler tests its button again before acting.
// The link dialog and the query's set-up share atual_ by address, so Atual() has to refill it
// before the dialog opens.
TClienteAgentes::TClienteAgentes(TF_Entidade2_Cliente* form) : TClienteAba(form) {
  TTabSheet* aba = Aba("TbsCliente_Repres");
  const TAgentesCliente agentes = CriaAgentesCliente(form, &atual_);
  Q_ClienteRepresentante = agentes.Q_ClienteRepresentante;
  DS_ClienteRepresentante = agentes.DS_ClienteRepresentante;
  // With auto-edit off, a control bound to this source cannot put the row into edit mode by
  // itself; that takes an explicit call such as Edit().
  DS_ClienteRepresentante->SetAutoEdit(false);
  DS_ClienteRepresentante->OnDataChange = [this](TDataSource*, TField*) { DS_ClienteRepresentanteDataChange(); };
  // Hooked to the opening rather than set once here, so the two amounts get their format again
  // each time Reabre reopens the query.
  Q_ClienteRepresentante->AfterOpen = [this](TDataSet*) {
    for (const char* c : {"LIMITE_PEDIDO", "MEDIA_COMPRA"})
      Q_ClienteRepresentante->FieldByName(c)->SetDisplayFormat("###,###,##0.00");
  };
  auto* botoes = Painel(form, aba, "pnlAgentes", alTop, 33);
  SpeedButton1 = Botao(botoes, "SpeedButton1", "Adiciona", 8, [this](TComponent* s) { SpeedButton1Click(s); });
  SpeedButton8 = Botao(botoes, "SpeedButton8", "Modifica", 122, [this](TComponent* s) { SpeedButton8Click(s); });
  SpeedButton3 = Botao(botoes, "SpeedButton3", "Exclui", 236, [this](TComponent* s) { SpeedButton3Click(s); });
  SpeedButton17 = Botao(botoes, "SpeedButton17", "Detalhes", 350, [this](TComponent* s) { SpeedButton17Click(s); });
  DBGrid1 = Grade(aba, "DBGrid1", DS_ClienteRepresentante);
  NovaColuna(DBGrid1, "CODIGO_REPRESENTANTE", "Código", 70);
  NovaColuna(DBGrid1, "FANTASIA", "Fantasia", 200);
  NovaColuna(DBGrid1, "ROTA_VISITA", "Rota", 70);
  NovaColuna(DBGrid1, "SEQUENCIA_VISITA", "Seq. Visita", 70);
  NovaColuna(DBGrid1, "DESCRICAO_PERIODICIDADE", "Periodicidade", 90);
  NovaColuna(DBGrid1, "DESC_DIA_VISITA", "Dia Semana", 80);
  NovaColuna(DBGrid1, "DESC_DIA_VISITA2", "Dia Semana 2", 85);
  NovaColuna(DBGrid1, "DIA_MES_VISITA", "Dia do Mês", 70);
  DBGrid1->OnDblClick = [this](TComponent* s) {
    if (SpeedButton8->Enabled()) SpeedButton8Click(s);
  };
  F_Entidade2_Cliente_Agente = new TF_Entidade2_Cliente_Agente(form, DS_ClienteRepresentante, &atual_);
}

void TClienteAgentes::Abre(bool somente_leitura) {
  somente_leitura_ = somente_leitura;
  Reabre();
}

void TClienteAgentes::Reabre() {
  AbreAgentesCliente(Q_ClienteRepresentante, Atual()->codigo_cliente);
  // Called directly as well as from the source's event, so the buttons also follow a changed
  // read-only flag when the rows themselves stay the same.
  DS_ClienteRepresentanteDataChange();
}

// Refills the one shared struct in place. Handlers may ignore the returned pointer, because the
// dialog already holds the same address from the constructor.
const TClienteAtual* TClienteAgentes::Atual() {
  atual_.codigo_cliente = CodigoCliente();
  atual_.regiao_venda = form_->qryCliente->FieldByName("SEQUENCIAL_REGIAO_VENDA")->Value();
  atual_.ativa = form_->Mestre()->CampoEntidade("ATIVA")->AsInteger() != 0;
  return &atual_;
}

void TClienteAgentes::DS_ClienteRepresentanteDataChange() {
  // The event can also arrive while the query is closed, so Active() is asked before IsEmpty(). A
  // closed query counts as having no rows.
  const bool linhas = Q_ClienteRepresentante->Active() && !Q_ClienteRepresentante->IsEmpty();
  SpeedButton1->SetEnabled(!somente_leitura_);
  for (TSpeedButton* b : {SpeedButton8, SpeedButton3, SpeedButton17}) b->SetEnabled(!somente_leitura_ && linhas);
}

void TClienteAgentes::SpeedButton1Click(TComponent*) {
  if (!SpeedButton1->Enabled() || !form_->Mestre()->Verifica_Permissao_Manutencao_Agente()) return;
  try {
    if (GravaClienteAntes()) {
      // Read after the customer has been saved, so the dialog sees the code and region as they
      // stand once the save is done.
      Atual();
      F_Entidade2_Cliente_Agente->NovoRegistro(Q_ClienteRepresentante);
    }
  } catch (...) {
    Reabre();
    throw;
  }
  Reabre();
}

void TClienteAgentes::SpeedButton8Click(TComponent*) {
  if (!SpeedButton8->Enabled() || Q_ClienteRepresentante->IsEmpty() ||
      !form_->Mestre()->Verifica_Permissao_Manutencao_Agente())
    return;
  Atual();
  F_Entidade2_Cliente_Agente->AlteraRegistro(Q_ClienteRepresentante);
}

void TClienteAgentes::SpeedButton3Click(TComponent*) {
  if (!SpeedButton3->Enabled() || Q_ClienteRepresentante->IsEmpty() ||
      !form_->Mestre()->Verifica_Permissao_Manutencao_Agente())
    return;
  // Any answer other than Yes, closing the box included, leaves the link as it is.
  if (MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
  TQuery* q = Q_ClienteRepresentante;
  try {
    // The stamp waits in the master's transaction with the rest of the form's work.
    TUnitOfWork exclusao(*q->Database());
    // Both values come from the database session in one query, so the stamp does not depend on the
    // workstation's clock or login.
    auto agora = ConsultaCadastro("Select SYSDATE, USER From Dual");
    agora->Open();
    q->Edit();
    q->FieldByName("DATA_EXCLUSAO")->SetValue(agora->Fields(0)->Value());
    q->FieldByName("USUARIO_EXCLUSAO")->SetValue(agora->Fields(1)->Value());
    q->Post();
    // Post only places the change in the query's cache; ApplyUpdates sends it to the database.
    // CommitUpdates clears the cache last, so if the commit fails the row can still be rolled back
    // below.
    q->ApplyUpdates();
    exclusao.Commit();
    q->CommitUpdates();
  } catch (...) {
    // Cancel applies only when the failure came between Edit and Post; CancelUpdates then drops a
    // row that was already posted to the cache. Both come before Reabre, so the list reloads
    // without leftovers.
    if (EmEdicao(q)) q->Cancel();
    q->CancelUpdates();
    Reabre();
    throw;
  }
  Reabre();
}

void TClienteAgentes::SpeedButton17Click(TComponent*) {
  // An empty list, or an agent without a party, has nothing to show.
  if (!SpeedButton17->Enabled() || Q_ClienteRepresentante->IsEmpty()) return;
  const TField* agente = Q_ClienteRepresentante->FieldByName("ID_ENTIDADE");
  if (agente->IsNull() || agente->AsInteger() == 0) return;
  TMestreEntidade* mestre = form_->Mestre();
  // Kept before the master moves: once PreparaDetalhe has run, ID_ENTIDADE no longer gives the
  // customer's party to return to.
  const int64_t cliente = mestre->CampoEntidade("ID_ENTIDADE")->AsInteger();
  // The master stands on the agent's party while its form is shown, and on
  // the customer's again afterwards, also when the agent's form failed.
  mestre->PreparaDetalhe(agente->AsInteger(), false);
  try {
    // Held inside the try block, so the agent's form is destroyed before the master is moved back,
    // on the normal path and after an exception alike.
    std::unique_ptr<TF_Entidade2_Representante> f(NewForm<TF_Entidade2_Representante>(form_, mestre));
    f->AbreSomenteConsulta();
    f->ShowModal();
  } catch (...) {
    mestre->PreparaDetalhe(cliente, false);
    throw;
  }
  mestre->PreparaDetalhe(cliente, false);
}
