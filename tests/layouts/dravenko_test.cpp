// The Dravenko plant forms (Dravenko, Lemmadi, Parvik) on the demo invoices:
// the plant line of the company under the host's cursor, and the titles
// beyond each form's due-date grid left out.
#include "tests/layouts/layouts_fixture.h"

namespace {

// The producer of the plant line comes from the invoice under the host's
// cursor: company 2 there names its own plant whatever invoice is printed.
TEST_F(LayoutTest, PlantLineFollowsTheCompanyUnderTheCursor) {
  Run("update korva_fis.empresa set sif = '1010' where codigo_empresa = 2");
  Select({11}, 41);
  EXPECT_FALSE(Print(&impressao_nota_saida_dravenko));
  EXPECT_EQ("MERCADORIA PRODUZIDA POR FRIGORIFICO CORDAMEL S/A SIF 1010", Trim(At(71, 1, 100)));
}

// Six titles: Lemmadi prints five in its grid (the fifth at the right of the
// third line), Parvik four, Dravenko five in a column.
TEST_F(LayoutTest, TitlesBeyondTheGridAreLeftOut) {
  struct Case {
    int line;
    TLayoutRoutine layout;
    int key;
    int company;
    std::vector<std::pair<int, int>> expected;  // line, column of titles "-3" .. "-6"
    std::vector<std::pair<int, int>> absent;
  };
  const std::vector<Case> cases = {
      {__LINE__, &impressao_nota_saida_dravenko_lemmadi, 22, 4, {{18, 12}, {18, 79}, {19, 79}}, {{19, 12}, {20, 12}, {20, 79}}},
      {__LINE__, &impressao_nota_saida_dravenko_parvik, 22, 4, {{18, 12}, {18, 79}}, {{19, 12}, {19, 79}}},
      {__LINE__, &impressao_nota_saida_dravenko, 11, 1, {{27, 101}, {28, 101}, {29, 101}}, {{30, 101}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    for (int i = 3; i <= 6; ++i) {
      const int seq = 900 + i;
      Run("insert into korva_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, "
          "numero_titulo, data_emissao, data_vencimento, valor, tipo_cobranca, situacao) "
          "select :s, codigo_empresa, codigo_cliente, 'X-' || :i, data_emissao, data_emissao + 30 * :i, 100, "
          "'CA', 'A' from korva_mat.nota_saida where sequencial_nota_saida = :k",
          {{"S", Variant(seq)}, {"I", Variant(i)}, {"K", Variant(c.key)}});
      Run("insert into korva_fin.relacionamento_titulo_receber (sequencial_titulo_receber, "
          "sequencial_pedido, sequencial_nota_saida, titulo_adiantamento) values (:s, :k, :k, 0)",
          {{"S", Variant(seq)}, {"K", Variant(c.key)}});
    }
    Select({c.key});
    EXPECT_FALSE(Print(c.layout));
    const std::string numero = FloatToStr(Counter(c.company));
    for (size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_EQ(numero + "-" + std::to_string(i + 3), Trim(At(c.expected[i].first, c.expected[i].second, 12)))
          << "title " << i + 3;
    for (const auto& [line, column] : c.absent)
      EXPECT_EQ("", Trim(At(line, column, 12))) << "line " << line << ", column " << column;
  }
}

}  // namespace
