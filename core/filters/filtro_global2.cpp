// The criteria filter's form: the rows in memory, their editing rules, and
// Filtro, which runs the dialog and applies the rows to the list's query.
#include "core/filters/filtro_global2.h"

#include "core/filters/criterion_check.h"
#include "core/forms/global_form5.h"
#include "platform/rtl/sysutils.h"

// Builds the controls and an in-memory dataset for the criteria rows. The grid's controls all work
// on Q_Criterio through DS_Criterio, so the handlers and AplicaCriterios read the rows from the
// dataset rather than from the controls.
TF_FiltroGlobal2::TF_FiltroGlobal2(TComponent* owner) : TForm(owner) {
  SetName("F_FiltroGlobal2");
  SetCaption("Filtro");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);

  Panel_ToolBar = NewChild<TPanel>(this, this, "Panel_ToolBar");
  Panel_ToolBar->SetAlign(alTop);
  ToolBar1 = NewChild<TToolBar>(this, Panel_ToolBar, "ToolBar1");
  B_OK = NewToolButton(this, ToolBar1, "B_OK", "&OK");
  B_OK->OnClick = [this](TComponent* s) { B_OK1Click(s); };
  B_Cancela = NewToolButton(this, ToolBar1, "B_Cancela", "&Cancela");
  B_Cancela->OnClick = [this](TComponent* s) { B_Cancela1Click(s); };

  Q_Criterio = new TQuery(this);
  Q_Criterio->SetName("Q_Criterio");
  Q_Criterio->SetDatabaseName("Data_Base");
  // Cached updates keep inserted and edited rows in the dataset, without sending them to the
  // database.
  Q_Criterio->SetCachedUpdates(true);
  // The condition is never true, so the query opens with the right columns and no rows.
  Q_Criterio->SQL().Add(
      "SELECT ' ' CONECTOR, ' ' CAMPO, ' ' OPERADOR, ' ' VALOR1, ' ' VALOR2 FROM DUAL WHERE 1 = 0");
  // The sizes are declared here because the selected literals are one blank wide. The 40 of VALOR1
  // and VALOR2 must agree with the maximum length of the two edits below.
  for (auto [name, size] : std::vector<std::pair<const char*, int>>{
           {"CONECTOR", 2}, {"CAMPO", 30}, {"OPERADOR", 15}, {"VALOR1", 40}, {"VALOR2", 40}})
    Q_Criterio->AddField(name, ftString, size);
  Upd_Criterio = new TUpdateSQL(this);
  Upd_Criterio->SetName("Upd_Criterio");
  // These statements hold nothing but a comment; the update object is there so that the dataset
  // accepts changes, not to write them anywhere.
  Upd_Criterio->ModifySQL().Add("/* inserido para permitir alterar */");
  Upd_Criterio->InsertSQL().Add("/* inserido para permitir inserir */");
  Upd_Criterio->DeleteSQL().Add("/* inserido para permitir excluir */");
  Q_Criterio->SetUpdateObject(Upd_Criterio);
  Q_Criterio->AfterInsert = [this](TDataSet* ds) { Q_CriterioAfterInsert(ds); };
  DS_Criterio = new TDataSource(this);
  DS_Criterio->SetName("DS_Criterio");
  DS_Criterio->SetDataSet(Q_Criterio);

  Label1 = NewChild<TLabel>(this, this, "Label1");
  Label1->SetCaption("Critério de Seleção");
  Label2 = NewChild<TLabel>(this, this, "Label2");
  Label2->SetCaption("Campo");
  Label3 = NewChild<TLabel>(this, this, "Label3");
  Label3->SetCaption("Operador");
  Label4 = NewChild<TLabel>(this, this, "Label4");
  Label4->SetCaption("Valor");

  DBCtrlGrid1 = NewChild<TDBCtrlGrid>(this, this, "DBCtrlGrid1");
  DBCtrlGrid1->SetDataSource(DS_Criterio);
  DBCtrlGrid1->SetRowCount(8);
  auto combo = [this](const char* name, const char* field) {
    TDBComboBox* c = NewChild<TDBComboBox>(this, DBCtrlGrid1, name);
    c->SetDataSource(DS_Criterio);
    c->SetDataField(field);
    return c;
  };
  DBComboBox3 = combo("DBComboBox3", "CONECTOR");
  DBComboBox3->Items().Add("E");
  DBComboBox3->Items().Add("OU");
  DBComboBox1 = combo("DBComboBox1", "CAMPO");
  DBComboBox2 = combo("DBComboBox2", "OPERADOR");
  // The operator can only be picked from the list, and these exact words are what
  // DBComboBox2Change and the edit handlers compare with.
  DBComboBox2->SetStyle(csDropDownList);
  DBComboBox2->Items().SetSorted(true);
  for (const char* op : {"IGUAL", "DIFERENTE", "MAIOR", "MAIOR IGUAL", "MENOR", "MENOR IGUAL",
                         "INICIADO", "FINALIZADO", "CONTENDO", "ENTRE", "DENTRO", "NULO"})
    DBComboBox2->Items().Add(op);
  DBComboBox2->OnChange = [this](TComponent* s) { DBComboBox2Change(s); };
  DBEdit1 = NewChild<TDBEdit>(this, DBCtrlGrid1, "DBEdit1");
  DBEdit1->SetDataSource(DS_Criterio);
  DBEdit1->SetDataField("VALOR1");
  DBEdit1->SetMaxLength(40);
  DBEdit1->OnClick = [this](TComponent* s) { DBEdit1Click(s); };
  DBEdit2 = NewChild<TDBEdit>(this, DBCtrlGrid1, "DBEdit2");
  DBEdit2->SetDataSource(DS_Criterio);
  DBEdit2->SetDataField("VALOR2");
  DBEdit2->SetMaxLength(40);
  // The second value starts locked and is opened by DBEdit2Click when the operator is ENTRE. That
  // handler also serves OnEnter, so reaching the field by keyboard updates the lock too.
  DBEdit2->SetReadOnly(true);
  DBEdit2->OnClick = [this](TComponent* s) { DBEdit2Click(s); };
  DBEdit2->OnEnter = [this](TComponent* s) { DBEdit2Click(s); };

  DBNavigator1 = NewChild<TDBNavigator>(this, this, "DBNavigator1");
  DBNavigator1->SetDataSource(DS_Criterio);
  DBNavigator1->SetVisibleButtons({nbInsert, nbDelete});
  DBNavigator1->SetConfirmDelete(false);

  QryTeste = new TQuery(this);
  QryTeste->SetName("QryTeste");
  QryTeste->SetDatabaseName("Data_Base");
}

