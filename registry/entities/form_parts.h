// The pieces the registry's forms are built from: their queries on
// "Data_Base", the configuration row's values, their controls (plain and
// data-aware) and the close question of a form with a pending edit.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "core/forms/detail_grid_common.h"
#include "core/forms/global_form5.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/query.h"
#include "platform/forms/application.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/forms.h"
#include "platform/forms/grids.h"
#include "platform/forms/page_controls.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

inline TQuery* NovaQuery(TComponent* owner, const std::string& name, const std::string& sql) {
  auto* q = new TQuery(owner);
  q->SetName(name);
  q->SetDatabaseName("Data_Base");
  if (!sql.empty()) q->SQL().Add(sql);
  return q;
}

// Holds a form and frees it (its destruction events, then delete) when the
// holder goes, whichever way the caller leaves.
struct FreeForm {
  void operator()(TForm* form) const { form->Free(); }
};
template <class Form>
using FreedForm = std::unique_ptr<Form, FreeForm>;

// A column of the configuration row (KORVA.CONFIG_KORVA) `config` as text:
// empty when the row is not open, is missing or has no such column.
inline std::string ValorConfig(TDataSet* config, const std::string& coluna) {
  if (!config->Active() || config->IsEmpty()) return {};
  TField* f = config->FindField(coluna);
  return f ? f->AsString() : std::string();
}

// The same as a whole number (0 when empty or not a number).
inline int ValorConfigInt(TDataSet* config, const std::string& coluna) {
  return StrToIntDef(Trim(ValorConfig(config, coluna)), 0);
}

template <class T>
T* NovoControle(TComponent* owner, TWinControl* parent, const std::string& name,
                const std::string& caption = {}) {
  T* c = NewChild<T>(owner, parent, name);
  if (!caption.empty()) c->SetCaption(caption);
  return c;
}

template <class T>
T* NovoControleDados(TComponent* owner, TWinControl* parent, const std::string& name, TDataSource* ds,
                     const std::string& field) {
  T* c = NewChild<T>(owner, parent, name);
  c->SetDataSource(ds);
  c->SetDataField(field);
  return c;
}

// A tab sheet captioned `legenda`, the last page of `paginas`.
inline TTabSheet* Aba(TComponent* owner, TPageControl* paginas, const std::string& nome,
                      const std::string& legenda) {
  auto* t = new TTabSheet(owner);
  t->SetName(nome);
  t->SetCaption(legenda);
  t->SetPageControl(paginas);
  return t;
}

// A check box over the 1/0 field `campo`.
inline TDBCheckBox* Marca(TComponent* owner, TWinControl* parent, const std::string& nome, TDataSource* ds,
                          const std::string& campo, const std::string& legenda) {
  auto* c = NovoControleDados<TDBCheckBox>(owner, parent, nome, ds, campo);
  c->SetCaption(legenda);
  c->SetValueChecked("1");
  c->SetValueUnchecked("0");
  return c;
}

// A radio group over `campo`: each item's stored value and its text.
inline TDBRadioGroup* Opcoes(TComponent* owner, TWinControl* parent, const std::string& nome, TDataSource* ds,
                             const std::string& campo, const std::string& legenda,
                             std::initializer_list<std::pair<const char*, const char*>> itens, int colunas) {
  auto* g = NovoControleDados<TDBRadioGroup>(owner, parent, nome, ds, campo);
  g->SetCaption(legenda);
  g->SetColumns(colunas);
  for (const auto& [valor, texto] : itens) {
    g->Items().Add(texto);
    g->Values().Add(valor);
  }
  return g;
}

// The operators of the registry's searches, in their lists' order.
inline const char* const kOperadoresPesquisa[] = {"Contendo", "Iniciado", "Finalizado", "=", "<",
                                                  "<=", ">", ">=", "<>"};

// The condition of a search operator over the bound parameter `parametro`;
// `valor` gets the text to bind (with the LIKE wild cards of the first three).
inline std::string CondicaoPesquisa(const std::string& operador, const std::string& texto,
                                    const std::string& parametro, std::string& valor) {
  if (operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado") {
    valor = (operador == "Iniciado" ? "" : "%") + texto + (operador == "Finalizado" ? "" : "%");
    return "LIKE :" + parametro;
  }
  for (const char* op : kOperadoresPesquisa)
    if (operador == op) {
      valor = texto;
      return operador + " :" + parametro;
    }
  throw Exception("Operador de pesquisa inválido: " + operador);
}

// A column of `grid` over the field `campo`, titled `titulo`, `largura`
// points wide (0: the field's display width).
inline TColumn* NovaColuna(TDBGrid* grid, const std::string& campo, const std::string& titulo,
                           int largura = 0) {
  TColumn* col = grid->Columns().Add();
  col->SetFieldName(campo);
  col->Title().SetCaption(titulo);
  if (largura > 0) col->SetWidth(largura);
  return col;
}

