// The slips as printed: each bank's form laid out, written as PDF and its bar
// code read back from the rendered page; the sections, the fill's texts and
// the output operations.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bankslip/bar_code.h"
#include "bankslip/slip_fill.h"
#include "bankslip/slip_output.h"
#include "platform/forms/dialogs.h"
#include "platform/reports/report_output.h"
#include "slip_fixture.h"

namespace {

using bankslip_test::Executa;
using bankslip_test::Mensagem;
using bankslip_test::PreencheTitulo;
using bankslip_test::TCasoTitulo;
using bankslip_test::TemPrograma;

// Runs one table of sample titles through the whole printing path. A row is copied into a title,
// PrepararBoleto lays it out as pages of named items, and the result is checked item by item, as a
// PDF whose bar code is scanned back, or as an image. The other tests pick their row by its caso
// text and change just the fields they are about, so editing a row can alter what several of them
// expect. Output goes through scopes that replace the printer for a while, which keeps real
// devices out of the tests.
struct TCasoBoleto {
  const char* caso;
  TCasoTitulo titulo;
  int cobranca_registrada;
  TTipoFormularioBoleto formulario;
};

// The inner braces fill TCasoTitulo by position, so the empty strings must stay to keep later
// values in their fields. Bank 399 has two rows because its form depends on whether the collection
// is registered.
const TCasoBoleto kBoletos[] = {
    {"001", {"001", "1606", "", "", "06809350", "", "", "31", "5009401448", 2025, 12, 31, "1,00"}, 1, fbBoleto},
    {"033", {"033", "1234", "", "", "1234567", "", "", "101", "123456789012", 2025, 3, 1, "500"}, 1, fbBoleto},
    {"104", {"104", "1234", "", "", "123456", "7", "", "RG", "14000000000000123", 2025, 2, 23, "9876,54"}, 1,
     fbBoleto104},
    {"237", {"237", "1234", "12345", "", "", "", "", "19", "2", 2024, 5, 10, "150,75"}, 1, fbBoleto},
    {"341", {"341", "0057", "12345", "", "", "", "", "110", "12345678", 2025, 2, 21, "100"}, 1, fbBoleto},
    {"399 registered", {"399", "1234", "12345", "67", "", "", "", "", "1234567890", 2024, 12, 31, "250,50"}, 1,
     fbBoleto},
    {"399 unregistered",
     {"399", "1234", "12345", "67", "1234567", "", "", "", "12345678901234", 2024, 12, 31, "250,50"}, 0,
     fbBoletoSemRegistro},
    {"021", {"021", "0123", "1234567890", "1", "", "", "", "", "12345678", 2025, 1, 15, "33,33"}, 1, fbBoleto021},
    {"756", {"756", "4321", "", "", "123456", "7", "", "1", "21", 2025, 6, 30, "45"}, 1, fbBoleto},
};

// Puts the same document, beneficiary and payer on top of the row's bank data. No guarantor is
// set, which the test of the blank guarantor label relies on. The document and processing dates
// differ by a day, so printing one in place of the other would show.
void PreencheBoleto(TbkTitulo& t, const TCasoBoleto& c) {
  PreencheTitulo(t, c.titulo);
  t.CobrancaRegistrada = c.cobranca_registrada;
  t.NumeroDocumento = "NF 1234";
  t.DataDocumento = EncodeDate(2024, 4, 1);
  t.DataProcessamento = EncodeDate(2024, 4, 2);
  t.Cedente.Nome = "Frigorífico Quillet Ltda";
  t.Sacado.Nome = "Açougue São João";
  t.Sacado.TipoInscricao = tiPessoaJuridica;
  t.Sacado.NumeroCPFCGC = "12345678000195";
  t.Sacado.Endereco.Rua = "Rua das Flores";
  t.Sacado.Endereco.Numero = "12";
  t.Sacado.Endereco.CEP = "01234000";
  t.Sacado.Endereco.Cidade = "São Paulo";
  t.Sacado.Endereco.Estado = "SP";
  t.Instrucoes = {"Não receber após 30 dias do vencimento"};
}

// Returns the text of the first item with that name, searching the pages in order. A missing item
// gives \"(sem nome)\" with the name filled in, not an empty string, so a check against \"\" also
// proves that the item is on the form.
std::string Texto(const TQRPreparedReport& r, const std::string& nome) {
  for (const TQRPreparedPage& p : r.pages)
    if (const TQRPreparedItem* item = p.Find(nome)) return item->JoinedText();
  return "(sem " + nome + ")";
}

class SlipForms : public ::testing::Test {
 protected:
  // The process id and the test name keep parallel runs out of each other's folder, which matters
  // because LeCodigos scans the folder for images.
  void SetUp() override {
    pasta_ = std::filesystem::temp_directory_path() /
             ("bankslip_forms_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(pasta_);
  }
  void TearDown() override { std::filesystem::remove_all(pasta_); }

  // The bar codes read from every page of the PDF, one per line.
  std::string LeCodigos(const std::string& pdf, const std::string& nome) {
    // The name goes into shell commands between single quotes, so it must not hold a quote itself.
    // It is also the prefix that picks out this slip's images, so no case name may begin with
    // another one's whole name.
    const std::string arquivo = (pasta_ / (nome + ".pdf")).string();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before pdftoppm opens it.
    std::ofstream(arquivo, std::ios::binary) << pdf;
    Executa("pdftoppm -r 300 -gray -png '" + arquivo + "' '" + (pasta_ / nome).string() + "'");
    std::string codigos;
    // All cases of a test share the folder, hence the filter by name. The scanner has every
    // symbology turned off except interleaved 2 of 5, so nothing else on the page can be taken for
    // the code.
    for (const auto& entrada : std::filesystem::directory_iterator(pasta_))
      if (entrada.path().extension() == ".png" && entrada.path().filename().string().starts_with(nome))
        codigos += Executa("zbarimg -q --raw -Sdisable -Si25.enable '" + entrada.path().string() + "' 2>/dev/null");
    return codigos;
  }

  std::filesystem::path pasta_;
};

TEST_F(SlipForms, EachBanksSlipPrintsOnItsFormAndItsBarCodeReadsBack) {
  // The external tools are optional: without them the test is skipped, not failed.
  if (!TemPrograma("zbarimg") || !TemPrograma("pdftoppm")) GTEST_SKIP() << "zbarimg or pdftoppm missing";
  for (const TCasoBoleto& c : kBoletos) {
    SCOPED_TRACE(c.caso);
    TbkTitulo titulo;
    PreencheBoleto(titulo, c);
    EXPECT_EQ(EscolheFormularioBoleto(titulo), c.formulario);
    const std::string esperado = titulo.CodigoBarra()->Codigo;
    // An even number of digits matters here: interleaved 2 of 5 encodes pairs, and an odd code
    // would read back with a zero in front.
    ASSERT_EQ(esperado.size(), 44u);
    TQRPreparedReport boleto = PrepararBoleto(titulo);
    ASSERT_EQ(boleto.PageCount(), 1);
    EXPECT_EQ(Texto(boleto, "txtLinhaDigitavel3"), titulo.CodigoBarra()->LinhaDigitavel());
    std::string nome = c.caso;
    std::replace(nome.begin(), nome.end(), ' ', '_');
    // The scanner ends each code with a line break. Comparing the whole output also rules out a
    // second bar code on the page.
    EXPECT_EQ(LeCodigos(SalvarPDF(boleto), nome), esperado + "\n");
  }
}

}  // namespace

namespace {

// Checks nothing: it writes the sample slips for a person to look at, and only when the variable
// names a folder. That folder must already exist, since opening a file does not create it.
TEST(SlipFormsLook, WritesSamplesWhenAsked) {
  const char* pasta = std::getenv("QUILLET_SLIP_SHOTS");
  if (pasta == nullptr) GTEST_SKIP() << "set QUILLET_SLIP_SHOTS=<folder> to write sample slips";
  for (const TCasoBoleto& c : kBoletos) {
    TbkTitulo titulo;
    PreencheBoleto(titulo, c);
    // Both optional sections are turned on so that the samples show the full set.
    titulo.ImprimeComprovanteEntrega = aSim;
    titulo.ImprimeFichaRegistro = tSim;
    std::string nome = c.caso;
    std::replace(nome.begin(), nome.end(), ' ', '_');
    std::ofstream(std::string(pasta) + "/" + nome + ".pdf", std::ios::binary) << SalvarPDF(PrepararBoleto(titulo));
  }
}

}  // namespace

namespace {

// Builds a new title from the row whose caso matches exactly; the caller owns it. A text that
// matches no row, such as \"399\" without its suffix, gives nullptr.
TbkTitulo* NovoTitulo(const char* caso) {
  for (const TCasoBoleto& c : kBoletos)
    if (std::string(c.caso) == caso) {
      auto* t = new TbkTitulo;
      PreencheBoleto(*t, c);
      return t;
    }
  return nullptr;
}

TEST(SlipFill, AllFourSectionsTakeTwoPagesTheCompensationSlipOnTheSecond) {
  std::unique_ptr<TbkTitulo> t(NovoTitulo("341"));
  t->ImprimeComprovanteEntrega = aSim;
  t->ImprimeFichaRegistro = tSim;
  TQRPreparedReport boleto = PrepararBoleto(*t);
  ASSERT_EQ(boleto.PageCount(), 2);
  EXPECT_NE(boleto.pages[0].Find("txtNomeCedenteEntrega"), nullptr);
  EXPECT_NE(boleto.pages[0].Find("txtNossoNumero2"), nullptr);
  // The digitable line belongs to the compensation slip, so its absence here shows that the
  // section moved to page 2 as a whole instead of being split.
  EXPECT_EQ(boleto.pages[0].Find("txtLinhaDigitavel3"), nullptr);
  const TQRPreparedItem* linha = boleto.pages[1].Find("txtLinhaDigitavel3");
  ASSERT_NE(linha, nullptr);
  EXPECT_LT(linha->top, 15.0);  // at the top of page 2, whole
}

// A new bank-021 title prints the ASBACE key of its own bar code in every
// section, not the empty key it had before the bar code was read.
TEST(SlipFill, The021FormPrintsTheTitlesOwnAsbaceKey) {
  std::unique_ptr<TbkTitulo> t(NovoTitulo("021"));
  t->ImprimeFichaRegistro = tSim;
  // The key starts empty and is written into the title as a side effect of computing the bar code,
  // so the form has to compute the code before it copies the key.
  ASSERT_EQ(t->ChaveASBACE, "");
  TQRPreparedReport boleto = PrepararBoleto(*t);
  // Stops here if the key is still empty; otherwise the loop would compare the printed text with
  // an equally empty key.
  ASSERT_EQ(t->ChaveASBACE.size(), 25u);
  for (const char* campo : {"txtChaveASBACE1", "txtChaveASBACE2", "txtChaveASBACE3"})
    EXPECT_EQ(Texto(boleto, campo), "CHAVE ASBACE: " + t->ChaveASBACE) << campo;
}

TEST(SlipFill, GuarantorAndPayerShowTheirOwnKindOfNumber) {
  // The kind of number chooses the label and the mask: 11 digits are printed as a CPF, 14 as a
  // CNPJ, and tiOutro is printed as typed with no label.
  struct {
    TTipoInscricao tipo;
    const char* numero;
    const char* impresso;
  } casos[] = {{tiPessoaFisica, "12345678901", "CPF: 123.456.789-01"},
               {tiPessoaJuridica, "12345678000195", "CNPJ: 12.345.678/0001-95"},
               {tiOutro, "X-99", "X-99"}};
  // The 021 form is drawn from the common one and must keep its fields.
  for (const char* banco : {"001", "021"}) {
    for (const auto& c : casos) {
      SCOPED_TRACE(banco);
      std::unique_ptr<TbkTitulo> t(NovoTitulo(banco));
      t->SacadoAvalista.Nome = "José da Silva";
      t->SacadoAvalista.TipoInscricao = c.tipo;
      t->SacadoAvalista.NumeroCPFCGC = c.numero;
      t->Sacado.TipoInscricao = c.tipo;
      t->Sacado.NumeroCPFCGC = c.numero;
      TQRPreparedReport boleto = PrepararBoleto(*t);
      EXPECT_EQ(Texto(boleto, "txtSacadoAvalistaCPFCGC"), c.impresso);
      EXPECT_EQ(Texto(boleto, "txtSacadoAvalistaCPFCGC3"), c.impresso);
      EXPECT_EQ(Texto(boleto, "txtSacadoCPFCGC3"), c.impresso);
      // Names are printed in upper case and keep their accents.
      EXPECT_EQ(Texto(boleto, "txtSacadoAvalistaNome"), "JOSÉ DA SILVA");
    }
  }
  std::unique_ptr<TbkTitulo> sem_avalista(NovoTitulo("001"));
  TQRPreparedReport boleto = PrepararBoleto(*sem_avalista);
  // Without a guarantor the label is still on the form, but blank.
  EXPECT_EQ(Texto(boleto, "lblSacadoAvalista3"), "");
}

TEST(SlipFill, ProcessingDatePrintedIsTheTitles) {
  for (const char* banco : {"237", "021"}) {
    std::unique_ptr<TbkTitulo> t(NovoTitulo(banco));
    t->DataProcessamento = EncodeDate(2024, 4, 2);
    TQRPreparedReport boleto = PrepararBoleto(*t);
    EXPECT_EQ(Texto(boleto, "txtDataProcessamento"), "02/04/2024") << banco;
    EXPECT_EQ(Texto(boleto, "txtDataProcessamento3"), "02/04/2024") << banco;
  }
}

TEST(SlipFill, AnEmptyOrZeroNossoNumeroIsRefusedBeforeAnythingIsFilled) {
  // An empty number and one made of zeros alone are both refused, and the message quotes the
  // number as it was given.
  for (const char* numero : {"", "0", "000"}) {
    std::unique_ptr<TbkTitulo> t(NovoTitulo("001"));
    t->NossoNumero = numero;
    TFormularioBoleto formulario(fbBoleto);
    EXPECT_EQ(Mensagem([&] { PreencherFormularioBoleto(*t, formulario); }),
              std::string("Nosso Número em branco ou Inválido (") + numero + ")!");
    // The caption is still blank after the refusal, so the check runs before this field of the
    // form is written.
    EXPECT_EQ(formulario.Rotulo("txtNossoNumero3")->Caption(), "");
  }
}

TEST(SlipFill, BankTextsAndCaptions) {
  // Each row names a title, one printed item and its text. The amount \"45\" comes out as
  // \"45,00\", and the bank number is printed with its check digit, as in 237-2.
  struct {
    const char* caso;
    const char* campo;
    const char* texto;
  } casos[] = {
      {"001", "lblLocalPagamento3", "Local de Pagamento"},
      {"341", "lblLocalPagamento3", "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)"},
      {"033", "txtCarteira3", "RCR"},
      {"033", "txtNomeBanco3", ""},                     // the logo shows instead
      {"399 registered", "txtEspecieDocumento3", "PD"},
      {"399 registered", "txtEspecieMoeda3", "REAL"},
      {"399 unregistered", "txtCodigoBaixa3", ""},
      {"104", "txtNomeBanco3", ""},
      {"104", "lblInstrucoes3", "Instruções (Texto de Responsabilidade do Beneficiário)"},
      {"237", "txtCodigoBanco3", "237-2"},
      {"756", "txtValorDocumento3", "45,00"},
  };
  for (const auto& c : casos) {
    std::unique_ptr<TbkTitulo> t(NovoTitulo(c.caso));
    EXPECT_EQ(Texto(PrepararBoleto(*t), c.campo), c.texto) << c.caso << " " << c.campo;
  }
}

TEST(SlipFill, InstructionLinesInOrder) {
  std::unique_ptr<TbkTitulo> t(NovoTitulo("001"));
  t->GeraObsevacaoPadraoVariaveis = 1;
  t->DataProtesto = EncodeDate(2026, 1, 10);
  t->ValorAbatimento = Currency::FromText("1234,5");
  t->ValorMoraJuros = Currency::FromText("0,33");
  t->Cedente.ContaBancaria.BancoCorrespondente = "320";
  t->Cedente.RazaoSocial = "Quillet SA";
  t->Cedente.NumeroCPFCGC = "12345678000195";
  // The title's own instruction comes after the protest, rebate and interest lines and before the
  // lines about the beneficiary. The date in the rebate line is the due date of the 001 row. The
  // last line is separators with no text between them.
  const std::vector<std::string> esperadas = {
      "Protestar em 10/01/2026",
      "Conceder abatimento de R$ 1.234,50 para pagamento até 31/12/2025",
      "Cobrar juros de R$ 0,33 por dia de atraso",
      "Não receber após 30 dias do vencimento",
      "Titulo cedido fiduciariamente, não pagar diretamente a Quillet SA",
      "Quillet SA CNPJ: 12345678000195",
      ",  -    "};
  EXPECT_EQ(LinhasInstrucao(*t, fbBoleto), esperadas);
  // Starts with an old line to show that GerarPDF replaces the list instead of adding to it.
  std::vector<std::string> mensagem = {"antiga"};
  // The result has to be kept: the file is removed from disk when its owner is destroyed, and the
  // existence check comes after this.
  auto arquivo = GerarPDF(*t, "X", "A", mensagem);
  EXPECT_EQ(mensagem, esperadas);
  EXPECT_TRUE(std::filesystem::exists(arquivo->Caminho()));
}

TEST(SlipOutput, PrintGoesToTheUsersPrinter) {
  std::unique_ptr<TbkTitulo> t(NovoTitulo("756"));
  {
    // An output with no printer set makes printing raise an error. The scope ends with the block,
    // before the recording printer is installed.
    TReportOutputScope sem_impressora(ReportOutput{});
    EXPECT_EQ(Mensagem([&] { Imprimir(*t); }), "Nenhuma impressora configurada");
  }
  std::vector<std::string> trabalhos;
  ReportOutput saida;
  // The lambda refers to trabalhos, so that vector is declared before the scope and outlives it.
  saida.printer = [&](const std::string& bytes, const TQRPrintJob& job) {
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    trabalhos.push_back(job.title);
  };
  TReportOutputScope escopo(saida);
  Imprimir(*t);
  std::vector<std::string> mensagem;
  GerarPDF(*t, "I", "", mensagem);  // not "A": still the user's printer
  // Both calls must have printed before the first title is read by index.
  ASSERT_EQ(trabalhos.size(), 2u);
  EXPECT_EQ(trabalhos[0], " Cobrança - NF 1234  " + t->Cedente.ContaBancaria.Banco.Nome() + " - Sacado: Açougue São João");
}

TEST(SlipOutput, ImagesOfTheSlipAndOfItsCompensationSlip) {
  std::unique_ptr<TbkTitulo> t(NovoTitulo("104"));  // the images use the common form whatever the bank
  auto tamanho = [](const std::string& png) {
    auto be32 = [&](size_t i) {
      // Reads a big-endian 32-bit number. The casts to unsigned char keep bytes above 127 from
      // turning negative.
      return (static_cast<unsigned char>(png[i]) << 24) | (static_cast<unsigned char>(png[i + 1]) << 16) |
             (static_cast<unsigned char>(png[i + 2]) << 8) | static_cast<unsigned char>(png[i + 3]);
    };
    // In a PNG the width is at byte 16 and the height at byte 20, after the 8-byte signature and
    // the length and type of the first chunk.
    return std::pair<int, int>(be32(16), be32(20));
  };
  // An A4 page at 96 dots per inch: 210 mm is 793.7 pixels and 297 mm is 1122.5, rounded up to 794
  // and 1123.
  EXPECT_EQ(tamanho(ImagemBoleto(*t)), std::make_pair(794, 1123));
  auto [largura, altura] = tamanho(ImagemFichaCompensacao(*t));
  EXPECT_EQ(largura, 794);
  // From the compensation slip's top (5 mm margin + 367 rows of the payer's receipt) down.
  EXPECT_EQ(altura, 1123 - static_cast<int>(MmToPixels(5 + PixelsToMm(367))));
}

}  // namespace
