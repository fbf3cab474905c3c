// The links of a customer with the sales agents who serve it
// (KORVA_FIN.CLIENTE_REPRESENTANTE) and the dialog that edits one link,
// `TF_Entidade2_Cliente_Agente`: the agent (of the customer's sales region,
// not blocked), the visit plan and two purchase figures. A removed link of the
// same agent is revived instead of a second one being inserted. What the
// dialog writes is one unit of work: inside the master's transaction it waits
// for the master, and a dialog closed without saving writes nothing.
#pragma once

#include <string>

#include "core/forms/detail_grid2.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "registry/customers/cliente_atual.h"

// The customer's active links: the query `Q_ClienteRepresentante` (parameter
// CODIGO_CLIENTE) with its writes, defaults and the day numbers taken from the
// day names at post; owned by `owner`, reading the customer from `cliente`.
struct TAgentesCliente {
  TQuery* Q_ClienteRepresentante = nullptr;
  TDataSource* DS_ClienteRepresentante = nullptr;
};
TAgentesCliente CriaAgentesCliente(TComponent* owner, const TClienteAtual* cliente);
// Opens the links of the customer `codigo_cliente`.
void AbreAgentesCliente(TQuery* Q_ClienteRepresentante, const Variant& codigo_cliente);

// While a new link is being inserted into `Q_ClienteRepresentante`: revives
// the removed link of the same customer and agent (as one unit of work), drops
// the new row, reopens the list and answers true; otherwise false.
bool AtualizaDataExclusaoAgente(TQuery* Q_ClienteRepresentante, const Variant& p_codigo_cliente,
                                const Variant& p_codigo_representante);
// The agent's newest block-history row says "B".
bool AgenteBloqueado(const Variant& CodigoRepresentante);

class TF_Entidade2_Cliente_Agente : public TF_DetailGrid2 {
 public:
  TF_Entidade2_Cliente_Agente(TComponent* owner, TDataSource* DS_ClienteRepresentante, const TClienteAtual* cliente);

  TDBEdit* DBEdit1;  // agent
  TSpeedButton* b_agente;
  TDBText* DBText2;  // agent's name
  TDBEdit* DBEdit2;  // route
  TDBEdit* DBEdit3;  // sequence in the route
  TDBEdit* DBEdit4;  // purchase average
  TDBEdit* DBEdit5;  // order limit
  TDBRadioGroup* AdrockDBRadioGroup1;
  TLabel* Label7;
  TDBComboBox* DBComboBox1;
  TDBComboBox* DBComboBoxDias2;
  TLabel* LBL_DiaMes;
  TDBComboBox* DBComboBoxDiaMes;

  void FormShow(TComponent* Sender) override;
  void FormActivate(TComponent* Sender) override;
  // Saves the link, or revives a removed link of the same agent; an agent
  // out of the customer's region or blocked is refused (EAbort).
  void Grava() override;
  void b_agenteClick(TComponent* Sender);
  void DBEdit1Exit(TComponent* Sender);
  void AdrockDBRadioGroup1Click(TComponent* Sender);
  void ValidaVisita();
  void LimpaDadosVisita(const Variant& D1, const Variant& D2, const Variant& DM);

 private:
  TDataSet* Linha() const { return fonte_->DataSet(); }
  // The agent's name in the customer's region; null when it is not of that region.
  Variant AgenteDaRegiao() const;
  // The refusal of the agent at save: false after its message.
  bool AgenteAceito();

  TDataSource* fonte_;
  const TClienteAtual* cliente_;
  bool verificando_ = false;  // an agent check under way
};
