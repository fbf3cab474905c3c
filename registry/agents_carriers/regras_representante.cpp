/*
 * Decides whether a sales agent's data is acceptable, from values the caller has already read.
 * Each rule returns std::nullopt when the values pass, or a refusal built by Recusa with the
 * message and, where one field is to blame, that field's name. Inside a rule the tests run in
 * order and the first that fails gives the answer. The rules share no state and do not call one
 * another, so their order is the caller's choice.
 */
#include "registry/agents_carriers/regras_representante.h"

#include <cmath>
#include <map>

namespace {

// Blank means empty or spaces alone: "" and "   " are blank, while a tab counts as filled.
bool Vazio(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

}  // namespace

TRegra RegraTipoAgente(const std::string& novo, bool recebe_comissao_equipe, const std::string& tipo_comissao_equipe) {
  if (novo == "G" || novo == "S") return std::nullopt;
  if (recebe_comissao_equipe)
    return Recusa("Não é Permitido alterar o Tipo do Agente quando o Parâmetro \"Recebe Comissão por Equipe\" "
                  "estiver marcado. !",
                  {}, mtWarning);
  // "0" counts as no type here, like a blank: "0" lets the change through, "12" refuses it.
  if (!Vazio(tipo_comissao_equipe) && tipo_comissao_equipe != "0")
    return Recusa("Não é Permitido alterar o Tipo do Agente quando o Parâmetro \"Tipo Comissão\" do grupo "
                  "\"Recebe Comissão por Equipe\" for informado. !",
                  {}, mtWarning);
  return std::nullopt;
}

TRegra RegraComissaoEquipe(bool grupo_visivel, bool recebe, const std::string& tipo_comissao_equipe,
                           const std::string& composicao) {
  if (grupo_visivel && recebe) {
    if (Vazio(tipo_comissao_equipe))
      return Recusa("É necessário informar o Tipo de Comissão referente a Comissão por Equipe!",
                    "ID_TIPO_COMISSAO_EQUIPE", mtWarning);
    // The comparison is exact, so an empty `composicao` is refused like a wrong one.
    if (composicao != "S")
      return Recusa("O Tipo Comissão por Equipe informado não é do Tipo Método Apuração Padrão! Informe outro Tipo "
                    "Comissão que seja do Tipo Método Apuração Padrão.",
                    "ID_TIPO_COMISSAO_EQUIPE", mtWarning);
  }
  // The opposite case of the block above. With the group hidden neither runs, so values the user
  // cannot see are not refused.
  if (grupo_visivel && !recebe && !Vazio(tipo_comissao_equipe))
    return Recusa("É necessário marcar o parâmetro \"Recebe Comissão por Equipe\" quando o \"Tipo Comissão\" for "
                  "informado!",
                  "RECEBE_COMISSAO_EQUIPE", mtWarning);
  return std::nullopt;
}

TRegra RegraGerente(bool informado, const std::string& tipo_gerente) {
  // With no manager given the type is not looked at. A given code that finds no agent comes with
  // an empty type and is refused below.
  if (!informado || tipo_gerente == "S" || tipo_gerente == "G") return std::nullopt;
  return Recusa("ATENÇÃO: O Gerente deve ser um Agente do Tipo \"Supervisor\" ou \"Gerente\"", "CODIGO_GERENTE",
                mtWarning);
}

TRegra RegraContaContabil(const std::optional<TContaAgente>& conta) {
  // Must stay first: the next two tests dereference `conta`.
  if (!conta) return Recusa("Conta Contábil não cadastrada!", "NUMERO_CONTA");
  if (!conta->ativa) return Recusa("Conta Contábil informada está desativada!", "NUMERO_CONTA");
  if (conta->filhos > 0) return Recusa("A conta contábil não é do último nível !", "NUMERO_CONTA");
  return std::nullopt;
}

TRegra RegraCodigoAgente(const std::string& codigo, bool usado_por_outro) {
  if (!usado_por_outro) return std::nullopt;
  return Recusa("O código " + codigo + " já é o código de outro agente! O agente não pode ser gravado com esse "
                "código; verifique o cadastro do outro agente.",
                {}, mtWarning);
}

TRegra RegraCriteriosPagamento(const std::vector<TCriterioPagamento>& criterios) {
  // Summed in a pass of its own, because the rows of one company may be scattered through the
  // list.
  std::map<std::string, double> totais;
  for (const TCriterioPagamento& c : criterios) totais[c.empresa] += c.percentual;
  // Cents: 33.33 + 33.33 + 33.34 is 100.
  for (const TCriterioPagamento& c : criterios) {
    // Rounding to whole hundredths absorbs the error of adding doubles: a sum of 99.9999999
    // becomes 10000 and passes, 99.99 becomes 9999 and is refused.
    const double total = std::round(totais[c.empresa] * 100.0);
    if (total > 10000.0) return Recusa("O Percentual Pagamento não pode ser maior que 100%", {}, mtInformation);
    if (total < 10000.0) return Recusa("O Percentual Pagamento não pode ser menor que 100%", {}, mtInformation);
  }
  // An empty list also ends here: no criteria is no refusal.
  return std::nullopt;
}

TRegra RegraRegiaoObrigatoria(bool exige, bool possui_setor, bool excluiu_regiao) {
  if (!exige || possui_setor || excluiu_regiao) return std::nullopt;
  return Recusa("É necessário o Agente possuir um Setor/Região de Venda!!!", {}, mtInformation);
}

TRegra RegraAgrupamentoObrigatorio(bool exige, bool possui_agrupamento) {
  if (!exige || possui_agrupamento) return std::nullopt;
  return Recusa("É necessário definir o Tipo do Agente (Atacado ou Varejo)!!!", {}, mtInformation);
}

TRegra RegraVinculoRepetido(bool repetido, const std::string& mensagem, const std::string& campo) {
  if (!repetido) return std::nullopt;
  return Recusa(mensagem, campo, mtInformation);
}

TRegra RegraCriterioFornecedor(bool fornecedor) {
  if (fornecedor) return std::nullopt;
  return Recusa("Entidade não cadastrada como Fornecedor!", "CODIGO_ENTIDADE", mtInformation);
}
