// Building the lookup dialogs' search criterion from the user's choices.
#include "core/lookup/lookup_criteria.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

// Turns the user's choices of column, operator, case and text into pieces of a search condition. A
// dialog first checks the column and operator against its lists, then takes the column expression
// from ExpressaoColuna and the comparison from MontaCriterio, whose value ValorConforme has put in
// the matching case. The functions keep no state apart from the two constant lists, which are
// built on first use.
const std::vector<std::string>& OperadoresPesquisa2() {
  static const std::vector<std::string> list{"Contendo", "Iniciado", "Finalizado", "=", "<",
                                             "<=",       ">",        ">=",         "<>"};
  return list;
}

// The order matters beyond display: a dialog's default operator is a position in this list.
const std::vector<std::string>& OperadoresPesquisa5() {
  static const std::vector<std::string> list{"Iniciado", "Finalizado", "Contendo", "=", "<",
                                             "<=",       ">",          ">=",       "<>"};
  return list;
}

std::string NomeCitado(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    // Doubling keeps an inner quote part of the name: A"B becomes "A""B".
    if (c == '"') out += '"';
  }
  return out + "\"";
}

CriterioBusca MontaCriterio(const std::string& operador, const std::string& valor) {
  // Trimmed before the "%" signs are added, so blanks around the text do not become part of the
  // pattern.
  const std::string v = Trim(valor);
  const std::string like = "LIKE :valor";
  if (operador == "Contendo") return {like, "%" + v + "%"};
  if (operador == "Iniciado") return {like, v + "%"};
  if (operador == "Finalizado") return {like, "%" + v};
  static const char* const comparisons[] = {"=", "<", "<=", ">", ">=", "<>"};
  // Whole texts are compared, so "<" cannot be taken for "<=". For ">=" the result is ">= :valor"
  // with the trimmed value.
  for (const char* op : comparisons)
    if (operador == op) return {operador + " :valor", v};
  throw Exception("Operador de pesquisa inválido: \"" + operador + "\"");
}

std::string ExpressaoColuna(OpcaoCaixa opcao, const std::string& coluna) {
  switch (opcao) {
    case OpcaoCaixa::Maiusculas: return "Upper(" + NomeCitado(coluna) + ")";
    case OpcaoCaixa::Minusculas: return "Lower(" + NomeCitado(coluna) + ")";
    case OpcaoCaixa::Identico: break;
  }
  return NomeCitado(coluna);
}

// Needs the same opcao as ExpressaoColuna; otherwise an upper-cased column would be compared with
// text in another case.
std::string ValorConforme(OpcaoCaixa opcao, const std::string& valor) {
  switch (opcao) {
    case OpcaoCaixa::Maiusculas: return AnsiUpperCase(valor);
    case OpcaoCaixa::Minusculas: return AnsiLowerCase(valor);
    case OpcaoCaixa::Identico: break;
  }
  return valor;
}

// The match is exact, case included, and an empty name is refused even if the list holds an empty
// entry.
void ConfereColuna(const std::string& coluna, const TStringList& colunas) {
  const auto& lines = colunas.Lines();
  if (coluna.empty() || std::find(lines.begin(), lines.end(), coluna) == lines.end())
    throw Exception("Campo de pesquisa inválido: \"" + coluna + "\"");
}

void ConfereOperador(const std::string& operador, const std::vector<std::string>& operadores) {
  if (std::find(operadores.begin(), operadores.end(), operador) == operadores.end())
    throw Exception("Operador de pesquisa inválido: \"" + operador + "\"");
}

std::string PadraoWordSearch(ModoPalavra modo, const std::string& texto) {
  // Upper case is applied in all modes: "ana" gives "%ANA%", "ANA%" or "%ANA".
  const std::string w = AnsiUpperCase(Trim(texto));
  switch (modo) {
    case ModoPalavra::Conteudo: return "%" + w + "%";
    case ModoPalavra::IniciadoPor: return w + "%";
    case ModoPalavra::FinalizadoPor: break;
  }
  return "%" + w;
}

int UltimaLinhaCom(const TStringList& sql, const std::string& marca) {
  // Searched from the end because the dialog's markers follow the caller's statement, which may
  // contain the same text.
  for (int i = sql.Count() - 1; i >= 0; --i)
    if (sql[i].find(marca) != std::string::npos) return i;
  return -1;
}
