// Sessions of a scripted user on the entity master: a new party given a kind
// through its kind form (committed), a kind form failing mid-save (nothing of
// it committed), "No" at the close question (nothing committed), the rights
// of the user, telephones and e-mails, and activation by a second login.
#include <string>

#include "entities_fixture.h"
#include "platform/forms/scripted_controls.h"
#include "registry/entities/entidade2_tipo_minimo.h"
#include "registry/suppliers_staff/funcionario_empresa.h"

namespace {

class MasterSessionTest : public EntityMasterTest {
 protected:
  // The user fills a new legal person on the open master.
  static void TypeNewParty(TForm& f, const std::string& documento) {
    TypeInto(f, "dbeCPF_CNPJ", documento);
    TypeInto(f, "dbeRazaoSocial", "Frigorífico Novo Ltda");
    TypeInto(f, "dbeRG_IE", "ISENTO");
    TypeInto(f, "dbeCEP", "74255-220");
    TypeInto(f, "dbeEndereco", "Avenida T-9");
    TypeInto(f, "DBENUMERO", "55");
    TypeInto(f, "dbeBairro", "Jardim América");
  }
  void Open(int64_t id) { AbreEntidade2Detalhe(LibraryApplication(), id); }
};

TEST_F(MasterSessionTest, NewPartyBecomesCustomerAndIsCommitted) {
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    TypeNewParty(f, "77.120.398/0001-24");
    EXPECT_EQ("Goiânia", FindControl<TDBEdit>(f, "dbeCidade").Text());  // from the postal code
    ClickOn(f, "rbCliente");
    ClickOn(f, "bbEditTipoEntidade");
    EXPECT_TRUE(FindControl<TCheckBox>(f, "cbCliente").Checked());
    EXPECT_FALSE(InTransaction());
    ClickOn(f, "B_Sair");
  });
  // A new company's document opens the tax-registry consult; the user closes it.
  ui.ExpectModal("F_SEFAZ", [](TForm& f) { f.UserClose(); });
  ui.ExpectModal("F_Entidade2_Cliente", [](TForm& f) {
    TypeInto(f, "DBESITUACAO", "1");
    ClickOn(f, "B_Grava");
  });
  Open(0);
  EXPECT_EQ("Frigorífico Novo Ltda", Text("select razao_social from korva_fin.cliente where id_entidade = 101"));
  EXPECT_EQ(1, Count("select count(*) from korva_ven.relacionamento_entidade where id_entidade = 101 and id_tipo_entidade = 101"));
  EXPECT_FALSE(InTransaction());
}

// A new party is not left without kind: neither "&Novo" nor closing.
TEST_F(MasterSessionTest, NewPartyNeedsAKind) {
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    TypeNewParty(f, "77.120.398/0001-24");
    ui.ExpectDialog("É necessario relacionar o novo registro a um Tipo de Entidade!", mrOk);
    ClickOn(f, "B_Novo");
    ui.ExpectDialog("É necessario relacionar o novo registro a um Tipo de Entidade!", mrOk);
    ClickOn(f, "B_Grava");
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(1, Count("select count(*) from korva_ven.entidade where id_entidade = 101"));
    ClickOn(f, "rbFornecedor");
    ClickOn(f, "bbEditTipoEntidade");
    // With a kind, "&Novo" starts the next party; leaving it unsaved writes nothing.
    ClickOn(f, "B_Novo");
    EXPECT_EQ("102", FindControl<TDBEdit>(f, "dbeEntidade").Text());
    EXPECT_TRUE(FindControl<TDBEdit>(f, "dbeEntidade").Enabled());
    ui.ExpectDialog("Deseja gravar os dados?", IDNO);
    ClickOn(f, "B_Sair");
  });
  // A new company's document opens the tax-registry consult; the user closes it.
  ui.ExpectModal("F_SEFAZ", [](TForm& f) { f.UserClose(); });
  ui.ExpectModal("F_Entidade2_Fornecedor", [](TForm& f) {
    TypeInto(f, "dbeVendedor", "Compras");  // the supplier row starts with a change
    ClickOn(f, "B_Grava");
    ClickOn(f, "B_Sair");
  });
  Open(0);
  EXPECT_EQ("Frigorífico Novo Ltda", Text("select razao_social from korva_mat.fornecedor where id_entidade = 101"));
  EXPECT_EQ(0, Count("select count(*) from korva_ven.entidade where id_entidade = 102"));
  EXPECT_FALSE(InTransaction());
}

