// `TF_Historico_Entidade`: the field changes of the change log for the tables
// of parties and their kinds, by day range and table, each row under the
// party its table's key names. Only the open party's rows, unless the user has
// full register permission.
#pragma once

#include <cstdint>

#include "core/forms/entry_grid5.h"
#include "platform/forms/edit_controls.h"
#include "platform/forms/grids.h"

class TF_Historico_Entidade : public TF_EntryGrid5 {
 public:
  explicit TF_Historico_Entidade(TComponent* owner);
  ~TF_Historico_Entidade() override;

  TLabel* lblDataInicial;
  TEdit* dtAlteracaoInicial;
  TLabel* lblDataFinal;
  TEdit* dtAlteracaoFinal;
  TLabel* lblTabela;
  TComboBox* cboTabela;
  TSpeedButton* b_executa;
  TDBGrid* cxGrid1;

  // The party open in the master (0: none yet).
  int64_t IdEntidade = 0;

  void FormCreate(TComponent* Sender) override;
  void FormShow(TComponent* Sender) override;
  void b_executaClick(TComponent* Sender);
  void dtAlteracaoFinalExit(TComponent* Sender);

 private:
  bool VeTodas();
};

extern TF_Historico_Entidade* F_Historico_Entidade;

// The master's history: created once with the master as owner (so released
// with it), kept between showings, shown modally on the master's party.
void MostraHistoricoEntidade(TForm* master, int64_t id_entidade);
