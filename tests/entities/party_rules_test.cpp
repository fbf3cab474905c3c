// The party rules of the entity master: defaults of a new party, the document
// checks (CNPJ through the database, alphanumeric CNPJ, CPF digits, repeated
// digits, provisional documents), the duplicate and inactive checks, the
// checks before post, the mirror into the kind rows (a failing one rolls the
// save back), the constraint message, the city key and the mailbox password.
#include <cstdlib>
#include <string>

#include "entities_fixture.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

namespace {

using PartyRulesTest = EntityMasterTest;

TEST_F(PartyRulesTest, NewPartyTakesTheSequenceAndItsDefaults) {
  Master(0);
  TQuery* q = form->qryEntidade;
  EXPECT_EQ(101, q->FieldByName("ID_ENTIDADE")->AsInteger());
  EXPECT_EQ(101, q->FieldByName("CODIGO_ENTIDADE")->AsInteger());
  EXPECT_EQ("J", q->FieldByName("TIPO_ENTIDADE")->AsString());
  EXPECT_EQ(1, q->FieldByName("ATIVA")->AsInteger());
  EXPECT_EQ("S", q->FieldByName("APROVACAO")->AsString());
  EXPECT_EQ(0, q->FieldByName("DOCUMENTO_TEMPORARIO")->AsInteger());
  EXPECT_EQ(0u, q->FieldByName("CADASTRO")->AsString().find("SYSTEM - "));
  EXPECT_TRUE(InTransaction());
  FillNew("J", "77.120.398/0001-24");
  ASSERT_TRUE(form->GravaEntidade());
  EXPECT_EQ("Parte Nova Ltda", Text("select nome from korva_ven.entidade where id_entidade = 101"));
  // A domestic party of a Brazilian company gets the id of country 55.
  EXPECT_EQ("1", Text("select id_pais from korva_ven.entidade where id_entidade = 101"));
}

// Documents by legal form, with and without provisional documents.
TEST_F(PartyRulesTest, DocumentChecks) {
  struct Case {
    int line;
    const char* forma;
    const char* documento;
    int provisorio;        // UTILIZA_CONTROLE_CNPJ_TEMP
    const char* dialogo;   // expected message, "" for none
    bool grava;
    int temporario;        // DOCUMENTO_TEMPORARIO after the attempt
  };
  const Case cases[] = {
      {__LINE__, "J", "77.120.398/0001-24", 0, "", true, 0},
      {__LINE__, "J", "12.ABC.345/01DE-35", 0, "", true, 0},
      {__LINE__, "J", "77.120.398/0001-25", 0, "CNPJ inválido! ", false, 0},
      {__LINE__, "J", "11222a333000181", 0, "CNPJ inválido! ", false, 0},
      {__LINE__, "J", "11 222 333 0001 81", 0, "CNPJ inválido! ", false, 0},
      {__LINE__, "J", "99.999.999/9999-99", 0, "CNPJ inválido! ", false, 0},
      {__LINE__, "J", "77.120.398/0001-25", 1, "CNPJ inválido! ", true, 1},
      {__LINE__, "F", "123.456.789-09", 0, "", true, 0},
      {__LINE__, "F", "123.456.789-08", 0, "CPF inválido !", false, 0},
      {__LINE__, "F", "123.456.789-08", 1, "CPF inválido !", true, 1},
      {__LINE__, "F", "111.111.111-11", 0, "CPF inválido !", false, 0},
      {__LINE__, "F", "11111111111", 1, "CPF inválido !", false, 1},
      {__LINE__, "E", "", 0, "", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"UTILIZA_CONTROLE_CNPJ_TEMP\" = " + std::to_string(c.provisorio));
    if (form) form->Free();
    Master(0);
    FillNew(c.forma, c.documento);
    if (*c.dialogo) ui.ExpectDialog(c.dialogo, mrOk);
    if (c.grava) {
      EXPECT_TRUE(form->GravaEntidade());
    } else {
      EXPECT_THROW(form->GravaEntidade(), EAbort);
    }
    EXPECT_EQ(c.temporario, form->qryEntidade->FieldByName("DOCUMENTO_TEMPORARIO")->AsInteger());
    form = (form->Free(), nullptr);
  }
  // A party abroad without document takes its code as document.
  EXPECT_EQ(1, Count("select count(*) from korva_ven.entidade where tipo_entidade = 'E' and cpf_cnpj = to_char(codigo_entidade)"));
}

// Without provisional documents a repeated-digit CPF stays refused, and a
// ticked provisional mark does not skip the check.
TEST_F(PartyRulesTest, ProvisionalOnlyWhereProvisionalDocumentsAreInUse) {
  Master(0);
  FillNew("F", "222.222.222-22");
  for (int tentativa = 0; tentativa < 2; ++tentativa) {
    ui.ExpectDialog("CPF inválido !", mrOk);
    EXPECT_THROW(form->GravaEntidade(), EAbort);
  }
  form->qryEntidade->FieldByName("DOCUMENTO_TEMPORARIO")->SetAsInteger(1);
  ui.ExpectDialog("CPF inválido !", mrOk);
  EXPECT_THROW(form->GravaEntidade(), EAbort);
  EXPECT_EQ(0, Count("select count(*) from korva_ven.entidade where cpf_cnpj = '222.222.222-22'"));
  // With them in use the mark set by the refusal lets the next try through.
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"UTILIZA_CONTROLE_CNPJ_TEMP\" = 1");
  form->Free();
  Master(0);
  FillNew("F", "222.222.222-22");
  ui.ExpectDialog("CPF inválido !", mrOk);
  EXPECT_THROW(form->GravaEntidade(), EAbort);
  EXPECT_TRUE(form->GravaEntidade());
  EXPECT_EQ(1, Count("select documento_temporario from korva_ven.entidade where cpf_cnpj = '222.222.222-22'"));
}

