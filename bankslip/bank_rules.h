// The rules of each supported bank, found by the class name "TbkBanco" and the
// bank's three-digit number: its name, the check digit of the "nosso número",
// the 25-digit free field of the bar code, the texts the slip shows and its
// remittance and return files. Rules hold no state; an operation a bank does
// not have is an empty pointer, and the caller says so by name.
#pragma once

#include <string>
#include <vector>

#include "bankslip/slip_model.h"

// The five texts of the slip that the bank sets; each keeps the caller's value
// unless the bank's rule sets it.
struct TTextosBoleto {
  std::string AgenciaCodigoCedente;
  std::string NossoNumero;
  std::string Carteira;
  std::string EspecieDocumento;
  std::string UsoBanco;
};

struct TbkRegrasBanco {
  const char* numero;  // "001"
  const char* nome;    // GetNomeBanco
  std::string (*CalcularDigitoNossoNumero)(const TbkTitulo& titulo);
  std::string (*GetCampoLivreCodigoBarra)(const TbkTitulo& titulo);
  void (*FormatarBoleto)(const TbkTitulo& titulo, TTextosBoleto& textos);
  // Banks without remittance and return files refuse both with a message
  // that names them; the others have the two operations below.
  bool recusa_arquivos;
  bool (*GerarRemessa)(TbkCobranca& cobranca, std::vector<std::string>& remessa);
  bool (*LerRetorno)(TbkCobranca& cobranca, const std::vector<std::string>& retorno);
};

// The bank's remittance and return operations, or their refusal naming the bank.
bool GerarRemessaBanco(const TbkRegrasBanco& regras, TbkCobranca& cobranca,
                       std::vector<std::string>& remessa);
bool LerRetornoBanco(const TbkRegrasBanco& regras, TbkCobranca& cobranca,
                     const std::vector<std::string>& retorno);

// The class registered under that name ("TbkBanco237"), or none.
const TbkRegrasBanco* ProcuraClasseBanco(const std::string& nome_classe);
// The class of a bank number fitted to three digits, or none.
const TbkRegrasBanco* ProcuraRegrasBanco(const std::string& numero_banco);
// The registered class names in the order of registration.
std::vector<std::string> ClassesBancoRegistradas();