// The kind row is written, the relation row fails: the kind form's writes are
// undone, the party itself (valid) is committed, no transaction stays open.
TEST_F(MasterSessionTest, KindFormFailingMidSaveCommitsNothingOfIt) {
  Sql("CREATE TRIGGER \"T_FALHA\" BEFORE INSERT ON \"KORVA_VEN.RELACIONAMENTO_ENTIDADE\" "
      "BEGIN SELECT RAISE(ABORT, 'ORA-20002: relacionamento recusado'); END");
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    ClickOn(f, "rbFornecedor");
    ClickOn(f, "bbEditTipoEntidade");
    EXPECT_FALSE(FindControl<TCheckBox>(f, "cbFornecedor").Checked());
    EXPECT_FALSE(InTransaction());
    ClickOn(f, "B_Sair");
  });
  ui.ExpectModal("F_Entidade2_Fornecedor", [&](TForm& f) {
    ui.ExpectModal("F_Erro", [](TForm& erro) {
      EXPECT_NE(std::string::npos, FindControl<TMemo>(erro, "Memo1").Text().find("relacionamento recusado"));
      ClickOn(erro, "SpeedButton1");
    });
    TypeInto(f, "dbeVendedor", "Compras");
    ClickOn(f, "B_Grava");
    ui.ExpectDialog("Deseja gravar os dados?", IDNO);
    ClickOn(f, "B_Sair");
  });
  Open(3);
  EXPECT_EQ(0, Count("select count(*) from korva_mat.fornecedor where id_entidade = 3"));
  EXPECT_EQ(1, Count("select count(*) from korva_ven.relacionamento_entidade where id_entidade = 3"));
}

// "No" at the close question discards everything since the last commit:
// the telephone added, the name typed.
TEST_F(MasterSessionTest, NoAtCloseCommitsNothing) {
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"UTILIZA_TELEMARKETING\" = 1");
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    auto& master = static_cast<TF_Entidade2_Detalhe&>(f);
    // A kind detail first: its commit step ends the transaction; what follows
    // runs in a new one.
    ui.ExpectModal("F_Entidade2_Cliente", [](TForm& cliente) { ClickOn(cliente, "B_Sair"); });
    ClickOn(f, "rbCliente");
    ClickOn(f, "bbEditTipoEntidade");
    EXPECT_FALSE(InTransaction());
    master.PageControl1->SetActivePage(master.TabSheet3);
    ClickOn(f, "B_Adiciona");
    master.Q_Telefones->FieldByName("DESCRICAO_TIPO")->SetAsString("Fax");
    master.Q_Telefones->FieldByName("NUMERO_TELEFONE")->SetAsString("32517700");
    master.Q_Telefones->Post();
    EXPECT_EQ("FX", master.Q_Telefones->FieldByName("TIPO_TELEFONE")->AsString());
    EXPECT_EQ(1, Count("select count(*) from korva_ven.telefone_entidade where id_entidade = 1"));
    master.PageControl1->SetActivePage(master.TabSheet1);
    TypeInto(f, "dbeNomeFantasia", "Outro Nome");
    ui.ExpectDialog("Deseja gravar os dados?", IDNO);
    ClickOn(f, "B_Sair");
  });
  Open(1);
  EXPECT_EQ(0, Count("select count(*) from korva_ven.telefone_entidade"));
  EXPECT_EQ("<null>", Text("select fantasia from korva_ven.entidade where id_entidade = 1"));
  EXPECT_FALSE(InTransaction());
}

