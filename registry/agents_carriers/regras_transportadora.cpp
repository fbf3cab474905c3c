// The carrier's checks before post, as the carrier form shows them.
#include "registry/agents_carriers/regras_transportadora.h"

namespace {

// An empty `campo` makes a refusal that names no field. Aviso and Informacao differ only in the
// dialog kind, mtWarning against mtInformation.
TRecusa Aviso(std::string mensagem, std::string campo = {}) {
  return Recusa(std::move(mensagem), std::move(campo), mtWarning);
}

TRecusa Informacao(std::string mensagem, std::string campo = {}) {
  return Recusa(std::move(mensagem), std::move(campo), mtInformation);
}

// The account is optional: TBusca::Vazio meets neither test and passes.
TRegra RegraConta(const TValoresTransportadora& v) {
  if (v.conta == TBusca::Encontrado && v.conta_com_filhos)
    return Recusa("A conta contábil não é do último nível !", "NUMERO_CONTA");
  // A number that names no account is refused, not stored as "no account".
  if (v.conta == TBusca::NaoEncontrado) return Recusa("Conta contábil não cadastrada!", "NUMERO_CONTA");
  return std::nullopt;
}

TRegra RegraConhecimento(const TValoresTransportadora& v) {
  if (!v.gerar_cte) return std::nullopt;
  // The series are numbers, and 0 stands for not filled.
  if (v.serie_transporte == 0)
    return Informacao(
        "ATENÇÃO: É necessário informar o campo \"Série\" na aba Conhecimento de Transporte!", "SERIE_TRANSPORTE");
  // The second series is asked for only when the carrier uses one outside the state; otherwise its
  // 0 is accepted.
  if (v.serie_fora_estado && v.serie_transporte_fora_estado == 0)
    return Informacao("ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\" na aba Conhecimento de "
                      "Transporte!",
                      "SERIE_TRANSPORTE_FORA_ESTADO");
  if (v.situacao_pis_cofins.empty())
    return Informacao("ATENÇÃO: É necessário informar o campo \"Situação Tributária\" na aba Conhecimento de "
                      "Transporte!",
                      "SITUACAO_TRIBUTARIA_PIS_COFINS");
  // The code is known to be filled here, so what remains is whether it names a row and whether
  // that row's operation is accepted.
  return RegraSituacaoPisCofins(v.situacao_pis_cofins_busca, v.operacao_pis_cofins);
}

// Company, title kind and financial account are tested in that order, each first for a missing
// code and then for one that names no row, so the user gets a different message for each case. An
// unpaid subcontracting type, the empty one included, needs none of them.
TRegra RegraPagamento(const TValoresTransportadora& v) {
  if (!SubcontratacaoPaga(v.tipo_subcontratacao)) return std::nullopt;
  if (v.empresa_local == TBusca::Vazio)
    return Aviso("ATENÇÃO! É necessário informar a \"Empresa Local\" na aba Frete Venda, por favor verifique.",
                 "EMPRESA_LOCAL_PAGAR");
  if (v.empresa_local == TBusca::NaoEncontrado)
    return Aviso("ATENÇÃO! Empresa Local não localizado, por favor verifique!", "EMPRESA_LOCAL_PAGAR");
  if (v.especie_titulo == TBusca::Vazio)
    return Aviso("ATENÇÃO! É necessário informar a \"Espécie Título\" na aba Frete Venda, por favor verifique.",
                 "CODIGO_ESPECIE");
  if (v.especie_titulo == TBusca::NaoEncontrado)
    return Aviso("ATENÇÃO! Espécie do Título não localizada, por favor verifique!", "CODIGO_ESPECIE");
  if (v.conta_financeira == TBusca::Vazio)
    return Aviso("ATENÇÃO! É necessário informar a \"Conta Contábil\" na aba Frete Venda, por favor verifique.",
                 "CODIGO_EMPENHO_PAGAR");
  if (v.conta_financeira == TBusca::NaoEncontrado)
    return Aviso("ATENÇÃO! Conta Contábil não localizada, por favor verifique!", "CODIGO_EMPENHO_PAGAR");
  return std::nullopt;
}

// A manager is optional, so only a typed code that finds nobody is refused.
TRegra RegraGerente(const TValoresTransportadora& v) {
  if (v.gerente == TBusca::NaoEncontrado)
    return Aviso("ATENÇÃO! Gerente não localizado, por favor verifique!", "CODIGO_GERENTE");
  return std::nullopt;
}

TRegra RegraManifesto(const TValoresTransportadora& v) {
  if (!v.gerar_mdfe) return std::nullopt;
  if (!v.possui_serie_mdfe)
    return Aviso("ATENÇÃO! É necessário informar o Número de Série na aba Manifesto de Documentos Fiscais!");
  // The RNTRC is required for issuer type 1 alone, and "0" counts as not filled. With issuer type
  // 0 this test is skipped and the next one refuses, whatever the RNTRC holds.
  if ((v.rntrc.empty() || v.rntrc == "0") && v.tipo_emitente == 1)
    return Aviso("ATENÇÃO! É necessário informar o \"RNTRC\" na aba Manifesto de Documentos Fiscais!", "RNTRC");
  if (v.tipo_emitente == 0)
    return Informacao("ATENÇÃO: É necessário informar o campo \"Tipo Emitente\" na aba Manifesto de Documentos "
                      "Fiscais!",
                      "TIPO_EMITENTE");
  if (v.categoria_pedido == 0)
    return Informacao("ATENÇÃO: É necessário informar o campo \"Categoria\" na aba Manifesto de Documentos "
                      "Fiscais!",
                      "SEQUENCIAL_CATEGORIA_PEDIDO");
  return std::nullopt;
}

// RegraPagamento lets an empty type pass as unpaid, so this is the check that catches a
// subcontracted carrier without a type.
TRegra RegraTipoSubcontratacao(const TValoresTransportadora& v) {
  if (v.subcontratado && v.tipo_subcontratacao.empty())
    return Informacao("ATENÇÃO: É necessário informar o Tipo de Subcontratação.", "TIPO_SUBCONTRATACAO");
  return std::nullopt;
}

}  // namespace

