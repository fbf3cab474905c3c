// The supplier's family and group link dialog, the dialog that adds links in
// one step, and the material dialog.
#include "registry/suppliers_staff/fornecedor_fornecimento.h"

#include <string>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/refusal.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/exceptions.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"
#include "registry/suppliers_staff/entidade2_fornecedor.h"
#include "registry/suppliers_staff/fornecedor_partes.h"

// Builds three supplier dialogs: two edit a single row (a family and group link, a material) and
// one adds links in bulk through a database package. In the row dialogs, PreparaDetalhe loads the
// row before use, and data or state changes then refresh the labels and the save button. Saving,
// starting a new row and the close question share GravaDetalhe, which applies the row and passes
// its codes to the supplier form's grid update. The bulk dialog holds no row: it takes the
// supplier from the master's current row and reopens the master's link query when done.
TF_Entidade2_Fornecedor_Material* F_Entidade2_Fornecedor_Material = nullptr;

namespace {

// The tags go inside the statements as SQL comments, so they mark the text without changing what
// it does; the closing mark must stay or the rest of the statement is commented out.
const char kTagGrupo[] = "/*PRG # 4373*/";
const char kTagAdiciona[] = "/*PRG # 7652*/";

// The link's unique key. The database of this system names it MAT0148_0015
// (MAT0148_0005 is the outgoing invoices' key here); both names mean a link
// registered already.
bool LigacaoRepetida(const std::string& mensagem) {
  // Only part of the message is matched, so the text around the key's name may vary: "unique
  // constraint (KORVA_MAT.MAT0148_0015) violated" counts as a repeated link.
  return mensagem.find("KORVA_MAT.MAT0148_0005") != std::string::npos ||
         mensagem.find("KORVA_MAT.MAT0148_0015") != std::string::npos;
}

const char kNomeFamilia[] = "SELECT DESCRICAO FROM KORVA_MAT.FAMILIA WHERE CODIGO_FAMILIA = :FAMILIA";
// A group is looked up together with its family, because the group's code alone does not say which
// family it belongs to.
const char kNomeGrupo[] =
    "SELECT DESCRICAO FROM KORVA_MAT.GRUPO WHERE CODIGO_GRUPO = :GRUPO AND CODIGO_FAMILIA = :FAMILIA";

// Edit and search button are switched together, so a disabled code cannot be filled through its
// lookup; the menu colour shows the user that the field is closed.
void HabilitaEdit(TWinControl* edit, TSpeedButton* botao, bool habilita) {
  edit->SetEnabled(habilita);
  edit->SetColor(habilita ? clWindow : clMenu);
  botao->SetEnabled(habilita);
}

}  // namespace

// ---- Family and group link --------------------------------------------------------------------

