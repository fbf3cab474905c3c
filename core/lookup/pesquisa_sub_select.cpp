// The shared body of TF_PesquisaGlobal2 and TF_PesquisaGlobal5: layout, Open,
// the search condition and the title-click order on the marker lines. The
// result grid, menu and toolbar are built by CriaResultadoPesquisa.
#include "core/lookup/pesquisa_sub_select.h"

#include "core/forms/global_form5.h"
#include "core/lookup/f_pesquisa_global.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

// The caller's statement as it goes inside "SELECT * FROM (": a trailing
// semicolon would end the statement before the wrapper closes, so it goes.
std::string SemTerminador(const std::string& sql) {
  // Trimming before each test removes semicolons that have blanks between them too: "SELECT 1 ; ;
  // " becomes "SELECT 1 ;" and then "SELECT 1".
  std::string out = TrimRight(sql);
  while (!out.empty() && out.back() == ';') out = TrimRight(out.substr(0, out.size() - 1));
  return out;
}

// Positions count from 1 and item indexes from 0: position 3 of 5 selects index 2. Zero, a
// negative or a position past the end sets -1, which leaves nothing selected.
void SelectItem(TComboBox* combo, int position) {
  combo->SetItemIndex(position >= 1 && position <= combo->Items().Count() ? position - 1 : -1);
}

}  // namespace

// `operadores_` is a reference member, not a copy, so the vector passed here must outlive the
// form: Pesquisa still checks the chosen operator against it.
TPesquisaSubSelect::TPesquisaSubSelect(TComponent* owner,
                                       const std::vector<std::string>& operadores)
    : TForm(owner), operadores_(operadores) {
  SetCaption("Pesquisa ");
  SetPosition(poScreenCenter);

  PopupMenu2 = new TPopupMenu(this);
  PopupMenu2->SetName("PopupMenu2");
  Localizar1 = NewMenuItem(this, PopupMenu2->Items(), "Localizar1", "Localizar",
                           ShortCut(VK_RETURN, {}));
  Localizar1->OnClick = [this](TComponent* s) { Localizar1Click(s); };

  // The search in two rows above the results: field, operator and text,
  // then the case choice.
  SetWidth(620);
  SetHeight(440);
  Panel1 = NewChild<TPanel>(this, this, "Panel1");
  Panel1->SetAlign(alTop);
  Panel1->SetHeight(58);
  ComboBox1 = NewChild<TComboBox>(this, Panel1, "ComboBox1");
  ComboBox1->SetBounds(4, 4, 160, 21);
  ComboBox1->SetStyle(csDropDownList);
  ComboBox1->SetTabStop(true);
  ComboBox2 = NewChild<TComboBox>(this, Panel1, "ComboBox2");
  ComboBox2->SetBounds(170, 4, 110, 21);
  ComboBox2->SetStyle(csDropDownList);
  ComboBox2->SetTabStop(true);
  for (const std::string& op : operadores_) ComboBox2->Items().Add(op);
  Word_Search = NewChild<TEdit>(this, Panel1, "Word_Search");
  Word_Search->SetBounds(286, 4, 240, 21);
  Word_Search->SetTabStop(true);
  Word_Search->OnKeyDown = [this](TComponent* s, WORD& key, TShiftState shift) {
    Word_SearchKeyDown(s, key, shift);
  };
  RadioMaiuscula = NewChild<TRadioButton>(this, Panel1, "RadioMaiuscula");
  RadioMaiuscula->SetCaption("&Maiúsculas");
  RadioMaiuscula->SetBounds(4, 34, 100, 17);
  RadioMinuscula = NewChild<TRadioButton>(this, Panel1, "RadioMinuscula");
  RadioMinuscula->SetCaption("Mi&núsculas");
  RadioMinuscula->SetBounds(108, 34, 100, 17);
  RadioIdentico = NewChild<TRadioButton>(this, Panel1, "RadioIdentico");
  RadioIdentico->SetCaption("&Idêntico");
  RadioIdentico->SetBounds(212, 34, 90, 17);
  RadioMaiuscula->SetChecked(true);

  CriaResultadoPesquisa(this);
}

std::string TPesquisaSubSelect::Predicado(const std::string& operador,
                                          const std::string& valor) const {
  return MontaCriterio(operador, valor).texto;
}

// RadioIdentico is not read: Identico is the answer whenever neither of the other two is checked.
OpcaoCaixa TPesquisaSubSelect::Caixa() const {
  if (RadioMaiuscula->Checked()) return OpcaoCaixa::Maiusculas;
  if (RadioMinuscula->Checked()) return OpcaoCaixa::Minusculas;
  return OpcaoCaixa::Identico;
}

