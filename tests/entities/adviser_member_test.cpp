// The livestock adviser and cooperative member kind forms from the master:
// their save (kind row and relation row, nothing kept on failure), the
// look-ups, and the refusal of codes and account numbers that name no row.
#include <string>

#include "entities_fixture.h"
#include "core/lookup/f_pesquisa_global2.h"
#include "platform/forms/keys.h"
#include "platform/forms/scripted_controls.h"
#include "registry/entities/entidade2_assessor.h"

namespace {

// Drives the adviser and member forms through scripted clicks, then checks the rows they leave in
// the database. The fixture seeds commission types, banks and accounts. Each test hands KindDetail
// a script, which runs while the kind form is open on party 1. Dialog answers and nested modal
// scripts must be queued before the click or key that raises them. Checks inside a script see the
// form's pending record, and those after KindDetail see what was kept.
class AdviserMemberTest : public EntityMasterTest {
 protected:
  void SetUp() override {
    EntityMasterTest::SetUp();
    // The tests rely on what is absent here as much as on what is present: commission type 77,
    // closing type 9 and account 9.9.99 must stay unknown. Account 2 names account 1 as its
    // parent, which makes 2.1 a non-leaf and 2.1.01 the only leaf. Another leaf would break the
    // lookup's record count in the member test.
    Sql("INSERT INTO \"KORVA_PEC.TIPO_COMISSAO\" VALUES (1, 'Por cabeça'), (2, 'Por arroba');"
        "INSERT INTO \"KORVA_FIN.TIPO_FECHAMENTO_COMISSAO\" VALUES (1, 'Mensal');"
        "INSERT INTO \"KORVA_FIN.BANCO\" VALUES (1, 'Banco do Brasil'), (237, 'Bradesco');"
        "INSERT INTO \"KORVA_FIS.CONTA_CONTABIL\" (\"CODIGO_CONTA_CONTABIL\", \"CONTA\", \"DESCRICAO\", "
        "\"CLASSIFICACAO\", \"CODIGO_CONTA_PAI\") VALUES (1, '2.1', 'Cooperados', '2.1', NULL), "
        "(2, '2.1.01', 'Cooperado Alfa', '2.1.01', 1)");
  }
  // Opens the kind detail of `radio` on party 1 and runs `script` in its form.
  void KindDetail(const std::string& radio, const std::string& nome, std::function<void(TForm&)> script) {
    // Runs first and stays open around the kind form: the click on bbEditTipoEntidade opens that
    // form, which takes the script queued next, and B_Sair is clicked only once it has closed.
    ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
      ClickOn(f, radio);
      ClickOn(f, "bbEditTipoEntidade");
      ClickOn(f, "B_Sair");
    });
    ui.ExpectModal(nome, script);
    // Both queued scripts run inside this call, so the caller can query the saved rows as soon as
    // it returns.
    AbreEntidade2Detalhe(LibraryApplication(), 1);
    // Holds for saved and abandoned forms alike: neither may leave a transaction open.
    EXPECT_FALSE(InTransaction());
  }
};

