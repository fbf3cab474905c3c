// The credit limit of the customer form's personal-data page, on the demo
// database and on both engines: the limit shown against the limit in force
// and the request in force, the situation and the request button as the
// form shows them, and the initial request written with the save that made
// it (once, not when the limit was left alone, and gone with the master's
// "No").
#include <optional>
#include <string>

#include "customer_form_fixture.h"
#include "platform/forms/scripted_controls.h"
#include "registry/customers/cliente_credito.h"

namespace {

class CustomerCreditLimitTest : public CustomerCreditFixture {
 protected:
  // A party that is not a customer yet.
  void NovaEntidade(int64_t id) {
    const std::string n = std::to_string(id);
    Run("insert into korva_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, tipo_entidade, cpf_cnpj, "
        "endereco, numero, bairro, cidade, uf, cep, data_cadastro, ativa) values (" +
        n + ", " + n +
        ", 'Açougue Novo Ltda', 'Açougue Novo', 'J', '11.444.777/0001-61', 'Avenida T-9', '10', "
        "'Jardim América', 'Goiânia', 'GO', '74255-220', TO_DATE('20/02/2024', 'DD/MM/YYYY'), 1)");
  }
  int64_t Requests(int64_t cliente) {
    return Count("select count(*) from korva_fin.limite_solicitacao where codigo_cliente = " + std::to_string(cliente));
  }
  // A new customer typed whole but its limit; `limite`: the text typed into
  // the limit edit before "Grava" (nothing typed when absent).
  void GravaNovo(int64_t id, const std::optional<std::string>& limite) {
    NovaEntidade(id);
    Customer(id);
    ui.ExpectModal("F_Entidade2_Cliente", [&](TForm& f) {
      auto* q = cliente_->qryCliente;
      q->FieldByName("CODIGO_SITUACAO")->SetAsString("1");
      q->FieldByName("CODIGO_TIPO_CADASTRO")->SetAsString("AT");
      q->FieldByName("CEP_COBRANCA")->SetAsString("74255-220");
      if (limite) TypeInto(f, "DBE_LimiteCliente", *limite);
      ClickOn(f, "B_Grava");
    });
    cliente_->ShowModal();
  }
};

// LIMITE_CREDITO_AJUSTADO: the limit in force when above 0, else a positive
// value asked, else the value asked as it is (null stays null), 0 for a
// negative limit without a request; INFO_SITUACAO names the request's state.
TEST_P(CustomerCreditLimitTest, AdjustedLimitAndSituationOfTheRequestInForce) {
  Run("insert into korva_fin.limite_solicitacao (id_limite_solicitacao, codigo_cliente, valor_solicitado, situacao) "
      "values (101, 1001, 0, 'P')");
  Run("insert into korva_fin.limite_solicitacao (id_limite_solicitacao, codigo_cliente, valor_solicitado, situacao) "
      "values (102, 1001, 800, 'E')");
  struct Case {
    const char* limite;    // LIMITE_CREDITO
    const char* pedido;    // ID_LIMITE_SOLICITACAO: 101 asks 0, 102 asks 800
    const char* ajustado;  // nullptr: null
    const char* situacao;  // nullptr: null
  };
  const Case cases[] = {
      {"NULL", "NULL", nullptr, nullptr}, {"NULL", "101", "0", "Pendente"}, {"NULL", "102", "800", "Em Avaliação"},
      {"0", "NULL", nullptr, nullptr},    {"0", "101", "0", "Pendente"},    {"0", "102", "800", "Em Avaliação"},
      {"500", "NULL", "500", nullptr},    {"500", "101", "500", "Pendente"}, {"500", "102", "500", "Em Avaliação"},
      {"-50", "NULL", "0", nullptr},      {"-50", "102", "800", "Em Avaliação"},
      {"500", "1", "500", "Aprovado"},    {"500", "2", "500", "Recusada"},
  };
  TQuery* q = Customer()->qryCliente;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.limite) + " / " + c.pedido);
    Run(std::string("update korva_fin.cliente set limite_credito = ") + c.limite +
        ", id_limite_solicitacao = " + c.pedido + " where codigo_cliente = 1001");
    q->Close();
    q->Open();
    const TField* ajustado = q->FieldByName("LIMITE_CREDITO_AJUSTADO");
    EXPECT_EQ(c.ajustado == nullptr, ajustado->IsNull());
    if (c.ajustado) {
      EXPECT_DOUBLE_EQ(std::stod(c.ajustado), ajustado->AsFloat());
    }
    const TField* situacao = q->FieldByName("INFO_SITUACAO");
    EXPECT_EQ(c.situacao ? c.situacao : "<null>", situacao->IsNull() ? "<null>" : situacao->AsString());
  }
}