// Exact match on the upper-case codes; an empty type gives false.
bool SubcontratacaoPaga(const std::string& tipo) { return tipo == "CF" || tipo == "CI" || tipo == "CA"; }

TRegra RegrasTransportadora(const TValoresTransportadora& v) {
  // The list order decides which refusal the user sees when several checks would fail, as the loop
  // returns at the first. Every entry must have the same signature, or `auto` cannot deduce the
  // list's element type.
  for (auto regra : {RegraConta, RegraConhecimento, RegraPagamento, RegraGerente, RegraManifesto,
                     RegraTipoSubcontratacao})
    if (TRegra r = regra(v)) return r;
  return std::nullopt;
}

TRegra RegraRateioFreteCompra(double percentual1, double percentual2, bool empresa_informada) {
  // Only the upper limit is checked: 60 + 40 passes, 60 + 41 is refused, and 30 + 20 passes as
  // well.
  if (percentual1 + percentual2 > 100)
    return Informacao("Atenção! O percentual não pode ultrapassar 100%", "PERCENTUAL1");
  if (!empresa_informada) return Aviso("É necessário informar a empresa !", "CODIGO_EMPRESA");
  return std::nullopt;
}

// Both missing codes are tested before either unknown one. An unknown company with no method typed
// is therefore answered with the missing method.
TRegra RegraFreteVenda(TBusca empresa, TBusca metodo) {
  if (empresa == TBusca::Vazio) return Aviso("É necessário informar a empresa !", "CODIGO_EMPRESA");
  if (metodo == TBusca::Vazio)
    return Aviso("É necessário informar o método de cálculo do frete !", "ID_CALCULO_FRETE");
  // The refusals for unknown codes also carry `caixa` and a title, which Aviso does not set, so
  // they are built here.
  auto caixa = [](const char* mensagem, const char* campo) {
    TRecusa r = Recusa(mensagem, campo, mtWarning);
    r.caixa = true;
    r.titulo_caixa = "Atenção";
    return r;
  };
  if (metodo == TBusca::NaoEncontrado) return caixa("Método Calculo Informado não cadastrado!", "ID_CALCULO_FRETE");
  if (empresa == TBusca::NaoEncontrado) return caixa("Empresa Informada não cadastrada!", "CODIGO_EMPRESA");
  return std::nullopt;
}

