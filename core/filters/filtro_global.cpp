// The filter and sort builder's form: its controls, the operator buttons
// that append well-formed fragments to the criterion, and the order lists.
#include "core/filters/filtro_global.h"

#include "core/filters/criterion_values.h"
#include "core/forms/global_form5.h"
#include "platform/forms/input_box.h"
#include "platform/rtl/sysutils.h"

namespace {

// The button stores its own copy of the action, because the click comes long after this call has
// returned. An empty hint leaves hints switched off for that button.
TButton* OperatorButton(TComponent* owner, TWinControl* parent, const std::string& name,
                        const std::string& caption, const std::string& hint,
                        std::function<void()> action) {
  TButton* b = NewChild<TButton>(owner, parent, name);
  b->SetCaption(caption);
  if (!hint.empty()) {
    b->SetHint(hint);
    b->SetShowHint(true);
  }
  b->OnClick = [action](TComponent*) { action(); };
  return b;
}

}  // namespace

TF_FiltroGlobal::TF_FiltroGlobal(TComponent* owner) : TForm(owner) {
  SetName("F_FiltroGlobal");
  SetCaption("Filtro");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);

  Panel_ToolBar = NewChild<TPanel>(this, this, "Panel_ToolBar");
  Panel_ToolBar->SetAlign(alTop);
  ToolBar1 = NewChild<TToolBar>(this, Panel_ToolBar, "ToolBar1");
  B_OK = NewToolButton(this, ToolBar1, "B_OK", "&OK");
  B_OK->OnClick = [this](TComponent* s) { B_OKClick(s); };
  B_Cancela = NewToolButton(this, ToolBar1, "B_Cancela", "&Cancela");
  B_Cancela->OnClick = [this](TComponent* s) { B_CancelaClick(s); };

  PageControl1 = NewChild<TPageControl>(this, this, "PageControl1");
  // The sheets are created without a parent and join the page control through SetPageControl.
  TabSheet1 = NewChild<TTabSheet>(this, nullptr, "TabSheet1");
  TabSheet1->SetPageControl(PageControl1);
  TabSheet1->SetCaption("Critério de Seleção");
  TabSheet2 = NewChild<TTabSheet>(this, nullptr, "TabSheet2");
  TabSheet2->SetPageControl(PageControl1);
  TabSheet2->SetCaption("Classificação");
  PageControl1->SetActivePage(TabSheet1);

  Label1 = NewChild<TLabel>(this, TabSheet1, "Label1");
  Label1->SetCaption("Campos disponíveis");
  ListFieldWhere = NewChild<TListBox>(this, TabSheet1, "ListFieldWhere");
  // Sorting means that a position in this box says nothing about the position in columns_, so
  // CampoSelecionado looks the column up by name.
  ListFieldWhere->SetSorted(true);
  ListFieldWhere->OnDblClick = [this](TComponent* s) { ListFieldWhereDblClick(s); };
  Label2 = NewChild<TLabel>(this, TabSheet1, "Label2");
  Label2->SetCaption("Critério");
  MemoWhere = NewChild<TMemo>(this, TabSheet1, "MemoWhere");
  B_Limpar = NewChild<TButton>(this, TabSheet1, "B_Limpar");
  B_Limpar->SetCaption("&Limpar");
  B_Limpar->OnClick = [this](TComponent* s) { B_LimparClick(s); };
  B_Restaurar = NewChild<TButton>(this, TabSheet1, "B_Restaurar");
  B_Restaurar->SetCaption("&Restaurar");
  B_Restaurar->OnClick = [this](TComponent* s) { B_RestaurarClick(s); };

  GroupBox1 = NewChild<TGroupBox>(this, TabSheet1, "GroupBox1");
  GroupBox1->SetCaption("Operadores");
  // cmp and add build the action of a button without running it. The inner lambda copies the
  // strings, since the references passed here are gone by the time of the click; the prompt and
  // the column lookup happen at each click.
  auto cmp = [this](const std::string& titulo, const std::string& op) {
    return [this, titulo, op] { Acrescenta(Expressao(titulo, op)); };
  };
  auto add = [this](const std::string& text) { return [this, text] { Acrescenta(text); }; };
  TWinControl* g = GroupBox1;
  B_Igual = OperatorButton(this, g, "B_Igual", "=", "Igual", cmp("Valor igual a", "="));
  B_Diferente = OperatorButton(this, g, "B_Diferente", "<>", "Diferente", cmp("Diferente de", "<>"));
  B_Menor = OperatorButton(this, g, "B_Menor", "<", "Menor", cmp("Menor que", "<"));
  B_Maior = OperatorButton(this, g, "B_Maior", ">", "Maior", cmp("Maior que", ">"));
  B_MenorIgual = OperatorButton(this, g, "B_MenorIgual", "<=", "Menor ou Igual",
                                cmp("Menor ou igual a", "<="));
  B_MaiorIgual = OperatorButton(this, g, "B_MaiorIgual", ">=", "Maior ou Igual",
                                cmp("Maior ou igual a", ">="));
  // The number selects the caption and the place of the wildcard in ExpressaoLike, so the three
  // buttons must keep to 1, 2 and 3.
  B_IniciadoPor = OperatorButton(this, g, "B_IniciadoPor", "Iniciado por", "",
                                 [this] { Acrescenta(ExpressaoLike(1)); });
  B_Contendo = OperatorButton(this, g, "B_Contendo", "Contendo", "",
                              [this] { Acrescenta(ExpressaoLike(2)); });
  B_FinalizadoPor = OperatorButton(this, g, "B_FinalizadoPor", "Finalizado por", "",
                                   [this] { Acrescenta(ExpressaoLike(3)); });
  B_Periodo = OperatorButton(this, g, "B_Periodo", "Período", "",
                             [this] { Acrescenta(ExpressaoPeriodo()); });
  // The connectors and parentheses carry blanks on both sides, so they stay apart from whatever
  // fragment was appended before or comes next. Nothing checks here that they balance or stand in
  // a sensible place.
  B_E = OperatorButton(this, g, "B_E", "E", "", add(" AND "));
  B_OU = OperatorButton(this, g, "B_OU", "OU", "", add(" OR "));
  B_AbreParenteses = OperatorButton(this, g, "B_AbreParenteses", "(", "Abre Parênteses", add(" ( "));
  B_FechaParenteses =
      OperatorButton(this, g, "B_FechaParenteses", ")", "Fecha Parênteses", add(" ) "));

  Label3 = NewChild<TLabel>(this, TabSheet2, "Label3");
  Label3->SetCaption("Campos disponíveis");
  ListFieldOrder = NewChild<TListBox>(this, TabSheet2, "ListFieldOrder");
  ListFieldOrder->SetSorted(true);
  ListFieldOrder->OnDblClick = [this](TComponent* s) { B_adicionaClick(s); };
  Label4 = NewChild<TLabel>(this, TabSheet2, "Label4");
  Label4->SetCaption("Classificar por");
  // Unlike the list of available fields, this one is not sorted: the sequence in which fields are
  // added is the sequence of the sort keys.
  ListFieldOrderSelect = NewChild<TListBox>(this, TabSheet2, "ListFieldOrderSelect");
  ListFieldOrderSelect->OnDblClick = [this](TComponent* s) { B_RemoveClick(s); };
  ckDesc = NewChild<TCheckBox>(this, TabSheet2, "ckDesc");
  ckDesc->SetCaption("Decrescente");
  B_adiciona = NewChild<TButton>(this, TabSheet2, "B_adiciona");
  B_adiciona->SetCaption("&Adiciona >>");
  B_adiciona->OnClick = [this](TComponent* s) { B_adicionaClick(s); };
  B_Remove = NewChild<TButton>(this, TabSheet2, "B_Remove");
  B_Remove->SetCaption("<< &Remove");
  B_Remove->OnClick = [this](TComponent* s) { B_RemoveClick(s); };

  Query1 = new TQuery(this);
  Query1->SetName("Query1");
  Query1->SetDatabaseName("Data_Base");
}