TEST_F(PartyRulesTest, DuplicateAndInactiveDocuments) {
  Master(0);
  FillNew("J", "11.222.333/0001-81");
  ui.ExpectDialog("A entidade \"Frigorífico Alfa Ltda\" (código 1) já possui o CPF/CNPJ \"11.222.333/0001-81\".", mrOk);
  EXPECT_THROW(form->VerificaDocumentoDuplicado(), EAbort);
  // At the document's exit: an inactive party and an active one.
  Set("CPF_CNPJ", "45.781.234/0001-51");
  ui.ExpectDialog("Este CNPJ/CPF já está cadastrado e a Entidade encontra-se Inativa, por favor verifique! ", mrOk);
  EXPECT_THROW(form->dbeCPF_CNPJExit(form->dbeCPF_CNPJ), EAbort);
  Set("CPF_CNPJ", "98.321.456/0001-58");
  ui.ExpectDialog("Este Documento já existe! ", mrOk);
  EXPECT_THROW(form->dbeCPF_CNPJExit(form->dbeCPF_CNPJ), EAbort);
  // The same documents typed without their punctuation are the same documents.
  Set("CPF_CNPJ", "98321456000158");
  ui.ExpectDialog("Este Documento já existe! ", mrOk);
  EXPECT_THROW(form->dbeCPF_CNPJExit(form->dbeCPF_CNPJ), EAbort);
  Set("CPF_CNPJ", "11222333000181");
  ui.ExpectDialog("A entidade \"Frigorífico Alfa Ltda\" (código 1) já possui o CPF/CNPJ \"11222333000181\".", mrOk);
  EXPECT_THROW(form->VerificaDocumentoDuplicado(), EAbort);
}

