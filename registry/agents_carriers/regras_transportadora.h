// The carrier's checks as plain functions: each takes the values it checks
// (what needs the database is asked by the form and handed in) and returns
// the refusal, or nothing when the values pass.
#pragma once

#include <optional>
#include <string>

#include "core/forms/refusal.h"

// What a code names in its table: nothing typed, a row, or no row.
enum class TBusca { Vazio, Encontrado, NaoEncontrado };

// The carrier row's values the checks before its post read.
struct TValoresTransportadora {
  // Accounting account by its number: none typed, a leaf, one with
  // children, or a number that names no account.
  TBusca conta = TBusca::Vazio;
  bool conta_com_filhos = false;
  // CT-e generation.
  bool gerar_cte = false;
  double serie_transporte = 0;
  bool serie_fora_estado = false;
  double serie_transporte_fora_estado = 0;
  std::string situacao_pis_cofins;
  // The situation's row: found or not, and its operation ("S" exit, "E" entry).
  TBusca situacao_pis_cofins_busca = TBusca::Encontrado;
  std::string operacao_pis_cofins = "S";
  // Subcontracting: the type and the payment codes it needs.
  bool subcontratado = false;
  std::string tipo_subcontratacao;
  TBusca empresa_local = TBusca::Vazio;
  TBusca especie_titulo = TBusca::Vazio;
  TBusca conta_financeira = TBusca::Vazio;
  // The manager (a natural person) by its code.
  TBusca gerente = TBusca::Vazio;
  // MDF-e generation.
  bool gerar_mdfe = false;
  bool possui_serie_mdfe = false;
  std::string rntrc;
  int tipo_emitente = 0;
  double categoria_pedido = 0;
};

// A subcontracting type paid by title ("CF", "CI" or "CA").
bool SubcontratacaoPaga(const std::string& tipo);

// The checks before the carrier row is posted, in their order: accounting
// account, CT-e, subcontracting payment, manager, MDF-e, subcontracting type.
TRegra RegrasTransportadora(const TValoresTransportadora& v);

// A purchase-freight apportionment row: shares up to 100 in all, a company.
TRegra RegraRateioFreteCompra(double percentual1, double percentual2, bool empresa_informada);

// A sales-freight row needs its company and its calculation method, both
// naming rows.
TRegra RegraFreteVenda(TBusca empresa, TBusca metodo);

// A PIS/COFINS situation of a waybill: a situation of exit passes; one of
// entry ("E") or a code naming no situation is refused.
TRegra RegraSituacaoPisCofins(TBusca situacao, const std::string& operacao);

// The values of an insurance policy its checks before post read.
struct TValoresSeguro {
  bool permissao = false;  // the user's PERMITE_ALTERAR_DADOS_SEGURO
  double id_seguradora = 0;
  std::string numero_apolice;
  std::optional<double> data_contrato;  // days, as TDateTime
  std::optional<double> data_validade;
  // Another policy of the carrier with the same insurer whose validity ends
  // on or after this one's (searched only when the insurer or the validity
  // changed, or the policy is new).
  bool validade_posterior = false;
};

// The right to change insurance data.
TRegra RegraPermissaoSeguro(bool permissao);
// The checks before an insurance policy is posted, in their order.
TRegra RegrasSeguro(const TValoresSeguro& v);

// A certificate (CND) needs its number, protocol and validity.
TRegra RegrasCnd(const std::string& numero, const std::string& protocolo, bool data_validade);
