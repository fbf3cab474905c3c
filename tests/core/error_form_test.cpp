// TF_Erro: the translated message form, the accounting-inconsistency branch
// (recorded rows listed only when there are any, always cleared), and the
// copy of the technical information.
#include "core/error_form/processar_contabilizacao_inconsistencia.h"
#include "library_fixture.h"
#include "platform/forms/clipboard.h"
#include "platform/rtl/sysutils.h"

namespace {

class ErrorFormTest : public PluginLibraryTest {
 protected:
  void SetUp() override {
    PluginLibraryTest::SetUp();
    DBSync(nullptr, host.get(), nullptr);
  }

  // Hands F_Erro an exception object that was never thrown. Whatever F_Erro throws itself passes
  // through to the calling test, which the failure cases below depend on.
  void Translate(const std::string& message) {
    Exception e(message);
    TLibraryScope scope;
    F_Erro->Translate(nullptr, e);
  }

  void AddInconsistency(const std::string& especie, const std::string& descricao) {
    // Only the kind and the description vary. The date comes from the database clock, so a test
    // that needs a fixed row order must fix the session clock before calling this.
    Run("insert into korva_fis.inconsistencia_contabilizacao "
        "(codigo_empresa, data, chave, especie, documento, descricao_erro) "
        "values (1, sysdate, 'K', :e, 'D1', :d)",
        {{"E", Variant(especie)}, {"D", Variant(descricao)}});
  }

