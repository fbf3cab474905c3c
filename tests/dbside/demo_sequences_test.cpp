// Every sequence of the demo database starts past the keys the demo rows
// already use, so the first row a person adds never collides with a demo row.
#include <map>
#include <string>
#include <vector>

#include "dbside_fixture.h"

namespace dbside_test {
namespace {

using DemoSequencesTest = DatabaseTest;

// The columns each sequence numbers ("SCHEMA.TABLE.COLUMN").
const std::map<std::string, std::vector<std::string>> kNumbered = {
    {"KORVA.SQ_PREFERENCIA_USUARIO", {"KORVA.PREFERENCIA_USUARIO.ID_PREFERENCIA_USUARIO"}},
    {"KORVA_COOP.SQ_COOPERADO", {"KORVA_COOP.COOPERADO.ID_COOPERADO", "KORVA_COOP.COOPERADO.CODIGO_COOPERADO"}},
    {"KORVA_FIN.SQ_CIDADE", {"KORVA_FIN.CIDADE.ID_CIDADE"}},
    {"KORVA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE", {"KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE.ID_HISTORICO_BLOQUEIO"}},
    {"KORVA_FIN.SQ_OCORRENCIA_CLIENTE", {"KORVA_FIN.OCORRENCIA_CLIENTE.SEQUENCIAL_OCORRENCIA_CLIENTE"}},
    {"KORVA_FIN.SQ_TITULO_RECEBER", {"KORVA_FIN.TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER"}},
    {"KORVA_MAT.SQ_CODIGO_FORNECEDOR", {"KORVA_MAT.FORNECEDOR.CODIGO_FORNECEDOR"}},
    {"KORVA_MAT.SQ_INTEGRACAO_LOG", {"KORVA_MAT.INTEGRACAO_LOG.ID_INTEGRACAO_LOG"}},
    {"KORVA_MAT.SQ_NOTA_ENTRADA", {"KORVA_MAT.NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA"}},
    {"KORVA_MAT.SQ_NOTA_SAIDA", {"KORVA_MAT.NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA"}},
    {"KORVA_PEC.SQ_ASSESSOR_PECUARIO", {"KORVA_PEC.ASSESSOR_PECUARIO.ID_ASSESSOR_PECUARIO"}},
    {"KORVA_PEC.SQ_PECUARISTA", {"KORVA_PEC.PECUARISTA.ID_PECUARISTA"}},
    {"KORVA_PEC.SQ_PECUARISTA_ASSINATURA", {"KORVA_PEC.PECUARISTA_ASSINATURA.ID_PECUARISTA_ASSINATURA"}},
    {"KORVA_PEC.SQ_PECUARISTA_DOCUMENTOS", {"KORVA_PEC.PECUARISTA_DOCUMENTOS.ID_PECUARISTA_DOCUMENTOS"}},
    {"KORVA_PEC.SQ_PECUARISTA_PROC_JUDICIAL",
     {"KORVA_PEC.PECUARISTA_PROCESSO_JUDICIAL.ID_PECUARISTA_PROC_JUDICIAL"}},
    {"KORVA_RH.SQ_FUNCIONARIO", {"KORVA_RH.FUNCIONARIO.CODIGO_FUNCIONARIO"}},
    {"KORVA_VEN.SQ_ENTIDADE", {"KORVA_VEN.ENTIDADE.ID_ENTIDADE", "KORVA_VEN.ENTIDADE.CODIGO_ENTIDADE"}},
    {"KORVA_VEN.SQ_ENTIDADE_EMAIL", {"KORVA_VEN.ENTIDADE_EMAIL.ID_ENTIDADE_EMAIL"}},
    {"KORVA_VEN.SQ_ENTIDADE_PRE_CADASTRO", {"KORVA_VEN.ENTIDADE_PRE_CADASTRO.ID_ENTIDADE_PRE_CADASTRO"}},
    {"KORVA_VEN.SQ_PEDIDO", {"KORVA_VEN.PEDIDO.SEQUENCIAL_PEDIDO"}},
    {"KORVA_VEN.SQ_RELACIONAMENTO_ENTIDADE", {"KORVA_VEN.RELACIONAMENTO_ENTIDADE.ID_RELACIONAMENTO_ENTIDADE"}},
    {"KORVA_VEN.SQ_TELEFONE_ENTIDADE", {"KORVA_VEN.TELEFONE_ENTIDADE.ID_TELEFONE_ENTIDADE"}},
    {"KORVA_VEN.SQ_TRANSPORTADORA", {"KORVA_VEN.TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA"}},
};

// Sequence names come from the database and the columns they number from kNumbered. For each
// sequence the test draws one value and compares it with the highest key in each of those columns.
TEST_F(DemoSequencesTest, EverySequenceStartsPastTheDemoKeys) {
  auto c = Open(Database(true));
  // Reading the names from the built file, not from the map, brings a sequence newly added to the
  // schema into the test by itself.
  const db::ResultSet sequences = c->Query("SELECT NAME FROM \"SYS.SEQUENCES\" ORDER BY NAME", {});
  // With no sequences the loop would check nothing and the test would still pass.
  ASSERT_FALSE(sequences.rows.empty());
  for (const auto& row : sequences.rows) {
    const std::string name = row[0].AsString();
    SCOPED_TRACE(name);
    const auto numbered = kNumbered.find(name);
    // A sequence missing from kNumbered stops the test, so whoever adds one to the schema must
    // also list the columns it fills.
    ASSERT_NE(kNumbered.end(), numbered) << "a sequence of the schema that this test does not know";
    // NEXTVAL uses up a number, so it is drawn once per sequence and the same value is compared
    // with each column. KORVA_COOP.SQ_COOPERADO, for one, must be past both ID_COOPERADO and
    // CODIGO_COOPERADO.
    const double next = Ora(*c, "SELECT " + name + ".NEXTVAL FROM DUAL").rows.rows.at(0).at(0).AsFloat();
    for (const std::string& column : numbered->second) {
      // The last dot parts table from column: "KORVA_FIN.CIDADE.ID_CIDADE" has it at index 16,
      // which gives the table "KORVA_FIN.CIDADE" and the column "ID_CIDADE".
      const size_t dot = column.rfind('.');
      const Variant highest = Scalar(
          *c, "SELECT MAX(\"" + column.substr(dot + 1) + "\") FROM \"" + column.substr(0, dot) + "\"");
      // MAX of a table without rows is null; there is no key to collide with.
      if (!highest.IsNull()) {
        // Strictly greater, because the drawn value is the key a new row would get: with a highest
        // key of 40, drawing 40 collides and 41 does not.
        EXPECT_GT(next, highest.AsFloat()) << column;
      }
    }
  }
}

}  // namespace
}  // namespace dbside_test
