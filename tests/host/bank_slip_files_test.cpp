// quillet-host's bank-slip files end to end on the demo database: the
// remittance files of a bank's demo titles where the user says, a return file
// read and its report shown on the terminal or written as a PDF, and the
// refusals of a bank without files and of a return line that is not right.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../bankslip/collection_fixture.h"
#include "host_process.h"
#include "tests/support/demo_database.h"

namespace {

namespace fs = std::filesystem;
using namespace bankslip_test;
using hosttest::HostResult;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Gives each test its own copy of the demo database in its own folder, so that runs of the host
// cannot disturb each other or the shared demo.
class HostBoletos : public ::testing::Test {
 protected:
  void SetUp() override {
    demo_ = pasta_.Arquivo("demo.db");
    engines::CopySqliteDemo(demo_);
  }
  // The fixed options and the boletos command come first, then the test's arguments; the result
  // carries the exit code and both output streams.
  HostResult Boletos(const std::vector<std::string>& args) {
    std::vector<std::string> linha{"--db", demo_, "--plugins", QUILLET_TEST_PLUGINS, "--library", "QuilletHostTest",
                                   "boletos"};
    linha.insert(linha.end(), args.begin(), args.end());
    return hosttest::RunHost(linha);
  }
  TPastaTeste pasta_;
  std::string demo_;
};

TEST_F(HostBoletos, RemittanceFilesOfTheDemoTitles) {
  const std::string itau = pasta_.Arquivo("CB020101.REM");
  HostResult r = Boletos({"remessa", "341", itau});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  // Titles 8405, 8410 and 8411, in key order.
  EXPECT_TRUE(Contains(r.out, "Arquivo remessa do banco 341 (CNAB400): 3 título(s) -> " + itau)) << r.out;
  const std::vector<std::string> registros = Registros(LeBytes(itau));
  // A header, one record for each of the three titles, and a trailer.
  ASSERT_EQ(registros.size(), 5u);
  for (const std::string& registro : registros) EXPECT_EQ(registro.size(), 400u);
  // Each entry holds the record and the first position, both counted from 1, then the expected
  // text and the source line to name on failure. In the last one six digits from position 395 end
  // at 400, the end of the record, and give the record's own number, 5.
  ConfereTrechos(registros, {{1, 1, "01REMESSA01COBRANCA       0057", __LINE__},
                             {1, 77, "341BANCO ITAU S.A.", __LINE__},
                             {2, 63, "12345678", __LINE__},
                             {3, 63, "12345679", __LINE__},
                             {3, 111, "8410-1    020226", __LINE__},
                             {3, 127, "0000000123456", __LINE__},
                             {4, 63, "12345680", __LINE__},
                             {5, 395, "000005", __LINE__}});

  const std::string caixa = pasta_.Arquivo("caixa.rem");
  // The layout and the test mark are optional arguments; the run above named neither and got
  // CNAB400.
  r = Boletos({"remessa", "104", caixa, "cnab240", "teste"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_TRUE(Contains(r.out, "Arquivo remessa do banco 104 (CNAB240): 3 título(s)")) << r.out;
  const std::vector<std::string> caixa240 = Registros(LeBytes(caixa));
  // File header and batch header, a P and a Q segment for each of three titles, then batch trailer
  // and file trailer: 2 + 6 + 2 = 10. So record 3 is the first P and record 8 the last Q, and the
  // trailer repeats the total.
  ASSERT_EQ(caixa240.size(), 10u);
  ConfereTrechos(caixa240, {{1, 192, "REMESSA-TESTE", __LINE__}, {3, 14, "P", __LINE__}, {8, 14, "Q", __LINE__},
                            {10, 24, "000010", __LINE__}});

  // The bank is given as 1 and named as 001 in the message. A refusal must also leave no file
  // behind, not even an empty one.
  const std::string brasil = pasta_.Arquivo("brasil.rem");
  r = Boletos({"remessa", "1", brasil});
  EXPECT_NE(r.exit_code, 0);
  EXPECT_TRUE(Contains(r.err, "Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA"))
      << r.err;
  EXPECT_FALSE(fs::exists(brasil));
  r = Boletos({"remessa", "341", brasil, "cnab500"});
  EXPECT_NE(r.exit_code, 0);
  EXPECT_TRUE(Contains(r.err, "Opção inválida: cnab500")) << r.err;
}

TEST_F(HostBoletos, ReturnFileReportOnTheTerminalAndAsPdf) {
  const std::string retorno = pasta_.Arquivo("retorno.ret");
  // Four records but two titles, since the header and the trailer are not counted. The occurrence
  // codes 06 and 02 appear in the report as words.
  GravaBytes(retorno, ComoArquivo({Header400("341"), Detalhe341("06"), Detalhe341("02"), Trailer400()}));
  HostResult r = Boletos({"retorno", retorno});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  // The literals are wrapped in std::string because the first element already is one, and a braced
  // list in a range-for needs a single element type.
  for (const std::string& linha : {"Arquivo retorno " + retorno + ": 2 título(s)\n",
                                   std::string("Layout do arquivo: CNAB400\n"),
                                   std::string("Tipo ocorrência  : O título foi liquidado\n"),
                                   std::string("Tipo ocorrência  : Registro do título foi confirmado\n"),
                                   std::string(" Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 0057 / 12345-6\n")})
    EXPECT_TRUE(Contains(r.out, linha)) << linha << r.out;

  const std::string pdf = pasta_.Arquivo("relatorio.pdf");
  r = Boletos({"retorno", retorno, "pdf:" + pdf});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_TRUE(Contains(r.out, "Relatório da cobrança -> " + pdf)) << r.out;
  // Searching backwards from position 0 can match only at the start, so this tests the file's
  // signature.
  EXPECT_EQ(LeBytes(pdf).rfind("%PDF", 0), 0u);
  struct stat st {};
  ASSERT_EQ(stat(pdf.c_str(), &st), 0);
  // The mask drops the file type bits; what is left must let the owner read and write and nobody
  // else do anything.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // pdftotext may not be installed. Without it the text checks are left out and the test still
  // passes on the signature and the mode.
  if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
    const std::string texto = pasta_.Arquivo("relatorio.txt");
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + texto + "'").c_str()), 0);
    const std::string lido = LeBytes(texto);
    EXPECT_TRUE(Contains(lido, "O título foi liquidado")) << lido;
    EXPECT_TRUE(Contains(lido, "Página 1 de 1")) << lido;
  }
}

