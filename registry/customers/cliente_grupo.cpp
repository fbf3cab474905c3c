// The family/group dialog: the tie's query, its look-ups, the check that the
// group belongs to the family, and the save as a unit of work.
#include "registry/customers/cliente_grupo.h"

#include <string>
#include <utility>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/lookup/f_pesquisa_global.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/customers/cliente_abas.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

namespace {

// A group is found by family and group code together, so its join uses both. The joins are inner:
// a tie whose family or group row does not exist is not returned. The two descriptions serve the
// display only, and the write statements of this dialog leave them out.
const char* const kSelect =
    "SELECT GC.CODIGO_CLIENTE, GC.CODIGO_FAMILIA, F.DESCRICAO DESCRICAO_FAMILIA, GC.CODIGO_GRUPO, "
    "G.DESCRICAO DESCRICAO_GRUPO FROM KORVA_FIN.GRUPO_CLIENTE GC, KORVA_MAT.FAMILIA F, KORVA_MAT.GRUPO G "
    "WHERE F.CODIGO_FAMILIA = GC.CODIGO_FAMILIA AND G.CODIGO_FAMILIA = GC.CODIGO_FAMILIA "
    "AND G.CODIGO_GRUPO = GC.CODIGO_GRUPO AND GC.CODIGO_CLIENTE = :CODIGO_CLIENTE "
    "AND GC.CODIGO_FAMILIA = :CODIGO_FAMILIA AND GC.CODIGO_GRUPO = :CODIGO_GRUPO";

}  // namespace

TF_Entidade2_Cliente_Grupo::TF_Entidade2_Cliente_Grupo(TComponent* owner, TAtualizaLista atualiza)
    : TF_DetailGrid2(owner), atualiza_(std::move(atualiza)) {
  SetName("F_Entidade2_Cliente_Grupo");
  SetCaption("Família/Grupo");
  SetWidth(460);
  SetHeight(170);
  // The user can change the family and group codes, and both are part of how the row is found, so
  // modify and remove search by the OLD_ values. Changing family 3, group 5 into group 7 must
  // still look for group 5 in the WHERE.
  const TDeclaredDataSet grupo = DeclareDataSet(
      this,
      {.query_name = "qryGrupoCliente",
       .update_name = "usqlGrupoCliente",
       .source_name = "dsGrupoCliente",
       .select = kSelect,
       .write = {.insert = "INSERT INTO KORVA_FIN.GRUPO_CLIENTE (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_CLIENTE) "
                           "VALUES (:CODIGO_FAMILIA, :CODIGO_GRUPO, :CODIGO_CLIENTE)",
                 .modify = "UPDATE KORVA_FIN.GRUPO_CLIENTE SET CODIGO_FAMILIA = :CODIGO_FAMILIA, "
                           "CODIGO_GRUPO = :CODIGO_GRUPO WHERE CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE "
                           "AND CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO",
                 .remove = "DELETE FROM KORVA_FIN.GRUPO_CLIENTE WHERE CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE "
                           "AND CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO"},
       .after_insert = [this](TDataSet*) {
         // Puts the customer code in the new row, since no control of this dialog lets the user
         // type it. It reads cliente_ when the insert happens, so that member must be set before
         // Insert is called.
         qryGrupoCliente->FieldByName("CODIGO_CLIENTE")->SetValue(Variant(cliente_));
       }});
  qryGrupoCliente = grupo.query;
  dsGrupoCliente = grupo.source;
  // Keeps the save button in step with the edit state whenever the row or one of its fields
  // changes.
  dsGrupoCliente->OnDataChange = [this](TDataSource*, TField*) { B_Grava->SetEnabled(Editando()); };

  auto* familia = LinhaDialogo(this, "Familia", "Família");
  dbeFamilia = NovoControleDados<TDBEdit>(this, familia, "dbeFamilia", dsGrupoCliente, "CODIGO_FAMILIA");
  dbeFamilia->SetWidth(70);
  sbPesquisaFamilia = NovoControle<TSpeedButton>(this, familia, "sbPesquisaFamilia", "...");
  DBText2 = NovoControleDados<TDBText>(this, familia, "DBText2", dsGrupoCliente, "DESCRICAO_FAMILIA");
  auto* grupo_linha = LinhaDialogo(this, "Grupo", "Grupo");
  dbegrupo = NovoControleDados<TDBEdit>(this, grupo_linha, "dbegrupo", dsGrupoCliente, "CODIGO_GRUPO");
  dbegrupo->SetWidth(70);
  sbPesquisaGrupo = NovoControle<TSpeedButton>(this, grupo_linha, "sbPesquisaGrupo", "...");
  DBText1 = NovoControleDados<TDBText>(this, grupo_linha, "DBText1", dsGrupoCliente, "DESCRICAO_GRUPO");

  // The family edit uses two events. The change event compares the text as it is typed and drops a
  // group that no longer fits; the exit event works from the field's value and fetches the
  // description.
  dbeFamilia->OnChange = [this](TComponent*) { dbeFamiliaChange(); };
  dbeFamilia->OnExit = [this](TComponent*) { dbeFamiliaExit(); };
  dbegrupo->OnExit = [this](TComponent*) { dbegrupoExit(); };
  sbPesquisaFamilia->OnClick = [this](TComponent* s) { sbPesquisaFamiliaClick(s); };
  sbPesquisaGrupo->OnClick = [this](TComponent* s) { sbPesquisaGrupoClick(s); };
  dbeFamilia->OnKeyDown = [this](TComponent* s, WORD& key, TShiftState) {
    if (key == VK_F3) sbPesquisaFamiliaClick(s);
  };
  dbegrupo->OnKeyDown = [this](TComponent* s, WORD& key, TShiftState) {
    if (key == VK_F3) sbPesquisaGrupoClick(s);
  };
  OnCloseQuery = [this](TComponent* s, bool& c) { FormCloseQuery(s, c); };
  FirstTabField = dbeFamilia;
}

