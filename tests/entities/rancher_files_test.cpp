// The rancher form's signature cards and documents as a user works them:
// card history (add closes the current card, view writes a safe copy for the
// desktop's opener, delete), hostile stored names, a stored file that is no
// document, a card failure that leaves the master's pending work alone,
// dialogs that leave the master's transaction to the master, the document
// rules and the result-file download. The desktop's opener is
// replaced by a recorder; files go to a folder of the test's own.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "entities_fixture.h"
#include "fake_server.h"
#include "test_folder.h"
#include "platform/forms/scripted_controls.h"
#include "platform/rtl/desktop_opener.h"
#include "platform/rtl/sysutils.h"
#include "registry/entities/entidade2_pecuarista.h"
#include "registry/entities/entidade_pecuarista_documentos.h"
#include "tests/support/master_close.h"

namespace fs = std::filesystem;

namespace {

const std::string kPdf = "%PDF-1.4\n%%EOF\n";
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "IHDR";

class RancherFilesTest : public EntityMasterTest {
 protected:
  void SetUp() override {
    EntityMasterTest::SetUp();
    anterior_ = DefineAbridorArquivo([this](const std::string& caminho) {
      abertos_.push_back(caminho);
      conteudos_.push_back(Read(caminho));
    });
  }
  void TearDown() override {
    rancher_.reset();
    DefineAbridorArquivo(anterior_);
    EntityMasterTest::TearDown();
  }
  TF_Entidade2_Pecuarista* Rancher(int64_t id) {
    Master(id);
    rancher_.reset(NewForm<TF_Entidade2_Pecuarista>(LibraryApplication(), form));
    return rancher_.get();
  }
  // Shows the rancher form on tab `aba`, runs `passos`, and leaves it with "No".
  void Session(int aba, const std::function<void(TForm&)>& passos) {
    ui.ExpectModal("F_Entidade2_Pecuarista", [&](TForm& f) {
      rancher_->PageControl1->SetActivePageIndex(aba);
      passos(f);
      ui.ExpectDialog("Deseja gravar os dados?", IDNO);
      ClickOn(f, "B_Sair");
    });
    rancher_->ShowModal();
  }
  std::string Private() const { return pasta_.Private(); }
  size_t Entries() const { return pasta_.Entries().size(); }
  std::string File(const std::string& nome, const std::string& bytes) { return pasta_.File(nome, bytes); }
  static std::string Read(const std::string& caminho) { return TestFolder::Read(caminho); }
  // A card stored by other means: `nome` and `bytes` as the database holds them.
  void StoredCard(int id, const std::string& nome, const std::string& bytes) {
    Run("INSERT INTO korva_pec.pecuarista_assinatura (id_pecuarista_assinatura, id_pecuarista, usuario, "
        "data_inclusao, cartao_assinatura_nome, cartao_assinatura_arquivo) VALUES (:id, 1, 'SYSTEM', sysdate, :nome, :arquivo)",
        {{"id", Variant(static_cast<double>(id))}, {"nome", Variant(nome)}, {"arquivo", Variant(bytes)}});
  }

