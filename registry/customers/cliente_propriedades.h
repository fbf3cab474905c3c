// The customer form's "Propriedades Rurais" tab: the rural properties of the
// customer's party, shown for a company of the agricultural branch ("AGRI")
// and edited in the rural property form.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/grids.h"
#include "platform/forms/std_controls.h"
#include "registry/customers/cliente_abas.h"

class TF_PropriedadeRuralDetalhe;

class TClientePropriedades : public TClienteAba {
 public:
  explicit TClientePropriedades(TF_Entidade2_Cliente* form);

  TQuery* Q_Propriedade;
  TDataSource* DS_Propriedade;
  TDBGrid* DBGrid13;
  TSpeedButton* b_add_propriedade;
  TSpeedButton* b_mod_propriedade;
  TSpeedButton* b_exclui_propriedade;
  TF_PropriedadeRuralDetalhe* F_PropriedadeRuralDetalhe;  // owned by the customer form

  // The tab is there only for an agricultural company; then the list is read.
  void Abre(bool somente_leitura);
  void b_add_propriedadeClick(TComponent* Sender);
  void b_mod_propriedadeClick(TComponent* Sender);
  void b_exclui_propriedadeClick(TComponent* Sender);

 private:
  void Reabre();
  void AtualizaBotoes();
  void Q_PropriedadeAfterInsert();
  void Q_PropriedadeBeforePost();
};
