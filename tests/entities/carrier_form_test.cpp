// The carrier kind form from the master: a new carrier of each person kind
// through the checks before post, the freight rows (refusals, the question
// before a delete, rows still in edit written at close), a kind form whose
// save failed leaving nothing behind, and a company without its row.
#include <string>

#include "entities_fixture.h"
#include "fake_server.h"
#include "platform/forms/scripted_controls.h"
#include "registry/agents_carriers/entidade2_transportadora.h"

namespace {

// Fixture that reaches the carrier form the way a user does, through the master's modal form, and
// hands it to the test's script. Scripts write fields straight into the form's datasets with Set,
// press buttons by component name, and announce a dialog before the step that raises it. Refused
// wraps one failed save. Database checks placed after Carrier returns see what was left once both
// forms had closed, while those inside a script see the work still in progress.
class CarrierFormTest : public EntityMasterTest {
 protected:
  void SetUp() override {
    EntityMasterTest::SetUp();
    // The rows are chosen for contrast. Freight method 1 uses a species that debits and generates
    // a title, method 2 one that credits without a title. Account 3.1 is the parent of 4102, so it
    // is not a last-level account. Party 4 is a natural person whose code, 40, differs from its
    // key, 4. Parties 1 and 4 get a country at the end, which decides the plate mask the form
    // uses.
    Sql(R"sql(
INSERT INTO "KORVA_FIS.EMPRESA" ("CODIGO_EMPRESA", "RAZAO_SOCIAL", "CGC") VALUES
  (1, 'Frigorífico Alfa Ltda', '11.222.333/0001-81'), (2, 'Alfa Filial Ltda', '11.222.333/0002-62');
INSERT INTO "KORVA_FIN.ESPECIE_COMISSAO" ("SEQUENCIAL_ESPECIE_COMISSAO", "DESCRICAO", "OPERACAO", "GERAR_TITULO") VALUES
  (1, 'Frete a pagar', 'D', 1), (2, 'Frete a receber', 'C', 0);
INSERT INTO "KORVA_VEN.CALCULO_FRETE" ("ID_CALCULO_FRETE", "DESCRICAO", "SEQUENCIAL_ESPECIE_COMISSAO") VALUES
  (1, 'Por tonelada', 1), (2, 'Valor fixo', 2);
INSERT INTO "KORVA_FIN.ESPECIE_TITULO" ("SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", "DESCRICAO") VALUES
  (7, 'DP', 'Duplicata'), (8, 'CF', 'Carta frete');
INSERT INTO "KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS" ("CODIGO_SITUACAO_PIS_COFINS", "DESCRICAO", "OPERACAO") VALUES
  ('01', 'Operação tributável com alíquota básica', 'S');
INSERT INTO "KORVA_GER.GRUPO_EMPENHO" ("CODIGO_GRUPO_EMPENHO", "DESCRICAO", "TIPO") VALUES (1, 'Despesas', 'R');
INSERT INTO "KORVA_GER.EMPENHO" ("CODIGO_EMPENHO", "DESCRICAO", "CODIGO_GRUPO_EMPENHO", "ATIVO", "TIPO_EMPENHO_FINANCEIRO") VALUES
  (4102, 'Fretes subcontratados', 1, 1, 1);
INSERT INTO "KORVA_FIS.CONTA_CONTABIL" ("CODIGO_CONTA_CONTABIL", "CONTA", "DESCRICAO", "CLASSIFICACAO", "CODIGO_CONTA_PAI") VALUES (1, '3.1', 'Despesas', '3.1', NULL), (2, '4102', 'Fretes', '3.1.01', 1);
INSERT INTO "KORVA_VEN.ENTIDADE" ("ID_ENTIDADE", "CODIGO_ENTIDADE", "NOME", "TIPO_ENTIDADE", "CPF_CNPJ", "RG_INSCRICAO",
  "NUMERO_RG", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP", "ATIVA", "DOCUMENTO_TEMPORARIO", "DATA_CADASTRO") VALUES
  (4, 40, 'Valdir Antunes Moreira', 'F', '529.982.247-25', 'ISENTO', '4455667', 'Avenida T-9', '400', 'Jardim América',
   'Goiânia', 'GO', '74255-220', 1, 0, 45000);
UPDATE "KORVA_VEN.ENTIDADE" SET "ID_PAIS" = 1 WHERE "ID_ENTIDADE" IN (1, 4);
)sql");
  }

  // Opens the carrier form of party `id` from the master and runs `script` in it.
  void Carrier(int64_t id, std::function<void(TF_Entidade2_Transportadora&)> script) {
    // Both modal scripts are registered before the master opens, because that call runs the forms
    // and returns when they are done. The carrier form opens from the bbEditTipoEntidade click, in
    // the middle of this script, and B_Sair then leaves the master.
    ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
      ClickOn(f, "rbTransportadora");
      ClickOn(f, "bbEditTipoEntidade");
      ClickOn(f, "B_Sair");
    });
    // The cast holds because the script is registered under the carrier form's name.
    ui.ExpectModal("F_Entidade2_Transportadora",
                   [&](TForm& f) { script(static_cast<TF_Entidade2_Transportadora&>(f)); });
    AbreEntidade2Detalhe(LibraryApplication(), id);
    // Checked for every script run through here, whether it saved, left with "No" or just closed.
    EXPECT_FALSE(InTransaction());
  }