TF_Entidade2_Fornecedor_Grupo::TF_Entidade2_Fornecedor_Grupo(TComponent* owner, TF_Entidade2_Fornecedor* fornecedor)
    : TF_DetailGrid2(owner), fornecedor_(fornecedor) {
  SetName("F_Entidade2_Fornecedor_Grupo");
  SetCaption("Família/Grupo");
  SetWidth(520);
  SetHeight(170);
  const std::string tag = kTagGrupo;
  // The row is found by the values it had when read. If group 7 is changed to 8, SET carries 8
  // while this condition still looks for 7; with the new values here the update would find no row.
  const std::string velhos =
      " WHERE CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO "
      "AND CODIGO_FORNECEDOR = :OLD_CODIGO_FORNECEDOR";
  // The table has no separate key in these statements: supplier, family and group together
  // identify the link, both in the select and in the writes. The supplier is absent from the
  // update's SET, so an edit can move the link to another family or group but not to another
  // supplier.
  const TDeclaredDataSet d = DeclareDataSet(
      this,
      {.query_name = "qryGrupoFornecedor",
       .update_name = "usqlGrupoFornecedor",
       .source_name = "dsGrupoFornecedor",
       .select = "SELECT " + tag +
                 " CODIGO_FORNECEDOR, CODIGO_FAMILIA, CODIGO_GRUPO FROM KORVA_MAT.GRUPO_FORNECEDOR "
                 "WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND CODIGO_FAMILIA = :CODIGO_FAMILIA "
                 "AND CODIGO_GRUPO = :CODIGO_GRUPO",
       .write = {.insert = "INSERT " + tag +
                           " INTO KORVA_MAT.GRUPO_FORNECEDOR (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_FORNECEDOR) "
                           "VALUES (:CODIGO_FAMILIA, :CODIGO_GRUPO, :CODIGO_FORNECEDOR)",
                 .modify = "UPDATE " + tag +
                           " KORVA_MAT.GRUPO_FORNECEDOR SET CODIGO_FAMILIA = :CODIGO_FAMILIA, "
                           "CODIGO_GRUPO = :CODIGO_GRUPO" + velhos,
                 .remove = "DELETE " + tag + " FROM KORVA_MAT.GRUPO_FORNECEDOR" + velhos},
       .after_insert =
           [this](TDataSet* q) { q->FieldByName("CODIGO_FORNECEDOR")->SetValue(Variant(double(cfornec_))); }});
  qryGrupoFornecedor = d.query;
  dsGrupoFornecedor = d.source;
  MainTable = qryGrupoFornecedor;
  // A repeated link gets a message of its own; other errors show the database's text as it came.
  qryGrupoFornecedor->OnUpdateError = [](TDataSet*, EDatabaseError& e, TUpdateKind, TUpdateAction& acao) {
    Application()->MessageBox(
        LigacaoRepetida(e.Message) ? "Esta família e este grupo de materiais já estão cadastrados." : e.Message,
        "Mensagem", MB_ICONWARNING | MB_OK);
    // The user has already been told, so the update is aborted without a second error message.
    acao = uaAbort;
  };

  auto* corpo = Painel(this, this, "pnlDados", alClient);
  // The helper creates the edit, the button and the label in one go and fills the last two through
  // the arguments, so the handlers below can be attached only after these calls.
  dbeFamilia = CodigoComPesquisa<TDBEdit>(this, corpo, "dbeFamilia", "Família", "sbPesquisaFamilia",
                                          sbPesquisaFamilia, "lbFamilia", lbFamilia);
  dbeFamilia->SetDataSource(dsGrupoFornecedor);
  dbeFamilia->SetDataField("CODIGO_FAMILIA");
  dbeGrupo = CodigoComPesquisa<TDBEdit>(this, corpo, "dbeGrupo", "Grupo", "sbPesquisaGrupo", sbPesquisaGrupo,
                                        "lbGrupo", lbGrupo);
  dbeGrupo->SetDataSource(dsGrupoFornecedor);
  dbeGrupo->SetDataField("CODIGO_GRUPO");
  FirstTabField = dbeFamilia;

  using F = TF_Entidade2_Fornecedor_Grupo;
  sbPesquisaFamilia->OnClick = std::bind_front(&F::sbPesquisaFamiliaClick, this);
  sbPesquisaGrupo->OnClick = std::bind_front(&F::sbPesquisaGrupoClick, this);
  dbeFamilia->OnExit = std::bind_front(&F::dbeFamiliaExit, this);
  dbeGrupo->OnExit = std::bind_front(&F::dbeGrupoExit, this);
  OnCloseQuery = std::bind_front(&F::FormCloseQuery, this);
  // Runs on each data or state change, so the names follow the row even when a code arrives from
  // the dataset and not from typing. The save button is enabled only while the row is being edited
  // or inserted.
  auto muda = [this] {
    B_Grava->SetEnabled(EmEdicao(qryGrupoFornecedor));
    dbeFamiliaExit(dbeFamilia);
    dbeGrupoExit(dbeGrupo);
  };
  // Attached last, because the handlers use the edits, labels and save button, which must exist by
  // the time the first event arrives.
  dsGrupoFornecedor->OnDataChange = [muda](TDataSource*, TField*) { muda(); };
  dsGrupoFornecedor->OnStateChange = [muda](TDataSource*) { muda(); };
}

// The supplier is stored before Insert, since the after-insert step copies cfornec_ into the new
// row. The query is closed while the parameters change and opened again to read the link they
// name. For a new link it is opened all the same, as Insert needs an open dataset.
void TF_Entidade2_Fornecedor_Grupo::PreparaDetalhe(int CFornec, int CFamilia, int CGrupo, bool Insere) {
  cfornec_ = CFornec;
  qryGrupoFornecedor->Close();
  qryGrupoFornecedor->ParamByName("CODIGO_FORNECEDOR")->SetValue(Variant(double(CFornec)));
  qryGrupoFornecedor->ParamByName("CODIGO_FAMILIA")->SetValue(Variant(double(CFamilia)));
  qryGrupoFornecedor->ParamByName("CODIGO_GRUPO")->SetValue(Variant(double(CGrupo)));
  qryGrupoFornecedor->Open();
  if (Insere) qryGrupoFornecedor->Insert();
}

bool TF_Entidade2_Fornecedor_Grupo::GravaDetalhe() {
  AplicaDetalhe(qryGrupoFornecedor);
  TDataSet* q = qryGrupoFornecedor;
  // The codes are read from the row after saving, not taken from PreparaDetalhe, because the user
  // may have changed the family or group in the dialog.
  fornecedor_->AtualizaGridFamiliaGrupo(q->FieldByName("CODIGO_FORNECEDOR")->AsInteger(),
                                        q->FieldByName("CODIGO_FAMILIA")->AsInteger(),
                                        q->FieldByName("CODIGO_GRUPO")->AsInteger());
  // The result is true whenever this point is reached; a failure in AplicaDetalhe can stop the
  // callers only by leaving the method before it.
  return true;
}