// A CNPJ or CPF is kept with its punctuation however it was typed, letters of
// the alphanumeric CNPJ in capitals; an alphanumeric CNPJ already kept is a duplicate.
TEST_F(PartyRulesTest, DocumentsAreKeptInOneForm) {
  const struct {
    int line;
    const char *forma, *digitado, *gravado;
  } cases[] = {
      {__LINE__, "J", "77120398000124", "77.120.398/0001-24"},
      {__LINE__, "J", "12abc34501de35", "12.ABC.345/01DE-35"},
      {__LINE__, "F", "52998224725", "529.982.247-25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    Master(0);
    FillNew(c.forma, c.digitado);
    ASSERT_TRUE(form->GravaEntidade());
    EXPECT_EQ(c.gravado, form->qryEntidade->FieldByName("CPF_CNPJ")->AsString());
    form = (form->Free(), nullptr);
  }
  EXPECT_EQ(1, Count("select count(*) from korva_ven.entidade where cpf_cnpj = '12.ABC.345/01DE-35'"));
  Master(0);
  FillNew("J", "12ABC34501DE35");
  ui.ExpectDialog("Este Documento já existe! ", mrOk);
  EXPECT_THROW(form->dbeCPF_CNPJExit(form->dbeCPF_CNPJ), EAbort);
}

// The checks before post, each refusing a party otherwise valid.
TEST_F(PartyRulesTest, ChecksBeforePost) {
  struct Case {
    int line;
    const char* campo;
    const char* valor;
    const char* dialogo;
  };
  const Case cases[] = {
      {__LINE__, "ENDERECO", "R. .", "O campo endereço deve conter mais que três caracteres"},
      {__LINE__, "NUMERO", "", "O Campo Número não pode ser nulo! "},
      {__LINE__, "BAIRRO", "", "O Campo Bairro não pode ser nulo! "},
      {__LINE__, "CIDADE", "", "O Campo Cidade não pode ser nulo! "},
      {__LINE__, "RG_INSCRICAO", "", "O campo \"RG/Inscr. Est.\" não pode ser nulo."},
      {__LINE__, "E_MAIL", "compras@", "Atenção! Este email é inválido! Por favor verifique!"},
      {__LINE__, "FONE", "3251770", "Campo Telefone, obrigatório ter no mínimo 8 dígitos!"},
      {__LINE__, "FAX", "22222222", "Número de FAX Inválido!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    if (form) form->Free();
    Master(0);
    FillNew("J", "77.120.398/0001-24");
    Set(c.campo, c.valor);
    ui.ExpectDialog(c.dialogo, mrOk);
    EXPECT_THROW(form->GravaEntidade(), EAbort);
    EXPECT_TRUE(EmEdicao(form->qryEntidade));
    form = (form->Free(), nullptr);
  }
  // Four characters besides dots and blanks pass; the first character may
  // occur seven times.
  Master(0);
  FillNew("J", "77.120.398/0001-24");
  Set("ENDERECO", "R. A. B C");
  Set("FAX", "22222223");
  EXPECT_TRUE(form->GravaEntidade());
  // A natural person needs an identity card number.
  form->Free();
  Master(0);
  FillNew("F", "123.456.789-09");
  Set("NUMERO_RG", " ");
  ui.ExpectDialog("Para Pessoa Física, é necessário preencher o campo RG!", mrOk);
  EXPECT_THROW(form->GravaEntidade(), EAbort);
}

// The telephone list checks repeated digits only with telemarketing; with
// it, a party needs one telephone in the list to close.
TEST_F(PartyRulesTest, TelephoneListRules) {
  Master(1);
  form->ValidaTelefone(true, "22222222", 'T');
  ui.ExpectDialog("Campo Telefone, obrigatório ter no mínimo 8 dígitos!", mrOk);
  EXPECT_THROW(form->ValidaTelefone(true, "2222222", 'T'), EAbort);
  form = (form->Free(), nullptr);
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"UTILIZA_TELEMARKETING\" = 1, \"OBRIGATORIEDADE_TELEFONE\" = 1");
  Master(1);
  ui.ExpectDialog("Número de Telefone Inválido!", mrOk);
  EXPECT_THROW(form->ValidaTelefone(true, "22222222", 'T'), EAbort);
  form->ValidaTelefone(true, "22222223", 'T');
  form->Q_Telefones->ParamByName("ID_ENTIDADE")->SetAsInteger(1);
  form->Q_Telefones->Open();
  ui.ExpectDialog("É necessário inserir ao menos um telefone na aba \"Telefones\", por favor verifique! ", mrOk);
  EXPECT_FALSE(form->RegraTelefoneObrigatorio());
  // With the fields on the party row, FONE is what is required.
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"UTILIZA_TELEMARKETING\" = 0");
  form->Free();
  Master(0);
  FillNew("J", "77.120.398/0001-24");
  ui.ExpectDialog("É necessário informar o Telefone, por favor verifique! ", mrOk);
  EXPECT_THROW(form->GravaEntidade(), EAbort);
}

