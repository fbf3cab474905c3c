// The customer form's rows of fields.
#include "registry/customers/cliente_campos.h"

#include "platform/rtl/exceptions.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/entities/form_parts.h"

// Lays out edits bound to the customer record and finds them again by name. LinhaCliente builds a
// row and calls CampoCliente for each entry; EditCliente later searches the form for the same
// name, so names must be unique within it.
TDBEdit* CampoCliente(TF_Entidade2_Cliente* f, TWinControl* linha, const std::string& nome, const std::string& coluna,
                      int largura) {
  auto* e = NovoControleDados<TDBEdit>(f, linha, nome, f->dsCliente, coluna);
  e->SetWidth(largura);
  e->SetHeight(21);  // keeps its width in the row
  return e;
}

TRowPanel* LinhaCliente(TF_Entidade2_Cliente* f, TWinControl* pai, const std::string& nome,
                        std::initializer_list<TCampoCliente> campos) {
  auto* linha = NewChild<TRowPanel>(f, pai, nome);
  for (const TCampoCliente& c : campos) {
    // Tests the caption's first character, so "" means no label; a null pointer is not allowed.
    if (*c.legenda) NovoControle<TLabel>(f, linha, std::string("L_") + c.nome, c.legenda);
    CampoCliente(f, linha, c.nome, c.coluna, c.largura);
  }
  return linha;
}

TDBEdit* EditCliente(const TF_Entidade2_Cliente* f, const std::string& nome) {
  // A missing component and one that is not a TDBEdit both give null here and raise the same
  // error.
  auto* e = dynamic_cast<TDBEdit*>(f->FindComponent(nome));
  if (!e) throw Exception("Campo inexistente: " + nome);
  return e;
}
