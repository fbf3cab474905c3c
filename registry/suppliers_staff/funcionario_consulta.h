// The read of a person's row of KORVA_RH.FUNCIONARIO, shared by the third
// party and the employee forms: every column of the row, the party's address
// and documents, and the description of each code the row refers to (all
// outer joins but the company's).
#pragma once

#include <functional>
#include <string>

#include "platform/db/dataset.h"

// "SELECT <tag> <the row and its descriptions><colunas> FROM <the tables>
// <tabelas> WHERE <the joins> <condicoes>"; `colunas` and `tabelas` start
// with a comma when given, `condicoes` with "AND".
std::string SelectFuncionario(const std::string& tag, const std::string& colunas, const std::string& tabelas,
                              const std::string& condicoes);

// The companies a person's row is linked to (KORVA_RH.FUNCIONARIO_EMPRESA),
// with their names and CNPJ, for :CODIGO_FUNCIONARIO.
std::string SelectEmpresasFuncionario(const std::string& tag);

// Asks "Deseja excluir esta linha (<nome>)?" about the list's current row
// (message box "Mensagem", Yes/No); on Yes `sql` deletes it by its `chave1`
// and `chave2`. `reabre` reads the list again whatever the answer, also
// after a failure.
void ExcluiLinhaLista(TDataSet* lista, const char* nome, const std::string& sql, const char* chave1,
                      const char* chave2, const std::function<void()>& reabre);

// A field with nothing but blanks, or null.
bool CampoVazio(const TField* f);
// The first column of the first row `sql` reads with `chave` bound to
// :CHAVE; null when there is no row.
Variant ValorDaChave(const std::string& sql, const Variant& chave);
// A typed code as the lookups take it: a number, 0 when empty or not one.
Variant NumeroDigitado(const TField* f);
// The row's ID_ columns from the codes typed on the form (FPAS, marital
// status, the three nationalities, race, employment bond, schooling); null
// for an empty or unknown code.
void IdsDosCodigos(TDataSet* q);

// The refusal of a person's row whose party already has a row of the
// company: "O Funcionário: <code> - <name> já cadastrado para empresa ...!".
std::string MensagemFuncionarioJaCadastrado(TDataSet* q);
// The refusal of a numeric reference that `outro` (code, name) already holds.
std::string MensagemReferenciaCadastrada(TDataSet* q, TDataSet* outro);