TEST_F(AdviserMemberTest, AdviserCodesByLookupAndTyped) {
  KindDetail("rbAssessorPecuario", "F_Entidade2_AssessorPecuario", [&](TForm& f) {
    auto& a = static_cast<TF_Entidade2_AssessorPecuario&>(f);
    // Party 1 has no adviser row yet, so the form opens on a new record.
    EXPECT_EQ(dsInsert, a.Q_AssessorPecuario->State());
    EXPECT_FALSE(a.B_Grava->Enabled());
    // Of the two seeded types only "Por arroba" matches the search, so OK returns code 2, the
    // value checked in the saved row.
    ui.ExpectModal("F_PesquisaGlobal2", [](TForm& l) {
      TypeInto(l, "Word_Search", "arroba");
      ClickOn(l, "B_Pesquisa");
      ClickOn(l, "B_OK");
    });
    PressKeyOn(f, "DBEdit1", VK_F3);
    EXPECT_EQ("Por arroba", a.Q_AssessorPecuario->FieldByName("DESCRICAO_TIPO_COMISSAO")->AsString());
    TypeInto(f, "DBEdit2", "9");
    PressKeyOn(f, "DBEdit1", VK_SHIFT);  // leaving the edit writes the code
    ui.ExpectDialog("Tipo de fechamento de comissão não cadastrado!", mrOk);
    ClickOn(f, "B_Grava");
    // The refusal leaves the form open with its record, so the same script can correct the code
    // and save again.
    EXPECT_TRUE(a.FalhaGravacao());
    EXPECT_EQ(0, Count("select count(*) from korva_pec.assessor_pecuario where id_entidade = 1"));
    TypeInto(f, "DBEdit2", "1");
    PressKeyOn(f, "DBEdit1", VK_SHIFT);
    ClickOn(f, "B_Grava");
  });
  EXPECT_EQ("2", Text("select id_tipo_comissao from korva_pec.assessor_pecuario where id_entidade = 1"));
  EXPECT_EQ("1", Text("select id_tipo_fechamento_comissao from korva_pec.assessor_pecuario where id_entidade = 1"));
  // The save also has to link the party to the adviser kind, 106 in the relation table.
  EXPECT_EQ(1, Count("select count(*) from korva_ven.relacionamento_entidade where id_entidade = 1 and id_tipo_entidade = 106"));
}

// A refused code left as the user closes with "No": nothing of the adviser stays.
TEST_F(AdviserMemberTest, AdviserRefusedAndLeftKeepsNothing) {
  KindDetail("rbAssessorPecuario", "F_Entidade2_AssessorPecuario", [&](TForm& f) {
    TypeInto(f, "DBEdit1", "77");
    // The key goes to another edit so that DBEdit1 loses the focus and 77 reaches the record
    // before the save.
    PressKeyOn(f, "DBEdit2", VK_SHIFT);
    ui.ExpectDialog("Tipo de comissão não cadastrado!", mrOk);
    ClickOn(f, "B_Grava");
    // The refused record is still pending, so leaving asks about it, and IDNO drops it.
    ui.ExpectDialog("Deseja gravar os dados?", IDNO);
    ClickOn(f, "B_Sair");
  });
  EXPECT_EQ(0, Count("select count(*) from korva_pec.assessor_pecuario where id_entidade = 1"));
  EXPECT_EQ(0, Count("select count(*) from korva_ven.relacionamento_entidade where id_tipo_entidade = 106"));
}

