// Looking up what the generated descriptors say, for the binding tests.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/soap/remotable.h"
#include "services/cargo/cargo_types.h"

// The descriptor of field `nome` of a contract; throws when it has none.
inline const TCampoInfo& Campo(const TContratoInfo& contrato, const std::string& nome) {
  for (size_t i = 0; i < contrato.quantidade_campos; ++i)
    if (nome == contrato.campos[i].nome) return contrato.campos[i];
  throw std::runtime_error(std::string("no field ") + contrato.nome + "." + nome);
}

// The data-contract namespace of a dotted name.
inline std::string Uri(const std::string& dotted) { return cargo::kContractsNamespace + dotted; }
