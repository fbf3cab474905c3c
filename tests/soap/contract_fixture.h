// A small set of contracts written by hand in the form the binding generator
// gives them: a person with an address, a list of accounts (each pointing back
// at a person), an enumeration, lists of plain values and of bytes, and the
// value objects.
#pragma once

#include "platform/soap/remotable.h"

namespace fixture {

inline const char* const kNsPessoas = "urn:fixture:pessoas";
inline const char* const kNsEnderecos = "urn:fixture:enderecos";
inline const char* const kNsArrays = "urn:fixture:arrays";

enum class TipoConta : int32_t { Corrente, Poupanca, Salario };
inline const char* const kTipoContaIdentificadores[] = {"Corrente", "Poupança", "Salario"};
inline const TEnumInfo kTipoConta = {{TGeneroTipo::Enumeracao, "TipoConta", "TipoConta", kNsPessoas},
                                     kTipoContaIdentificadores, 3};

class Conta2;
class Endereco2;

extern const TContratoInfo kInfoEndereco2, kInfoConta2, kInfoPessoa2, kInfoPessoa, kInfoConjunto2;
extern const TArrayInfo kArrayOfConta, kArrayOfstring, kArrayOfTipoConta, kStreamBody,
    kArrayOfanyType;

struct ArrayOfConta : TListaContratos<Conta2> {
  using TListaContratos::TListaContratos;
};
struct ArrayOfstring : TListaValores<std::string> {
  using TListaValores::TListaValores;
};
struct ArrayOfTipoConta : TListaEnumeracao<TipoConta> {
  using TListaEnumeracao::TListaEnumeracao;
};
struct StreamBody : TListaValores<uint8_t> {
  using TListaValores::TListaValores;
};
struct ArrayOfanyType : TListaValores<Variant> {
  using TListaValores::TListaValores;
};

// Rua string opt nil; Numero int opt; Cidade string req.
class Endereco2 : public TRemotable {
 public:
  Endereco2() : TRemotable(kInfoEndereco2) {}
  const std::string& GetRua() const { return Rua_; }
  void SetRua(std::string valor) { Rua_ = std::move(valor); Especifica(0); }
  bool Rua_Specified() const { return Especificado(0); }
  int32_t GetNumero() const { return Numero_; }
  void SetNumero(int32_t valor) { Numero_ = valor; Especifica(1); }
  bool Numero_Specified() const { return Especificado(1); }
  const std::string& GetCidade() const { return Cidade_; }
  void SetCidade(std::string valor) { Cidade_ = std::move(valor); }

  std::string Rua_;
  int32_t Numero_ = 0;
  std::string Cidade_;
};

// Banco string opt; Tipo TipoConta opt; Titular Pessoa2 opt nil.
class Conta2 : public TRemotable {
 public:
  Conta2() : TRemotable(kInfoConta2) {}
  ~Conta2() override { LiberaPropriedades(); }
  void SetBanco(std::string valor) { Banco_ = std::move(valor); Especifica(0); }
  TipoConta GetTipo() const { return static_cast<TipoConta>(Tipo_); }
  void SetTipo(TipoConta valor) { Tipo_ = static_cast<int32_t>(valor); Especifica(1); }
  void SetTitular(TRemotable* valor) { Titular_ = valor; Especifica(2); }

  std::string Banco_;
  int32_t Tipo_ = 0;
  TRemotable* Titular_ = nullptr;
};

// Nome string opt nil; Ativo boolean opt; Nascimento dateTime opt;
// Saldo decimal opt nil; Endereco Endereco2 opt nil; Contas ArrayOfConta
// [item Conta] opt nil; Telefones ArrayOfstring [item string] opt nil;
// Tipos ArrayOfTipoConta [item TipoConta] opt; Foto StreamBody opt;
// Extra anyType opt nil; Peso double nil; Codigo long req.
class Pessoa2 : public TRemotable {
 public:
  Pessoa2() : TRemotable(kInfoPessoa2) {}
  ~Pessoa2() override { LiberaPropriedades(); }
  const std::string& GetNome() const { return Nome_; }
  void SetNome(std::string valor) { Nome_ = std::move(valor); Especifica(0); }
  bool Nome_Specified() const { return Especificado(0); }
  bool GetAtivo() const { return Ativo_; }
  void SetAtivo(bool valor) { Ativo_ = valor; Especifica(1); }
  void SetNascimento(TXSDateTime* valor) { Nascimento_ = valor; Especifica(2); }
  TXSDecimal* GetSaldo() const { return Saldo_; }
  void SetSaldo(TXSDecimal* valor) { Saldo_ = valor; Especifica(3); }
  Endereco2* GetEndereco() const { return static_cast<Endereco2*>(Endereco_); }
  void SetEndereco(Endereco2* valor) { Endereco_ = valor; Especifica(4); }
  bool Endereco_Specified() const { return Especificado(4); }
  const ArrayOfConta& GetContas() const { return Contas_; }
  void SetContas(ArrayOfConta valor) { Contas_ = std::move(valor); Especifica(5); }
  void SetTelefones(ArrayOfstring valor) { Telefones_ = std::move(valor); Especifica(6); }
  void SetTipos(ArrayOfTipoConta valor) { Tipos_ = std::move(valor); Especifica(7); }
  void SetFoto(StreamBody valor) { Foto_ = std::move(valor); Especifica(8); }
  void SetExtra(Variant valor) { Extra_ = std::move(valor); Especifica(9); }
  void SetPeso(double valor) { Peso_ = valor; }
  void SetCodigo(int64_t valor) { Codigo_ = valor; }

 protected:
  explicit Pessoa2(const TContratoInfo& info) : TRemotable(info) {}

 public:
  std::string Nome_;
  bool Ativo_ = false;
  TXSDateTime* Nascimento_ = nullptr;
  TXSDecimal* Saldo_ = nullptr;
  TRemotable* Endereco_ = nullptr;
  ArrayOfConta Contas_;
  ArrayOfstring Telefones_;
  ArrayOfTipoConta Tipos_;
  StreamBody Foto_;
  Variant Extra_;
  double Peso_ = 0;
  int64_t Codigo_ = 0;
};

// The element alias of Pessoa2: same wire identity, no fields of its own.
class Pessoa : public Pessoa2 {
 public:
  Pessoa() : Pessoa2(kInfoPessoa) {}
};

// schema XML document ref; Valores ArrayOfanyType [item anyType] opt nil.
class Conjunto2 : public TRemotable {
 public:
  Conjunto2() : TRemotable(kInfoConjunto2) {}
  void Setschema(IXMLDocument valor) { schema_ = std::move(valor); }
  void SetValores(ArrayOfanyType valor) { Valores_ = std::move(valor); Especifica(1); }

  IXMLDocument schema_;
  ArrayOfanyType Valores_;
};

}  // namespace fixture
