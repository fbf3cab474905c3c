// The sales agent's rules: values in, refusal out. The agent form reads the
// values (asking the database where a rule needs it) and shows the refusal.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/forms/refusal.h"

// A change of the agent type to `novo`: only supervisors ("S") and managers
// ("G") keep the team commission, so another type is refused while the team
// commission is marked or its type is filled.
TRegra RegraTipoAgente(const std::string& novo, bool recebe_comissao_equipe, const std::string& tipo_comissao_equipe);

// The team commission before the record is posted: with the team group shown
// and "Recebe Comissão por Equipe" marked, a team commission type of the
// standard method ("S") is required; a type filled needs the mark.
TRegra RegraComissaoEquipe(bool grupo_visivel, bool recebe, const std::string& tipo_comissao_equipe,
                           const std::string& composicao);

// The agent's manager: `tipo_gerente` is the type of the agent whose code was
// given (empty when there is none); only "S" and "G" may manage.
TRegra RegraGerente(bool informado, const std::string& tipo_gerente);

// An accounting account by its number, as found (nothing when not registered).
struct TContaAgente {
  bool ativa = true;
  int filhos = 0;
};
TRegra RegraContaContabil(const std::optional<TContaAgente>& conta);

// The agent code a new record takes: the party's code, unless another
// party's agent already holds it.
TRegra RegraCodigoAgente(const std::string& codigo, bool usado_por_outro);

// The commission payment criteria of the agent, in list order: the
// criteria of each company must total exactly 100 %.
struct TCriterioPagamento {
  std::string empresa;
  double percentual = 0;
};
TRegra RegraCriteriosPagamento(const std::vector<TCriterioPagamento>& criterios);

// What the company asks of every agent (KORVA_VEN.PARAMETROS): a sector or
// region (unless the user removed one in this opening) and the wholesale or
// retail choice.
TRegra RegraRegiaoObrigatoria(bool exige, bool possui_setor, bool excluiu_regiao);
TRegra RegraAgrupamentoObrigatorio(bool exige, bool possui_agrupamento);

// A link row whose registry row the agent already has.
TRegra RegraVinculoRepetido(bool repetido, const std::string& mensagem, const std::string& campo);

// The payee of a commission payment criterion must be a supplier.
TRegra RegraCriterioFornecedor(bool fornecedor);