  TestFolder pasta_;
  const std::string& base_ = pasta_.base;
  std::unique_ptr<TF_Entidade2_Pecuarista> rancher_;
  std::vector<std::string> abertos_, conteudos_;
  TAbridorArquivo anterior_;
};

// Add, add again (the first card closed at the database time), view the
// current card (a private copy under a generated name), delete the first;
// each write joins the master's transaction; the copy goes with the form.
TEST_F(RancherFilesTest, SignatureCardHistory) {
  Rancher(1);
  Session(1, [&](TForm& f) {
    ui.ExpectOpenDialog(File("verso.pdf", kPdf));
    ClickOn(f, "btnIncluirCartaoAssinatura");
    EXPECT_TRUE(InTransaction());
    EXPECT_EQ(1, Count("select count(*) from korva_pec.pecuarista where id_entidade = 1"));  // written first
    ui.ExpectOpenDialog(File("novo.png", kPng));
    ClickOn(f, "btnIncluirCartaoAssinatura");
    EXPECT_EQ("|*.txt||*.pdf||*.doc||*.xls", ui.OpenDialogs().back().filter);
    EXPECT_EQ(2, rancher_->Q_CartaoAssinatura->RecordCount());
    EXPECT_EQ("<null>", Text("select data_vigencia from korva_pec.pecuarista_assinatura where id_pecuarista_assinatura = 2"));
    EXPECT_NE("<null>", Text("select data_vigencia from korva_pec.pecuarista_assinatura where id_pecuarista_assinatura = 1"));
    EXPECT_EQ(kPng, Text("select cartao_assinatura_arquivo from korva_pec.pecuarista_assinatura where id_pecuarista_assinatura = 2"));
    EXPECT_EQ("novo.png", Text("select cartao_assinatura_nome from korva_pec.pecuarista_assinatura where id_pecuarista_assinatura = 2"));

    rancher_->Q_CartaoAssinatura->Last();
    ClickOn(f, "btnArquivo");
    ASSERT_EQ(1u, abertos_.size());
    EXPECT_EQ(Private() + "cartao_2_novo.png", abertos_[0]);
    EXPECT_EQ(kPng, conteudos_[0]);

    // A click on a column title orders the cards by it: by file name the
    // newer card comes first.
    rancher_->DBGrid1->UserTitleClick(3);
    EXPECT_EQ("novo.png", rancher_->Q_CartaoAssinatura->FieldByName("CARTAO_ASSINATURA_NOME")->AsString());
    EXPECT_EQ(2, rancher_->Q_CartaoAssinatura->RecordCount());

    rancher_->Q_CartaoAssinatura->Last();  // the first card
    ui.ExpectDialog("Deseja excluir registro?", mrYes);
    ClickOn(f, "btnExcluiCartaoAssinatura");
  });
  EXPECT_EQ(0, Count("select count(*) from korva_pec.pecuarista_assinatura where id_pecuarista_assinatura = 1"));
  EXPECT_EQ(1, Count("select count(*) from korva_pec.pecuarista_assinatura where id_pecuarista_assinatura = 2"));
  EXPECT_EQ(1u, Entries());
  rancher_.reset();
  EXPECT_EQ(0u, Entries());
}

// From the master: a card added on a new rancher waits for the master, which
// commits it with the rancher and the kind when the rancher form returns.
TEST_F(RancherFilesTest, CardAddedFromTheMaster) {
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    ClickOn(f, "rbPecuarista");
    ClickOn(f, "bbEditTipoEntidade");
    EXPECT_TRUE(FindControl<TCheckBox>(f, "cbPecuarista").Checked());
    ClickOn(f, "B_Sair");
  });
  ui.ExpectModal("F_Entidade2_Pecuarista", [&](TForm& f) {
    static_cast<TF_Entidade2_Pecuarista&>(f).PageControl1->SetActivePageIndex(1);
    ui.ExpectOpenDialog(File("cartao.pdf", kPdf));
    ClickOn(f, "btnIncluirCartaoAssinatura");
    EXPECT_TRUE(InTransaction());
    ClickOn(f, "B_Grava");
  });
  AbreEntidade2Detalhe(LibraryApplication(), 1);
  EXPECT_EQ(1, Count("select count(*) from korva_pec.pecuarista_assinatura a, korva_pec.pecuarista p "
                     "where p.id_pecuarista = a.id_pecuarista and p.id_entidade = 1"));
  EXPECT_EQ(1, Count("select count(*) from korva_ven.relacionamento_entidade where id_entidade = 1 and id_tipo_entidade = 105"));
  EXPECT_FALSE(InTransaction());
}

