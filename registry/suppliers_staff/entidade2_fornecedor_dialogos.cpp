// The supplier form's buttons that open its supply and category-account
// dialogs, and the deletions of a family/group link, of the selected
// materials and of a category account. Each dialog is made for its command and freed afterwards; what it
// saves, and what these deletions write, waits in the master's transaction.
#include <string>
#include <utility>
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/refusal.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"
#include "registry/suppliers_staff/entidade2_fornecedor.h"
#include "registry/suppliers_staff/fornecedor_conta_categoria.h"
#include "registry/suppliers_staff/fornecedor_fornecimento.h"

namespace {

// Handles the buttons that add, change and delete a supplier's group links, materials and category
// accounts. A handler first checks its button's state, then either opens a modal dialog with the
// keys of the current row or deletes through ExcluiEReabre, which runs one statement and reads the
// list again. Handlers that add links or category accounts call GravaAntes first, so that a
// refused check stops them before the dialog. The keys come from the lists' current rows, so those
// queries must be open and positioned when a handler runs.
int Inteiro(TDataSet* q, const char* campo) { return static_cast<int>(q->FieldByName(campo)->AsInteger()); }

// True only for an explicit Yes; any other result, such as No, leaves the row alone.
bool ConfirmaExclusaoLinha() {
  return Application()->MessageBox("Deseja excluir esta linha?", "Mensagem", MB_ICONQUESTION | MB_YESNO) == IDYES;
}

// Runs `sql` with the values bound by name as a piece of the master's work;
// `q` is read again whether it ran or failed.
void ExcluiEReabre(TQuery* q, const std::string& sql, const std::vector<std::pair<std::string, Variant>>& valores) {
  try {
    TUnitOfWork exclusao(*q->Database());
    auto d = ConsultaCadastro(sql);
    // The names are given without the colon and must match the placeholders in the statement,
    // because binding is by name and not by position.
    for (const auto& [nome, valor] : valores) d->ParamByName(nome)->SetValue(valor);
    d->ExecSQL();
    exclusao.Commit();
  } catch (...) {
    // Stack unwinding has already destroyed the unit of work when this handler runs, so the list
    // is read after the failed piece has ended. The original exception then goes on to the caller.
    q->Close();
    q->Open();
    throw;
  }
  // This reopening stands outside the try, so if it fails it is not attempted a second time by the
  // handler above; the deletion has been committed to the unit by then.
  q->Close();
  q->Open();
}

}  // namespace

// ---- Families and groups ----------------------------------------------------------------------

void TF_Entidade2_Fornecedor::sbInsGrupoFornecedorClick(TComponent*) {
  // The order matters: with the button disabled, the short circuit keeps GravaAntes from running
  // at all.
  if (!sbInsGrupoFornecedor->Enabled() || !GravaAntes()) return;
  FreedForm<TF_Entidade2_Fornecedor_Grupo> dialogo(new TF_Entidade2_Fornecedor_Grupo(this, this));
  // The code is read after GravaAntes, when the checks have passed. The two -1 values take the
  // place of family and group, which a new link does not have yet.
  dialogo->PreparaDetalhe(static_cast<int>(CodigoFornecedor().AsFloat()), -1, -1, true);
  dialogo->ShowModal();
}

void TF_Entidade2_Fornecedor::sbEditGrupoFornecedorClick(TComponent*) {
  // A double click on the grid calls this handler directly and not through the button, so the
  // disabled state has to be tested here.
  if (!sbEditGrupoFornecedor->Enabled() || qryGrupoFornecedor->IsEmpty()) return;
  FreedForm<TF_Entidade2_Fornecedor_Grupo> dialogo(new TF_Entidade2_Fornecedor_Grupo(this, this));
  TDataSet* q = qryGrupoFornecedor;
  dialogo->PreparaDetalhe(Inteiro(q, "CODIGO_FORNECEDOR"), Inteiro(q, "CODIGO_FAMILIA"), Inteiro(q, "CODIGO_GRUPO"),
                          false);
  dialogo->ShowModal();
}

void TF_Entidade2_Fornecedor::sbAdicionaTodosGrupoFornecedorClick(TComponent*) {
  if (!sbAdicionaTodosGrupoFornecedor->Enabled() || !GravaAntes()) return;
  FreedForm<TF_Entidade2_Fornecedor_Grupo_Adiciona> dialogo(new TF_Entidade2_Fornecedor_Grupo_Adiciona(this, this));
  dialogo->ShowModal();
}

