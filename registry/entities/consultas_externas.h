// The postal-code and state tax-registry consults as the entity master and the
// kind forms call them (`F_CEP`, `F_SEFAZ`). The services themselves come with
// their own lookups; until a binding is installed every call answers
// kServicoNaoConfigurado, which the callers show as such.
#pragma once

#include <functional>
#include <memory>
#include <string>

inline constexpr int kServicoNaoConfigurado = -9;

struct TDadosCEP {
  std::string CEP, Endereco, Bairro, Municipio, UF;
};

// The last tax-registry answer.
struct TXMLCadastro {
  std::string XML, SituacaoCadastro, Nome, Fantasia, CNPJ, IE, Endereco, Numero, Bairro, Cidade,
      CEP, UF, RegimeApuracao, CNAE;
};

enum class TTipoConsulta { Cadastro, Consulta, Pesquisa, ConsultaParcial };

// Postal code: 0 found, -1 not found, -2 cancelled (Pesquisa), other failures.
class TF_CEP {
 public:
  virtual ~TF_CEP() = default;
  virtual int Consulta(const std::string& cep) { return kServicoNaoConfigurado; }
  virtual int Pesquisa() { return kServicoNaoConfigurado; }
  TDadosCEP Dados;
};

// Tax registry: 0, 1 and 3 answered (3: with an invalid postal code).
class TF_SEFAZ {
 public:
  virtual ~TF_SEFAZ() = default;
  virtual int ConsultaCNPJ(double codigo_empresa, const std::string& cnpj, const std::string& uf) {
    return kServicoNaoConfigurado;
  }
  virtual int ConsultaNovoCNPJ(const std::string& cnpj, double codigo_empresa) {
    return kServicoNaoConfigurado;
  }
  TXMLCadastro XMLCadastro;
};

extern TF_CEP* F_CEP;
extern TF_SEFAZ* F_SEFAZ;

// Installs the bindings the master creates from now on (tests, and the
// service bindings once they exist); empty functions restore the unconfigured ones.
void InstalaConsultasExternas(std::function<std::unique_ptr<TF_CEP>()> cep,
                              std::function<std::unique_ptr<TF_SEFAZ>()> sefaz);
std::unique_ptr<TF_CEP> CriaConsultaCEP();
std::unique_ptr<TF_SEFAZ> CriaConsultaSEFAZ();
