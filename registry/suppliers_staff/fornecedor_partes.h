// What the supplier form's dialogs share: F3 pressing a code's lookup
// button, the bold navy display texts, a code with its lookup and the name
// shown beside it, the first-generation lookup over a statement with bound
// values, a name read by its code, and the save of a dialog's own rows.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "core/lookup/f_pesquisa_global.h"
#include "platform/db/query.h"
#include "platform/forms/controls.h"
#include "platform/forms/graphics.h"
#include "platform/forms/keys.h"
#include "platform/rtl/variant.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

// F3 in `edit` presses `botao` while the button is enabled.
inline void TeclaF3(TWinControl* edit, TSpeedButton* botao) {
  edit->OnKeyDown = [botao](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3 && botao->Enabled()) botao->Click();
  };
}

// A display text in bold navy.
template <class T>
T* Destaque(T* controle) {
  controle->Font().SetStyle(fsBold);
  controle->Font().SetColor(clNavy);
  return controle;
}

// A button of a list's button row of the supplier form, `left` points in.
inline TSpeedButton* BotaoLista(TForm* form, TWinControl* pai, const std::string& nome, const std::string& legenda,
                                int left) {
  auto* b = NovoControle<TSpeedButton>(form, pai, nome, legenda);
  b->SetBounds(left, 4, 110, 25);
  return b;
}

inline bool CampoVazio(const TField* f) { return f->IsNull() || Trim(f->AsString()).empty(); }

// A label, its code edit with the lookup button and the name shown beside
// it, on one row of `pai`; F3 in the edit presses the button.
template <class Edit>
Edit* CodigoComPesquisa(TForm* form, TWinControl* pai, const std::string& nome, const std::string& rotulo,
                        const std::string& botao, TSpeedButton*& pesquisa, const std::string& texto,
                        TLabel*& nome_ao_lado) {
  auto* linha = NewChild<TRowPanel>(form, pai, "R_" + nome);
  NovoControle<TLabel>(form, linha, "L_" + nome, rotulo);
  auto* edit = NewChild<Edit>(form, linha, nome);
  pesquisa = NovoControle<TSpeedButton>(form, linha, botao, "...");
  nome_ao_lado = Destaque(NovoControle<TLabel>(form, linha, texto));
  TeclaF3(edit, pesquisa);
  return edit;
}

// `F_PesquisaGlobal` over `sql` with the values `valores` bound by name:
// column `resultado` of the chosen row, or Null when the user cancels.
inline Variant PesquisaGlobal(const std::string& sql, int resultado, bool palavra,
                              std::initializer_list<std::pair<const char*, Variant>> valores = {}) {
  TQuery* q = F_PesquisaGlobal->Query;
  q->Close();
  q->SQL().SetText(sql);
  for (const auto& [nome, valor] : valores) q->ParamByName(nome)->SetValue(valor);
  F_PesquisaGlobal->ResultField = resultado;
  F_PesquisaGlobal->WordSearch = palavra;
  return F_PesquisaGlobal->Open();
}

// The single column of `sql`'s first row for the bound values as text;
// empty when there is none.
inline std::string Nome(const std::string& sql, std::initializer_list<std::pair<const char*, Variant>> valores) {
  auto q = ConsultaCadastro(sql);
  for (const auto& [nome, valor] : valores) q->ParamByName(nome)->SetValue(valor);
  q->Open();
  return q->IsEmpty() ? std::string() : q->Fields(0)->AsString();
}

// Applies a dialog's own rows (a unit of work of their own): on a refusal
// the row goes back into edit and the refusal is raised again; otherwise the
// cache is cleared.
inline void AplicaDetalhe(TQuery* q) {
  try {
    q->ApplyUpdates();
  } catch (...) {
    try {
      if (q->State() == dsBrowse && !q->IsEmpty()) q->Edit();
    } catch (...) {
      // the refusal is the one to report
    }
    throw;
  }
  q->CommitUpdates();
}
