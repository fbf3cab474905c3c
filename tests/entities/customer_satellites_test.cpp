// The detail forms of the customer's collection instructions and species,
// order categories and certificates: what their exits fill and lock, the
// categories the lookup offers, and their saves left to the master's
// transaction (the question before closing of the forms that save alone).
#include <memory>
#include <string>

#include "core/forms/declared_data_set.h"
#include "entities_fixture.h"
#include "platform/forms/scripted_controls.h"
#include "registry/customers/cliente_satelites.h"
#include "registry/customers/entidade2_cliente.h"
#include "tests/support/master_close.h"

namespace {

// The rows are picked for contrast. Instruction 1 has a complement type and instruction 2 has
// none, which decides whether the complement can be typed. Category 2 is the inactive one,
// category 3 is already held by customer 1, and category 4 is held by customer 7, so a lookup for
// customer 1 should offer 1 and 4. Changing a row here changes the counts and texts the tests
// expect.
constexpr const char* kCadastros = R"sql(
INSERT INTO "KORVA_FIN.INSTRUCAO_COBRANCA" ("ID_INSTRUCAO_COBRANCA", "CODIGO_INSTRUCAO_COBRANCA", "DESCRICAO", "TIPO_COMPLEMENTO") VALUES
  (1, 1, 'Protestar após 5 dias', 'V'), (2, 2, 'Não receber após o vencimento', NULL);
INSERT INTO "KORVA_FIN.ESPECIE_COBRANCA" ("ID_ESPECIE_COBRANCA", "SIGLA", "DESCRICAO", "TIPO") VALUES
  (1, 'CH', 'Cheque pré-datado', 'CH'), (2, 'DI', 'Dinheiro', 'DI'), (3, 'BL', 'Boleto', 'CO');
INSERT INTO "KORVA_VEN.CATEGORIA_PEDIDO" ("SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO", "ATIVA") VALUES
  (1, 'Venda', 1), (2, 'Bonificação', 0), (3, 'Troca', 1), (4, 'Exportação', 1);
INSERT INTO "KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE" ("ID_CATEGORIA_PEDIDO_CLIENTE", "CODIGO_CLIENTE", "SEQUENCIAL_CATEGORIA_PEDIDO", "DEFAULT") VALUES
  (1, 1, 3, 1), (2, 7, 4, 0);
)sql";

