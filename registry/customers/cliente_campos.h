// The rows of fields the customer form's pages are laid out in: each field
// an edit of the customer record, with its label before it.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/forms/db_controls.h"
#include "platform/forms/std_controls.h"

class TF_Entidade2_Cliente;

struct TCampoCliente {
  const char* legenda;  // the label's caption; empty: no label
  const char* nome;     // the edit; its label is "L_" + this name
  const char* coluna;
  int largura;
};

// An edit of the customer record in the row `linha`, `largura` wide.
TDBEdit* CampoCliente(TF_Entidade2_Cliente* f, TWinControl* linha, const std::string& nome, const std::string& coluna,
                      int largura);

// A row named `nome` in `pai` holding `campos` in order.
TRowPanel* LinhaCliente(TF_Entidade2_Cliente* f, TWinControl* pai, const std::string& nome,
                        std::initializer_list<TCampoCliente> campos);

// The edit of the form named `nome` (laid by LinhaCliente).
TDBEdit* EditCliente(const TF_Entidade2_Cliente* f, const std::string& nome);