// As the form shows them: a saved customer's situation by its limit in force
// (a negative limit keeps the request's), its limit edit closed, the request
// button with the user's right for a customer with a value; a new customer
// types its limit and has nothing to ask credit for yet. Showing changes
// nothing in the record.
TEST_P(CustomerCreditLimitTest, PanelAsTheFormShowsIt) {
  NovaEntidade(9701);
  struct Case {
    int64_t party;
    std::string sql;  // run before the form opens
    const char* situacao;
    const char* limite;  // the limit edit's text
    bool edita, botao;
    bool direito = true;  // the user's right to ask for credit
  };
  auto limite = [](const char* valor, const char* pedido) {
    return std::string("update korva_fin.cliente set limite_credito = ") + valor +
           ", id_limite_solicitacao = " + pedido + " where codigo_cliente = 1001";
  };
  const Case cases[] = {
      {1, limite("150000", "3"), "Aprovado", "150.000,00", false, true},
      {1, limite("NULL", "NULL"), "Pendente", "", false, true},
      {1, limite("0", "3"), "Pendente", "180.000,00", false, true},  // the pending request's value
      {4, "update korva_fin.cliente set limite_credito = -1 where codigo_cliente = 1004", "Em Avaliação", "8.000,00",
       true, true},
      {1, limite("150000", "3"), "Aprovado", "150.000,00", false, false, false},
      {9701, "", "", "", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.party) + " " + c.sql);
    if (!c.sql.empty()) Run(c.sql);
    Run(std::string("update korva_ven.permissao_analise_credito set solicitar_credito = ") + (c.direito ? "1" : "0") +
        " where usuario = user");
    Customer(c.party);
    const TDataSetState antes = cliente_->qryCliente->State();
    ui.ExpectModal("F_Entidade2_Cliente", [&](TForm& f) {
      EXPECT_TRUE(Credito().panLimiteCredito->Visible());
      EXPECT_EQ(c.situacao, DisplayedText(f, "DBT_Situacao"));
      EXPECT_EQ(c.limite, DisplayedText(f, "DBE_LimiteCliente"));
      EXPECT_EQ(c.edita, Credito().DBE_LimiteCliente->Enabled());
      EXPECT_EQ(c.botao, Credito().B_SolicitarCredito->Enabled());
      EXPECT_EQ(c.limite, cliente_->GuardaValorCredito());
      EXPECT_EQ(antes, cliente_->qryCliente->State());
      if (antes == dsInsert) ui.ExpectDialog("Deseja gravar os dados?", IDNO);  // else nothing asked: unchanged
      ClickOn(f, "B_Sair");
    });
    cliente_->ShowModal();
  }
}

// The limit typed for a new customer is asked for once, with the save: the
// request waits in the master's transaction and goes with its "No"; a limit
// left alone asks for nothing.
TEST_P(CustomerCreditLimitTest, TheLimitTypedIsAskedForWithTheSave) {
  GravaNovo(9701, "5000");
  EXPECT_EQ(1, Count("select count(*) from korva_fin.cliente where codigo_cliente = 9701"));
  EXPECT_EQ("5000|P|EN|LIMITE DE CRÉDITO INICIAL|1",
            Text("select valor_solicitado || '|' || situacao || '|' || origem || '|' || motivo || '|' || "
                 "count(*) over () from korva_fin.limite_solicitacao where codigo_cliente = 9701"));
  EXPECT_EQ(1, Count("select count(*) from korva_fin.limite_solicitacao where codigo_cliente = 9701 "
                     "and usuario = user and data is not null"));
  DeclineMaster();
  EXPECT_EQ(0, Count("select count(*) from korva_fin.cliente where codigo_cliente = 9701"));
  EXPECT_EQ(0, Requests(9701));

  GravaNovo(9702, std::nullopt);
  EXPECT_EQ(1, Count("select count(*) from korva_fin.cliente where codigo_cliente = 9702"));
  EXPECT_EQ(0, Requests(9702));
}

// A save the close refuses (a registration type that wants an owner and an
// agent) and a save again: the request was written by the first and is not repeated.
TEST_P(CustomerCreditLimitTest, ASecondSaveAsksForNothingMore) {
  NovaEntidade(9703);
  Customer(9703);
  ui.ExpectModal("F_Entidade2_Cliente", [&](TForm& f) {
    auto* q = cliente_->qryCliente;
    q->FieldByName("CODIGO_SITUACAO")->SetAsString("1");
    q->FieldByName("CODIGO_TIPO_CADASTRO")->SetAsString("VP");
    q->FieldByName("CEP_COBRANCA")->SetAsString("74255-220");
    TypeInto(f, "DBE_LimiteCliente", "7000");
    ui.ExpectDialog("É necessário incluir o proprietário", mrOk);
    ClickOn(f, "B_Grava");
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(1, Requests(9703));
    Run("insert into korva_fin.cliente_proprietario (id_cliente_proprietario, codigo_cliente, nome) "
        "values (99, 9703, 'Dono')");
    Run("insert into korva_fin.cliente_representante (id_cliente_representante, codigo_cliente, codigo_representante) "
        "values (99, 9703, 1)");
    q->Edit();
    q->FieldByName("CONTATO")->SetAsString("Dono");
    ClickOn(f, "B_Grava");
  });
  cliente_->ShowModal();
  EXPECT_EQ(1, Requests(9703));
  EXPECT_EQ(7000, Count("select valor_solicitado from korva_fin.limite_solicitacao where codigo_cliente = 9703"));
}

AGENT_SUITE(CustomerCreditLimitTest);

}  // namespace