  // Writes a field without going through a control and does not post. A row already in edit or
  // insert keeps its state, so several calls build up one pending row.
  static void Set(TDataSet* q, const char* campo, const std::string& valor) {
    if (!EmEdicao(q)) q->Edit();
    // An empty text stands for null, which is how a test blanks a field it had filled before.
    if (valor.empty())
      q->FieldByName(campo)->Clear();
    else
      q->FieldByName(campo)->SetAsString(valor);
  }

  // The save refused with `mensagem`: the row stays in edit, nothing written.
  void Refused(TF_Entidade2_Transportadora& t, const std::string& mensagem) {
    // Names the message in a failure, since one test calls this helper many times.
    SCOPED_TRACE(mensagem);
    // The dialog is announced before the click that raises it. Callers pass just a telling part of
    // the text, such as "RNTRC" in its quotes.
    ui.ExpectDialog(mensagem, mrOk);
    ClickOn(t, "B_Grava");
    EXPECT_TRUE(t.FalhaGravacao());
    // Staying in edit is what lets the next Set correct the same row and try again.
    EXPECT_TRUE(EmEdicao(t.QryTransportadora));
  }
};

// A legal person becomes a carrier: the row copies the party, takes the
// defaults, and passes each group of checks only once its data is right.
TEST_F(CarrierFormTest, NewLegalCarrierThroughEveryCheck) {
  // After a refusal the script corrects the fault and moves on to the next one, so the run also
  // fixes the order in which the checks answer. A check moved ahead of another would raise a
  // different message and fail here.
  Carrier(1, [&](TF_Entidade2_Transportadora& t) {
    auto* q = t.QryTransportadora;
    EXPECT_TRUE(q->IsEmpty());
    EXPECT_FALSE(t.B_Grava->Enabled());
    // Party 1 has a country, so the fifth character of the plate may be a letter or a digit:
    // ABC1D23 fits, with D in that place.
    EXPECT_EQ("LLL 0A00", t.DBEdit_Placa->EditMask());
    // Typing into a bound control is what starts the new row and enables the save button, which
    // was disabled while there was no row.
    TypeInto(t, "DBEdit1", "ABC1D23");
    EXPECT_EQ(dsInsert, q->State());
    EXPECT_TRUE(t.B_Grava->Enabled());
    // The party's code 1 is the key of another party's carrier: the next key.
    EXPECT_EQ(11, q->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsInteger());
    EXPECT_EQ("Frigorífico Alfa Ltda", q->FieldByName("RAZAO_SOCIAL")->AsString());
    EXPECT_EQ("11.222.333/0001-81", q->FieldByName("CGC")->AsString());
    EXPECT_EQ("NS", q->FieldByName("TIPO_TRANSPORTADOR")->AsString());
    EXPECT_EQ(1, q->FieldByName("ACEITA_OBS_SUBCONTRATO")->AsInteger());
    EXPECT_EQ("R", q->FieldByName("FORMA_DESCONTO")->AsString());

    // 3.1 exists but has 4102 below it, while 9.9 does not exist at all, so the two get different
    // messages. The text typed is matched with the account's CONTA, not with its CLASSIFICACAO.
    Set(q, "NUMERO_CONTA", "3.1");
    Refused(t, "A conta contábil não é do último nível !");
    Set(q, "NUMERO_CONTA", "9.9");
    Refused(t, "Conta contábil não cadastrada!");
    Set(q, "NUMERO_CONTA", "4102");
    // Switching waybills on makes the series and then the tax situation required.
    Set(q, "GERAR_CONHECIMENTO_TRANSPORTE", "1");
    Refused(t, "\"Série\" na aba Conhecimento");
    Set(q, "SERIE_TRANSPORTE", "1");
    Refused(t, "\"Situação Tributária\"");
    Set(q, "SITUACAO_TRIBUTARIA_PIS_COFINS", "01");
    // Type CF needs three paying codes, asked for in the order company, title species, account.
    // Company 9 and species XX show that a code not on file gets its own message, apart from the
    // one for a blank.
    Set(q, "SUBCONTRATADO", "1");
    Set(q, "TIPO_SUBCONTRATACAO", "CF");
    Refused(t, "\"Empresa Local\" na aba Frete Venda");
    Set(q, "EMPRESA_LOCAL_PAGAR", "9");
    Refused(t, "Empresa Local não localizado");
    Set(q, "EMPRESA_LOCAL_PAGAR", "1");
    Set(q, "CODIGO_ESPECIE", "XX");
    Refused(t, "Espécie do Título não localizada");
    Set(q, "CODIGO_ESPECIE", "CF");
    Refused(t, "\"Conta Contábil\" na aba Frete Venda");
    // This 4102 is a key of EMPENHO, not the ledger account with the same number typed above.
    Set(q, "CODIGO_EMPENHO_PAGAR", "4102");
    Set(q, "CODIGO_GERENTE", "3");  // a legal person: no manager
    Refused(t, "Gerente não localizado");
    // 40 is the party's code. The saved row holds its key, 4, as checked below.
    Set(q, "CODIGO_GERENTE", "40");
    // MDF-e on: a series of this carrier is enough, also before its first save.
    Set(q, "MDFE_GERAR", "1");
    Refused(t, "Número de Série na aba Manifesto");
    // Carrier key 11 must match the key the new row took above, because the series is found
    // through it.
    Sql("INSERT INTO \"KORVA_VEN.TRANSPORTADORA_CTE\" (\"SEQUENCIAL_TRANSPORTADORA_CTE\", \"SEQUENCIAL_TRANSPORTADORA\", "
        "\"CODIGO_EMPRESA\", \"SERIE_MDFE\") VALUES (1, 11, 1, 3)");
    // Emitter type 1 brings in the RNTRC requirement, and the category is asked for after it.
    Set(q, "TIPO_EMITENTE", "1");
    Refused(t, "\"RNTRC\"");
    Set(q, "RNTRC", "04518273");
    Refused(t, "\"Categoria\" na aba Manifesto");
    Set(q, "SEQUENCIAL_CATEGORIA_PEDIDO", "1");
    // Everything else is complete by now, so the missing type is the one reason left to refuse.
    Set(q, "TIPO_SUBCONTRATACAO", "");
    Refused(t, "Tipo de Subcontratação");
    // The refusal also brings forward the page with index 1, although the script never selected
    // it.
    EXPECT_EQ(t.PageControl1->Pages(1), t.PageControl1->ActivePage());
    Set(q, "TIPO_SUBCONTRATACAO", "CF");
    ClickOn(t, "B_Grava");
    EXPECT_FALSE(t.FalhaGravacao());
  });
  // The row holds keys where codes were typed: account 4102 became 2, species CF became 8 and
  // manager 40 became 4. The plate is stored with the blank from its mask.
  auto row = Run("select codigo_conta_contabil, especie_titulo_pagar, id_entidade_gerente, placa_veiculo, razao_social "
                 "from korva_ven.transportadora where sequencial_transportadora = 11 and id_entidade = 1").rows.rows;
  // Stops the test before row[0] is read when the carrier was not written.
  ASSERT_EQ(1u, row.size());
  EXPECT_EQ(2, row[0][0].AsInteger());
  EXPECT_EQ(8, row[0][1].AsInteger());
  EXPECT_EQ(4, row[0][2].AsInteger());
  EXPECT_EQ("ABC 1D23", row[0][3].AsString());
  EXPECT_EQ("Frigorífico Alfa Ltda", row[0][4].AsString());
  EXPECT_EQ(1, Count("select count(*) from korva_ven.relacionamento_entidade where id_entidade = 1 and id_tipo_entidade = 104"));
}