// A rancher form that fails its save takes back all it wrote, the card
// added in it included.
TEST_F(RancherFilesTest, ARancherSaveFailureTakesItsCardBack) {
  Sql("CREATE TRIGGER \"T_RECUSA_RELACAO\" BEFORE INSERT ON \"KORVA_VEN.RELACIONAMENTO_ENTIDADE\" "
      "BEGIN SELECT RAISE(ABORT, 'ORA-20002: relacionamento recusado'); END");
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    ClickOn(f, "rbPecuarista");
    ClickOn(f, "bbEditTipoEntidade");
    EXPECT_FALSE(FindControl<TCheckBox>(f, "cbPecuarista").Checked());
    EXPECT_FALSE(InTransaction());
    ClickOn(f, "B_Sair");
  });
  ui.ExpectModal("F_Entidade2_Pecuarista", [&](TForm& f) {
    static_cast<TF_Entidade2_Pecuarista&>(f).PageControl1->SetActivePageIndex(1);
    ui.ExpectOpenDialog(File("cartao.pdf", kPdf));
    ClickOn(f, "btnIncluirCartaoAssinatura");
    ui.ExpectModal("F_Erro", [](TForm& erro) { ClickOn(erro, "SpeedButton1"); });
    ClickOn(f, "B_Grava");
    ui.ExpectDialog("Deseja gravar os dados?", IDNO);
    ClickOn(f, "B_Sair");
  });
  AbreEntidade2Detalhe(LibraryApplication(), 1);
  EXPECT_EQ(0, Count("select count(*) from korva_pec.pecuarista"));
  EXPECT_EQ(0, Count("select count(*) from korva_pec.pecuarista_assinatura"));
}

// Stored names never become paths; a stored file that is no document is not
// handed to the opener; a card without a file says so.
TEST_F(RancherFilesTest, StoredCardsAreOpenedSafelyOrNotAtAll) {
  Run("INSERT INTO korva_pec.pecuarista (id_pecuarista, id_entidade, cpf_cnpj, tipo_pessoa) VALUES (1, 1, 'x', 'J')");
  const std::string fora = base_ + "/x";
  struct Case { int id; std::string nome, bytes, aberto, erro; };
  const Case cases[] = {
      {1, "../../x", kPdf, "cartao_1_x.pdf", ""},
      {2, base_ + "/x", kPdf, "cartao_2_x.pdf", ""},
      {3, "/etc/cron.d/tarefa", kPng, "cartao_3_tarefa.png", ""},
      {4, "a\x01\nb\x1b[2J.pdf", kPdf, "cartao_4_a__b__2J.pdf", ""},
      {5, "cartao.pdf", "#!/bin/sh\nrm -rf ~\n", "", "não é um PDF nem uma imagem"},
      {6, "planilha.xls", "\xD0\xCF\x11\xE0", "", "não é um PDF nem uma imagem"},
  };
  for (const Case& c : cases) StoredCard(c.id, c.nome, c.bytes);
  Run("INSERT INTO korva_pec.pecuarista_assinatura (id_pecuarista_assinatura, id_pecuarista) VALUES (7, 1)");
  Rancher(1);
  Session(1, [&](TForm& f) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.id);
      ASSERT_TRUE(rancher_->Q_CartaoAssinatura->Locate("ID_PECUARISTA_ASSINATURA", Variant(static_cast<double>(c.id))));
      abertos_.clear();
      if (c.erro.empty()) {
        ClickOn(f, "btnArquivo");
        ASSERT_EQ(1u, abertos_.size());
        EXPECT_EQ(Private() + c.aberto, abertos_[0]);
        EXPECT_EQ(c.bytes, conteudos_.back());
      } else {
        ui.ExpectModal("F_Erro", [&](TForm& erro) {
          const std::string texto = FindControl<TMemo>(erro, "Memo1").Text();
          EXPECT_NE(std::string::npos, texto.find("Erro ao Abrir o Cartão de Assinatura!")) << texto;
          EXPECT_NE(std::string::npos, texto.find(c.erro)) << texto;
          ClickOn(erro, "SpeedButton1");
        });
        ClickOn(f, "btnArquivo");
        EXPECT_TRUE(abertos_.empty());
      }
    }
    ASSERT_TRUE(rancher_->Q_CartaoAssinatura->Locate("ID_PECUARISTA_ASSINATURA", Variant(7.0)));
    ui.ExpectDialog("Cartão de Assinatura não anexado! Verifique.", mrOk);
    ClickOn(f, "btnArquivo");
    EXPECT_TRUE(abertos_.empty());
  });
  EXPECT_FALSE(fs::exists(fora));
  EXPECT_EQ(4u, Entries());
}

