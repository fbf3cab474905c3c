// The order in which contracts are destroyed, for the ownership tests: each
// contract as its base destructor runs, by the label it was given or else by
// its type's own name.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/soap/remotable.h"

class DestructionLog : public ::testing::Test {
 protected:
  void SetUp() override {
    destruidos_.clear();
    rotulos_.clear();
    DefineObservadorDestruicao(&Registra);
  }
  void TearDown() override { DefineObservadorDestruicao(nullptr); }

 public:
  static void Rotula(const TRemotable* contrato, const std::string& rotulo) {
    rotulos_[contrato] = rotulo;
  }
  // A new contract known in the log as `rotulo`.
  template <class C>
  static C* Novo(const std::string& rotulo) {
    auto* contrato = new C;
    Rotula(contrato, rotulo);
    return contrato;
  }

  static inline std::vector<std::string> destruidos_;

 private:
  static void Registra(const TRemotable& contrato) {
    auto it = rotulos_.find(&contrato);
    destruidos_.push_back(it == rotulos_.end() ? contrato.Info().nome : it->second);
    if (it != rotulos_.end()) rotulos_.erase(it);
  }
  static inline std::map<const TRemotable*, std::string> rotulos_;
};
