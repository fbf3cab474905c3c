// The customer form's "Agentes de Vendas" tab: the sales agents who serve
// the customer with their visit plans, linked and changed in the link dialog,
// removed by stamping the removal date and user (never deleted), and the
// agent's own form shown read only. Every change needs the user's right to
// maintain sales agents.
#pragma once

#include "registry/customers/cliente_abas.h"
#include "registry/customers/cliente_atual.h"

class TF_Entidade2_Cliente_Agente;

class TClienteAgentes : public TClienteAba {
 public:
  explicit TClienteAgentes(TF_Entidade2_Cliente* form);

  TQuery* Q_ClienteRepresentante;
  TDataSource* DS_ClienteRepresentante;
  TDBGrid* DBGrid1;
  TSpeedButton* SpeedButton1;   // Adiciona
  TSpeedButton* SpeedButton8;   // Modifica
  TSpeedButton* SpeedButton3;   // Exclui
  TSpeedButton* SpeedButton17;  // Detalhes
  TF_Entidade2_Cliente_Agente* F_Entidade2_Cliente_Agente;

  void Abre(bool somente_leitura);
  // Reads the customer's active links again (each time the page is entered).
  void Reabre();
  void SpeedButton1Click(TComponent* Sender);
  void SpeedButton8Click(TComponent* Sender);
  void SpeedButton3Click(TComponent* Sender);
  void SpeedButton17Click(TComponent* Sender);

 private:
  // The customer as the link dialog reads it, brought up to date.
  const TClienteAtual* Atual();
  void DS_ClienteRepresentanteDataChange();

  TClienteAtual atual_;
};