std::string TF_FiltroGlobal2::OperadorAtual() const {
  if (!Q_Criterio->Active() || (Q_Criterio->IsEmpty() && Q_Criterio->State() == dsBrowse))
    return {};
  return Trim(Q_Criterio->FieldByName("OPERADOR")->AsString());
}

void TF_FiltroGlobal2::B_OK1Click(TComponent*) {
  // Taking the focus away makes the data-bound control being edited hand its text to the row, so
  // that Filtro posts what was last typed.
  SetActiveControl(nullptr);
  SetModalResult(mrOk);
}

void TF_FiltroGlobal2::B_Cancela1Click(TComponent*) { SetModalResult(mrCancel); }

// Gives a new row a connector, an operator and a field, so that the user only has to type a value.
// The list's first field is used only when the field combo is blank.
void TF_FiltroGlobal2::Q_CriterioAfterInsert(TDataSet* DataSet) {
  DataSet->FieldByName("CONECTOR")->SetAsString("E");
  DataSet->FieldByName("OPERADOR")->SetAsString("IGUAL");
  if (DBComboBox1->Text().empty()) DataSet->FieldByName("CAMPO")->SetAsString(CampoDefault);
}

// Drops values that the new operator does not use: changing from ENTRE with 10 and 20 to MAIOR
// keeps 10 and clears 20, while NULO clears both. ENTRE needs both values, so it returns before
// anything is touched.
void TF_FiltroGlobal2::DBComboBox2Change(TComponent*) {
  if (!Q_Criterio->Active()) return;
  std::string op = Trim(DBComboBox2->Text());
  if (op == "ENTRE") return;
  // Fields can be assigned only in an edit or insert state. In browse state an empty dataset has
  // no row to edit, hence the early return.
  if (Q_Criterio->State() == dsBrowse) {
    if (Q_Criterio->IsEmpty()) return;
    Q_Criterio->Edit();
  }
  if (op == "NULO") Q_Criterio->FieldByName("VALOR1")->Clear();
  Q_Criterio->FieldByName("VALOR2")->Clear();
}

void TF_FiltroGlobal2::DBEdit1Click(TComponent*) {
  DBEdit1->SetReadOnly(Trim(DBComboBox2->Text()) == "NULO");
}

void TF_FiltroGlobal2::DBEdit2Click(TComponent*) {
  DBEdit2->SetReadOnly(Trim(DBComboBox2->Text()) != "ENTRE");
}