void TF_Entidade2_Fornecedor_Grupo::EmEdicaoLinha() {
  // A code picked in a lookup may arrive while the row is only being browsed, and a field can be
  // assigned only in edit or insert state. A row already in either state is left as it is, so an
  // insert does not turn into an edit.
  if (!EmEdicao(qryGrupoFornecedor)) qryGrupoFornecedor->Edit();
}

void TF_Entidade2_Fornecedor_Grupo::sbPesquisaFamiliaClick(TComponent*) {
  FocaControle(dbeFamilia);
  // The number after the statement matches the position of the code column: 2 here, where the
  // description comes first, and 1 in the lookups that list the code first. Reordering the columns
  // means changing it too.
  const Variant v = PesquisaGlobal(std::string("SELECT ") + kTagGrupo +
                                       " DESCRICAO \"Familia\", CODIGO_FAMILIA \"Código\" FROM KORVA_MAT.FAMILIA "
                                       "ORDER BY CODIGO_FAMILIA",
                                   2, false);
  // A null result means nothing was chosen; leaving here keeps the row out of edit state and its
  // code untouched.
  if (v.IsNull()) return;
  EmEdicaoLinha();
  // A value that is not a whole number becomes 0 instead of raising an error.
  qryGrupoFornecedor->FieldByName("CODIGO_FAMILIA")->SetAsInteger(StrToIntDef(VarToStr(v), 0));
  dbeFamiliaExit(dbeFamilia);
}

void TF_Entidade2_Fornecedor_Grupo::sbPesquisaGrupoClick(TComponent*) {
  // The group list is filtered by family, so without a family there is nothing to search; the user
  // is sent back to that field first.
  if (Trim(dbeFamilia->Text()).empty()) {
    Application()->MessageBox("O código da família não é válido.", "Mensagem", MB_ICONINFORMATION | MB_OK);
    FocaControle(dbeFamilia);
    return;
  }
  FocaControle(dbeGrupo);
  const Variant v = PesquisaGlobal(std::string("SELECT ") + kTagGrupo +
                                       " DESCRICAO \"Grupo\", CODIGO_GRUPO \"Código\" FROM KORVA_MAT.GRUPO "
                                       "WHERE CODIGO_FAMILIA = :CODIGO_FAMILIA ORDER BY CODIGO_GRUPO",
                                   2, false,
                                   {{"CODIGO_FAMILIA", qryGrupoFornecedor->FieldByName("CODIGO_FAMILIA")->Value()}});
  if (v.IsNull()) return;
  EmEdicaoLinha();
  qryGrupoFornecedor->FieldByName("CODIGO_GRUPO")->SetValue(v);
  dbeGrupoExit(dbeGrupo);
}

// The names of the family and group typed; an unknown code leaves its label
// empty and the database decides on saving.
void TF_Entidade2_Fornecedor_Grupo::dbeFamiliaExit(TComponent*) {
  lbFamilia->SetCaption("");
  // The data events also fire while the query is closed, for example when the dialog closes, and
  // its fields cannot be read then. The label is cleared before this test, so no name is left over
  // from the former row.
  if (!qryGrupoFornecedor->Active()) return;
  TField* familia = qryGrupoFornecedor->FieldByName("CODIGO_FAMILIA");
  if (!CampoVazio(familia)) lbFamilia->SetCaption(Nome(kNomeFamilia, {{"FAMILIA", familia->Value()}}));
}

void TF_Entidade2_Fornecedor_Grupo::dbeGrupoExit(TComponent*) {
  lbGrupo->SetCaption("");
  if (!qryGrupoFornecedor->Active()) return;
  TField* grupo = qryGrupoFornecedor->FieldByName("CODIGO_GRUPO");
  TField* familia = qryGrupoFornecedor->FieldByName("CODIGO_FAMILIA");
  // Both codes are needed, as the name query filters by both. A group typed before its family
  // therefore shows no name yet.
  if (!CampoVazio(grupo) && !CampoVazio(familia))
    lbGrupo->SetCaption(Nome(kNomeGrupo, {{"GRUPO", grupo->Value()}, {"FAMILIA", familia->Value()}}));
}

void TF_Entidade2_Fornecedor_Grupo::B_NovoClick(TComponent*) {
  // A pending row is saved first, so starting another link does not drop it. The dialog stays
  // open, which lets several links be entered one after another.
  if (EmEdicao(qryGrupoFornecedor)) GravaDetalhe();
  qryGrupoFornecedor->Insert();
}

void TF_Entidade2_Fornecedor_Grupo::B_GravaClick(TComponent*) {
  // The exit handlers run before the save, so that what they do to the row is included even if the
  // focus has not left the last field.
  ExecutaOnExit();
  if (GravaDetalhe()) SetModalResult(mrOk);
}