// The postal-code service: unreachable (no address configured), the exit
// and the save refuse and nothing changes; answering, the address comes from
// it after the question.
TEST_F(PartyRulesTest, PostalCodeService) {
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"UTILIZA_WEBSERVICE_CEP\" = 1");
  const char* endereco = std::getenv("QUILLET_CEP_SERVICO_ENDERECO");
  const std::string configurado = endereco ? endereco : "";
  ::unsetenv("QUILLET_CEP_SERVICO_ENDERECO");
  Master(0);
  FillNew("J", "77.120.398/0001-24");
  ui.ExpectDialog("Falha na Comunicação!", mrOk);
  EXPECT_THROW(form->dbeCEPExit(form->dbeCEP), EAbort);
  ui.ExpectDialog("CEP não encontrado!", mrOk);
  EXPECT_FALSE(form->GravaEntidade());
  form = (form->Free(), nullptr);
  if (!configurado.empty()) ::setenv("QUILLET_CEP_SERVICO_ENDERECO", configurado.c_str(), 1);

  struct TCepRespondido : TF_CEP {
    TCepRespondido() : TF_CEP(nullptr) {}
    int Consulta(const std::string& cep) override {
      Dados.CEP = cep;
      Dados.Endereco = "Rua 10";
      Dados.Bairro = "Centro";
      Dados.Municipio = "Goiânia";
      Dados.UF = "GO";
      return cep == "74000-000" ? 0 : -1;
    }
  };
  InstalaConsultasExternas([] { return std::make_unique<TCepRespondido>(); }, {});
  Master(0);
  FillNew("J", "77.120.398/0001-24");
  Set("CEP", "74000-000");
  ui.ExpectDialog("Atualizar o campos?\rEndereço: Rua 10\rBairro: Centro\rCidade: Goiânia-GO", IDYES);
  form->dbeCEPExit(form->dbeCEP);
  EXPECT_EQ("Rua 10", form->qryEntidade->FieldByName("ENDERECO")->AsString());
  EXPECT_TRUE(form->GravaEntidade());
  form->qryEntidade->Edit();
  Set("CEP", "74999-999");
  ui.ExpectDialog("CEP não encontrado!", mrOk);
  EXPECT_THROW(form->dbeCEPExit(form->dbeCEP), EAbort);
  InstalaConsultasExternas({}, {});
}

// Local tables: a postal code that is not registered is said so by name,
// then found invalid.
TEST_F(PartyRulesTest, UnregisteredPostalCodeAtTheExit) {
  Master(0);
  FillNew("J", "77.120.398/0001-24");
  Set("ENDERECO", "");
  Set("CEP", "74999-999");
  ui.ExpectDialog("O CEP 74999-999 não está cadastrado.", IDOK);
  ui.ExpectDialog("CEP Inválido!!", mrOk);
  form->dbeCEPExit(form->dbeCEP);
  EXPECT_EQ("", form->qryEntidade->FieldByName("ENDERECO")->AsString());
  Set("CEP", "74255-220");
  form->dbeCEPExit(form->dbeCEP);
  EXPECT_EQ("Avenida T-9", form->qryEntidade->FieldByName("ENDERECO")->AsString());
}

// The postal code's city is looked up by ID_CIDADE, which differs here from
// the city's CODIGO: the code is found. An unknown code is refused.
TEST_F(PartyRulesTest, PostalCodeCityByItsId) {
  Master(0);
  FillNew("J", "77.120.398/0001-24");
  Set("CEP", "99999-999");
  ui.ExpectDialog("CEP não encontrado!", mrOk);
  EXPECT_FALSE(form->GravaEntidade());
  Set("CEP", "74255-220");
  EXPECT_TRUE(form->GravaEntidade());
}

TEST_F(PartyRulesTest, RenameMirrorsIntoKindRowsAndAFailingMirrorRollsBack) {
  // A second carrier row of the party: the mirror updates the carrier row by its key.
  Sql(R"(INSERT INTO "KORVA_VEN.TRANSPORTADORA" ("SEQUENCIAL_TRANSPORTADORA", "ID_ENTIDADE", "RAZAO_SOCIAL") VALUES (2, 3, 'Gama Filial'))");
  Master(3);
  form->qryEntidade->Edit();
  Set("NOME", "Gama Logística Ltda");
  ASSERT_TRUE(form->GravaEntidade());
  EXPECT_EQ("Gama Logística Ltda", Text("select razao_social from korva_ven.transportadora where sequencial_transportadora = 1"));
  EXPECT_EQ("Gama Filial", Text("select razao_social from korva_ven.transportadora where sequencial_transportadora = 2"));
  Sql("CREATE TRIGGER \"T_FALHA\" BEFORE UPDATE ON \"KORVA_VEN.TRANSPORTADORA\" "
      "BEGIN SELECT RAISE(ABORT, 'ORA-20001: transportadora bloqueada'); END");
  form->qryEntidade->Edit();
  Set("NOME", "Gama Outra Ltda");
  ui.ExpectDialog("Erro durante a gravação dos dados.\r", mrOk);
  EXPECT_THROW(form->GravaEntidade(), EAbort);
  EXPECT_NE(std::string::npos, ui.Dialogs().back().request.text.find("transportadora bloqueada"));
  EXPECT_EQ("Gama Logística Ltda", Text("select nome from korva_ven.entidade where id_entidade = 3"));
  EXPECT_TRUE(EmEdicao(form->qryEntidade));
}

