// The customer kind form: the checks before its row is written (as rules and
// through the form), a new customer of each legal form, the save that fails
// on an unknown billing postal code keeping nothing, the close question and
// the owner and agent a registration type asks for.
#include <string>

#include "entities_fixture.h"
#include "platform/forms/scripted_controls.h"
#include "platform/rtl/sysutils.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/customers/regras_cliente.h"

namespace {

// Runs RegrasCliente on plain values, with no form or database. Each case starts from a default
// TValoresCliente and changes only what it needs, so the cases that expect no message also show
// that the untouched defaults pass every other rule.
TEST(CustomerRules, EachBadInputGetsItsMessage) {
  struct Case {
    const char* nome;
    // A plain function pointer, so the lambdas in the table can't capture anything; all a case
    // needs must be written in its body.
    void (*muda)(TValoresCliente&);
    // Null means that no rule may refuse the values.
    const char* mensagem;
  };
  // Several rules have a partner case that shows what switches them on: 31 items against a maximum
  // of 30 is refused with quebra_nota_itens at 1 and accepted without it. In the monthly case
  // dias_semana is filled in, to show that weekdays don't stand in for the days of the month.
  const Case cases[] = {
      {"região vazia no METODO_C", [](TValoresCliente& v) { v.metodo_c = true; }, "É necessário incluir a região de venda"},
      {"região 0 no METODO_C", [](TValoresCliente& v) { v.metodo_c = true; v.regiao_venda = " 0 "; },
       "É necessário incluir a região de venda"},
      {"região em outro método", [](TValoresCliente& v) { v.regiao_venda = ""; }, nullptr},
      {"tipo de cliente desconhecido", [](TValoresCliente& v) { v.codigo_tipo_cliente = 7; v.tipo_cliente_existe = false; },
       "Tipo de Cliente não cadastrado!"},
      {"itens acima do máximo", [](TValoresCliente& v) { v.quebra_nota_itens = 1; v.total_itens_quebra = 31; v.total_itens_nota = 30; },
       "O total de itens para quebra da Nota Fiscal não pode ultrapassar 30!"},
      {"itens sem quebra", [](TValoresCliente& v) { v.total_itens_quebra = 31; v.total_itens_nota = 30; }, nullptr},
      {"situação nula", [](TValoresCliente& v) { v.situacao_nula = true; },
       "Atenção! Informe o campo Situação na aba Dados Pessoais."},
      {"tipo cadastro desconhecido", [](TValoresCliente& v) { v.tipo_cadastro = "ZZ"; v.tipo_cadastro_existe = false; },
       "Tipo Cadastro não encontrado!"},
      {"tipo cadastro exigido", [](TValoresCliente& v) { v.aprovacao_limite_credito = true; v.tipo_cadastro = "  "; },
       "Preencher o campo Tipo Cadastro !"},
      {"tabela de outra empresa", [](TValoresCliente& v) { v.numero_tabela_nulo = false; v.tabela_preco_existe = false; },
       "Tabela de Preço não cadastrada para a empresa!"},
      {"frete modalidade 1", [](TValoresCliente& v) { v.cobrar_frete_venda = 1; v.modalidade_frete = 1; },
       "Atenção! Só é permitido cobrar frete para as modalidades 0 e 3."},
      {"frete modalidade 9", [](TValoresCliente& v) { v.cobrar_frete_venda = 1; v.modalidade_frete = 9; },
       "Atenção! Só é permitido cobrar frete para as modalidades 0 e 3."},
      {"frete modalidade 3", [](TValoresCliente& v) { v.cobrar_frete_venda = 1; v.modalidade_frete = 3; }, nullptr},
      {"horário exigido", [](TValoresCliente& v) { v.obriga_horario_recebimento = true; v.horario_recebimento = " "; },
       "Atenção! Informe o campo Horário Recebimento na aba Preferências."},
      {"layout do arquivo", [](TValoresCliente& v) { v.enviar_arquivo_email = 1; },
       "Quando marcar o campo \"Enviar Arquivo da Expedição por e-mail no Faturamento\" é necessário informar o "
       "Layout! Por favor, verifique os campos na aba Preferências!"},
      {"dias da semana", [](TValoresCliente& v) { v.dias_fixos_vencimento = 1; v.tipo_dias = "S"; },
       "É Necessário informar os dias da semana para o vencimento!"},
      {"dias do mês", [](TValoresCliente& v) { v.dias_fixos_vencimento = 1; v.tipo_dias = "M"; v.dias_semana = "2"; },
       "É Necessário informar os dias de vencimento!"},
      {"dias fixos desligados", [](TValoresCliente& v) { v.tipo_dias = "M"; }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    // Made anew in each round, so a change from one case can't reach the next.
    TValoresCliente v;
    c.muda(v);
    const TRegra r = RegrasCliente(v);
    if (c.mensagem) {
      // The assertion has to stop the test here, because the next line reads through the optional.
      // It also ends the loop, so the cases after a missing message don't run.
      ASSERT_TRUE(r.has_value());
      EXPECT_EQ(c.mensagem, r->mensagem);
    } else {
      // The streamed message is evaluated only when the expectation fails, which is when r holds a
      // value; on the passing path the empty optional isn't read.
      EXPECT_FALSE(r.has_value()) << r->mensagem;
    }
  }
}

// Registered after 5 January 2004, read as day, month, year whatever the locale.
TEST(CustomerRules, OwnerAndAgentAreAskedAfterTheFifthOfJanuary2004) {
  // The limit is exclusive: the 5th itself asks for nothing, the 6th is the first day that does.
  EXPECT_FALSE(ExigeProprietarioEAgente(EncodeDate(2004, 1, 5)));
  EXPECT_TRUE(ExigeProprietarioEAgente(EncodeDate(2004, 1, 6)));
  EXPECT_TRUE(ExigeProprietarioEAgente(EncodeDate(2004, 2, 3)));  // before 1 May: not a month-first reading
  // The whole date is compared: 31 December has a later day and month than 5 January, but falls in
  // the year before.
  EXPECT_FALSE(ExigeProprietarioEAgente(EncodeDate(2003, 12, 31)));
}

// Codes and keys differ on purpose: type code 5 has key 41, so a test can tell which of the two
// was saved. Price table 7 belongs to company 99, which makes it a number that exists but is
// refused. Parties 4, 5 and 6 are a company, a person and a foreigner, with no customer row yet.
constexpr const char* kClientes = R"sql(
INSERT INTO "KORVA_FIN.TIPO_CLIENTE" ("SEQUENCIAL_TIPO_CLIENTE", "DESCRICAO", "CODIGO_TIPO_CLIENTE") VALUES (41, 'Varejo', 5);
INSERT INTO "KORVA_FIN.TIPO_CADASTRO" ("ID_TIPO_CADASTRO", "CODIGO", "DESCRICAO", "PROPRIETARIO", "AGENTE_VENDA") VALUES
  (51, 'A', 'Atacado', 0, 0), (52, 'P', 'Com proprietário', 1, 0);
INSERT INTO "KORVA_VEN.TABELA_PRECO" ("SEQUENCIAL_TABELA_PRECO", "DESCRICAO", "NUMERO_TABELA", "CODIGO_EMPRESA") VALUES
  (61, 'Outra empresa', 7, 99);
INSERT INTO "KORVA_FIN.PARAMETROS" ("ID_PARAMETRO", "CODIGO_EMPRESA", "PERCENTUAL_MORA_DIARIA") VALUES (1, 1, 0.033);
INSERT INTO "KORVA_VEN.ENTIDADE" ("ID_ENTIDADE", "CODIGO_ENTIDADE", "NOME", "FANTASIA", "TIPO_ENTIDADE", "CPF_CNPJ", "RG_INSCRICAO",
  "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP", "ATIVA", "DOCUMENTO_TEMPORARIO", "DATA_CADASTRO") VALUES
  (4, 4, 'Delta Alimentos Ltda', 'Delta', 'J', '11.444.777/0001-61', '101.202.303', 'Avenida T-9', '400', 'Jardim América', 'Goiânia', 'GO', '74255-220', 1, 0, 45000),
  (5, 5, 'Joana Pereira', NULL, 'F', '123.456.789-09', '1234567', 'Avenida T-9', '500', 'Jardim América', 'Goiânia', 'GO', '74255-220', 1, 0, 45000),
  (6, 6, 'Export Meats Co', NULL, 'E', 'X-1234', NULL, '1 Harbour Rd', '1', 'Port', 'Montevideo', 'EX', NULL, 1, 0, 45000);
)sql";

// Opens the customer form directly over a master form, without showing either as a modal window.
// Customer sets both up, Field types into the record, the test calls the form's own methods, and
// Customers and Kinds count what reached the database. The customer form is held here and must go
// before the master it was made with.
class CustomerFormTest : public EntityMasterTest {
 protected:
  void SetUp() override {
    EntityMasterTest::SetUp();
    Sql(kClientes);
  }
  // The returned pointer is borrowed from cliente_. FormShow isn't run here, so a test that
  // depends on it calls it itself. Tests that loop over parties drop the customer form and free
  // the master before calling this again.
  TF_Entidade2_Cliente* Customer(int64_t id) {
    Master(id);
    cliente_.reset(NewForm<TF_Entidade2_Cliente>(LibraryApplication(), form));
    return cliente_.get();
  }
  // Changes only the record held by the form; the table sees it at GravaCliente. Customer must
  // have been called first.
  void Field(const char* name, const std::string& value) {
    cliente_->qryCliente->FieldByName(name)->SetAsString(value);
  }
  // The customer form is released before the base class tears down what it was built on; left to
  // the member's destructor, it would go after that.
  void TearDown() override {
    cliente_.reset();
    EntityMasterTest::TearDown();
  }
  int Customers(int64_t id) {
    return Count("select count(*) from korva_fin.cliente where id_entidade = " + std::to_string(id));
  }
  // Counts the link that marks the party as a customer. It's written along with the customer row,
  // so the tests check both: a save must leave one of each, a refusal none.
  int Kinds(int64_t id) {
    return Count("select count(*) from korva_ven.relacionamento_entidade where id_tipo_entidade = 101 and id_entidade = " +
                 std::to_string(id));
  }
  std::unique_ptr<TF_Entidade2_Cliente> cliente_;
};

// A company, a person and a foreign customer: the party's data, the fixed
// defaults (the credit-analysis form and the billing reference point written
// too), the server's date, the customer code of the party and its kind, once.
TEST_F(CustomerFormTest, NewCustomerOfEachLegalForm) {
  struct Case { int64_t id; const char* forma; const char* documento; const char* legenda; };
  // The id is also the customer code expected after the save.
  for (const Case& c : {Case{4, "J", "11.444.777/0001-61", "CNPJ"}, Case{5, "F", "123.456.789-09", "CPF"},
                        Case{6, "E", "X-1234", "NºDocumento"}}) {
    SCOPED_TRACE(c.forma);
    Customer(c.id);
    // Checked before FormShow: making the form for a party without a customer row is enough to
    // start the insert.
    EXPECT_EQ(dsInsert, cliente_->qryCliente->State());
    cliente_->FormShow(nullptr);
    EXPECT_EQ(c.legenda, cliente_->Label5->Caption());
    Field("CODIGO_SITUACAO", "1");
    Field("CODIGO_TIPO_CLIENTE", "5");
    Field("PONTO_REFERENCIA_COBRANCA", "Ao lado do posto");
    ASSERT_TRUE(cliente_->GravaCliente());
    EXPECT_TRUE(cliente_->inserindoNovo);
    EXPECT_FALSE(cliente_->FalhaGravacao());
    const std::string onde = " from korva_fin.cliente where id_entidade = " + std::to_string(c.id);
    EXPECT_EQ(std::to_string(c.id), Text("select codigo_cliente" + onde));
    EXPECT_EQ(c.forma, Text("select tipo_pessoa" + onde));
    EXPECT_EQ(c.documento, Text("select cgc" + onde));
    // No billing document was typed, so it has to come from the party's own.
    EXPECT_EQ(c.documento, Text("select cnpj_cobranca" + onde));
    EXPECT_EQ("CH", Text("select tipo_troca" + onde));
    EXPECT_EQ("CO", Text("select especie_pagamento" + onde));
    EXPECT_EQ("C", Text("select origem" + onde));
    EXPECT_EQ("1", Text("select forma_analise_credito" + onde));
    EXPECT_EQ("Ao lado do posto", Text("select ponto_referencia_cobranca" + onde));
    // Code 1 was typed, but the row keeps the key of the situation, 31; likewise type code 5
    // becomes key 41 below.
    EXPECT_EQ("31", Text("select sequencial_situacao_cliente" + onde));
    EXPECT_EQ("41", Text("select sequencial_tipo_cliente" + onde));
    // The seeded rate 0.033 times 1000 gives 33, a whole number that can be compared as text
    // without depending on how a fraction is printed.
    EXPECT_EQ("33", Text("select round(percentual_mora_diaria * 1000)" + onde));
    // The time is kept as a fraction of a day: 8 hours is 8/24, or 0.333..., and times 24 it may
    // miss 8 by a hair, hence the rounding.
    EXPECT_EQ("8", Text("select round(compra_sab_horario * 24, 6)" + onde));
    EXPECT_NE("<null>", Text("select data_cadastro" + onde));
    EXPECT_EQ(1, Kinds(c.id));
    ASSERT_TRUE(cliente_->GravaCliente());  // a second save adds no second kind
    EXPECT_EQ(1, Kinds(c.id));
    // The customer form goes first, then its master; the pointer is cleared so that nothing later
    // uses or frees it again.
    cliente_.reset();
    form->Free();
    form = nullptr;
  }
}

// A refused check writes nothing and leaves the record being inserted; an
// unknown customer type or price table is refused, not kept or cleared.
TEST_F(CustomerFormTest, RefusedChecksWriteNothing) {
  struct Case { const char* campo; const char* valor; const char* mensagem; };
  const Case cases[] = {
      {"CODIGO_SITUACAO", "", "Atenção! Informe o campo Situação na aba Dados Pessoais."},
      {"CODIGO_TIPO_CLIENTE", "8", "Tipo de Cliente não cadastrado!"},
      {"NUMERO_TABELA", "7", "Tabela de Preço não cadastrada para a empresa!"},
      {"CODIGO_TIPO_CADASTRO", "ZZ", "Tipo Cadastro não encontrado!"},
      {"COBRAR_FRETE_VENDA", "1", "Atenção! Só é permitido cobrar frete para as modalidades 0 e 3."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.campo);
    Customer(4);
    // A valid situation is set first, so that each case is refused for its own field; the first
    // case then clears it again.
    Field("CODIGO_SITUACAO", "1");
    // The freight rule accepts modalities 0 and 3, so charging freight is refused only with
    // another one, here 2.
    if (std::string(c.campo) == "COBRAR_FRETE_VENDA") Field("CODIGO_MODALIDADE_FRETE", "2");
    // An empty value in the table means null, set with Clear, since the situation rule tests for
    // null.
    if (*c.valor) Field(c.campo, c.valor);
    else cliente_->qryCliente->FieldByName(c.campo)->Clear();
    ui.ExpectDialog(c.mensagem, mrOk);
    // A refused check shows its message and aborts by exception, unlike the unknown postal code in
    // the next test, where the save returns false.
    EXPECT_THROW(cliente_->GravaCliente(), EAbort);
    EXPECT_TRUE(cliente_->FalhaGravacao());
    EXPECT_TRUE(cliente_->qryCliente->State() == dsInsert || cliente_->qryCliente->State() == dsEdit);
    EXPECT_EQ(0, Customers(4));
    EXPECT_EQ(0, Kinds(4));
    cliente_.reset();
    form->Free();
    form = nullptr;
  }
}

// A billing postal code that is not known: the message, the record and the
// kind undone, the record still pending; with a known code the save goes on.
TEST_F(CustomerFormTest, UnknownBillingPostalCodeKeepsNothing) {
  Customer(4);
  Field("CODIGO_SITUACAO", "1");
  Field("CEP_COBRANCA", "00000-000");
  ui.ExpectDialog("CEP não encontrado!", mrOk);
  EXPECT_FALSE(cliente_->GravaCliente());
  EXPECT_TRUE(cliente_->FalhaGravacao());
  EXPECT_EQ(0, Customers(4));
  EXPECT_EQ(0, Kinds(4));
  // The record stays editable though no row was kept, so the user can correct the code and save
  // again. That second save must still create the row, as the counts below check.
  EXPECT_EQ(dsEdit, cliente_->qryCliente->State());
  Field("CEP_COBRANCA", "74255-220");
  EXPECT_TRUE(cliente_->GravaCliente());
  EXPECT_EQ(1, Customers(4));
  EXPECT_EQ("Jardim América", Text("select bairro_cobranca from korva_fin.cliente where id_entidade = 4"));
  EXPECT_EQ(1, Kinds(4));
}

// An existing customer is shown unchanged: nothing to save, nothing asked.
TEST_F(CustomerFormTest, ShowingAnExistingCustomerChangesNothing) {
  Customer(1);
  cliente_->FormShow(nullptr);
  EXPECT_EQ(dsBrowse, cliente_->qryCliente->State());
  EXPECT_FALSE(cliente_->B_Grava->Enabled());
  // The handler gets the answer by reference and clears it to refuse, so it starts as true. No
  // dialog is scripted, because none may appear.
  bool fecha = true;
  cliente_->FormCloseQuery(nullptr, fecha);
  EXPECT_TRUE(fecha);
}

// From the master, under its transaction: Cancel keeps the form, No drops the
// new customer with the master's close, Yes saves it and the master commits.
TEST_F(CustomerFormTest, CloseQuestionFromTheMaster) {
  // No has to come first: it leaves party 4 without a customer, so the Yes round starts from a new
  // one again. The other way round, the No round would find the row already saved and count 1.
  for (int resposta : {IDNO, IDYES}) {
    SCOPED_TRACE(resposta);
    // Both scripts are registered before anything opens. The edit button opens the customer form
    // inside this script, and the master's own exit click runs once that form has closed.
    ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
      ClickOn(f, "rbCliente");
      ClickOn(f, "bbEditTipoEntidade");
      ClickOn(f, "B_Sair");
    });
    ui.ExpectModal("F_Entidade2_Cliente", [&](TForm& f) {
      auto& c = static_cast<TF_Entidade2_Cliente&>(f);
      // 20 pages, nine more nested in "Preferências".
      EXPECT_EQ(20, c.PageControl1->PageCount());
      EXPECT_EQ(9, c.PgCtrl_Preferencias->PageCount());
      // Gives the new record a situation, without which the Yes answer would be refused by the
      // checks.
      c.qryCliente->FieldByName("CODIGO_SITUACAO")->SetAsString("1");
      ui.ExpectDialog("Deseja gravar os dados?", IDCANCEL);
      ClickOn(f, "B_Sair");
      EXPECT_TRUE(f.Visible());
      ui.ExpectDialog("Deseja gravar os dados?", resposta);
      ClickOn(f, "B_Sair");
    });
    // Runs the whole modal session, both scripts included, and returns after the master has
    // closed, so the counts below see the final outcome.
    AbreEntidade2Detalhe(LibraryApplication(), 4);
    EXPECT_EQ(resposta == IDYES ? 1 : 0, Customers(4));
    EXPECT_EQ(resposta == IDYES ? 1 : 0, Kinds(4));
    EXPECT_FALSE(InTransaction());
  }
}

