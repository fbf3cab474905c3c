// Construction of the host's customer-return form: its list query on
// "Data_Base" of the host forms' session, its print dialog and its printer
// component with the form's own settings.
#include "host/forms/devolucao_nota_saida.h"

#include "host/forms/host_form_session.h"

namespace {

// The selected returns, in key order.
const char* const kDevolucao =
    "SELECT DC.ID_DEVOLUCAO_CLIENTE, DC.CODIGO_EMPRESA, DC.CODIGO_CLIENTE, DC.SITUACAO,\n"
    "       DC.NUMERO_NOTA_ENTRADA, DC.DATA_DEVOLUCAO\n"
    "  FROM KORVA_VEN.DEVOLUCAO_CLIENTE DC\n"
    " WHERE DC.ID_DEVOLUCAO_CLIENTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    " ORDER BY DC.ID_DEVOLUCAO_CLIENTE";

}  // namespace

TF_Devolucao_Nota_Saida::TF_Devolucao_Nota_Saida(TComponent* owner, THostFormSession& data)
    : TForm(owner) {
  SetName("F_Devolucao_Nota_Saida");
  SetCaption("Devoluções Notas Saída");
  TSessionScope scope(data.Session());
  Q_Devolucao = new TQuery(this);
  Q_Devolucao->SetName("Q_Devolucao");
  Q_Devolucao->SetDatabaseName("Data_Base");
  Q_Devolucao->SQL().SetText(kDevolucao);
  PrintDialog1 = new TPrintDialog(this);
  PrintDialog1->SetName("PrintDialog1");
  RDprint1 = new TRDprint(this);
  RDprint1->SetName("RDprint1");
  RDprint1->TamanhoQteLinhas = 66;
  RDprint1->TamanhoQteColunas = 80;
  RDprint1->TamanhoQteLPP = Seis;
  RDprint1->FonteTamanhoPadrao = S10cpp;
  RDprint1->UsaGerenciadorImpr = false;
  RDprint1->NumerodeCopias = 1;
  RDprint1->OpcoesPreview.Preview = false;
}

TF_Devolucao_Nota_Saida::~TF_Devolucao_Nota_Saida() = default;