// Gives each test customer 1 open in the master form, with a customer form built on it. The tests
// declare their lists on that customer form through List and hand the list's source to the detail
// form they try out.
class CustomerSatellitesTest : public EntityMasterTest {
 protected:
  // The customer form takes the master form in its constructor, so Master(1) has to run before it
  // is created.
  void SetUp() override {
    EntityMasterTest::SetUp();
    Sql(kCadastros);
    Master(1);
    cliente_.reset(NewForm<TF_Entidade2_Cliente>(LibraryApplication(), form));
  }
  // Undoes SetUp in reverse: the customer form was built on the master form, so it is released
  // before the base fixture tears down.
  void TearDown() override {
    cliente_.reset();
    EntityMasterTest::TearDown();
  }
  // A list of customer 1 as the customer form keeps it.
  TDeclaredDataSet List(const std::string& nome, const std::string& select, const std::string& tabela,
                        const std::vector<const char*>& colunas, const std::string& chave,
                        const std::string& sequencia) {
    // The update and source names are derived from the query's, so "qryCND" gives "upd_qryCND" and
    // "ds_qryCND". Only the columns in colunas are passed to the write statements; a joined column
    // of the select can be shown and filled without being stored.
    const TDeclaredDataSet d = DeclareDataSet(
        cliente_.get(), {.query_name = nome,
                         .update_name = "upd_" + nome,
                         .source_name = "ds_" + nome,
                         .select = select,
                         .write = TableWriteStatements(tabela, colunas, chave),
                         .key_sequence = sequencia,
                         .key = chave,
                         .parent = cliente_->qryCliente,
                         .parent_key = "CODIGO_CLIENTE"});
    // The select must contain :CODIGO_CLIENTE, and the parameter is set before Open because the
    // query filters on it. The value matches the customer opened by Master(1).
    d.query->ParamByName("CODIGO_CLIENTE")->SetValue(Variant(1.0));
    d.query->Open();
    return d;
  }
  // The outer join (+) keeps a customer's row in the list even when its instruction code is not
  // registered. DESCRICAO comes from the join and is absent from the written columns, so the
  // form's exit can fill it freely.
  TDeclaredDataSet Instructions() {
    return List("Q_Instrucao_Cliente",
                "SELECT IC.*, I.DESCRICAO FROM KORVA_FIN.INSTRUCAO_CLIENTE IC, KORVA_FIN.INSTRUCAO_COBRANCA I "
                "WHERE I.CODIGO_INSTRUCAO_COBRANCA(+) = IC.CODIGO_INSTRUCAO_COBRANCA "
                "AND IC.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY IC.ID_INSTRUCAO_CLIENTE",
                "KORVA_FIN.INSTRUCAO_CLIENTE",
                {"ID_INSTRUCAO_CLIENTE", "CODIGO_CLIENTE", "CODIGO_INSTRUCAO_COBRANCA", "COMPLEMENTO"},
                "ID_INSTRUCAO_CLIENTE", "KORVA_FIN.SQ_INSTRUCAO_CLIENTE");
  }
  // TIPO_COBRANCA starts as the stored kind, such as 'CH', and the form's exit replaces it with
  // display text. It is not among the written columns, so that text does not go to the table.
  TDeclaredDataSet Species() {
    return List("Q_Especie_Cobranca",
                "SELECT EC.*, E.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, E.TIPO TIPO_COBRANCA "
                "FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE EC, KORVA_FIN.ESPECIE_COBRANCA E "
                "WHERE E.ID_ESPECIE_COBRANCA(+) = EC.ID_ESPECIE_COBRANCA AND EC.CODIGO_CLIENTE = :CODIGO_CLIENTE "
                "ORDER BY EC.ID_ESPECIE_COBRANCA_CLIENTE",
                "KORVA_FIN.ESPECIE_COBRANCA_CLIENTE",
                {"ID_ESPECIE_COBRANCA_CLIENTE", "CODIGO_CLIENTE", "ID_ESPECIE_COBRANCA", "PADRAO"},
                "ID_ESPECIE_COBRANCA_CLIENTE", "KORVA_FIN.SQ_ESPECIE_COBRANCA_CLIENTE");
  }
  // Counts customer 1's rows only, so the category seeded for customer 7 would not be included.
  // The table named must have a codigo_cliente column.
  int Stored(const std::string& tabela) { return Count("select count(*) from " + tabela + " where codigo_cliente = 1"); }
  std::unique_ptr<TF_Entidade2_Cliente> cliente_;
};

