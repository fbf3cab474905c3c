// The price-table types on both engines (types 1 to 4 of the demo; type 2
// needs approval at level 1): a new type's defaults and its "Sim"/"Não"
// columns, the price box and the column it feeds meaning one thing, the
// approval level kept by a save, the delete's question, and the listing's
// rows in the list's order, as shown and as a PDF.
#include <filesystem>
#include <string>
#include <vector>

#include "core/reports/listagem.h"
#include "customer_commercial_fixture.h"
#include "platform/forms/dialogs.h"
#include "registry/customers/tipo_tabela.h"
#include "registry/entities/form_parts.h"

namespace {

class PriceTableTypesTest : public CustomerCommercialEngineTest {
 protected:
  // The list shown as the customer form's button shows it, with `steps` run on it.
  void Lista(const std::function<void(TF_Tipo_Tabela&)>& steps) {
    ui.ExpectModal("F_Tipo_Tabela", [&](TForm& f) {
      steps(static_cast<TF_Tipo_Tabela&>(f));
      ClickOn(f, "B_Sair");
    });
    AbreCadastroTipoTabela();
  }
  static std::string Linha(TDataSet* q) {
    std::string s;
    for (const char* c : {"DESCRICAO", "CONFIRMAR", "PERMISSAO", "ALTERACAO", "CUSTO", "VENDA"})
      s += (s.empty() ? "" : "|") + q->FieldByName(c)->AsString();
    return s;
  }
};
CUSTOMER_SUITE(PriceTableTypesTest);

TEST_P(PriceTableTypesTest, ANewTypeStartsAsASalesTableThatMayChangeItsPrice) {
  Lista([&](TF_Tipo_Tabela& f) {
    ASSERT_EQ(4, f.Q_Tipo_Tabela->RecordCount());
    ui.ExpectModal("F_Tipo_Tabela_Detalhe", [&](TForm& d) {
      EXPECT_EQ("5", DisplayedText(d, "DBText1"));
      EXPECT_EQ("[ ] Necessita Aprovação", DisplayedText(d, "DBCheckBox1"));
      EXPECT_EQ("[X] Permite Alterar Preço", DisplayedText(d, "DBCheckBox3"));
      EXPECT_EQ("[ ] Tabela de Custo", DisplayedText(d, "chk_tabelaCusto"));
      EXPECT_EQ("[ ] Campanha Venda", DisplayedText(d, "ckbCampanhaVenda"));
      EXPECT_EQ("[X] Tabela de Venda", DisplayedText(d, "ckbTabelaVenda"));
      TypeInto(d, "DBEdit1", "Tabela regional");
      ClickOn(d, "chk_tabelaCusto");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "B_Novo");
    EXPECT_EQ("Tabela regional|Não|Não|Sim|Sim|Sim", Linha(f.Q_Tipo_Tabela));
  });
  EXPECT_EQ("0|0|1|1|0|1", Text("select necessita_aprovacao || '|' || necessita_permissao || '|' || "
                                "permitir_alterar_preco || '|' || tabela_custo || '|' || campanha_venda || '|' || "
                                "tabela_venda from korva_ven.tipo_tabela where id_tipo_tabela = 5"));
}

// Unchecking the price box shows "Não" under "Permite Alterar Preço"; the
// type keeps its approval level.
TEST_P(PriceTableTypesTest, ThePriceBoxFeedsItsColumnAndTheLevelStays) {
  Lista([&](TF_Tipo_Tabela& f) {
    ASSERT_TRUE(f.Q_Tipo_Tabela->Locate("ID_TIPO_TABELA", Variant(4.0)));
    EXPECT_EQ("Atacado especial|Sim|Sim|Sim|Não|Sim", Linha(f.Q_Tipo_Tabela));
    ui.ExpectModal("F_Tipo_Tabela_Detalhe", [&](TForm& d) {
      ClickOn(d, "DBCheckBox3");
      ClickOn(d, "B_Grava");
    });
    DoubleClickOn(f, "DBGrid1");
    EXPECT_EQ("Atacado especial|Sim|Sim|Não|Não|Sim", Linha(f.Q_Tipo_Tabela));
  });
  EXPECT_EQ("0|2", Text("select permitir_alterar_preco || '|' || id_tipo_alcada from korva_ven.tipo_tabela "
                        "where id_tipo_tabela = 4"));
}

TEST_P(PriceTableTypesTest, DeletesAfterTheQuestion) {
  Lista([&](TF_Tipo_Tabela& f) {
    ASSERT_TRUE(f.Q_Tipo_Tabela->Locate("ID_TIPO_TABELA", Variant(3.0)));
    ui.ExpectDialog("Deseja excluir registro?", mrNo);
    ClickOn(f, "B_Exclui");
    ui.ExpectDialog("Deseja excluir registro?", mrYes);
    ClickOn(f, "B_Exclui");
    EXPECT_EQ(3, f.Q_Tipo_Tabela->RecordCount());
  });
  EXPECT_EQ(0, Count("select count(*) from korva_ven.tipo_tabela where id_tipo_tabela = 3"));
  EXPECT_EQ(3, Count("select count(*) from korva_ven.tipo_tabela"));
}

// The listing holds the grid's columns and rows in the list's order (by code,
// then by the clicked title); its PDF is previewed.
TEST_P(PriceTableTypesTest, TheListingPrintsTheRowsInTheListsOrder) {
  Lista([&](TF_Tipo_Tabela& f) {
    auto descricoes = [&] {
      TF_Listagem listagem;
      listagem.CriaRelatorio(f.DBGrid1);
      const TQRPreparedReport& p = listagem.Prepare();
      EXPECT_EQ(1, p.PageCount());
      EXPECT_EQ("Permite Alterar Preço", p.pages.at(0).Find("QRLabelColuna5")->JoinedText());
      std::vector<std::string> d;
      for (const TQRPreparedItem* i : p.pages.at(0).FindAll("QRDBTextColuna2")) d.push_back(i->JoinedText());
      return d;
    };
    EXPECT_EQ((std::vector<std::string>{"Tabela de venda padrão", "Campanha promocional", "Tabela de custo",
                                        "Atacado especial"}),
              descricoes());
    ClickTitle(f, "DBGrid1", "DESCRICAO");
    EXPECT_EQ((std::vector<std::string>{"Atacado especial", "Campanha promocional", "Tabela de custo",
                                        "Tabela de venda padrão"}),
              descricoes());
    ClickOn(f, "B_Print");
    ASSERT_EQ(1u, ui.ReportPreviews().size());
    EXPECT_GT(std::filesystem::file_size(ui.ReportPreviews()[0].pdf_path), 0u);
    if (const char* pasta = std::getenv("QUILLET_REGISTRY_SHOTS"))
      std::filesystem::copy_file(ui.ReportPreviews()[0].pdf_path, std::string(pasta) + "/F_Tipo_Tabela_listagem.pdf",
                                 std::filesystem::copy_options::overwrite_existing);
  });
}

// Opened from the customer form, a new type waits for the master.
TEST_P(PriceTableTypesTest, TheMastersNoTakesTheNewTypeWithIt) {
  UnderMasterDeclined([&] {
    Lista([&](TF_Tipo_Tabela& f) {
      ui.ExpectModal("F_Tipo_Tabela_Detalhe", [&](TForm& d) {
        TypeInto(d, "DBEdit1", "Tabela de feira");
        ClickOn(d, "B_Grava");
      });
      ClickOn(f, "B_Novo");
    });
    EXPECT_EQ(5, Count("select count(*) from korva_ven.tipo_tabela"));
  });
  EXPECT_EQ(4, Count("select count(*) from korva_ven.tipo_tabela"));
}

}  // namespace