// A natural person: current account needs no paying codes; a species typed
// for a type without title is not kept.
TEST_F(CarrierFormTest, NewNaturalCarrierByCurrentAccount) {
  // The counterpart of the legal person's test: the same form with hardly any data, where the type
  // of subcontracting decides which checks apply.
  Carrier(4, [&](TF_Entidade2_Transportadora& t) {
    auto* q = t.QryTransportadora;
    TypeInto(t, "DBEdit9", "14000");
    // Code 40 is free as a carrier key, so it is used as it is, unlike party 1's code in the test
    // before.
    EXPECT_EQ(40, q->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsInteger());
    EXPECT_EQ("529.982.247-25", q->FieldByName("CGC")->AsString());
    Set(q, "SUBCONTRATADO", "1");
    Refused(t, "Tipo de Subcontratação");
    Set(q, "TIPO_SUBCONTRATACAO", "CC");
    // CF is a valid species, so what drops it is the type CC and not a failed lookup.
    Set(q, "CODIGO_ESPECIE", "CF");
    ClickOn(t, "B_Grava");
    EXPECT_FALSE(t.FalhaGravacao());
  });
  EXPECT_EQ("CC", Text("select tipo_subcontratacao from korva_ven.transportadora where sequencial_transportadora = 40"));
  // Text gives "<null>" for a null column. Had the species been kept, this would read 8.
  EXPECT_EQ("<null>", Text("select especie_titulo_pagar from korva_ven.transportadora where sequencial_transportadora = 40"));
  EXPECT_EQ("14000", Text("select capacidade_carga from korva_ven.transportadora where sequencial_transportadora = 40"));
  EXPECT_EQ(1, Count("select count(*) from korva_ven.relacionamento_entidade where id_entidade = 4 and id_tipo_entidade = 104"));
}

