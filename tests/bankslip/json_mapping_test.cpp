// The column-to-JSON maps of the outside bank-slip service: their entries in
// order, lookups by key (the first of equal keys), and their release.
#include <gtest/gtest.h>

#include "bankslip/json_mapping.h"

namespace {

// Pins the layout of five global maps, ordered lists that pair a key with an object naming a data
// column, a JSON field and a value type. IndexOf turns a key into a position and Objects or
// Strings read the entry there, so an added, dropped or moved entry shows as a changed count or
// position. The first test expects the maps to exist already. The second one releases these shared
// globals, so it has to build them again before other code can use them.
TEST(MapeamentoJSON, MapsHoldTheirEntriesInOrder) {
  ASSERT_NE(MapeamentoTitulo, nullptr);
  EXPECT_EQ(MapeamentoTitulo->Count(), 58);
  EXPECT_EQ(MapeamentoTipoImpressao->Count(), 1);
  EXPECT_EQ(MapeamentoCedente->Count(), 11);
  EXPECT_EQ(MapeamentoConta->Count(), 10);
  EXPECT_EQ(MapeamentoConvenio->Count(), 15);

  const TDeDadosParaJSON* valor = MapeamentoTitulo->Objects(MapeamentoTitulo->IndexOf("VALOR"));
  EXPECT_EQ(valor->NomeColunaDataSet(), "VALOR");
  EXPECT_EQ(valor->NomeColunaAPI(), "TituloValor");
  EXPECT_EQ(valor->TipoDoCampoJSON(), tpMoney);
  // Entries without a data column share the empty key: the first is entry 26.
  EXPECT_EQ(MapeamentoTitulo->IndexOf(""), 25);
  EXPECT_EQ(MapeamentoTitulo->Objects(25)->NomeColunaAPI(), "TituloCodDesconto");
  EXPECT_EQ(MapeamentoTitulo->Objects(57)->NomeColunaAPI(), "TituloTipoCobranca");
  EXPECT_EQ(MapeamentoTitulo->Strings(0), "LOCAL_PAGAMENTO");
  const TDeDadosParaJSON* impressao = MapeamentoTipoImpressao->Objects(0);
  EXPECT_EQ(impressao->NomeColunaAPI(), "TipoImpressao");
  EXPECT_EQ(impressao->TipoDoCampoJSON(), tpInteger);

  const TDeDadosParaJSON* conta = MapeamentoConvenio->Objects(MapeamentoConvenio->IndexOf("Conta"));
  EXPECT_EQ(conta->TipoDoCampoJSON(), tpInteger);
  // The lookup key is held apart from the column names: this entry is found as ConvenioApiKey
  // although both its column names are empty.
  const TDeDadosParaJSON* chave = MapeamentoConvenio->Objects(MapeamentoConvenio->IndexOf("ConvenioApiKey"));
  EXPECT_EQ(chave->NomeColunaDataSet(), "");
  EXPECT_EQ(chave->NomeColunaAPI(), "");
  EXPECT_EQ(chave->TipoDoCampoJSON(), tpString);
  EXPECT_EQ(MapeamentoConta->Objects(MapeamentoConta->IndexOf("ContaValidacaoAtiva"))->TipoDoCampoJSON(), tpBoolean);
  // An unknown key gives -1, so the nested lookups above count on their key being present.
  EXPECT_EQ(MapeamentoConta->IndexOf("Inexistente"), -1);
}

TEST(MapeamentoJSON, ReleasedMapsAreNoneAndCanBeBuiltAgain) {
  LiberaMapeamentosJSON();
  for (TMapeamentoJSON* mapa :
       {MapeamentoTitulo, MapeamentoTipoImpressao, MapeamentoCedente, MapeamentoConta, MapeamentoConvenio})
    EXPECT_EQ(mapa, nullptr);
  EXPECT_EQ(HomologacaoBoleto, nullptr);
  CriaMapeamentosJSON();
  ASSERT_NE(MapeamentoCedente, nullptr);
  EXPECT_EQ(MapeamentoCedente->Strings(10), "CedenteEmail");
}

}  // namespace
