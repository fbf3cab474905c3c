// The text-file trade bills (Pimbrosk, Mervanti) on the demo invoices 11
// (title 100), 12 (titles 102 and 103) and 22 (a delivery of a commission-3
// agent): titles marked only once the site's port "PRN" took them, nothing
// sent for an empty selection, a refusing port marking nothing, and the
// Zivuduru case leaving the base SQL as it was. The bytes of Mervanti's bill:
// golden_test.cpp.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/print/printer_ports.h"
#include "tests/layouts/layouts_fixture.h"

namespace {

class TextFileBillsTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("quillet_bills_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "tmp");
    ::setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
    SetPrinterPorts({{"PRN", {PrinterPort::Kind::Device, Port()}}});
    Run("update korva_mat.nota_saida set nota_saida = 127 where sequencial_nota_saida = 12");
  }
  void TearDown() override {
    SetPrinterPorts({});
    ::unsetenv("TMPDIR");
    std::filesystem::remove_all(dir_);
    LayoutTest::TearDown();
  }
  std::string Port() const { return (dir_ / "prn").string(); }
  std::string Sent() const {
    std::ifstream in(Port(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string BillState(int title) {
    return Value("select situacao_duplicata from korva_fin.titulo_receber where sequencial_titulo_receber = :t",
                 {{"T", Variant(title)}})
        .AsString();
  }
  bool NoTemporaryFileLeft() const { return std::filesystem::is_empty(dir_ / "tmp"); }
  std::filesystem::path dir_;
};

// Pimbrosk: a bill per title, in the invoice's order, both marked.
TEST_F(TextFileBillsTest, PimbroskPrintsEveryTitleOfTheSelection) {
  Select({12});
  EXPECT_FALSE(Print(&impressao_duplicata_pimbrosk));
  const std::string sent = Sent();
  EXPECT_EQ(2u * 36 + 1, static_cast<size_t>(std::count(sent.begin(), sent.end(), '\n')));
  EXPECT_LT(sent.find("127-1"), sent.find("127-2"));
  EXPECT_NE(std::string::npos, sent.find(std::string(38, ' ') + "000127"));
  EXPECT_EQ("I", BillState(102));
  EXPECT_EQ("I", BillState(103));
}

// Nothing selected: no file is sent, nothing is marked.
TEST_F(TextFileBillsTest, EmptySelectionSendsNothing) {
  Select({});
  EXPECT_FALSE(Print(&impressao_duplicata_pimbrosk));
  EXPECT_FALSE(std::filesystem::exists(Port()));
  EXPECT_TRUE(NoTemporaryFileLeft());
}

// A port that refuses the bills (an unknown port, a device that cannot be
// written) is an error; every title stays as it was and no file is left.
TEST_F(TextFileBillsTest, RefusedHandOffMarksNothing) {
  for (const auto& ports : std::vector<std::map<std::string, PrinterPort>>{
           {},
           {{"PRN", {PrinterPort::Kind::Device, (dir_ / "missing" / "prn").string()}}}}) {
    SetPrinterPorts(ports);
    Select({12});
    EXPECT_THROW(Print(&impressao_duplicata_mervanti), Exception);
    EXPECT_EQ("G", BillState(102));
    EXPECT_EQ("G", BillState(103));
    EXPECT_TRUE(NoTemporaryFileLeft());
  }
}

// A delivery of commission-3 agents without collection titles bills the
// invoice itself ("number-1", its total); the form's base SQL stays the host's.
TEST_F(TextFileBillsTest, ZivuduruBillsTheInvoiceAndKeepsTheBaseSql) {
  Run("update korva_mat.nota_saida set nota_saida = 411 where sequencial_nota_saida = 22");
  Run("update korva_fin.titulo_receber set tipo_cobranca = 'BO' where sequencial_titulo_receber in "
      "(select sequencial_titulo_receber from korva_fin.relacionamento_titulo_receber where sequencial_pedido = 22)");
  const std::string base = form->SQLBaseDuplicata;
  Select({22});
  EXPECT_FALSE(Print(&impressao_duplicata_pimbrosk));
  const std::string sent = Sent();
  EXPECT_NE(std::string::npos, sent.find("411-1"));
  EXPECT_NE(std::string::npos, sent.find("16.732,27"));
  EXPECT_EQ(base, form->SQLBaseDuplicata);
}

// Ambrelios: the titles of invoice 12, then a bill per installment of the
// payment condition of invoice 1502, whose order has no titles (its number
// and total, due 30 and 45 days after the issue); no title is marked.
TEST_F(TextFileBillsTest, AmbreliosBillsTitlesAndInstallmentsMarkingNothing) {
  Run("delete from korva_fin.relacionamento_titulo_receber where sequencial_pedido = 1502");
  Run("update korva_mat.nota_saida set nota_saida = 4410 where sequencial_nota_saida = 1502");
  Select({12, 1502});
  EXPECT_FALSE(Print(&impressao_duplicata_ambrelios));
  const std::string sent = Sent();
  std::vector<std::string> lines;
  std::stringstream in(sent);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(4u * 36 + 1, lines.size());
  // The first bill: the invoice 127, its title, the payer's lines padded.
  EXPECT_EQ(std::string(35, ' ') + "000127", lines[10].substr(0, 41));
  EXPECT_NE(std::string::npos, lines[10].find("127-1"));
  EXPECT_EQ(std::string(39, ' '), lines[16].substr(0, 39));
  EXPECT_EQ(39u + 66 + 10, lines[16].find_first_not_of(' ', 39 + 66));
  // The installments of 1502: number 4410, its total, 30 and 45 days after 19/03/2024.
  const std::string third = lines[2 * 36 + 10], fourth = lines[3 * 36 + 10];
  EXPECT_EQ(std::string(35, ' ') + "004410", third.substr(0, 41));
  EXPECT_NE(std::string::npos, third.find("18.587,73"));
  EXPECT_NE(std::string::npos, third.find("18/04/2024"));
  EXPECT_NE(std::string::npos, fourth.find("03/05/2024"));
  EXPECT_EQ("G", BillState(102));
  EXPECT_EQ("G", BillState(103));
  EXPECT_TRUE(NoTemporaryFileLeft());
}

}  // namespace