// Freight rows: refusals with their message, the question before a delete,
// and a row still being edited written when the form closes.
TEST_F(CarrierFormTest, FreightRowsKeptAtClose) {
  // Party 3 already has a carrier, with key 1, so freight rows can be added without saving a new
  // carrier first.
  Carrier(3, [&](TF_Entidade2_Transportadora& t) {
    EXPECT_EQ("LLL 000", t.DBEdit_Placa->EditMask());  // a party without country
    t.PageControl1->SetActivePage(t.PageControl1->Pages(1));
    auto* venda = t.Q_Transportadora_Frete_Venda;
    auto* rateio = t.Q_Rateio_Frete_Compra;
    // Sales freight without method: said, the row stays for the user to finish.
    ClickOn(t, "b_adiciona");
    EXPECT_EQ(1, venda->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsInteger());
    Set(venda, "CODIGO_EMPRESA", "1");
    // Each refused Post shows its message and then raises EAbort. The row stays in insert, so the
    // script goes on with the same row instead of adding another.
    ui.ExpectDialog("É necessário informar o método de cálculo do frete !", mrOk);
    EXPECT_THROW(venda->Post(), EAbort);
    EXPECT_EQ(dsInsert, venda->State());
    // Method 9 is not among the seeded rows. A code not on file is told apart from a missing one
    // by its message.
    Set(venda, "ID_CALCULO_FRETE", "9");
    ui.ExpectDialog("Método Calculo Informado não cadastrado!", IDOK);
    EXPECT_THROW(venda->Post(), EAbort);
    Set(venda, "ID_CALCULO_FRETE", "1");
    venda->Post();
    // Posting also fills in the method's description from its code.
    EXPECT_EQ("Por tonelada", venda->FieldByName("DESCRICAO_CALCULO_FRETE")->AsString());
    EXPECT_EQ(1, Count("select count(*) from korva_ven.transportadora_frete_venda where sequencial_transportadora = 1"));

    // Apportionment: shares over 100 refused; a species code gives its key.
    t.PageControl1->SetActivePage(t.PageControl1->Pages(0));
    ClickOn(t, "b_adiciona_rateio");
    EXPECT_EQ(100, rateio->FieldByName("PERCENTUAL1")->AsInteger());
    Set(rateio, "CODIGO_EMPRESA", "1");
    // 60 + 50 = 110 is refused. With 40 as the second share the sum is exactly 100, which is
    // allowed.
    Set(rateio, "PERCENTUAL1", "60");
    Set(rateio, "PERCENTUAL2", "50");
    ui.ExpectDialog("Atenção! O percentual não pode ultrapassar 100%", mrOk);
    EXPECT_THROW(rateio->Post(), EAbort);
    Set(rateio, "PERCENTUAL2", "40");
    Set(rateio, "CODIGO_ESPECIE1", "ZZ");
    ui.ExpectDialog("Espécie não encontrada !", mrOk);
    EXPECT_THROW(rateio->Post(), EAbort);
    // The species keys are stored, not the codes typed: DP is 7 and CF is 8.
    Set(rateio, "CODIGO_ESPECIE1", "DP");
    Set(rateio, "CODIGO_ESPECIE2", "CF");
    rateio->Post();
    EXPECT_EQ("7", Text("select especie1 from korva_ven.rateio_valor_frete_compra where sequencial_transportadora = 1"));
    EXPECT_EQ("8", Text("select especie2 from korva_ven.rateio_valor_frete_compra where sequencial_transportadora = 1"));
    // Its delete asks: "No" keeps it.
    ui.ExpectDialog("Deseja excluir o registro?", IDNO);
    t.PageControl1->SetActivePage(t.PageControl1->Pages(0));
    ClickOn(t, "b_exclui_rateio");
    EXPECT_EQ(1, Count("select count(*) from korva_ven.rateio_valor_frete_compra"));
    // The same click with "Yes" removes the row, so the answer alone makes the difference.
    ui.ExpectDialog("Deseja excluir o registro?", IDYES);
    ClickOn(t, "b_exclui_rateio");
    EXPECT_EQ(0, Count("select count(*) from korva_ven.rateio_valor_frete_compra"));

    // A second company's row left in edit: written when the form closes; one
    // refused keeps the form open.
    t.PageControl1->SetActivePage(t.PageControl1->Pages(1));
    // This row is never posted by the script; closing has to do it. The first attempt has no
    // method, so the post is refused and the form must still be visible.
    ClickOn(t, "b_adiciona");
    Set(venda, "CODIGO_EMPRESA", "2");
    ui.ExpectDialog("É necessário informar o método de cálculo do frete !", mrOk);
    ClickOn(t, "B_Sair");
    EXPECT_TRUE(t.Visible());
    // With the method given, the same button posts the row and closes the form without another
    // dialog.
    Set(venda, "ID_CALCULO_FRETE", "2");
    ClickOn(t, "B_Sair");
  });
  // Ordering by company makes the indexes below certain: row 0 is company 1 with method 1, row 1
  // is company 2 with method 2.
  auto rows = Run("select codigo_empresa, id_calculo_frete from korva_ven.transportadora_frete_venda "
                  "where sequencial_transportadora = 1 order by codigo_empresa").rows.rows;
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ(1, rows[0][1].AsInteger());
  EXPECT_EQ(2, rows[1][0].AsInteger());
  EXPECT_EQ(2, rows[1][1].AsInteger());
}