// The instruction's exit fills its description and locks a fixed complement;
// the species' exit fills its description and the kind as the list shows it.
TEST_F(CustomerSatellitesTest, ExitsFillDescriptionsAndLockAFixedComplement) {
  const TDeclaredDataSet instrucoes = Instructions();
  FreedForm<TF_Entidade2_Cliente_Itens_Instrucao_Cobranca> instrucao(
      NewForm<TF_Entidade2_Cliente_Itens_Instrucao_Cobranca>(nullptr, instrucoes.source));
  // The fields can be assigned only while the row is in insert or edit state.
  instrucoes.query->Append();
  struct Instrucao { const char* codigo; const char* descricao; bool complemento; };
  // The order matters: code 1 locks the complement, so code 2 then proves that the exit unlocks it
  // again. Code 9 is not registered and must leave it enabled.
  for (const Instrucao& c : {Instrucao{"1", "Protestar após 5 dias", false},
                             Instrucao{"2", "Não receber após o vencimento", true}, Instrucao{"9", "", true}}) {
    SCOPED_TRACE(c.codigo);
    instrucoes.query->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->SetAsString(c.codigo);
    instrucao->DBEdit3Exit(nullptr);
    EXPECT_EQ(c.descricao, instrucoes.query->FieldByName("DESCRICAO")->AsString());
    EXPECT_EQ(c.complemento, instrucao->DBEdit5->Enabled());
  }
  // Drops the appended row, which was never posted.
  instrucoes.query->Cancel();

  const TDeclaredDataSet especies = Species();
  FreedForm<TF_Entidade2_Cliente_Detalhe_Especie_Cobranca> especie(
      NewForm<TF_Entidade2_Cliente_Detalhe_Especie_Cobranca>(nullptr, especies.source));
  especies.query->Append();
  struct Especie { const char* id; const char* descricao; const char* tipo; };
  // The stored kinds of the three species are CH, DI and CO; each must come back as its display
  // text.
  for (const Especie& c : {Especie{"1", "Cheque pré-datado", "Cheque-Pré"}, Especie{"2", "Dinheiro", "À Vista"},
                           Especie{"3", "Boleto", "Cobrança"}}) {
    SCOPED_TRACE(c.id);
    especies.query->FieldByName("ID_ESPECIE_COBRANCA")->SetAsString(c.id);
    especie->DBEdit3Exit(nullptr);
    EXPECT_EQ(c.descricao, especies.query->FieldByName("DESCRICAO_ESPECIE_COBRANCA")->AsString());
    EXPECT_EQ(c.tipo, especies.query->FieldByName("TIPO_COBRANCA")->AsString());
  }
  especies.query->Cancel();
  // No seeded species has kind CA, so its text is checked on the function itself.
  EXPECT_EQ("Carteira", TipoCobranca("CA"));
}

// An instruction saved in its form waits in the master's transaction: the
// master's "No" leaves nothing of it. Closing with an unsaved row asks;
// Cancel keeps the form, No drops the row.
TEST_F(CustomerSatellitesTest, AnInstructionSavedWaitsForTheMaster) {
  ASSERT_TRUE(InTransaction());
  const TDeclaredDataSet instrucoes = Instructions();
  FreedForm<TF_Entidade2_Cliente_Itens_Instrucao_Cobranca> instrucao(
      NewForm<TF_Entidade2_Cliente_Itens_Instrucao_Cobranca>(nullptr, instrucoes.source));
  TQuery* q = instrucoes.query;
  // The script has to be queued before NovoRegistro, which shows the form modally and returns only
  // once the form has closed.
  ui.ExpectModal("F_Entidade2_Cliente_Itens_Instrucao_Cobranca", [&](TForm& f) {
    TypeInto(f, "DBEdit3", "2");
    TypeInto(f, "DBEdit5", "Após o dia 10");
    ClickOn(f, "B_Grava");
  });
  instrucao->NovoRegistro(q);
  // The row is already in the table and no cached update is left, yet the transaction is still
  // open, so the master can still undo it.
  EXPECT_EQ(1, Stored("korva_fin.instrucao_cliente"));
  EXPECT_EQ("Após o dia 10", Text("select complemento from korva_fin.instrucao_cliente where codigo_instrucao_cobranca = 2"));
  EXPECT_FALSE(q->UpdatesPending());
  EXPECT_TRUE(InTransaction());

  // Each answer is queued before the click that raises the question. After IDNO the count stays at
  // 1, the row of the first save.
  ui.ExpectModal("F_Entidade2_Cliente_Itens_Instrucao_Cobranca", [&](TForm& f) {
    TypeInto(f, "DBEdit3", "1");
    ui.ExpectDialog("Deseja gravar os dados?", IDCANCEL);
    ClickOn(f, "B_Sair");
    EXPECT_TRUE(f.Visible());
    ui.ExpectDialog("Deseja gravar os dados?", IDNO);
    ClickOn(f, "B_Sair");
  });
  instrucao->NovoRegistro(q);
  EXPECT_EQ(1, Stored("korva_fin.instrucao_cliente"));

  // Declining ends the transaction, and the instruction saved earlier goes with it.
  DeclineAtMasterClose(ui, *form);
  EXPECT_EQ(0, Stored("korva_fin.instrucao_cliente"));
  EXPECT_FALSE(InTransaction());
}