TEST_F(HostBoletos, ReturnFilesThatAreRefused) {
  std::string errado = Detalhe341("06");
  // Offset 152 counts from 0, so this is position 153, the first of the ValorDocumento field that
  // the message below names with its range 153 to 165.
  errado.replace(152, 1, "X");
  const std::string retorno = pasta_.Arquivo("retorno.ret");
  GravaBytes(retorno, ComoArquivo({Header400("341"), Detalhe341("06"), errado, Trailer400()}));
  HostResult r = Boletos({"retorno", retorno});
  EXPECT_NE(r.exit_code, 0);
  EXPECT_TRUE(Contains(r.err, "Arquivo retorno, linha 3: o campo ValorDocumento (posições 153 a 165)")) << r.err;
  // The good title before the bad line must not be reported either: one wrong line refuses the
  // whole file.
  EXPECT_FALSE(Contains(r.out, "Tipo ocorrência")) << r.out;

  // Two records, each well placed, but a return file needs at least one between header and
  // trailer.
  GravaBytes(retorno, ComoArquivo({Header400("341"), Trailer400()}));
  r = Boletos({"retorno", retorno});
  EXPECT_NE(r.exit_code, 0);
  EXPECT_TRUE(Contains(r.err, "tem menos de três registros")) << r.err;

  // This name was never written, so the error has to repeat the full path that was asked for.
  r = Boletos({"retorno", pasta_.Arquivo("nenhum.ret")});
  EXPECT_NE(r.exit_code, 0);
  EXPECT_TRUE(Contains(r.err, "O arquivo " + pasta_.Arquivo("nenhum.ret") + " não foi localizado")) << r.err;
}

}  // namespace
