// What the customer form hands to the dialogs of its lists: the customer's
// code, its sales region and whether its party is active. The form keeps one
// and brings it up to date before it opens a dialog; the lists' queries read
// it when they give a new row its defaults.
#pragma once

#include <string>

#include "platform/rtl/sysutils.h"
#include "platform/rtl/variant.h"

struct TClienteAtual {
  Variant codigo_cliente;
  Variant regiao_venda;
  bool ativa = true;
};

// `sql` with each `:NOME` replaced by `valor` as a whole number (0 when null):
// for the lookups, whose statements take no bound values. Only numbers reach
// the text.
inline std::string ComNumero(std::string sql, const std::string& nome, const Variant& valor) {
  const std::string numero =
      std::to_string(static_cast<long long>(valor.IsNull() ? 0.0 : StrToFloatDef(VarToStr(valor), 0)));
  for (size_t p = sql.find(nome); p != std::string::npos; p = sql.find(nome, p + numero.size()))
    sql.replace(p, nome.size(), numero);
  return sql;
}