// The user's tick of "Doc. Temporário" does not pass an invalid document
// while provisional documents are not in use (the box is hidden then); with
// them in use it does.
TEST_F(MasterSessionTest, ProvisionalTickOfTheUser) {
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"UTILIZA_CONTROLE_CNPJ_TEMP\" = 1");
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    ClickOn(f, "CB_DocumentoTemporario");
    TypeNewParty(f, "77.120.398/0001-25");  // no "CNPJ inválido! " at its exit
    ClickOn(f, "rbCliente");
    ClickOn(f, "bbEditTipoEntidade");
    ClickOn(f, "B_Sair");
  });
  // A new company's document opens the tax-registry consult; the user closes it.
  ui.ExpectModal("F_SEFAZ", [](TForm& f) { f.UserClose(); });
  ui.ExpectModal("F_Entidade2_Cliente", [](TForm& f) {
    TypeInto(f, "DBESITUACAO", "1");
    ClickOn(f, "B_Grava");
  });
  Open(0);
  EXPECT_EQ(1, Count("select documento_temporario from korva_ven.entidade where id_entidade = 101"));
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"UTILIZA_CONTROLE_CNPJ_TEMP\" = 0");
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    EXPECT_FALSE(FindControl<TDBCheckBox>(f, "CB_DocumentoTemporario").Visible());
    ClickOn(f, "B_Sair");
  });
  Open(1);
}

// Telephones are not written for a party whose save was refused.
TEST_F(MasterSessionTest, NoTelephoneForARefusedParty) {
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"UTILIZA_TELEMARKETING\" = 1");
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    auto& master = static_cast<TF_Entidade2_Detalhe&>(f);
    master.qryEntidade->Edit();
    master.qryEntidade->FieldByName("BAIRRO")->SetAsString("");
    master.PageControl1->SetActivePage(master.TabSheet3);
    ui.ExpectDialog("O Campo Bairro não pode ser nulo! ", mrOk);
    ClickOn(f, "B_Adiciona");
    EXPECT_FALSE(EmEdicao(master.Q_Telefones));
    ui.ExpectDialog("Deseja gravar os dados?", IDNO);
    ClickOn(f, "B_Sair");
  });
  Open(1);
  EXPECT_EQ(0, Count("select count(*) from korva_ven.telefone_entidade"));
}

// Nor e-mail addresses: the address waits for the party row, whose save is refused.
TEST_F(MasterSessionTest, NoEmailForARefusedParty) {
  const int antes = Count("select count(*) from korva_ven.entidade_email");
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    auto& master = static_cast<TF_Entidade2_Detalhe&>(f);
    master.qryEntidade->Edit();
    master.qryEntidade->FieldByName("BAIRRO")->SetAsString("");
    master.PageControl1->SetActivePage(master.TabSheet2);
    ClickOn(f, "SpeedButton24");
    master.Q_Email->FieldByName("EMAIL")->SetAsString("compras@alfa.com.br");
    ui.ExpectDialog("O Campo Bairro não pode ser nulo! ", mrOk);
    EXPECT_THROW(master.Q_Email->Post(), EAbort);
    EXPECT_EQ(antes, Count("select count(*) from korva_ven.entidade_email"));
    master.Q_Email->Cancel();
    ui.ExpectDialog("Deseja gravar os dados?", IDNO);
    ClickOn(f, "B_Sair");
  });
  Open(1);
  EXPECT_EQ(antes, Count("select count(*) from korva_ven.entidade_email"));
  EXPECT_EQ(0, Count("select count(*) from korva_ven.entidade_email where email = 'compras@alfa.com.br'"));
}

TEST_F(MasterSessionTest, BillingAddressHoldsOneAddress) {
  Master(1);
  form->Q_Email->Close();
  form->Q_Email->ParamByName("ID_ENTIDADE")->SetAsInteger(1);
  form->Q_Email->Open();
  form->Q_Email->Append();
  EXPECT_EQ("FA", form->Q_Email->FieldByName("TIPO_MAIL")->AsString());
  form->Q_Email->FieldByName("EMAIL")->SetAsString("a@alfa.com.br; b@alfa.com.br");
  ui.ExpectDialog("Somente é possível adicionar um email por vez", mrOk);
  EXPECT_THROW(form->Q_Email->Post(), EAbort);
  form->Q_Email->FieldByName("TIPO_MAIL")->SetAsString("CO");
  ui.ExpectDialog("Atenção! Este email é inválido! Por favor verifique!", mrOk);
  EXPECT_THROW(form->Q_Email->Post(), EAbort);
  form->Q_Email->FieldByName("EMAIL")->SetAsString("nfe@alfa.com.br");
  form->Q_Email->Post();
  EXPECT_EQ(1, Count("select count(*) from korva_ven.entidade_email where id_entidade = 1"));
}

