// Files read from the user and written for viewing: safe names, content
// types by their first bytes, the chosen file's checks, the private copies
// (generated names, no link followed, removed with their owner) and the
// download of a result file (HTTPS, status, content; nothing left on failure).
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/dbhelpers/document_files.h"
#include "fake_server.h"
#include "test_folder.h"
#include "platform/net/http_client.h"
#include "platform/rtl/exceptions.h"

namespace fs = std::filesystem;

namespace {

// These samples are shared by the tests below. kPdf and kPng only need to start like the real
// thing, while kScript matches no accepted kind and is passed under names such as "falso.pdf" to
// show that the name alone does not get it through.
const std::string kPdf = "%PDF-1.4\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n";
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "IHDR....";
const std::string kScript = "#!/bin/sh\nrm -rf ~\n";

// GoogleTest builds a new fixture for each TEST_F, so every test starts with its own TestFolder;
// the helpers just forward to it.
class DocumentFilesTest : public ::testing::Test {
 protected:
  std::string Private() const { return pasta_.Private(); }
  std::vector<std::string> Entries() const { return pasta_.Entries(); }
  std::string File(const std::string& nome, const std::string& bytes) { return pasta_.File(nome, bytes); }
  static std::string Read(const std::string& caminho) { return TestFolder::Read(caminho); }
  TestFolder pasta_;
  // Bound to a member of pasta_, so it must stay declared after it: members are initialized in
  // declaration order.
  const std::string& base_ = pasta_.base;
};

TEST(SafeNameTest, NamesFromTheDatabaseBecomeOneHarmlessName) {
  // __LINE__ is stored in each row so that SCOPED_TRACE names the failing row rather than the
  // shared EXPECT below.
  struct Case { int line; std::string nome, seguro; };
  // Both slash and backslash end a folder part, and leading dots and dashes are dropped. The
  // literal holding \x01 is split because the following "c" would otherwise be read as part of the
  // hex escape. In the long name, 60 + 30 + 4 = 94 bytes are cut to 80, which keeps 20 of the b's
  // and loses the extension.
  const Case cases[] = {
      {__LINE__, "cartao.pdf", "cartao.pdf"},
      {__LINE__, "../../x", "x"},
      {__LINE__, "/etc/passwd", "passwd"},
      {__LINE__, "C:\\Users\\ana\\Cartão João.pdf", "Cartão João.pdf"},
      {__LINE__, "..", "arquivo"},
      {__LINE__, "dir/..", "arquivo"},
      {__LINE__, "", "arquivo"},
      {__LINE__, "a\nb\x01" "c\x7f.pdf", "a_b_c_.pdf"},
      {__LINE__, ".bashrc", "bashrc"},
      {__LINE__, "--help", "help"},
      {__LINE__, "a;b|c$(d)`e`.pdf", "a_b_c_(d)_e_.pdf"},
      {__LINE__, std::string(60, 'a') + std::string(30, 'b') + ".pdf", std::string(60, 'a') + std::string(20, 'b')},
      // Cut at 80 bytes without splitting a character of two bytes.
      {__LINE__, std::string(79, 'a') + "é", std::string(79, 'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.seguro, NomeArquivoSeguro(c.nome));
  }
}

TEST(ContentTypeTest, TheFirstBytesTellTheType) {
  struct Case { int line; std::string bytes; TTipoConteudo tipo; };
  // A mark counts only at the very start, so "<html>%PDF-" is Outro, and "BM" alone is not enough
  // for a bitmap, as the "BMW" text shows. The TIFF and BMP rows give explicit lengths because a
  // plain literal would end at its first zero byte.
  const Case cases[] = {
      {__LINE__, kPdf, TTipoConteudo::Pdf},
      {__LINE__, kPng, TTipoConteudo::Png},
      {__LINE__, "\xFF\xD8\xFF\xE0rest", TTipoConteudo::Jpeg},
      {__LINE__, "GIF89a....", TTipoConteudo::Gif},
      {__LINE__, std::string("II*\0rest", 8), TTipoConteudo::Tiff},
      {__LINE__, "BM" + std::string("\x36\x00\x01\x00\x00\x00\x00\x00", 8) + std::string(20, '\0'), TTipoConteudo::Bmp},
      {__LINE__, "BMW car review, long enough text", TTipoConteudo::Outro},
      {__LINE__, kScript, TTipoConteudo::Outro},
      {__LINE__, "MZ\x90\x00", TTipoConteudo::Outro},
      {__LINE__, "<html>%PDF-</html>", TTipoConteudo::Outro},
      {__LINE__, "", TTipoConteudo::Outro},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.tipo, TipoConteudo(c.bytes));
  }
}

// A stored file the desktop may open: a document by its content, and for
// text and office files by the name's extension too; anything else is not.
TEST(ContentTypeTest, DocumentsAreToldByContentAndName) {
  // The lengths 10 and 6 keep the trailing zero bytes, which a string built from the bare literal
  // would lose.
  const std::string ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10);
  const std::string zip("PK\x03\x04\x14\0", 6);
  struct Case { int line; std::string nome, bytes, extensao; };
  // The .xls and .doc rows share the same bytes, as do .docx and .ods, so there the name picks the
  // extension, returned in lower case. An empty extension means refused: zip bytes are accepted as
  // .docx but not as .xls or .jar.
  const Case cases[] = {
      {__LINE__, "contrato.bin", kPdf, ".pdf"},  // the content decides for PDF and pictures
      {__LINE__, "foto", kPng, ".png"},
      {__LINE__, "planilha.XLS", ole, ".xls"},
      {__LINE__, "carta.doc", ole, ".doc"},
      {__LINE__, "carta.docx", zip, ".docx"},
      {__LINE__, "tabela.ods", zip, ".ods"},
      {__LINE__, "texto.rtf", "{\\rtf1 ok}", ".rtf"},
      {__LINE__, "notas.txt", "linha 1\r\nlinha 2\tfim\n", ".txt"},
      {__LINE__, "../../dados.csv", "a;b\n1;2\n", ".csv"},
      {__LINE__, "notas.txt", std::string("MZ\x90\0", 4), ""},  // a program named as text
      {__LINE__, "notas.txt", "texto\x1b[2J", ""},               // terminal controls
      {__LINE__, "planilha.xls", zip, ""},                        // not what the name says
      {__LINE__, "ferramenta.jar", zip, ""},
      {__LINE__, "x.sh", kScript, ""},
      {__LINE__, "pagina.html", "<html></html>", ""},
      {__LINE__, "sem_extensao", "texto", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.extensao, ExtensaoDocumento(c.nome, c.bytes));
  }
}

TEST_F(DocumentFilesTest, ChosenFilesAreCheckedForKindAndSize) {
  struct Case { int line; std::string nome, bytes, erro; };
  const Case cases[] = {
      {__LINE__, "cartao.pdf", kPdf, ""},
      {__LINE__, "CARTAO.PNG", kPng, ""},
      {__LINE__, "notas.txt", "texto simples", ""},
      {__LINE__, "falso.pdf", kScript, "não é o que o seu nome indica (.pdf)"},
      {__LINE__, "foto.jpg", kPdf, "não é o que o seu nome indica (.jpg)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string caminho = File(c.nome, c.bytes);
    if (c.erro.empty()) {
      // An accepted file comes back byte for byte; notas.txt shows that content of no recognised
      // picture or PDF kind passes when its name does not claim one.
      EXPECT_EQ(c.bytes, LeArquivoEscolhido(caminho));
    } else {
      try {
        LeArquivoEscolhido(caminho);
        // Reached only if nothing was thrown; it records the failure and lets the remaining rows
        // run.
        ADD_FAILURE() << "aceito";
      } catch (const EFOpenError& e) {
        EXPECT_NE(std::string::npos, e.Message.find(c.erro)) << e.Message;
      }
    }
  }
  const std::string grande = base_ + "/grande.pdf";
  { std::ofstream(grande) << kPdf; }
  // Growing the file to one byte over the limit keeps its PDF beginning, so size is the only
  // reason left to refuse it, and no 20 MB have to be written.
  ASSERT_EQ(0, ::truncate(grande.c_str(), static_cast<off_t>(kTamanhoMaximoArquivo + 1)));
  try {
    LeArquivoEscolhido(grande);
    ADD_FAILURE() << "aceito";
  } catch (const EFOpenError& e) {
    EXPECT_EQ("O arquivo \"grande.pdf\" tem mais de 20 MB e não pode ser anexado.", e.Message);
  }
  EXPECT_THROW(LeArquivoEscolhido(base_), EFOpenError);  // a folder
  EXPECT_THROW(LeArquivoEscolhido(base_ + "/nao-existe.pdf"), EFOpenError);
}

// Copies for viewing: generated names inside the private folder (0700, files
// 0600), whatever the stored name; a link planted at that name is replaced,
// not followed; other content is refused; all go with their owner.
TEST_F(DocumentFilesTest, CopiesForViewingStayInThePrivateFolder) {
  // The bait: the stored names and the link below aim at this file, and its text must still be
  // "intocado" afterwards.
  const std::string alvo = File("alvo.txt", "intocado");
  {
    // The inner block ends the life of arquivos, so the check after it sees the folder once the
    // destructor has run.
    TArquivosTemporarios arquivos;
    EXPECT_EQ(Private(), arquivos.Pasta());
    struct stat st {};
    ASSERT_EQ(0, ::stat(Private().c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777);

    struct Case { int line; std::string nome, gerado; };
    // The result is prefix, cleaned stem and an extension taken from the content: "a\x01\nb.exe"
    // holding a PDF becomes cartao_7_a__b.pdf. The first two rows give the same name, so the
    // second write must replace the first.
    const Case cases[] = {
        {__LINE__, "../../alvo.txt", "cartao_7_alvo.pdf"},
        {__LINE__, base_ + "/alvo.txt", "cartao_7_alvo.pdf"},
        {__LINE__, "a\x01\nb.exe", "cartao_7_a__b.pdf"},
        {__LINE__, "", "cartao_7_arquivo.pdf"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.line);
      EXPECT_EQ(Private() + c.gerado, arquivos.Grava("cartao_7", c.nome, kPdf));
      EXPECT_EQ(kPdf, Read(Private() + c.gerado));
      ASSERT_EQ(0, ::stat((Private() + c.gerado).c_str(), &st));
      EXPECT_EQ(0600u, st.st_mode & 0777);
    }
    EXPECT_EQ("intocado", Read(alvo));

    // fs::remove does not fail on a missing file; it only makes sure the name is free, since
    // create_symlink fails if it exists.
    fs::remove(Private() + "cartao_8_x.png");
    fs::create_symlink(alvo, Private() + "cartao_8_x.png");
    arquivos.Grava("cartao_8", "x.png", kPng);
    EXPECT_EQ("intocado", Read(alvo));
    EXPECT_FALSE(fs::is_symlink(Private() + "cartao_8_x.png"));

    try {
      arquivos.Grava("cartao_9", "cartao.pdf", kScript);
      ADD_FAILURE() << "aceito";
    } catch (const EFOpenError& e) {
      EXPECT_EQ("O arquivo \"cartao.pdf\" não é um PDF nem uma imagem e não será aberto.", e.Message);
    }
    EXPECT_FALSE(fs::exists(Private() + "cartao_9_cartao.pdf"));
    // Three distinct cartao_7 files, as two rows share one name, plus cartao_8_x.png; the refused
    // cartao_9 adds none.
    EXPECT_EQ(4u, Entries().size());
  }
  EXPECT_TRUE(Entries().empty());
}

TEST_F(DocumentFilesTest, DownloadIsWholeOrNothing) {
  struct Case { int line; std::string caminho; int status; std::string corpo; std::string erro; };
  const Case cases[] = {
      {__LINE__, "/ok.pdf", 200, kPdf, ""},
      {__LINE__, "/falta.pdf", 404, "nada", "O servidor respondeu com o código 404."},
      {__LINE__, "/pagina.pdf", 200, "<html>login</html>", "não é um PDF nem uma imagem"},
      {__LINE__, "/script.pdf", 200, kScript, "não é um PDF nem uma imagem"},
      {__LINE__, "/vazio.pdf", 200, "", "O servidor respondeu sem o arquivo."},
  };
  // The handler holds cases by reference, so the table is declared before the server and outlives
  // it. Every listed answer claims application/pdf, so the HTML and script rows can only be
  // refused by their bytes.
  fake::Server servidor(
      [&](const fake::Request& r) {
        for (const Case& c : cases)
          if (r.target == c.caminho) return fake::Response{c.status, c.corpo, "application/pdf", 0};
        return fake::Response{500, "", "text/plain", 0};
      },
      true);
  // One owner serves all the rows, so an empty folder after a failed download is the work of Baixa
  // itself and not of the destructor.
  TArquivosTemporarios arquivos;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    if (c.erro.empty()) {
      const std::string caminho = arquivos.Baixa("retorno_3", "../resultado.pdf", servidor.Url() + c.caminho);
      EXPECT_EQ(Private() + "retorno_3_resultado.pdf", caminho);
      EXPECT_EQ(kPdf, Read(caminho));
      // Removed by hand so that the empty-folder check below holds for the successful row too.
      fs::remove(caminho);
    } else {
      try {
        arquivos.Baixa("retorno_4", "resultado.pdf", servidor.Url() + c.caminho);
        ADD_FAILURE() << "aceito";
      } catch (const Exception& e) {
        EXPECT_NE(std::string::npos, e.Message.find(c.erro)) << e.Message;
      }
    }
    EXPECT_TRUE(Entries().empty());
  }
  // Counted before the refused addresses, to show that neither of them adds a request at the
  // server.
  const size_t pedidos = servidor.Requests().size();
  std::string http = servidor.Url();
  // Replaces the five letters of "https" and keeps host and port, so only the scheme differs from
  // the address that worked.
  http.replace(0, 5, "http");
  EXPECT_THROW(arquivos.Baixa("retorno_5", "x.pdf", http + "/ok.pdf"), ENetError);
  EXPECT_THROW(arquivos.Baixa("retorno_5", "x.pdf", "file:///etc/passwd"), ENetError);
  EXPECT_EQ(pedidos, servidor.Requests().size());
  EXPECT_TRUE(Entries().empty());
}

}  // namespace
