// `TF_ProcessarContabilizacaoInconsistencia`: the list of accounting
// inconsistencies that TF_Erro shows after a failure of the on-line
// accounting. Owns its query, its grid view, and the printed list (`Relatorio`,
// built in processar_contabilizacao_relatorio.cpp) with the company and period
// texts of its header. Refuses nothing of its own: a cancelled print dialog
// prints nothing.
#pragma once

#include <string>

#include "core/forms/single_form5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/cx_grid.h"
#include "platform/reports/report_builder.h"

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
 public:
  explicit TF_ProcessarContabilizacaoInconsistencia(TComponent* owner);

  TSpeedButton* B_Imprime;
  TQuery* Q_Inconsistencia;
  TDataSource* DS_Inconsistencia;
  TcxGrid* cxGrid1;
  TcxGridDBTableView* cxGrid1DBTableView1;
  TcxGridDBColumn* cxGrid1DBTableView1CODIGO_EMPRESA;
  TcxGridDBColumn* cxGrid1DBTableView1DATA;
  TcxGridDBColumn* cxGrid1DBTableView1CHAVE;
  TcxGridDBColumn* cxGrid1DBTableView1ESPECIE;
  TcxGridDBColumn* cxGrid1DBTableView1DOCUMENTO;
  TcxGridDBColumn* cxGrid1DBTableView1DESCRICAO;

  // The printed list: header, detail and footer bands over DS_Inconsistencia.
  TppReport* Relatorio;
  TppHeaderBand* ppHeaderBand1;
  TppDetailBand* ppDetailBand1;
  TppFooterBand* ppFooterBand1;
  TppLabel* pplbEmpresa;
  TppLabel* pplbPeriodo;

  void FormCreate(TComponent* sender) override;
  void FormShow(TComponent* sender) override;
  void B_ImprimeClick(TComponent* sender);
  void RelatorioBeforePrint(TQuickRep* sender, bool& print_report);

  const std::string& EmpresaContabil() const { return sEmpresaContabil; }
  const std::string& PeriodoContabil() const { return sPeriodoContabil; }

 private:
  void CreateGrid();
  void CreateRelatorio();

  std::string sEmpresaContabil;
  std::string sPeriodoContabil;
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
