// The accounting-inconsistency list: its query (open from creation), the
// print button and the texts of the report header.
#include "core/error_form/processar_contabilizacao_inconsistencia.h"

#include "core/dbhelpers/db_helpers.h"
#include "platform/rtl/sysutils.h"

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(
    TComponent* owner)
    : TF_Single_Form5(owner) {
  SetName("F_ProcessarContabilizacaoInconsistencia");
  SetCaption("Inconsistências Contábeis");

  B_Imprime = NewToolButton(this, ToolBar1, "B_Imprime", "&Imprime", "Imprimir o relatório");
  B_Imprime->OnClick = [this](TComponent* s) { B_ImprimeClick(s); };

  Q_Inconsistencia = new TQuery(this);
  Q_Inconsistencia->SetName("Q_Inconsistencia");
  Q_Inconsistencia->SetDatabaseName("Data_Base");
  Q_Inconsistencia->SQL().Add("select i.*, substr(i.descricao_erro, 1, 250) descricao");
  Q_Inconsistencia->SQL().Add("from korva_fis.inconsistencia_contabilizacao i");
  Q_Inconsistencia->SQL().Add("order by i.data, i.especie");

  DS_Inconsistencia = new TDataSource(this);
  DS_Inconsistencia->SetName("DS_Inconsistencia");
  DS_Inconsistencia->SetDataSet(Q_Inconsistencia);

  // cxGrid1 (Empresa, Data, Chave, Espécie, Documento, Descrição; footer
  // "Total:,0") comes with the grid control of the forms layer.
  Q_Inconsistencia->Open();
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(TComponent* sender) {
  TF_Single_Form5::FormCreate(sender);
  sEmpresaContabil = NomeDaEmpresa(EmpresaAtual().AsFloat());
  sPeriodoContabil = FormatDateTime("dd/mm/yyyy", DataHoraServidor()) + " a " +
                     FormatDateTime("dd/mm/yyyy", DataHoraServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(TComponent* sender) {
  TF_Single_Form5::FormShow(sender);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(TComponent*) {
  // Printing the list ("Relação Inconsistências Contabilização", header with
  // sEmpresaContabil and sPeriodoContabil) comes with the report layer.
}
