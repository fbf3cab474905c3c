// The first-generation lookup dialog: layout, the search word, and Open.
#include "core/lookup/f_pesquisa_global.h"

#include "core/forms/global_form5.h"
#include "core/lookup/ordena_coluna_grid.h"
#include "platform/rtl/exceptions.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(TComponent* owner) : TForm(owner) {
  SetName("F_PesquisaGlobal");
  SetCaption("Pesquisa ");
  SetPosition(poScreenCenter);

  PopupMenu2 = new TPopupMenu(this);
  PopupMenu2->SetName("PopupMenu2");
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
  RadioButton1->SetChecked(true);

  Query = new TQuery(this);
  Query->SetName("Query");
  Query->SetDatabaseName("Data_Base");
  DataSource1 = new TDataSource(this);
  DataSource1->SetName("DataSource1");
  DataSource1->SetDataSet(Query);

  PopupMenu1 = new TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  Pesquisar1 = NewMenuItem(this, PopupMenu1->Items(), "Pesquisar1", "&Pesquisar",
                           ShortCut(VK_F3, {}));
  Pesquisar1->OnClick = [this](TComponent* s) { Pesquisar1Click(s); };
  NewMenuItem(this, PopupMenu1->Items(), "N1", "-");
  OK1 = NewMenuItem(this, PopupMenu1->Items(), "OK1", "OK", ShortCut(VK_RETURN, {}));
  OK1->OnClick = [this](TComponent* s) { OK1Click(s); };
  Cancela1 = NewMenuItem(this, PopupMenu1->Items(), "Cancela1", "Cancela", ShortCut(VK_ESCAPE, {}));
  Cancela1->OnClick = [this](TComponent* s) { Cancela1Click(s); };

  DBGrid1 = NewChild<TDBGrid>(this, this, "DBGrid1");
  DBGrid1->SetAlign(alClient);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetOptions({dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
                       dgTitleClick, dgTitleHotTrack});
  DBGrid1->SetPopupMenu(PopupMenu1);
  DBGrid1->SetDataSource(DataSource1);
  DBGrid1->OnDblClick = [this](TComponent* s) { DBGrid1DblClick(s); };
  DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };

  Panel_ToolBar = NewChild<TPanel>(this, this, "Panel_ToolBar");
  Panel_ToolBar->SetAlign(alTop);
  ToolBar1 = NewChild<TToolBar>(this, Panel_ToolBar, "ToolBar1");
  B_OK = NewToolButton(this, ToolBar1, "B_OK", "&OK");
  B_OK->OnClick = [this](TComponent* s) { B_OKClick(s); };
  B_Cancela = NewToolButton(this, ToolBar1, "B_Cancela", "&Cancela");
  B_Cancela->OnClick = [this](TComponent* s) { B_CancelaClick(s); };
  NewChild<TSpeedButton>(this, ToolBar1, "ToolButton1");  // separator
  B_Tabela = NewToolButton(this, ToolBar1, "B_Tabela", "&Tabela");
  B_Tabela->SetVisible(false);

  OnShow = [this](TComponent* s) { FormShow(s); };
}

ModoPalavra TF_PesquisaGlobal::Modo() const {
  if (RadioButton1->Checked()) return ModoPalavra::Conteudo;
  if (RadioButton2->Checked()) return ModoPalavra::IniciadoPor;
  return ModoPalavra::FinalizadoPor;
}

void TF_PesquisaGlobal::BindWordSearch() {
  // The caller's "LIKE :WordSearch" gets an escape clause so that "%" and "_"
  // typed by the user match only themselves.
  const bool literal = PreparaWordSearch(Query->SQL());
  Query->ParamByName("WordSearch")->SetAsString(PadraoWordSearch(Modo(), Word_Search->Text(), literal));
}

void TF_PesquisaGlobal::FormShow(TComponent*) {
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
  if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(TColumn* column) { OrdenaColunaGrid(DBGrid1, column); }

Variant TF_PesquisaGlobal::Open() {
  struct CloseQuery {
    TQuery* query;
    ~CloseQuery() {
      try {
        query->Close();
      } catch (...) {  // closing must not hide the failure that got us here
      }
    }
  } close_query{Query};
  if (ShowModal() != mrOk) return Variant::Null();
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
