// The customer's account per order category on both engines (customer 7701,
// rules for categories 1 and 2 of company 1): a rule saved with its account
// and history keys, a table of rules refused at post with their messages,
// an account of a branch accepted for its group head, the session company
// standing in for a rule without one, the exit step of the account, the
// set-up notice, and the master's "No" taking an added and a deleted rule back.
#include <memory>
#include <string>

#include "core/lookup/f_pesquisa_global5.h"
#include "customer_commercial_fixture.h"
#include "platform/forms/dialogs.h"
#include "registry/customers/cliente_conta_categoria.h"

namespace {

struct RuleSession {
  TContasCategoriaCliente lista;
  std::unique_ptr<TF_Entidade2ClienteContaCategoria> dialogo;

  RuleSession(TForm* owner, const TClienteAtual* cliente) {
    lista = CriaContasCategoriaCliente(owner, cliente);
    AbreContasCategoriaCliente(lista.Q_CategoriaSaida, cliente->codigo_cliente);
    dialogo.reset(NewForm<TF_Entidade2ClienteContaCategoria>(owner, lista.DS_CategoriaSaida));
  }
  void Novo() { dialogo->NovoRegistro(lista.Q_CategoriaSaida); }
};

// Fills the rule's fields as typed (empty: left blank).
void Preenche(TDataSet* q, const char* empresa, const char* categoria, const char* conta, const char* historico) {
  const std::pair<const char*, const char*> campos[] = {{"CODIGO_EMPRESA", empresa},
                                                        {"SEQUENCIAL_CATEGORIA_PEDIDO", categoria},
                                                        {"NUMERO_CONTA", conta},
                                                        {"CODIGO_HISTORICO", historico}};
  for (auto [campo, valor] : campos)
    if (*valor) q->FieldByName(campo)->SetAsString(valor);
}

struct RefusedRule {
  const char* name;
  const char* preparo;  // SQL run first (empty: none)
  const char* empresa;
  const char* categoria;
  const char* conta;
  const char* historico;
  const char* mensagem;
};

const RefusedRule kRefused[] = {
    {"NoCategory", "", "1", "", "1121", "", "É necessário informar a categoria do pedido!"},
    {"UnknownCategory", "", "1", "99", "1121", "", "Categoria do pedido não cadastrada!"},
    {"NoAccount", "", "1", "3", "", "", "A conta contábil deve ser informada!"},
    {"AccountOfAnotherCompany", "", "1", "3", "1125", "",
     "Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!"},
    {"AccountNotForCustomers", "delete from korva_fis.conta_contabil_cliente where codigo_conta_contabil = 912", "1",
     "3", "1122", "", "Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!"},
    {"InactiveAccount", "", "1", "3", "1123", "", "Conta Contábil informada está desativada!!"},
    {"SyntheticAccount",
     "insert into korva_fis.conta_contabil_cliente (id_conta_contabil_cliente, codigo_conta_contabil) values (9, 910)",
     "1", "3", "1120", "", "Conta Contábil informada não é de último nível!!"},
    {"UnknownHistory", "", "1", "3", "1121", "99", "Histórico não cadastrado!!"},
    {"CompanyNotAllowed", "insert into korva.usuario_empresa (usuario, codigo_empresa) select user, 2 from dual", "1",
     "3", "1121", "",
     "A Empresa informada não possui plano de contas cadastrado ou o usuário não tem permissão para usá-la!!"},
    {"RepeatedRule", "", "1", "1", "1121", "", "Esta Categoria de Entrada já está cadastrada."},
};

class CustomerRuleRefusedTest : public CustomerCommercialTableTest<RefusedRule> {};
CUSTOMER_TABLE_SUITE(CustomerRuleRefusedTest, kRefused);

TEST_P(CustomerRuleRefusedTest, IsRefusedWithItsMessageAndNothingIsWritten) {
  const RefusedRule& c = Param();
  if (*c.preparo) Run(c.preparo);
  RuleSession s(owner, &cliente);
  ui.ExpectModal("F_Entidade2ClienteContaCategoria", [&](TForm& f) {
    Preenche(s.lista.Q_CategoriaSaida, c.empresa, c.categoria, c.conta, c.historico);
    ui.ExpectDialog(c.mensagem, mrOk);
    ClickOn(f, "B_Grava");
    // The account's exit runs at close: a number it cannot find would keep the dialog open.
    s.lista.Q_CategoriaSaida->FieldByName("NUMERO_CONTA")->Clear();
    ui.ExpectDialog(mrNo);  // the close question
    ClickOn(f, "B_Sair");
  });
  s.Novo();
  EXPECT_EQ(2, Count("select count(*) from korva_ven.conta_categoria where codigo_cliente = 7701"));
  EXPECT_EQ(c.mensagem, ui.Dialogs().at(0).request.text);
}

class CustomerRuleTest : public CustomerCommercialEngineTest {};
CUSTOMER_SUITE(CustomerRuleTest);

// Typed and looked up as a person would: the names follow each code.
TEST_P(CustomerRuleTest, SavesTheRuleWithItsAccountAndHistoryKeys) {
  RuleSession s(owner, &cliente);
  ui.ExpectModal("F_Entidade2ClienteContaCategoria", [&](TForm& f) {
    TypeInto(f, "DBEdit4", "1");
    TypeInto(f, "DBEdit1", "3");
    EXPECT_EQ("Frigorífico Boi Dourado Ltda", DisplayedText(f, "DBText4"));
    TypeInto(f, "DBEdit2", "1122");
    EXPECT_EQ("Bonificação", DisplayedText(f, "DBText1"));
    ui.ExpectModal("F_PesquisaGlobal5", [&](TForm& l) {
      EXPECT_EQ(4, static_cast<TF_PesquisaGlobal5&>(l).Query->RecordCount());  // 10, 20, 30, 40
      ChooseRow(l, "DBGrid1", 2);
      ClickOn(l, "B_OK");
    });
    ClickOn(f, "SpeedButton3");
    EXPECT_EQ("Clientes interestaduais", DisplayedText(f, "DBText2"));
    EXPECT_EQ("Bonificação concedida", DisplayedText(f, "DBText3"));
    ClickOn(f, "B_Grava");
  });
  s.Novo();
  EXPECT_EQ("912|2|1", Text("select to_char(codigo_conta_contabil) || '|' || to_char(id_historico) || '|' || "
                            "to_char(codigo_empresa) from korva_ven.conta_categoria where codigo_cliente = 7701 "
                            "and sequencial_categoria_pedido = 3"));
  EXPECT_EQ(3, s.lista.Q_CategoriaSaida->RecordCount());
}

// Company 4 is a branch of company 1's group; a rule without a company takes
// the session company (1).
TEST_P(CustomerRuleTest, AcceptsAnAccountOfTheGroupAndTheSessionCompany) {
  RuleSession s(owner, &cliente);
  for (const char* empresa : {"1", ""}) {
    ui.ExpectModal("F_Entidade2ClienteContaCategoria", [&](TForm& f) {
      Preenche(s.lista.Q_CategoriaSaida, empresa, *empresa ? "3" : "9411", "1124", "");
      ClickOn(f, "B_Grava");
    });
    s.Novo();
  }
  EXPECT_EQ(2, Count("select count(*) from korva_ven.conta_categoria where codigo_cliente = 7701 "
                     "and codigo_conta_contabil = 914"));
  // The branch's own account is not the group head's.
  Run("update korva_fis.conta_contabil set codigo_empresa = 2 where codigo_conta_contabil = 914");
  ui.ExpectModal("F_Entidade2ClienteContaCategoria", [&](TForm& f) {
    Preenche(s.lista.Q_CategoriaSaida, "1", "2", "1124", "");
    ui.ExpectDialog("Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!", mrOk);
    ClickOn(f, "B_Grava");
    ui.ExpectDialog("Não foi localizado conta contábil para empresa", mrOk);  // the exit, at close
    ClickOn(f, "B_Sair");
    s.lista.Q_CategoriaSaida->FieldByName("NUMERO_CONTA")->Clear();
    ui.ExpectDialog(mrNo);
    ClickOn(f, "B_Sair");
  });
  s.Novo();
}

TEST_P(CustomerRuleTest, TheAccountExitFindsItsNameOrWarns) {
  RuleSession s(owner, &cliente);
  ui.ExpectModal("F_Entidade2ClienteContaCategoria", [&](TForm& f) {
    auto& d = static_cast<TF_Entidade2ClienteContaCategoria&>(f);
    TDataSet* q = s.lista.Q_CategoriaSaida;
    q->FieldByName("NUMERO_CONTA")->SetAsString("1125");  // company 2's, the session's is 1
    ui.ExpectDialog("Não foi localizado conta contábil para empresa, ou não existe no Tevarion!", mrOk);
    EXPECT_THROW(d.DBEdit2Exit(&d), EAbort);
    EXPECT_TRUE(q->FieldByName("DESC_CONTA_CONTABIL")->IsNull());
    q->FieldByName("NUMERO_CONTA")->SetAsString("1123");  // inactive: the exit does not ask for it
    ui.ExpectDialog("Não foi localizado conta contábil para empresa, ou não existe no Tevarion!", mrOk);
    EXPECT_THROW(d.DBEdit2Exit(&d), EAbort);
    q->FieldByName("NUMERO_CONTA")->SetAsString("1124");
    d.DBEdit2Exit(&d);
    EXPECT_EQ("Clientes Araguaína", q->FieldByName("DESC_CONTA_CONTABIL")->AsString());
    q->FieldByName("NUMERO_CONTA")->Clear();
    d.DBEdit2Exit(&d);  // no message
    EXPECT_TRUE(q->FieldByName("DESC_CONTA_CONTABIL")->IsNull());
    ui.ExpectDialog(mrNo);
    ClickOn(f, "B_Sair");
  });
  s.Novo();
}

// The notice counts a company's accounts, or every company's without one.
TEST_P(CustomerRuleTest, TellsWhenNoAccountServesCustomers) {
  Run("delete from korva_fis.conta_contabil_cliente where codigo_conta_contabil <> 915");
  RuleSession s(owner, &cliente);
  s.dialogo->VerificaContasParametrizadas(2);
  s.dialogo->VerificaContasParametrizadas(0);
  EXPECT_EQ(0u, ui.Dialogs().size());
  ui.ExpectDialog("Atenção: Por favor, parametrizar as contas na tela de \"Parâmetros Contábeis\"", mrOk);
  s.dialogo->VerificaContasParametrizadas(1);
}

TEST_P(CustomerRuleTest, TheMastersNoTakesTheRulesWithIt) {
  RuleSession s(owner, &cliente);
  UnderMasterDeclined([&] {
    ui.ExpectModal("F_Entidade2ClienteContaCategoria", [&](TForm& f) {
      Preenche(s.lista.Q_CategoriaSaida, "1", "3", "1121", "10");
      ClickOn(f, "B_Grava");
    });
    s.Novo();
    ASSERT_TRUE(s.lista.Q_CategoriaSaida->Locate("SEQUENCIAL_CONTA_CATEGORIA", Variant(1.0)));
    ui.ExpectDialog("Deseja excluir", mrYes);
    s.dialogo->ExcluiRegistro(s.lista.Q_CategoriaSaida, true, 0);
    EXPECT_EQ(0, Count("select count(*) from korva_ven.conta_categoria where sequencial_conta_categoria = 1"));
    EXPECT_EQ(1, Count("select count(*) from korva_ven.conta_categoria where codigo_cliente = 7701 "
                       "and sequencial_categoria_pedido = 3 and id_historico = 1"));
  });
  EXPECT_EQ(2, Count("select count(*) from korva_ven.conta_categoria where codigo_cliente = 7701"));
  EXPECT_EQ(1, Count("select count(*) from korva_ven.conta_categoria where sequencial_conta_categoria = 1"));
}

}  // namespace
