// The customer form's "CND" page: the customer's debt-clearance
// certificates, newest validity first, added, changed and deleted in their
// dialog. The customer is saved first; the dialog's save and delete are
// units of work, so inside the entity master's transaction they wait for
// the master's decision.
#include <cmath>
#include <string>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "platform/rtl/sysutils.h"
#include "registry/customers/cliente_comercial_abas.h"
#include "registry/customers/cliente_satelites.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/entities/form_parts.h"

namespace {

// Maintains a customer's certificates on one page. The constructor declares the data set with its
// events and creates the dialog; Abre sets the read-only flag and loads the rows. Each button
// saves the customer first, runs the dialog on the shared query and reloads the list. New rows get
// their defaults after insert, and RegraCND is applied before each post.
const char* const kTag = "/*PRG#4358*/";
// These columns go into the generated write statements, while the SELECT in the constructor names
// the same five by hand; a column added to one has to be added to the other.
const char* const kColunas[] = {"ID_CLIENTE_CND", "CODIGO_CLIENTE", "NUMERO", "PROTOCOLO", "DATA_VALIDADE"};

// A new certificate is valid for this many days from the server's date.
constexpr int kDiasValidade = 30;

}  // namespace

// Tests number, protocol and validity in that order and returns the first refusal, with the column
// it concerns; no value means the row is accepted. Text of blanks only counts as empty. A null
// date is refused, as are day values such as 0 and 0.5, while 1 passes.
TRegra RegraCND(const std::string& numero, const std::string& protocolo, const Variant& validade) {
  if (Trim(numero).empty())
    return Recusa("ATENÇÃO! É necessário informar o Número da CND, por favor verifique.", "NUMERO", mtWarning);
  if (Trim(protocolo).empty())
    return Recusa("ATENÇÃO! É necessário informar o Número da Protocolo, por favor verifique.", "PROTOCOLO",
                  mtWarning);
  // Day 1 is 31/12/1899: a date must come after the empty date 30/12/1899.
  if (validade.IsNull() || validade.AsDateTimeDef(0) < 1)
    return Recusa("ATENÇÃO! É necessário informar a Data de Validade, por favor verifique.", "DATA_VALIDADE",
                  mtWarning);
  return std::nullopt;
}

TClienteCND::TClienteCND(TF_Entidade2_Cliente* form) : TClienteAba(form) {
  TTabSheet* aba = Aba("tabCND");
  const TDeclaredDataSet cnd = DeclareDataSet(
      form, {.query_name = "qryCND",
             .update_name = "updCND",
             .source_name = "dsCND",
             .select = std::string("SELECT ") + kTag +
                       " C.ID_CLIENTE_CND, C.CODIGO_CLIENTE, C.NUMERO, C.PROTOCOLO, C.DATA_VALIDADE "
                       "FROM KORVA_FIN.CLIENTE_CND C WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE "
                       "ORDER BY C.DATA_VALIDADE DESC, C.ID_CLIENTE_CND DESC",
             .write = TableWriteStatements("KORVA_FIN.CLIENTE_CND", kColunas, "ID_CLIENTE_CND", kTag),
             .key_sequence = "KORVA_FIN.SQ_CLIENTE_CND",
             .key = "ID_CLIENTE_CND",
             .parent = form->qryCliente,
             .parent_key = "CODIGO_CLIENTE",
             .after_insert = [this](TDataSet*) { qryCNDAfterInsert(); },
             .before_post = [this](TDataSet*) { qryCNDBeforePost(); }});
  qryCND = cnd.query;
  dsCND = cnd.source;
  dsCND->SetAutoEdit(false);
  // Fires as the cursor or the data changes, so the change and delete buttons follow the presence
  // of rows without each handler having to set them.
  dsCND->OnDataChange = [this](TDataSource*, TField*) { dsCNDDataChange(); };
  auto* botoes = Painel(form, aba, "pnlCND", alTop, 33);
  btnIncluirCND = Botao(botoes, "btnIncluirCND", "&Adiciona", 8, [this](TComponent* s) { btnIncluirCNDClick(s); });
  btnIncluirCND->SetHint("Inclui CND");
  btnAlterarCND = Botao(botoes, "btnAlterarCND", "&Modifica", 122, [this](TComponent* s) { btnAlterarCNDClick(s); });
  btnAlterarCND->SetHint("Altera CND");
  btnExcluiCND = Botao(botoes, "btnExcluiCND", "&Exclui", 236, [this](TComponent* s) { btnExcluiCNDClick(s); });
  btnExcluiCND->SetHint("Exclui CND");
  cxGridCND = Grade(aba, "cxGridCND", dsCND);
  NovaColuna(cxGridCND, "NUMERO", "Número", 200);
  NovaColuna(cxGridCND, "PROTOCOLO", "Protocolo", 200);
  NovaColuna(cxGridCND, "DATA_VALIDADE", "Validade", 100);
  cxGridCND->OnDblClick = [this](TComponent* s) {
    // Only the rows are tested here; on a read-only page the call still ends in
    // btnAlterarCNDClick, which checks its button.
    if (!qryCND->IsEmpty()) btnAlterarCNDClick(s);
  };
  // Bound to the same source as the grid, so the dialog edits the row the grid stands on. It is
  // also the form that qryCNDBeforePost passes to ExigeRegra.
  F_Entidade2_Cliente_CND = new TF_Entidade2_Cliente_CND(form, dsCND);
}