// Offers the list query's fields, keeps a copy of its parameters and runs the dialog. OK stays
// false after a cancel or a refused criterion. The query must already have its fields, since the
// combo and CampoDefault are filled from them.
void TF_FiltroGlobal2::Filtro(TQuery& MTable) {
  DBComboBox1->Items().Clear();
  for (int i = 0; i < MTable.FieldCount(); ++i)
    DBComboBox1->Items().Add(MTable.Fields(i)->FieldName());
  CampoDefault = MTable.FieldCount() > 0 ? MTable.Fields(0)->FieldName() : std::string();
  ParametersValues.clear();
  parameter_types_.clear();
  // The values and types are saved by name because AplicaCriterios replaces the query's SQL and
  // has to bind them again, both in the trial and in the final statement.
  for (int i = 0; i < MTable.ParamCount(); ++i) {
    ParametersValues[MTable.Params()[i]->Name()] = MTable.Params()[i]->Value();
    parameter_types_[MTable.Params()[i]->Name()] = MTable.Params()[i]->DataType();
  }
  // The dataset is never closed here, so rows entered earlier on this form are still there at the
  // next call.
  if (!Q_Criterio->Active()) Q_Criterio->Open();
  Q_Criterio->First();
  OK = false;
  // The destructor empties the saved parameters on every way out from here on, whether by cancel,
  // success or exception, and only after AplicaCriterios has finished using them.
  struct Clear {
    TF_FiltroGlobal2* self;
    ~Clear() { self->ParametersValues.clear(); self->parameter_types_.clear(); }
  } clear{this};
  if (ShowModal() != mrOk) return;
  // A row still being edited or inserted must be posted, or it would not be among the rows as the
  // user left them.
  if (Q_Criterio->State() != dsBrowse) Q_Criterio->Post();
  OK = AplicaCriterios(MTable);
}

// Works in three stages: collect the rows, build and try the new statement on QryTeste, then
// change MTable. A refusal in the first two stages returns before MTable is touched, so the list
// keeps its current query and data.
bool TF_FiltroGlobal2::AplicaCriterios(TQuery& MTable) {
  std::vector<filtros::CriterioLinha> linhas;
  // The loop moves the cursor through all rows, so the current one is remembered and the controls
  // are frozen to keep the grid from scrolling along. The bookmark is tested first because it may
  // point to no row.
  TBookmark place = Q_Criterio->GetBookmark();
  Q_Criterio->DisableControls();
  for (Q_Criterio->First(); !Q_Criterio->Eof(); Q_Criterio->Next()) {
    auto text = [this](const char* f) { return Q_Criterio->FieldByName(f)->AsString(); };
    linhas.push_back({text("CONECTOR"), text("CAMPO"), text("OPERADOR"), text("VALOR1"),
                      text("VALOR2")});
  }
  if (Q_Criterio->BookmarkValid(place)) Q_Criterio->GotoBookmark(place);
  Q_Criterio->EnableControls();

  std::vector<std::pair<std::string, TFieldType>> fields;
  for (int i = 0; i < MTable.FieldCount(); ++i)
    fields.emplace_back(MTable.Fields(i)->FieldName(), MTable.Fields(i)->DataType());
  // The names already used by the list's query are passed on so that the criterion's parameters
  // can avoid them.
  std::vector<std::string> own_params;
  for (const auto& [name, value] : ParametersValues) own_params.push_back(name);

  filtros::CriterioSql sql;
  try {
    sql = filtros::MontaCriterios(MTable.SQL().Lines(), linhas, fields, own_params);
  } catch (const Exception& e) {
    MessageDlg(e.Message, mtError, mbOK);
    return false;
  }
  // Binds the list's own parameters, type before value, and then those of the criterion. A name
  // that is not found is skipped, because the trial statement contains only the head and may lack
  // parameters used in the tail.
  auto bind = [&](TQuery& q) {
    for (const auto& [name, value] : ParametersValues)
      if (TParam* p = q.Params().FindParam(name)) {
        p->SetDataType(parameter_types_[name]);
        p->SetValue(value);
      }
    for (const auto& [name, value] : sql.params)
      if (TParam* p = q.Params().FindParam(name)) p->SetValue(value);
  };

  bool accepted = true;
  try {
    QryTeste->Close();
    TStringList teste;
    for (const auto& line : sql.head) teste.Add(line);
    // With no rows the head has no WHERE marker, so the trial line brings its own WHERE; otherwise
    // it extends the existing condition with AND.
    teste.Add(linhas.empty() ? "WHERE 1 = 0" : "AND 1 = 0");
    QryTeste->SQL().Assign(teste);
    bind(*QryTeste);
    QryTeste->Open();
  } catch (const Exception&) {
    accepted = false;
  }
  QryTeste->Close();
  if (!accepted) {
    MessageDlg("Erro no Critério de Seleção!", mtError, mbOK);
    return false;
  }
  TStringList novo;
  for (const auto& line : sql.head) novo.Add(line);
  for (const auto& line : sql.tail) novo.Add(line);
  // The order matters: the query is closed before its SQL changes, the parameters are bound once
  // the new text is in place, and only then is it opened.
  MTable.Close();
  MTable.SQL().Assign(novo);
  bind(MTable);
  MTable.Open();
  return true;
}
