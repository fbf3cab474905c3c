// The global database helper routines of the plug-in core: one value or row
// of a table by key, one column of the configuration, the next value of a
// sequence, the session company, user and clock, company data, rights of
// roles, and the form helpers that switch controls and load pictures.
// Each routine runs its own query on the alias "Data_Base" and frees it.
// Table, column and sequence names passed by calling code must be plain
// identifiers (letters, digits, "_", "$", "#", one schema dot); anything
// else is refused before any SQL is built. Values are always bound.
#pragma once

#include <memory>
#include <string>

#include "platform/db/dataset.h"
#include "platform/db/params.h"
#include "platform/forms/controls.h"
#include "platform/forms/std_controls.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/variant.h"

std::string NomeDaEmpresa(double Codigo);
std::unique_ptr<TPicture> LogotipoEmpresa();  // none (nullptr) when no logo or on failure
std::string UsuarioAtual();
Variant PegaValorCampo(const std::string& Tabela, const std::string& Campo,
                       const std::string& CampoChave, const std::string& Condicao,
                       const Variant& Chave);
std::unique_ptr<TParams> PegaRegistro(const std::string& Tabela, const std::string& Campo,
                                      const std::string& CampoChave, const std::string& Condicao,
                                      const Variant& Chave);  // nullptr when no row
Variant PegaConfiguracao(const std::string& Coluna);
Variant EmpresaAtual();
double ProximoSequencial(const std::string& Sequence);
void HabilitaControles(TWinControl* Container, bool Habilita);
TDateTime DataHoraServidor();
bool UsuarioPossuiRole(const std::string& Role);
bool RegistroAlterado(TDataSet* Query);
std::string RamoAtividadeEmpresa(double CodigoEmpresa);
bool CategoriaPedidoAtiva(double Sequencial);
double LayoutExportacaoAtivo(double IdLayout);
void CarregaImagemCampo(TDataSet* DataSet, const std::string& Campo, const std::string& Arquivo);

// Check-box preferences per database user and form.
void GravaPreferenciaUsuario(const std::string& Formulario, TWinControl* Grupo);
void LePreferenciaUsuario(const std::string& Formulario, TWinControl* Grupo);