// A company abroad: a legal person without document reaches the database,
// whose constraint is shown as its message.
TEST_F(PartyRulesTest, MissingDocumentConstraintMessage) {
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"CODIGO_PAIS_EMPRESA\" = 5860");
  Master(0);
  FillNew("J", "");
  form->qryEntidade->FieldByName("CPF_CNPJ")->Clear();
  ui.ExpectDialog("O campo CPF/CNPJ não pode ser nulo.", mrOk);
  EXPECT_THROW(form->GravaEntidade(), EAbort);
  EXPECT_EQ(0, Count("select count(*) from korva_ven.entidade where id_entidade = 101"));
  // The domestic party of a company of country 5860 gets that country.
  Set("CPF_CNPJ", "80012345-6");
  ASSERT_TRUE(form->GravaEntidade());
  EXPECT_EQ("2", Text("select id_pais from korva_ven.entidade where id_entidade = 101"));
}

// The mailbox password of the party row is neither read nor written.
TEST_F(PartyRulesTest, MailboxPasswordPassesThroughUntouched) {
  Master(1);
  EXPECT_EQ(nullptr, form->qryEntidade->FindField("SENHA_EMAIL_REMETENTE"));
  form->qryEntidade->Edit();
  Set("FANTASIA", "Alfa");
  ASSERT_TRUE(form->GravaEntidade());
  EXPECT_EQ("segredo-da-caixa", Text("select senha_email_remetente from korva_ven.entidade where id_entidade = 1"));
  TEntidade e;
  form->PegaDadosEntidade(e);
  EXPECT_EQ("Alfa", e.Fantasia);
}

// The legal-form switch on a new party: labels, panels, the document and the
// state registration by the company's country.
TEST_F(PartyRulesTest, LegalFormSwitch) {
  struct Case {
    int line;
    int pais;  // CODIGO_PAIS_EMPRESA
    const char* forma;
    const char* documento_rotulo;
    const char* nome_rotulo;
    bool painel_juridica, painel_rg;
    const char* inscricao;  // RG_INSCRICAO after the switch
    const char* documento;  // CPF_CNPJ after the switch; "=" the party's code
    const char* codigo_pais;
  };
  const Case cases[] = {
      {__LINE__, 55, "J", "CNPJ", "Razão Social", true, false, "", "", "55"},
      {__LINE__, 55, "F", "CPF", "Nome", false, true, "ISENTO", "", "55"},
      {__LINE__, 55, "E", "NºDocumento", "Nome", false, false, "ISENTO", "=", ""},
      {__LINE__, 5860, "J", "RUC", "Nome", true, false, "ISENTO", "", "5860"},
      {__LINE__, 5860, "F", "CPF", "Nome", false, true, "ISENTO", "=", "5860"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"CODIGO_PAIS_EMPRESA\" = " + std::to_string(c.pais) +
        ", \"NOMENCLATURA_REGISTRO_EXTERIOR\" = 'RUC'");
    Master(0);
    form->qryEntidade->FieldByName("TIPO_ENTIDADE")->SetAsString(c.forma);
    form->dbrgFormaJuridicaClick(form->dbrgFormaJuridica);
    EXPECT_EQ(c.documento_rotulo, form->Label13->Caption());
    EXPECT_EQ(c.nome_rotulo, form->Label2->Caption());
    EXPECT_EQ(c.painel_juridica, form->PnlDadosAddJ->Visible());
    EXPECT_EQ(c.painel_rg, form->Panel4->Visible());
    EXPECT_EQ(c.inscricao, form->qryEntidade->FieldByName("RG_INSCRICAO")->AsString());
    const std::string codigo = form->qryEntidade->FieldByName("CODIGO_ENTIDADE")->AsString();
    EXPECT_EQ(std::string(c.documento) == "=" ? codigo : c.documento,
              form->qryEntidade->FieldByName("CPF_CNPJ")->AsString());
    EXPECT_EQ(c.codigo_pais, form->qryEntidade->FieldByName("CODIGO_PAIS")->AsString());
    EXPECT_EQ(std::string(c.forma) != "E", form->dbeCEP->Enabled());
    // The additional data shrink without the legal person's panel; the
    // complement of a party abroad pushes the telephone block down.
    EXPECT_EQ(c.painel_juridica ? 123 : 101, form->GrbDadosAdicionais->Height());
    const bool exterior = std::string(c.forma) == "E";
    EXPECT_EQ(exterior, form->DBECOMPLEMENTOENDERECO->Visible());
    EXPECT_EQ(exterior ? 383 : 361, form->lblTelefone->Top());
    EXPECT_EQ(exterior ? 380 : 358, form->dbeTelefone->Top());
    EXPECT_EQ(exterior ? 403 : 380, form->dbeFAX->Top());
    EXPECT_EQ(exterior ? 425 : 403, form->DBEdit1->Top());
    form = (form->Free(), nullptr);
  }
}