bool TF_Entidade2_Cliente_Grupo::Editando() const { return EmEdicao(qryGrupoCliente); }

// Closes, rebinds and reopens the query, so the same dialog can move from one tie to another. The
// codes are stored first because the insert handler takes the customer from cliente_.
void TF_Entidade2_Cliente_Grupo::PreparaDetalhe(double CCliente, double CFamilia, double CGrupo, bool Insere) {
  cliente_ = CCliente;
  familia_ = CFamilia;
  grupo_ = CGrupo;
  qryGrupoCliente->Close();
  qryGrupoCliente->ParamByName("CODIGO_CLIENTE")->SetValue(Variant(CCliente));
  qryGrupoCliente->ParamByName("CODIGO_FAMILIA")->SetValue(Variant(CFamilia));
  qryGrupoCliente->ParamByName("CODIGO_GRUPO")->SetValue(Variant(CGrupo));
  qryGrupoCliente->Open();
  // The insert needs an open data set, but not a row in it: with codes that match no tie the
  // select is empty and the new row is still started.
  if (Insere) qryGrupoCliente->Insert();
  B_Grava->SetEnabled(Editando());
}

// Checks the group, writes the row as one unit and then informs the customer form. Both failure
// paths return before CommitUpdates, so a caller may close the dialog or start another tie only on
// true.
bool TF_Entidade2_Cliente_Grupo::GravaGrupoCliente() {
  // Comes before the check and the post, so that they see whatever the exit handlers put in the
  // row.
  ExecutaOnExit();
  TQuery* q = qryGrupoCliente;
  if (Editando()) {
    // A group is one of its family's: a typed group of another family is refused.
    auto grupo = ConsultaCadastro(
        "SELECT COUNT(*) FROM KORVA_MAT.GRUPO WHERE CODIGO_FAMILIA = :FAMILIA AND CODIGO_GRUPO = :GRUPO");
    // An empty family or group is bound as null, which equals nothing in SQL. The count is then 0
    // and the tie is refused with the same message as a group of another family.
    grupo->ParamByName("FAMILIA")->SetValue(q->FieldByName("CODIGO_FAMILIA")->Value());
    grupo->ParamByName("GRUPO")->SetValue(q->FieldByName("CODIGO_GRUPO")->Value());
    grupo->Open();
    // COUNT returns one row even when nothing matches, so the field can be read without testing
    // for an empty result.
    if (grupo->Fields(0)->AsInteger() == 0) {
      Application()->MessageBox("O grupo informado não pertence à família informada.", "Mensagem",
                                MB_ICONWARNING | MB_OK);
      return false;
    }
  }
  try {
    // Post, ApplyUpdates and Commit stand together: an exception in either of the first two leaves
    // the block before Commit is reached.
    TUnitOfWork gravacao(*q->Database());
    if (Editando()) q->Post();
    q->ApplyUpdates();
    gravacao.Commit();
  } catch (const Exception& e) {
    // When Post went through and ApplyUpdates failed, the row is no longer in edit. Edit brings it
    // back, so the user can correct the codes and save again.
    try {
      if (!Editando()) q->Edit();
    } catch (...) {
      // the save's own failure is the one to report
    }
    // The constraint's name in the error text tells a repeated tie from other failures. The
    // message is put in upper case first, so the match does not depend on how the database writes
    // the name.
    const bool repetido = UpperCase(e.Message).find("KORVA_FIN.FIN0485_0004") != std::string::npos;
    Application()->MessageBox(repetido ? "Esta família e este grupo já estão cadastrados."
                                       : "Erro durante a gravação dos dados.",
                              "Mensagem", MB_ICONWARNING | MB_OK);
    return false;
  }
  // The cached changes are marked as done only after the unit is committed. Done earlier, a failed
  // save would have nothing left to send again.
  q->CommitUpdates();
  // Calling an empty std::function throws, hence the test. The codes come from the row just saved,
  // not from familia_ and grupo_, which still hold what the dialog was opened with.
  if (atualiza_)
    atualiza_(q->FieldByName("CODIGO_CLIENTE")->Value(), q->FieldByName("CODIGO_FAMILIA")->Value(),
              q->FieldByName("CODIGO_GRUPO")->Value());
  return true;
}

