/*
 * Describes the fixture's contracts as constant tables that the generic model and writer walk.
 * Each row gives an element name, a kind, flags, the nested type's info, a list item name and the
 * accessor that reaches the member. A row's position is also the index of its Specified flag, so
 * the tables must keep step with the Especifica calls in the header's setters. The infos refer to
 * one another by address, which lets Pessoa2, its account list and Conta2 form a cycle.
 */
#include "contract_fixture.h"

namespace fixture {

namespace {

constexpr uint8_t kOpt = kCampoOpcional;
constexpr uint8_t kNil = kCampoNillable;

// Rua is row 0 and Numero row 1, as in SetRua and SetNumero. Cidade lacks kOpt, so it is written
// even when unset, and its setter marks no flag.
const TCampoInfo kCamposEndereco2[] = {
    {"Rua", TTipoCampo::String, kOpt | kNil, nullptr, nullptr,
     &MembroContrato<Endereco2, &Endereco2::Rua_>},
    {"Numero", TTipoCampo::Int, kOpt, nullptr, nullptr,
     &MembroContrato<Endereco2, &Endereco2::Numero_>},
    {"Cidade", TTipoCampo::String, 0, nullptr, nullptr,
     &MembroContrato<Endereco2, &Endereco2::Cidade_>},
};

const TCampoInfo kCamposConta2[] = {
    {"Banco", TTipoCampo::String, kOpt, nullptr, nullptr,
     &MembroContrato<Conta2, &Conta2::Banco_>},
    {"Tipo", TTipoCampo::Enumeracao, kOpt, &kTipoConta, nullptr,
     &MembroContrato<Conta2, &Conta2::Tipo_>},
    {"Titular", TTipoCampo::Contrato, kOpt | kNil, &kInfoPessoa2, nullptr,
     &MembroContrato<Conta2, &Conta2::Titular_>},
};

// Rows 0 to 9 match the indexes used by the setters; inserting a row in between would shift every
// later flag. Peso and Codigo lack kOpt and are written even untouched. Foto needs no item name
// because its bytes become one text, not child elements.
const TCampoInfo kCamposPessoa2[] = {
    {"Nome", TTipoCampo::String, kOpt | kNil, nullptr, nullptr,
     &MembroContrato<Pessoa2, &Pessoa2::Nome_>},
    {"Ativo", TTipoCampo::Boolean, kOpt, nullptr, nullptr,
     &MembroContrato<Pessoa2, &Pessoa2::Ativo_>},
    {"Nascimento", TTipoCampo::DateTime, kOpt, nullptr, nullptr,
     &MembroContrato<Pessoa2, &Pessoa2::Nascimento_>},
    {"Saldo", TTipoCampo::Decimal, kOpt | kNil, nullptr, nullptr,
     &MembroContrato<Pessoa2, &Pessoa2::Saldo_>},
    {"Endereco", TTipoCampo::Contrato, kOpt | kNil, &kInfoEndereco2, nullptr,
     &MembroContrato<Pessoa2, &Pessoa2::Endereco_>},
    {"Contas", TTipoCampo::Lista, kOpt | kNil, &kArrayOfConta, "Conta",
     &MembroContrato<Pessoa2, &Pessoa2::Contas_>},
    {"Telefones", TTipoCampo::Lista, kOpt | kNil, &kArrayOfstring, "string",
     &MembroContrato<Pessoa2, &Pessoa2::Telefones_>},
    {"Tipos", TTipoCampo::Lista, kOpt, &kArrayOfTipoConta, "TipoConta",
     &MembroContrato<Pessoa2, &Pessoa2::Tipos_>},
    {"Foto", TTipoCampo::Lista, kOpt, &kStreamBody, nullptr,
     &MembroContrato<Pessoa2, &Pessoa2::Foto_>},
    {"Extra", TTipoCampo::AnyType, kOpt | kNil, nullptr, nullptr,
     &MembroContrato<Pessoa2, &Pessoa2::Extra_>},
    {"Peso", TTipoCampo::Double, kNil, nullptr, nullptr,
     &MembroContrato<Pessoa2, &Pessoa2::Peso_>},
    {"Codigo", TTipoCampo::Long, 0, nullptr, nullptr,
     &MembroContrato<Pessoa2, &Pessoa2::Codigo_>},
};

// schema takes index 0 although its setter marks nothing, so Valores has flag 1.
const TCampoInfo kCamposConjunto2[] = {
    {"schema", TTipoCampo::XmlDocument, kCampoReferencia, nullptr, nullptr,
     &MembroContrato<Conjunto2, &Conjunto2::schema_>},
    {"Valores", TTipoCampo::Lista, kOpt | kNil, &kArrayOfanyType, "anyType",
     &MembroContrato<Conjunto2, &Conjunto2::Valores_>},
};

}  // namespace

const TContratoInfo kInfoConjunto2 = {{TGeneroTipo::Contrato, "Conjunto2", "Conjunto", kNsPessoas},
                                      kCamposConjunto2, std::size(kCamposConjunto2), nullptr};
// The namespace here qualifies the address's children: Cidade comes out in kNsEnderecos inside an
// Endereco element that belongs to kNsPessoas.
const TContratoInfo kInfoEndereco2 = {{TGeneroTipo::Contrato, "Endereco2", "Endereco", kNsEnderecos},
                                      kCamposEndereco2, std::size(kCamposEndereco2), nullptr};
const TContratoInfo kInfoConta2 = {{TGeneroTipo::Contrato, "Conta2", "Conta", kNsPessoas},
                                   kCamposConta2, std::size(kCamposConta2), nullptr};
const TContratoInfo kInfoPessoa2 = {{TGeneroTipo::Contrato, "Pessoa2", "Pessoa", kNsPessoas},
                                    kCamposPessoa2, std::size(kCamposPessoa2), nullptr};
// The alias has no rows; its last member leads to kInfoPessoa2, where the fields are found.
const TContratoInfo kInfoPessoa = {{TGeneroTipo::Contrato, "Pessoa", "Pessoa", kNsPessoas},
                                   nullptr, 0, &kInfoPessoa2};

const TArrayInfo kArrayOfConta = {{TGeneroTipo::Array, "ArrayOfConta", "ArrayOfConta", kNsPessoas},
                                  TTipoCampo::Contrato, &kInfoConta2};
// Items take the list's namespace, so a phone is written as a string element in kNsArrays.
const TArrayInfo kArrayOfstring = {{TGeneroTipo::Array, "ArrayOfstring", "ArrayOfstring", kNsArrays},
                                   TTipoCampo::String, nullptr};
const TArrayInfo kArrayOfTipoConta = {
    {TGeneroTipo::Array, "ArrayOfTipoConta", "ArrayOfTipoConta", kNsPessoas},
    TTipoCampo::Enumeracao, &kTipoConta};
const TArrayInfo kStreamBody = {{TGeneroTipo::Array, "StreamBody", "StreamBody", kNsArrays},
                                TTipoCampo::UnsignedByte, nullptr};
const TArrayInfo kArrayOfanyType = {
    {TGeneroTipo::Array, "ArrayOfanyType", "ArrayOfanyType", kNsArrays}, TTipoCampo::AnyType,
    nullptr};

}  // namespace fixture
