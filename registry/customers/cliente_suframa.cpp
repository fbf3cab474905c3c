// The customer form's "Suframa" page: the PIS/COFINS benefit of a customer
// of the free-trade zone. Without either box ticked the rates do not apply:
// they are emptied and shut.
#include "registry/customers/cliente_comercial_abas.h"
#include "registry/customers/cliente_dados_pessoais.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/entities/form_parts.h"

// Binds two rate edits and two check boxes to the customer's row and opens or shuts the rates as
// the boxes change. Both boxes share one click handler, which judges them together, so unticking
// one leaves the rates open while the other is ticked. Abre stores the read-only flag that the
// handler combines with the boxes.
TClienteSuframa::TClienteSuframa(TF_Entidade2_Cliente* form) : TClienteAba(form) {
  TTabSheet* aba = Aba("tabSuframa");
  TDataSource* ds = form->dsCliente;
  auto* campos = Painel(form, aba, "pnlSuframa", alTop, 120);
  auto taxa = [&](const char* linha, const char* rotulo, const char* nome, const char* coluna) {
    auto* r = NewChild<TRowPanel>(form, campos, linha);
    NovoControle<TLabel>(form, r, std::string("L_") + nome, rotulo);
    auto* e = NovoControleDados<TDBNumEdit>(form, r, nome, ds, coluna);
    e->SetDecimals(2);
    e->SetDisplayFormat(",0.00");
    e->SetWidth(90);
    NovoControle<TLabel>(form, r, std::string("L_") + nome + "_Pct", "%");
    return e;
  };
  DBNumEdit1 = taxa("R_AliquotaPIS", "PIS", "DBNumEdit1", "ALIQUOTA_PIS");
  DBNumEdit2 = taxa("R_AliquotaCOFINS", "COFINS", "DBNumEdit2", "ALIQUOTA_COFINS");
  auto caixa = [&](const char* nome, const char* legenda, const char* coluna) {
    auto* c = NovoControleDados<TDBCheckBox>(form, campos, nome, ds, coluna);
    c->SetCaption(legenda);
    c->SetValueChecked("1");
    c->SetValueUnchecked("0");
    c->OnClick = [this](TComponent* s) { DBCheckBox7Click(s); };
    return c;
  };
  DBCheckBox7 = caixa("DBCheckBox7", "Benefício PIS / COFINS ", "BENEFICIO_PIS_COFINS");
  DBCheckBox8 = caixa("DBCheckBox8", "Exibir observações corpo nota", "OBS_PIS_COFINS_BENEFICIO");
}

// Opening for editing also unlocks dbeSuframa, an edit of the personal data tab; that tab object
// must therefore exist before this runs. A read-only opening leaves the edit as it is.
void TClienteSuframa::Abre(bool somente_leitura) {
  somente_leitura_ = somente_leitura;
  if (somente_leitura) return;
  TDBEdit* suframa = form_->abaDadosPessoais->dbeSuframa;
  suframa->SetReadOnly(false);
  suframa->SetEnabled(true);
}

void TClienteSuframa::DBCheckBox7Click(TComponent*) {
  // A click event that arrives while another page is showing changes neither the rates nor their
  // edits.
  if (form_->PageControl1->ActivePage() != Aba("tabSuframa")) return;
  const bool beneficio = DBCheckBox7->Checked() || DBCheckBox8->Checked();
  // The fields can be cleared only while the customer is in edit; the edits are enabled or
  // disabled below in either case.
  if (!beneficio && EmEdicao(form_->qryCliente)) {
    form_->qryCliente->FieldByName("ALIQUOTA_PIS")->Clear();
    form_->qryCliente->FieldByName("ALIQUOTA_COFINS")->Clear();
  }
  DBNumEdit1->SetEnabled(beneficio && !somente_leitura_);
  DBNumEdit2->SetEnabled(beneficio && !somente_leitura_);
}