void TClienteCND::Abre(bool somente_leitura) {
  somente_leitura_ = somente_leitura;
  Reabre();
}

void TClienteCND::Reabre() {
  qryCND->Close();
  qryCND->ParamByName("CODIGO_CLIENTE")->SetValue(CodigoCliente());
  qryCND->Open();
  // Called directly too, so that a changed read-only flag reaches the buttons even for an empty
  // list.
  dsCNDDataChange();
}

void TClienteCND::dsCNDDataChange() {
  // A closed query counts as empty. Adding needs no row and depends only on the read-only flag.
  const bool linhas = qryCND->Active() && !qryCND->IsEmpty();
  btnIncluirCND->SetEnabled(!somente_leitura_);
  btnAlterarCND->SetEnabled(!somente_leitura_ && linhas);
  btnExcluiCND->SetEnabled(!somente_leitura_ && linhas);
}

// Gives a new row its customer and a proposed validity, which the user can still change before
// saving.
void TClienteCND::qryCNDAfterInsert() {
  qryCND->FieldByName("CODIGO_CLIENTE")->SetValue(CodigoCliente());
  // The date part of the server's date and time.
  const TDateTime hoje = std::floor(DataHoraServidor());
  qryCND->FieldByName("DATA_VALIDADE")->SetAsDateTime(hoje + kDiasValidade);
}

// Tied to the post itself, so the rule applies whichever way the row comes to be saved.
void TClienteCND::qryCNDBeforePost() {
  auto f = [this](const char* c) { return qryCND->FieldByName(c); };
  ExigeRegra(*F_Entidade2_Cliente_CND, dsCND,
             RegraCND(f("NUMERO")->AsString(), f("PROTOCOLO")->AsString(), f("DATA_VALIDADE")->Value()));
}

void TClienteCND::btnIncluirCNDClick(TComponent*) {
  // The customer is saved before the dialog opens, so the certificate has a stored customer to
  // belong to. When that save reports false, nothing is opened.
  if (!btnIncluirCND->Enabled() || !GravaClienteAntes()) return;
  F_Entidade2_Cliente_CND->NovoRegistro(qryCND);
  Reabre();
}

void TClienteCND::btnAlterarCNDClick(TComponent*) {
  if (!btnAlterarCND->Enabled() || !GravaClienteAntes()) return;
  // Remembered before the dialog, because Reabre closes the query and loses the cursor. A new
  // validity date can also move the row within the sort order, so it is found again by key and not
  // by position.
  const Variant id = qryCND->FieldByName("ID_CLIENTE_CND")->Value();
  F_Entidade2_Cliente_CND->AlteraRegistro(qryCND);
  Reabre();
  qryCND->Locate("ID_CLIENTE_CND", id);
}

void TClienteCND::btnExcluiCNDClick(TComponent*) {
  // Enabled() is false for a read-only page and for an empty list, so the delete starts only with
  // a row to act on.
  if (!btnExcluiCND->Enabled() || !GravaClienteAntes()) return;
  F_Entidade2_Cliente_CND->ExcluiRegistro(qryCND, true, 0);
  Reabre();
}
