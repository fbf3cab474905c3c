// `TF_Entidade2`: the entity list behind ex_entidade2. Lists the parties by
// kind, active state and one search condition (its value always bound),
// orders by a clicked title, opens the entity master for a new or the current
// party, deletes a party under the user's rights and prints the grid.
#pragma once

#include <array>
#include <string>

#include "core/forms/entry_grid2.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/edit_controls.h"
#include "platform/forms/grids.h"
#include "registry/entities/tipos_entidade.h"

class TF_Entidade2 : public TF_EntryGrid2 {
 public:
  explicit TF_Entidade2(TComponent* owner);
  ~TF_Entidade2() override;

  TQuery* qryEntidades;
  TDataSource* dsEntidades;
  TQuery* Q_Tipo_Entidade;
  TQuery* Q_PermissaoUsuario;
  TQuery* qryExcluiEntidade;

  TPanel* PnlPesquisa;  // the kinds, the state and the search, above the list
  TGroupBox* GroupBox1;
  TCheckBox* ckTodas;
  std::array<TCheckBox*, kTiposEntidade> CheckBoxes;  // CheckBox1 .. CheckBox8, cbxTerceiro
  TRadioGroup* cxRGAtivas;
  TLabel* Label1;
  TComboBox* ComboBox1;
  TLabel* Label2;
  TComboBox* ComboBox2;
  TLabel* Label3;
  TEdit* Word_Search;
  TRadioButton* RadioMaiuscula;
  TRadioButton* RadioMinuscula;
  TRadioButton* RadioIdentico;
  TButton* B_Pesquisa;
  TDBGrid* ListaEntidades;
  TSpeedButton* B_PreCadastro;
  TPanel* Divisor3;
  TMenuItem* PreCadastro1;
  TPopupMenu* PopupPesquisa;  // of Word_Search: "&Pesquisar" on Enter
  TMenuItem* Pesquisar1;

  void FormCreate(TComponent* Sender) override;
  void FormShow(TComponent* Sender) override;
  void FormDestroy(TComponent* Sender) override;
  void Atualiza_Grid(TComponent* Sender);
  void ckTodasClick(TComponent* Sender);
  void B_PesquisaClick(TComponent* Sender);
  // The condition of one operator; the value goes to `valor`.
  std::string Predicado(const std::string& operador, const std::string& conteudo,
                        std::string& valor) const;
  // The searched field as the condition compares it (see the case choice).
  std::string CampoPesquisa(const std::string& campo) const;
  void ListaEntidadesTitleClick(TColumn* Column);
  void B_NovoClick(TComponent* Sender);
  void B_AlteraClick(TComponent* Sender) override;
  void B_ExcluiClick(TComponent* Sender) override;
  void B_PreCadastroClick(TComponent* Sender);
  void B_PrintClick(TComponent* Sender) override;

 private:
  void AjustaParametros();
  void ReabreLista();
  std::array<int64_t, kTiposEntidade> ids_tipos_{};
  bool atualizando_ = false;  // a step sets several boxes: one re-read at its end
};

extern TF_Entidade2* F_Entidade2;

// The export: creates the list and shows it, modal or modeless as the host asks.
void AbreCadastroEntidade2(void* unused, bool Modal);