// A link whose materials the supplier still has is not deleted.
void TF_Entidade2_Fornecedor::sbDelGrupoFornecedorClick(TComponent*) {
  if (!sbDelGrupoFornecedor->Enabled() || qryGrupoFornecedor->IsEmpty()) return;
  TDataSet* q = qryGrupoFornecedor;
  // The key is copied before any message box opens, so the count and the deletion use the same
  // link even if the list's current row changes in between.
  const Variant fornecedor = q->FieldByName("CODIGO_FORNECEDOR")->Value();
  const Variant familia = q->FieldByName("CODIGO_FAMILIA")->Value();
  const Variant grupo = q->FieldByName("CODIGO_GRUPO")->Value();
  auto materiais = ConsultaCadastro(
      "SELECT /*PRG # 4371*/ COUNT(*) FROM KORVA_MAT.MATERIAL_FORNECEDOR MF, KORVA_MAT.MATERIAL M "
      "WHERE M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL AND MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR "
      "AND M.CODIGO_FAMILIA = :CODIGO_FAMILIA AND M.CODIGO_GRUPO = :CODIGO_GRUPO");
  materiais->ParamByName("CODIGO_FORNECEDOR")->SetValue(fornecedor);
  materiais->ParamByName("CODIGO_FAMILIA")->SetValue(familia);
  materiais->ParamByName("CODIGO_GRUPO")->SetValue(grupo);
  materiais->Open();
  // Three matching materials end here with the message and no question; a count of zero goes on to
  // the confirmation.
  if (materiais->Fields(0)->AsInteger() > 0) {
    MessageDlg("É necessario excluir os materiais!", mtError, {mbOK});
    return;
  }
  if (!ConfirmaExclusaoLinha()) return;
  ExcluiEReabre(qryGrupoFornecedor,
                "DELETE /*PRG # 4371*/ FROM KORVA_MAT.GRUPO_FORNECEDOR WHERE CODIGO_FORNECEDOR = "
                ":OLD_CODIGO_FORNECEDOR AND CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO",
                {{"OLD_CODIGO_FORNECEDOR", fornecedor}, {"OLD_CODIGO_FAMILIA", familia}, {"OLD_CODIGO_GRUPO", grupo}});
}

// ---- Materials --------------------------------------------------------------------------------

void TF_Entidade2_Fornecedor::DialogoMaterial(double CMaterial, bool Insere) {
  FreedForm<TF_Entidade2_Fornecedor_Material> dialogo(new TF_Entidade2_Fornecedor_Material(this, this));
  TDataSet* g = qryGrupoFornecedor;
  // The member is set before PreparaDetalhe and ShowModal, so code running during the dialog can
  // already tell a change from an insertion. Family and group come from the current link, which
  // must exist.
  modifica = !Insere;
  dialogo->PreparaDetalhe(Inteiro(g, "CODIGO_FORNECEDOR"), Inteiro(g, "CODIGO_FAMILIA"), Inteiro(g, "CODIGO_GRUPO"),
                          CMaterial, Insere);
  dialogo->ShowModal();
}

void TF_Entidade2_Fornecedor::sbEditMaterialFornecedorClick(TComponent*) {
  if (!sbEditMaterialFornecedor->Enabled() || qryFornecimento->IsEmpty()) return;
  DialogoMaterial(qryFornecimento->FieldByName("CODIGO_MATERIAL")->AsFloat(), false);
}

