// A form of the tests' own that hosts the sales agent's customers tab: a
// page control filling it with the tabs "Clientes" and "Histórico Bloqueio".
#pragma once

#include <string>

#include "core/forms/global_form5.h"
#include "core/library/library_globals.h"
#include "platform/forms/forms.h"
#include "platform/forms/page_controls.h"

struct TFormularioClientes {
  TForm* form = nullptr;
  TPageControl* paginas = nullptr;
  TTabSheet* clientes = nullptr;
  TTabSheet* bloqueio = nullptr;
};

inline TFormularioClientes FormularioClientes(const std::string& nome) {
  TFormularioClientes f;
  f.form = NewForm<TForm>(LibraryApplication());
  f.form->SetName(nome);
  f.paginas = NewChild<TPageControl>(f.form, f.form, "PageControl1");
  f.paginas->SetAlign(alClient);
  auto aba = [&f](const char* name, const char* caption) {
    auto* t = new TTabSheet(f.form);
    t->SetName(name);
    t->SetCaption(caption);
    t->SetPageControl(f.paginas);
    return t;
  };
  f.clientes = aba("tsClientes", "Clientes");
  f.bloqueio = aba("tsBloqueio", "Histórico Bloqueio");
  return f;
}
