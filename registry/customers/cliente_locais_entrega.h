// The customer's delivery places: the "Local de Entrega" list of the customer
// form (its query, grid and buttons) and the dialog that adds, changes or
// deletes one place, with its postal code giving the address. The dialog's
// save and delete are the base edit form's, units of work: inside the
// master's transaction they wait for the master's end.
#pragma once

#include <string>

#include "core/forms/detail_grid2.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"
#include "platform/forms/std_controls.h"

class TF_Entidade2_Cliente;

class TF_Entidade2_Cliente_Local_Entrega : public TF_DetailGrid2 {
 public:
  TF_Entidade2_Cliente_Local_Entrega(TComponent* owner, TF_Entidade2_Cliente* cliente, TDataSource* dsLocalEntrega);

  TDBEdit* dbeCEP;
  TSpeedButton* sbPesquisaCEP;
  TDBEdit* dbeEndereco;
  TDBEdit* DBENUMERO;
  TDBEdit* dbeBairro;
  TDBEdit* dbeCidade;
  TDBEdit* dbeUF;
  TDBEdit* DBEPONTOREFERENCIA;
  TDBEdit* dbeItinerario;
  TDBEdit* dbeTelefone;
  TLabel* Label1;  // the document's caption
  TDBEdit* dbeCnpj;
  TDBEdit* dbeRazaoSocial;
  TLabel* Label5;  // the state registration's caption
  TDBEdit* dbeInscricaoEstadual;
  TDBEdit* dbeNumeroMatricula;
  TDBEdit* edtLatitude;
  TDBEdit* edtLongitude;

  void HabilitaCamposEndereco(bool Habilitar);
  void FormShow(TComponent* Sender) override;
  // Fills the address from the postal code; EAbort keeps the focus on it.
  void dbeCEPExit(TComponent* Sender);
  void sbPesquisaCEPClick(TComponent* Sender);

 private:
  TDataSet* Linha() const { return fonte_->DataSet(); }
  std::string Config(const std::string& coluna) const;
  // The party is foreign ("E").
  bool Estrangeiro() const;
  // The service's address for the row; street and district open for typing when it gave none.
  void AplicaDadosCEP(bool com_cep);

  TF_Entidade2_Cliente* cliente_;
  TDataSource* fonte_;
};

// The list of the customer's delivery places, built into a page of the
// customer form and owned by it.
class TClienteLocaisEntrega : public TComponent {
 public:
  TClienteLocaisEntrega(TF_Entidade2_Cliente* cliente, TGroupBox* grupo);

  TQuery* qryLocalEntrega;
  TDataSource* dsLocalEntrega;
  TDBGrid* view_LocalEntrega;
  TColumn* view_LocalEntregaLocalizacao;  // "Visualizar Localização": the place's map
  TSpeedButton* SpeedButton2;  // "&Adiciona"
  TSpeedButton* SpeedButton4;  // "&Modifica"
  TSpeedButton* SpeedButton5;  // "&Exclui"

  // Reopens the list for the customer and stands on the place `CLocal`, or
  // on the last one when there is no such place.
  void AtualizaGridLocalEntrega(const Variant& CCliente, const std::string& CLocal);
  void sbInsLocalEntregaClick(TComponent* Sender);
  void sbEditLocalEntregaClick(TComponent* Sender);
  void sbDelLocalEntregaClick(TComponent* Sender);
  // Opens the map of the current place's coordinates.
  void view_LocalEntregaLocalizacaoPropertiesButtonClick(TColumn* Sender);

 private:
  void qryLocalEntregaAfterInsert();
  // Runs one operation of the dialog, made for it and released after it;
  // its failure is shown and the list reopened.
  void Opera(void (TF_DetailGrid2::*operacao)(TQuery*&));

  TF_Entidade2_Cliente* cliente_;
};

// Puts the list in the delivery-place box of the customer form's "Endereços"
// page and opens it for the customer.
TClienteLocaisEntrega* CriaLocaisEntrega(TF_Entidade2_Cliente* cliente);
