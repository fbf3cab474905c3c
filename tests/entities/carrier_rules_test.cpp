// The carrier's checks before post as plain functions: a table of bad
// inputs, each with the message it gets, and values that pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "registry/agents_carriers/regras_transportadora.h"

namespace {

// A carrier that passes every group: CT-e and MDF-e on with their data, a
// subcontractor paid by freight letter with its codes found.
TValoresTransportadora Completa() {
  // Baseline for the table below. It has to pass as a whole, which WhatPasses asserts, so that a
  // refusal in a case can come from nothing but that case's own change.
  TValoresTransportadora v;
  v.conta = TBusca::Encontrado;
  v.gerar_cte = true;
  v.serie_transporte = 1;
  // With this flag on, the second series is required as well, which lets a case with 0 there be
  // refused.
  v.serie_fora_estado = true;
  v.serie_transporte_fora_estado = 2;
  v.situacao_pis_cofins = "01";
  v.subcontratado = true;
  v.tipo_subcontratacao = "CF";
  v.empresa_local = v.especie_titulo = v.conta_financeira = TBusca::Encontrado;
  v.gerente = TBusca::Encontrado;
  v.gerar_mdfe = true;
  v.possui_serie_mdfe = true;
  // The leading zero is part of a text value. A plain "0" counts as missing, as one of the cases
  // shows.
  v.rntrc = "04518273";
  // Type 1 needs the RNTRC above; type 2 passes without it.
  v.tipo_emitente = 1;
  v.categoria_pedido = 1;
  return v;
}

// One table drives every refusal: each row changes the baseline in one place and states the exact
// message and the field it must point to.
TEST(CarrierRules, EachGroupRefusesItsBadInput) {
  struct Case {
    // Filled from __LINE__ in the row itself, so a failure's trace leads to the table row and not
    // to the shared loop.
    int line;
    std::function<void(TValoresTransportadora&)> muda;
    std::string mensagem;
    // The field the refusal belongs to. It is empty for the missing MDF-e series, which is kept in
    // rows of another table and so has no field on the carrier.
    std::string campo;
  };
  // Lookups come in two bad forms, Vazio for a blank and NaoEncontrado for a code not on file,
  // with separate messages. The first case leaves the account found and marks it as having
  // children, which is refused too.
  const Case cases[] = {
      {__LINE__, [](auto& v) { v.conta_com_filhos = true; }, "A conta contábil não é do último nível !", "NUMERO_CONTA"},
      {__LINE__, [](auto& v) { v.conta = TBusca::NaoEncontrado; }, "Conta contábil não cadastrada!", "NUMERO_CONTA"},
      {__LINE__, [](auto& v) { v.serie_transporte = 0; },
       "ATENÇÃO: É necessário informar o campo \"Série\" na aba Conhecimento de Transporte!", "SERIE_TRANSPORTE"},
      {__LINE__, [](auto& v) { v.serie_transporte_fora_estado = 0; },
       "ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\" na aba Conhecimento de Transporte!",
       "SERIE_TRANSPORTE_FORA_ESTADO"},
      {__LINE__, [](auto& v) { v.situacao_pis_cofins.clear(); },
       "ATENÇÃO: É necessário informar o campo \"Situação Tributária\" na aba Conhecimento de Transporte!",
       "SITUACAO_TRIBUTARIA_PIS_COFINS"},
      {__LINE__, [](auto& v) { v.empresa_local = TBusca::Vazio; },
       "ATENÇÃO! É necessário informar a \"Empresa Local\" na aba Frete Venda, por favor verifique.",
       "EMPRESA_LOCAL_PAGAR"},
      {__LINE__, [](auto& v) { v.empresa_local = TBusca::NaoEncontrado; },
       "ATENÇÃO! Empresa Local não localizado, por favor verifique!", "EMPRESA_LOCAL_PAGAR"},
      {__LINE__, [](auto& v) { v.especie_titulo = TBusca::Vazio; },
       "ATENÇÃO! É necessário informar a \"Espécie Título\" na aba Frete Venda, por favor verifique.",
       "CODIGO_ESPECIE"},
      {__LINE__, [](auto& v) { v.especie_titulo = TBusca::NaoEncontrado; },
       "ATENÇÃO! Espécie do Título não localizada, por favor verifique!", "CODIGO_ESPECIE"},
      {__LINE__, [](auto& v) { v.conta_financeira = TBusca::Vazio; },
       "ATENÇÃO! É necessário informar a \"Conta Contábil\" na aba Frete Venda, por favor verifique.",
       "CODIGO_EMPENHO_PAGAR"},
      {__LINE__, [](auto& v) { v.conta_financeira = TBusca::NaoEncontrado; },
       "ATENÇÃO! Conta Contábil não localizada, por favor verifique!", "CODIGO_EMPENHO_PAGAR"},
      {__LINE__, [](auto& v) { v.gerente = TBusca::NaoEncontrado; },
       "ATENÇÃO! Gerente não localizado, por favor verifique!", "CODIGO_GERENTE"},
      {__LINE__, [](auto& v) { v.possui_serie_mdfe = false; },
       "ATENÇÃO! É necessário informar o Número de Série na aba Manifesto de Documentos Fiscais!", ""},
      {__LINE__, [](auto& v) { v.rntrc = "0"; },
       "ATENÇÃO! É necessário informar o \"RNTRC\" na aba Manifesto de Documentos Fiscais!", "RNTRC"},
      {__LINE__, [](auto& v) { v.tipo_emitente = 0; },
       "ATENÇÃO: É necessário informar o campo \"Tipo Emitente\" na aba Manifesto de Documentos Fiscais!",
       "TIPO_EMITENTE"},
      {__LINE__, [](auto& v) { v.categoria_pedido = 0; },
       "ATENÇÃO: É necessário informar o campo \"Categoria\" na aba Manifesto de Documentos Fiscais!",
       "SEQUENCIAL_CATEGORIA_PEDIDO"},
      {__LINE__, [](auto& v) { v.tipo_subcontratacao.clear(); },
       "ATENÇÃO: É necessário informar o Tipo de Subcontratação.", "TIPO_SUBCONTRATACAO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Rebuilt for every case, so one row's change cannot leak into the next.
    TValoresTransportadora v = Completa();
    c.muda(v);
    const TRegra r = RegrasTransportadora(v);
    // The result is empty when nothing is refused, so it must be checked before the message and
    // field are read.
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(c.mensagem, r->mensagem);
    EXPECT_EQ(c.campo, r->campo);
  }
}

TEST(CarrierRules, WhatPasses) {
  EXPECT_FALSE(RegrasTransportadora(Completa()));
  EXPECT_FALSE(RegrasTransportadora(TValoresTransportadora{}));  // a new carrier with its defaults
  TValoresTransportadora v = Completa();
  // Current account needs no paying codes; MDF-e off reads no series; a
  // non-road emitter needs no RNTRC.
  v.tipo_subcontratacao = "CC";
  // NaoEncontrado would be refused for type CF. Passing with it shows that type CC does not look
  // at these three results at all.
  v.empresa_local = v.especie_titulo = v.conta_financeira = TBusca::NaoEncontrado;
  v.rntrc.clear();
  v.tipo_emitente = 2;
  EXPECT_FALSE(RegrasTransportadora(v));
  // The same value goes on from the step above. With both document switches off, a missing MDF-e
  // series and a waybill series of 0 no longer matter.
  v.gerar_mdfe = false;
  v.possui_serie_mdfe = false;
  v.gerar_cte = false;
  v.serie_transporte = 0;
  EXPECT_FALSE(RegrasTransportadora(v));
}

// Covers the two kinds of freight row: shares that must not add up to more than 100, and sales
// freight that needs both a company and a method.
TEST(CarrierRules, FreightRows) {
  // 60 + 50 = 110 goes over the limit. The two passing calls below add up to exactly 100, so the
  // limit itself is allowed.
  EXPECT_EQ("Atenção! O percentual não pode ultrapassar 100%", RegraRateioFreteCompra(60, 50, true)->mensagem);
  // The last argument tells whether a company was given. The shares are fine here, so its absence
  // is what gets refused.
  EXPECT_EQ("É necessário informar a empresa !", RegraRateioFreteCompra(100, 0, false)->mensagem);
  EXPECT_FALSE(RegraRateioFreteCompra(100, 0, true));
  EXPECT_FALSE(RegraRateioFreteCompra(70, 30, true));
  struct Case {
    TBusca empresa, metodo;
    const char* mensagem;
    // True in the cases where a code was given but not found, false where it was left blank.
    bool caixa;
  };
  const Case cases[] = {
      {TBusca::Vazio, TBusca::Encontrado, "É necessário informar a empresa !", false},
      {TBusca::Encontrado, TBusca::Vazio, "É necessário informar o método de cálculo do frete !", false},
      {TBusca::Encontrado, TBusca::NaoEncontrado, "Método Calculo Informado não cadastrado!", true},
      {TBusca::NaoEncontrado, TBusca::Encontrado, "Empresa Informada não cadastrada!", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mensagem);
    // The company's result goes first and the method's second. In each case one of the two is
    // Encontrado, so the message can come from the other alone.
    const TRegra r = RegraFreteVenda(c.empresa, c.metodo);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(c.mensagem, r->mensagem);
    EXPECT_EQ(c.caixa, r->caixa);
  }
  // Both results have to be found for the row to pass.
  EXPECT_FALSE(RegraFreteVenda(TBusca::Encontrado, TBusca::Encontrado));
}

}  // namespace
