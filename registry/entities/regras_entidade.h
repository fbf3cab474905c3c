// The party rules of the entity master as plain functions: each takes the
// values it checks and returns the refusal (core/forms/refusal.h: what the
// user is told, how, and the party column whose edit takes the focus), or
// nothing when the values pass. The form reads the values, shows a refusal
// and stops.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/forms/refusal.h"
#include "registry/entities/tipos_entidade.h"

// The configuration the rules read (KORVA.CONFIG_KORVA).
struct TConfigRegras {
  bool brasil = true;                 // CODIGO_PAIS_EMPRESA = 55
  bool telemarketing = false;         // UTILIZA_TELEMARKETING = 1: telephones in their list
  bool telefone_obrigatorio = false;  // OBRIGATORIEDADE_TELEFONE = 1
  bool valida_inscricao = false;      // VALIDAR_INSCRICAO_ESTADUAL = 1
  bool aprovacao_credito = false;     // APROVACAO_LIMITE_CREDITO = 1
};

// The party row's values the checks before the save read.
struct TValoresEntidade {
  std::string forma = "J";  // "J", "F" or "E"
  bool nova = false;        // a party the form started ("N")
  std::string fone, fax, celular;
  std::string cep;
  bool cep_nulo = true;
  std::string endereco, numero, bairro, cidade, uf;
  std::string inscricao;  // RG_INSCRICAO
  std::string rg;         // NUMERO_RG
  std::string email;
};

// A telephone number: at least 8 characters; outside the list (and in it
// with telemarketing) not 8 or more of its first character. `tipo` is 'T',
// 'F' or 'C' (telephone, fax, mobile).
TRegra RegraTelefone(const std::string& texto, char tipo, bool modo_lista, bool telemarketing);

// The name may not be blank.
TRegra RegraNome(const std::string& nome);

// The state registration of a Brazilian legal or natural person, when the
// configuration asks for its check.
TRegra RegraInscricaoEstadual(const TValoresEntidade& v, const TConfigRegras& c);

// The checks before the row is posted, in two steps around the document's
// own check: telephones, postal code, address, number, district, city and
// registration first; then the state registration, the city for credit
// approval, the natural person's RG and the e-mail.
TRegra RegrasAntesDoDocumento(const TValoresEntidade& v, const TConfigRegras& c);
TRegra RegrasAposDocumento(const TValoresEntidade& v, const TConfigRegras& c);

// A row of the e-mail list: filled, one address for billing ("FA"), valid.
TRegra RegraEmailLista(const std::string& email, const std::string& tipo_mail);

// The code of a telephone kind by its caption ("Principal" is "PR", ...);
// empty when the caption is none of them.
std::string CodigoTipoTelefone(const std::string& descricao);

// A customer, supplier or carrier in Brazil has its state registration
// (`rotulo`: the caption of its edit). `tipo_exige`: the party has, or is
// given, one of those kinds.
TRegra RegraInscricaoDoTipo(bool tipo_exige, const std::string& inscricao, bool brasil,
                            const std::string& rotulo);

// A party is an employee or a third party, not both: `tipo` is refused while
// the party holds the other kind (`possui_outro`) not dismissed ("D" is the
// other's first situation).
TRegra RegraFuncionarioOuTerceiro(TTipo tipo, const std::string& codigo, bool possui_outro,
                                  const std::string& situacao_outro);

// With telephones in their list and required, the list may not be empty.
TRegra RegraTelefoneObrigatorio(const TConfigRegras& c, bool lista_vazia);

// The document's check where the configuration asks for it (VALIDAR_CNPJ_CPF):
// a CNPJ by `cnpj_valido` (asked only when needed), a CPF by its digits. An
// invalid one is said; where provisional documents are in use it is then
// accepted as provisional, save a CPF of one repeated digit, refused now and
// marked for the next try. A provisional mark in use, a party abroad or a
// company abroad pass.
struct TDocumentoAvaliado {
  TRegra aviso;           // what the user is told first, if anything
  bool aceito = true;
  bool marca_provisorio = false;
};
struct TDocumentoRegra {
  std::string forma = "J";
  std::string documento;
  bool brasil = true;
  bool provisorio_permitido = false;  // UTILIZA_CONTROLE_CNPJ_TEMP = 1
  bool provisorio = false;            // DOCUMENTO_TEMPORARIO set
};
TDocumentoAvaliado AvaliaDocumento(const TDocumentoRegra& d, const std::function<bool()>& cnpj_valido);

// A new party or a new one started needs a kind first.
TRegra RegraTipoObrigatorio(bool algum_tipo);

// Whether the chosen kind may be removed: the party has it and is active, the
// user may delete, a customer row came from this registry ("C"), an employee
// is not dismissed.
struct TTipoExclusao {
  TTipo tipo = TTipo::Cliente;
  bool possui = false;
  bool ativa = false;
  bool sem_direito = false;  // NO_Delete
  bool cliente_de_outra_origem = false;
  bool funcionario_demitido = false;
};
bool PodeExcluirTipo(const TTipoExclusao& t);

// The confirmed user's right to activate or inactivate a party.
TRegra RegraPermissaoAtivacao(bool ativar, bool pode_ativar, bool pode_inativar);
