// The accounting-inconsistency list: its query (open from creation), its
// grid, the print button and the texts of the report header.
#include "core/error_form/processar_contabilizacao_inconsistencia.h"

#include "core/dbhelpers/db_helpers.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/sysutils.h"

// Builds the window that lists the accounting inconsistencies and prints them. One query feeds
// both the grid and the report through DS_Inconsistencia, so both show the same rows in the same
// order. FormCreate works out the company and period texts, and RelatorioBeforePrint copies them
// into the header labels when a print starts. The pointer below is null except while TF_Erro has
// the form in use: it creates the form, shows it if there are rows, releases it and sets the
// pointer back to null.
TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

// The order matters: the grid and the report both read DS_Inconsistencia, so the query and data
// source must exist before CreateGrid and CreateRelatorio. The query opens last, once everything
// that displays it is bound.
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
  // The grid shows the alias, cut to 250 characters, while the report prints the full
  // descricao_erro that i.* brings along.
  Q_Inconsistencia->SQL().Add("select i.*, substr(i.descricao_erro, 1, 250) descricao");
  Q_Inconsistencia->SQL().Add("from korva_fis.inconsistencia_contabilizacao i");
  Q_Inconsistencia->SQL().Add("order by i.data, i.especie");

  DS_Inconsistencia = new TDataSource(this);
  DS_Inconsistencia->SetName("DS_Inconsistencia");
  DS_Inconsistencia->SetDataSet(Q_Inconsistencia);

  CreateGrid();
  CreateRelatorio();
  Q_Inconsistencia->Open();
}

// The base class does its own setup first. Both texts are fixed here, once per form, and printing
// only reuses them.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate(TComponent* sender) {
  TF_Single_Form5::FormCreate(sender);
  sEmpresaContabil = NomeDaEmpresa(EmpresaAtual().AsFloat());
  // Both ends of the period come from the database server's clock, not the workstation's.
  sPeriodoContabil = FormatDateTime("dd/mm/yyyy", DataHoraServidor()) + " a " +
                     FormatDateTime("dd/mm/yyyy", DataHoraServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(TComponent* sender) {
  TF_Single_Form5::FormShow(sender);
}

void TF_ProcessarContabilizacaoInconsistencia::CreateGrid() {
  cxGrid1 = NewChild<TcxGrid>(this, this, "cxGrid1");
  cxGrid1->SetAlign(alClient);
  cxGrid1DBTableView1 = new TcxGridDBTableView(this);
  cxGrid1DBTableView1->SetName("cxGrid1DBTableView1");
  cxGrid1DBTableView1->DataController().SetDataSource(DS_Inconsistencia);
  cxGrid1DBTableView1->OptionsView().Footer = true;
  cxGrid1->AddLevel(cxGrid1DBTableView1);
  // The field name serves as both binding and name suffix, so DATA gives a column called
  // cxGrid1DBTableView1DATA. The name must match a column of the query's result.
  auto column = [this](const std::string& field, const std::string& caption) {
    TcxGridDBColumn* c = cxGrid1DBTableView1->CreateColumn();
    c->SetName("cxGrid1DBTableView1" + field);
    c->DataBinding().FieldName = field;
    c->SetCaption(caption);
    return c;
  };
  cxGrid1DBTableView1CODIGO_EMPRESA = column("CODIGO_EMPRESA", "Empresa");
  cxGrid1DBTableView1DATA = column("DATA", "Data");
  cxGrid1DBTableView1CHAVE = column("CHAVE", "Chave");
  cxGrid1DBTableView1ESPECIE = column("ESPECIE", "Espécie");
  cxGrid1DBTableView1DOCUMENTO = column("DOCUMENTO", "Documento");
  cxGrid1DBTableView1DESCRICAO = column("DESCRICAO", "Descrição");
  // Counts the listed rows under the company column; it relies on the footer switched on above.
  cxGrid1DBTableView1->AddFooterSummary(cxGrid1DBTableView1CODIGO_EMPRESA, skCount, "Total:,0");
}

// Leaves the bool argument untouched, so this handler never stops a print.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(TQuickRep*, bool&) {
  pplbEmpresa->SetCaption(sEmpresaContabil);
  pplbPeriodo->SetCaption(sPeriodoContabil);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(TComponent*) {
  Relatorio->SetDeviceType("Printer");
  // The report's own print dialog: Cancel prints nothing.
  PrintDialogRequest request;
  // The dialog starts from the report's present number of copies, and the accepted number is
  // written back, so the next print offers it again.
  request.copies = Relatorio->Copies();
  if (!GetUserInterface()->ShowPrintDialog(request)) return;
  Relatorio->SetCopies(request.copies);
  Relatorio->Print();
}