// Waybill generation needs a method that debits and generates a title.
TEST_F(CarrierFormTest, WaybillNeedsADebitMethod) {
  // DBEdit3 follows the waybill tick box, so its enabled state shows whether a tick was accepted.
  Carrier(3, [&](TF_Entidade2_Transportadora& t) {
    EXPECT_FALSE(t.DBEdit3->Enabled());
    ui.ExpectDialog("Defina um método de cálculo!", mrOk);
    ClickOn(t, "DBCheckBox1");
    // A refused tick is taken back in the row as well, not just on the screen.
    EXPECT_EQ(0, t.QryTransportadora->FieldByName("GERA_CTRC")->AsInteger());
    // Method 2 belongs to the species that credits and generates no title, so it fails the
    // condition. Method 1 meets both parts of it.
    Set(t.QryTransportadora, "ID_CALCULO_FRETE_COMPRA", "2");
    ui.ExpectDialog("espécie de comissão de operação \"Débito\" e \"Gerar Título\"", mrOk);
    ClickOn(t, "DBCheckBox1");
    EXPECT_FALSE(t.DBEdit3->Enabled());
    Set(t.QryTransportadora, "ID_CALCULO_FRETE_COMPRA", "1");
    ClickOn(t, "DBCheckBox1");
    EXPECT_EQ(1, t.QryTransportadora->FieldByName("GERA_CTRC")->AsInteger());
    EXPECT_TRUE(t.DBEdit3->Enabled());
    // Unticking the monitoring fee clears it and both product kinds.
    t.PageControl1->SetActivePage(t.PageControl1->Pages(1));
    // The flag is set to 1 first so that the click below unticks the box. The fee and a product
    // kind are filled in so there is something to clear.
    Set(t.QryTransportadora, "DESCONTAR_TAXA_MONITORAMENTO", "1");
    Set(t.QryTransportadora, "TAXA_MONITORAMENTO", "85.5");
    Set(t.QryTransportadora, "TIPO_COMESTIVEL", "1");
    ClickOn(t, "CbDescontarTaxaMonitoramento");
    EXPECT_TRUE(t.QryTransportadora->FieldByName("TAXA_MONITORAMENTO")->IsNull());
    EXPECT_EQ(0, t.QryTransportadora->FieldByName("TIPO_COMESTIVEL")->AsInteger());
    EXPECT_FALSE(t.edtTaxaMonitoramento->Enabled());
    ClickOn(t, "B_Grava");
  });
  EXPECT_EQ("1", Text("select gera_ctrc from korva_ven.transportadora where sequencial_transportadora = 1"));
}