// TBusca::Vazio passes: whether a code is required is for the caller to decide, as
// RegraConhecimento does before it calls this.
TRegra RegraSituacaoPisCofins(TBusca situacao, const std::string& operacao) {
  if (situacao == TBusca::NaoEncontrado)
    return Informacao("ATENÇÃO: Situação Tributária não cadastrada!", "SITUACAO_TRIBUTARIA_PIS_COFINS");
  // The operation counts only when a row was found; with any other lookup result its value is
  // ignored.
  if (situacao == TBusca::Encontrado && operacao == "E")
    return Informacao("ATENÇÃO: Situação Tributária inválida! Selecione uma Situação Tributária de Saída!",
                      "SITUACAO_TRIBUTARIA_PIS_COFINS");
  return std::nullopt;
}

TRegra RegraPermissaoSeguro(bool permissao) {
  if (permissao) return std::nullopt;
  return Aviso("Atenção! Usuário sem permissão para editar dados do seguro!");
}

TRegra RegrasSeguro(const TValoresSeguro& v) {
  // Comes first, so a user without the right is told that and not which fields to fill.
  if (TRegra r = RegraPermissaoSeguro(v.permissao)) return r;
  if (v.id_seguradora == 0)
    return Aviso("ATENÇÃO! É necessário informar a Seguradora, por favor verifique.", "ID_SEGURADORA");
  // A policy number of spaces alone counts as missing.
  if (v.numero_apolice.find_first_not_of(' ') == std::string::npos)
    return Aviso("ATENÇÃO! É necessário informar o Número da Apólice, por favor verifique.", "NUMERO_APOLICE");
  if (!v.data_contrato)
    return Aviso("ATENÇÃO! É necessário informar a Data do Contrato, por favor verifique.", "DATA_CONTRATO");
  if (!v.data_validade)
    return Aviso("ATENÇÃO! É necessário informar a Data de Validade, por favor verifique.", "DATA_VALIDADE");
  // Both dates are dereferenced here, which relies on the two tests above having returned when
  // either is empty. Equal days pass: a contract on day 100 with validity on day 100 is accepted,
  // with validity on day 99 it is refused.
  if (*v.data_validade < *v.data_contrato)
    return Aviso("ATENÇÃO! A Data do Contrato não pode ser maior que a Data de Validade, por favor verifique.",
                 "DATA_CONTRATO");
  // Tested last, once the policy's own values have passed; the conflict is with another policy, so
  // no field is named.
  if (v.validade_posterior)
    return Aviso("Atenção! Já possui um seguro cadastrado com a data de validade posterior a esta! ");
  return std::nullopt;
}

// `data_validade` only tells whether a date is filled; the date itself is not compared with
// anything. Number and protocol made of spaces count as missing.
TRegra RegrasCnd(const std::string& numero, const std::string& protocolo, bool data_validade) {
  auto vazio = [](const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; };
  if (vazio(numero)) return Aviso("ATENÇÃO! É necessário informar o Número da CND, por favor verifique.", "NUMERO");
  if (vazio(protocolo))
    return Aviso("ATENÇÃO! É necessário informar o Número da Protocolo, por favor verifique.", "PROTOCOLO");
  if (!data_validade)
    return Aviso("ATENÇÃO! É necessário informar a Data de Validade, por favor verifique.", "DATA_VALIDADE");
  return std::nullopt;
}