// The column list is filled only after Open, because its names come from the opened query. The
// field and operator positions count from 1.
Variant TPesquisaSubSelect::AbreDialogo(const std::string& sql, int result_field,
                                        int default_field, int default_operator, pgStyle style,
                                        const std::string& linha_ordem) {
  // Declared ahead of Open so that a cancel, an exception and a chosen value all close the query.
  // The returned Variant is built before this object is destroyed, while the row can still be
  // read.
  FechaConsultaAoSair close_query{Query};

  Query->Close();
  TStringList lines;
  lines.Add("SELECT * FROM (");
  lines.Add(SemTerminador(sql));
  lines.Add(")");
  // With a one-line `sql` the markers land at indexes 3 and 4. Both are added even without a
  // condition or an order, since Pesquisa and DBGrid1TitleClick find the lines to replace by them.
  lines.Add(kMarcaWhere);
  lines.Add(kMarcaOrderBy);
  if (!linha_ordem.empty()) lines.Add(linha_ordem);
  Query->SQL() = lines;
  Query->Open();

  const bool busca = style == pgWordSearch;
  BotaoPesquisa()->SetVisible(busca);
  Panel1->SetVisible(busca);
  Pesquisar1->SetEnabled(busca);
  if (busca) {
    ComboBox1->Items().Clear();
    for (int i = 0; i < Query->FieldCount(); ++i) ComboBox1->Items().Add(Query->Fields(i)->FieldName());
    SelectItem(ComboBox1, default_field);
    SelectItem(ComboBox2, default_operator);
  }
  ColunasPreparadas(style);

  // A cancelled dialog gives Null before result_field is looked at, so a position out of range
  // raises only after an OK.
  if (ShowModal() != mrOk) return Variant::Null();
  if (result_field < 1 || result_field > Query->FieldCount())
    throw Exception("Campo de resultado inválido: " + std::to_string(result_field));
  return Query->Fields(result_field - 1)->Value();
}

void TPesquisaSubSelect::Pesquisa() {
  // Only a column of the dialog's list and an operator of its own list reach
  // the statement; the typed value is bound.
  const std::string coluna = ComboBox1->Text();
  const std::string operador = ComboBox2->Text();
  ConfereColuna(coluna, ComboBox1->Items());
  ConfereOperador(operador, operadores_);
  // The case choice is read once and used for both the bound value and the column expression, so
  // the two sides of the comparison follow the same choice.
  const OpcaoCaixa caixa = Caixa();
  const CriterioBusca criterio = MontaCriterio(operador, ValorConforme(caixa, Word_Search->Text()));

  TStringList lines = Query->SQL();
  const int w = std::max(0, UltimaLinhaCom(lines, kMarcaWhere));
  const int o = std::max(0, UltimaLinhaCom(lines, kMarcaOrderBy));
  // Drops the lines from the WHERE marker up to, but not including, the ORDER BY marker, so a new
  // search replaces the last one and the order stays. With the markers at 3 and 4, one line goes
  // and two come in, which moves the ORDER BY marker to 5; the next search then removes two.
  for (int i = 0; i < o - w; ++i) lines.Delete(w);
  lines.Insert(w, kMarcaWhere);
  lines.Insert(w + 1, "WHERE " + ExpressaoColuna(caixa, coluna) + " " + criterio.texto);
  Query->SQL() = lines;
  // Bound after the new SQL is assigned, because the parameter belongs to that text, and before
  // Open, which needs its value.
  Query->ParamByName("valor")->SetAsString(criterio.valor);
  Query->Close();
  Query->Open();
}

void TPesquisaSubSelect::DBGrid1TitleClick(TColumn* column) {
  if (!column) return;
  TStringList lines = Query->SQL();
  const int o = std::max(0, UltimaLinhaCom(lines, kMarcaOrderBy));
  while (lines.Count() > o) lines.Delete(lines.Count() - 1);
  lines.Add(kMarcaOrderBy);
  // No direction is written, so SQL's ascending default applies and a second click on the same
  // column gives the same order.
  lines.Add("ORDER BY " + NomeCitado(column->FieldName()));
  // The condition's value stays bound across the rewrite.
  const bool com_valor = Query->Params().FindParam("valor") != nullptr;
  const std::string valor = com_valor ? Query->ParamByName("valor")->AsString() : std::string();
  Query->SQL() = lines;
  if (com_valor) Query->ParamByName("valor")->SetAsString(valor);
  Query->Close();
  Query->Open();
}

void TPesquisaSubSelect::B_OKClick(TComponent*) { SetModalResult(mrOk); }
void TPesquisaSubSelect::B_CancelaClick(TComponent*) { SetModalResult(mrCancel); }
// The double click and the menu items go through the buttons' Click, so they do whatever the
// button does and need no change when it changes.
void TPesquisaSubSelect::DBGrid1DblClick(TComponent*) { B_OK->Click(); }
void TPesquisaSubSelect::OK1Click(TComponent*) { B_OK->Click(); }
void TPesquisaSubSelect::Cancela1Click(TComponent*) { B_Cancela->Click(); }
void TPesquisaSubSelect::Pesquisar1Click(TComponent*) { BotaoPesquisa()->Click(); }

// Unlike Pesquisar1Click, this moves the focus to the results after searching. CanFocus is asked
// first because focusing a hidden or disabled control is an error in the VCL.
void TPesquisaSubSelect::Localizar1Click(TComponent*) {
  BotaoPesquisa()->Click();
  if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TPesquisaSubSelect::Word_SearchKeyDown(TComponent*, WORD& key, TShiftState) {
  if (key == VK_RETURN) BotaoPesquisa()->Click();
}
