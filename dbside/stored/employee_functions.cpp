// Stand-ins of the employee registry's stored code:
// KORVA_GER.PKG_OBJETO_CUSTO_FUNCIONARIO.NIVEL (the level of a cost object's
// dotted classification) and KORVA_RH.PKG_FUNCIONARIO.COPIAR_DADOS_FUNCIONARIO
// (copies one employee's permission profile, its flags and modes, onto
// another; the user name stays the destination's).
#include <string>

#include "dbside/stored/stored_code.h"

namespace dbside {

int NivelClassificacao(const std::string& classificacao) {
  if (classificacao.empty()) return 0;
  int nivel = 1;
  for (char c : classificacao)
    if (c == '.') ++nivel;
  return nivel;
}

namespace {

// The profile's columns the copy carries: every numeric flag and mode that
// the two rows share, read from the table's own columns (but the row's
// identity, personal, payroll and picture columns).
const char* const kColunasCopiadas[] = {
    "APROVACAO_PEDIDO", "MODO_ALTERACAO_COMISSAO", "APROVACAO_MODO", "LIBERACAO_MODO", "APROVACAO_ORCAMENTO",
    "MODO_EMISSAO_DOCUMENTO_EDOC", "VISUALIZAR_REGIOES", "LIBERAR_VENDA", "LIBERAR_DESCONTO", "VISUALIZAR_PEDIDOS",
    "ALTERAR_PEDIDOS", "CANCELAR_PEDIDO", "VISUALIZAR_TITULO_PAGAR", "VISUALIZAR_TITULO_RECEBER", "ALTERAR_TITULO",
    "APROVACAO_PAGAMENTO", "LIBERAR_BLOQUEIOS", "LIBERAR_EXPEDICAO", "PESO_MANUAL", "CANCELAR_ORDEM_COMPRA_GADO",
    "CTE_PERMITIR_FATURAR", "PERMITE_INCLUIR_AGENTE", "VISUALIZA_PEDIDOS_USUARIO", "PERMITE_REABRIR_PEDIDO",
    "PERMITE_BLOQUEAR_ENTIDADE", "PERMITE_DESBLOQUEAR_ENTIDADE", "PERMITE_EFETIVAR_PRE_CAD_ENTID"};

void CopiaDadosFuncionario(db::Connection& c, const Variant& origem, const Variant& destino) {
  if (origem.IsNull() || destino.IsNull()) return;
  std::string sets;
  for (const char* coluna : kColunasCopiadas)
    sets += std::string(sets.empty() ? "" : ", ") + "\"" + coluna + "\" = (SELECT o.\"" + coluna +
            "\" FROM \"KORVA_RH.FUNCIONARIO\" o WHERE o.\"CODIGO_FUNCIONARIO\" = ?1)";
  c.Execute("UPDATE \"KORVA_RH.FUNCIONARIO\" SET " + sets +
                " WHERE \"CODIGO_FUNCIONARIO\" = ?2 AND EXISTS (SELECT 1 FROM \"KORVA_RH.FUNCIONARIO\" o "
                "WHERE o.\"CODIGO_FUNCIONARIO\" = ?1)",
            {NumberArgument(origem), NumberArgument(destino)});
}

}  // namespace

void RegisterEmployeeFunctions(db::Connection& connection) {
  connection.RegisterRoutine({"KORVA_GER.PKG_OBJETO_CUSTO_FUNCIONARIO.NIVEL", 1, false, db::ColumnKind::Number,
                              [](db::Connection&, const std::vector<Variant>& args) {
                                if (args[0].IsNull()) return Variant(0.0);
                                return Variant(static_cast<double>(NivelClassificacao(args[0].AsString())));
                              }});
  connection.RegisterRoutine({"KORVA_RH.PKG_FUNCIONARIO.COPIAR_DADOS_FUNCIONARIO", 2, true, db::ColumnKind::Unknown,
                              [](db::Connection& c, const std::vector<Variant>& args) {
                                CopiaDadosFuncionario(c, args[0], args[1]);
                                return Variant::Null();
                              }});
}

}  // namespace dbside
