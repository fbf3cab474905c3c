// The third party's dialogs and files on both engines: a new dependant with
// its defaults, a modification that edits the dependant the list shows (also
// one without nationality), a modified reference whose long note stays
// whole, and the picture files: a bitmap added is stored as JPEG; a stored
// file is opened through a private copy under a generated name, whatever the
// stored name (path parts write nothing outside), never when it is no
// picture, and the copies go with the form.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/rtl/desktop_opener.h"
#include "platform/rtl/utf8.h"
#include "registry/suppliers_staff/terceiro_dialogos.h"
#include "third_parties_fixture.h"

namespace fs = std::filesystem;

namespace {

// A 2x2 24-bit bitmap.
std::string Bitmap() {
  // The file is put together byte by byte, so no picture has to be kept beside the test. The
  // string grows in file order, which makes the order of the calls below the layout of the header.
  std::string b = "BM";
  // Least significant byte first, as the format wants it on any machine: 70 is written as 46 00 00
  // 00.
  auto u32 = [&b](uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&b](uint16_t v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>(v >> 8);
  };
  // The sizes must agree with the rows added below: two rows of 8 bytes make 16, and with the 54
  // bytes that come before the pixels the whole file has 70.
  u32(70), u32(0), u32(54), u32(40), u32(2), u32(2), u16(1), u16(24), u32(0), u32(16), u32(2835), u32(2835), u32(0),
      u32(0);
  // Two pixels of three bytes take 6, and two zeros fill the row up to a multiple of four. The
  // explicit length is needed because the literal begins with a zero byte and would otherwise give
  // an empty string.
  const std::string linha = std::string("\x00\x00\xFF\xFF\xFF\xFF", 6) + std::string(2, '\0');
  return b + linha + linha;
}

// Only the opening bytes of a JPEG followed by plain text. The tests that store it need a file
// that starts like a picture, not one that can be drawn.
const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "JFIF-demo";

// Gives each test a scratch folder as TMPDIR and an opener that only records paths, so nothing is
// launched and whatever is written can be looked up and removed.
class ThirdPartyFilesTest : public ThirdPartyFixture {
 protected:
  void SetUp() override {
    char modelo[] = "/tmp/quillet-terceiro-XXXXXX";
    if (::mkdtemp(modelo)) base_ = modelo;
    const char* antes = std::getenv("TMPDIR");
    // Copied before setenv, which may invalidate the pointer getenv returned. Empty means the
    // variable was not set, and TearDown then unsets it.
    tmpdir_ = antes ? antes : "";
    ::setenv("TMPDIR", base_.c_str(), 1);
    // Installed, like TMPDIR, before the base set-up, so that whatever this creates in the
    // temporary folder already lands under base_.
    anterior_ = DefineAbridorArquivo([this](const std::string& caminho) { abertos_.push_back(caminho); });
    ThirdPartyFixture::SetUp();
  }
  void TearDown() override {
    // The base goes first: it destroys the form, which removes its private copies while the folder
    // still exists. The opener is put back next because the recording one holds this fixture's
    // pointer.
    ThirdPartyFixture::TearDown();
    DefineAbridorArquivo(anterior_);
    if (tmpdir_.empty())
      ::unsetenv("TMPDIR");
    else
      ::setenv("TMPDIR", tmpdir_.c_str(), 1);
    std::error_code e;
    fs::remove_all(base_, e);
  }
  std::string File(const std::string& nome, const std::string& bytes) {
    const std::string caminho = base_ + "/" + nome;
    // The unnamed stream is closed at the end of the statement, so the bytes are on disk before
    // the path is handed out.
    std::ofstream(caminho, std::ios::binary) << bytes;
    return caminho;
  }
  // For user 1000 this is base_/quillet-1000/. The final slash keeps a sibling such as
  // quillet-10001 from passing the prefix comparison.
  std::string Private() const { return base_ + "/quillet-" + std::to_string(::geteuid()) + "/"; }
  std::vector<std::string> Everything() const {
    std::vector<std::string> nomes;
    for (const auto& e : fs::recursive_directory_iterator(base_)) nomes.push_back(e.path().string());
    return nomes;
  }
  // Inserts the row directly, not through the form, so a test chooses the stored name and bytes
  // freely.
  void StoredFile(int id, const std::string& nome, const std::string& bytes) {
    Run("INSERT INTO korva_rh.funcionario_arquivo (id_funcionario_arquivo, id_funcionario, descricao, arquivo, "
        "data_criacao) VALUES (:id, 9851, :nome, :arquivo, sysdate)",
        {{"id", Variant(static_cast<double>(id))}, {"nome", Variant(nome)}, {"arquivo", Variant(BlobData{bytes})}});
  }

