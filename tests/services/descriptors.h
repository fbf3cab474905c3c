// Looking up what the generated descriptors say, for the binding tests.
#pragma once

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/soap/remotable.h"
#include "platform/soap/soap_registry.h"
#include "services/cargo/cargo_types.h"
#include "services/registration.h"

// The descriptor of field `nome` of a contract; throws when it has none.
inline const TCampoInfo& Campo(const TContratoInfo& contrato, const std::string& nome) {
  for (size_t i = 0; i < contrato.quantidade_campos; ++i)
    if (nome == contrato.campos[i].nome) return contrato.campos[i];
  throw std::runtime_error(std::string("no field ") + contrato.nome + "." + nome);
}

// The data-contract namespace of a dotted name.
inline std::string Uri(const std::string& dotted) { return cargo::kContractsNamespace + dotted; }

// The namespace of a registration's option text, "" when it names none.
inline std::string NamespaceDaOpcao(const std::string& opcao) {
  const std::string prefixo = "[Namespace=\"";
  if (opcao.rfind(prefixo, 0) != 0) return "";
  return opcao.substr(prefixo.size(), opcao.find('"', prefixo.size()) - prefixo.size());
}

// The contracts, arrays and enumerations an interface's operations reach
// through their parameters and results, contract fields and list elements.
inline std::set<const TTipoInfo*> Alcancaveis(const TDescricaoInterface& interface) {
  std::set<const TTipoInfo*> alcancados;
  std::vector<const TTipoInfo*> pendentes;
  auto visita = [&](const TTipoInfo* tipo) {
    if (tipo && alcancados.insert(tipo).second) pendentes.push_back(tipo);
  };
  for (size_t i = 0; i < interface.quantidade_operacoes; ++i) {
    const TOperacaoInfo& operacao = interface.operacoes[i];
    for (size_t j = 0; j < operacao.quantidade_parametros; ++j)
      visita(operacao.parametros[j].tipo_info);
    if (operacao.resultado) visita(operacao.resultado->tipo_info);
  }
  while (!pendentes.empty()) {
    const TTipoInfo* tipo = pendentes.back();
    pendentes.pop_back();
    if (tipo->genero == TGeneroTipo::Array) {
      visita(static_cast<const TArrayInfo*>(tipo)->elemento_info);
    } else if (tipo->genero == TGeneroTipo::Contrato) {
      const auto* contrato = static_cast<const TContratoInfo*>(tipo);
      for (size_t k = 0; k < contrato->quantidade_campos; ++k) {
        if (!contrato->campos[k].tipo_info && contrato->campos[k].tipo >= TTipoCampo::Enumeracao)
          throw std::runtime_error(std::string("no descriptor for ") + contrato->nome + "." +
                                   contrato->campos[k].nome);
        visita(contrato->campos[k].tipo_info);
      }
    }
  }
  return alcancados;
}

// The interfaces every binding registers, in the order of their load.
inline std::vector<std::string> InterfacesNaOrdemDeCarga() {
  TInvokableClassRegistry invocacao;
  TRemotableTypeRegistry tipos;
  RegistraServicosEm(invocacao, tipos);
  std::vector<std::string> interfaces;
  for (const TChamadaRegistro& chamada : invocacao.Chamadas())
    if (chamada.rotina == "RegisterInterface") interfaces.push_back(chamada.argumentos[0]);
  return interfaces;
}