// The selected rows' materials leave the supplier in one statement, each
// code bound as a parameter.
void TF_Entidade2_Fornecedor::sbDelMaterialFornecedorClick(TComponent*) {
  if (!sbDelMaterialFornecedor->Enabled() || qryFornecimento->IsEmpty()) return;
  if (MessageDlg("Deseja excluir o(s) registro(s)?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
  const TBookmarkList& selecionados = DBGrid5->SelectedRows;
  // The check also keeps the IN list below from being empty, which would not be valid SQL.
  if (selecionados.Count() == 0) {
    MessageDlg("ATENÇÃO: É necessário selecionar o(s) materiais(es) !", mtInformation, {mbOK});
    FocaControle(DBGrid5);
    return;
  }
  std::vector<std::pair<std::string, Variant>> valores{
      {"CODIGO_FORNECEDOR", qryGrupoFornecedor->FieldByName("CODIGO_FORNECEDOR")->Value()}};
  std::string lista;
  // Visiting the bookmarks moves the dataset's cursor; with the controls disabled, the grid does
  // not follow each step. Both ways out of the loop enable them again.
  qryFornecimento->DisableControls();
  try {
    // Three selected rows give ":MATERIAL_0, :MATERIAL_1, :MATERIAL_2", with one bound value for
    // each name after the supplier's code.
    for (int i = 0; i < selecionados.Count(); ++i) {
      qryFornecimento->GotoBookmark(selecionados.Items(i));
      const std::string nome = "MATERIAL_" + std::to_string(i);
      lista += (i ? ", :" : ":") + nome;
      valores.emplace_back(nome, qryFornecimento->FieldByName("CODIGO_MATERIAL")->Value());
    }
    qryFornecimento->First();
  } catch (...) {
    qryFornecimento->EnableControls();
    throw;
  }
  qryFornecimento->EnableControls();
  // Reading the list again closes it, and its AfterClose clears SelectedRows, so selecionados is
  // empty once this returns.
  ExcluiEReabre(qryFornecimento,
                "DELETE /*PRG # 4371*/ FROM KORVA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = "
                ":CODIGO_FORNECEDOR AND CODIGO_MATERIAL IN (" + lista + ")",
                valores);
}

// ---- Accounts per category --------------------------------------------------------------------

void TF_Entidade2_Fornecedor::sbAdicionaContaCategoriaClick(TComponent*) {
  if (!sbAdicionaContaCategoria->Enabled() || !GravaAntes()) return;
  FreedForm<TF_Entidade2_Fornecedor_Conta_Categoria> dialogo(new TF_Entidade2_Fornecedor_Conta_Categoria(this, this));
  dialogo->PreparaDetalhe(static_cast<int>(CodigoFornecedor().AsFloat()), 0, true);
  dialogo->ShowModal();
}

void TF_Entidade2_Fornecedor::sbModificaContaCategoriaClick(TComponent*) {
  if (!sbModificaContaCategoria->Enabled() || qryContaCategoria->IsEmpty()) return;
  // The key is copied before the dialog so that the same row can be found after the reopening. The
  // inner block frees the dialog before the list is read again.
  const Variant sequencial = qryContaCategoria->FieldByName("SEQUENCIAL_CONTA_CATEGORIA")->Value();
  {
    FreedForm<TF_Entidade2_Fornecedor_Conta_Categoria> dialogo(
        new TF_Entidade2_Fornecedor_Conta_Categoria(this, this));
    dialogo->PreparaDetalhe(Inteiro(qryContaCategoria, "CODIGO_FORNECEDOR"),
                            Inteiro(qryContaCategoria, "SEQUENCIAL_CONTA_CATEGORIA"), false);
    dialogo->ShowModal();
  }
  qryContaCategoria->Close();
  qryContaCategoria->Open();
  // The result is not checked: if the row is no longer in the list, no message appears.
  qryContaCategoria->Locate("SEQUENCIAL_CONTA_CATEGORIA", sequencial);
}

void TF_Entidade2_Fornecedor::sbExcluiContaCategoriaClick(TComponent*) {
  if (!sbExcluiContaCategoria->Enabled() || qryContaCategoria->IsEmpty()) return;
  if (!ConfirmaExclusaoLinha()) return;
  TDataSet* q = qryContaCategoria;
  // The three key values are read while the arguments are built, before ExcluiEReabre closes the
  // query they come from.
  ExcluiEReabre(qryContaCategoria,
                "DELETE /*PRG # 4371*/ FROM KORVA_MAT.CONTA_CATEGORIA WHERE SEQUENCIAL_CONTA_CATEGORIA = "
                ":OLD_SEQUENCIAL_CONTA_CATEGORIA AND SEQUENCIAL_CATEGORIA_ENTRADA = :OLD_SEQUENCIAL_CATEGORIA_ENTRADA "
                "AND CODIGO_FORNECEDOR = :OLD_CODIGO_FORNECEDOR",
                {{"OLD_SEQUENCIAL_CONTA_CATEGORIA", q->FieldByName("SEQUENCIAL_CONTA_CATEGORIA")->Value()},
                 {"OLD_SEQUENCIAL_CATEGORIA_ENTRADA", q->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA")->Value()},
                 {"OLD_CODIGO_FORNECEDOR", q->FieldByName("CODIGO_FORNECEDOR")->Value()}});
}
