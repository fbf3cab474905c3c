// The customer form's "ECF" page: the discount on sales through fiscal
// printers and the export of the customer to the point-of-sale module. A
// customer the point of sale has already taken (integrated) stays exported;
// unticking the export of one never integrated cancels its pending entries
// inside the entity master's transaction, so a declined master undoes it.
#include <functional>
#include <string>

#include "platform/db/unit_of_work.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/sysutils.h"
#include "registry/customers/cliente_comercial_abas.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

namespace {

// The customer's entries of the export queue.
const char* const kEntradas =
    " FROM KORVA_PDV.TABELA_BASE B, KORVA_PDV.TABELA_EXPORTAR E, KORVA_PDV.TABELA_EXPORTAR_PONTO_VENDA P "
    "WHERE E.ID_TABELA_BASE = B.ID_TABELA_BASE AND P.ID_TABELA_EXPORTAR = E.ID_TABELA_EXPORTAR "
    "AND B.TABLE_OWNER_TEVARION = 'KORVA_FIN' AND B.TABLE_NAME_TEVARION = 'CLIENTE' AND E.CHAVE = :CHAVE "
    "AND P.DATA_CANCELAMENTO IS NULL";

// A data-aware check box whose change the form may refuse before it happens.
class TCheckBoxConfirmado : public TDBCheckBox {
 public:
  using TDBCheckBox::TDBCheckBox;
  // Asked before the box changes; false keeps the current tick. When it is not set, the toggle
  // goes ahead.
  std::function<bool()> OnEditing;

 protected:
  // The veto has to come before the base toggle: the callback then still reads the old field
  // value, and a refusal leaves nothing to put back.
  void UserToggle() override {
    if (OnEditing && !OnEditing()) return;
    TDBCheckBox::UserToggle();
  }
};

}  // namespace

TClienteECF::TClienteECF(TF_Entidade2_Cliente* form) : TClienteAba(form) {
  TTabSheet* aba = Aba("tabECF");
  gbECF = NovoControle<TGroupBox>(form, aba, "gbECF", "ECF");
  gbECF->SetAlign(alTop);
  gbECF->SetHeight(90);
  auto* r = NewChild<TRowPanel>(form, gbECF, "R_DescontoVendaECF");
  NovoControle<TLabel>(form, r, "L_edtDescontoVendaECF", "Desconto Venda ECF");
  edtDescontoVendaECF = NovoControleDados<TDBNumEdit>(form, r, "edtDescontoVendaECF", form->dsCliente,
                                                      "DESCONTO_VENDA_ECF");
  edtDescontoVendaECF->SetDecimals(2);
  edtDescontoVendaECF->SetDisplayFormat("0.00, %;-0.00, %");
  edtDescontoVendaECF->SetWidth(100);
  auto* exportar = NewChild<TCheckBoxConfirmado>(form, gbECF, "cbExportarParaModuloPDV");
  exportar->SetDataSource(form->dsCliente);
  exportar->SetDataField("EXPORTAR_MODULO_PDV");
  exportar->SetCaption("Exportar para Módulo PDV");
  exportar->SetValueChecked("1");
  exportar->SetValueUnchecked("0");
  // OnEditing may refuse the change; OnClick then only brings the discount edit into line with the
  // new tick.
  exportar->OnEditing = [this]() { return permiteDesabilitarECF(); };
  exportar->OnClick = [this](TComponent* s) { cbExportarParaModuloPDVClick(s); };
  cbExportarParaModuloPDV = exportar;
}

// Shows the page only when PARAMETRO_EMPRESA has at least one row, then sets the discount edit
// from the stored export flag. Read-only mode disables the check box itself.
void TClienteECF::Abre(bool somente_leitura) {
  somente_leitura_ = somente_leitura;
  auto pdv = ConsultaCadastro("SELECT /*PRG#4358*/ COUNT(*) FROM KORVA_PDV.PARAMETRO_EMPRESA");
  pdv->Open();
  Aba("tabECF")->SetTabVisible(pdv->Fields(0)->AsInteger() > 0);
  habilitaDesabilitaECF(form_->qryCliente->FieldByName("EXPORTAR_MODULO_PDV")->AsInteger() == 1);
  cbExportarParaModuloPDV->SetEnabled(!somente_leitura);
}

