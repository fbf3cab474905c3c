// Internal face of the stored-code stand-ins: one registration function per
// package or group of functions, called by the connection setup, and the pure
// parts of the routines, callable without a database for tests.
// Each routine is registered under its full Oracle name in capitals.
#pragma once

#include <string>
#include <vector>

#include "platform/db/driver.h"
#include "platform/rtl/variant.h"

namespace dbside {

void RegisterPkgKorva(db::Connection& connection);     // KORVA.PKG_KORVA
void RegisterPkgErro(db::Connection& connection);      // KORVA.PKG_ERRO
void RegisterKorvaFunctions(db::Connection& connection);  // KORVA.POS, KORVA.SO_NUMERO, KORVA.SET_NLS_PARAMETERS
void RegisterFiscalCode(db::Connection& connection);   // KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL, KORVA_MAT.CNPJ
void RegisterReturnFunctions(db::Connection& connection);  // tax functions of the return layouts
void RegisterPcpFunctions(db::Connection& connection);  // KORVA_PCP.NUMERO_CONTRATO
void RegisterStateRegistration(db::Connection& connection);  // KORVA.FORMATA_RG_INSCRICAO
// KORVA_VEN.PKG_ENTIDADE.PA_CALCULAR_DV_11_A, KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS
void RegisterEntityFunctions(db::Connection& connection);
// KORVA.FORMATA_CNPJ, KORVA.FORMATA_CPF, KORVA_VEN.PKG_ENTIDADE.EFETIVAR_PRE_CADASTRO_CLIENTE
void RegisterPreRegistration(db::Connection& connection);
// KORVA_VEN.CODIGO_NATUREZA/DESCRICAO_NATUREZA, KORVA_FIS.ALIQUOTA_ICMS/BASE_ICMS/VALOR_ICMS/VALOR_IPI,
// KORVA_FIN.VALOR_INDICE
void RegisterInvoiceFunctions(db::Connection& connection);
void RegisterCompanyPermission(db::Connection& connection);  // KORVA.PERMISSAO_EMPRESA
void RegisterCustomerFunctions(db::Connection& connection);  // KORVA_FIN.PKG_CLIENTE.SIF_BLOQUEADO
// KORVA_FIN.PKG_TIPO_CLIENTE.ATUALIZAR_TABELA_PRECO_CLIENTE
void RegisterCustomerPriceTables(db::Connection& connection);
// KORVA_FIN.PKG_CLIENTE.LIMITE_CREDITO/VALOR_DEBITO/PEDIDOS_PENDENTES, KORVA_AGR.PKG_CPR.CONVERTE_VALOR_UNIDADE
void RegisterCreditFunctions(db::Connection& connection);
void RegisterCustomerAccounts(db::Connection& connection);  // KORVA_FIS.PKG_PARAMETRO_CLIENTE, _FORNECEDOR
void RegisterSupplierGroups(db::Connection& connection);  // KORVA_MAT.PKG_GRUPO_FORNECEDOR.INCLUIR
void RegisterPis(db::Connection& connection);  // KORVA.VALIDA_PIS
// KORVA_GER.PKG_OBJETO_CUSTO_FUNCIONARIO.NIVEL, KORVA_RH.PKG_FUNCIONARIO.COPIAR_DADOS_FUNCIONARIO
void RegisterEmployeeFunctions(db::Connection& connection);
// The level of a dotted classification ("1.02.003" is 3; empty is 0).
int NivelClassificacao(const std::string& classificacao);
// KORVA.VALIDA_PIS: whether the PIS/PASEP number's check digit is right.
bool PisValido(const std::string& pis);

// The digits of `text`, in order (what KORVA.SO_NUMERO gives, but empty for none).
std::string SoNumero(const std::string& text);
// PA_CALCULAR_DV_11_A: modulo-11 check digit of `digits` (weights 2..9 from the right).
std::string DigitoVerificador11(const std::string& digits);

// KORVA.FORMATA_RG_INSCRICAO: a company's registration masked by its state.
std::string FormataRgInscricao(const std::string& inscricao, const std::string& tipo_pessoa,
                               const std::string& uf);

// KORVA.FORMATA_CNPJ / FORMATA_CPF: the document in its groups, zeros on the
// left; a text without any of its characters, or too long, comes back as it is.
std::string FormataDocumento(const std::string& documento, bool cnpj);

// The user-facing wording of a raw database message (KORVA.PKG_ERRO.MENSAGEM_ERRO).
std::string MensagemErro(const std::string& raw);

// KORVA.POS: 1-based position of `sub` in `text`, counted in code points;
// LENGTH(text) + 1 when absent; Null when either is Null or `sub` is empty.
Variant Pos(const Variant& text, const Variant& sub);

// KORVA_MAT.CNPJ: check digits of a CNPJ (14 characters, letters allowed in
// the first twelve as the federal tax office issues them since July 2026) or a
// CPF (11 digits); the mask's punctuation ". / -" is ignored, any other
// character refuses. "S" when valid, "N" otherwise.
std::string ValidaCnpjCpf(const std::string& document);

// PKG_CLIENTE.SIF_BLOQUEADO: the codes given, nulls left out, joined by ", ",
// whole numbers without decimals.
std::string ListaSif(const std::vector<Variant>& codigos);

// Session variables of the packages, by upper-case name.
inline constexpr const char* kVarEmpresa = "KORVA.PKG_KORVA.EMPRESA";
inline constexpr const char* kVarFormulario = "KORVA.PKG_KORVA.FORMULARIO";

// Numeric argument of a routine: Null stays Null; text must read as a number
// ("ORA-01722: invalid number" otherwise).
Variant NumberArgument(const Variant& value);

}  // namespace dbside
