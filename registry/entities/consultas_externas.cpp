// The consult dialogs the master creates: the real ones unless a test
// installed others.
#include "registry/entities/consultas_externas.h"

TF_CEP* F_CEP = nullptr;
TF_SEFAZ* F_SEFAZ = nullptr;

namespace {
std::function<std::unique_ptr<TF_CEP>()> fabrica_cep;
std::function<std::unique_ptr<TF_SEFAZ>()> fabrica_sefaz;
}  // namespace

void InstalaConsultasExternas(std::function<std::unique_ptr<TF_CEP>()> cep,
                              std::function<std::unique_ptr<TF_SEFAZ>()> sefaz) {
  fabrica_cep = std::move(cep);
  fabrica_sefaz = std::move(sefaz);
}

std::unique_ptr<TF_CEP> CriaConsultaCEP() {
  return fabrica_cep ? fabrica_cep() : std::unique_ptr<TF_CEP>(NewForm<TF_CEP>(nullptr));
}

std::unique_ptr<TF_SEFAZ> CriaConsultaSEFAZ() {
  return fabrica_sefaz ? fabrica_sefaz() : std::unique_ptr<TF_SEFAZ>(NewForm<TF_SEFAZ>(nullptr));
}
