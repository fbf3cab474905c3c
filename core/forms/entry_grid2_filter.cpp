// The first-generation list form's filter (the dialog shown or hidden, its
// result applied with the query's saved parameters), the re-read of one row
// into the query's cache, and the listing of the grid. What the filter text
// may contain is the dialog's business; the list only applies its result.
#include <memory>

#include "core/filters/filtro_global.h"
#include "core/forms/entry_grid2.h"
#include "core/reports/listagem.h"
#include "core/reports/listagem5.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/rtl/sysutils.h"

namespace {

struct FreeForm {
  void operator()(TForm* form) const { form->Free(); }
};

}  // namespace

void TF_EntryGrid2::B_FiltroClick(TComponent*) { Filtra(false, ULTIMA_CONDICAO_EXTRA); }

void TF_EntryGrid2::AplicaFiltro(const std::string& Condicao) { Filtra(true, Condicao); }

void TF_EntryGrid2::Filtra(bool Oculto, const std::string& Condicao) {
  if (!MainTableFiltro) MainTableFiltro = MainTable;
  if (!MainTableFiltro) return;
  const std::string kept = MainTableFiltro->SQL().Text();
  std::string result, criterion, order;
  std::vector<std::vector<Variant>> parameters;
  int parameter_count = 0;
  {
    std::unique_ptr<TF_FiltroGlobal, FreeForm> dialog(NewForm<TF_FiltroGlobal>(this));
    dialog->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    dialog->MemoWhere->SetText(ULTIMO_CRITERIO_Filtro);
    dialog->CONDICAO_EXTRA = Condicao;
    dialog->ListFieldOrderSelect->Items().SetCommaText(ULTIMO_ORDER_BY_Filtro);
    result = dialog->Filtro(*MainTableFiltro, Oculto);
    parameters = dialog->ParametersValues;
    parameter_count = dialog->ParametersCount;
    criterion = dialog->MemoWhere->Text();
    order = dialog->ListFieldOrderSelect->Items().CommaText();
  }
  // Cancel hands back the unchanged text: nothing to do.
  if (SameText(result, kept)) return;
  ULTIMO_CRITERIO_Filtro = criterion;
  ULTIMO_ORDER_BY_Filtro = order;
  if (Oculto) ULTIMA_CONDICAO_EXTRA = Condicao;
  MainTableFiltro->SQL().SetText(result);
  for (int i = 0; i < parameter_count && i < static_cast<int>(parameters.size()); ++i) {
    const std::vector<Variant>& saved = parameters[i];
    if (saved.size() < 3) continue;
    TParam* param = MainTableFiltro->Params().FindParam(saved[1].AsString());
    if (!param) continue;
    param->SetDataType(static_cast<TFieldType>(saved[2].AsInteger()));
    param->SetValue(saved[0]);
  }
  MainTableFiltro->Open();
}

void TF_EntryGrid2::AtualizaValueFields(const std::string& pChaveUnica) {
  auto query = std::make_unique<TQuery>();
  query->SetDatabaseName("Data_Base");
  query->SQL().Add("SELECT * FROM ( " + SQL_INICIAL_Filtro + " )");
  query->SQL().Add(" WHERE " + pChaveUnica + " = :pChaveUnica");
  for (int i = 0; i < query->ParamCount(); ++i) {
    TParam* param = query->Params()[i];
    if (SameText(param->Name(), "pChaveUnica")) {
      TField* key = MainTable->FieldByName(pChaveUnica);
      param->SetDataType(key->DataType());
      param->SetValue(key->Value());
    } else if (i < MainTable->ParamCount()) {
      TParam* own = MainTable->Params()[i];
      param->SetDataType(own->DataType());
      param->SetValue(own->Value());
    }
  }
  query->Open();
  if (query->IsEmpty()) return;
  TUpdateSQL* update = MainTable->UpdateObject();
  if (!update)
    throw EDatabaseError(MainTable->DisplayName() + ": consulta sem objeto de atualização");
  // The row is "applied" through a statement that changes nothing (only a
  // comment: the engine has no DUAL table to update), so the cache keeps the
  // database's values with no pending change.
  const std::string modify = update->ModifySQL().Text();
  struct Restore {
    TUpdateSQL* update;
    const std::string& text;
    ~Restore() { update->ModifySQL().SetText(text); }
  } restore{update, modify};
  update->ModifySQL().SetText("/* UPDATE DUAL SET DUMMY = DUMMY */");
  MainTable->Edit();
  for (int i = 0; i < query->FieldCount() && i < MainTable->FieldCount(); ++i)
    MainTable->Fields(i)->SetValue(query->Fields(i)->Value());
  MainTable->ApplyUpdates();
  MainTable->CommitUpdates();
}

void TF_EntryGrid2::B_PrintClick(TComponent*) {
  const std::string title = "Listagem " + Caption();
  if (Grid) {
    auto report = std::make_unique<TF_Listagem>();
    report->CriaRelatorio(Grid);
    report->QRLabel1->SetCaption(title);
    report->Preview();
  } else if (cxGridTV || cxGridBandTV) {
    auto report = std::make_unique<TF_Listagem5>();
    if (cxGridTV)
      report->CriaRelatorio(cxGridTV);
    else
      report->CriaRelatorio(cxGridBandTV);
    report->QRLabel1->SetCaption(title);
    report->Preview();
  }
}