// A card that cannot be stored (a file too large, a missing sequence) says
// why and undoes only itself: the master's pending party work stays pending.
TEST_F(RancherFilesTest, ACardFailureLeavesTheMastersWorkPending) {
  Rancher(1);
  ASSERT_TRUE(InTransaction());
  Run("UPDATE korva_ven.entidade SET nome = 'Nome Pendente' WHERE id_entidade = 1");
  Sql("DELETE FROM \"SYS.SEQUENCES\" WHERE \"NAME\" = 'KORVA_PEC.SQ_PECUARISTA_ASSINATURA'");
  const std::string grande = File("grande.pdf", kPdf);
  ASSERT_EQ(0, ::truncate(grande.c_str(), 21 * 1024 * 1024));
  Session(1, [&](TForm& f) {
    ui.ExpectOpenDialog(grande);
    ui.ExpectDialog("Problemas ao Incluir o Cartão de Assinatura \rO arquivo \"grande.pdf\" tem mais de 20 MB", mrOk);
    ClickOn(f, "btnIncluirCartaoAssinatura");
    ui.ExpectOpenDialog(File("cartao.pdf", kPdf));
    ui.ExpectDialog("Problemas ao Incluir o Cartão de Assinatura \r", mrOk);
    ClickOn(f, "btnIncluirCartaoAssinatura");
    ui.ExpectOpenDialog("");  // cancelled
    ClickOn(f, "btnIncluirCartaoAssinatura");
    EXPECT_TRUE(InTransaction());
    EXPECT_EQ("Nome Pendente", Text("select nome from korva_ven.entidade where id_entidade = 1"));
    EXPECT_EQ(0, rancher_->Q_CartaoAssinatura->RecordCount());
  });
  EXPECT_EQ(0, Count("select count(*) from korva_pec.pecuarista_assinatura"));
  EXPECT_TRUE(InTransaction());
}

// Nor does a document the database refuses: the dialog says why, the
// document is not stored, the master's pending party work stays pending.
TEST_F(RancherFilesTest, ADocumentFailureLeavesTheMastersWorkPending) {
  Sql("CREATE TRIGGER \"T_RECUSA_DOCUMENTO\" BEFORE INSERT ON \"KORVA_PEC.PECUARISTA_DOCUMENTOS\" "
      "BEGIN SELECT RAISE(ABORT, 'ORA-20003: documento recusado'); END");
  Rancher(1);
  ASSERT_TRUE(InTransaction());
  Run("UPDATE korva_ven.entidade SET nome = 'Nome Pendente' WHERE id_entidade = 1");
  Session(2, [&](TForm& f) {
    ui.ExpectModal("F_EntidadePecuaristaDocumentos", [&](TForm& d) {
      TQuery* q = rancher_->Q_Documentos;
      q->FieldByName("DESCRICAO")->SetAsString("Licença");
      q->FieldByName("TIPO")->SetValue(Variant(3.0));
      ui.ExpectModal("F_Erro", [](TForm& erro) {
        EXPECT_NE(std::string::npos, FindControl<TMemo>(erro, "Memo1").Text().find("documento recusado"));
        ClickOn(erro, "SpeedButton1");
      });
      ClickOn(d, "B_Grava");
      EXPECT_TRUE(d.Visible()) << "the dialog stays open on a failed save";
      EXPECT_TRUE(InTransaction());
      EXPECT_EQ("Nome Pendente", Text("select nome from korva_ven.entidade where id_entidade = 1"));
      ui.ExpectDialog("Dados alterados. Deseja gravar o registro?", mrNo);
      ClickOn(d, "B_Sair");
    });
    ClickOn(f, "btnInserirDocumento");
    EXPECT_TRUE(InTransaction());
    EXPECT_EQ("Nome Pendente", Text("select nome from korva_ven.entidade where id_entidade = 1"));
  });
  EXPECT_EQ(0, Count("select count(*) from korva_pec.pecuarista_documentos"));
  EXPECT_TRUE(InTransaction());
}

