// The text-file trade bills (Pimbrosk, Mervanti) on the demo invoices 11
// (title 100), 12 (titles 102 and 103) and 22 (a delivery of a commission-3
// agent): the exact bytes handed to the site's port "PRN", titles marked only
// once the port took them, nothing sent for an empty selection, a refusing
// port marking nothing, and the Zivuduru case leaving the base SQL as it was.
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

std::string Golden(const std::string& name) {
  std::ifstream in(std::string(QUILLET_TEST_DATA) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One bill, byte for byte: ESC SI, the 36 lines in CR LF, ESC DC2 at the end.
TEST_F(TextFileBillsTest, MervantiBillBytesAndTitleMarked) {
  Run("update korva_mat.nota_saida set nota_saida = 126 where sequencial_nota_saida = 11");
  Run("update korva_fin.titulo_receber set tipo_cobranca = 'BO' where sequencial_titulo_receber = 101");
  Select({11});
  EXPECT_FALSE(Print(&impressao_duplicata_mervanti));
  const std::string sent = Sent();
  if (std::getenv("QUILLET_UPDATE_GOLDEN")) {
    std::ofstream(std::string(QUILLET_TEST_DATA) + "/mervanti_bill.bin", std::ios::binary) << sent;
  }
  EXPECT_EQ(Golden("mervanti_bill.bin"), sent);
  EXPECT_EQ("I", BillState(100));
  EXPECT_EQ("G", BillState(101));
  EXPECT_TRUE(NoTemporaryFileLeft());
}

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

}  // namespace