// Register rights: the kinds offered, the update right, the document right.
TEST_F(MasterSessionTest, RightsOfTheUser) {
  // Approval only: no kind may be registered.
  Sql("UPDATE \"KORVA_VEN.ITEM_SETUP_ENTIDADE\" SET \"PERMISSAO_CADASTRO\" = 0, \"PERMISSAO_APROVACAO\" = 1 "
      "WHERE \"ID_TIPO_ENTIDADE\" <> 101");
  Sql("UPDATE \"KORVA_VEN.ITEM_SETUP_ENTIDADE\" SET \"PERMISSAO_CADASTRO\" = 0, \"PERMISSAO_FULL\" = 1 "
      "WHERE \"ID_TIPO_ENTIDADE\" = 101");
  Master(1);
  EXPECT_EQ(2u, form->TiposPermitidos);  // "Cliente" through PERMISSAO_FULL
  EXPECT_TRUE(form->rbTipos[1]->Enabled());
  EXPECT_FALSE(form->rbTipos[2]->Enabled());
  form->Free();
  form = nullptr;

  // One kind of the party forbids changing the document: locked.
  Sql("UPDATE \"KORVA_VEN.ITEM_SETUP_ENTIDADE\" SET \"ALTERA_CPF_CNPJ\" = 0 WHERE \"ID_TIPO_ENTIDADE\" = 101");
  ui.ExpectModal("F_Entidade2_Detalhe", [](TForm& f) {
    EXPECT_TRUE(FindControl<TDBEdit>(f, "dbeCPF_CNPJ").ReadOnly());
    ClickOn(f, "B_Sair");
  });
  Open(1);
  // No setup row for the party's kinds: locked as well.
  Sql("DELETE FROM \"KORVA_VEN.ITEM_SETUP_ENTIDADE\" WHERE \"ID_TIPO_ENTIDADE\" = 104");
  ui.ExpectModal("F_Entidade2_Detalhe", [](TForm& f) {
    EXPECT_TRUE(FindControl<TDBEdit>(f, "dbeCPF_CNPJ").ReadOnly());
    ClickOn(f, "B_Sair");
  });
  Open(3);
  // Without the update right the party is shown read-only.
  Sql("INSERT INTO \"KORVA.DIREITO_FORMULARIO\" VALUES ('SYSTEM', '*', 1, 1, 1)");
  ui.ExpectModal("F_Entidade2_Detalhe", [](TForm& f) {
    EXPECT_FALSE(FindControl<TSpeedButton>(f, "B_Novo").Enabled());
    EXPECT_TRUE(FindControl<TDBEdit>(f, "dbeRazaoSocial").ReadOnly());
    EXPECT_FALSE(FindControl<TButton>(f, "bbDelTipoEntidade").Enabled());
    ClickOn(f, "B_Sair");
  });
  Open(1);
  // Without the insert right a new party is not written by any road.
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    TypeNewParty(f, "77.120.398/0001-24");
    EXPECT_FALSE(FindControl<TSpeedButton>(f, "B_Grava").Enabled());
    ClickOn(f, "rbCliente");
    ui.ExpectDialog("Usuário sem permissão para incluir entidades!", mrOk);
    ClickOn(f, "bbEditTipoEntidade");
    ui.ExpectDialog("Deseja gravar os dados?", IDNO);
    ClickOn(f, "B_Sair");
  });
  // A new company's document opens the tax-registry consult; the user closes it.
  ui.ExpectModal("F_SEFAZ", [](TForm& f) { f.UserClose(); });
  Open(0);
  EXPECT_EQ(0, Count("select count(*) from korva_ven.entidade where id_entidade > 100"));
}

