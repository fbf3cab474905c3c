// `TF_Entidade2_Cliente_Grupo`: the dialog that adds or changes one tie of a
// customer to a product family and one of its groups
// (KORVA_FIN.GRUPO_CLIENTE). It owns its query and writes the tie itself when
// the user saves, as a unit of work inside the entity master's transaction,
// then has the customer form's list re-read and placed on the tie.
#pragma once

#include <functional>

#include "core/forms/detail_grid2.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_controls.h"
#include "platform/rtl/variant.h"

class TF_Entidade2_Cliente_Grupo : public TF_DetailGrid2 {
 public:
  // Re-reads the customer form's list on the tie (customer, family, group).
  using TAtualizaLista = std::function<void(const Variant&, const Variant&, const Variant&)>;

  TF_Entidade2_Cliente_Grupo(TComponent* owner, TAtualizaLista atualiza);

  TQuery* qryGrupoCliente;
  TDataSource* dsGrupoCliente;
  TDBEdit* dbeFamilia;
  TSpeedButton* sbPesquisaFamilia;
  TDBText* DBText2;  // the family's description
  TDBEdit* dbegrupo;
  TSpeedButton* sbPesquisaGrupo;
  TDBText* DBText1;  // the group's description

  // Opens the tie of the three codes (-1, -1 for none) and, with `Insere`,
  // starts a new one for the customer.
  void PreparaDetalhe(double CCliente, double CFamilia, double CGrupo, bool Insere);
  // Writes the pending tie; false (the row still pending) when it was
  // refused or failed, after saying why.
  bool GravaGrupoCliente();

  void B_NovoClick(TComponent* Sender) override;
  void B_GravaClick(TComponent* Sender) override;
  void B_SairClick(TComponent* Sender) override;
  void FormClose(TComponent* Sender, TCloseAction& Action) override;
  void FormCloseQuery(TComponent* Sender, bool& CanClose);
  void sbPesquisaFamiliaClick(TComponent* Sender);
  void sbPesquisaGrupoClick(TComponent* Sender);

 private:
  void dbeFamiliaChange();
  void dbeFamiliaExit();
  void dbegrupoExit();
  bool Editando() const;
  TAtualizaLista atualiza_;
  double cliente_ = -1, familia_ = -1, grupo_ = -1;
};
