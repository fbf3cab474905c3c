// The first-generation lookup dialog: layout, the search word, and Open; also
// the query guard every lookup dialog closes its query with.
#include "core/lookup/f_pesquisa_global.h"

#include "core/forms/global_form5.h"
#include "core/lookup/ordena_coluna_grid.h"
#include "platform/rtl/exceptions.h"

// Runs a modal lookup over a query the caller has filled in. ShowModal leads to FormShow, which
// binds the pattern when a word is offered and opens the query; menu items and the grid's double
// click go through the buttons, and B_OK or B_Cancela sets the modal result that ends the dialog.
// Open then copies the current row before its guard closes the query.
TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

// An exception leaving a destructor would end the process, so a failing Close is swallowed here.
FechaConsultaAoSair::~FechaConsultaAoSair() {
  try {
    query->Close();
  } catch (...) {  // closing must not hide the failure that got us here
  }
}

TF_PesquisaGlobal::TF_PesquisaGlobal(TComponent* owner) : TForm(owner) {
  SetName("F_PesquisaGlobal");
  SetCaption("Pesquisa ");
  SetPosition(poScreenCenter);

  PopupMenu2 = new TPopupMenu(this);
  PopupMenu2->SetName("PopupMenu2");
  // Enter belongs to two menus: in this one, attached to Panel1, it searches; in PopupMenu1,
  // attached to the grid, it means OK.
  Pesquisar2 = NewMenuItem(this, PopupMenu2->Items(), "Pesquisar2", "&Localizar",
                           ShortCut(VK_RETURN, {}));
  Pesquisar2->OnClick = [this](TComponent* s) { Pesquisar2Click(s); };

  Panel1 = NewChild<TPanel>(this, this, "Panel1");
  Panel1->SetAlign(alTop);
  Panel1->SetPopupMenu(PopupMenu2);
  B_Pesquisa = NewChild<TSpeedButton>(this, Panel1, "B_Pesquisa");
  B_Pesquisa->SetCaption("&Pesquisar");
  B_Pesquisa->OnClick = [this](TComponent* s) { B_PesquisaClick(s); };
  Label1 = NewChild<TLabel>(this, Panel1, "Label1");
  Label1->SetCaption("Modo de Pesquisa:");
  Word_Search = NewChild<TEdit>(this, Panel1, "Word_Search");
  Word_Search->SetTabStop(true);
  struct Mode {
    TRadioButton** button;
    const char* name;
    const char* caption;
    const char* hint;
  };
  const Mode modes[] = {
      {&RadioButton1, "RadioButton1", "Conteúdo",
       "Considera o conteúdo do campo para executar a pesquisa"},
      {&RadioButton2, "RadioButton2", "Iniciado por",
       "Considera o início do campo para executar a pesquisa"},
      {&RadioButton3, "RadioButton3", "Finalizado por",
       "Considera o final do campo para executar a pesquisa"},
  };
  for (const Mode& m : modes) {
    *m.button = NewChild<TRadioButton>(this, Panel1, m.name);
    (*m.button)->SetCaption(m.caption);
    (*m.button)->SetHint(m.hint);
    (*m.button)->SetShowHint(true);
  }
  // Modo answers FinalizadoPor when neither of the first two buttons is checked, so the starting
  // choice has to be set.
  RadioButton1->SetChecked(true);

  CriaResultadoPesquisa(this);

  OnShow = [this](TComponent* s) { FormShow(s); };
}

ModoPalavra TF_PesquisaGlobal::Modo() const {
  if (RadioButton1->Checked()) return ModoPalavra::Conteudo;
  if (RadioButton2->Checked()) return ModoPalavra::IniciadoPor;
  return ModoPalavra::FinalizadoPor;
}

void TF_PesquisaGlobal::BindWordSearch() {
  // The caller's SQL stays as written; the pattern is bound.
  Query->ParamByName("WordSearch")->SetAsString(PadraoWordSearch(Modo(), Word_Search->Text()));
}

void TF_PesquisaGlobal::FormShow(TComponent*) {
  // B_PesquisaClick binds :WordSearch unconditionally, so F3 is disabled when the caller's SQL
  // offers no search word.
  Pesquisar1->SetEnabled(WordSearch);
  Word_Search->SetText("");
  if (WordSearch) {
    Panel1->SetVisible(true);
    if (Word_Search->CanFocus()) Word_Search->SetFocus();
    BindWordSearch();
  } else {
    Panel1->SetVisible(false);
  }
  Query->Close();
  Query->Open();
}

void TF_PesquisaGlobal::B_PesquisaClick(TComponent*) {
  BindWordSearch();
  // Closed first so that Open runs the statement again with the value just bound.
  Query->Close();
  Query->Open();
}

void TF_PesquisaGlobal::B_OKClick(TComponent*) { SetModalResult(mrOk); }
void TF_PesquisaGlobal::B_CancelaClick(TComponent*) { SetModalResult(mrCancel); }
void TF_PesquisaGlobal::DBGrid1DblClick(TComponent*) { B_OK->Click(); }
void TF_PesquisaGlobal::OK1Click(TComponent*) { B_OK->Click(); }
void TF_PesquisaGlobal::Pesquisar1Click(TComponent*) { B_Pesquisa->Click(); }
void TF_PesquisaGlobal::Cancela1Click(TComponent*) { B_Cancela->Click(); }

void TF_PesquisaGlobal::Pesquisar2Click(TComponent*) {
  B_Pesquisa->Click();
  // With the focus in the grid, the next Enter picks the current row.
  if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(TColumn* column) { OrdenaColunaGrid(DBGrid1, column); }

Variant TF_PesquisaGlobal::Open() {
  // Destroyed on every way out, after the row has been copied. A cancel leaves Results as an
  // earlier OK filled it.
  FechaConsultaAoSair close_query{Query};
  if (ShowModal() != mrOk) return Variant::Null();
  // ResultField counts from 1 and Fields from 0: with 4 columns, 4 reads Fields(3), while 0 or 5
  // throws before Results is changed.
  if (ResultField < 1 || ResultField > Query->FieldCount())
    throw Exception("Campo de resultado inválido: " + std::to_string(ResultField));
  Variant result = Query->Fields(ResultField - 1)->Value();
  Results.assign(Query->FieldCount(), Variant());
  for (int i = 0; i < Query->FieldCount(); ++i) Results[i] = Query->Fields(i)->Value();
  return result;
}

Variant TF_PesquisaGlobal::GetResults(int index) const {
  if (index < 1 || index > static_cast<int>(Results.size()))
    throw Exception("Índice de resultado inválido: " + std::to_string(index));
  return Results[index - 1];
}