// The kinds area: employee rows in Oracle's order (a row without dismissal
// date first), an inactive party, the employee/third-party exclusion, the
// same-address dialog and the removal of the rancher kind.
TEST_F(MasterSessionTest, KindsAreaFollowsTheKindRows) {
  Sql("INSERT INTO \"KORVA_RH.FUNCIONARIO\" (\"CODIGO_EMPRESA\", \"CODIGO_FUNCIONARIO\", \"ID_ENTIDADE\", \"NOME\", "
      "\"TIPO\", \"DATA_DEMISSAO\") VALUES (1, 50, 1, 'Alfa', 'PR', 44000), (1, 51, 1, 'Alfa', 'PR', NULL)");
  Master(1);
  form->rbTipos[static_cast<int>(TTipo::Funcionario)]->SetChecked(true);
  EXPECT_TRUE(form->cbTipos[static_cast<int>(TTipo::Funcionario)]->Checked());
  EXPECT_TRUE(form->bbDelTipoEntidade->Enabled());
  form = (form->Free(), nullptr);
  Sql("UPDATE \"KORVA_RH.FUNCIONARIO\" SET \"DATA_DEMISSAO\" = 44500 WHERE \"CODIGO_FUNCIONARIO\" = 51");
  Master(1);
  form->rbTipos[static_cast<int>(TTipo::Funcionario)]->SetChecked(true);
  EXPECT_FALSE(form->bbDelTipoEntidade->Enabled());
  form = (form->Free(), nullptr);

  // Inactive: only the kinds it has can be looked at, none removed.
  Master(2);
  EXPECT_TRUE(form->rbTipos[static_cast<int>(TTipo::Fornecedor)]->Enabled());
  EXPECT_FALSE(form->rbTipos[static_cast<int>(TTipo::Cliente)]->Enabled());
  form->rbTipos[static_cast<int>(TTipo::Fornecedor)]->SetChecked(true);
  EXPECT_FALSE(form->bbDelTipoEntidade->Enabled());
  form = (form->Free(), nullptr);

  // A third party in force is not made an employee.
  Sql("INSERT INTO \"KORVA_RH.FUNCIONARIO\" (\"CODIGO_EMPRESA\", \"CODIGO_FUNCIONARIO\", \"ID_ENTIDADE\", \"NOME\", "
      "\"TIPO\", \"SITUACAO\") VALUES (1, 60, 3, 'Gama', 'TR', 'A')");
  Master(3);
  form->rbTipos[static_cast<int>(TTipo::Funcionario)]->SetChecked(true);
  ui.ExpectDialog("A Entidade 3 já está cadastrada como \"Terceiro\"!", mrOk);
  form->bbEditTipoEntidadeClick(nullptr);
  form = (form->Free(), nullptr);

  // A customer at the same address: "Cancelar" opens no customer form.
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"VALIDAR_ENDERECO_CLIENTE\" = 1");
  Sql("UPDATE \"KORVA_FIN.CLIENTE\" SET \"CEP\" = '74255-220', \"ENDERECO\" = 'Avenida T-9', \"NUMERO\" = '300'");
  Master(3);
  form->rbTipos[static_cast<int>(TTipo::Cliente)]->SetChecked(true);
  ui.ExpectModal("F_Entidade2_Cliente_EnderecoR", [](TForm& f) { ClickOn(f, "b_cancelar"); });
  form->bbEditTipoEntidadeClick(nullptr);
  EXPECT_FALSE(form->rbTipos[static_cast<int>(TTipo::Cliente)]->Checked());
  EXPECT_EQ(0, Count("select count(*) from korva_fin.cliente where id_entidade = 3"));
  form = (form->Free(), nullptr);

  // Removing the rancher kind resets the special regime.
  Sql("INSERT INTO \"KORVA_VEN.RELACIONAMENTO_ENTIDADE\" VALUES (20, 3, 105)");
  Sql("INSERT INTO \"KORVA_PEC.PECUARISTA\" (\"ID_PECUARISTA\", \"ID_ENTIDADE\") VALUES (1, 3)");
  Sql("UPDATE \"KORVA_VEN.ENTIDADE\" SET \"REGIME_ESPECIAL\" = 1 WHERE \"ID_ENTIDADE\" = 3");
  Master(3);
  form->rbTipos[static_cast<int>(TTipo::Pecuarista)]->SetChecked(true);
  ui.ExpectDialog("Deseja excluir os dados de pecuarista?", IDYES);
  form->bbDelTipoEntidadeClick(nullptr);
  EXPECT_FALSE(form->cbTipos[static_cast<int>(TTipo::Pecuarista)]->Checked());
  EXPECT_EQ(0, Count("select regime_especial from korva_ven.entidade where id_entidade = 3"));
  EXPECT_EQ(0, Count("select count(*) from korva_pec.pecuarista"));
}

