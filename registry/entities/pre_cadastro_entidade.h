// `TF_ConsultaPreCadastroEntidade`: the pending client pre-registrations
// (other users' ones only for a user with the right), searched by a grid
// column, cancelled with a reason (`TF_PreCadastroEntidadeMotivoCancelamento`)
// or effectuated into a party, which then opens in the entity master.
#pragma once

#include <string>

#include "core/forms/single_form5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/forms/edit_controls.h"
#include "platform/forms/grids.h"

class TF_PreCadastroEntidadeMotivoCancelamento : public TF_Single_Form5 {
 public:
  explicit TF_PreCadastroEntidadeMotivoCancelamento(TComponent* owner);

  TLabel* Label1;
  TMemo* mmMotivoCancelamento;
  TSpeedButton* B_Confirmar;
  TMenuItem* Confirmar1;

  void FormShow(TComponent* Sender) override;
  void B_ConfirmarClick(TComponent* Sender);
  void mmMotivoCancelamentoKeyPress(TComponent* Sender, char32_t& Key);
};

class TF_ConsultaPreCadastroEntidade : public TF_Single_Form5 {
 public:
  explicit TF_ConsultaPreCadastroEntidade(TComponent* owner);
  ~TF_ConsultaPreCadastroEntidade() override;

  TQuery* MainTable;
  TDataSource* DS_MainTable;
  TDBGrid* cxGrid1;
  TComboBox* cmbCampo;
  TComboBox* cmbOperador;
  TEdit* edtConteudo;
  TSpeedButton* B_Localiza;
  TSpeedButton* B_Efetivar;
  TSpeedButton* B_Cancelar;
  std::string sqlAntiga;

  void FormCreate(TComponent* Sender) override;
  void FormShow(TComponent* Sender) override;
  void B_LocalizaClick(TComponent* Sender);
  void B_CancelarClick(TComponent* Sender);
  void B_EfetivarClick(TComponent* Sender);
};

// Opens the consult modally with `owner` and frees it.
void AbreConsultaPreCadastroEntidade(TComponent* owner);
