// The sales agent's linked lists as one table: a row per list with its data
// set (select, link table, key and sequence), its grid, how a row is added
// (a dialog, a lookup, in place), whether it is modified and deleted, the
// check of a posted row and its "Adicionar Todas" (the registry rows not yet
// linked and the values a new link takes).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/variant.h"

enum class TAdicaoAgente { Nenhuma, Lote, Dialogo, Pesquisa };
enum class TDialogoAgente { Nenhum, Regiao, Linha, Especie, Suplente, Categoria, Criterio };
enum class TVerificacaoAgente { Nenhuma, Categoria, Linha, Regiao, Especie, Criterio };

struct TListaAgenteDef {
  const char* query = "";   // component names of the data set, its source and grid
  bool ordena = false;      // a click on a column title orders the list by it
  const char* fonte = "";
  const char* grade = "";
  const char* aba = "";     // the tab sheet (or group) that holds it
  const char* select = "";  // the agent's rows (:CODIGO_REPRESENTANTE)
  const char* tabela = "";  // the link table written; empty: read only
  const char* chave = "";
  const char* sequencia = "";
  std::vector<const char*> colunas = {};  // written columns
  std::vector<std::pair<const char*, const char*>> colunas_grade = {};  // field, title
  TAdicaoAgente adicao = TAdicaoAgente::Nenhuma;
  TDialogoAgente dialogo = TDialogoAgente::Nenhum;
  // Lookup adds: the registry rows not yet linked, the chosen column and the
  // link column it fills.
  const char* pesquisa = "";
  int resultado = 1;
  int padrao = 1;
  const char* campo_pesquisa = "";
  bool modifica = false;
  bool exclui = false;
  const char* pergunta_exclusao = "Deseja excluir registro?";
  TVerificacaoAgente verificacao = TVerificacaoAgente::Nenhuma;
  // "Adicionar Todas": its question, the keys of the registry rows to link
  // (:CODIGO_REPRESENTANTE), the link column that takes each key and the
  // constant values of every new link.
  const char* pergunta_todas = "";
  const char* todas = "";
  const char* campo_todas = "";
  std::vector<std::pair<const char*, double>> valores_todas = {};
};

// `sql` with each :CODIGO_REPRESENTANTE replaced by the agent's code (a
// number read from the database), for the lookups, which take no parameters.
std::string ComCodigoAgente(std::string sql, const Variant& codigo);

// The twelve lists, in the order the form declares them.
const std::vector<TListaAgenteDef>& ListasAgente();
