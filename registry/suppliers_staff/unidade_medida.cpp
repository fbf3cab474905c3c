// The units of measure: list, edit form, the CT-e unit lookup and checks.
#include "registry/suppliers_staff/unidade_medida.h"

#include <string>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/library/library_globals.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

namespace {

// Columns the generated write statements store. DESCRICAO_UNIDADE_CTE stays out because it comes
// from the joined view: it is shown on the form, but is no column of this table.
const char* const kColunas[] = {"CODIGO_UNIDADE_MEDIDA", "DESCRICAO", "FATOR", "UNIDADE_MEDIDA_CTE"};

}  // namespace

// ---- edit form ----

TF_Unidade_Medida_Detalhe::TF_Unidade_Medida_Detalhe(TComponent* owner, TDataSource* DataSource1)
    : TF_DetailGrid2(owner), fonte_(DataSource1) {
  SetName("F_Unidade_Medida_Detalhe");
  SetCaption("Detalhe de Unidade de Medida");
  SetWidth(470);
  SetHeight(260);
  TPanel* dados = Painel(this, this, "pnlDados", alClient);
  DBEdit2 = NovoControleDados<TDBEdit>(this, dados, "DBEdit2", DataSource1, "CODIGO_UNIDADE_MEDIDA");
  DBEdit2->SetCharCase(ecUpperCase);
  DBEdit2->SetMaxLength(3);
  RotuloAcima(NovoControle<TLabel>(this, dados, "Label1", "Sigla"), DBEdit2, 8, 8, 60);
  DBEdit3 = NovoControleDados<TDBEdit>(this, dados, "DBEdit3", DataSource1, "DESCRICAO");
  DBEdit3->SetMaxLength(40);
  RotuloAcima(NovoControle<TLabel>(this, dados, "Label2", "Descrição"), DBEdit3, 80, 8, 370);
  auto* fator = NovoControleDados<TDBRadioGroup>(this, dados, "rgFator", DataSource1, "FATOR");
  fator->SetCaption("Fator");
  fator->SetColumns(2);
  fator->Items().Add("Inteiro");
  fator->Values().Add("I");
  fator->Items().Add("Decimal");
  fator->Values().Add("D");
  fator->SetBounds(8, 56, 442, 44);
  DBUnidMedCte = NovoControleDados<TDBEdit>(this, dados, "DBUnidMedCte", DataSource1, "UNIDADE_MEDIDA_CTE");
  RotuloAcima(NovoControle<TLabel>(this, dados, "Label3", "Unidade Medida CTe"), DBUnidMedCte, 8, 108, 60);
  b_unidadeCTE = NovoControle<TSpeedButton>(this, dados, "b_unidadeCTE", "...");
  b_unidadeCTE->SetBounds(70, 124, 23, 21);
  // Shows the description the list's query joined in. The join is not re-read while the row is
  // edited, so DBUnidMedCteExit has to set this field whenever the code changes.
  auto* descricao = NovoControleDados<TDBText>(this, dados, "txtUnidadeCte", DataSource1, "DESCRICAO_UNIDADE_CTE");
  descricao->SetBounds(100, 127, 350, 15);
  descricao->Font().SetStyle(fsBold);
  descricao->Font().SetColor(clNavy);
  b_unidadeCTE->OnClick = [this](TComponent* s) { b_unidadeCTEClick(s); };
  DBUnidMedCte->OnExit = [this](TComponent* s) { DBUnidMedCteExit(s); };
  // F3 goes through the button's own click, so one handler serves both, and a disabled button also
  // blocks the key.
  DBUnidMedCte->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3 && b_unidadeCTE->Enabled()) b_unidadeCTE->Click();
  };
}

void TF_Unidade_Medida_Detalhe::FormShow(TComponent* Sender) {
  FirstTabField = DBEdit2;
  TF_DetailGrid2::FormShow(Sender);
}

