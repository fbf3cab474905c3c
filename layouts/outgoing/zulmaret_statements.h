// The fixed statements of the Zulmaret layouts (zulmaret_statements.cpp).
// The header SELECT ends in its WHERE conditions: the print sequence appends
// the validated key list and the order clause.
#pragma once

#include <string>

const std::string& TextoCabecalhoZulmaret();
const std::string& TextoCabecalhoZulmaretNovo();  // also CNPJ_PR
std::string TextoTipoPessoaZulmaret();
std::string TextoTituloZulmaret();