// The master decides: a card added and a document saved in the rancher
// form's dialogs commit nothing of the master's pending work; declining the
// master's close discards them with it.
TEST_F(RancherFilesTest, SubDialogsLeaveTheMastersWorkToTheMaster) {
  Rancher(1);
  Run("UPDATE korva_ven.entidade SET nome = 'Nome Pendente' WHERE id_entidade = 1");
  Session(1, [&](TForm& f) {
    ui.ExpectOpenDialog(File("cartao.pdf", kPdf));
    ClickOn(f, "btnIncluirCartaoAssinatura");
    EXPECT_EQ(1, rancher_->Q_CartaoAssinatura->RecordCount());
    rancher_->PageControl1->SetActivePageIndex(2);
    ui.ExpectModal("F_EntidadePecuaristaDocumentos", [&](TForm& d) {
      rancher_->Q_Documentos->FieldByName("DESCRICAO")->SetAsString("Licença");
      rancher_->Q_Documentos->FieldByName("TIPO")->SetValue(Variant(3.0));
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "btnInserirDocumento");
    EXPECT_EQ(1, rancher_->Q_Documentos->RecordCount());
    EXPECT_TRUE(InTransaction());
    EXPECT_EQ("Nome Pendente", Text("select nome from korva_ven.entidade where id_entidade = 1"));
  });
  DeclineAtMasterClose(ui, *form);
  EXPECT_FALSE(InTransaction());
  EXPECT_EQ("Frigorífico Alfa Ltda", Text("select nome from korva_ven.entidade where id_entidade = 1"));
  EXPECT_EQ(0, Count("select count(*) from korva_pec.pecuarista"));
  EXPECT_EQ(0, Count("select count(*) from korva_pec.pecuarista_assinatura"));
  EXPECT_EQ(0, Count("select count(*) from korva_pec.pecuarista_documentos"));
}

// The checks before a document is posted, on a rancher with a type-1
// document of 10/03 (kept), one of 11/03 (deleted) and a type-2 one of 12/03.
TEST_F(RancherFilesTest, DocumentRules) {
  Run("INSERT INTO korva_pec.pecuarista (id_pecuarista, id_entidade, cpf_cnpj, tipo_pessoa) VALUES (1, 1, 'x', 'J')");
  Sql("INSERT INTO \"KORVA_PEC.PECUARISTA_DOCUMENTOS\" (\"ID_PECUARISTA_DOCUMENTOS\", \"ID_PECUARISTA\", \"TIPO\", "
      "\"DATA_EMISSAO_CERTIDAO\", \"DATA_VALIDADE\", \"RESULTADO\", \"EXCLUIDO\", \"ID_INTEGRACAO\") VALUES "
      "(50, 1, 1, 46091.25, NULL, 'L', 0, 0), (51, 1, 1, 46092, NULL, 'L', 1, 0), (52, 1, 2, 46093, 46200, NULL, 0, 0)");
  struct Case { int line; int tipo; int validade; TDateTime emissao; const char* resultado; const char* mensagem; };
  const TDateTime dia10 = EncodeDate(2026, 3, 10), dia11 = EncodeDate(2026, 3, 11), dia12 = EncodeDate(2026, 3, 12);
  ASSERT_EQ(46091.0, dia10);
  const Case cases[] = {
      {__LINE__, 2, 0, 0, "", "Informe a Data de Validade! "},
      {__LINE__, 4, 0, 0, "", "Informe a Data de Validade! "},
      {__LINE__, 4, 46300, 0, "", nullptr},
      {__LINE__, 3, 0, 0, "", nullptr},
      {__LINE__, 1, 0, 0, "L", "Informe a Data de Emissão Certidão! "},
      {__LINE__, 1, 0, EncodeDate(2026, 3, 20), "", "Informe o Resultado! "},
      {__LINE__, 1, 0, dia10 + 0.75, "B",
       "Não é possível inserir este documento, pois já existe outro documento com a mesma data de emissão certidão! "},
      {__LINE__, 1, 0, dia11, "L", nullptr},  // the day of a deleted document
      {__LINE__, 1, 0, dia12, "L", nullptr},  // the day of a document of another type
  };
  Rancher(1);
  Session(2, [&](TForm&) {
    TQuery* q = rancher_->Q_Documentos;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.line);
      q->Append();
      q->FieldByName("TIPO")->SetValue(Variant(static_cast<double>(c.tipo)));
      if (c.validade) q->FieldByName("DATA_VALIDADE")->SetAsDateTime(c.validade);
      if (c.emissao) q->FieldByName("DATA_EMISSAO_CERTIDAO")->SetAsDateTime(c.emissao);
      q->FieldByName("RESULTADO")->SetAsString(c.resultado);
      if (c.mensagem) {
        ui.ExpectDialog(c.mensagem, mrOk);
        EXPECT_THROW(q->Post(), EAbort);
        q->Cancel();
      } else {
        q->Post();
      }
    }
    // The document itself keeps its day.
    ASSERT_TRUE(q->Locate("ID_PECUARISTA_DOCUMENTOS", Variant(50.0)));
    q->Edit();
    q->FieldByName("DESCRICAO")->SetAsString("Certidão");
    q->Post();
  });
  EXPECT_EQ(6, Count("select count(*) from korva_pec.pecuarista_documentos where excluido = 0"));
  EXPECT_EQ("Certidão", Text("select descricao from korva_pec.pecuarista_documentos where id_pecuarista_documentos = 50"));
}

