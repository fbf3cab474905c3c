// Golden page files of the Dravenko layouts: each case prints a selection of
// the demo invoices through a layout routine and compares the page file with
// tests/layouts/data/<case>.txt line by line (a mismatch names the page, the
// line and both texts); an empty file means that nothing may be printed.
// QUILLET_UPDATE_GOLDEN=1 rewrites the files instead.
#include <cstdlib>

#include "tests/layouts/layouts_fixture.h"

namespace {

struct GoldenCase {
  int source_line;
  const char* name;
  TLayoutRoutine layout;
  std::vector<int> keys;
  int cursor;
  bool silent_end;  // ends with EAbort (item limit, hand-over)
};

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void CompareWithGolden(const std::string& name, const std::vector<std::string>& got) {
  const std::string path = std::string(QUILLET_TEST_DATA) + "/" + name + ".txt";
  if (const char* update = std::getenv("QUILLET_UPDATE_GOLDEN"); update && *update == '1') {
    std::ofstream out(path);
    for (const auto& line : got) out << line << "\n";
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(path)) << "golden file missing: " << path;
  const std::vector<std::string> want = ReadLines(path);  // empty: nothing printed
  int page = 0, line_in_page = 0;
  for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "<end of file>";
    const std::string g = i < got.size() ? got[i] : "<end of file>";
    if (w.rfind("--- P", 0) == 0) {
      ++page;
      line_in_page = 0;
    } else {
      ++line_in_page;
    }
    EXPECT_EQ(w, g) << name << ": page " << page << ", line " << line_in_page;
    if (w != g) return;  // the first difference is the one to read
  }
}

TEST_F(LayoutTest, PagesMatchTheGoldenFiles) {
  const std::vector<GoldenCase> cases = {
      {__LINE__, "dravenko_one_page", &impressao_nota_saida_dravenko, {11}, 11, false},
      {__LINE__, "dravenko_item_limit", &impressao_nota_saida_dravenko, {41}, 41, true},
      {__LINE__, "dravenko_company4_cursor", &impressao_nota_saida_dravenko, {21, 11}, 21, true},
      {__LINE__, "lemmadi_one_page", &impressao_nota_saida_dravenko_lemmadi, {22}, 22, false},
      {__LINE__, "parvik_one_page", &impressao_nota_saida_dravenko_parvik, {31}, 31, false},
      {__LINE__, "lemmadi_item_limit", &impressao_nota_saida_dravenko_lemmadi, {41}, 41, true},
      // A company-5 invoice under the cursor: Dravenko hands over to Parvik.
      {__LINE__, "parvik_one_page", &impressao_nota_saida_dravenko, {31}, 31, true},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.source_line << ": " << c.name);
    TearDown();
    SetUp();
    Select(c.keys, c.cursor);
    if (c.silent_end && std::string(c.name).find("limit") != std::string::npos)
      ui.ExpectDialog("A nota possui mais itens que o permitido!", mrOk);
    EXPECT_EQ(c.silent_end, Print(c.layout));
    CompareWithGolden(c.name, PageLines());
  }
}

// The producer of the plant line comes from the invoice under the host's
// cursor: company 2 there names its own plant whatever invoice is printed.
TEST_F(LayoutTest, PlantLineFollowsTheCompanyUnderTheCursor) {
  Run("update korva_fis.empresa set sif = '1010' where codigo_empresa = 2");
  Select({11}, 41);
  EXPECT_FALSE(Print(&impressao_nota_saida_dravenko));
  EXPECT_EQ("MERCADORIA PRODUZIDA POR FRIGORIFICO CORDAMEL S/A SIF 1010", Trim(At(71, 1, 100)));
}

}  // namespace

namespace {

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