// Fragments go to the end of the memo, wherever the cursor is. An empty fragment is how the
// Expressao methods report a blank or refused value, and it leaves the text as it was.
void TF_FiltroGlobal::Acrescenta(const std::string& fragment) {
  if (!fragment.empty()) MemoWhere->SetText(MemoWhere->Text() + fragment);
}

// The pointer refers to an element of columns_, so it must not be kept past a change to that
// vector. It is null when nothing is selected or the name is not among the columns.
const filtros::ListColumn* TF_FiltroGlobal::CampoSelecionado() const {
  std::string name = ListFieldWhere->SelectedText();
  if (name.empty()) return nullptr;
  for (const auto& c : columns_)
    if (c.name == name) return &c;
  return nullptr;
}

// Needs a selected column, as the pointer is used without a test; Expressao and ExpressaoPeriodo
// check for one before they call. The kind of the column, not the look of the text, decides the
// literal: "10" becomes '10' for a text column and 10 for a numeric one.
bool TF_FiltroGlobal::FormataValor(const std::string& typed, std::string& literal) {
  const filtros::ListColumn* column = CampoSelecionado();
  switch (filtros::KindOfFieldType(column->type)) {
    case filtros::ColumnKind::kText:
      literal = filtros::TextLiteral(typed);
      return true;
    case filtros::ColumnKind::kDate: {
      TDateTime date;
      if (!filtros::ReadDate(typed, date)) {
        MessageDlg("Data Inválida!\n\rEstilo válido : DD/MM/AAAA", mtError, mbOK);
        return false;
      }
      literal = filtros::DateLiteral(date);
      return true;
    }
    case filtros::ColumnKind::kNumber:
      if (!filtros::NormaliseNumber(typed, literal)) {
        MessageDlg("Número Inválido!\n\rEstilo válido : 1.234,56", mtError, mbOK);
        return false;
      }
      return true;
  }
  return false;
}

