// `TF_PesquisaGlobal2`: the second-generation lookup dialog: the caller's
// SELECT as a sub-select filtered by a column, an operator ("Contendo"
// first) and a bound value, with the search button B_Pesquisa in the search
// panel and Enter in the grid answering OK. One instance, F_PesquisaGlobal2,
// made at library start-up. The shared body is TPesquisaSubSelect.
#pragma once

#include "core/lookup/pesquisa_sub_select.h"

class TF_PesquisaGlobal2 : public TPesquisaSubSelect {
 public:
  explicit TF_PesquisaGlobal2(TComponent* owner);

  TSpeedButton* B_Pesquisa;

  // The value of column ResultField (1-based) of the chosen row, or Null.
  Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
               pgStyle Style);

  virtual void FormShow(TComponent* sender);
  virtual void B_PesquisaClick(TComponent* sender);
  virtual void DBGrid1KeyDown(TComponent* sender, WORD& key, TShiftState shift);

 protected:
  TSpeedButton* BotaoPesquisa() const override { return B_Pesquisa; }
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
