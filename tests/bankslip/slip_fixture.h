// A title of a given bank, filled as the bank tables of the tests need it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "bankslip/slip_model.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace bankslip_test {

struct TCasoTitulo {
  std::string banco;
  std::string agencia;
  std::string conta;
  std::string digito_conta;
  std::string cedente;
  std::string digito_cedente;
  std::string convenio;
  std::string carteira;
  std::string nosso_numero;
  int ano, mes, dia;  // due date
  const char* valor;
};

inline void PreencheTitulo(TbkTitulo& t, const TCasoTitulo& c) {
  TbkContaBancaria& conta = t.Cedente.ContaBancaria;
  conta.Banco.SetCodigo(c.banco);
  conta.CodigoAgencia = c.agencia;
  conta.NumeroConta = c.conta;
  conta.DigitoConta = c.digito_conta;
  t.Cedente.CodigoCedente = c.cedente;
  t.Cedente.DigitoCodigoCedente = c.digito_cedente;
  t.Cedente.CodigoConvenio = c.convenio;
  t.Carteira = c.carteira;
  t.NossoNumero = c.nosso_numero;
  t.DataVencimento = EncodeDate(c.ano, c.mes, c.dia);
  t.ValorDocumento = Currency::FromText(c.valor);
}

// Banco do Brasil's published example: agency 1606, beneficiary 06809350,
// carteira 31, number 5009401448, due 31/12/2007, R$ 1,00.
inline TCasoTitulo ExemploBancoDoBrasil() {
  return {"001", "1606", "", "", "06809350", "", "", "31", "5009401448", 2007, 12, 31, "1,00"};
}

// The message of what the action raises, or "(nada)".
inline std::string Mensagem(const std::function<void()>& acao) {
  try {
    acao();
  } catch (const Exception& e) {
    return e.Message;
  }
  return "(nada)";
}

inline bool TemPrograma(const char* nome) {
  return std::system((std::string("command -v ") + nome + " >/dev/null 2>&1").c_str()) == 0;
}

// What the shell command writes on its standard output.
inline std::string Executa(const std::string& comando) {
  std::string saida;
  FILE* p = popen(comando.c_str(), "r");
  if (p == nullptr) return saida;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, p) != nullptr) saida += buffer;
  pclose(p);
  return saida;
}

}  // namespace bankslip_test
