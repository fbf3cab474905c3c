// The supplier form's occurrence and bank-account dialogs on both engines:
// a new row's defaults, the checks of an account, the favoured supplier
// copied or refused, an unknown bank, a note marked read locked, and the
// transaction rule (a dialog's refusal keeps the master's pending work; a
// dialog's save declined at the master's close goes).
#include <cmath>
#include <string>

#include "core/dbhelpers/db_helpers.h"
#include "platform/forms/keys.h"
#include "registry/suppliers_staff/fornecedor_satelites.h"
#include "suppliers_fixture.h"

namespace {

class SupplierDialogsTest : public SupplierEngineTest {
 protected:
  // On the page `pagina`, clicks `botao`; the dialog `dialogo` then runs `steps`.
  void OnDialog(TForm& f, const char* pagina, const char* botao, const char* dialogo,
                const std::function<void(TForm&)>& steps) {
    SelectPage(f, "PageControl1", pagina);
    ui.ExpectModal(dialogo, steps);
    ClickOn(f, botao);
  }
  int Contas(int entidade) {
    return Count("select count(*) from korva_fin.conta_corrente_entidade where id_entidade = " +
                 std::to_string(entidade));
  }
};
SUPPLIER_SUITE(SupplierDialogsTest);

// A new occurrence carries the session user and today's date and comes first
// in the list; a note marked read opens with its text locked.
TEST_P(SupplierDialogsTest, OccurrenceNewAndReadNoteLocked) {
  Supplier(9801);
  Session([&](TForm& f) {
    OnDialog(f, "Ocorrência", "sbAdicionaOcorrencia", "F_Entidade2_Fornecedor_Ocorrencia", [&](TForm& d) {
      EXPECT_TRUE(static_cast<TF_Entidade2_Fornecedor_Ocorrencia&>(d).DBMemo1->Enabled());
      TypeInto(d, "DBMemo1", "Nota fiscal sem pedido de compra.");
      ClickOn(d, "B_Grava");
    });
    TQuery* q = form_->Q_Ocorrencia;
    q->First();
    EXPECT_EQ("Nota fiscal sem pedido de compra.", q->FieldByName("HISTORICO")->AsString());
    EXPECT_EQ(UsuarioAtual(), q->FieldByName("USUARIO")->AsString());
    EXPECT_EQ(std::floor(Now()), q->FieldByName("DATA_CRIACAO")->AsDateTime());
    ASSERT_TRUE(q->Locate("ID_OCORRENCIA_FORNECEDOR", Variant(1.0)));  // settled
    ui.ExpectModal("F_Entidade2_Fornecedor_Ocorrencia", [&](TForm& d) {
      EXPECT_FALSE(static_cast<TF_Entidade2_Fornecedor_Ocorrencia&>(d).DBMemo1->Enabled());
      ClickOn(d, "B_Sair");
    });
    ClickOn(f, "sbModificaOcorrencia");
  });
  EXPECT_EQ(3, Count("select count(*) from korva_mat.ocorrencia_fornecedor where codigo_fornecedor = 9801"));
}

// A new account favours the party itself; an unknown bank clears the name
// shown; the favoured supplier's data are copied, an inactive one refused;
// a third party's account without its supplier, or a second account of the
// same favoured party, is refused on posting.
TEST_P(SupplierDialogsTest, BankAccountDefaultsAndChecks) {
  Run("update korva_mat.fornecedor set situacao = 'I' where codigo_fornecedor = 9804");
  Supplier(9803);
  Session([&](TForm& f) {
    OnDialog(f, "Contas Bancárias", "sbAdicionaConta", "F_Entidade2_Fornecedor_ContasBancarias", [&](TForm& d) {
      auto& dialogo = static_cast<TF_Entidade2_Fornecedor_ContasBancarias&>(d);
      TQuery* q = form_->Q_ContaCorrenteEntidade;
      EXPECT_EQ("Agropecuária Vale do Rio Verde Ltda", q->FieldByName("NOME")->AsString());
      EXPECT_EQ("1|1|J|0", q->FieldByName("ATIVA")->AsString() + "|" + q->FieldByName("TIPO_CONTA")->AsString() +
                               "|" + q->FieldByName("TIPO_PESSOA_FAVORECIDO")->AsString() + "|" +
                               q->FieldByName("BENEFICIARIO_TERCEIRO")->AsString());
      EXPECT_EQ("CNPJ", dialogo.Label9->Caption());
      EXPECT_FALSE(dialogo.edtFavorecido->Enabled());
      TypeInto(d, "DBEdit1", "237");
      Leave(d, "DBEdit2");
      EXPECT_EQ("Banco Bradesco S.A.", q->FieldByName("NOME_BANCO")->AsString());
      TypeInto(d, "DBEdit1", "999");
      Leave(d, "DBEdit2");
      EXPECT_TRUE(q->FieldByName("NOME_BANCO")->IsNull());

      ChooseItem(d, "rdgTipo", "Pessoa Física");
      EXPECT_EQ("CPF", dialogo.Label9->Caption());
      ClickOn(d, "chkTerceiro");
      EXPECT_TRUE(dialogo.edtFavorecido->Enabled());
      EXPECT_TRUE(dialogo.DBEdit6->ReadOnly());
      ui.ExpectDialog("Atenção! É Necessário informar o Favorecido!", mrOk);
      EXPECT_THROW(q->Post(), EAbort);
      q->FieldByName("CODIGO_FORNECEDOR")->SetAsString("9804");
      ui.ExpectDialog("Favorecido inválido, ou não ativo no Sistema!", mrOk);
      EXPECT_THROW(dialogo.edtFavorecidoExit(nullptr), EAbort);
      EXPECT_TRUE(q->FieldByName("CODIGO_BANCO")->IsNull());
      q->FieldByName("CODIGO_FORNECEDOR")->SetAsString("9801");
      dialogo.edtFavorecidoExit(nullptr);
      EXPECT_EQ("9801|Papelão Goiás Embalagens Ltda|32.654.187/0001-33|J|Banco Bradesco S.A.",
                q->FieldByName("ID_ENTIDADE_FAVORECIDO")->AsString() + "|" + q->FieldByName("NOME")->AsString() + "|" +
                    q->FieldByName("CNPJ_CPF_FAVORECIDO")->AsString() + "|" +
                    q->FieldByName("TIPO_PESSOA_FAVORECIDO")->AsString() + "|" +
                    q->FieldByName("NOME_BANCO")->AsString());
      ClickOn(d, "B_Grava");
    });
    EXPECT_EQ(2, Contas(9803));
    // The same favoured party once more.
    OnDialog(f, "Contas Bancárias", "sbAdicionaConta", "F_Entidade2_Fornecedor_ContasBancarias", [&](TForm& d) {
      TQuery* q = form_->Q_ContaCorrenteEntidade;
      ClickOn(d, "chkTerceiro");
      q->FieldByName("CODIGO_FORNECEDOR")->SetAsString("9801");
      static_cast<TF_Entidade2_Fornecedor_ContasBancarias&>(d).edtFavorecidoExit(nullptr);
      ui.ExpectDialog("Atenção! Favorecido já cadastrado para essa Entidade.", mrOk);
      EXPECT_THROW(q->Post(), EAbort);
      ui.ExpectDialog("Dados alterados. Deseja gravar o registro?", IDNO);
      ClickOn(d, "B_Sair");
    });
  });
  EXPECT_EQ(2, Contas(9803));
}

// A dialog's database refusal undoes its own work only: the supplier's save
// made before it stays pending in the master's transaction and is kept by
// the master's "Yes".
TEST_P(SupplierDialogsTest, DialogRefusalKeepsTheMastersPendingWork) {
  Supplier(9801);
  Session([&](TForm& f) {
    TypeInto(f, "dbeVendedor", "Marcos Teles");
    OnDialog(f, "Contas Bancárias", "sbAdicionaConta", "F_Entidade2_Fornecedor_ContasBancarias", [&](TForm& d) {
      EXPECT_EQ("MARCOS TELES",
                Text("select nome_vendedor from korva_mat.fornecedor where codigo_fornecedor = 9801"));
      // The database's refusal (an account without its bank), on the error form.
      ui.ExpectModal("F_Erro", [](TForm& erro) { ClickOn(erro, "SpeedButton1"); });
      ClickOn(d, "B_Grava");
      ui.ExpectDialog("Dados alterados. Deseja gravar o registro?", IDNO);
      ClickOn(d, "B_Sair");
    });
  });
  EXPECT_TRUE(InTransaction());
  EXPECT_EQ(3, Contas(9801));
  CloseMaster("Papelão Goiás Embalagens S.A.", IDYES);
  EXPECT_FALSE(InTransaction());
  EXPECT_EQ("MARCOS TELES", Text("select nome_vendedor from korva_mat.fornecedor where codigo_fornecedor = 9801"));
}

// An occurrence saved in its dialog and then declined at the master's close
// does not stay.
TEST_P(SupplierDialogsTest, DialogSaveDeclinedAtTheMastersCloseGoes) {
  Supplier(9801);
  Session([&](TForm& f) {
    OnDialog(f, "Ocorrência", "sbAdicionaOcorrencia", "F_Entidade2_Fornecedor_Ocorrencia", [&](TForm& d) {
      TypeInto(d, "DBMemo1", "Visita técnica agendada.");
      ClickOn(d, "B_Grava");
    });
  });
  EXPECT_EQ(3, Count("select count(*) from korva_mat.ocorrencia_fornecedor where codigo_fornecedor = 9801"));
  CloseMaster("Papelão Goiás Embalagens S.A.", IDNO);
  EXPECT_EQ(2, Count("select count(*) from korva_mat.ocorrencia_fornecedor where codigo_fornecedor = 9801"));
}

}  // namespace
