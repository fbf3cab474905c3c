// Construction of the host's loose-invoice form: its queries on "Data_Base"
// of the host forms' session (texts in nota_faturada_sql.cpp) and its print
// dialog. Opening them is the host's business.
#include "host/forms/nota_avulsa.h"

#include "host/forms/host_form_session.h"
#include "host/forms/nota_faturada_sql.h"

namespace {

TQuery* NewQuery(TComponent* owner, const char* name, const std::string& sql) {
  auto* query = new TQuery(owner);
  query->SetName(name);
  query->SetDatabaseName("Data_Base");
  query->SQL().SetText(sql);
  return query;
}

}  // namespace

TF_Nota_Avulsa::TF_Nota_Avulsa(TComponent* owner, THostFormSession& data) : TForm(owner) {
  namespace sql = hostforms_sql;
  SetName("F_Nota_Avulsa");
  SetCaption("Nota Fiscal de Saída Manual");
  TSessionScope scope(data.Session());
  Q_Nota_Saida = NewQuery(this, "Q_Nota_Saida", sql::kAvulsaNotaSaida);
  Q_Empresa = NewQuery(this, "Q_Empresa", sql::kAvulsaEmpresa);
  PrintDialog1 = new TPrintDialog(this);
  PrintDialog1->SetName("PrintDialog1");
  Q_NotaSaida = NewQuery(this, "Q_NotaSaida", sql::kAvulsaNotaSaidaServico);
  Q_Itens = NewQuery(this, "Q_Itens", sql::kAvulsaItens);
  Q_Tributacao = NewQuery(this, "Q_Tributacao", sql::kAvulsaTributacao);
}

TF_Nota_Avulsa::~TF_Nota_Avulsa() = default;