  std::string base_, tmpdir_;
  std::vector<std::string> abertos_;
  TAbridorArquivo anterior_;
};
AGENT_SUITE(ThirdPartyFilesTest);

TEST_P(ThirdPartyFilesTest, NewDependantAndModifiedOnesInPlace) {
  Terceiro(9851);
  Session([&](TForm& f) {
    form_->PageControl1->SetActivePage(form_->tsDependentes);
    // The dialog's script is registered before the click, since the click runs the dialog to its
    // end and the checks after it read the result.
    ui.ExpectModal("F_Entidade2_Funcionario_Dependente", [&](TForm& d) {
      auto& dep = static_cast<TF_Entidade2_Funcionario_Dependente&>(d);
      EXPECT_EQ("Terceiro", dep.Entidade);
      TQuery* q = dep.qryFuncDependente;
      EXPECT_EQ("1", q->FieldByName("GRAU_PARENTESCO")->AsString());
      EXPECT_EQ("F", q->FieldByName("SEXO")->AsString());
      EXPECT_EQ("0", q->FieldByName("DEPENDE_PLANO_SAUDE")->AsString());
      TypeInto(d, "DBEdit11", "Pedro Ferreira");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "SpeedButton21");
    EXPECT_EQ(4, form_->qryFuncDependente->RecordCount());
    EXPECT_EQ("PEDRO FERREIRA", form_->qryFuncDependente->FieldByName("NOME")->AsString());

    // The wife recorded without nationality: "Modifica" edits her row.
    form_->qryFuncDependente->Locate("ID_DEPENDENTE", Variant(9852.0));
    ui.ExpectModal("F_Entidade2_Funcionario_Dependente", [&](TForm& d) {
      auto& dep = static_cast<TF_Entidade2_Funcionario_Dependente&>(d);
      EXPECT_EQ(dsEdit, dep.qryFuncDependente->State());
      EXPECT_EQ("SILVANA MOURA FERREIRA", dep.qryFuncDependente->FieldByName("NOME")->AsString());
      TypeInto(d, "DBEdit33", "Goiânia");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "SpeedButton23");
  });
  // Still four after the second dialog: the modification changed the row and added none.
  EXPECT_EQ(4, Count("select count(*) from korva_rh.dependente where codigo_funcionario = 9851"));
  EXPECT_EQ("GOIÂNIA", Text("select local_nascimento from korva_rh.dependente where id_dependente = 9852"));
  EXPECT_EQ("<null>", Text("select id_nacionalidade from korva_rh.dependente where id_dependente = 9852"));
}

// The list shows 200 characters of the note; a modification of the phone
// keeps the stored note whole.
TEST_P(ThirdPartyFilesTest, ModifiedReferenceKeepsItsLongNote) {
  const std::string antes =
      Text("select observacao from korva_rh.funcionario_referencia where id_funcionario_referencia = 9852");
  // A note of 200 characters or fewer would survive even if the shortened list text were written
  // back, so the test stops here.
  ASSERT_GT(antes.size(), 200u);
  Terceiro(9851);
  Session(
      [&](TForm& f) {
        form_->PageControl1->SetActivePage(form_->tsReferencias);
        form_->qryReferencias->Locate("ID_FUNCIONARIO_REFERENCIA", Variant(9852.0));
        // Counted in code points, since an accented letter takes more than one byte in UTF-8.
        EXPECT_EQ(200u, StringToCodePoints(form_->qryReferencias->FieldByName("OBSERVACAO_LISTA")->AsString()).size());
        ui.ExpectModal("F_Entidade2_Funcionario_Referencias", [&](TForm& r) {
          TypeInto(r, "edtFone", "(62) 3255-8899");
          ClickOn(r, "B_Grava");
        });
        ClickOn(f, "btnAlterarReferencias");
      },
      IDNO);
  // The form was closed with "No", yet the phone is kept: the dialog's own B_Grava had already
  // stored it.
  EXPECT_EQ("(62) 3255-8899",
            Text("select fone2 from korva_rh.funcionario_referencia where id_funcionario_referencia = 9852"));
  EXPECT_EQ(antes,
            Text("select observacao from korva_rh.funcionario_referencia where id_funcionario_referencia = 9852"));
}

// A bitmap added is stored as JPEG under the party's code and listed.
TEST_P(ThirdPartyFilesTest, AddedBitmapIsStoredAsJpeg) {
  Terceiro(9851);
  Session(
      [&](TForm& f) {
        form_->PageControl1->SetActivePage(form_->tsFotos);
        // Called directly, so the test does not depend on SetActivePage running the handler.
        form_->PageControl1Change(nullptr);
        ui.ExpectOpenDialog(File("cracha.bmp", Bitmap()));
        ClickOn(f, "B_AdicionaArquivo");
        EXPECT_EQ(1, form_->Q_Arquivo->RecordCount());
      },
      IDNO);
  EXPECT_EQ("cracha.bmp", Text("select descricao from korva_rh.funcionario_arquivo where id_funcionario = 9851"));
  // Just the three opening bytes are compared, as the rest depends on the encoder. The description
  // above keeps its .bmp name.
  EXPECT_EQ(std::string("\xFF\xD8\xFF", 3),
            Text("select arquivo from korva_rh.funcionario_arquivo where id_funcionario = 9851").substr(0, 3));
}

// Stored names with path parts, and a stored file that is no picture.
TEST_P(ThirdPartyFilesTest, OpenedFilesStayInThePrivateFolder) {
  // One name climbs out of the folder, one is absolute, and the third has a picture's extension
  // over a shell script's text.
  StoredFile(9871, "../../../fora.jpg", kJpeg);
  StoredFile(9872, "/tmp/absoluto.jpg", kJpeg);
  StoredFile(9873, "script.sh.jpg", "#!/bin/sh\nrm -rf ~\n");
  Terceiro(9851);
  Session([&](TForm& f) {
    form_->PageControl1->SetActivePage(form_->tsFotos);
    form_->PageControl1Change(nullptr);
    ASSERT_EQ(3, form_->Q_Arquivo->RecordCount());
    form_->Q_Arquivo->First();
    ClickOn(f, "imgFotos");
    form_->Q_Arquivo->Next();
    ClickOn(f, "imgFotos");
    form_->Q_Arquivo->Next();
    ui.ExpectDialog("Erro ao Carregar Arquivo!", mrOk);
    ClickOn(f, "imgFotos");
    // Three clicks but two paths: the script reached the error dialog and not the opener.
    ASSERT_EQ(2u, abertos_.size());
    for (const std::string& caminho : abertos_) {
      EXPECT_EQ(Private(), caminho.substr(0, Private().size())) << caminho;
      EXPECT_EQ(std::string::npos, caminho.find("..")) << caminho;
      struct stat s {};
      ASSERT_EQ(0, ::stat(caminho.c_str(), &s));
      EXPECT_EQ(0600u, s.st_mode & 0777u);
    }
    struct stat pasta {};
    ASSERT_EQ(0, ::stat(Private().c_str(), &pasta));
    EXPECT_EQ(0700u, pasta.st_mode & 0777u);
    for (const std::string& nome : Everything())
      EXPECT_EQ(0u, nome.find(base_)) << nome;
    EXPECT_FALSE(fs::exists("/tmp/absoluto.jpg"));
  });
  // Destroyed here and not left to TearDown, so that the removal of the copies can be checked
  // while the folder still stands.
  form_.reset();
  for (const std::string& caminho : abertos_) EXPECT_FALSE(fs::exists(caminho)) << caminho;
}

// A photo whose name is longer than 30 characters is refused, nothing written.
TEST_P(ThirdPartyFilesTest, LongPhotoNameIsRefused) {
  Terceiro(9851);
  Session([&](TForm& f) {
    // The name has 35 characters, 31 without its extension, so it is over the limit either way.
    ui.ExpectOpenDialog(File("fotografia_do_documento_de_2024.jpg", kJpeg));
    ui.ExpectDialog("O nome do arquivo não pode ter mais que trinta caracteres!", mrOk);
    ClickOn(f, "imgFoto");
  });
  EXPECT_EQ("<null>", Text("select nome_arquivo_foto from korva_rh.funcionario where codigo_funcionario = 9851"));
}

}  // namespace