  int64_t Inconsistencies() {
    return Count("select count(*) from korva_fis.inconsistencia_contabilizacao");
  }
};

TEST_F(ErrorFormTest, OrdinaryFailureShowsTheDatabaseWording) {
  struct Case {
    int line;
    std::string raw;
    std::string shown;
  };
  // The duplicate-key text keeps the constraint's name, while an ORA-20001 message loses both its
  // prefix and the ORA-06512 line under it. Lowercase ctb_online must stay an ordinary message,
  // since only the uppercase marker leads to the accounting branch.
  const Case cases[] = {
      {__LINE__, "ORA-00001: unique constraint (KORVA_MAT.PK_X) violated",
       "Registro duplicado. Já existe um registro com estes dados (KORVA_MAT.PK_X)."},
      {__LINE__, "ORA-20001: Linha um\nORA-06512: at line 3", "Linha um"},
      {__LINE__, "falha ctb_online em minúsculas", "falha ctb_online em minúsculas"},
      {__LINE__, "primeira\r\nsegunda", "primeira\r\nsegunda"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    std::string memo;
    // The handler runs while the form is open, so the memo is read there, before the button closes
    // the form. It has to be registered before Translate, which shows the form.
    ui.ExpectModal("F_Erro", [&](TForm& f) {
      memo = FindControl<TMemo>(f, "Memo1").Text();
      ClickOn(f, "SpeedButton1");
    });
    Translate(c.raw);
    EXPECT_EQ(c.shown, memo);
    // The raw text is kept apart from the wording shown, so the original database message stays
    // available for copying.
    EXPECT_EQ(c.raw, F_Erro->MensagemTecnica());
    EXPECT_EQ(mrOk, F_Erro->ModalResult());
  }
}

TEST_F(ErrorFormTest, EnterOnTheMemoClosesAndTheMenuCopies) {
  // The copy comes first because Enter on the memo closes the form.
  ui.ExpectModal("F_Erro", [&](TForm& f) {
    ClickOn(f, "Copiarinformaestcnicas1");
    f.SetActiveControl(&FindControl<TMemo>(f, "Memo1"));
    f.PressKey(VK_RETURN);
  });
  Translate("ORA-20002: Saldo insuficiente\nORA-06512: at line 1");
  // The headings and the blank line between the parts use CR LF, but the raw message keeps its own
  // bare LF between its two lines.
  EXPECT_EQ(
      "****** Mensagem Exibida ******\r\nSaldo insuficiente\r\n\r\n"
      "****** Mensagem Técnica ******\r\nORA-20002: Saldo insuficiente\nORA-06512: at line 1\r\n",
      Clipboard().AsText());
}

TEST_F(ErrorFormTest, CopyBeforeAnyMessage) {
  TLibraryScope scope;
  F_Erro->Copiarinformaestcnicas1Click(nullptr);
  // With no message yet, both headings are still written, each followed by an empty text.
  EXPECT_EQ("****** Mensagem Exibida ******\r\n\r\n\r\n****** Mensagem Técnica ******\r\n\r\n",
            Clipboard().AsText());
}

TEST_F(ErrorFormTest, FailingTranslationQueryKeepsTheRawMessage) {
  DataModule_Library->Database1->SetHandle(nullptr);  // no session to ask
  EXPECT_THROW(Translate("ORA-00001: x"), EDatabaseError);
  // The failure happens while the wording is being looked up, so the raw message must be stored
  // before that query. No form is shown, and the database error reaches the caller.
  EXPECT_EQ("ORA-00001: x", F_Erro->MensagemTecnica());
  EXPECT_TRUE(ui.ModalForms().empty());
}

TEST_F(ErrorFormTest, AccountingFailureListsRecordedRowsAndClearsThem) {
  // Both rows recorded at one moment: the form's order by date, then kind,
  // puts NFE first (with a running clock a second could pass between them).
  host->Session().fixed_clock = EncodeDateTime(2024, 3, 7, 15, 30, 0, 0);
  // NFS goes in first on purpose: reading the rows in insertion order would put it in front, so
  // finding the NFE description proves the sort. The 300 characters are there to go past the 250
  // that come back below.
  AddInconsistency("NFS", "Conta contábil não cadastrada");
  AddInconsistency("NFE", std::string(300, 'x'));
  int rows_seen = 0;
  std::string descricao;
  ui.ExpectModal("F_ProcessarContabilizacaoInconsistencia", [&](TForm& f) {
    auto& form = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(f);
    EXPECT_EQ("Inconsistências Contábeis", f.Caption());
    rows_seen = form.Q_Inconsistencia->RecordCount();
    form.Q_Inconsistencia->First();  // ordered by data, especie
    descricao = form.Q_Inconsistencia->FieldByName("DESCRICAO")->AsString();
    EXPECT_EQ("&Imprime", FindControl<TSpeedButton>(f, "B_Imprime").Caption());
    ClickOn(f, "B_Sair");
  });
  // The marker is found behind an ORA prefix, and also when it is the whole message, as in the
  // next test.
  Translate("ORA-20100: CTB_ONLINE: lançamento sem conta");
  EXPECT_EQ(2, rows_seen);
  EXPECT_EQ(std::string(250, 'x'), descricao);
  EXPECT_EQ(0, Inconsistencies());
  EXPECT_TRUE(ui.Dialogs().empty()) << "no message form in this branch";
  EXPECT_EQ(nullptr, F_ProcessarContabilizacaoInconsistencia);
}

TEST_F(ErrorFormTest, AccountingFailureWithoutRowsShowsNothing) {
  Translate("CTB_ONLINE");
  EXPECT_TRUE(ui.ModalForms().empty());
  EXPECT_TRUE(ui.Dialogs().empty());
  EXPECT_EQ(0, Inconsistencies());
}

TEST_F(ErrorFormTest, AccountingRowsClearedEvenWhenShowingFails) {
  AddInconsistency("NFS", "erro");
  // The handler throws from inside the modal form, standing for any failure while it is shown. The
  // exception must still leave Translate with its text unchanged, with the rows deleted and the
  // form's global pointer back to null.
  ui.ExpectModal("F_ProcessarContabilizacaoInconsistencia",
                 [](TForm&) { throw Exception("falha ao mostrar"); });
  try {
    Translate("CTB_ONLINE");
    FAIL() << "the failure did not leave Translate";
  } catch (const Exception& e) {
    EXPECT_EQ("falha ao mostrar", e.Message);
  }
  EXPECT_EQ(0, Inconsistencies());
  EXPECT_EQ(nullptr, F_ProcessarContabilizacaoInconsistencia);
}

TEST_F(ErrorFormTest, InconsistencyFormHeaderTexts) {
  // With the clock fixed on 7 March 2024, both ends of the period show that day. The company name
  // comes out in capitals, the accented letter included.
  host->Session().fixed_clock = EncodeDateTime(2024, 3, 7, 15, 30, 0, 0);
  Run("insert into korva_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Teste')");
  TLibraryScope scope;
  TF_ProcessarContabilizacaoInconsistencia* form = nullptr;
  LibraryApplication()->CreateForm(form);
  EXPECT_EQ("FRIGORÍFICO TESTE", form->EmpresaContabil());
  EXPECT_EQ("07/03/2024 a 07/03/2024", form->PeriodoContabil());
  // No modal run ends this form's life here, so the test frees it itself.
  form->Free();
}

}  // namespace
