// The host forms' queries open on the demo database and give the columns the
// print layouts read, under the names they read them; the header base takes
// the layouts' selection filter and order clause as they append them.
#include <map>
#include <string>
#include <vector>

#include "host/forms/nota_avulsa.h"
#include "hostforms_fixture.h"
#include "platform/db/fields.h"
#include "platform/rtl/sysutils.h"

namespace hostforms_test {
namespace {

// One row of the query table: which query to open, with what values, and the least it must give
// back.
struct QueryCase {
  int line;
  std::string query;                          // component name on the form
  std::map<std::string, Variant> params;      // parameter -> value
  std::vector<std::string> columns;           // must exist
  // Zero means the query need only open and have its columns, as for Q_DuplicataSemTitulo.
  int min_rows;                               // rows the demo data gives at least
};

// Writes selection rows straight into the table, without the host's PrintSelection, so the queries
// can be tested on their own. Nothing deletes the rows afterwards, because each test works on its
// own copy of the database.
void SelectInvoices(db::Connection& c, std::initializer_list<int> keys, int chave = 0) {
  for (int k : keys)
    c.Execute("INSERT INTO \"KORVA.CLAUSULA_IN\" (\"CHAVE\", \"NUMERO\") VALUES (?, ?)",
              {Variant(chave), Variant(k)});
}

TEST_F(HostFormsTest, EveryQueryOpensAndGivesTheColumnsTheLayoutsRead) {
  // The selection has to be in place before any query opens, the same order the host follows when
  // it runs a layout.
  SelectInvoices(*connection_, {11, 12, 21});
  SelectInvoices(*connection_, {11, 12, 21}, /*chave=*/1);  // the Senquiro trade bill's
  // Column names are spelled as the layouts ask for them, which explains the mix of upper and
  // lower case. Parameters carry the key of an invoice known to have matching rows, such as 23 for
  // the twelve item rows of Q_Item_Nota_MetodoC.
  const std::vector<QueryCase> cases = {
      {__LINE__, "Q_Nota_Fiscal", {{"romaneio", Variant(502)}},
       {"CODIGO_EMPRESA", "SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_ROMANEIO", "SIF", "RAZAO_SOCIAL_EMPRESA",
        "NOTA_SAIDA", "SITUACAO"}, 2},
      {__LINE__, "Q_Item_Nota", {{"SEQUENCIAL_NOTA_SAIDA", Variant(11)}},
       {"CODIGO_PRODUTO", "DESCRICAO", "QUANTIDADE", "CODIGO_CLASSIFICACAO", "CODIGO_SITUACAO_TRIBUTARIA",
        "CODIGO_UNIDADE_MEDIDA", "CODIGO_UNIDADE_MEDIDA_FATURAM", "PESO_LIQUIDO", "VALOR_UNITARIO",
        "TOTAL_ITEM", "ALIQUOTA_ICMS", "OBSERVACAO_CORPO", "DESCONTO_SUFRAMA", "TIPO_FRETE",
        "SEQUENCIAL_PRODUTO", "ALIQUOTA_IPI", "VALOR_IPI"}, 6},
      {__LINE__, "Q_Item_Nota_MetodoC", {{"SEQUENCIAL_NOTA_SAIDA", Variant(23)}},
       {"CODIGO_PRODUTO", "DESCRICAO", "TOTAL_ITEM", "OBSERVACAO_CORPO", "TIPO_FRETE"}, 12},
      {__LINE__, "Q_Item_Nota_Brisolet", {{"SEQUENCIAL_NOTA_SAIDA", Variant(11)}},
       {"CODIGO_PRODUTO", "DESCRICAO", "TOTAL_ITEM", "OBSERVACAO_CORPO", "TIPO_FRETE"}, 6},
      {__LINE__, "Q_Item_Nota_Geral", {{"SEQUENCIAL_NOTA_SAIDA", Variant(11)}},
       {"CODIGO_PRODUTO", "DESCRICAO", "TOTAL_ITEM", "TIPO_FRETE"}, 6},
      {__LINE__, "Q_Item_Nota_Zulmaret", {{"SEQUENCIAL_NOTA_SAIDA", Variant(31)}},
       {"CODIGO_GRUPO", "CODIGO_PRODUTO", "NOME_PRODUTO", "QUANTIDADE", "CODIGO_SITUACAO_TRIBUTARIA",
        "CODIGO_UNIDADE_MEDIDA", "PESO_LIQUIDO", "VALOR_UNITARIO", "VALOR_TOTAL_PRODUTO", "ALIQUOTA_ICMS",
        "ALIQUOTA_IPI", "VALOR_IPI"}, 7},
      {__LINE__, "Q_Item_Pedido", {{"seq_nota", Variant(12)}},
       {"ID_ITEM_SAIDA_PRODUTO", "CODIGO_PRODUTO", "NOME_PRODUTO", "NOME_LINHA", "CLASSIFICACAO_FISCAL",
        "CODIGO_SITUACAO_TRIBUTARIA", "CODIGO_UNIDADE_MEDIDA", "QUANTIDADE", "VALOR_UNITARIO",
        "VALOR_TOTAL_PRODUTO", "ALIQUOTA_ICMS", "OBSERVACAO_PRODUTO", "OBSERVACAO"}, 4},
      {__LINE__, "Q_Fatura", {{"Sequencial_Nota_Saida", Variant(11)}},
       {"numero_titulo", "data_vencimento", "valor"}, 2},
      {__LINE__, "Q_TituloNota", {{"Sequencial_Nota_Saida", Variant(11)}},
       {"numero_titulo", "valor_parcela", "vencimento"}, 2},
      {__LINE__, "Q_Observacao_MetodoC", {{"sequencial_nota_saida", Variant(11)}}, {"OBSERVACAO"}, 1},
      {__LINE__, "Q_ObservacaoZivuduru", {{"sequencial_nota_saida", Variant(21)}}, {"OBSERVACAO"}, 3},
      {__LINE__, "Q_Obs_Senquiro", {{"SEQUENCIAL_NOTA_SAIDA", Variant(12)}}, {"OBSERVACAO"}, 1},
      {__LINE__, "Q_Resumo", {{"Sequencial_nota_saida", Variant(11)}},
       {"BASE_CALCULO", "Aliquota", "IMPOSTO_DEBITADO", "CODIGO_NATUREZA_OPERACAO", "OBSERVACAO"}, 1},
      {__LINE__, "Q_VerificaZivuduru", {{"SEQUENCIAL_ROMANEIO", Variant(601)}}, {"QUANTIDADE"}, 1},
      {__LINE__, "Q_VerificaDistribuicao", {{"SEQUENCIAL_ROMANEIO", Variant(601)}}, {"QUANTIDADE"}, 1},
      {__LINE__, "Q_Impressao_Duplicata", {},
       {"sequencial_titulo_receber", "data_emissao", "numero_titulo", "data_vencimento", "desconto", "valor",
        "data_desconto", "sequencial_nota_saida", "nota_saida", "NOME_CLIENTE", "ENDERECO_CLIENTE",
        "CEP_CLIENTE", "CGC_CLIENTE", "INSCRICAO_ESTADUAL_CLIENTE", "CIDADE_CLIENTE", "UF_CLIENTE"}, 6},
      {__LINE__, "Q_Impressao_Duplicata_Senquiro", {},
       {"numero_titulo", "valor", "NOME_CLIENTE", "valor_duplicata", "valor_nota_saida", "mora_diaria",
        "tipo_pessoa", "endereco_cobranca", "praca_pagamento", "UF_Cobranca", "CEP_Cobranca"}, 6},
      {__LINE__, "Q_DuplicataSemTitulo", {}, {"numero_titulo", "valor", "NOME_CLIENTE"}, 0},
      {__LINE__, "Q_Titulo_Observacao", {{"SEQUENCIAL_TITULO_RECEBER", Variant(1)}}, {"OBSERVACAO"}, 1},
      {__LINE__, "Q_Frete", {{"SEQUENCIAL_NOTA_SAIDA", Variant(11)}, {"TIPO_FRETE", Variant("1")}},
       {"tipo_frete", "ALIQUOTA_ICMS", "FRETE"}, 1},
      {__LINE__, "Q_Parametros", {{"codigo_empresa", Variant(1)}},
       {"imprime_frete_nota", "utiliza_selo_fiscal", "percentual_base", "serie", "imprime_tipo_nota",
        "imprime_ipi_nota", "controla_numeracao_nota"}, 1},
      {__LINE__, "Q_PesoNota", {{"SEQUENCIAL_NOTA_SAIDA", Variant(11)}}, {"PESO_LIQUIDO", "PESO_BRUTO"}, 1},
      {__LINE__, "Q_PesquisaEmpresa", {{"SEQUENCIAL_NOTA_SAIDA", Variant(11)}}, {"UF_EMPRESA", "UF_NOTA"}, 1},
      {__LINE__, "Q_Nota_Farinha", {{"SEQUENCIAL_NOTA_SAIDA", Variant(11)}},
       {"TIPO_FRETE", "QUANTIDADE", "PESO_LIQUIDO", "VALOR_TOTAL"}, 1},
      {__LINE__, "Q_VerificaPauta", {{"Sequencial_Produto", Variant(1)}, {"Sequencial_Tabela_Preco", Variant(1)}},
       {"PRECO"}, 1},
      {__LINE__, "Q_VerificaReducao", {{"sequencial_pedido", Variant(1)}, {"sequencial_produto", Variant(1)}},
       {"ALIQUOTA", "ALIQUOTA_ICMS", "PERCENTUAL_REDUCAO_BASE"}, 1},
  };
  for (const QueryCase& k : cases) {
    // The trace carries the query's name as well as the row's line, since most failures below
    // would otherwise show just a column name.
    SCOPED_TRACE(::testing::Message() << "line " << k.line << ": " << k.query);
    // The cast gives null both when the form has no component of that name and when the component
    // is not a query, so one check covers the two cases.
    auto* query = dynamic_cast<TQuery*>(form_->FindComponent(k.query));
    // Fatal, because the lines below use the pointer. It ends the whole test, so the rows after it
    // are not tried.
    ASSERT_NE(nullptr, query);
    // Values are set before Open, which runs the statement with them.
    for (const auto& [name, value] : k.params) query->ParamByName(name)->SetValue(value);
    // Catches SQL the engine refuses and reports it under the name of the query.
    ASSERT_NO_THROW(query->Open());
    // FindField returns null for a missing column, where FieldByName would raise an error. With a
    // non-fatal check, a single run lists all the columns a query lacks.
    for (const std::string& column : k.columns) EXPECT_NE(nullptr, query->FindField(column)) << column;
    // A lower bound, so demo data added later for the same invoice does not break the row.
    EXPECT_LE(k.min_rows, query->RecordCount());
    query->Close();
  }
}

// Header columns of the Dravenko family and the other layouts of the family.
TEST_F(HostFormsTest, HeaderBaseTakesTheSelectionAndGivesEveryHeaderColumn) {
  // Inserted out of order on purpose of neither the filter nor the count: the subselect below
  // tests membership, so the order of these rows has no effect.
  SelectInvoices(*connection_, {21, 11, 12});
  SelectInvoices(*connection_, {31}, /*chave=*/5);  // another selection: not ours
  TQuery* q = form_->Q_Imprime_Nota;
  // Add appends to the text already there, so the query is emptied before the statement is put
  // together.
  q->SQL().Clear();
  q->SQL().Add(form_->SQLBaseImprimeNota);
  // The condition on CHAVE keeps out invoice 31, which was selected under 5. Without it the count
  // below would be 4.
  q->SQL().Add(" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)");
  // The second key settles the order among invoices that share a number or have none yet.
  q->SQL().Add(" ORDER BY NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA");
  q->Open();
  // An exact count guards both sides: an inner join would lose invoice 12, which has no carrier,
  // and a join matching several rows would repeat an invoice.
  EXPECT_EQ(3, q->RecordCount());
  const char* const columns[] = {
      "SEQUENCIAL_NOTA_SAIDA", "CODIGO_EMPRESA", "SEQUENCIAL_PEDIDO", "SEQUENCIAL_ROMANEIO", "SITUACAO",
      "SERIE_CATEGORIA", "ESPECIE_CATEGORIA", "DESCRICAO_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO",
      "NOME_CLIENTE", "TIPO_PESSOA", "CGC_CLIENTE", "INSCRICAO_ESTADUAL_CLIENTE", "ENDERECO_CLIENTE",
      "BAIRRO_CLIENTE", "CEP_CLIENTE", "CIDADE_CLIENTE", "FONE_CLIENTE", "UF_CLIENTE", "DATA_EMISSAO",
      "DATA_SAIDA", "HORA_SAIDA", "VALIDA_SUFRAMA", "SUFRAMA", "DATA_VALIDADE_SUFRAMA", "VALOR_TOTAL",
      "TOTAL_PRODUTOS", "BASE_ICMS", "IMPOSTO_ICMS", "BASE_ICMS_SUBSTITUICAO", "IMPOSTO_ICMS_SUBSTITUICAO",
      "FRETE", "DESPESAS_ACESSORIAS", "VALOR_TOTAL_IPI", "RAZAO_SOCIAL_TRANSPORTADORA", "TIPO_FRETE",
      "PLACA_VEICULO", "CGC_TRANSPORTADORA", "ENDERECO_TRANSPORTADORA", "CIDADE_TRANSPORTADORA",
      "UF_TRANSPORTADORA", "INSCRICAO_ESTADUAL_TRANSP", "QUANTIDADE_VOLUMES", "ESPECIE_VOLUMES", "MARCA",
      "PESO_BRUTO", "PESO_LIQUIDO", "NUMERO_PEDIDO", "NOTA_SAIDA", "SELO_FISCAL", "OBSERVACOES_CORPO",
      "OBSERVACOES", "OBSERVACAO_NOTA", "CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "CNPJ_CLIENTE",
      "REPRESENTANTE_FANTASIA", "PEDIDO_CLIENTE", "TIPO_TRANSPORTE", "VALOR_ICMS_FRETE",
      "CATEGORIA_PEDIDO_NOTA", "NUMERO_CONTRATO", "TIPO_PESSOA_TRANSP", "NOME_ENTIDADE_CLIENTE"};
  // Tests that the columns exist, whatever they hold. Values are checked below for two invoices
  // with contrasting data.
  for (const char* column : columns) EXPECT_NE(nullptr, q->FindField(column)) << column;

  // Invoice 11: a customer of company 1 in Palmas, freight CIF, carrier 1.
  ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_SAIDA", Variant(11)));
  // The field joins the customer's code and name, so a layout prints it without putting the two
  // together.
  EXPECT_EQ("1005 - Comercial de Alimentos Tocantins Ltda", q->FieldByName("NOME_CLIENTE")->AsString());
  EXPECT_EQ("Avenida JK, 1450", q->FieldByName("ENDERECO_CLIENTE")->AsString());
  EXPECT_EQ("1", q->FieldByName("TIPO_FRETE")->AsString());
  EXPECT_EQ("6101", q->FieldByName("CODIGO_NATUREZA_OPERACAO")->AsString());  // the layouts put the dot
  EXPECT_EQ("1", q->FieldByName("SERIE_CATEGORIA")->AsString());
  EXPECT_EQ("NF", q->FieldByName("ESPECIE_CATEGORIA")->AsString());
  // The date arrives as day/month/year text, ready to print.
  EXPECT_EQ("19/03/2024", q->FieldByName("DATA_EMISSAO")->AsString());
  // Checks the length alone: eight characters, as in hh:mm:ss.
  EXPECT_EQ(8u, q->FieldByName("HORA_SAIDA")->AsString().size());
  EXPECT_EQ("Transportes Rodoviários Cerrado Ltda", q->FieldByName("RAZAO_SOCIAL_TRANSPORTADORA")->AsString());
  // Invoice 12: customer without an address, no carrier (outer joins keep the row).
  ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_SAIDA", Variant(12)));
  // Tested for null and not for empty text, since a null field read as a string would look the
  // same as an empty one.
  EXPECT_TRUE(q->FieldByName("ENDERECO_CLIENTE")->IsNull());
  EXPECT_TRUE(q->FieldByName("RAZAO_SOCIAL_TRANSPORTADORA")->IsNull());
  EXPECT_EQ("2", q->FieldByName("TIPO_FRETE")->AsString());
}

// Item rows arrive as the layouts expect: products by code, then the text rows
// by kind (discounts, seal, body text, delivery place, SUFRAMA reliefs).
TEST_F(HostFormsTest, ItemRowsComeProductsFirstThenTextRowsByKind) {
  // An invoice and the text rows that must follow its products. Only the beginning of each text is
  // given, so long addresses need not be repeated in full.
  struct Expect {
    int line;
    int invoice;
    std::vector<std::string> descriptions_of_text_rows;  // prefixes, in order
  };
  // A text row's text is its DESCRICAO or its OBSERVACAO_CORPO (the other is null).
  const std::vector<Expect> cases = {
      {__LINE__, 11, {"NUMERO DO LACRE..........:  BD-0045871", "Mercadoria refrigerada"}},
      {__LINE__, 23, {"DESCONTO PROMOCIONAL.....:  2,00%"}},
      {__LINE__, 22, {"NUMERO DO LACRE", "ABATIMENTO ICMS SUFRAMA", "ICMS DISPENSADO", "ABATIMENTO PIS",
                      "ABATIMENTO COFINS"}},
      {__LINE__, 31, {"Entrega na loja", "LOCAL DE ENTREGA: Supermercados Pantanal - Loja Coxipó - Avenida",
                      "Coxipó - Cuiabá - CEP 78060-900 - MT"}},
      {__LINE__, 21, {"Pedido de compra", "Entregar em horário comercial", "LOCAL DE ENTREGA: Comercial Tocantins",
                      "Distrito Industrial - Palmas"}},
  };
  TQuery* q = form_->Q_Item_Nota;
  for (const Expect& e : cases) {
    SCOPED_TRACE(::testing::Message() << "line " << e.line);
    // The same query serves all the invoices, so it is closed before the parameter changes and
    // opened again to fetch the new rows.
    q->Close();
    q->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetValue(Variant(e.invoice));
    q->Open();
    // Starts empty, which sorts before any code, so the first product passes the order check.
    std::string last_code;
    std::vector<std::string> text_rows;
    for (q->First(); !q->Eof(); q->Next()) {
      // A null product code is what tells a text row from a product row.
      if (q->FieldByName("CODIGO_PRODUTO")->IsNull()) {
        // A null field reads as an empty string, so joining the two gives whichever one is filled.
        text_rows.push_back(q->FieldByName("DESCRICAO")->AsString() +
                            q->FieldByName("OBSERVACAO_CORPO")->AsString());
        continue;
      }
      // Fails as soon as a product follows a text row, because text_rows then already holds
      // something.
      EXPECT_TRUE(text_rows.empty()) << "product after a text row";
      const std::string code = q->FieldByName("CODIGO_PRODUTO")->AsString();
      // Codes are compared as text, so "10" would come before "9". Equal codes are allowed, since
      // a product may appear on more than one row.
      EXPECT_LE(last_code, code);
      last_code = code;
    }
    // Fatal, because the loop below indexes both lists by the same position. The rows found are
    // printed to show which one is extra or absent.
    ASSERT_EQ(e.descriptions_of_text_rows.size(), text_rows.size()) << ::testing::PrintToString(text_rows);
    // Each found text is cut to the length of the expected prefix. When it is shorter, substr
    // returns what there is and the comparison fails without an exception.
    for (size_t i = 0; i < text_rows.size(); ++i)
      EXPECT_EQ(e.descriptions_of_text_rows[i], text_rows[i].substr(0, e.descriptions_of_text_rows[i].size()));
  }
  // Invoice 22 (SUFRAMA customer): the relief values come in DESCONTO_SUFRAMA.
  q->Close();
  // The loop above left the query on invoice 21, so it is opened again for 22.
  q->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetValue(Variant(22));
  q->Open();
  // The relief rows sort to the end, so the last row is one of them: for invoice 22 it is the
  // COFINS relief that closes the list above.
  q->Last();
  EXPECT_GT(q->FieldByName("DESCONTO_SUFRAMA")->AsFloat(), 0.0);
  EXPECT_EQ("2", q->FieldByName("TIPO_FRETE")->AsString());
}

TEST_F(HostFormsTest, LooseInvoiceFormQueriesOpen) {
  // A local object with no owner, destroyed at the end of the test and so before TearDown releases
  // the session it was given.
  TF_Nota_Avulsa avulsa(nullptr, *data_);
  EXPECT_EQ("F_Nota_Avulsa", avulsa.Name());
  // This form's selection goes under chave 3, apart from the 0 and 1 used for the delivery
  // invoices.
  SelectInvoices(*connection_, {51}, /*chave=*/3);
  avulsa.Q_Nota_Saida->ParamByName("codigo_empresa")->SetValue(Variant(1));
  // The count that follows is exact, so a loose invoice added to the demo data for company 1
  // changes it and belongs in the list below.
  avulsa.Q_Nota_Saida->Open();
  // 88, the certified loose invoices 901 and 902, the guides' 931 and 933,
  // the transport forms' 1401 and 1402, the text-file form's 1480 and 1481,
  // the Ostravel and Pellurin forms' 2201 to 2203, 2210, 2211 and 2230,
  // the numbering forms' 9323 and 9326, and the FennorisTrelluvon and
  // Zulmaret forms' five, and the Calvadin and Glendivar forms' seven (9351
  // to 9354, 9361 to 9363), and the Brisolet and Torvastel forms' 9251 to 9254.
  ASSERT_EQ(33, avulsa.Q_Nota_Saida->RecordCount());
  // The cursor is on the first row after Open, so this also fixes which invoice the form shows
  // first.
  EXPECT_EQ(88, avulsa.Q_Nota_Saida->FieldByName("NOTA_SAIDA")->AsInteger());
  avulsa.Q_Empresa->ParamByName("codigo_empresa")->SetValue(Variant(1));
  avulsa.Q_Empresa->Open();
  EXPECT_EQ("Rio Verde", avulsa.Q_Empresa->FieldByName("CIDADE")->AsString());
  EXPECT_NE(nullptr, avulsa.Q_Empresa->FindField("NOME_EMPRESA"));
  // No parameter is set here; the single row expected matches the one invoice selected above.
  avulsa.Q_NotaSaida->Open();
  ASSERT_EQ(1, avulsa.Q_NotaSaida->RecordCount());
  // Both detail queries take the invoice key under the same parameter name, and invoice 51 has two
  // rows in each.
  for (TQuery* detail : {avulsa.Q_Itens, avulsa.Q_Tributacao}) {
    detail->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetValue(Variant(51));
    detail->Open();
    EXPECT_EQ(2, detail->RecordCount()) << detail->Name();
  }
}

}  // namespace
}  // namespace hostforms_test
