// The filter and sort builder's run: Filtro (fields, saved parameters, the
// modal loop or the hidden OK), the order clause and the OK action that
// checks criterion and order and tries the statement with no row wanted.
#include "core/filters/filtro_global.h"

#include "platform/rtl/sysutils.h"

namespace {

// Lets the user build a criterion and a sort order over a caller's query and returns the resulting
// statement. Filtro saves the query's parameters and has LeColunas read the fields, which fill the
// pick lists and later serve to check the criterion and the order. B_OKClick builds ResultCommand
// and a twin that can return no rows, and opens the twin on Query1 as a trial. Only when that
// succeeds is mrOk set; a failure ends in EAbort.
const char kMarcaOrderBy[] = "/* Clausula ORDER BY */";

bool EndsWithDesc(const std::string& item) {
  return item.size() >= 5 && LowerCase(item.substr(item.size() - 5)) == " desc";
}

}  // namespace

void TF_FiltroGlobal::LeColunas() {
  columns_.clear();
  TDataSet* source = MTable;
  if (MTable->FieldCount() == 0) {
    // A closed list query has no fields: read them from the base query.
    Query1->Close();
    Query1->SQL().SetText("SELECT * FROM ( " + SQL_MAINTABLE + ") X where 1 = 0");
    for (const auto& row : ParametersValues)
      if (TParam* p = Query1->Params().FindParam(row[1].AsString())) {
        p->SetDataType(static_cast<TFieldType>(row[2].AsInteger()));
        p->SetValue(row[0]);
      }
    Query1->Open();
    source = Query1;
  }
  for (int i = 0; i < source->FieldCount(); ++i)
    columns_.push_back({source->Fields(i)->FieldName(), source->Fields(i)->DataType()});
  // Names and types are already copied into columns_, so Query1 can be released for the trial in
  // B_OKClick.
  if (source == Query1) Query1->Close();
}

std::string TF_FiltroGlobal::Filtro(TQuery& MainTable, bool Oculto) {
  MTable = &MainTable;
  ParametersValues.clear();
  ParametersCount = MainTable.ParamCount();
  for (int i = 0; i < ParametersCount; ++i) {
    TParam* p = MainTable.Params()[i];
    // The order value, name, type is a fixed layout: LeColunas and B_OKClick read these rows back
    // by position.
    ParametersValues.push_back(
        {p->Value(), Variant(p->Name()), Variant(static_cast<int64_t>(p->DataType()))});
  }
  // Needs MTable and the saved parameters, because a closed list makes it open the base query with
  // them.
  LeColunas();
  ListFieldWhere->Items().Clear();
  ListFieldOrder->Items().Clear();
  for (const auto& c : columns_) {
    ListFieldWhere->Items().Add(c.name);
    const TStringList& chosen = ListFieldOrderSelect->Items();
    if (chosen.IndexOf(c.name) < 0 && chosen.IndexOf(c.name + " desc") < 0)
      ListFieldOrder->Items().Add(c.name);
  }
  StrWhere = MemoWhere->Text();
  if (Oculto) {
    // A failed trial leaves Filtro here as EAbort, so the return below is reached only with a
    // statement that opened.
    B_OKClick(this);
    return ResultCommand;
  }
  // Leaving the dialog in another way gives the caller its present statement back unchanged.
  if (ShowModal() == mrOk) return ResultCommand;
  return MainTable.SQL().Text();
}

std::string TF_FiltroGlobal::ClausulaOrderBy() const {
  const TStringList& items = ListFieldOrderSelect->Items();
  if (items.Count() == 0) return {};
  for (const std::string& item : items.Lines()) {
    std::string name = EndsWithDesc(item) ? item.substr(0, item.size() - 5) : item;
    bool known = false;
    for (const auto& c : columns_) known = known || UpperCase(c.name) == UpperCase(name);
    if (!known)
      throw filtros::ECriterioInvalido("Classificação inválida: o campo \"" + name +
                                       "\" não é um dos campos disponíveis");
  }
  std::string text = Trim(items.CommaText());
  // An item quoted whole ("NOME desc") becomes the quoted name and desc.
  while (true) {
    // CommaText quotes items that contain spaces, so NOME desc and IDADE arrive as "NOME
    // desc",IDADE and leave as "NOME" desc,IDADE. A replaced item no longer has a quote after
    // desc, so the search moves on and the loop ends.
    size_t at = UpperCase(text).find(" DESC\"");
    if (at == std::string::npos) break;
    text.replace(at, 6, "\" desc");
  }
  return std::string(kMarcaOrderBy) + " order by " + text;
}

void TF_FiltroGlobal::B_OKClick(TComponent*) {
  try {
    std::string memo = filtros::NormalizaCriterio(MemoWhere->Text(), columns_);
    std::string extra = Trim(CONDICAO_EXTRA);
    std::string condicao;
    // The parentheses keep an OR inside its own part: A = 1 OR B = 2 with the extra C = 3 gives (A
    // = 1 OR B = 2) AND (C = 3).
    if (!memo.empty() && !extra.empty())
      condicao = "(" + memo + ") AND (" + extra + ")";
    else if (!memo.empty())
      condicao = "(" + memo + ")";
    else if (!extra.empty())
      condicao = "(" + extra + ")";
    std::string order = ClausulaOrderBy();
    std::string base = "SELECT * FROM ( " + SQL_MAINTABLE + ") X";
    // The false condition lets the database check names, syntax and parameter types without
    // returning rows.
    std::string teste = base + (condicao.empty() ? " where 1 = 0"
                                                 : " where " + Trim(condicao) + " and 1 = 0");
    ResultCommand = base + (condicao.empty() ? "" : " where " + Trim(condicao));
    if (!order.empty()) {
      teste += order;
      ResultCommand += order;
    }
    Query1->Close();
    Query1->SQL().SetText(teste);
    for (const auto& row : ParametersValues)
      if (TParam* p = Query1->Params().FindParam(row[1].AsString())) {
        p->SetDataType(static_cast<TFieldType>(row[2].AsInteger()));
        p->SetValue(row[0]);
      }
    Query1->Open();
    Query1->Close();
  } catch (const EAbort&) {
    // This handler must stay ahead of the general one, so that an abort passes on without an error
    // box.
    throw;
  } catch (const Exception& e) {
    Query1->Close();
    MessageDlg(std::string("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui "
                           "erros.\r") + e.Message,
               mtError, mbOK);
    // Throwing skips the mrOk below, so a rejected criterion is never taken as confirmed.
    throw EAbort();
  }
  SetModalResult(mrOk);
}