// With payroll per company, a party with employments gets the list of them;
// "&Novo" there adds an employment of another company through the employee
// form.
TEST_F(MasterSessionTest, EmployeesPerCompany) {
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"UTILIZA_FOLHA_PAGAMENTO\" = 1");
  Sql("INSERT INTO \"KORVA_FIS.EMPRESA\" (\"CODIGO_EMPRESA\", \"RAZAO_SOCIAL\", \"CGC\") "
      "VALUES (1, 'Frigorífico Alfa Ltda', '11.222.333/0001-81'), (2, 'Frigorífico Beta Ltda', '11.222.333/0002-62')");
  Sql("INSERT INTO \"KORVA_RH.FUNCIONARIO\" (\"CODIGO_EMPRESA\", \"CODIGO_FUNCIONARIO\", \"ID_ENTIDADE\", \"NOME\", "
      "\"TIPO\") VALUES (1, 50, 1, 'Frigorífico Alfa Ltda', 'PR')");
  Sql("UPDATE \"SYS.SEQUENCES\" SET \"LAST_VALUE\" = 50 WHERE \"NAME\" = 'KORVA_RH.SQ_FUNCIONARIO'");
  Master(1);
  form->rbTipos[static_cast<int>(TTipo::Funcionario)]->SetChecked(true);
  ui.ExpectModal("F_Entidade2_Detalhe_Funcionario_Empresa", [&](TForm& lista) {
    EXPECT_EQ("Funcionário: 1 - Frigorífico Alfa Ltda", lista.Caption());
    ui.ExpectModal("F_Entidade2_Funcionario", [](TForm& f) {
      TypeInto(f, "dbeEmpresa", "2");
      ClickOn(f, "B_Grava");
    });
    ClickOn(lista, "B_Novo");
    EXPECT_EQ(2, static_cast<TF_Entidade2_Detalhe_Funcionario_Empresa&>(lista).MainTable->RecordCount());
    ClickOn(lista, "B_Sair");
  });
  form->bbEditTipoEntidadeClick(nullptr);
  EXPECT_EQ(2, Count("select count(*) from korva_rh.funcionario where id_entidade = 1 and tipo = 'PR'"));
  EXPECT_FALSE(InTransaction());
}

class ActivationTest : public MasterSessionTest {
 protected:
  void SetUp() override {
    MasterSessionTest::SetUp();
    dbside::CreateUser(*host, "SUPERVISOR", "Chefe2026x");
    dbside::CreateUser(*host, "ESTAGIARIO", "Novo2026x");
    dbside::CreateUser(*host, "GERENTE", "Gerente2026x");
    Sql("INSERT INTO \"KORVA_RH.FUNCIONARIO\" (\"CODIGO_EMPRESA\", \"CODIGO_FUNCIONARIO\", \"NOME\", \"USERNAME\", "
        "\"PERMITE_BLOQUEAR_ENTIDADE\", \"PERMITE_DESBLOQUEAR_ENTIDADE\") VALUES (1, 900, 'Supervisor', 'SUPERVISOR', 1, 0), "
        "(1, 901, 'Gerente', 'GERENTE', 0, 1)");
  }
  static void Login(const std::string& usuario, const std::string& senha, ScriptedUserInterface& ui) {
    ui.ExpectModal([usuario, senha](TForm& f) {
      TypeInto(f, "Usuario", usuario);
      TypeInto(f, "Senha", senha);
      ClickOn(f, "B_OK");
    });
  }
};

