// `TF_ProcessarContabilizacaoInconsistencia`: the list of accounting
// inconsistencies that TF_Erro shows after a failure of the on-line
// accounting. Owns its query, the company and period texts of its report
// header. The grid view and the printed report come with the grid and report
// layers; this form refuses nothing of its own.
#pragma once

#include <string>

#include "core/forms/single_form5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
 public:
  explicit TF_ProcessarContabilizacaoInconsistencia(TComponent* owner);

  TSpeedButton* B_Imprime;
  TQuery* Q_Inconsistencia;
  TDataSource* DS_Inconsistencia;

  void FormCreate(TComponent* sender) override;
  void FormShow(TComponent* sender) override;
  void B_ImprimeClick(TComponent* sender);

  const std::string& EmpresaContabil() const { return sEmpresaContabil; }
  const std::string& PeriodoContabil() const { return sPeriodoContabil; }

 private:
  std::string sEmpresaContabil;
  std::string sPeriodoContabil;
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
