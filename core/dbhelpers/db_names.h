// Names that the database helpers put into SQL text: table, column and
// sequence names written by calling code. Only plain identifiers pass
// (letters, digits, "_", "$", "#", at most one schema dot, a letter first in
// each part); anything else is refused before a statement is built, so no
// outside text can change what a statement does. Values never come here: they are bound.
#pragma once

#include <string>
#include <vector>

namespace dbhelpers {

// True for "KORVA_VEN.ENTIDADE", "ENTIDADE", "USER#"; false for "", "a.b.c",
// "t;drop", "t--", quoted or blank-padded names.
bool IsPlainSqlName(const std::string& name);

// Raises Exception("Nome de <what> inválido: '<name>'") unless IsPlainSqlName.
void CheckPlainSqlName(const std::string& name, const std::string& what);

// A column list of a lookup: "*" or plain names separated by commas (blanks
// around each name allowed). Raises as CheckPlainSqlName otherwise.
void CheckSqlColumnList(const std::string& columns, const std::string& what);

// The lines of the lookup statement of PegaValorCampo / PegaRegistro:
// "SELECT <Campo> FROM <Tabela> WHERE <CampoChave> = :1" and, only for a
// non-empty condition, "AND (<Condicao>)". The names are checked; the
// condition is SQL text of the calling code and goes in as written: callers
// must never build it from user input.
std::vector<std::string> LookupStatement(const std::string& Tabela, const std::string& Campo,
                                         const std::string& CampoChave,
                                         const std::string& Condicao);

}  // namespace dbhelpers