// The confirmed user's right decides, and the audit columns name that user.
TEST_F(ActivationTest, InactivationByASecondUser) {
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    Login("estagiario", "Novo2026x", ui);
    ui.ExpectDialog("Atenção! Usuário sem permissão para Inativar Entidade! Verifique! ", mrOk);
    ClickOn(f, "B_Bloquear");
    Login("supervisor", "Chefe2026x", ui);
    ui.ExpectDialog("Entidade Inativada com Sucesso!", mrOk);
    ClickOn(f, "B_Bloquear");
    EXPECT_EQ("&Ativar", FindControl<TSpeedButton>(f, "B_Bloquear").Caption());
    EXPECT_TRUE(FindControl<TPanel>(f, "PnlEntidadeBloqueada").Visible());
    EXPECT_EQ(clRed, FindControl<TPanel>(f, "PnlEntidadeBloqueada").Color());
    EXPECT_TRUE(FindControl<TDBEdit>(f, "dbeRazaoSocial").ReadOnly());
    EXPECT_FALSE(FindControl<TButton>(f, "bbDelTipoEntidade").Enabled());
    // The same user may not activate.
    Login("supervisor", "Chefe2026x", ui);
    ui.ExpectDialog("Atenção! Usuário sem permissão para Ativar Entidade! Verifique! ", mrOk);
    ClickOn(f, "B_Bloquear");
    ClickOn(f, "B_Sair");
  });
  Open(1);
  EXPECT_EQ(0, Count("select ativa from korva_ven.entidade where id_entidade = 1"));
  EXPECT_EQ("SUPERVISOR", Text("select usuario_bloqueio_desbloqueio from korva_ven.entidade where id_entidade = 1"));
  EXPECT_FALSE(InTransaction());
}

// Activation gives the form back at once, under the confirmed user's name; a
// dialog left without login changes nothing.
TEST_F(ActivationTest, ActivationByASecondUser) {
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    EXPECT_TRUE(FindControl<TPanel>(f, "PnlEntidadeBloqueada").Visible());
    ui.ExpectModal([](TForm& login) { ClickOn(login, "B_Cancela"); });
    ClickOn(f, "B_Bloquear");
    EXPECT_EQ("&Ativar", FindControl<TSpeedButton>(f, "B_Bloquear").Caption());
    Login("gerente", "Gerente2026x", ui);
    ui.ExpectDialog("Entidade Ativada com Sucesso!", mrOk);
    ClickOn(f, "B_Bloquear");
    EXPECT_FALSE(FindControl<TPanel>(f, "PnlEntidadeBloqueada").Visible());
    EXPECT_FALSE(FindControl<TDBEdit>(f, "dbeRazaoSocial").ReadOnly());
    EXPECT_TRUE(FindControl<TRadioButton>(f, "rbCliente").Enabled());
    EXPECT_FALSE(FindControl<TSpeedButton>(f, "sbPesquisaCPF_CNPJ").Enabled());
    ClickOn(f, "B_Sair");
  });
  Open(2);
  EXPECT_EQ(1, Count("select ativa from korva_ven.entidade where id_entidade = 2"));
  EXPECT_EQ("GERENTE", Text("select usuario_bloqueio_desbloqueio from korva_ven.entidade where id_entidade = 2"));
}

// "Yes" at the close question with a save the master refuses keeps the master
// open and writes nothing; "No" then closes it.
TEST_F(MasterSessionTest, RefusedSaveAtCloseKeepsTheMasterOpen) {
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    TQuery* entidade = static_cast<TF_Entidade2_Detalhe&>(f).qryEntidade;
    entidade->Edit();
    entidade->FieldByName("CEP")->SetAsString("99999-999");
    ui.ExpectDialog("Deseja gravar os dados?", IDYES);
    ui.ExpectDialog("CEP não encontrado!", mrOk);
    f.UserClose();
    EXPECT_TRUE(f.Visible());
    ui.ExpectDialog("Deseja gravar os dados?", IDNO);
    f.UserClose();
  });
  Open(1);
  EXPECT_EQ("74255-220", Text("select cep from korva_ven.entidade where id_entidade = 1"));
}

}  // namespace