// A kind form is one unit inside the master: the carrier saved for its first
// freight row, then a final save refused and left with "No", keeps nothing.
TEST_F(CarrierFormTest, FailedSaveLeavesNothingOfTheCarrier) {
  // Two saves succeed inside the form before the last one fails, which makes the undo at the end
  // worth checking.
  Carrier(1, [&](TF_Entidade2_Transportadora& t) {
    TypeInto(t, "DBEdit1", "ABC1D23");
    t.PageControl1->SetActivePage(t.PageControl1->Pages(1));
    ClickOn(t, "b_adiciona");  // saves the new carrier first
    // The carrier can already be counted here, while the form is still open.
    EXPECT_EQ(1, Count("select count(*) from korva_ven.transportadora where id_entidade = 1"));
    Set(t.Q_Transportadora_Frete_Venda, "CODIGO_EMPRESA", "1");
    Set(t.Q_Transportadora_Frete_Venda, "ID_CALCULO_FRETE", "1");
    t.Q_Transportadora_Frete_Venda->Post();
    // Turns on waybills without a series, so the save made on leaving is bound to be refused.
    Set(t.QryTransportadora, "GERAR_CONHECIMENTO_TRANSPORTE", "1");
    // Two dialogs in a row: the question is answered "Yes", then the save it starts is refused,
    // and the form stays open.
    ui.ExpectDialog("Deseja gravar os dados?", IDYES);
    ui.ExpectDialog("\"Série\" na aba Conhecimento", mrOk);
    ClickOn(t, "B_Sair");
    EXPECT_TRUE(t.Visible());
    // Answering "No" closes the form and takes back the carrier and freight row already written,
    // not just the pending edit.
    ui.ExpectDialog("Deseja gravar os dados?", IDNO);
    ClickOn(t, "B_Sair");
  });
  EXPECT_EQ(0, Count("select count(*) from korva_ven.transportadora where id_entidade = 1"));
  // No carrier filter is needed, since the row posted above must be gone too.
  EXPECT_EQ(0, Count("select count(*) from korva_ven.transportadora_frete_venda"));
  EXPECT_EQ(0, Count("select count(*) from korva_ven.relacionamento_entidade where id_entidade = 1 and id_tipo_entidade = 104"));
}

// Without the current company's row the form does not open: it says why.
TEST_F(CarrierFormTest, NoCompanyRowNoForm) {
  Sql("DELETE FROM \"KORVA_FIS.EMPRESA\"");
  // Carrier is not used here because it would also expect the carrier form. The dialog is
  // announced before the click that tries to open it.
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    ui.ExpectDialog("A empresa atual não está cadastrada", mrOk);
    ClickOn(f, "rbTransportadora");
    ClickOn(f, "bbEditTipoEntidade");
    ClickOn(f, "B_Sair");
  });
  AbreEntidade2Detalhe(LibraryApplication(), 3);
  // The list of modal forms shown holds the master alone, which proves that the carrier form was
  // never displayed.
  EXPECT_EQ(std::vector<std::string>{"F_Entidade2_Detalhe"}, ui.ModalForms());
  EXPECT_FALSE(InTransaction());
}

