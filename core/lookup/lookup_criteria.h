// The search criterion of the lookup dialogs: the operator lists, the column
// expression by case option, the comparison text with its bound value, the
// first generation's :WordSearch pattern, and the marker lines of a wrapped
// statement. What the user types only ever becomes a bound value: columns
// must come from the dialog's own list and operators from its own list,
// anything else is refused. Forms and queries belong to the dialogs.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/classes.h"

// The style argument of the lookup dialogs.
enum pgStyle { pgSingle, pgWordSearch };

inline constexpr const char* kMarcaWhere = "/* Clausula WHERE */";
inline constexpr const char* kMarcaOrderBy = "/* Clausula ORDER BY */";

// The operators offered, in each dialog's own order.
const std::vector<std::string>& OperadoresPesquisa2();  // "Contendo" first
const std::vector<std::string>& OperadoresPesquisa5();  // "Iniciado" first

// The case options of the search panel.
enum class OpcaoCaixa { Maiusculas, Minusculas, Identico };

// A column name written as a quoted identifier: "NAME" with inner double
// quotes doubled, so no name can leave the quotes.
std::string NomeCitado(const std::string& name);

// The comparison of a search: `texto` goes into the statement (it names the
// parameter :valor), `valor` is bound to that parameter.
struct CriterioBusca {
  std::string texto;
  std::string valor;
};

// The comparison for `operador` (one of the nine of the lists; Exception
// otherwise) and the user's `valor` (trimmed). The LIKE operators put "%"
// around the text; a "%" or "_" the user types is a wildcard too. The value
// is always bound, never part of the statement.
CriterioBusca MontaCriterio(const std::string& operador, const std::string& valor);

// The column expression and the value as the case option makes them:
// Upper / Lower of the column with the value converted, or both as they are.
std::string ExpressaoColuna(OpcaoCaixa opcao, const std::string& coluna);
std::string ValorConforme(OpcaoCaixa opcao, const std::string& valor);

// Refuses (Exception) a column that is not one of `colunas`.
void ConfereColuna(const std::string& coluna, const TStringList& colunas);
// Refuses (Exception) an operator that is not one of `operadores`.
void ConfereOperador(const std::string& operador, const std::vector<std::string>& operadores);

// The first generation's search: modes and pattern of :WordSearch.
enum class ModoPalavra { Conteudo, IniciadoPor, FinalizadoPor };
// The text upper-cased and trimmed, with "%" around it as the mode says.
std::string PadraoWordSearch(ModoPalavra modo, const std::string& texto);

// Index of the last line holding `marca`, or -1.
int UltimaLinhaCom(const TStringList& sql, const std::string& marca);
