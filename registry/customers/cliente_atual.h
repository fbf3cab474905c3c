// What the customer form hands to the dialogs of its lists: the customer's
// code, its sales region and whether its party is active. The form keeps one
// and brings it up to date before it opens a dialog; the lists' queries read
// it when they give a new row its defaults.
#pragma once

#include <string>

#include "platform/rtl/sysutils.h"
#include "platform/rtl/variant.h"
#include "registry/entities/consulta.h"

struct TClienteAtual {
  Variant codigo_cliente;
  Variant regiao_venda;
  bool ativa = true;
};

