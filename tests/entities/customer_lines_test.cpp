// The customer's product lines and SIF restrictions on both engines
// (customer 7701 buys lines 10 and 20; line 10 refuses SIF 1234 and 2567): the
// lookup offers only the lines the customer lacks, a new line is stored before
// its first restriction, the line code's exit, the restriction's checks and
// its delete after a question, and the master's "No" taking it all back.
#include <memory>
#include <string>

#include "core/lookup/f_pesquisa_global5.h"
#include "customer_commercial_fixture.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "registry/customers/cliente_linhas.h"

namespace {

// Bundles the customer's line and restriction datasets with the dialog that edits them. Both work
// on the same datasets, so a test can read or set a field through listas while the dialog is open.
// The dialog is declared last and so is destroyed before listas.
struct LineSession {
  TLinhasCliente listas;
  std::unique_ptr<TF_Entidade2_ClienteLinha> dialogo;

  // The lists are created and opened for the customer before the dialog is built over them.
  LineSession(TForm* owner, const TClienteAtual* cliente) {
    listas = CriaLinhasCliente(owner, cliente);
    AbreLinhasCliente(listas, cliente->codigo_cliente);
    dialogo.reset(NewForm<TF_Entidade2_ClienteLinha>(owner, listas, cliente));
  }
  void Novo() { dialogo->NovoRegistro(listas.Q_Cliente_Linha); }
  // Makes the wanted row current first, because the dialog is handed the dataset and not an id. A
  // failed ASSERT_TRUE returns from this helper only: the dialog stays shut and the calling test
  // goes on.
  void Altera(int id) {
    ASSERT_TRUE(listas.Q_Cliente_Linha->Locate("ID_LINHA_CLIENTE", Variant(static_cast<double>(id))));
    dialogo->AlteraRegistro(listas.Q_Cliente_Linha);
  }
};

class CustomerLinesTest : public CustomerCommercialEngineTest {};
CUSTOMER_SUITE(CustomerLinesTest);

TEST_P(CustomerLinesTest, ANewLineIsStoredBeforeItsFirstRestriction) {
  LineSession s(owner, &cliente);
  // The script is registered first and runs only when s.Novo() below opens the dialog. The
  // lookup's script is nested for the same reason: it must be waiting before psqLinha is clicked.
  ui.ExpectModal("F_Entidade2_ClienteLinha", [&](TForm& f) {
    ui.ExpectModal("F_PesquisaGlobal5", [](TForm& l) {
      auto& d = static_cast<TF_PesquisaGlobal5&>(l);
      ASSERT_EQ(1, d.Query->RecordCount());  // 30 alone: 10 and 20 are the customer's
      EXPECT_EQ("30", d.Query->Fields(0)->AsString());
      ClickOn(l, "B_OK");
    });
    ClickOn(f, "psqLinha");
    EXPECT_EQ("Miúdos", DisplayedText(f, "dbLbDescricao"));
    TypeInto(f, "dbLimiteProducao", "5");
    ClickOn(f, "b_addRestricao");
    // The row is already in the table although B_Grava has not been clicked. SEQUENCIAL_LINHA is
    // not the code typed by the user: code 30 is stored as 3, as code 20 gives 2 in the next test.
    EXPECT_EQ(1, Count("select count(*) from korva_ven.linha_cliente where codigo_cliente = 7701 "
                       "and sequencial_linha = 3 and limite_data_producao = 5"));
    TDataSet* r = s.listas.Q_RestricaoSIFCliente;
    // The same click that stored the line leaves an empty restriction row open for its code.
    EXPECT_EQ(dsInsert, r->State());
    r->FieldByName("CODIGO_SIF")->SetAsString("3301");
    r->Post();
    EXPECT_EQ(1, Count("select count(*) from korva_ven.restricao_sif_cliente r, korva_ven.linha_cliente l "
                       "where r.id_linha_cliente = l.id_linha_cliente and l.sequencial_linha = 3 "
                       "and r.codigo_cliente = 7701 and r.codigo_sif = 3301"));
    ClickOn(f, "b_addRestricao");
    r->FieldByName("CODIGO_SIF")->SetAsString("3302");
    ClickOn(f, "B_Grava");  // the row left in the grid goes with the line
  });
  s.Novo();
  // 3301 was posted by hand and 3302 by B_Grava, which makes two.
  EXPECT_EQ(2, Count("select count(*) from korva_ven.restricao_sif_cliente r, korva_ven.linha_cliente l "
                     "where r.id_linha_cliente = l.id_linha_cliente and l.sequencial_linha = 3"));
  EXPECT_EQ(3, s.listas.Q_Cliente_Linha->RecordCount());
}

TEST_P(CustomerLinesTest, TheLineCodeMustNameALine) {
  LineSession s(owner, &cliente);
  ui.ExpectModal("F_Entidade2_ClienteLinha", [&](TForm& f) {
    auto& d = static_cast<TF_Entidade2_ClienteLinha&>(f);
    TDataSet* l = s.listas.Q_Cliente_Linha;
    // Setting the field directly does not leave the edit, so the exit handler is called by hand.
    l->FieldByName("CODIGO_LINHA")->SetAsString("99");
    ui.ExpectDialog("Linha não cadastrada!", IDOK);
    EXPECT_THROW(d.dbCodigoLinhaExit(&d), EAbort);
    EXPECT_EQ(".:: Advertência ::.", ui.Dialogs().back().request.title);
    l->FieldByName("CODIGO_LINHA")->SetAsString("20");
    d.dbCodigoLinhaExit(&d);
    EXPECT_EQ("Congelados|2", l->FieldByName("DESCRICAO")->AsString() + "|" +
                                  l->FieldByName("SEQUENCIAL_LINHA")->AsString());
    l->FieldByName("CODIGO_LINHA")->Clear();
    d.dbCodigoLinhaExit(&d);  // no message
    EXPECT_TRUE(l->FieldByName("DESCRICAO")->IsNull());
    EXPECT_TRUE(l->FieldByName("SEQUENCIAL_LINHA")->IsNull());
    // The new line is still unsaved, so leaving asks a question; "No" lets the dialog close
    // without storing it.
    ui.ExpectDialog(mrNo);
    ClickOn(f, "B_Sair");
  });
  s.Novo();
}

// An empty SIF code is refused; a restriction is deleted only after "Yes";
// an empty list says there is nothing to delete.
TEST_P(CustomerLinesTest, RestrictionsAreCheckedAndDeletedAfterAQuestion) {
  LineSession s(owner, &cliente);
  ui.ExpectModal("F_Entidade2_ClienteLinha", [&](TForm& f) {
    TDataSet* r = s.listas.Q_RestricaoSIFCliente;
    ASSERT_EQ(2, r->RecordCount());
    ClickOn(f, "b_addRestricao");
    ui.ExpectDialog("Atenção! É necessário informar o Código SIF.", mrOk);
    EXPECT_THROW(r->Post(), EAbort);
    // Drops the refused row, so that the deletes below meet only the two stored restrictions.
    r->Cancel();
    ui.ExpectDialog("Deseja excluir registro?", mrNo);
    ClickOn(f, "b_ExcluiRestricao");
    EXPECT_EQ(2, Count("select count(*) from korva_ven.restricao_sif_cliente where id_linha_cliente = 1"));
    // Each "Yes" removes one restriction, so two rounds empty the list and the third click gets
    // the message instead of the question.
    for (int i = 0; i < 2; ++i) {
      ui.ExpectDialog("Deseja excluir registro?", mrYes);
      ClickOn(f, "b_ExcluiRestricao");
    }
    EXPECT_EQ(0, Count("select count(*) from korva_ven.restricao_sif_cliente where id_linha_cliente = 1"));
    ui.ExpectDialog("Não existe nenhum registro para ser excluído!", IDOK);
    ClickOn(f, "b_ExcluiRestricao");
    ClickOn(f, "B_Sair");
  });
  s.Altera(1);
  EXPECT_EQ(1, Count("select count(*) from korva_ven.restricao_sif_cliente where id_linha_cliente = 3"));
}

TEST_P(CustomerLinesTest, TheMastersNoTakesTheLinesWithIt) {
  LineSession s(owner, &cliente);
  UnderMasterDeclined([&] {
    ui.ExpectModal("F_Entidade2_ClienteLinha", [&](TForm& f) {
      TypeInto(f, "dbCodigoLinha", "30");
      ClickOn(f, "b_addRestricao");
      // Left unposted on purpose: B_Grava writes it together with the line.
      s.listas.Q_RestricaoSIFCliente->FieldByName("CODIGO_SIF")->SetAsString("3301");
      ClickOn(f, "B_Grava");
    });
    s.Novo();
    ui.ExpectModal("F_Entidade2_ClienteLinha", [&](TForm& f) {
      ui.ExpectDialog("Deseja excluir registro?", mrYes);
      ClickOn(f, "b_ExcluiRestricao");
      ClickOn(f, "B_Sair");
    });
    s.Altera(1);
    // Read before the master's "No": the two original lines plus the pending 30 make three. After
    // the block the count is back to two.
    EXPECT_EQ(3, Count("select count(*) from korva_ven.linha_cliente where codigo_cliente = 7701"));
  });
  EXPECT_EQ(2, Count("select count(*) from korva_ven.linha_cliente where codigo_cliente = 7701"));
  EXPECT_EQ(2, Count("select count(*) from korva_ven.restricao_sif_cliente where codigo_cliente = 7701"));
}

}  // namespace
