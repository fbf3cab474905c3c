// Settings of the installation that the code must not hold: service
// addresses, shared authentication values, the file of trusted certificate
// authorities. A setting "chave" is read from the environment variable
// QUILLET_CHAVE (in capitals) and otherwise from the configuration files of
// role_password.h ("chave=valor"). Values are never logged or shown.
#pragma once

#include <string>

// The value, or empty when the setting is absent.
std::string ConfiguracaoInstalacao(const std::string& chave);
