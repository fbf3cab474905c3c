// The bar code drawn on a PDF page by the report layer reads back, with an
// independent decoder (zbarimg), as the title's 44 digits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "bankslip/bar_code_picture.h"
#include "platform/reports/pdf_writer.h"
#include "slip_fixture.h"

namespace {

using bankslip_test::Executa;
using bankslip_test::PreencheTitulo;
using bankslip_test::TemPrograma;
using bankslip_test::TCasoTitulo;

// Sends a slip's bar code through the PDF writer, pdftoppm and zbarimg, and compares what the
// decoder prints with the digits drawn. SetUp skips the test when a tool is absent, else makes a
// folder named after process and test, so parallel runs do not share files. DesenhaELe leaves its
// PDF and image there and TearDown deletes them.
class BarCodePdf : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TemPrograma("zbarimg")) GTEST_SKIP() << "zbarimg is not installed (Debian package zbar-tools)";
    if (!TemPrograma("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed (Debian package poppler-utils)";
    pasta_ = std::filesystem::temp_directory_path() /
             ("bankslip_pdf_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(pasta_);
  }
  void TearDown() override {
    // TearDown also runs after a skip, when pasta_ is still empty and there is nothing to delete.
    if (!pasta_.empty()) std::filesystem::remove_all(pasta_);
  }

  // Draws the code on an A4 page, renders the page and decodes it.
  std::string DesenhaELe(const TbkCobCodBar& codigo) {
    TQRPreparedReport relatorio;
    relatorio.pages.emplace_back();
    relatorio.pages[0].items.push_back(ItemCodigoBarra(codigo, 20, 240));
    std::string pdf = qrpdf::Write(relatorio);
    // The temporary stream closes at the end of this statement, so the PDF is complete before
    // pdftoppm opens it.
    std::ofstream(pasta_ / "boleto.pdf", std::ios::binary) << pdf;
    std::string pasta = pasta_.string();
    Executa("pdftoppm -r 300 -gray -png '" + pasta + "/boleto.pdf' '" + pasta + "/pagina'");
    // Only interleaved 2 of 5 is enabled, so a reading in another symbology cannot pass.
    return Executa("zbarimg -q --raw -Sdisable -Si25.enable '" + pasta + "/pagina-1.png' 2>/dev/null");
  }

  std::filesystem::path pasta_;
};

TEST_F(BarCodePdf, DecodesBackToTheFortyFourDigits) {
  const TCasoTitulo casos[] = {
      {"001", "1606", "", "", "06809350", "", "", "31", "5009401448", 2007, 12, 31, "1,00"},
      {"341", "0057", "12345", "", "", "", "", "110", "12345678", 2025, 2, 22, "98765,43"},
  };
  for (const TCasoTitulo& c : casos) {
    TbkTitulo titulo;
    PreencheTitulo(titulo, c);
    auto codigo = titulo.CodigoBarra();
    ASSERT_EQ(codigo->Codigo.size(), 44u);
    EXPECT_EQ(DesenhaELe(*codigo), codigo->Codigo + "\n") << c.banco;
  }
}

TEST_F(BarCodePdf, AnImageOfErroDrawsNoBars) {
  TbkCobCodBar codigo;
  // The X is not a digit, so nothing decodable may reach the page.
  codigo.Codigo = "0019X";
  EXPECT_EQ(DesenhaELe(codigo), "");
}

}  // namespace