// Asks for the value, then builds the comparison for the selected column. Each way out without a
// complete condition returns an empty string, so the memo never receives half a comparison.
std::string TF_FiltroGlobal::Expressao(const std::string& titulo, const std::string& operador) {
  std::string value = InputBox(titulo, "", "");
  const filtros::ListColumn* column = CampoSelecionado();
  if (!column) {
    MessageDlg("Selecione um campo disponível!", mtError, mbOK);
    return {};
  }
  std::string literal;
  // The blank test comes first, so an empty answer ends quietly instead of raising the invalid
  // number or date message.
  if (value.empty() || !FormataValor(value, literal)) return {};
  // For column NOME, operator = and value D'AVILA this gives "NOME" = 'D''AVILA' with a leading
  // blank, which separates it from the text already in the memo.
  return " " + filtros::QuotedColumn(column->name) + " " + Trim(operador) + " " + literal;
}

// Raises an exception, rather than showing a message itself, when no column is selected or the
// option is out of range; the range test must come before kCaptions is indexed. The value goes
// straight to a text literal, without FormataValor, whatever the column's type.
std::string TF_FiltroGlobal::ExpressaoLike(int opcao) {
  const filtros::ListColumn* column = CampoSelecionado();
  if (!column) throw Exception("Nenhum campo foi selecionado !");
  static const char* const kCaptions[] = {"Iniciado por", "Contendo", "Finalizado por"};
  if (opcao < 1 || opcao > 3) throw Exception("Opção de comparação inválida");
  std::string text = InputBox(kCaptions[opcao - 1], "", "");
  if (text.empty()) return {};
  text = Trim(text);
  // For "SILVA" the patterns are SILVA% for 1, %SILVA% for 2 and %SILVA for 3. The wildcards are
  // added before TextLiteral, so they end up inside the quotes.
  std::string pattern = opcao == 1 ? text + "%" : opcao == 2 ? "%" + text + "%" : "%" + text;
  return " " + filtros::QuotedColumn(column->name) + " like " + filtros::TextLiteral(pattern);
}

// The column is checked before the first prompt, and the second value is asked for only once the
// first has been accepted. Both limits go through FormataValor, so they share the column's literal
// form.
std::string TF_FiltroGlobal::ExpressaoPeriodo() {
  const filtros::ListColumn* column = CampoSelecionado();
  if (!column) {
    MessageDlg("Selecione um campo disponível!", mtError, mbOK);
    return {};
  }
  std::string first = InputBox("Valor Inicial", "", "");
  std::string first_literal, second_literal;
  if (first.empty() || !FormataValor(first, first_literal)) return {};
  std::string second = InputBox("Valor Final", "", "");
  if (second.empty() || !FormataValor(second, second_literal)) return {};
  // For a numeric column VALOR with 10 and 20,5 this gives "VALOR" BETWEEN 10 AND 20.5. The AND
  // belongs to BETWEEN and is not a connector between conditions.
  return " " + filtros::QuotedColumn(column->name) + " BETWEEN " + first_literal + " AND " +
         second_literal;
}

void TF_FiltroGlobal::B_LimparClick(TComponent*) { MemoWhere->SetText(""); }

// Replaces the whole memo with StrWhere, so fragments appended since then are lost.
void TF_FiltroGlobal::B_RestaurarClick(TComponent*) { MemoWhere->SetText(StrWhere); }

void TF_FiltroGlobal::ListFieldWhereDblClick(TComponent*) {}

// Moves the selected field to the chosen list, so it cannot be picked twice. The state of ckDesc
// at this moment is stored in the item's text as a " desc" suffix; changing the box later does not
// affect fields already added.
void TF_FiltroGlobal::B_adicionaClick(TComponent*) {
  int index = ListFieldOrder->ItemIndex();
  if (index < 0) return;
  std::string name = ListFieldOrder->Items()[index];
  ListFieldOrderSelect->Items().Add(ckDesc->Checked() ? name + " desc" : name);
  ListFieldOrder->Items().Delete(index);
  // Clearing the selection makes a further click do nothing until another field is chosen.
  ListFieldOrder->SetItemIndex(-1);
}

// The reverse of B_adicionaClick: the field goes back to the available list under its bare name,
// and the sorted box puts it in its place.
void TF_FiltroGlobal::B_RemoveClick(TComponent*) {
  int index = ListFieldOrderSelect->ItemIndex();
  if (index < 0) return;
  std::string item = ListFieldOrderSelect->Items()[index];
  // The size test keeps the subtraction from wrapping below zero on short names. "NOME desc" has 9
  // characters, and dropping the last 5 leaves "NOME"; the suffix must match the one written by
  // B_adicionaClick.
  if (item.size() >= 5 && LowerCase(item.substr(item.size() - 5)) == " desc")
    item.erase(item.size() - 5);
  ListFieldOrder->Items().Add(item);
  ListFieldOrderSelect->Items().Delete(index);
  ListFieldOrderSelect->SetItemIndex(-1);
}

void TF_FiltroGlobal::B_CancelaClick(TComponent*) { SetModalResult(mrCancel); }
