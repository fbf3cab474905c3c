// The embedded schema: every table and column that the system's statements
// name exists in a fresh database, and those statements run for real through
// the Oracle dialect layer against the demo rows.
#include <string>
#include <vector>

#include "dbside_fixture.h"

namespace dbside_test {
namespace {

// One row of the name check: a table and the columns that must be selectable from it. Both texts
// are pasted into a SELECT as they stand, so a row must form valid SQL once joined.
struct TableColumns {
  // Filled with __LINE__ in each row, so a failed check points at the row of the list below and
  // not just at the loop that runs it.
  int line;
  // Owner and table joined by a dot. The check puts one pair of double quotes around the whole
  // text, so the engine sees a single identifier that contains a dot, not a schema followed by a
  // table.
  const char* table;
  // Goes into the SELECT unquoted, so a name with "#" in it has to bring its own double quotes, as
  // "USER#" does. Long lists are split over adjacent literals that the compiler joins: each piece
  // but the last must end in a comma, and the last must not, or the SELECT no longer parses.
  const char* columns;  // comma-separated, as the statements name them
};

// Tables and columns named by the statements of the print layouts, the
// database helpers and the base forms.
const std::vector<TableColumns> kNamedColumns = {
    {__LINE__, "KORVA.CONFIG_KORVA",
     "VALIDAR_ENDERECO_CLIENTE, UTILIZA_FOLHA_PAGAMENTO, CODIGO_PAIS_EMPRESA, CONTROLA_FORMULARIO, "
     "CALCULO_FATURAMENTO, APROVACAO_LIMITE_CREDITO, CODIGO_RE_FUNCIONARIO, VALIDAR_CNPJ_CPF, "
     "UTILIZA_TELEMARKETING, MASCARA_CPF, MASCARA_CNPJ, VALIDAR_INSCRICAO_ESTADUAL, "
     "IMPRESSAO_VENCIMENTO_FAT, UTILIZA_CONTROLE_CNPJ_TEMP"},
    {__LINE__, "KORVA.PREFERENCIA_USUARIO", "ID_PREFERENCIA_USUARIO, USERNAME, FORM, PREFERENCIA"},
    {__LINE__, "KORVA.PARAMETRO_LOG",
     "DATA_ALTERACAO, USUARIO, NOME_TABELA, CHAVE_TABELA, NOME_CAMPO, VALOR_ANTERIOR, VALOR_ATUAL"},
    {__LINE__, "KORVA.CACHE_CADASTRO", "CNPJ, UF, XML, DATA"},
    {__LINE__, "KORVA.KORVA_SESSION", "NAME, C_VALUE, N_VALUE"},
    {__LINE__, "KORVA.CLAUSULA_IN", "CHAVE, NUMERO"},
    {__LINE__, "KORVA_FIS.EMPRESA",
     "CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO, RAMO_ATIVIDADE, CGC, INSCRICAO_ESTADUAL, ENDERECO, "
     "BAIRRO, CIDADE, UF, CEP, FONE"},
    {__LINE__, "KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO",
     "CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO"},
    {__LINE__, "KORVA_FIS.CLASSIFICACAO_FISCAL", "ID_CLASSIFICACAO_FISCAL, CODIGO_CLASSIFICACAO"},
    {__LINE__, "KORVA_VEN.CATEGORIA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO, ATIVA, SERIE, ESPECIE"},
    {__LINE__, "KORVA_VEN.LAYOUT_EXP", "ID_LAYOUT_EXP, ATIVO"},
    {__LINE__, "KORVA_VEN.PARAMETROS",
     "CODIGO_EMPRESA, CONTROLA_NUMERACAO_NOTA, SERIE, IMPRIME_FRETE_NOTA, UTILIZA_SELO_FISCAL, "
     "PERCENTUAL_BASE, IMPRIME_TIPO_NOTA, IMPRIME_IPI_NOTA"},
    {__LINE__, "KORVA_MAT.NOTA_SAIDA",
     "SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, SITUACAO, SERIE, "
     "ESPECIE, CODIGO_CLIENTE, DATA_EMISSAO, DATA_SAIDA, SEQUENCIAL_CATEGORIA_PEDIDO, ORIGEM, "
     "ID_PROPRIEDADE_RURAL, QUANTIDADE_VOLUMES, TOTAL_PRODUTOS, VALOR_TOTAL"},
    {__LINE__, "KORVA_MAT.NOTA_SAIDA_SEQUENCIA", "CODIGO_EMPRESA, SEQUENCIA_NOTA"},
    {__LINE__, "KORVA_MAT.NOTA_SAIDA_DESCONTO", "SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR"},
    {__LINE__, "KORVA_VEN.PEDIDO", "SEQUENCIAL_PEDIDO, DATA_IMPRESSAO_NOTA"},
    {__LINE__, "KORVA_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO"},
    {__LINE__, "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
     "SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_TITULO_RECEBER, TITULO_ADIANTAMENTO"},
    {__LINE__, "KORVA_VEN.CONTA_CORRENTE_ENTIDADE", "SEQUENCIAL_NOTA_SAIDA, DOCUMENTO"},
    {__LINE__, "KORVA_VEN.DEVOLUCAO_CLIENTE",
     "ID_DEVOLUCAO_CLIENTE, SITUACAO, TIPO_NOTA, SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA_ENTRADA, "
     "OBSERVACAO"},
    {__LINE__, "KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA",
     "ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_SAIDA"},
    {__LINE__, "KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM",
     "ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA, SEQUENCIAL_PRODUTO, QUANTIDADE, "
     "VALOR_UNITARIO, CODIGO_ALMOXARIFADO, SEQUENCIAL_CONTA_CORRENTE, PESO, "
     "SEQUENCIAL_CONTA_CORRENTE_CANC"},
    {__LINE__, "KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE",
     "ID_DEVOLUCAO_CLIENTE_ITEM, SEQUENCIAL_CONTA_CORRENTE"},
    {__LINE__, "KORVA_VEN.CONTA_CORRENTE_PRODUTO", "SEQUENCIAL_CONTA_CORRENTE, DOCUMENTO"},
    {__LINE__, "KORVA_MAT.NOTA_ENTRADA",
     "OBSERVACOES, SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
     "ESPECIE, SERIE, DATA_ENTRADA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, DESCONTOS, FRETE, "
     "DESPESAS_ACESSORIAS, ESPECIE_VOLUMES, SITUACAO, TIPO_FRETE, SEQUENCIAL_LANCAMENTO, "
     "PESO_BRUTO, PESO_LIQUIDO, CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA"},
    {__LINE__, "KORVA_FIN.CLIENTE",
     "CODIGO_CLIENTE, SEQUENCIAL_MODELO_ROTULO, SEQUENCIAL_REGIAO_VENDA, NOME_FANTAZIA, ENDERECO, "
     "NUMERO, BAIRRO, UF, INSCRICAO_ESTADUAL, CIDADE, CEP, CGC, E_MAIL, FONE, FAX, CEP_COBRANCA, "
     "CIDADE_COBRANCA, CAIXA_POSTAL, ENDERECO_COBRANCA, NUMERO_COBRANCA, BAIRRO_COBRANCA, "
     "UF_COBRANCA, E_MAIL_COBRANCA, FONE_COBRANCA, FAX_COBRANCA, CAIXA_POSTAL_COBRANCA, "
     "TIPO_PESSOA, CGC_MATRIZ, CODIGO_CONTA_CONTABIL, SUFRAMA, LIMITE_CREDITO, ID_ENTIDADE, "
     "PONTO_REFERENCIA, SEQUENCIAL_TIPO_CLIENTE, RAZAO_SOCIAL"},
    {__LINE__, "KORVA_VEN.ENTIDADE", "ID_ENTIDADE, CODIGO_ENTIDADE, NOME, UF, CPF_CNPJ"},
    {__LINE__, "KORVA_FIN.TIPO_CLIENTE", "SEQUENCIAL_TIPO_CLIENTE, DESCRICAO"},
    {__LINE__, "KORVA_VEN.TRANSPORTADORA",
     "SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ENDERECO, NUMERO, BAIRRO, CIDADE, CEP, UF, CGC, "
     "INSCRICAO_ESTADUAL, TELEFONE, FAX, PLACA_VEICULO"},
    {__LINE__, "KORVA_MAT.NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO, NOME"},
    {__LINE__, "KORVA_VEN.PRODUTO",
     "SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, CODIGO_PRODUTO, DESCRICAO_FATURAMENTO, "
     "CLASSIFICACAO_FISCAL, EMBALAGEM, SEQUENCIAL_GRUPO_ICMS, CODIGO_MATERIAL, QUANTIDADE_CAIXA, "
     "ID_CLASSIFICACAO_FISCAL, SEQUENCIAL_LINHA, OBSERVACAO, ALIQUOTA_IPI"},
    {__LINE__, "KORVA_VEN.ITEM_SAIDA_PRODUTO",
     "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, DESCONTO"},
    {__LINE__, "KORVA_VEN.GRUPO_ICMS", "SEQUENCIAL_GRUPO_ICMS"},
    {__LINE__, "KORVA_VEN.ITEM_GRUPO_ICMS",
     "SEQUENCIAL_GRUPO_ICMS, DESTINO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_SITUACAO_TRIBUTARIA, "
     "OBSERVACAO, ALIQUOTA"},
    {__LINE__, "KORVA_MAT.ESTADO", "UF, CODIGO_REGIAO_UF"},
    {__LINE__, "KORVA_COOP.PROPRIEDADE_RURAL",
     "ID_PROPRIEDADE_RURAL, ENDERECO, BAIRRO, CIDADE, CEP, UF, INSCRICAO_PRODUTOR"},
    {__LINE__, "KORVA_AGR.PROPRIEDADE_RURAL",
     "ID_PROPRIEDADE_RURAL, NOME, ENDERECO, CIDADE, CEP, UF, INSCRICAO_ESTADUAL"},
    {__LINE__, "KORVA_MAT.MATERIAL",
     "CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, CODIGO_FAMILIA, CODIGO_GRUPO"},
    {__LINE__, "KORVA_MAT.FAMILIA", "CODIGO_FAMILIA"},
    {__LINE__, "KORVA_MAT.GRUPO", "CODIGO_FAMILIA, CODIGO_GRUPO"},
    {__LINE__, "KORVA_VEN.LINHA", "SEQUENCIAL_LINHA, DESCRICAO"},
    {__LINE__, "SYS.USER$", "NAME, \"USER#\", \"TYPE#\", PASSWORD, SALT, CTIME"},
    {__LINE__, "SYS.SYSAUTH$", "\"GRANTEE#\", \"PRIVILEGE#\", \"SEQUENCE#\""},
    {__LINE__, "SYS.SEQUENCES", "NAME, LAST_VALUE, INCREMENT_BY"},
};

// Adds nothing to DatabaseTest; it only gives these tests a suite name of their own. GoogleTest
// builds a new fixture object for each test, so no test may count on members set by another.
class SchemaTest : public DatabaseTest {};

// Checks names only. The database is opened without demo rows, and nothing here depends on the
// data or on the types of the columns.
TEST_F(SchemaTest, FreshDatabaseHasEveryNamedColumn) {
  auto c = Open(Database(/*demo_rows=*/false));
  for (const TableColumns& t : kNamedColumns) {
    // The trace lasts for one turn of the loop and is added to a failure reported in it, which is
    // how the failing row and table are found.
    SCOPED_TRACE(::testing::Message() << "line " << t.line << ": " << t.table);
    // LIMIT 0 makes the engine resolve the table and its columns without returning a row.
    // EXPECT_NO_THROW is not fatal, so after a bad table the loop goes on and one run reports the
    // other bad tables too.
    EXPECT_NO_THROW(c->Query(std::string("SELECT ") + t.columns + " FROM \"" + t.table + "\" LIMIT 0", {}));
  }
}

// The host's write-back block of a printed invoice: number, series and kind,
// the order's print date, the titles renumbered from their "-" on, the counter,
// the current account.
TEST_F(SchemaTest, InvoiceWriteBackBlockRunsOnTheDemoRows) {
  // Unlike the name check, this test needs the demo rows: the expected titles, counter and current
  // account below come from updating rows that are already there.
  auto c = Open(Database());
  // A title keeps its tail from the "-" on and gets the new number in front: with :nota = 1501, a
  // title ending in "-1" becomes "1501" || "-1" = "1501-1". Passing the full length to SUBSTR is
  // more than the tail holds, so it reads to the end. The NVL lets a title linked to the order but
  // to no invoice count as this invoice's, while one linked to another invoice is left alone. The
  // "<>" test passes over current account rows that already carry the number, and also those where
  // DOCUMENTO is NULL.
  const std::string block =
      "BEGIN\n"
      "  UPDATE /*PRG#4492*/ KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = :serie, ESPECIE = :especie,\n"
      "         NOTA_SAIDA = :nota WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;\n"
      "  UPDATE /*PRG#4492*/ KORVA_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE\n"
      "   WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido;\n"
      "  UPDATE /*PRG#4492*/ KORVA_FIN.TITULO_RECEBER T\n"
      "     SET T.NUMERO_TITULO = TO_CHAR(:nota) || SUBSTR(T.NUMERO_TITULO, KORVA.POS(T.NUMERO_TITULO, '-'), LENGTH(T.NUMERO_TITULO))\n"
      "   WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER\n"
      "            FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
      "           WHERE R.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
      "             AND NVL(R.SEQUENCIAL_NOTA_SAIDA, :sequencial_nota_saida) = :sequencial_nota_saida);\n"
      "  UPDATE /*PRG#4492*/ KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :nota\n"
      "   WHERE CODIGO_EMPRESA = :empresa;\n"
      "  UPDATE /*PRG#4492*/ KORVA_VEN.CONTA_CORRENTE_ENTIDADE SET DOCUMENTO = TO_CHAR(:nota)\n"
      "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND DOCUMENTO <> TO_CHAR(:nota);\n"
      "  COMMIT;\n"
      "END;";
  // Values are bound by name, with upper-case keys for names the block writes in lower case. A
  // name used several times, such as :nota, is given once. The number goes in as the double 1501.0
  // and TO_CHAR has to yield "1501", without decimals, for the checks below to hold.
  Ora(*c, block,
      {{"SERIE", Variant("1")}, {"ESPECIE", Variant("NF")}, {"NOTA", Variant(1501.0)},
       {"SEQUENCIAL_NOTA_SAIDA", Variant(1.0)}, {"SEQUENCIAL_PEDIDO", Variant(1.0)},
       {"EMPRESA", Variant(1.0)}});

  // The first connection would see its own changes even without the COMMIT in the block, so the
  // results are read through a second one.
  auto other = Open(Database());  // committed: another session sees it
  // These reads go straight to the engine with its quoted "OWNER.TABLE" names, not through the
  // Oracle layer. ORDER BY 1 sorts by the title number itself, which fixes which title is at index
  // 0 and which at index 1.
  const auto titles = other->Query(
      "SELECT \"NUMERO_TITULO\" FROM \"KORVA_FIN.TITULO_RECEBER\" WHERE \"SEQUENCIAL_TITULO_RECEBER\" IN (1, 2) ORDER BY 1", {});
  // Fatal on purpose of the next two lines: they index the rows without a bounds check, so the
  // test must stop here when the count is wrong.
  ASSERT_EQ(2u, titles.rows.size());
  EXPECT_EQ("1501-1", titles.rows[0][0].AsString());
  EXPECT_EQ("1501-2", titles.rows[1][0].AsString());
  EXPECT_EQ("I", Scalar(*other, "SELECT \"SITUACAO\" FROM \"KORVA_MAT.NOTA_SAIDA\" WHERE \"SEQUENCIAL_NOTA_SAIDA\" = 1").AsString());
  // The counter holds the number just used, not the next free one; the numbering query in the next
  // test adds the 1 when it reads.
  EXPECT_EQ(1501, Scalar(*other, "SELECT \"SEQUENCIA_NOTA\" FROM \"KORVA_MAT.NOTA_SAIDA_SEQUENCIA\" WHERE \"CODIGO_EMPRESA\" = 1").AsInteger());
  // The block writes SYSDATE, which differs on each run, so only the presence of a date can be
  // checked.
  EXPECT_FALSE(Scalar(*other, "SELECT \"DATA_IMPRESSAO_NOTA\" FROM \"KORVA_VEN.PEDIDO\" WHERE \"SEQUENCIAL_PEDIDO\" = 1").IsNull());
  EXPECT_EQ("1501", Scalar(*other, "SELECT \"DOCUMENTO\" FROM \"KORVA_VEN.CONTA_CORRENTE_ENTIDADE\" WHERE \"SEQUENCIAL_NOTA_SAIDA\" = 1").AsString());
  // The other order's titles are untouched.
  EXPECT_EQ("124-1", Scalar(*other, "SELECT \"NUMERO_TITULO\" FROM \"KORVA_FIN.TITULO_RECEBER\" WHERE \"SEQUENCIAL_TITULO_RECEBER\" = 3").AsString());
}

// Follows the order in which a number is drawn: lock the counter table, then read the highest
// number on the same connection. In Oracle an exclusive table lock lasts until the transaction
// ends, which keeps two sessions from reading the same maximum.
TEST_F(SchemaTest, NumberingLockAndNextNumber) {
  auto c = Open(Database());
  // No result is checked here; the step passes if the block runs without an exception. The block
  // has no COMMIT, which in Oracle would release the lock before the read.
  Ora(*c, "Begin \nlock table korva_mat.nota_saida_sequencia in exclusive mode; \nEnd; ");
  // An aggregate without GROUP BY gives one row even when no company matches, and its value is
  // then NULL. The row count therefore says little by itself; the value does: company 4 stands at
  // 8000, so 8000 + 1 = 8001.
  const auto next = Ora(*c,
                        "Select Max(sequencia_nota) + 1 proxima_nota \n  from korva_mat.nota_saida_sequencia \n where codigo_empresa = :empresa ",
                        {{"EMPRESA", Variant(4.0)}});
  ASSERT_EQ(1u, next.rows.rows.size());
  EXPECT_EQ(8001, next.rows.rows[0][0].AsInteger());
}

// The return header query selects through the session's CLAUSULA_IN and calls
// the stored tax functions of the entry invoice.
TEST_F(SchemaTest, ReturnHeaderQueryFindsTheSelectedReturn) {
  auto c = Open(Database());
  // Key 0 with number 1 is what the subquery at the end of the statement looks up, so it selects
  // the return whose ID is 1. The row is written and read over the same connection.
  c->Execute("INSERT INTO \"KORVA.CLAUSULA_IN\" (\"CHAVE\", \"NUMERO\") VALUES (0, 1)", {});
  // The tables marked (+) are outer joined: a return without a carrier, operation or client type
  // still gives a row, and the CASE then supplies 'O PROPRIO' as carrier. The entity, client and
  // entry invoice must exist or the row is lost. CONFIG_KORVA has no join condition, so each of
  // its rows would repeat the result; the single row expected below needs it to hold exactly one.
  // The checks read columns by position, so the order of the select list matters.
  const std::string sql =
      "SELECT DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE, NOTA_ENTRADA.CODIGO_EMPRESA,\n"
      "       ENTIDADE.CODIGO_ENTIDADE ||' - '|| ENTIDADE.NOME RAZAO_SOCIAL_CLIENTE,\n"
      "       (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA,\n"
      "       KORVA_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) CODIGO_NATUREZA_OPERACAO,\n"
      "       NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO,\n"
      "       KORVA_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS,\n"
      "       KORVA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) IMPOSTO_ICMS_SUBSTITUICAO\n"
      "  FROM KORVA.CONFIG_KORVA, KORVA_VEN.TRANSPORTADORA, KORVA_MAT.NATUREZA_OPERACAO,\n"
      "       KORVA_FIN.TIPO_CLIENTE, KORVA_VEN.ENTIDADE, KORVA_FIN.CLIENTE, KORVA_MAT.NOTA_ENTRADA ,\n"
      "       KORVA_VEN.DEVOLUCAO_CLIENTE \n"
      " WHERE TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA\n"
      "   AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = KORVA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)\n"
      "   AND TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+) = CLIENTE.SEQUENCIAL_TIPO_CLIENTE \n"
      "   AND ENTIDADE.ID_ENTIDADE   = CLIENTE.ID_ENTIDADE \n"
      "   AND CLIENTE.CODIGO_CLIENTE =  NOTA_ENTRADA.CODIGO_CLIENTE\n"
      "   AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = DEVOLUCAO_CLIENTE.SEQUENCIAL_NOTA_ENTRADA\n"
      "   AND DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE IN (select numero from korva.clausula_in where chave = 0)";
  const auto result = Ora(*c, sql);
  ASSERT_EQ(1u, result.rows.rows.size());
  const auto& row = result.rows.rows[0];
  EXPECT_EQ(1, row[0].AsInteger());
  EXPECT_EQ(2, row[1].AsInteger());
  // Code and name are joined by ||, so the code must turn into text as plain "1002".
  EXPECT_EQ("1002 - Casa de Carnes Santa Luzia Ltda", row[2].AsString());
  // This return has a carrier, so the ELSE branch of the CASE is the one checked. The accented
  // letters must come back byte for byte as written here.
  EXPECT_EQ("Transportes Rodoviários Cerrado Ltda", row[3].AsString());
  // The code comes from F_NATUREZA_OPERACAO, but the description after it comes from the table
  // joined through NATUREZA_DEVOLUCAO, so the two columns depend on different functions.
  EXPECT_EQ("1201", row[4].AsString());
  EXPECT_EQ("Devolução de venda de produção do estabelecimento", row[5].AsString());
  // Both tax amounts are zero for this return, so these two lines show that the stored functions
  // can be called inside the query, not how they add up amounts.
  EXPECT_EQ(0.0, row[6].AsFloat());
  EXPECT_EQ(0.0, row[7].AsFloat());
}

// The database helpers' statements: configuration, company, rights, role check.
TEST_F(SchemaTest, HelperStatementsRun) {
  auto c = Open(Database());
  // at() throws when the row or column is absent, so an empty result fails the test instead of
  // reading past the end. The first "rows" is the result set of the call, the second its list of
  // rows.
  EXPECT_EQ("METODO_A",
            Ora(*c, "SELECT calculo_faturamento FROM KORVA.CONFIG_KORVA").rows.rows.at(0).at(0).AsString());
  // A package function called without parentheses, as Oracle allows; it must be taken as a call
  // and not as a column. The session answers company 1 though this test sets none.
  EXPECT_EQ(1, Ora(*c, "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual").rows.rows.at(0).at(0).AsInteger());
  EXPECT_EQ("Frigorífico Boi Dourado Ltda",
            Ora(*c, "select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
                {{"EMPRESA", Variant(1.0)}}).rows.rows.at(0).at(0).AsString());
  // NVL turns a NULL right into 0, so the zeros expected below cover both a right that is not set
  // and one that is set to 0.
  const auto rights = Ora(*c,
      "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
      "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL");
  // at(0) also proves that the first row exists, which the unchecked rows[0] in the loop relies
  // on.
  ASSERT_EQ(3u, rights.rows.rows.at(0).size());
  for (const Variant& v : rights.rows.rows[0]) EXPECT_EQ(0, v.AsInteger());
  // Inside the subquery the second sys.user$ goes by its alias role, so user$.user# there means
  // the row of the outer query: the user being tested as grantee. USER limits the outer query to
  // the session's own name.
  const auto role = Ora(*c,
      "SELECT name USERNAME, user# USER_ID\n    FROM sys.user$\n"
      "    WHERE exists (select * from sys.sysauth$ privs, sys.user$ role\n"
      "                          where privs.grantee# = user$.user#\n"
      "                            and privs.privilege# = role.user#\n"
      "                            and role.name = :ROLE)\n      AND name = USER",
      {{"ROLE", Variant("KORVA_USER")}});
  EXPECT_TRUE(role.rows.rows.empty());  // the file owner holds no granted role
}

}  // namespace
}  // namespace dbside_test