void TF_Entidade2_Cliente_Grupo::B_GravaClick(TComponent*) {
  if (GravaGrupoCliente()) SetModalResult(mrOk);
}

void TF_Entidade2_Cliente_Grupo::B_SairClick(TComponent*) { SetModalResult(mrCancel); }

// A pending tie is saved first, and a refused save keeps the user on it. The next tie starts for
// the same customer, with -1 for family and group so that no existing row is loaded.
void TF_Entidade2_Cliente_Grupo::B_NovoClick(TComponent*) {
  if (Editando() && !GravaGrupoCliente()) return;
  PreparaDetalhe(cliente_, -1, -1, true);
}

void TF_Entidade2_Cliente_Grupo::FormCloseQuery(TComponent*, bool& CanClose) {
  PerguntaAoFechar(qryGrupoCliente, CanClose, [this]() { return GravaGrupoCliente(); });
}

// Cancel drops the row still being edited, CancelUpdates then drops changes posted to the cache
// but not applied, and only after both is the query closed.
void TF_Entidade2_Cliente_Grupo::FormClose(TComponent*, TCloseAction&) {
  if (Editando()) qryGrupoCliente->Cancel();
  qryGrupoCliente->CancelUpdates();
  qryGrupoCliente->Close();
}

// With family 3 in the field, typing 31 clears the group, while text that equals the field leaves
// it alone. Outside edit nothing is touched.
void TF_Entidade2_Cliente_Grupo::dbeFamiliaChange() {
  // Typed, not yet in the field: another family, so the group goes.
  if (!Editando() || dbeFamilia->Text() == qryGrupoCliente->FieldByName("CODIGO_FAMILIA")->AsString()) return;
  qryGrupoCliente->FieldByName("CODIGO_GRUPO")->Clear();
  qryGrupoCliente->FieldByName("DESCRICAO_GRUPO")->Clear();
}

void TF_Entidade2_Cliente_Grupo::dbeFamiliaExit() {
  TField* codigo = qryGrupoCliente->FieldByName("CODIGO_FAMILIA");
  if (!Editando() || codigo->IsNull()) return;
  qryGrupoCliente->FieldByName("DESCRICAO_FAMILIA")
      ->SetValue(PegaValorCampo("KORVA_MAT.FAMILIA", "DESCRICAO", "CODIGO_FAMILIA", "", codigo->Value()));
}