TEST_F(AdviserMemberTest, MemberPaymentBankAndLeafAccount) {
  KindDetail("rbCooperado", "F_Entidade2_Cooperado", [&](TForm& f) {
    auto& c = static_cast<TF_Entidade2_Cooperado&>(f);
    EXPECT_FALSE(c.DBEdit2->Visible());  // no row yet: no payment form, no bank
    // Choosing a payment form is itself what starts the new member record and brings up the bank
    // fields.
    ChooseItem(f, "AdrockDBRadioGroup1", "Depósito Bancário");
    EXPECT_EQ(dsInsert, c.QryCooperado->State());
    EXPECT_TRUE(c.DBEdit2->Visible());
    TypeInto(f, "DBEdit2", "237");
    TypeInto(f, "DBEdit3", "1234");
    EXPECT_EQ("Bradesco", c.QryCooperado->FieldByName("NOME_BANCO")->AsString());
    // Accounts: one with children refused, an unknown number refused, a leaf kept.
    TypeInto(f, "DBEdit19", "2.1");
    PressKeyOn(f, "DBEdit7", VK_SHIFT);
    // 2.1 exists but is the parent of 2.1.01, so it gets a different message from an unknown
    // number.
    ui.ExpectDialog("A conta contábil não é do último nível !", mrOk);
    ClickOn(f, "B_Grava");
    TypeInto(f, "DBEdit19", "9.9.99");
    PressKeyOn(f, "DBEdit7", VK_SHIFT);
    ui.ExpectDialog("Conta contábil não cadastrada!", mrOk);
    ClickOn(f, "B_Grava");
    // Neither refused save may have left a member row behind.
    EXPECT_EQ(0, Count("select count(*) from korva_coop.cooperado where id_entidade = 1"));
    ui.ExpectModal("F_PesquisaGlobal2", [](TForm& l) {
      auto& d = static_cast<TF_PesquisaGlobal2&>(l);
      EXPECT_EQ(1, d.Query->RecordCount());  // leaf accounts only
      TypeInto(l, "Word_Search", "Alfa");
      ClickOn(l, "B_Pesquisa");
      ClickOn(l, "B_OK");
    });
    // The account picked here replaces the refused 9.9.99, which lets the next save pass.
    ClickOn(f, "b_conta");
    EXPECT_EQ("Cooperado Alfa", c.QryCooperado->FieldByName("DESCRICAO_CONTA_CONTABIL")->AsString());
    ClickOn(f, "B_Grava");
  });
  // The checks below read columns by position, so keep them in step with this select list.
  auto row = Run("select forma_pagamento, codigo_banco, agencia, codigo_conta_contabil, codigo_cooperado, tipo_pessoa, "
                 "tipo_carreto from korva_coop.cooperado where id_entidade = 1").rows.rows;
  ASSERT_EQ(1u, row.size());
  EXPECT_EQ("B", row[0][0].AsString());
  EXPECT_EQ(237, row[0][1].AsInteger());
  EXPECT_EQ("1234", row[0][2].AsString());
  // The row stores the account's key, 2, and not its number 2.1.01.
  EXPECT_EQ(2, row[0][3].AsInteger());
  // The script enters no member code, person type or freight type, so these three values are
  // filled in without the user.
  EXPECT_EQ(1, row[0][4].AsInteger());
  EXPECT_EQ("J", row[0][5].AsString());
  EXPECT_EQ("C", row[0][6].AsString());
  EXPECT_EQ(1, Count("select count(*) from korva_ven.relacionamento_entidade where id_entidade = 1 and id_tipo_entidade = 109"));
}

// Cheque clears the bank data of a member paid by deposit.
TEST_F(AdviserMemberTest, MemberChequeClearsTheBank) {
  // Member and relation rows are seeded together, as a saved member has both. The form therefore
  // opens on an existing deposit member with bank 1.
  Sql("INSERT INTO \"KORVA_COOP.COOPERADO\" (\"ID_COOPERADO\", \"ID_ENTIDADE\", \"FORMA_PAGAMENTO\", \"CODIGO_BANCO\", "
      "\"AGENCIA\") VALUES (5, 1, 'B', 1, '0001'); INSERT INTO \"KORVA_VEN.RELACIONAMENTO_ENTIDADE\" VALUES (9, 1, 109)");
  KindDetail("rbCooperado", "F_Entidade2_Cooperado", [&](TForm& f) {
    auto& c = static_cast<TF_Entidade2_Cooperado&>(f);
    EXPECT_TRUE(c.DBEdit2->Visible());
    EXPECT_EQ("Banco do Brasil", c.QryCooperado->FieldByName("NOME_BANCO")->AsString());
    ChooseItem(f, "AdrockDBRadioGroup1", "Cheque");
    EXPECT_FALSE(c.DBEdit2->Visible());
    ClickOn(f, "B_Grava");
  });
  // The bank columns must be null in the table, since hiding the edits alone would keep the old
  // bank 1 and agency 0001.
  EXPECT_EQ("<null>", Text("select codigo_banco from korva_coop.cooperado where id_cooperado = 5"));
  EXPECT_EQ("<null>", Text("select agencia from korva_coop.cooperado where id_cooperado = 5"));
  EXPECT_EQ("C", Text("select forma_pagamento from korva_coop.cooperado where id_cooperado = 5"));
}

}  // namespace
