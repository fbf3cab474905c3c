// `TF_PesquisaGlobal5`: the fifth-generation lookup dialog: as the second
// generation with its own operator order ("Iniciado" first), an initial
// order column, ROWID columns kept out of the column list and hidden in the
// grid, the search button B_Localiza on the tool bar (enabled while a search
// text is typed), and a search that finds exactly one row answering OK at
// once. One instance, F_PesquisaGlobal5, made at library start-up.
#pragma once

#include "core/lookup/pesquisa_sub_select.h"

class TF_PesquisaGlobal5 : public TPesquisaSubSelect {
 public:
  explicit TF_PesquisaGlobal5(TComponent* owner);

  TSpeedButton* B_Localiza;

  // As TF_PesquisaGlobal2::Open; a non-empty OrderField orders the first
  // rows by that column (trimmed, written as a quoted name).
  Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
               pgStyle Style, const std::string& OrderField);

  virtual void FormShow(TComponent* sender);
  virtual void B_LocalizaClick(TComponent* sender);
  virtual void Word_SearchChange(TComponent* sender);
  virtual void QueryAfterOpen(TDataSet* data_set);

 protected:
  TSpeedButton* BotaoPesquisa() const override { return B_Localiza; }
  void ColunasPreparadas(pgStyle style) override;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