// The description is searched by family and group together. A pair that does not exist only blanks
// the description here; the refusal comes when the tie is saved.
void TF_Entidade2_Cliente_Grupo::dbegrupoExit() {
  TQuery* q = qryGrupoCliente;
  TField* codigo = q->FieldByName("CODIGO_GRUPO");
  if (!Editando() || codigo->IsNull()) return;
  auto grupo = ConsultaCadastro(
      "SELECT DESCRICAO FROM KORVA_MAT.GRUPO WHERE CODIGO_FAMILIA = :FAMILIA AND CODIGO_GRUPO = :GRUPO");
  grupo->ParamByName("FAMILIA")->SetValue(q->FieldByName("CODIGO_FAMILIA")->Value());
  grupo->ParamByName("GRUPO")->SetValue(codigo->Value());
  grupo->Open();
  q->FieldByName("DESCRICAO_GRUPO")->SetValue(grupo->IsEmpty() ? Variant() : grupo->Fields(0)->Value());
}

void TF_Entidade2_Cliente_Grupo::sbPesquisaFamiliaClick(TComponent*) {
  if (dbeFamilia->CanFocus()) dbeFamilia->SetFocus();
  F_PesquisaGlobal->Query->Close();
  F_PesquisaGlobal->Query->SQL().SetText(
      "SELECT Descricao \"Familia\", Codigo_Familia \"Código\" FROM KORVA_MAT.Familia ORDER BY Codigo_Familia");
  // The select lists the description first and the code second, so result field 2 hands back the
  // code.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = false;
  const Variant escolhido = F_PesquisaGlobal->Open();
  if (escolhido.IsNull()) return;
  // Edit starts only after a choice was made, so leaving the lookup without one does not change
  // the state of the row.
  if (!Editando()) qryGrupoCliente->Edit();
  TField* familia = qryGrupoCliente->FieldByName("CODIGO_FAMILIA");
  // Choosing the same family again keeps the group. The comparison must come before the new code
  // is stored, or the two would always be equal.
  if (familia->AsString() != escolhido.AsString()) {
    qryGrupoCliente->FieldByName("CODIGO_GRUPO")->Clear();
    qryGrupoCliente->FieldByName("DESCRICAO_GRUPO")->Clear();
  }
  familia->SetValue(Variant(escolhido.AsFloat()));
  // Assigning the field in code does not leave the edit, so the exit handler is called directly to
  // fetch the description.
  dbeFamiliaExit();
}

void TF_Entidade2_Cliente_Grupo::sbPesquisaGrupoClick(TComponent*) {
  if (Trim(dbeFamilia->Text()).empty()) {
    Application()->MessageBox("O código da família não é válido.", "Mensagem", MB_ICONINFORMATION | MB_OK);
    if (dbeFamilia->CanFocus()) dbeFamilia->SetFocus();
    return;
  }
  // The test above looks at the typed text, but the lookup's parameter reads the field. The focus
  // leaves the family edit before that, so the typed code can reach the field first.
  if (dbegrupo->CanFocus()) dbegrupo->SetFocus();
  F_PesquisaGlobal->Query->Close();
  F_PesquisaGlobal->Query->SQL().SetText(
      "SELECT Descricao \"Grupo\", Codigo_Grupo \"Código\" FROM KORVA_MAT.Grupo "
      "WHERE Codigo_Familia = :FAMILIA ORDER BY Codigo_Grupo");
  F_PesquisaGlobal->Query->ParamByName("FAMILIA")->SetValue(
      qryGrupoCliente->FieldByName("CODIGO_FAMILIA")->Value());
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = false;
  const Variant escolhido = F_PesquisaGlobal->Open();
  if (escolhido.IsNull()) return;
  if (!Editando()) qryGrupoCliente->Edit();
  qryGrupoCliente->FieldByName("CODIGO_GRUPO")->SetValue(Variant(escolhido.AsFloat()));
  // Fetches the chosen group's description the same way as for a typed code.
  dbegrupoExit();
}
