// The trade bills printed on RDPrintDup. Zulmaret (titles under CHAVE 2): the
// special conditions asked once per form, a title marked only when its bill's
// job was accepted. Senquiro (invoices under CHAVE 1): each bill converted by
// its own title's index, an index without a value refused with nothing
// printed.
#include <filesystem>

#include "core/printtext/print_text.h"
#include "layouts/common/amount_in_words.h"
#include "platform/forms/edit_controls.h"
#include "platform/print/extenso.h"
#include "tests/layouts/layouts_fixture.h"

namespace {

class PrintedBillsTest : public LayoutTest {
 protected:
  void SelectKeys(int chave, const std::vector<int>& keys) {
    Run("delete from korva.clausula_in");
    for (int key : keys)
      Run("insert into korva.clausula_in (chave, numero) values (:c, :n)",
          {{"C", Variant(chave)}, {"N", Variant(key)}});
  }
  std::string BillState(int title) {
    return Value("select situacao_duplicata from korva_fin.titulo_receber where sequencial_titulo_receber = :t",
                 {{"T", Variant(title)}})
        .AsString();
  }
};

TEST_F(PrintedBillsTest, ZulmaretMarksOnlyTheBillsWhoseJobWasAccepted) {
  SelectKeys(2, {15010, 15011});
  ui.ExpectModal("InputBoxForm", [](TForm& f) {
    // Asked with 5% a month offered; the user types another rate over it.
    EXPECT_EQ("Condições Especiais", f.Caption());
    EXPECT_EQ("5,00%", FindControl<TEdit>(f, "Edit").Text());
    TypeInto(f, "Edit", "2,50%");
    ClickOn(f, "OKButton");
  });
  ui.ExpectPrinterSetup(true);
  ui.ExpectPrinterSetup(false);
  EXPECT_FALSE(Print(&impressao_duplicata_zulmaret));
  EXPECT_EQ("I", BillState(15010));
  EXPECT_EQ("G", BillState(15011));
  ASSERT_EQ(1, PageCount());
  EXPECT_EQ("APOS VCTO COBRAR COMIS.DE PERMANEN.DE 2,50% AO MES", At(14, 38, 50));
  EXPECT_EQ("1601-1", Trim(At(11, 29, 8)));
  EXPECT_EQ(0, ui.PendingScripts());

  // A second call on the same form asks nothing and keeps the text.
  SelectKeys(2, {15011});
  ui.ExpectPrinterSetup(true);
  EXPECT_FALSE(Print(&impressao_duplicata_zulmaret));
  EXPECT_EQ("I", BillState(15011));
  EXPECT_EQ("APOS VCTO COBRAR COMIS.DE PERMANEN.DE 2,50% AO MES", PageAt(2, 14, 38, 50));
}

// A title of a producer's point-of-sale sale: the property's address, city,
// postal code, state and producer registration replace the customer's.
TEST_F(PrintedBillsTest, ZulmaretPrintsTheProducerOfAPointOfSaleSale) {
  form->CondicoesEspeciaisInformadas = true;
  SelectKeys(2, {15012, 15013});
  EXPECT_FALSE(Print(&impressao_duplicata_zulmaret));
  ASSERT_EQ(2, PageCount());
  EXPECT_EQ("Rua 24 de Outubro", PageAt(1, 16, 39, 17));
  EXPECT_EQ("Rodovia GO-341, Km 22", PageAt(2, 16, 39, 21));
  EXPECT_EQ("Mineiros", PageAt(2, 17, 39, 8));
  EXPECT_EQ("10.998.877-1", Trim(PageAt(2, 20, 66, 14)));
}

TEST_F(PrintedBillsTest, SenquiroConvertsEachBillByItsOwnIndex) {
  SelectKeys(1, {1502});
  EXPECT_FALSE(Print(&impressao_duplicata_senquiro));
  ASSERT_EQ(1, PageCount());
  EXPECT_EQ(FormatFloat(",0.00", 18587.73 * 4.9815), Trim(At(12, 30, 10)));
  EXPECT_EQ("18.587,73", Trim(At(12, 5, 10)));

  Run("delete from korva_fin.indice_valor where codigo_indice = 2");
  std::filesystem::remove(sink->Path());
  EXPECT_THROW(Print(&impressao_duplicata_senquiro), Exception);
  EXPECT_TRUE(NothingPrinted());
}

// The Zivuduru case (invoice 22 of a commission-3 agent's delivery, no
// collection title): the invoice's rows print with the value they carry, and
// the host's SQL of the Senquiro rows is its own again afterwards.
TEST_F(PrintedBillsTest, SenquiroZivuduruRowsPrintAndTheHostSqlStays) {
  Run("update korva_mat.nota_saida set nota_saida = 411 where sequencial_nota_saida = 22");
  Run("update korva_fin.titulo_receber set tipo_cobranca = 'BO' where sequencial_titulo_receber in "
      "(select sequencial_titulo_receber from korva_fin.relacionamento_titulo_receber where sequencial_pedido = 22)");
  const std::string sql = form->Q_Impressao_Duplicata_Senquiro->SQL().Text();
  Select({22});
  SelectKeys(1, {22});
  Run("insert into korva.clausula_in (chave, numero) values (0, 22)");
  EXPECT_FALSE(Print(&impressao_duplicata_senquiro));
  ASSERT_LE(1, PageCount());
  EXPECT_EQ("411-1", Trim(At(12, 41, 8)));
  EXPECT_EQ("16.732,27", Trim(At(12, 30, 10)));
  EXPECT_EQ(sql, form->Q_Impressao_Duplicata_Senquiro->SQL().Text());
}

// The bills' amount in words is cut by characters, not bytes: an accented
// letter at a cut stays whole. The RDPrintDup cut fills with asterisks and
// cleans each line for the printer; the text-file cut keeps the words as they
// are, its pieces giving the text back whole.
TEST(AmountInWordsCutTest, CutsByCharactersWithOrWithoutTheFiller) {
  TExtenso extenso;
  const double valor = 2345678.91;
  extenso.Value = valor;
  const std::string palavras = extenso.Text();
  ASSERT_EQ(0u, palavras.find("dois milhões"));

  const TExtensoCortado curto = CortaExtenso(extenso, valor, {.tamanho = 6, .linhas = 3});
  EXPECT_EQ(palavras, curto.texto);
  ASSERT_EQ(3u, curto.linhas.size());
  EXPECT_EQ("dois m", curto.linhas[0]);
  EXPECT_EQ("ilhões", curto.linhas[1]);  // six characters, seven bytes

  const TExtensoCortado inteiro = CortaExtenso(extenso, valor, {.tamanho = 90, .linhas = 3});
  EXPECT_EQ(palavras, inteiro.linhas[0] + inteiro.linhas[1] + inteiro.linhas[2]);
  EXPECT_EQ("", inteiro.linhas[2]);

  const TExtensoCortado preenchido =
      CortaExtenso(extenso, valor, {.tamanho = 43, .linhas = 3, .asteriscos = 135, .para_impressora = true});
  ASSERT_EQ(3u, preenchido.linhas.size());
  EXPECT_EQ("DOIS MILHOES ", preenchido.linhas[0].substr(0, 13));
  for (const std::string& linha : preenchido.linhas) {
    EXPECT_EQ(43u, linha.size()) << linha;
    EXPECT_EQ(UpperCase(linha), linha);
  }
  const std::string juntas = preenchido.linhas[0] + preenchido.linhas[1] + preenchido.linhas[2];
  EXPECT_NE(std::string::npos, juntas.find("CENTAVOS ***"));
  EXPECT_EQ('*', juntas.back());
}

}  // namespace