// The lookup offers the active categories the customer has not yet; the exit
// names an active category only.
TEST_F(CustomerSatellitesTest, CategoriesOfferedAndNamed) {
  const TDeclaredDataSet categorias =
      List("Q_Categoria_Pedido_Cliente",
           "SELECT CPC.*, CP.DESCRICAO FROM KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE CPC, KORVA_VEN.CATEGORIA_PEDIDO CP "
           "WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = CPC.SEQUENCIAL_CATEGORIA_PEDIDO "
           "AND CPC.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY CPC.ID_CATEGORIA_PEDIDO_CLIENTE",
           "KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE",
           {"ID_CATEGORIA_PEDIDO_CLIENTE", "CODIGO_CLIENTE", "SEQUENCIAL_CATEGORIA_PEDIDO", "DEFAULT"},
           "ID_CATEGORIA_PEDIDO_CLIENTE", "KORVA_VEN.SQ_CATEGORIA_PEDIDO_CLIENTE");
  FreedForm<TF_Entidade2_ClienteCateg> categoria(
      NewForm<TF_Entidade2_ClienteCateg>(nullptr, cliente_.get(), categorias.source));
  // The form's SQL is run directly, with an order added so that rows can be checked by position.
  // Of the four seeded categories, 2 is inactive and 3 is already customer 1's, which leaves 1 and
  // 4.
  const auto oferecidas = Run(categoria->SqlCategorias() + " ORDER BY 1").rows.rows;
  ASSERT_EQ(2u, oferecidas.size());
  EXPECT_EQ(1, oferecidas[0][0].AsInteger());
  EXPECT_EQ(4, oferecidas[1][0].AsInteger());  // held by another customer only

  TQuery* q = categorias.query;
  q->Append();
  for (auto [codigo, descricao] : {std::pair{"1", "Venda"}, {"2", ""}, {"", ""}}) {
    SCOPED_TRACE(codigo);
    // The placeholder shows that the exit really writes the description: for inactive category 2,
    // "antes" must not survive.
    q->FieldByName("DESCRICAO")->SetAsString("antes");
    q->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsString(codigo);
    categoria->dbSequencialCategExit(nullptr);
    EXPECT_EQ(descricao, q->FieldByName("DESCRICAO")->AsString());
  }
  q->Cancel();
}

// A certificate saved by its form is written for the customer.
TEST_F(CustomerSatellitesTest, ACertificateIsSaved) {
  const TDeclaredDataSet cnds =
      List("qryCND", "SELECT * FROM KORVA_FIN.CLIENTE_CND WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY DATA_VALIDADE DESC",
           "KORVA_FIN.CLIENTE_CND", {"ID_CLIENTE_CND", "CODIGO_CLIENTE", "NUMERO", "PROTOCOLO", "DATA_VALIDADE"},
           "ID_CLIENTE_CND", "KORVA_FIN.SQ_CLIENTE_CND");
  FreedForm<TF_Entidade2_Cliente_CND> cnd(NewForm<TF_Entidade2_Cliente_CND>(nullptr, cnds.source));
  TQuery* q = cnds.query;
  ui.ExpectModal("F_Entidade2_Cliente_CND", [&](TForm& f) {
    EXPECT_EQ("Certidão de Negatividade de Débitos", f.Caption());
    TypeInto(f, "edtNome", "CND-2024-001");
    TypeInto(f, "edtProtocolo", "PRT-88");
    ClickOn(f, "B_Grava");
  });
  // The script types no customer code, so finding the row under customer 1 also checks that the
  // new row received its customer's key.
  cnd->NovoRegistro(q);
  EXPECT_EQ("PRT-88", Text("select protocolo from korva_fin.cliente_cnd where codigo_cliente = 1"));
}

}  // namespace
