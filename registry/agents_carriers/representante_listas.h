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

class TDataSet;

enum class TAdicaoAgente { Nenhuma, Lote, Dialogo, Pesquisa };
enum class TDialogoAgente { Nenhum, Regiao, Linha, Especie, Suplente, Categoria, Criterio };
// When an operation first saves the agent record (the preamble): always,
// never, or only a record not stored yet (new, or no row at all).
enum class TPreambuloAgente { Sempre, Nunca, SoNovo };
enum class TVerificacaoAgente { Nenhuma, Categoria, Linha, Regiao, Especie, Criterio };

struct TListaAgenteDef {
  const char* query = "";   // component names of the data set, its source and grid
  bool ordena = false;      // a click on a column title orders the list by it
  bool menu = false;        // the grid's pop-up menu: "Adiciona" (Insert), "Exclui" (Ctrl+Del)
  const char* fonte = "";
  const char* grade = "";
  const char* aba = "";     // the tab sheet (or group) that holds it
  const char* select = "";  // the agent's rows (:CODIGO_REPRESENTANTE)
  const char* tabela = "";  // the link table written; empty: read only
  const char* chave = "";
  const char* sequencia = "";
  std::vector<const char*> colunas = {};  // written columns
  std::vector<std::pair<const char*, const char*>> colunas_grade = {};  // field, title
  std::vector<std::pair<const char*, const char*>> formatos = {};       // field, display format
  TAdicaoAgente adicao = TAdicaoAgente::Nenhuma;
  TDialogoAgente dialogo = TDialogoAgente::Nenhum;
  // Lookup adds: the registry rows not yet linked, the chosen column and the
  // link column it fills.
  const char* pesquisa = "";
  int resultado = 1;
  int padrao = 1;
  const char* campo_pesquisa = "";
  // A lookup that returns a code: the key read by it (:CODIGO) and the link
  // column that takes the key.
  const char* chave_pesquisa = "";
  const char* campo_chave_pesquisa = "";
  bool modifica = false;
  bool exclui = false;
  // The preamble of each operation.
  TPreambuloAgente preambulo_adiciona = TPreambuloAgente::Sempre;
  TPreambuloAgente preambulo_modifica = TPreambuloAgente::Sempre;
  TPreambuloAgente preambulo_exclui = TPreambuloAgente::Sempre;
  // The delete is the detail dialog's own (its base's question and save).
  bool exclui_pelo_dialogo = false;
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

// Display formats of `q`'s fields (field, format), kept across its opens. A
// number format that groups thousands edits without the grouping.
void FormataCampos(TDataSet* q, const std::vector<std::pair<const char*, const char*>>& formatos);

// The twelve lists, in the order the form declares them.
const std::vector<TListaAgenteDef>& ListasAgente();
