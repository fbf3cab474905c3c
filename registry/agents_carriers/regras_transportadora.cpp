// The carrier's checks before post, as the carrier form shows them.
#include "registry/agents_carriers/regras_transportadora.h"

namespace {

TRecusa Aviso(std::string mensagem, std::string campo = {}) {
  return Recusa(std::move(mensagem), std::move(campo), mtWarning);
}

TRecusa Informacao(std::string mensagem, std::string campo = {}) {
  return Recusa(std::move(mensagem), std::move(campo), mtInformation);
}

TRegra RegraConta(const TValoresTransportadora& v) {
  if (v.conta == TBusca::Encontrado && v.conta_com_filhos)
    return Recusa("A conta contábil não é do último nível !", "NUMERO_CONTA");
  // A number that names no account is refused, not stored as "no account".
  if (v.conta == TBusca::NaoEncontrado) return Recusa("Conta contábil não cadastrada!", "NUMERO_CONTA");
  return std::nullopt;
}

TRegra RegraConhecimento(const TValoresTransportadora& v) {
  if (!v.gerar_cte) return std::nullopt;
  if (v.serie_transporte == 0)
    return Informacao(
        "ATENÇÃO: É necessário informar o campo \"Série\" na aba Conhecimento de Transporte!", "SERIE_TRANSPORTE");
  if (v.serie_fora_estado && v.serie_transporte_fora_estado == 0)
    return Informacao("ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\" na aba Conhecimento de "
                      "Transporte!",
                      "SERIE_TRANSPORTE_FORA_ESTADO");
  if (v.situacao_pis_cofins.empty())
    return Informacao("ATENÇÃO: É necessário informar o campo \"Situação Tributária\" na aba Conhecimento de "
                      "Transporte!",
                      "SITUACAO_TRIBUTARIA_PIS_COFINS");
  return std::nullopt;
}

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

TRegra RegraGerente(const TValoresTransportadora& v) {
  if (v.gerente == TBusca::NaoEncontrado)
    return Aviso("ATENÇÃO! Gerente não localizado, por favor verifique!", "CODIGO_GERENTE");
  return std::nullopt;
}

TRegra RegraManifesto(const TValoresTransportadora& v) {
  if (!v.gerar_mdfe) return std::nullopt;
  if (!v.possui_serie_mdfe)
    return Aviso("ATENÇÃO! É necessário informar o Número de Série na aba Manifesto de Documentos Fiscais!");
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

TRegra RegraTipoSubcontratacao(const TValoresTransportadora& v) {
  if (v.subcontratado && v.tipo_subcontratacao.empty())
    return Informacao("ATENÇÃO: É necessário informar o Tipo de Subcontratação.", "TIPO_SUBCONTRATACAO");
  return std::nullopt;
}

}  // namespace

bool SubcontratacaoPaga(const std::string& tipo) { return tipo == "CF" || tipo == "CI" || tipo == "CA"; }

TRegra RegrasTransportadora(const TValoresTransportadora& v) {
  for (auto regra : {RegraConta, RegraConhecimento, RegraPagamento, RegraGerente, RegraManifesto,
                     RegraTipoSubcontratacao})
    if (TRegra r = regra(v)) return r;
  return std::nullopt;
}

TRegra RegraRateioFreteCompra(double percentual1, double percentual2, bool empresa_informada) {
  if (percentual1 + percentual2 > 100)
    return Informacao("Atenção! O percentual não pode ultrapassar 100%", "PERCENTUAL1");
  if (!empresa_informada) return Aviso("É necessário informar a empresa !", "CODIGO_EMPRESA");
  return std::nullopt;
}

TRegra RegraFreteVenda(TBusca empresa, TBusca metodo) {
  if (empresa == TBusca::Vazio) return Aviso("É necessário informar a empresa !", "CODIGO_EMPRESA");
  if (metodo == TBusca::Vazio)
    return Aviso("É necessário informar o método de cálculo do frete !", "ID_CALCULO_FRETE");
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