// Only sets the result; a row still in edit is dealt with by the question in FormCloseQuery.
void TF_Entidade2_Fornecedor_Grupo::B_SairClick(TComponent*) { SetModalResult(mrCancel); }

void TF_Entidade2_Fornecedor_Grupo::FormCloseQuery(TComponent*, bool& CanClose) {
  // Passes the same save as the button, so answering the question with a save also updates the
  // supplier's grid.
  PerguntaAoFechar(qryGrupoFornecedor, CanClose, [this] { return GravaDetalhe(); });
}

void TF_Entidade2_Fornecedor_Grupo::FormClose(TComponent*, TCloseAction&) { qryGrupoFornecedor->Close(); }

// ---- Links added in one step ------------------------------------------------------------------

namespace {

// The active groups not yet linked to the supplier :CODIGO_FORNECEDOR (alias G).
const char kGruposLivres[] =
    "G.ATIVO = 1 AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.GRUPO_FORNECEDOR GF WHERE GF.CODIGO_FAMILIA = "
    "G.CODIGO_FAMILIA AND GF.CODIGO_GRUPO = G.CODIGO_GRUPO AND GF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR)";

}  // namespace

TF_Entidade2_Fornecedor_Grupo_Adiciona::TF_Entidade2_Fornecedor_Grupo_Adiciona(TComponent* owner,
                                                                               TF_Entidade2_Fornecedor* fornecedor)
    : TFilter5(owner), fornecedor_(fornecedor) {
  SetName("F_Entidade2_Fornecedor_Grupo_Adiciona");
  SetCaption("Família / Grupo");
  SetWidth(520);
  SetHeight(170);
  auto* corpo = Painel(this, this, "pnlDados", alClient);
  neditFamilia = CodigoComPesquisa<TNumEdit>(this, corpo, "neditFamilia", "Família", "sbPesquisaFamilia",
                                             sbPesquisaFamilia, "lbFamilia", lbFamilia);
  neditGrupo = CodigoComPesquisa<TNumEdit>(this, corpo, "neditGrupo", "Grupo", "sbPesquisaGrupo", sbPesquisaGrupo,
                                           "lbGrupo", lbGrupo);
  lbFamilia->SetCaption("<Todas>");
  lbGrupo->SetCaption("<Todos>");
  for (TNumEdit* e : {neditFamilia, neditGrupo}) e->SetEditValue(Variant(0.0));

  using F = TF_Entidade2_Fornecedor_Grupo_Adiciona;
  OnShow = std::bind_front(&F::FormShow, this);
  neditFamilia->OnEditValueChanged = std::bind_front(&F::neditFamiliaChange, this);
  neditFamilia->OnExit = std::bind_front(&F::neditFamiliaExit, this);
  neditGrupo->OnExit = std::bind_front(&F::neditGrupoExit, this);
  sbPesquisaFamilia->OnClick = std::bind_front(&F::sbPesquisaFamiliaClick, this);
  sbPesquisaGrupo->OnClick = std::bind_front(&F::sbPesquisaGrupoClick, this);
}