// A registration type that asks for an owner keeps the form open until the
// customer has one, and a sales agent.
TEST_F(CustomerFormTest, CloseAsksForTheOwnerTheRegistrationTypeNeeds) {
  Customer(4);
  Field("CODIGO_SITUACAO", "1");
  Field("CODIGO_TIPO_CADASTRO", "P");
  // Saved first, so that the close has no pending change to ask about and goes on to the owner and
  // agent checks.
  ASSERT_TRUE(cliente_->GravaCliente());
  bool fecha = true;
  ui.ExpectDialog("É necessário incluir o proprietário", mrOk);
  cliente_->FormCloseQuery(nullptr, fecha);
  EXPECT_FALSE(fecha);
  // Inserted behind the open form's back: the next close has to look at the table again. The
  // customer code is 4 because a new customer takes the party's number.
  Sql("INSERT INTO \"KORVA_FIN.CLIENTE_PROPRIETARIO\" (\"ID_CLIENTE_PROPRIETARIO\", \"CODIGO_CLIENTE\", \"NOME\") "
      "VALUES (1, 4, 'Dono')");
  // Set back to true, since the refused close left it false and the handler isn't relied on to
  // restore it.
  fecha = true;
  ui.ExpectDialog("É necessário incluir o Agente de Venda!", mrOk);
  cliente_->FormCloseQuery(nullptr, fecha);
  EXPECT_FALSE(fecha);
  Sql("INSERT INTO \"KORVA_FIN.CLIENTE_REPRESENTANTE\" (\"ID_CLIENTE_REPRESENTANTE\", \"CODIGO_CLIENTE\", "
      "\"CODIGO_REPRESENTANTE\") VALUES (1, 4, 1)");
  fecha = true;
  // With an owner and an agent present no dialog is expected, and the close goes through.
  cliente_->FormCloseQuery(nullptr, fecha);
  EXPECT_TRUE(fecha);
}

}  // namespace
