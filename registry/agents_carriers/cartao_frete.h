// The freight card's two actions of the carrier form: "Consultar" asks the
// card service for the card's state, "Incluir Cartão" registers the card with
// its holder's data. Each checks that the service is set up in the
// integration tables and leaves one row in the integration log, failed calls
// included.
//
// Use: build a TCartaoFrete with the company's CNPJ (as text) and, where the
// installation has one, a connection of its own for the log; call Consultar
// with the carrier row's NUMERO_CARTAO and store `status` in its STATUS when
// `sucesso`; call IncluirCartao with the party's ID_ENTIDADE. Messages are
// shown here; the result tells the form whether to go on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/db/driver.h"
#include "registry/agents_carriers/ws_transacional.h"

// The holder data the registration sends (all as text; dates "dd/mm/yyyy").
struct TDadosPortador {
  std::string tipo_entidade;  // "F" natural person, "J" legal person
  std::string rg, uf_emissao_rg, data_emissao_rg, sexo;
  std::string nome, endereco, numero, complemento_endereco, bairro, cidade, uf, pais, cep;
  std::string cpf_cnpj, cpf, data_nascimento;
  std::string reside_desde, portador_nome, tipo_propriedade, numero_controle, operadora_celular;
  std::string rntrc, numero_cartao;
  std::string fone, celular;
};

// Area code ("0" and two digits) and number of a telephone, read from its
// digits: any leading zeros (trunk prefix) and the country's code 55 go, two digits are the area code
// when ten or more remain, else there is no area code.
struct TTelefone {
  std::string ddd, numero;
};
TTelefone DivideTelefone(const std::string& fone);

// Subcontracting types a carrier may choose when the configuration restricts
// them by person kind (0 "Conta Corrente", 1 "Carta Frete", 2 "CIOT Manual",
// 3 "CIOT Automático"): a legal person "Carta Frete", a natural person
// "Conta Corrente" and "CIOT Manual", and either kind "CIOT Automático", the
// type that pays through the freight card (the registration sends a legal
// person's company data and a natural person's own).
inline constexpr int kCiotAutomatico = 3;
bool TipoSubcontratacaoPermitido(const std::string& tipo_entidade, int indice);

// One row of KORVA_MAT.INTEGRACAO_LOG.
struct TLinhaLogIntegracao {
  int64_t id_integracao_recurso = 0;
  TDateTime timestamp_log = 0;
  std::string identificador, chave, situacao, json_retorno, mensagem_retorno, json_envio;
  int resolve_integracao = 0;
};

struct TResultadoCartao {
  bool chamou = false;   // the service was called (a log row was written)
  bool sucesso = false;  // the call gave a reply that was read
  std::string mensagem;  // what was shown
  std::string status;    // the query's new STATUS text
};

class TCartaoFrete {
 public:
  // `conexao_log`: a connection of its own where each log row is written and
  // committed at once, so that it survives the form's rollback; nullptr (or a
  // connection that cannot take the row) writes it on the session once the
  // session's transaction has ended, however it ends.
  explicit TCartaoFrete(std::string cnpj_empresa, db::Connection* conexao_log = nullptr)
      : cnpj_empresa_(std::move(cnpj_empresa)), conexao_log_(conexao_log) {}

  TResultadoCartao Consultar(const std::string& numero_cartao);
  TResultadoCartao IncluirCartao(int64_t id_entidade);
  TResultadoCartao IncluirCartao(const TDadosPortador& portador);

  // The holder data of a party whose carrier row has an RNTRC.
  static std::optional<TDadosPortador> LeDadosPortador(int64_t id_entidade);
  ARFields ParesConsulta(const std::string& numero_cartao) const;
  ARFields ParesInclusao(const TDadosPortador& portador) const;
  // The pairs as logged: one "key = value" line each, personal data masked.
  static std::string TextoEnvio(const ARFields& pares);

 private:
  // The resource's id, or nothing after the message.
  std::optional<int64_t> VerificaServico(const std::string& recurso);
  TResultadoCartao Chama(TContext contexto, int64_t recurso, const ARFields& pares, bool consulta);
  void GravaLog(const TLinhaLogIntegracao& linha);

  std::string cnpj_empresa_;
  db::Connection* conexao_log_;
};