// Customers registered from the configured date on need a billing address.
TEST_F(PartyRulesTest, BillingAddressRequiredFromTheConfiguredDate) {
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"ENTIDADE_INICIO_VALIDA_EMAIL\" = 45001");
  Master(1);
  form->RegraEmailFaturamento();  // registered the day before
  form = (form->Free(), nullptr);
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"ENTIDADE_INICIO_VALIDA_EMAIL\" = 45000");
  Master(1);
  ui.ExpectDialog("É necessário informar ao menos um Email do tipo Faturamento na Aba Email para esta Entidade!", mrOk);
  EXPECT_THROW(form->RegraEmailFaturamento(), EAbort);
  Sql("INSERT INTO \"KORVA_VEN.ENTIDADE_EMAIL\" VALUES (1, 1, 'FA', 'nfe@alfa.com.br')");
  form->RegraEmailFaturamento();
  // Not a customer: no rule.
  form->Free();
  Master(3);
  form->RegraEmailFaturamento();
}

TEST_F(PartyRulesTest, AgentMaintenanceNeedsTheStaffRight) {
  Master(1);
  ui.ExpectDialog("Usuário sem Permissão para efetuar manutenção dos Agentes de Vendas!", mrOk);
  EXPECT_FALSE(form->Verifica_Permissao_Manutencao_Agente());
  Sql("INSERT INTO \"KORVA_RH.FUNCIONARIO\" (\"CODIGO_EMPRESA\", \"CODIGO_FUNCIONARIO\", \"NOME\", \"USERNAME\", "
      "\"PERMITE_INCLUIR_AGENTE\") VALUES (1, 70, 'Sistema', 'SYSTEM', 1)");
  EXPECT_TRUE(form->Verifica_Permissao_Manutencao_Agente());
}

// The kind ids come in one row; a missing kind code leaves only the third
// party's id, and the master refuses to open, naming the missing kind.
TEST_F(PartyRulesTest, KindIdsAndAMissingKindCode) {
  form = NewForm<TF_Entidade2_Detalhe>(LibraryApplication());
  EXPECT_NE(0, form->IdTipo(TTipo::Assessor));
  EXPECT_NE(0, form->IdTipo(TTipo::Terceiro));
  EXPECT_NE(form->IdTipo(TTipo::Cliente), form->IdTipo(TTipo::Fornecedor));

  for (const auto& [codigo, tipo, nome] :
       {std::tuple{6, TTipo::Assessor, "\"Assessor\" (código 6)"},
        std::tuple{10, TTipo::Terceiro, "\"Terceiro\" (código 10)"}}) {
    SCOPED_TRACE(nome);
    const std::string onde = " WHERE \"CODIGO_TIPO_ENTIDADE\" = " + std::to_string(codigo);
    Sql("CREATE TEMP TABLE tipo_guardado AS SELECT * FROM \"KORVA_VEN.TIPO_ENTIDADE\"" + onde);
    Sql("DELETE FROM \"KORVA_VEN.TIPO_ENTIDADE\"" + onde);
    auto* sem_tipo = NewForm<TF_Entidade2_Detalhe>(LibraryApplication());
    EXPECT_EQ(0, sem_tipo->IdTipo(tipo));
    EXPECT_EQ(0, sem_tipo->IdTipo(TTipo::Cliente));
    if (tipo != TTipo::Terceiro) {  // the second part's row still gives the third party's id
      EXPECT_EQ(form->IdTipo(TTipo::Terceiro), sem_tipo->IdTipo(TTipo::Terceiro));
    }
    try {
      sem_tipo->PreparaDetalhe(1, false);
      ADD_FAILURE() << "opened without the kind";
    } catch (const Exception& e) {
      EXPECT_NE(std::string::npos, e.Message.find(nome)) << e.Message;
    }
    Sql("INSERT INTO \"KORVA_VEN.TIPO_ENTIDADE\" SELECT * FROM tipo_guardado; DROP TABLE tipo_guardado");
  }
}

}  // namespace