// Opens the discount for typing only while the customer is exported. The zero is written only in
// dsEdit, so calling this from Abre on a record that is merely browsed changes no data.
void TClienteECF::habilitaDesabilitaECF(bool habilitar) {
  edtDescontoVendaECF->SetReadOnly(!habilitar);
  edtDescontoVendaECF->SetColor(habilitar ? clWindow : clBtnFace);
  if (!habilitar && form_->qryCliente->State() == dsEdit)
    form_->qryCliente->FieldByName("DESCONTO_VENDA_ECF")->SetValue(Variant(0.0));
}

void TClienteECF::cbExportarParaModuloPDVClick(TComponent*) { habilitaDesabilitaECF(cbExportarParaModuloPDV->Checked()); }

// Runs before the toggle, so a field value of 1 means the user is unticking the box. Any other
// value means ticking, which needs no query.
bool TClienteECF::permiteDesabilitarECF() {
  // Ticking the box is always allowed.
  if (form_->qryCliente->FieldByName("EXPORTAR_MODULO_PDV")->AsInteger() != 1) return true;
  return RetiraDoPDV();
}

// Repeats the check at save time by comparing the stored value with the current one. Only a change
// from 1 to 0 in an edited record reaches RetiraDoPDV; 1 to 1, 0 to 1 and a Null old value pass at
// once.
bool TClienteECF::PermiteGravar() {
  TField* exportar = form_->qryCliente->FieldByName("EXPORTAR_MODULO_PDV");
  if (form_->qryCliente->State() != dsEdit) return true;
  const Variant antes = exportar->OldValue();
  if (antes.IsNull() || antes.AsInteger() != 1 || exportar->AsInteger() != 0) return true;
  return RetiraDoPDV();
}

bool TClienteECF::RetiraDoPDV() {
  // CHAVE is bound as text, so the code goes through an integer to lose any decimals: 1234.0
  // becomes "1234".
  const std::string chave = IntToStr(static_cast<int64_t>(CodigoCliente().AsFloat()));
  auto integrado = ConsultaCadastro(std::string("SELECT /*PRG#4358*/ COUNT(*)") + kEntradas +
                                    " AND P.SITUACAO_INTEGRACAO = 'I'");
  integrado->ParamByName("CHAVE")->SetAsString(chave);
  integrado->Open();
  // One integrated entry is enough to refuse the whole change, before any pending entry has been
  // touched.
  if (integrado->Fields(0)->AsInteger() > 0) {
    FocaControle(cbExportarParaModuloPDV);
    MessageDlg("Este cliente já foi integrado no módulo PDV e esta opção não poderá ser alterada!", mtWarning, {mbOK});
    return false;
  }
  // The subquery finds the customer's entries by the same table and key conditions as kEntradas.
  // Rows that already have a DATA_CANCELAMENTO are left out, so a second run, at the tick and
  // again at the save, keeps the first date and user.
  auto cancela = ConsultaCadastro(
      "UPDATE /*PRG#4358*/ KORVA_PDV.TABELA_EXPORTAR_PONTO_VENDA SET DATA_CANCELAMENTO = SYSDATE, "
      "USUARIO_CANCELAMENTO = USER WHERE DATA_CANCELAMENTO IS NULL AND ID_TABELA_EXPORTAR IN ("
      "SELECT E.ID_TABELA_EXPORTAR FROM KORVA_PDV.TABELA_BASE B, KORVA_PDV.TABELA_EXPORTAR E "
      "WHERE E.ID_TABELA_BASE = B.ID_TABELA_BASE AND B.TABLE_OWNER_TEVARION = 'KORVA_FIN' "
      "AND B.TABLE_NAME_TEVARION = 'CLIENTE' AND E.CHAVE = :CHAVE)");
  cancela->ParamByName("CHAVE")->SetAsString(chave);
  // Opened before the update and committed after it; an exception from ExecSQL skips the Commit.
  TUnitOfWork unidade(*cancela->Database());
  cancela->ExecSQL();
  unidade.Commit();
  return true;
}
