// `TF_CEP` (caption "Pesquisa CEP"): the postal-code lookups of the service
// `IVKTCep` — by code (`Consulta`, silent) and by address (`Pesquisa`, the
// dialog) — and the local copy of each code found in KORVA_FIN.CIDADE and
// KORVA_FIN.CEP (`SincronizaTabelas`). The entity master holds the shared
// instance F_CEP; the tax-registry dialog keeps one of its own.
#pragma once

#include <string>

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/forms/forms.h"
#include "platform/forms/grids.h"
#include "platform/forms/menus.h"
#include "platform/forms/std_controls.h"
#include "platform/forms/value_edits.h"

// The last postal code found.
struct TDadosCEP {
  double IDCidade = 0;
  std::string CodigoMunicipio, CEP, Endereco, UF, Municipio, Bairro;
};

// "00000000" -> "00000-000" (a text of five characters or fewer stays as it is).
std::string CEPComTraco(const std::string& cep);

class TF_CEP : public TForm {
 public:
  explicit TF_CEP(TComponent* owner);

  TPanel* Panel1;
  TEdit* edtUf;
  TEdit* edtMunic;
  TEdit* edtEnd;
  TEdit* edtBairro;
  TNumEdit* spnLimite;
  TToolBar* ToolBar1;
  TSpeedButton* B_OK;
  TSpeedButton* B_Cancela;
  TSpeedButton* B_Localizar;
  TDataSet* CDS;
  TDataSource* DS;
  TDBGrid* DBGrid1;
  TPopupMenu* PopupMenu1;
  TMenuItem* Localizar1;
  TMenuItem* OK1;
  TMenuItem* Cancela1;

  TDadosCEP Dados;
  // How long a call waits for the service.
  long TempoLimiteMs = 30000;

  // 0 found (Dados filled and stored locally), -1 not found or not a postal
  // code ("00000-000"), 9 any failure; never raises.
  virtual int Consulta(const std::string& pCEP);
  // The dialog: -2 unless closed with OK, else Consulta of the chosen row.
  virtual int Pesquisa();
  void Inicializa();
  // Stores Dados in the local tables, all or nothing: a failure undoes the
  // rows it had added and raises.
  void SincronizaTabelas();

  virtual void B_OKClick(TComponent* sender);
  virtual void B_CancelaClick(TComponent* sender);
  virtual void B_LocalizarClick(TComponent* sender);
};