// A document added through the dialog with its PDF (a file that is no PDF
// refused), an integrated document that cannot be altered and is deleted
// logically, a manual one deleted for good.
TEST_F(RancherFilesTest, DocumentDialogAndDeletes) {
  Sql("INSERT INTO \"KORVA_PEC.PECUARISTA_DOCUMENTOS\" (\"ID_PECUARISTA_DOCUMENTOS\", \"ID_PECUARISTA\", \"TIPO\", "
      "\"EXCLUIDO\", \"ID_INTEGRACAO\") VALUES (60, 1, 3, 0, 9), (61, 1, 3, 0, 0)");
  Rancher(1);
  Session(2, [&](TForm& f) {
    ui.ExpectModal("F_EntidadePecuaristaDocumentos", [&](TForm& d) {
      TQuery* q = rancher_->Q_Documentos;
      q->FieldByName("DESCRICAO")->SetAsString("Licença");
      q->FieldByName("TIPO")->SetValue(Variant(3.0));
      ui.ExpectOpenDialog(File("falso.pdf", "#!/bin/sh\n"));
      ui.ExpectDialog("não é o que o seu nome indica (.pdf)", mrOk);
      ClickOn(d, "btnArquivo");
      ui.ExpectOpenDialog(File("falso.txt", "texto"));
      ui.ExpectDialog("O arquivo \"falso.txt\" não é um PDF.", mrOk);
      ClickOn(d, "btnArquivo");
      ui.ExpectOpenDialog(File("licenca.pdf", kPdf));
      ClickOn(d, "btnArquivo");
      EXPECT_EQ("Arquivos pdf (*.pdf)|*.pdf", ui.OpenDialogs().back().filter);
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "btnInserirDocumento");
    EXPECT_TRUE(InTransaction());
    EXPECT_EQ(3, rancher_->Q_Documentos->RecordCount());

    ASSERT_TRUE(rancher_->Q_Documentos->Locate("ID_PECUARISTA_DOCUMENTOS", Variant(60.0)));
    ui.ExpectDialog("Já foi integrado a NicePlanet", mrOk);
    ClickOn(f, "btnAlterarDocumentos");
    ui.ExpectDialog("Deseja excluir registro?", mrYes);
    ClickOn(f, "btnExcluirDocumento");
    ASSERT_TRUE(rancher_->Q_Documentos->Locate("ID_PECUARISTA_DOCUMENTOS", Variant(61.0)));
    ui.ExpectDialog("Deseja excluir registro?", mrYes);
    ClickOn(f, "btnExcluirDocumento");
    EXPECT_EQ(1, rancher_->Q_Documentos->RecordCount());
  });
  EXPECT_EQ(kPdf, Text("select arquivo from korva_pec.pecuarista_documentos where descricao = 'Licença'"));
  EXPECT_EQ("licenca.pdf", Text("select nome_arquivo from korva_pec.pecuarista_documentos where descricao = 'Licença'"));
  EXPECT_EQ("1", Text("select excluido from korva_pec.pecuarista_documentos where id_pecuarista_documentos = 60"));
  EXPECT_EQ(0, Count("select count(*) from korva_pec.pecuarista_documentos where id_pecuarista_documentos = 61"));
}

// The result file: fetched over HTTPS and opened as a private copy; a failed
// fetch says why and leaves nothing behind.
TEST_F(RancherFilesTest, ResultFileDownload) {
  fake::Server servidor(
      [](const fake::Request& r) {
        if (r.target == "/retorno/ok") return fake::Response{200, kPdf, "application/pdf", 0};
        if (r.target == "/retorno/pagina") return fake::Response{200, "<html>entrar</html>", "text/html", 0};
        return fake::Response{500, "falha", "text/plain", 0};
      },
      true);
  std::string http = servidor.Url();
  http.replace(0, 5, "http");
  struct Case { int id; std::string url, mensagem; };
  const Case cases[] = {
      {70, servidor.Url() + "/retorno/ok", ""},
      {71, servidor.Url() + "/retorno/erro", "O servidor respondeu com o código 500."},
      {72, servidor.Url() + "/retorno/pagina", "O arquivo \"resultado.pdf\" não é um PDF nem uma imagem e não será aberto."},
      {73, http + "/retorno/ok", "O endereço do arquivo não é seguro (use https://)."},
  };
  for (const Case& c : cases)
    Run("INSERT INTO korva_pec.pecuarista_documentos (id_pecuarista_documentos, id_pecuarista, tipo, excluido, "
        "id_integracao, url_retorno_niceplanet, nome_arquivo) VALUES (:id, 1, 3, 0, 1, :url, '../../resultado.pdf')",
        {{"id", Variant(static_cast<double>(c.id))}, {"url", Variant(c.url)}});
  Rancher(1);
  Session(2, [&](TForm&) {
    TQuery* q = rancher_->Q_Documentos;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.id);
      ASSERT_TRUE(q->Locate("ID_PECUARISTA_DOCUMENTOS", Variant(static_cast<double>(c.id))));
      abertos_.clear();
      if (!c.mensagem.empty())
        ui.ExpectDialog("Não foi possível abrir o arquivo de retorno da NicePlanet.\r" + c.mensagem, mrOk);
      rancher_->grdDocumentos->UserCellClick(q->RecNo(), 6);
      if (c.mensagem.empty()) {
        ASSERT_EQ(1u, abertos_.size());
        EXPECT_EQ(Private() + "retorno_70_resultado.pdf", abertos_[0]);
        EXPECT_EQ(kPdf, conteudos_[0]);
      } else {
        EXPECT_TRUE(abertos_.empty());
      }
      EXPECT_EQ(1u, Entries());
    }
  });
  EXPECT_EQ(3u, servidor.Requests().size());
}

}  // namespace