// A borderless panel aligned in `parent` (below its tool bar), for controls
// placed by position: across the top, `altura` high, above a list that fills
// the rest, or filling what the tool bar leaves (alClient).
inline TPanel* Painel(TComponent* owner, TWinControl* parent, const std::string& name, TAlign align,
                      int altura = 0) {
  auto* p = NewChild<TPanel>(owner, parent, name);
  p->SetAlign(align);
  if (altura > 0) p->SetHeight(altura);
  p->SetBevelOuter(bvNone);
  return p;
}

// A search field with its label above it: the label at (left, top), the
// control 16 points below, `largura` wide; the label's accelerator focuses it.
inline void RotuloAcima(TLabel* rotulo, TWinControl* controle, int left, int top, int largura) {
  rotulo->SetBounds(left, top, largura, 15);
  rotulo->SetFocusControl(controle);
  controle->SetBounds(left, top + 16, largura, 21);
}

// Yes saves (the form stays when the save was refused: false or EAbort), No
// drops the pending edit (after `descarta`, when given), Cancel stays.
inline void PerguntaAoFechar(TDataSet* q, bool& CanClose, const std::function<bool()>& grava,
                             const std::function<void()>& descarta = {}) {
  if (!EmEdicao(q)) return;
  switch (Application()->MessageBox("Deseja gravar os dados?", "Mensagem", MB_ICONQUESTION | MB_YESNOCANCEL)) {
    case IDYES:
      try {
        if (!grava()) CanClose = false;
      } catch (const EAbort&) {
        CanClose = false;
      }
      break;
    case IDNO:
      if (descarta) descarta();
      q->Cancel();
      break;
    default: CanClose = false; break;
  }
}

// The tool bar of a kind form: the base form's "Novo", kept hidden (a kind
// row is made by the master, not here), then "Grava" and "Sair".
struct KindFormToolBar : ToolBarLayout {
  TSpeedButton* B_Novo = nullptr;
  TSpeedButton* B_Grava = nullptr;
  TSpeedButton* B_Sair = nullptr;
};
inline KindFormToolBar CreateKindFormToolBar(TForm* form) {
  KindFormToolBar bar;
  static_cast<ToolBarLayout&>(bar) = CreateToolBarLayout(form);
  bar.B_Novo = NewToolButton(form, bar.ToolBar1, "B_Novo", "&Novo");
  bar.B_Novo->SetVisible(false);
  bar.B_Novo->SetWidth(0);
  bar.B_Grava = NewToolButton(form, bar.ToolBar1, "B_Grava", "&Grava");
  bar.B_Sair = NewToolButton(form, bar.ToolBar1, "B_Sair", "&Sair");
  return bar;
}

// Below a kind form's tool bar: the party's code and name, read from the
// master's `entidade` source, then the form's pages filling the rest.
inline TPageControl* CreateKindFormPages(TForm* form, TDataSource* entidade) {
  auto* cabecalho = Painel(form, form, "pnlCabecalho", alTop, 30);
  NovoControle<TLabel>(form, cabecalho, "lblEntidade", "Entidade");
  NovoControleDados<TDBText>(form, cabecalho, "txtCodigoEntidade", entidade, "CODIGO_ENTIDADE");
  NovoControleDados<TDBText>(form, cabecalho, "txtNomeEntidade", entidade, "NOME");
  auto* pages = NewChild<TPageControl>(form, form, "PageControl1");
  pages->SetAlign(alClient);
  return pages;
}

// A label and the data-aware control of `campo` on one row of `pai`.
template <class T>
T* CampoEmLinha(TForm* form, TWinControl* pai, const std::string& nome, const std::string& rotulo,
                TDataSource* fonte, const std::string& campo) {
  auto* linha = NewChild<TRowPanel>(form, pai, "R_" + nome);
  NovoControle<TLabel>(form, linha, "L_" + nome, rotulo);
  return NovoControleDados<T>(form, linha, nome, fonte, campo);
}

// A check box over a 1/0 column.
inline TDBCheckBox* CaixaUmZero(TForm* form, TWinControl* pai, const std::string& nome, const std::string& legenda,
                                TDataSource* fonte, const std::string& campo) {
  auto* caixa = NewChild<TDBCheckBox>(form, pai, nome);
  caixa->SetCaption(legenda);
  caixa->SetDataSource(fonte);
  caixa->SetDataField(campo);
  caixa->SetValueChecked("1");
  caixa->SetValueUnchecked("0");
  return caixa;
}