Variant TF_Entidade2_Fornecedor_Grupo_Adiciona::Fornecedor() const {
  // Read from the master's current row at each use, so the dialog needs no supplier handed to it;
  // the master's query must be open and on the right row.
  return fornecedor_->qryFornecedor->FieldByName("CODIGO_FORNECEDOR")->Value();
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::HabilitaGrupo(bool habilita) {
  HabilitaEdit(neditGrupo, sbPesquisaGrupo, habilita);
}

// Nothing to load: the dialog has no dataset, and the supplier comes from the master's row.
void TF_Entidade2_Fornecedor_Grupo_Adiciona::PreparaDetalhe(double, double, double) {}

// A group has meaning only within a family, so it stays closed until a family is entered.
void TF_Entidade2_Fornecedor_Grupo_Adiciona::FormShow(TComponent*) { HabilitaGrupo(false); }

void TF_Entidade2_Fornecedor_Grupo_Adiciona::neditFamiliaChange(TComponent*) {
  if (neditFamilia->Value() != 0) {
    // The code has just changed and its name has not been looked up yet, so the former family's
    // name is taken away; the exit handler puts in the new one.
    lbFamilia->SetCaption("<Todas>");
    HabilitaGrupo(true);
    return;
  }
  // Clearing the family also clears the group. Otherwise a group could remain without a family, a
  // pair for which SpeedButton2Click adds nothing.
  neditGrupo->SetEditValue(Variant(0.0));
  lbGrupo->SetCaption("<Todos>");
  lbFamilia->SetCaption("<Todas>");
  HabilitaGrupo(false);
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::neditFamiliaExit(TComponent*) {
  lbFamilia->SetCaption("");
  if (neditFamilia->Value() != 0) {
    lbFamilia->SetCaption(Nome(kNomeFamilia, {{"FAMILIA", Variant(neditFamilia->Value())}}));
    return;
  }
  lbFamilia->SetCaption("<Todas>");
  HabilitaGrupo(false);
  FocaControle(neditFamilia);
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::neditGrupoExit(TComponent*) {
  if (neditGrupo->Value() <= 0) {
    lbGrupo->SetCaption("<Todos>");
    return;
  }
  // The family's current value goes into the lookup, so the same group number gives the name it
  // has in that family.
  lbGrupo->SetCaption(Nome(kNomeGrupo, {{"GRUPO", Variant(neditGrupo->Value())},
                                        {"FAMILIA", Variant(neditFamilia->Value())}}));
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::sbPesquisaFamiliaClick(TComponent*) {
  FocaControle(neditFamilia);
  // The join gives one line per free group, so DISTINCT is needed: a family with three groups
  // still to link is listed once, and a family whose active groups are all linked is not listed at
  // all.
  const Variant v = PesquisaGlobal(std::string("SELECT DISTINCT ") + kTagAdiciona +
                                       " F.CODIGO_FAMILIA \"Código\", F.DESCRICAO \"Familia\" "
                                       "FROM KORVA_MAT.FAMILIA F, KORVA_MAT.GRUPO G WHERE G.CODIGO_FAMILIA = "
                                       "F.CODIGO_FAMILIA AND " + kGruposLivres + " ORDER BY F.CODIGO_FAMILIA",
                                   1, false, {{"CODIGO_FORNECEDOR", Fornecedor()}});
  if (v.IsNull()) return;
  neditFamilia->SetEditValue(Variant(v.AsFloat()));
  neditFamiliaExit(neditFamilia);
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::sbPesquisaGrupoClick(TComponent*) {
  if (neditFamilia->Value() <= 0) {
    Application()->MessageBox("O código da família não é válido.", "Mensagem", MB_ICONINFORMATION | MB_OK);
    FocaControle(neditFamilia);
    return;
  }
  FocaControle(neditGrupo);
  // The list leaves out inactive groups and those the supplier already has. This limits the lookup
  // only; a code typed by hand does not pass through this filter.
  const Variant v = PesquisaGlobal(std::string("SELECT ") + kTagAdiciona +
                                       " G.CODIGO_GRUPO \"Código\", G.DESCRICAO \"Grupo\" FROM KORVA_MAT.GRUPO G "
                                       "WHERE G.CODIGO_FAMILIA = :CODIGO_FAMILIA AND " + kGruposLivres +
                                       " ORDER BY G.CODIGO_GRUPO, G.CODIGO_FAMILIA",
                                   1, false,
                                   {{"CODIGO_FAMILIA", Variant(neditFamilia->Value())},
                                    {"CODIGO_FORNECEDOR", Fornecedor()}});
  if (v.IsNull()) return;
  neditGrupo->SetEditValue(Variant(v.AsFloat()));
  neditGrupoExit(neditGrupo);
}

// The package adds within the master's transaction; a failure takes back
// what it had added.
void TF_Entidade2_Fornecedor_Grupo_Adiciona::Incluir(double codigo_familia, double codigo_fornecedor,
                                                     double codigo_grupo) {
  // The package takes its arguments by position in the order family, supplier, group. All three
  // are doubles in this method too, so a swapped pair would compile without complaint. A zero
  // family or group is passed on as "all".
  auto q = ConsultaCadastro(std::string("BEGIN ") + kTagAdiciona +
                            " korva_mat.pkg_grupo_fornecedor.incluir(:p_codigo_familia, :p_codigo_fornecedor, "
                            ":p_codigo_grupo); END;");
  q->ParamByName("p_codigo_familia")->SetValue(Variant(codigo_familia));
  q->ParamByName("p_codigo_fornecedor")->SetValue(Variant(codigo_fornecedor));
  q->ParamByName("p_codigo_grupo")->SetValue(Variant(codigo_grupo));
  // Opened on the master's own database connection just before the call. If ExecSQL throws, Commit
  // is skipped, and that is what takes the added links back.
  TUnitOfWork inclusao(*fornecedor_->qryFornecedor->Database());
  q->ExecSQL();
  inclusao.Commit();
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::SpeedButton2Click(TComponent* Sender) {
  TFilter5::SpeedButton2Click(Sender);
  // The two codes choose the case: family 3 with group 7 adds that one link at once; family 3 with
  // group 0 asks, then adds the family's groups; 0 and 0 asks, then adds everything. Other
  // combinations, such as a negative code, add nothing.
  const double familia = neditFamilia->Value();
  const double grupo = neditGrupo->Value();
  const double fornecedor = Fornecedor().AsFloat();
  auto pergunta = [](const std::string& texto) {
    return MessageDlg(texto, mtInformation, {mbYes, mbNo}) == mrYes;
  };
  if (familia > 0 && grupo > 0) {
    Incluir(familia, fornecedor, grupo);
  } else if (familia == 0 && grupo == 0) {
    if (pergunta("Deseja incluir todas as familias e grupos ?")) Incluir(0, fornecedor, 0);
  } else if (familia > 0 && grupo == 0) {
    if (pergunta("Deseja incluir todos os registros da familia \"" + lbFamilia->Caption() + "\" ?"))
      Incluir(familia, fornecedor, 0);
  }
  // Reopened so that the master's list shows the links the package added, which its open query
  // would not pick up by itself. This also happens after a "no"; an exception from Incluir skips
  // it.
  fornecedor_->qryGrupoFornecedor->Close();
  fornecedor_->qryGrupoFornecedor->Open();
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::SpeedButton1Click(TComponent* Sender) {
  TFilter5::SpeedButton1Click(Sender);
}

// ---- Material ---------------------------------------------------------------------------------

namespace {

// The columns the dialog writes. The view also returns NOME_MATERIAL and the material's family and
// group, which are left out here because they are for reading only. A new editable field must be
// in this list and in the select.
const char* const kColunasMaterial[] = {"SEQUENCIAL_MATERIAL_FORNECEDOR", "CODIGO_FORNECEDOR", "CODIGO_MATERIAL",
                                        "CODIGO_UNIDADE_MEDIDA", "CODIGO_MATERIAL_FORNECEDOR", "DESCRICAO",
                                        "CATEGORIA", "SUBCATEGORIA", "GRUPO", "SUBGRUPO"};

}  // namespace

TF_Entidade2_Fornecedor_Material::TF_Entidade2_Fornecedor_Material(TComponent* owner,
                                                                   TF_Entidade2_Fornecedor* fornecedor)
    : TF_DetailGrid2(owner), fornecedor_(fornecedor) {
  SetName("F_Entidade2_Fornecedor_Material");
  SetCaption("Material");
  SetWidth(600);
  SetHeight(330);
  // The global points to the dialog built last; the destructor clears it only if it still points
  // to the one being destroyed.
  F_Entidade2_Fornecedor_Material = this;
  TWriteStatements escrita = TableWriteStatements("KORVA_MAT.MATERIAL_FORNECEDOR", kColunasMaterial,
                                                  "SEQUENCIAL_MATERIAL_FORNECEDOR");
  // The supplier of a row never changes.
  const std::string fornecedor_muda = "CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR, ";
  // The generated update must contain exactly this text, with the comma and space after it. If the
  // column were last in the list or the generator's spacing changed, find would return npos and
  // erase would throw, so the dialog could not be built.
  escrita.modify.erase(escrita.modify.find(fornecedor_muda), fornecedor_muda.size());
  // The row is read from a view by supplier and material, but written to the table by its own key,
  // SEQUENCIAL_MATERIAL_FORNECEDOR, for which a sequence is named here.
  const TDeclaredDataSet d = DeclareDataSet(
      this, {.query_name = "qryFornecimento",
             .update_name = "usqlFornecimento",
             .source_name = "dsFornecimento",
             .select = "SELECT V.SEQUENCIAL_MATERIAL_FORNECEDOR, V.CODIGO_FORNECEDOR, V.CODIGO_MATERIAL, "
                       "V.CODIGO_UNIDADE_MEDIDA, V.CODIGO_MATERIAL_FORNECEDOR, V.DESCRICAO, V.CATEGORIA, "
                       "V.SUBCATEGORIA, V.GRUPO, V.SUBGRUPO, V.NOME_MATERIAL, V.CODIGO_FAMILIA_MATERIAL, "
                       "V.CODIGO_GRUPO_MATERIAL FROM KORVA_MAT.V_MATERIAL_FORNECEDOR V "
                       "WHERE V.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND V.CODIGO_MATERIAL = :CODIGO_MATERIAL",
             .write = escrita,
             .key_sequence = "KORVA_MAT.SQ_MATERIAL_FORNECEDOR",
             .key = "SEQUENCIAL_MATERIAL_FORNECEDOR",
             .after_insert =
                 [this](TDataSet* q) { q->FieldByName("CODIGO_FORNECEDOR")->SetValue(Variant(double(cfornec_))); }});
  qryFornecimento = d.query;
  dsFornecimento = d.source;
  MainTable = qryFornecimento;
  qryFornecimento->OnUpdateError = [](TDataSet*, EDatabaseError& e, TUpdateKind, TUpdateAction& acao) {
    // Only the repeated material has its own message; for other errors the user sees a general
    // text, not the database's.
    const bool repetido = e.Message.find("KORVA_MAT.MAT0166_0001") != std::string::npos;
    Application()->MessageBox(repetido ? "Este material já está cadastrado." : "Erro durante a gravação dos dados.",
                              "Mensagem", MB_ICONWARNING | MB_OK);
    acao = uaAbort;
  };
  // Created closed; FormShow opens it and FormClose closes it.
  Q_Unidade_Medida = NovaQuery(this, "Q_Unidade_Medida",
                               "SELECT * FROM KORVA_MAT.UNIDADE_MEDIDA ORDER BY DESCRICAO, CODIGO_UNIDADE_MEDIDA");
  DS_Unidade_Medida = new TDataSource(this);
  DS_Unidade_Medida->SetName("DS_Unidade_Medida");
  DS_Unidade_Medida->SetDataSet(Q_Unidade_Medida);

  TDataSource* ds = dsFornecimento;
  auto* corpo = Painel(this, this, "pnlDados", alClient);
  dbeMaterial = CodigoComPesquisa<TDBEdit>(this, corpo, "dbeMaterial", "Material", "sbPesquisaMaterial",
                                           sbPesquisaMaterial, "lbDescricao", lbDescricao);
  dbeMaterial->SetDataSource(ds);
  dbeMaterial->SetDataField("CODIGO_MATERIAL");
  dbeCtrlInterno = CampoEmLinha<TDBEdit>(this, corpo, "dbeCtrlInterno", "Código Material no Fornecedor", ds,
                                         "CODIGO_MATERIAL_FORNECEDOR");
  DBEdit2 = CampoEmLinha<TDBEdit>(this, corpo, "DBEdit2", "Descrição", ds, "DESCRICAO");
  DBEdit2->SetMaxLength(40);
  DBEdit2->SetWidth(360);
  DBLookupComboBox1 =
      CampoEmLinha<TDBLookupComboBox>(this, corpo, "DBLookupComboBox1", "Unidade Medida", ds, "CODIGO_UNIDADE_MEDIDA");
  // The list shows the unit's description, while the row stores its code.
  DBLookupComboBox1->SetListSource(DS_Unidade_Medida);
  DBLookupComboBox1->SetKeyField("CODIGO_UNIDADE_MEDIDA");
  DBLookupComboBox1->SetListField("DESCRICAO");
  DBEdit1 = CampoEmLinha<TDBEdit>(this, corpo, "DBEdit1", "Categoria", ds, "CATEGORIA");
  DBEdit3 = CampoEmLinha<TDBEdit>(this, corpo, "DBEdit3", "Subcategoria", ds, "SUBCATEGORIA");
  DBEdit4 = CampoEmLinha<TDBEdit>(this, corpo, "DBEdit4", "Grupo", ds, "GRUPO");
  DBEdit5 = CampoEmLinha<TDBEdit>(this, corpo, "DBEdit5", "Subgrupo", ds, "SUBGRUPO");
  FirstTabField = dbeMaterial;

  using F = TF_Entidade2_Fornecedor_Material;
  sbPesquisaMaterial->OnClick = std::bind_front(&F::sbPesquisaMaterialClick, this);
  // F3 opens the material lookup from each of these fields, and leaving any of them runs the
  // material check, which also fills an empty supplier code. The description is not among them.
  for (TDBEdit* e : {dbeMaterial, dbeCtrlInterno, DBEdit1, DBEdit3, DBEdit4, DBEdit5}) {
    TeclaF3(e, sbPesquisaMaterial);
    e->OnExit = std::bind_front(&F::dbeMaterialExit, this);
  }
  OnCloseQuery = std::bind_front(&F::FormCloseQuery, this);
  // A data change runs the material check as well, and that check may itself write a field. A
  // nested call then finds the supplier code filled and writes nothing more, so the chain ends.
  auto muda = [this] {
    B_Grava->SetEnabled(EmEdicao(qryFornecimento));
    dbeMaterialExit(dbeMaterial);
  };
  dsFornecimento->OnDataChange = [muda](TDataSource*, TField*) { muda(); };
  dsFornecimento->OnStateChange = [muda](TDataSource*) { muda(); };
}

TF_Entidade2_Fornecedor_Material::~TF_Entidade2_Fornecedor_Material() {
  if (F_Entidade2_Fornecedor_Material == this) F_Entidade2_Fornecedor_Material = nullptr;
}

void TF_Entidade2_Fornecedor_Material::PreparaDetalhe(int CFornec, int CFamilia, int CGrupo, double CMaterial,
                                                      bool Insere) {
  // Stored before Insert, which copies the supplier into the new row. Family and group do not take
  // part in the row's query; they narrow the material lookup.
  cfornec_ = CFornec;
  cfamilia_ = CFamilia;
  cgrupo_ = CGrupo;
  cmaterial_ = CMaterial;
  qryFornecimento->Close();
  qryFornecimento->ParamByName("CODIGO_FORNECEDOR")->SetValue(Variant(double(CFornec)));
  qryFornecimento->ParamByName("CODIGO_MATERIAL")->SetValue(Variant(CMaterial));
  qryFornecimento->Open();
  if (Insere) qryFornecimento->Insert();
}

// A row's material cannot be changed: on "Modifica" only the supplier's
// own data are open.
void TF_Entidade2_Fornecedor_Material::FormShow(TComponent* Sender) {
  // Closed and opened again at each showing, so units registered since the last one appear in the
  // list.
  Q_Unidade_Medida->Close();
  Q_Unidade_Medida->Open();
  const bool modifica = fornecedor_->modifica;
  dbeMaterial->SetReadOnly(modifica);
  dbeMaterial->SetEnabled(!modifica);
  sbPesquisaMaterial->SetEnabled(!modifica);
  // The first field must be one that can take the focus, and the material is disabled when
  // modifying. It is chosen before the base FormShow runs, so that the base already finds the
  // right one.
  FirstTabField = modifica ? static_cast<TWinControl*>(dbeCtrlInterno) : dbeMaterial;
  TF_DetailGrid2::FormShow(Sender);
}

void TF_Entidade2_Fornecedor_Material::sbPesquisaMaterialClick(TComponent*) {
  FocaControle(dbeMaterial);
  // Offers only materials of the family and group given to PreparaDetalhe. The true argument goes
  // with the :wordsearch placeholder, which the other lookups here do not have.
  const Variant v = PesquisaGlobal(
      "SELECT DESCRICAO \"Nome\", CODIGO_MATERIAL \"Código\" FROM KORVA_MAT.MATERIAL WHERE DESCRICAO LIKE "
      ":wordsearch AND CODIGO_FAMILIA = :CODIGO_FAMILIA AND CODIGO_GRUPO = :CODIGO_GRUPO "
      "ORDER BY DESCRICAO, CODIGO_MATERIAL",
      2, true, {{"CODIGO_FAMILIA", Variant(double(cfamilia_))}, {"CODIGO_GRUPO", Variant(double(cgrupo_))}});
  if (v.IsNull()) return;
  if (!EmEdicao(qryFornecimento)) qryFornecimento->Edit();
  qryFornecimento->FieldByName("CODIGO_MATERIAL")->SetValue(v);
  dbeMaterialExit(dbeMaterial);
}

// The material's name beside its code; the supplier's own code, when empty,
// starts as the material's.
void TF_Entidade2_Fornecedor_Material::dbeMaterialExit(TComponent*) {
  lbDescricao->SetCaption("");
  if (!qryFornecimento->Active()) return;
  TField* material = qryFornecimento->FieldByName("CODIGO_MATERIAL");
  if (CampoVazio(material)) return;
  lbDescricao->SetCaption(
      Nome("SELECT DESCRICAO FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :MATERIAL", {{"MATERIAL", material->Value()}}));
  TField* proprio = qryFornecimento->FieldByName("CODIGO_MATERIAL_FORNECEDOR");
  // Applies only in edit or insert, so browsing a row with an empty code does not change it.
  // Material 1250 with an empty supplier code gets "1250"; a code already typed is kept. Clearing
  // the code while editing brings the material's back when the field is left.
  if (CampoVazio(proprio) && EmEdicao(qryFornecimento)) proprio->SetAsString(material->AsString());
}

bool TF_Entidade2_Fornecedor_Material::GravaDetalhe() {
  AplicaDetalhe(qryFornecimento);
  // Uses the saved row's values, since in a new row the material is chosen only after
  // PreparaDetalhe has run.
  fornecedor_->AtualizaGridMaterial(qryFornecimento->FieldByName("CODIGO_FORNECEDOR")->AsInteger(),
                                    qryFornecimento->FieldByName("CODIGO_MATERIAL")->AsInteger());
  return true;
}

void TF_Entidade2_Fornecedor_Material::B_NovoClick(TComponent*) {
  // Saves the row in progress before starting the next; if the save throws, Insert is not reached
  // and the user's data are not replaced by an empty row.
  if (EmEdicao(qryFornecimento)) GravaDetalhe();
  qryFornecimento->Insert();
}

void TF_Entidade2_Fornecedor_Material::B_GravaClick(TComponent*) {
  // Comes before the save because the material's exit handler may still fill the supplier code,
  // which then goes into the same save.
  ExecutaOnExit();
  if (GravaDetalhe()) SetModalResult(mrOk);
}

void TF_Entidade2_Fornecedor_Material::B_SairClick(TComponent*) { SetModalResult(mrCancel); }

void TF_Entidade2_Fornecedor_Material::FormCloseQuery(TComponent*, bool& CanClose) {
  // Hands over GravaDetalhe, so a save made while closing follows the same path as the save
  // button, grid update included.
  PerguntaAoFechar(qryFornecimento, CanClose, [this] { return GravaDetalhe(); });
}

void TF_Entidade2_Fornecedor_Material::FormClose(TComponent*, TCloseAction&) {
  Q_Unidade_Medida->Close();
  qryFornecimento->Close();
}