// Writes the chosen code into the row, then runs the exit handler by hand, since setting a field
// from code does not make the edit control lose focus. Leaving the lookup without a choice keeps
// the row as it was.
void TF_Unidade_Medida_Detalhe::b_unidadeCTEClick(TComponent*) {
  const Variant codigo = F_PesquisaGlobal5->Open(
      "SELECT /*PRG# 9111*/ CODIGO_UNIDADE_MEDIDA \"Código\", DESCRICAO \"Descrição\" "
      "FROM KORVA_FIS.V_CTE_UNIDADE_MEDIDA ORDER BY DESCRICAO",
      1, 2, 1, pgWordSearch, "");
  if (codigo.IsNull() || codigo.AsString().empty()) return;
  TDataSet* q = fonte_->DataSet();
  // Must come before the value is set: a field takes a value only in a row being edited or
  // inserted, and DBUnidMedCteExit returns at once for any other row.
  if (!EmEdicao(q)) q->Edit();
  q->FieldByName("UNIDADE_MEDIDA_CTE")->SetValue(codigo);
  DBUnidMedCteExit(DBUnidMedCte);
}

// Keeps the code and its description in step: a known code brings its description from the view,
// while a blank or unknown one clears both fields.
void TF_Unidade_Medida_Detalhe::DBUnidMedCteExit(TComponent*) {
  TDataSet* q = fonte_->DataSet();
  if (!EmEdicao(q)) return;
  TField* cte = q->FieldByName("UNIDADE_MEDIDA_CTE");
  TField* descricao = q->FieldByName("DESCRICAO_UNIDADE_CTE");
  // A code of spaces alone counts as blank and is stored as null, which is what Query1BeforePost
  // tests to let a unit go without a CT-e unit.
  if (cte->IsNull() || Trim(cte->AsString()).empty()) {
    cte->Clear();
    descricao->Clear();
    return;
  }
  const Variant achada = PegaValorCampo("KORVA_FIS.V_CTE_UNIDADE_MEDIDA", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "",
                                        Variant(cte->AsString()));
  // Both fields are emptied before the message shows, so a code absent from the view cannot stay
  // in the row and be saved.
  if (achada.IsNull()) {
    cte->Clear();
    descricao->Clear();
    MessageDlg("ATENÇÃO! Unidade Medida não localizada, por favor verifique!", mtWarning, {mbOK});
    return;
  }
  descricao->SetValue(achada);
}

// ---- list ----

TF_Unidade_Medida::TF_Unidade_Medida(TComponent* owner) : TF_EntryGrid2(owner) {
  SetName("F_Unidade_Medida");
  SetCaption("Unidade de Medida");
  // The outer join (+) keeps units with no CT-e unit in the list, with an empty description. A new
  // row starts with FATOR "D", so the edit form opens with "Decimal" chosen.
  const TDeclaredDataSet unidades = DeclareDataSet(
      this, {.query_name = "Query1",
             .update_name = "UpdateSQL1",
             .source_name = "DataSource1",
             .select = "SELECT U.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO, U.FATOR, U.UNIDADE_MEDIDA_CTE, "
                       "CT.DESCRICAO DESCRICAO_UNIDADE_CTE FROM KORVA_MAT.UNIDADE_MEDIDA U, "
                       "KORVA_FIS.V_CTE_UNIDADE_MEDIDA CT WHERE CT.CODIGO_UNIDADE_MEDIDA(+) = U.UNIDADE_MEDIDA_CTE "
                       "ORDER BY U.CODIGO_UNIDADE_MEDIDA",
             .write = TableWriteStatements("KORVA_MAT.UNIDADE_MEDIDA", kColunas, "CODIGO_UNIDADE_MEDIDA"),
             .after_insert = [](TDataSet* d) { d->FieldByName("FATOR")->SetAsString("D"); },
             .before_post = [this](TDataSet* d) { Query1BeforePost(d); }});
  Query1 = unidades.query;
  DataSource1 = unidades.source;

  SetWidth(520);
  SetHeight(460);
  DBGrid1 = NovoControle<TDBGrid>(this, this, "DBGrid1");
  DBGrid1->SetAlign(alClient);
  DBGrid1->SetDataSource(DataSource1);
  DBGrid1->SetReadOnly(true);
  NovaColuna(DBGrid1, "CODIGO_UNIDADE_MEDIDA", "Sigla", 70)->Title().SetAlignment(taCenter);
  NovaColuna(DBGrid1, "DESCRICAO", "Descrição", 300)->Title().SetAlignment(taCenter);
  DBGrid1->OnTitleClick = [this](TColumn* c) { OnCliqueTitulo(c); };
  // The click passes through B_Altera, so B_NovoClick receives that button as its sender and takes
  // the modify branch.
  DBGrid1->OnDblClick = [this](TComponent*) { B_Altera->Click(); };
  B_Novo->OnClick = [this](TComponent* s) { B_NovoClick(s); };
  B_Print->SetEnabled(true);
}

