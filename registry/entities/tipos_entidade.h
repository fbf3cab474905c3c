// The nine kinds of party: their codes, names, register-right bits, the
// master's controls and the statements that tell whether a party has the kind
// and remove it. One table, in the order of the master's kinds area; with
// the kinds' ids and the user's register rights read from the database.
#pragma once

#include <array>
#include <cstdint>
#include <string>

inline constexpr int kTiposEntidade = 9;

enum class TTipo {
  Assessor, Cliente, Fornecedor, Funcionario, Pecuarista, Representante, Transportadora,
  Cooperado, Terceiro
};

struct TTipoEntidadeInfo {
  TTipo tipo;
  const char* nome;        // column of Q_Parametro_Setup, kind name
  int codigo;              // CODIGO_TIPO_ENTIDADE
  unsigned bit;            // in TiposPermitidos
  const char* check_box;   // cb...
  const char* radio;       // rb...
  const char* legenda;     // caption of the radio button
  const char* consulta;    // rows when the party has the kind (:ID_ENTIDADE, :ID_TIPO_ENTIDADE)
  const char* pergunta;    // question of the removal
  const char* exclusao;    // removal of the kind row (:ID_ENTIDADE)
  const char* exclusao_entidade;  // what the removal resets in the party row (:ID_ENTIDADE); may be null
};

const TTipoEntidadeInfo& TipoEntidade(TTipo tipo);
const TTipoEntidadeInfo& TipoEntidade(int indice);

class TQuery;
class Variant;

// Removes the kind `tipo` from the party `id_entidade`: its kind rows, its
// relation row (the kind's id `id_tipo`) and what the kind resets in the
// party row.
void ExcluiTipoDaEntidade(TTipo tipo, const Variant& id_entidade, int64_t id_tipo);

// Opens `consulta` (a kind's `consulta`) for the party `id_entidade` and the
// kind's id `id_tipo`.
void AbreConsultaTipo(TQuery& consulta, const Variant& id_entidade, int64_t id_tipo);

// The id of each kind in KORVA_VEN.TIPO_ENTIDADE, in the table's order.
using TIdsTipos = std::array<int64_t, kTiposEntidade>;

// The ids by the kinds' fixed codes (`Q_Parametro_Setup`): every kind's, or,
// when a code is missing, only the third party's (the others 0).
TIdsTipos LeIdsTipos();
// When an id is 0: Exception naming a kind whose code is missing (its rows
// would get the id 0).
void ExigeIdsTipos(const TIdsTipos& ids);
// The kinds the user may register (their `bit`s): his setup rows with the
// register or the full right.
unsigned LeTiposPermitidos(const TIdsTipos& ids);
