// The stored code on both engines, one table of cases: the C++ routines on
// SQLite, the PL/pgSQL of dbside/stored/*.sql on PostgreSQL, called through the
// dialect layer as the system calls them, on small tables made from Oracle DDL.
// Cases run in order on one session: a procedure's effect is read by the rows
// after it. Also the session tables and the session company, per session.
#include <string>
#include <vector>

#include "dbside/database_side.h"
#include "platform/rtl/exceptions.h"
#include "tests/oracle/run_fixture.h"

namespace {

// Runs each test once per engine on a schema that SetUp builds from nothing: Oracle DDL first,
// then the stored code, then the seed rows, all over conn_. The first test walks a table of Oracle
// statements and compares rows shown as text, or the start of an error message. The second opens
// more sessions on the same database and checks what each of them can see. Expected values are
// tied to the seed rows, so a change in one needs a matching change in the other.
class StoredCodeEngines : public OracleRun {
 protected:
  // The database side is installed before the base SetUp, so that the session used by the tests
  // already gets its tables. Whatever uses conn_ has to come after the base call.
  void SetUp() override {
    dbside::InstallDatabaseSide();  // every session gets its tables (and, on SQLite, the routines)
    OracleRun::SetUp();
    // A skip raised in the base SetUp only returns from that function. Without this check the code
    // below would go on and use a connection that may not be there.
    if (IsSkipped()) return;
    // Two details of the DDL are relied on later. The sequence starts at 500, which is why the
    // customer made from the pre-registration is expected with 500 as both ID_ENTIDADE and
    // CODIGO_ENTIDADE. SITUACAO defaults to 'P', and seed row 1 leaves it out, so that row is
    // pending and can be made effective once; it then reads 'E' and a second call is refused, as
    // is row 2, seeded with 'C'.
    for (const char* ddl : {
             "CREATE TABLE KORVA.DIREITO_FORMULARIO (USERNAME VARCHAR2(30) NOT NULL, FORM VARCHAR2(100) NOT NULL, "
             "NO_INSERT NUMBER, NO_UPDATE NUMBER, NO_DELETE NUMBER)",
             "CREATE TABLE KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL NUMBER NOT NULL, CODIGO_CONTA_PAI NUMBER)",
             "CREATE TABLE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA NUMBER, DESCRICAO_ERRO VARCHAR2(4000))",
             "CREATE TABLE KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO VARCHAR2(10) NOT NULL, NOME VARCHAR2(100))",
             "CREATE TABLE KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA NUMBER NOT NULL, SEQUENCIAL_PEDIDO NUMBER, "
             "CODIGO_NATUREZA_OPERACAO VARCHAR2(10), BASE_ICMS NUMBER(15,2), VALOR_ICMS NUMBER(15,2), VALOR_IPI NUMBER(15,2))",
             "CREATE TABLE KORVA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_NOTA_SAIDA NUMBER, ALIQUOTA_ICMS NUMBER(7,4))",
             "CREATE TABLE KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO NUMBER, NUMERO_CONTRATO VARCHAR2(20))",
             "CREATE TABLE KORVA_FIN.INDICE_VALOR (CODIGO_INDICE NUMBER NOT NULL, DATA DATE NOT NULL, VALOR NUMBER(15,6))",
             "CREATE TABLE KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA NUMBER NOT NULL, CODIGO_NATUREZA_OPERACAO VARCHAR2(10), "
             "CODIGO_NATUREZA_DEVOLUCAO VARCHAR2(10), ALIQUOTA_ICMS NUMBER(7,4), BASE_ICMS NUMBER(15,2), "
             "VALOR_ICMS NUMBER(15,2), VALOR_IPI NUMBER(15,2), BASE_ICMS_SUBSTITUICAO NUMBER(15,2), "
             "VALOR_ICMS_SUBSTITUICAO NUMBER(15,2))",
             "CREATE TABLE KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (ID_DEVOLUCAO_CLIENTE_ITEM_LOTE NUMBER NOT NULL, "
             "ID_DEVOLUCAO_CLIENTE_ITEM NUMBER NOT NULL, NUMERO_LOTE VARCHAR2(20))",
             "CREATE TABLE KORVA_VEN.ENTIDADE (ID_ENTIDADE NUMBER NOT NULL, CODIGO_ENTIDADE NUMBER NOT NULL, "
             "NOME VARCHAR2(100) NOT NULL, FANTASIA VARCHAR2(60), TIPO_ENTIDADE CHAR(1), CPF_CNPJ VARCHAR2(20), "
             "RG_INSCRICAO VARCHAR2(20), INSCRICAO_MUNICIPAL VARCHAR2(20), ENDERECO VARCHAR2(100), NUMERO VARCHAR2(10), "
             "COMPLEMENTO_ENDERECO VARCHAR2(60), BAIRRO VARCHAR2(60), CIDADE VARCHAR2(60), CEP VARCHAR2(10), UF CHAR(2), "
             "ID_PAIS NUMBER, E_MAIL VARCHAR2(100), CAIXA_POSTAL VARCHAR2(10), FONE VARCHAR2(20), FAX VARCHAR2(20), "
             "CELULAR VARCHAR2(20), CONTATO VARCHAR2(60), DATA_NASCIMENTO DATE, DATA_CADASTRO DATE, "
             "ATIVA NUMBER DEFAULT 1, OBSERVACAO VARCHAR2(500))",
             "CREATE TABLE KORVA_VEN.ENTIDADE_PRE_CADASTRO (ID_ENTIDADE_PRE_CADASTRO NUMBER NOT NULL, ID_ENTIDADE NUMBER, "
             "RAZAO_SOCIAL VARCHAR2(100) NOT NULL, FANTASIA VARCHAR2(60), ENDERECO VARCHAR2(100), "
             "ENDERECO_NUMERO VARCHAR2(10), ENDERECO_COMPLEMENTO VARCHAR2(60), ENDERECO_BAIRRO VARCHAR2(60), "
             "CIDADE VARCHAR2(60), CEP VARCHAR2(10), UF CHAR(2), ID_PAIS NUMBER, E_MAIL VARCHAR2(100), "
             "CAIXA_POSTAL VARCHAR2(10), FONE VARCHAR2(20), FAX VARCHAR2(20), CELULAR VARCHAR2(20), "
             "CONTATO VARCHAR2(60), TIPO_ENTIDADE CHAR(1), CPF_CNPJ VARCHAR2(20), RG_INSCRICAO VARCHAR2(20), "
             "INSCRICAO_MUNICIPAL VARCHAR2(20), DATA_NASCIMENTO DATE, OBSERVACAO VARCHAR2(500), "
             "SITUACAO CHAR(1) DEFAULT 'P' NOT NULL, DATA_EFETIVACAO DATE, USUARIO_CRIACAO_EFETIVA VARCHAR2(30))",
             "CREATE SEQUENCE KORVA_VEN.SQ_ENTIDADE START WITH 500",
         }) {
      Ddl(ddl);
    }
    // The tables exist by now and are still empty; the seed rows below go in with the stored code
    // already in place.
    dbside::InstallStoredCode(*conn_);
    // The rows are picked for their edges. Account 1 has two children, so POSSUI_FILHOS gives 2.
    // Invoice 2 has NULL amounts, which read as 0, while an invoice that does not exist reads as
    // NULL. Entry invoice 2 has no return code, so its own '1.202' is expected. Lots 3 to 6 hold
    // L-09, L-07, L-09 and NULL, which must give "L-09, L-07": no repeat and no gap. JOAO's row,
    // all ones, would show up if the rights were not filtered by user.
    for (const char* row : {
             "INTO KORVA.DIREITO_FORMULARIO VALUES ('ANA', '*', 1, 0, NULL)",
             "INTO KORVA.DIREITO_FORMULARIO VALUES ('ANA', 'F_ENTIDADE2', 0, 1, 1)",
             "INTO KORVA.DIREITO_FORMULARIO VALUES ('JOAO', '*', 1, 1, 1)",
             "INTO KORVA_FIS.CONTA_CONTABIL VALUES (1, NULL)",
             "INTO KORVA_FIS.CONTA_CONTABIL VALUES (2, 1)",
             "INTO KORVA_FIS.CONTA_CONTABIL VALUES (3, 1)",
             "INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES (1, 'Conta sem parametrização')",
             "INTO KORVA_MAT.NATUREZA_OPERACAO VALUES ('5.101', 'VENDA DE PRODUÇÃO')",
             "INTO KORVA_MAT.NOTA_SAIDA VALUES (1, 10, '5.101', 1000, 180, NULL)",
             "INTO KORVA_MAT.NOTA_SAIDA VALUES (2, NULL, NULL, NULL, NULL, 5.5)",
             "INTO KORVA_VEN.ITEM_SAIDA_PRODUTO VALUES (1, 12)",
             "INTO KORVA_VEN.ITEM_SAIDA_PRODUTO VALUES (1, 18)",
             "INTO KORVA_VEN.PEDIDO VALUES (10, 'CT-2023/9')",
             "INTO KORVA_FIN.INDICE_VALOR VALUES (7, TO_DATE('01/03/2023', 'DD/MM/YYYY'), 1.5)",
             "INTO KORVA_FIN.INDICE_VALOR VALUES (7, TO_DATE('15/03/2023 06:00', 'DD/MM/YYYY HH24:MI'), 1.75)",
             "INTO KORVA_FIN.INDICE_VALOR VALUES (7, TO_DATE('16/03/2023', 'DD/MM/YYYY'), 2)",
             "INTO KORVA_MAT.NOTA_ENTRADA VALUES (1, '1.201', '2.201', 12, 129, 15.48, NULL, 140, 1.32)",
             "INTO KORVA_MAT.NOTA_ENTRADA VALUES (2, '1.202', NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
             "INTO KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE VALUES (3, 1, 'L-09')",
             "INTO KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE VALUES (4, 1, 'L-07')",
             "INTO KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE VALUES (5, 1, 'L-09')",
             "INTO KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE VALUES (6, 1, NULL)",
             "INTO KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE VALUES (7, 2, NULL)",
             "INTO KORVA_VEN.ENTIDADE_PRE_CADASTRO (ID_ENTIDADE_PRE_CADASTRO, RAZAO_SOCIAL, ENDERECO_NUMERO, "
             "ENDERECO_COMPLEMENTO, UF, TIPO_ENTIDADE, CPF_CNPJ, DATA_NASCIMENTO) VALUES (1, 'Casa de Carnes Ltda', "
             "'12A', 'Sala 3', 'GO', 'J', '11.222.333/0001-81', TO_DATE('02/01/1990', 'DD/MM/YYYY'))",
             "INTO KORVA_VEN.ENTIDADE_PRE_CADASTRO (ID_ENTIDADE_PRE_CADASTRO, RAZAO_SOCIAL, SITUACAO) "
             "VALUES (2, 'Cancelada', 'C')",
         }) {
      // The seed strings start at INTO; the verb is added here. Run takes them as Oracle text, so
      // TO_DATE in a row is translated for the engine in use.
      Run(std::string("INSERT ") + row);
    }
  }
};

// One statement with its binds and the outcome expected on both engines: either rows or an error,
// never both. With error left empty the statement must succeed.
struct StoredCase {
  // Filled with __LINE__ and shown in the failure trace, since the whole table runs inside one
  // test and a bare failure would not tell which case it was.
  int line;
  // Oracle text, translated for each engine when it runs; it is never written in the engine's own
  // dialect.
  std::string oracle;
  Params params;
  // One string per row, columns joined by '|' and a null shown as NULL. So {"NULL|NULL"} is one
  // row of two nulls, while {} means no row at all, as for a block or an UPDATE.
  std::vector<std::string> rows;
  std::string error = {};  // the message's start when the case must fail
};

// The fraction is the time of day: 45000.25 is 06:00 and 45000.2 is 04:48. With index 7 seeded at
// 01/03 (1.5), 15/03 06:00 (1.75) and 16/03 (2), VALOR_INDICE must take the latest value not after
// the date: 1.75 at exactly 06:00, 1.5 at 04:48, and NULL for 44900, which lies before the first
// row.
Variant Date(double days) { return Variant::FromDate(days); }  // 45000 = 15/03/2023 00:00

// The cases share one session, so their order matters. SET_EMPRESA(4) is read back as 4, a refused
// 'x' leaves the 4 in place, and NULL is accepted and then read as NULL. A case added in between
// must leave the company, the form and the rows as the next ones expect them. The pre-registration
// cases expect the user ANA and the time 15/03/2023 06:00 as constants, so they hold only while
// the session reports that user and that clock.
TEST_P(StoredCodeEngines, SameResultsOnBothEngines) {
  // Read four times as the state changes, always in the order insert, update, delete. The '*' row
  // (1, 0, NULL) gives 1|0|0; form F_ENTIDADE2 has its own row and gives 0|1|1; F_OUTRO has none
  // and falls back to 1|0|0; after the UPDATE the '*' row is (NULL, 0, 1) and gives 0|0|1.
  const std::string rights =
      "SELECT korva.pkg_korva.get_NO_INSERT, korva.pkg_korva.get_NO_UPDATE, korva.pkg_korva.get_NO_DELETE FROM DUAL";
  // Some expected values need working out. POS counts characters, not bytes, so the dash in
  // 'Ação-1' is at 5. When nothing is found it gives the length plus one: 4 for '123', so SUBSTR
  // yields nothing and '457' stands alone. The check digit of '12345' agrees with weights 2 to 6
  // from the right: 10+12+12+10+6 = 50, remainder 6, 11-6 = 5. For 'R-6' the sum is 12, remainder
  // 1, and the resulting 10 becomes 0. Short documents are padded with zeros on the left: 8001234
  // becomes 00.000.008/0012-34.
  const std::vector<StoredCase> cases = {
      // error wording
      {__LINE__, "SELECT KORVA.PKG_ERRO.MENSAGEM_ERRO(:m) FROM DUAL",
       {{"M", Variant("ORA-00001: unique constraint (KORVA_MAT.MAT0148_0005) violated")}},
       {"Registro duplicado. Já existe um registro com estes dados (KORVA_MAT.MAT0148_0005)."}},
      {__LINE__, "SELECT KORVA.PKG_ERRO.MENSAGEM_ERRO(:m) FROM DUAL",
       {{"M", Variant("ORA-01400: cannot insert NULL into (\"KORVA_VEN\".\"ENTIDADE\".\"NOME\")")}},
       {"Campo obrigatório não informado: KORVA_VEN.ENTIDADE.NOME."}},
      {__LINE__, "SELECT KORVA.PKG_ERRO.MENSAGEM_ERRO(:m) FROM DUAL",
       {{"M", Variant("ORA-06512: at line 3\nORA-20001: Limite de crédito excedido\nORA-06512: at line 9")}},
       {"Limite de crédito excedido"}},
      {__LINE__, "SELECT KORVA.PKG_ERRO.MENSAGEM_ERRO(:m) FROM DUAL",
       {{"M", Variant("ORA-20001:\nORA-02292 sem detalhe")}},  // an own error with no text: the next code
       {"Este registro possui dependentes e não pode ser excluído."}},
      {__LINE__, "SELECT KORVA.PKG_ERRO.MENSAGEM_ERRO(:m) FROM DUAL",
       {{"M", Variant("ORA-0094 curto; ORA-00942: table or view does not exist")}},
       {"ORA-0094 curto; ORA-00942: table or view does not exist"}},
      {__LINE__, "SELECT KORVA.PKG_ERRO.MENSAGEM_ERRO(NULL) FROM DUAL", {}, {"NULL"}},
      // texts and documents
      {__LINE__, "SELECT KORVA.POS('Ação-1', '-'), KORVA.POS('1234', '-'), KORVA.POS(NULL, '-'), "
                 "'457' || SUBSTR('123', KORVA.POS('123', '-'), LENGTH('123')) FROM DUAL",
       {}, {"5|5|NULL|457"}},
      {__LINE__, "SELECT KORVA.SO_NUMERO(:t), KORVA.SO_NUMERO('sem dígitos') FROM DUAL",
       {{"T", Variant("11.222.333/0001-81")}}, {"11222333000181|NULL"}},
      {__LINE__, "SELECT KORVA_MAT.CNPJ('11.222.333/0001-81'), KORVA_MAT.CNPJ('11.222.333/0001-82'), "
                 "KORVA_MAT.CNPJ('12.ABC.345/01DE-35'), KORVA_MAT.CNPJ('12.abc.345/01de-35'), "
                 "KORVA_MAT.CNPJ('529.982.247-25'), KORVA_MAT.CNPJ('111.111.111-11'), KORVA_MAT.CNPJ('1122233300018'), "
                 "KORVA_MAT.CNPJ('11 222 333 0001 81'), KORVA_MAT.CNPJ('Ç1222333000181'), KORVA_MAT.CNPJ(NULL) FROM DUAL",
       {}, {"S|N|S|N|S|N|N|N|N|N"}},
      {__LINE__, "SELECT KORVA.FORMATA_CNPJ('12abc34501de35'), KORVA.FORMATA_CNPJ('1222333000181'), "
                 "KORVA.FORMATA_CPF('529.982.247-25'), KORVA.FORMATA_CPF('123'), KORVA.FORMATA_CPF('sem'), "
                 "KORVA.FORMATA_CPF('123456789012') FROM DUAL",
       {}, {"12.ABC.345/01DE-35|01.222.333/0001-81|529.982.247-25|000.000.001-23|sem|123456789012"}},
      {__LINE__, "SELECT KORVA.FORMATA_RG_INSCRICAO(' 123456789 ', 'J', 'go'), "
                 "KORVA.FORMATA_RG_INSCRICAO('123456789012', 'J', 'SP'), KORVA.FORMATA_RG_INSCRICAO('123456789', 'F', 'GO'), "
                 "KORVA.FORMATA_RG_INSCRICAO('ISENTO', 'J', 'GO'), KORVA.FORMATA_RG_INSCRICAO('12345678', 'J', 'GO'), "
                 "KORVA.FORMATA_RG_INSCRICAO(NULL, 'J', 'GO'), KORVA.FORMATA_RG_INSCRICAO('123456789', 'J', NULL) FROM DUAL",
       {}, {"12.345.678-9|123.456.789.012|123456789|ISENTO|12345678|NULL|123456789"}},
      // a number where a text is declared: converted, as Oracle does
      {__LINE__, "SELECT KORVA.SO_NUMERO(:numero), KORVA.FORMATA_RG_INSCRICAO(:inscricao, 'J', 'GO'), "
                 "KORVA.FORMATA_RG_INSCRICAO(123456789, 'J', :uf), KORVA.FORMATA_CNPJ(:numero), "
                 "KORVA.POS(:numero, 2), KORVA_VEN.PKG_ENTIDADE.PA_CALCULAR_DV_11_A(12345) FROM DUAL",
       {{"NUMERO", Variant(8001234.0)}, {"INSCRICAO", Variant(123456789.0)}, {"UF", Variant("GO")}},
       {"8001234|12.345.678-9|12.345.678-9|00.000.008/0012-34|5|5"}},
      {__LINE__, "SELECT KORVA_VEN.PKG_ENTIDADE.PA_CALCULAR_DV_11_A('12345'), "
                 "KORVA_VEN.PKG_ENTIDADE.PA_CALCULAR_DV_11_A('R-6'), "
                 "KORVA_VEN.PKG_ENTIDADE.PA_CALCULAR_DV_11_A('sem') FROM DUAL",
       {}, {"5|0|0"}},
      // accounts and invoices
      {__LINE__, "SELECT KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(1), KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(2), "
                 "KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(NULL) FROM DUAL",
       {}, {"2|0|0"}},
      {__LINE__, "SELECT N.SEQUENCIAL_NOTA_SAIDA, KORVA_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA), "
                 "KORVA_VEN.DESCRICAO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA), KORVA_FIS.ALIQUOTA_ICMS(N.SEQUENCIAL_NOTA_SAIDA), "
                 "KORVA_FIS.BASE_ICMS(N.SEQUENCIAL_NOTA_SAIDA), KORVA_FIS.VALOR_ICMS(N.SEQUENCIAL_NOTA_SAIDA), "
                 "KORVA_FIS.VALOR_IPI(N.SEQUENCIAL_NOTA_SAIDA), KORVA_PCP.NUMERO_CONTRATO(N.SEQUENCIAL_NOTA_SAIDA) "
                 "FROM KORVA_MAT.NOTA_SAIDA N ORDER BY 1",
       {}, {"1|5101|VENDA DE PRODUÇÃO|18|1000|180|0|CT-2023/9", "2|NULL|NULL|NULL|0|0|5.5|NULL"}},
      {__LINE__, "SELECT KORVA_FIS.BASE_ICMS(:n), KORVA_PCP.NUMERO_CONTRATO(:n) FROM DUAL", {{"N", Variant(99)}},
       {"NULL|NULL"}},
      {__LINE__, "SELECT KORVA_FIS.BASE_ICMS(:n) FROM DUAL", {{"N", Variant("1")}}, {"1000"}},  // text read as a number
      {__LINE__, "SELECT KORVA_FIS.BASE_ICMS(:n) FROM DUAL", {{"N", Variant("um")}}, {}, "ORA-01722"},
      {__LINE__, "SELECT KORVA_FIN.VALOR_INDICE(7, :d), KORVA_FIN.VALOR_INDICE(7, :e), KORVA_FIN.VALOR_INDICE(7, :f), "
                 "KORVA_FIN.VALOR_INDICE(8, :e) FROM DUAL",
       {{"D", Date(45000.25)}, {"E", Date(45000.2)}, {"F", Date(44900)}}, {"1.75|1.5|NULL|NULL"}},
      // returns
      {__LINE__, "SELECT KORVA_MAT.F_NATUREZA_OPERACAO(:n), KORVA_MAT.NATUREZA_DEVOLUCAO(:n), KORVA_MAT.F_ALIQUOTA_ICMS(:n), "
                 "KORVA_MAT.F_BASE_ICMS(:n), KORVA_MAT.F_VALOR_ICMS(:n), KORVA_MAT.F_VALOR_IPI(:n), "
                 "KORVA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR(:n), KORVA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR(:n) FROM DUAL",
       {{"N", Variant(1.0)}}, {"1201|2.201|12|129|15.48|0|140|1.32"}},
      {__LINE__, "SELECT KORVA_MAT.NATUREZA_DEVOLUCAO(2), KORVA_MAT.F_BASE_ICMS(2), KORVA_MAT.F_BASE_ICMS(3) FROM DUAL",
       {}, {"1.202|0|NULL"}},
      {__LINE__, "SELECT korva_ven.pkg_devolucao_cliente_item.numero_lote(:id) FROM DUAL", {{"ID", Variant(1)}},
       {"L-09, L-07"}},
      {__LINE__, "SELECT korva_ven.pkg_devolucao_cliente_item.numero_lote(2), "
                 "korva_ven.pkg_devolucao_cliente_item.numero_lote(NULL) FROM DUAL",
       {}, {"NULL|NULL"}},
      // the session's company and rights
      {__LINE__, "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual", {}, {"1"}},
      {__LINE__, "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;", {{"EMPRESA", Variant(4.0)}}, {}},
      {__LINE__, "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual", {}, {"4"}},
      {__LINE__, "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;", {{"EMPRESA", Variant("x")}}, {}, "ORA-01722"},
      {__LINE__, "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual", {}, {"4"}},  // kept
      {__LINE__, "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(NULL); END;", {}, {}},
      {__LINE__, "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual", {}, {"NULL"}},
      {__LINE__, rights, {}, {"1|0|0"}},  // no form: the '*' row (its NULL allows)
      {__LINE__, "BEGIN KORVA.PKG_KORVA.SET_FORMULARIO(:f); END;", {{"F", Variant("F_ENTIDADE2")}}, {}},
      {__LINE__, rights, {}, {"0|1|1"}},  // the form's own row wins
      {__LINE__, "BEGIN KORVA.PKG_KORVA.SET_FORMULARIO('F_OUTRO'); END;", {}, {}},
      {__LINE__, rights, {}, {"1|0|0"}},
      // a change of the rights shows in the next statement
      {__LINE__, "UPDATE KORVA.DIREITO_FORMULARIO SET NO_INSERT = NULL, NO_DELETE = 1 WHERE FORM = '*'", {}, {}},
      {__LINE__, rights, {}, {"0|0|1"}},
      {__LINE__, "BEGIN KORVA.SET_NLS_PARAMETERS; END;", {}, {}},
      // procedures that write
      {__LINE__, "BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;", {}, {}},
      {__LINE__, "SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO", {}, {"1"}},
      {__LINE__, "BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; END;", {}, {}},
      {__LINE__, "SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO", {}, {"0"}},
      {__LINE__, "BEGIN KORVA_VEN.PKG_ENTIDADE.efetivar_pre_cadastro_cliente(:ID); END;", {{"ID", Variant(1)}}, {}},
      {__LINE__, "SELECT ID_ENTIDADE, CODIGO_ENTIDADE, NOME, NUMERO, COMPLEMENTO_ENDERECO, UF, CPF_CNPJ, ATIVA, "
                 "TO_CHAR(DATA_NASCIMENTO, 'DD/MM/YYYY'), TO_CHAR(DATA_CADASTRO, 'DD/MM/YYYY HH24:MI') FROM KORVA_VEN.ENTIDADE",
       {}, {"500|500|Casa de Carnes Ltda|12A|Sala 3|GO|11.222.333/0001-81|1|02/01/1990|15/03/2023 06:00"}},
      {__LINE__, "SELECT SITUACAO, ID_ENTIDADE, USUARIO_CRIACAO_EFETIVA, TO_CHAR(DATA_EFETIVACAO, 'DD/MM/YYYY HH24:MI') "
                 "FROM KORVA_VEN.ENTIDADE_PRE_CADASTRO WHERE ID_ENTIDADE_PRE_CADASTRO = 1",
       {}, {"E|500|ANA|15/03/2023 06:00"}},
      {__LINE__, "BEGIN KORVA_VEN.PKG_ENTIDADE.efetivar_pre_cadastro_cliente(1); END;", {}, {},
       "ORA-20002: Somente um pré cadastro pendente pode ser efetivado."},
      {__LINE__, "BEGIN KORVA_VEN.PKG_ENTIDADE.efetivar_pre_cadastro_cliente(2); END;", {}, {},
       "ORA-20002: Somente um pré cadastro pendente pode ser efetivado."},
      {__LINE__, "BEGIN KORVA_VEN.PKG_ENTIDADE.efetivar_pre_cadastro_cliente(9); END;", {}, {},
       "ORA-20001: Pré cadastro não encontrado."},
      {__LINE__, "BEGIN KORVA_VEN.PKG_ENTIDADE.efetivar_pre_cadastro_cliente(:ID); END;", {{"ID", Variant::Null()}}, {},
       "ORA-20001: Pré cadastro não informado."},
      {__LINE__, "SELECT COUNT(*) FROM KORVA_VEN.ENTIDADE", {}, {"1"}},  // the refused calls left nothing
  };
  // Failures in this loop are not fatal, so the remaining cases still run. Because later cases
  // read what earlier ones did, one broken procedure can bring down several; look at the first
  // failure reported.
  for (const StoredCase& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    // Only EDatabaseError counts as a refusal by the database. An exception of another type leaves
    // the loop and ends the test, even for a case that expects an error.
    try {
      // Translates and runs the statement on conn_, the same session for each case, and gives the
      // rows back in the text form of StoredCase::rows.
      const std::vector<std::string> rows = Rows(c.oracle, c.params);
      // Reached only when the statement did not throw, so a case that names an error has already
      // failed, whatever rows came back.
      if (!c.error.empty()) ADD_FAILURE() << "ran without error";
      else EXPECT_EQ(rows, c.rows);
    } catch (const EDatabaseError& e) {
      // Only the start of the message is compared: "ORA-01722" checks nine characters, and the
      // text after them may differ between engines. A message shorter than the expected start
      // gives a shorter substr and so a mismatch, not an exception. The full message is printed
      // either way.
      if (c.error.empty()) ADD_FAILURE() << e.Message;
      else EXPECT_EQ(e.Message.substr(0, c.error.size()), c.error) << e.Message;
    }
  }
}

// Two sessions on one database: each reads and changes only its own rows of
// the session tables, which end with it; the company is per session too.
TEST_P(StoredCodeEngines, SessionStateIsPrivateToEachSession) {
  // Opened before anything is written, so its empty view later is not due to having connected too
  // early or too late: both sessions are live while conn_ inserts.
  auto other = db_->Open();
  // Rows always works on conn_; this counts on whichever connection it is given, translating with
  // that connection's own catalog and dialect. The count comes back as text, hence "3" and not 3
  // in the checks.
  const auto count = [this](db::Connection& c, const std::string& table) {
    auto program = oracle::Translate("SELECT COUNT(*) FROM " + table, c.GetCatalog(), c.Dialect());
    return ShowValue(oracle::Run(*program, c, {}).rows.rows.at(0).at(0));
  };
  // Hands back the whole result, not just text, because the checks below need rows_affected as
  // well as the rows.
  const auto run = [](db::Connection& c, const std::string& text, const Params& params = {}) {
    auto program = oracle::Translate(text, c.GetCatalog(), c.Dialect());
    return oracle::Run(*program, c, params);
  };
  // N_VALUE runs against the insertion order: the password is written first with 3, the user name
  // second with 2. Only a real ORDER BY can then give the expected sequence.
  run(*conn_, "INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:1, :2, :3)",
      {{"1", Variant("*BDE*PASSWORD")}, {"2", Variant("segredo")}, {"3", Variant(3)}});
  run(*conn_, "INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*USER NAME', 'MARIA', 2)");
  // Its N_VALUE of 1 would put it first in the ordered reading if the '*BDE*%' filter failed to
  // drop it.
  run(*conn_, "INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('OUTRO', 'x', 1)");
  // The 8 goes in twice on purpose: the table must accept and keep duplicates, and the counts and
  // updates below include both.
  for (int numero : {7, 8, 8}) run(*conn_, "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :n)", {{"N", Variant(numero)}});
  // A second key, so that the statements limited to CHAVE 0 have a row they must leave alone.
  run(*conn_, "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 9)");
  // Same key as the rows of conn_. If the sessions shared the table, this row would raise the
  // count of 4 and the affected rows of 3 below.
  run(*other, "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 1)");

  EXPECT_EQ(count(*conn_, "KORVA.KORVA_SESSION"), "3");
  EXPECT_EQ(count(*other, "KORVA.KORVA_SESSION"), "0");
  // Three rows under key 0 (7, 8, 8) and one under key 2 (9).
  EXPECT_EQ(count(*conn_, "KORVA.CLAUSULA_IN"), "4");
  EXPECT_EQ(count(*other, "KORVA.CLAUSULA_IN"), "1");

  // the library's reading, the selection as the layouts use it, the deletes
  EXPECT_EQ(Rows("select * from korva.korva_session where name like '*BDE*%' order by n_value"),
            (std::vector<std::string>{"*BDE*USER NAME|MARIA|2", "*BDE*PASSWORD|segredo|3"}));
  // The same session table is used twice in one statement. The inner SELECT returns 7, 8, 8, but
  // IN only tests membership, so each outer row appears once: 17, 18, 18. The 9 of key 2 is not in
  // the list and drops out.
  EXPECT_EQ(Rows("SELECT 10 + NUMERO FROM KORVA.CLAUSULA_IN WHERE NUMERO IN "
                 "(SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) ORDER BY 1"),
            (std::vector<std::string>{"17", "18", "18"}));
  // Both copies of the 8 count, which makes three rows. The count has to be that of the session's
  // own rows: the other session also has one under key 0.
  EXPECT_EQ(run(*conn_, "UPDATE KORVA.CLAUSULA_IN SET NUMERO = NUMERO + 1 WHERE CHAVE = 0").rows_affected, 3);
  // 7, 8, 8 plus one each. The 9 under key 2 is not a third 9 here, because of the filter.
  EXPECT_EQ(Rows("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY 1"),
            (std::vector<std::string>{"8", "9", "9"}));
  // Key 1 has no rows and adds nothing, so the three rows of key 0 are the whole count; the row of
  // key 2 stays for the check below.
  EXPECT_EQ(run(*conn_, "DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE IN (0, 1)").rows_affected, 3);
  // The Oracle form without FROM, and in lower case, must reach the same session table as the
  // inserts above.
  run(*conn_, "delete korva.korva_session where name like '*BDE*%'");
  // Gathers what is left in both tables at once: the row outside the '*BDE*' names and the row of
  // key 2. TO_CHAR makes the number a text, so that the two halves of the UNION ALL have the same
  // type.
  EXPECT_EQ(Rows("SELECT NAME FROM KORVA.KORVA_SESSION UNION ALL SELECT TO_CHAR(NUMERO) FROM KORVA.CLAUSULA_IN"),
            (std::vector<std::string>{"OUTRO", "9"}));
  // The DELETE above covered key 0, which this row has too; it survives because it belongs to the
  // other session.
  EXPECT_EQ(count(*other, "KORVA.CLAUSULA_IN"), "1");

  // Changes the company of conn_ only. The other session never set one, so it must still read the
  // starting value, 1.
  run(*conn_, "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;", {{"EMPRESA", Variant(4.0)}});
  const std::string company = "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual";
  // Set as 4.0 and expected as "4": the value is shown without decimals.
  EXPECT_EQ(ShowValue(run(*conn_, company).rows.rows.at(0).at(0)), "4");
  EXPECT_EQ(ShowValue(run(*other, company).rows.rows.at(0).at(0)), "1");

  // nothing outlives the session that wrote it
  conn_.reset();
  // Connects after conn_ has been closed but while the other session still holds its row under key
  // 0. The zero counts therefore cover both cases: rows of a session that has ended and rows of
  // one that is still open.
  auto later = db_->Open();
  EXPECT_EQ(count(*later, "KORVA.KORVA_SESSION"), "0");
  EXPECT_EQ(count(*later, "KORVA.CLAUSULA_IN"), "0");
}

// The TEST_P bodies above run only through this line, once for each entry of engines::kEngines.
// EngineCaseName supplies the suffix that tells the runs apart in the test names.
INSTANTIATE_TEST_SUITE_P(Engines, StoredCodeEngines, engines::kEngines, engines::EngineCaseName);

}  // namespace
