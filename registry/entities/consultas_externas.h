// The postal-code and state tax-registry consults as the entity master and the
// kind forms call them: the shared dialogs F_CEP (TF_CEP, f_cep.h) and F_SEFAZ
// (TF_SEFAZ, f_sefaz.h), made by the master through the factories below, and
// the customer consult of the master's mode Consulta (consulta_sefaz_cliente.h).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "registry/entities/consulta_sefaz_cliente.h"
#include "registry/entities/f_cep.h"
#include "registry/entities/f_sefaz.h"

enum class TTipoConsulta { Cadastro, Consulta, Pesquisa, ConsultaParcial };

extern TF_CEP* F_CEP;
extern TF_SEFAZ* F_SEFAZ;

// Installs other makers of the dialogs (tests); empty ones restore the real dialogs.
void InstalaConsultasExternas(std::function<std::unique_ptr<TF_CEP>()> cep,
                              std::function<std::unique_ptr<TF_SEFAZ>()> sefaz);
std::unique_ptr<TF_CEP> CriaConsultaCEP();
std::unique_ptr<TF_SEFAZ> CriaConsultaSEFAZ();