// The card group shows for "CIOT Automático" only; "Consultar" against the
// card service writes the answer's state into the carrier row's STATUS.
TEST_F(CarrierFormTest, CardQueryWritesTheStatus) {
  // The handler ignores the request and gives the same answer to any call. The environment
  // variables set below lead the client to this server, and they are unset after the script so
  // that later tests in the process do not inherit them.
  fake::Server servico(
      [](const fake::Request&) {
        std::string itens;
        // Each pair becomes one fields element holding a key and a value, in this order. The
        // return code and message come first, followed by the card's data.
        for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{
                 {"viagem.retorno.codigo", "0"}, {"viagem.retorno.mensagem", "Consulta realizada"},
                 {"viagem.cartao.numero", "5067220012345678"}, {"viagem.cartao.tipo", "1"},
                 {"viagem.cartao.portador", "VALDIR"}, {"viagem.cartao.status.id", "2"},
                 {"viagem.cartao.status.descricao", "ATIVO"}})
          itens += "<fields><key>" + k + "</key><value>" + v + "</value></fields>";
        return fake::Response{200, "<?xml version=\"1.0\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/"
                                   "envelope/\"><S:Body><ns2:executeResponse xmlns:ns2=\"http://webservice.pamcard.com.br/"
                                   "\"><return>" + itens + "</return></ns2:executeResponse></S:Body></S:Envelope>"};
      },
      true);
  ::setenv("QUILLET_PAMCARD_SERVICO_ENDERECO", (servico.Url() + "/pamcard/WSTransacional").c_str(), 1);
  ::setenv("QUILLET_CERTIFICADOS_CA", fake::DataFile("test-ca.pem").c_str(), 1);
  // The FindCard resource row gives the query its name, and the log entry counted at the end
  // carries the same name.
  Sql(R"sql(
INSERT INTO "KORVA_MAT.INTEGRACAO_API" ("ID_INTEGRACAO_API", "NOME") VALUES (1, 'PamCard');
INSERT INTO "KORVA_MAT.INTEGRACAO_RECURSO" ("ID_INTEGRACAO_RECURSO", "ID_INTEGRACAO_API", "NOME_RECURSO") VALUES (11, 1, 'FindCard');
)sql");
  Carrier(3, [&](TF_Entidade2_Transportadora& t) {
    auto* q = t.QryTransportadora;
    // CA appears twice so that the group is also seen coming back after another type has hidden
    // it. The list ends on CA, which the query needs.
    const std::pair<const char*, bool> casos[] = {{"CC", false}, {"CA", true}, {"CF", false}, {"CA", true}};
    for (const auto& [tipo, visivel] : casos) {
      Set(q, "TIPO_SUBCONTRATACAO", tipo);
      // Called by hand after the field is written, so the visibility is checked against the new
      // type.
      t.AtualizaCartao();
      EXPECT_EQ(visivel, t.gbCartao->Visible()) << tipo;
    }
    // The query leaves the row posted, as the dsBrowse check shows, so the paying codes are filled
    // in before it.
    Set(q, "SUBCONTRATADO", "1");
    Set(q, "EMPRESA_LOCAL_PAGAR", "1");
    Set(q, "CODIGO_ESPECIE", "CF");
    Set(q, "CODIGO_EMPENHO_PAGAR", "4102");
    Set(q, "NUMERO_CARTAO", "5067 2200 1234 5678");
    // The button sits on a page inside another page control, so the outer page is selected first
    // and then the inner one.
    t.PageControl1->SetActivePage(static_cast<TTabSheet*>(t.FindComponent("tsFreteVenda")));
    static_cast<TPageControl*>(t.FindComponent("PageControlFrete"))
        ->SetActivePage(static_cast<TTabSheet*>(t.FindComponent("tsSubcontratacao")));
    ui.ExpectDialog("Consulta realizada", mrOk);
    ClickOn(t, "SpeedButton2");
    EXPECT_EQ(dsBrowse, q->State());
    // Just the first eight characters are compared, the state and its separator; what follows them
    // is left open.
    EXPECT_EQ("ATIVO - ", q->FieldByName("STATUS")->AsString().substr(0, 8));
    ClickOn(t, "B_Sair");
  });
  ::unsetenv("QUILLET_PAMCARD_SERVICO_ENDERECO");
  ::unsetenv("QUILLET_CERTIFICADOS_CA");
  // Read again after the form has closed, to show that the state was kept in the table and not
  // just in the dataset.
  EXPECT_EQ("ATIVO - ", Text("select status from korva_ven.transportadora where id_entidade = 3").substr(0, 8));
  EXPECT_EQ(1, Count("select count(*) from korva_mat.integracao_log where identificador = 'FindCard'"));
}

}  // namespace