// Called here while the object is still a TF_Unidade_Medida: once the base destructor runs,
// virtual calls no longer reach this class's overrides.
TF_Unidade_Medida::~TF_Unidade_Medida() { BeforeDestruction(); }

void TF_Unidade_Medida::FormCreate(TComponent* Sender) {
  TF_EntryGrid2::FormCreate(Sender);
  MainTable = Query1;
}

// A CT-e unit stands for one unit only.
void TF_Unidade_Medida::Query1BeforePost(TDataSet* DataSet) {
  TField* codigo = DataSet->FieldByName("CODIGO_UNIDADE_MEDIDA");
  // Done before the query below, which leaves out the row's own code by comparison. With KG stored
  // and "kg" typed, an unconverted value would differ from KG, and the unit would be refused as a
  // duplicate of itself.
  codigo->SetAsString(UpperCase(codigo->AsString()));
  TField* cte = DataSet->FieldByName("UNIDADE_MEDIDA_CTE");
  // Any number of units may have no CT-e unit; the one-to-one rule binds only those that name one.
  if (cte->IsNull()) return;
  auto outra = ConsultaCadastro("SELECT CODIGO_UNIDADE_MEDIDA, DESCRICAO FROM KORVA_MAT.UNIDADE_MEDIDA "
                                "WHERE UNIDADE_MEDIDA_CTE = :CTE AND CODIGO_UNIDADE_MEDIDA <> :CODIGO "
                                "ORDER BY CODIGO_UNIDADE_MEDIDA");
  outra->ParamByName("CTE")->SetAsString(cte->AsString());
  outra->ParamByName("CODIGO")->SetAsString(codigo->AsString());
  outra->Open();
  if (outra->IsEmpty()) return;
  MessageDlg("Operação Não Permitida! A Unidade de Medida \"" +
                 outra->FieldByName("CODIGO_UNIDADE_MEDIDA")->AsString() + "-" +
                 outra->FieldByName("DESCRICAO")->AsString() +
                 "\" já está vinculada a esta Unidade de Medida CTe.\r\nSomente é permitido vincular a Unidade de "
                 "Medida de CTe a apenas uma Unidade de Medida!",
             mtWarning, {mbOK});
  // Stops the post. EAbort is the silent exception, so the user sees just the message above, which
  // names the unit already linked.
  throw EAbort();
}

// One handler for all three operations, told apart by the sender: the new and delete buttons or
// menu items pick their branch, and any other sender modifies the current row.
void TF_Unidade_Medida::B_NovoClick(TComponent* Sender) {
  auto* detalhe = NewForm<TF_Unidade_Medida_Detalhe>(this, DataSource1);
  // Frees the edit form on every way out, including the early returns below, which happen after it
  // was created.
  const FreedForm<TF_Unidade_Medida_Detalhe> guarda(detalhe);
  if (Sender == B_Novo || Sender == Novo1) {
    if (NO_Insert) return;
    detalhe->NovoRegistro(Query1);
  } else if (Sender == B_Exclui || Sender == Exclui1) {
    if (NO_Delete || Query1->IsEmpty()) return;
    detalhe->ExcluiRegistro(Query1);
  } else {
    if (Query1->IsEmpty()) return;
    detalhe->AlteraRegistro(Query1);
  }
}

void TF_Unidade_Medida::B_AlteraClick(TComponent* Sender) { B_NovoClick(Sender); }

void TF_Unidade_Medida::B_ExcluiClick(TComponent* Sender) { B_NovoClick(Sender); }

void TF_Unidade_Medida::B_PrintClick(TComponent* Sender) {
  // Set before the base handler runs, so that it finds this list's grid in Grid.
  Grid = DBGrid1;
  TF_EntryGrid2::B_PrintClick(Sender);
}

void AbreCadastroUnidadeMedida() {
  auto* form = NewForm<TF_Unidade_Medida>(LibraryApplication());
  const FreedForm<TF_Unidade_Medida> guarda(form);
  form->ShowModal();
}
