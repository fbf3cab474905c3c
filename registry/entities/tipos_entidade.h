// The nine kinds of party: their codes, names, register-right bits, the
// master's controls and the statements that tell whether a party has the kind
// and remove it. One table, in the order of the master's kinds area.
#pragma once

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
};

const TTipoEntidadeInfo& TipoEntidade(TTipo tipo);
const TTipoEntidadeInfo& TipoEntidade(int indice);
