// Stand-ins of KORVA_FIS.PKG_PARAMETRO_CLIENTE, the customer's ledger accounts:
// EXISTE_CONTA_CONTABIL_CLIENTE ("S" when the customer's record has an account
// of its own), EXISTE_CONTA_VINCULADA ("S" when the customer has an account
// in the company) and the procedure INSERE_CONTA_ANALITICA_CLIENTE, which
// makes the customer's analytic account under a synthetic account of the
// company (or of its group), sets it as the record's account and drops the
// customer's account of that company it replaces.
#include <string>

#include "dbside/stored/stored_code.h"
#include "platform/rtl/exceptions.h"

namespace dbside {

namespace {

// The number as the account numbers are written (whole, no decimals).
std::string Numero(const Variant& v) { return std::to_string(static_cast<long long>(v.AsFloat())); }

void InsereContaAnalitica(db::Connection& c, const Variant& empresa, const Variant& cliente,
                          const Variant& sintetica) {
  if (empresa.IsNull() || cliente.IsNull() || sintetica.IsNull())
    throw EDatabaseError("ORA-20001: Empresa, cliente e conta sintética devem ser informados.");
  auto conta = c.Query(
      "SELECT \"CODIGO_CONTA_CONTABIL\", \"CONTA\", \"CLASSIFICACAO\", \"TIPO_CLASSIFICACAO\" "
      "FROM \"KORVA_FIS.CONTA_CONTABIL\" WHERE \"CONTA\" = ?3 AND (\"CODIGO_EMPRESA\" = ?1 OR \"CODIGO_EMPRESA\" IN "
      "(SELECT \"CODIGO_EMPRESA\" FROM \"KORVA_FIS.FILIAL\" WHERE \"CODIGO_EMPRESA_FILIAL\" = ?1)) "
      "ORDER BY CASE WHEN \"CODIGO_EMPRESA\" = ?1 THEN 0 ELSE 1 END, \"CODIGO_CONTA_CONTABIL\"",
      {empresa, cliente, Variant(Numero(sintetica))});
  if (conta.rows.empty()) throw EDatabaseError("ORA-20002: Conta sintética não cadastrada para a empresa.");
  const std::vector<Variant>& s = conta.rows[0];
  auto nome = c.Query("SELECT \"RAZAO_SOCIAL\" FROM \"KORVA_FIN.CLIENTE\" WHERE \"CODIGO_CLIENTE\" = ?1", {cliente});
  if (nome.rows.empty()) throw EDatabaseError("ORA-20003: Cliente não cadastrado.");
  const Variant chave(
      c.Query("SELECT COALESCE(MAX(\"CODIGO_CONTA_CONTABIL\"), 0) + 1 FROM \"KORVA_FIS.CONTA_CONTABIL\"", {})
          .rows.at(0)
          .at(0)
          .AsFloat());
  const std::string codigo = Numero(cliente);
  c.Execute(
      "INSERT INTO \"KORVA_FIS.CONTA_CONTABIL\" (\"CODIGO_CONTA_CONTABIL\", \"CONTA\", \"DESCRICAO\", "
      "\"CLASSIFICACAO\", \"CODIGO_CONTA_PAI\", \"ATIVA\", \"CODIGO_EMPRESA\", \"TIPO_CLASSIFICACAO\") "
      "VALUES (?1, ?2, SUBSTR(?3, 1, 100), ?4, ?5, 1, ?6, ?7)",
      {chave, Variant(s[1].AsString() + codigo), nome.rows[0][0], Variant(s[2].AsString() + "." + codigo), s[0],
       empresa, s[3]});
  c.Execute(
      "INSERT INTO \"KORVA_FIS.CONTA_CONTABIL_CLIENTE\" (\"ID_CONTA_CONTABIL_CLIENTE\", \"CODIGO_CONTA_CONTABIL\") "
      "SELECT COALESCE(MAX(\"ID_CONTA_CONTABIL_CLIENTE\"), 0) + 1, ?1 FROM \"KORVA_FIS.CONTA_CONTABIL_CLIENTE\"",
      {chave});
  c.Execute("UPDATE \"KORVA_FIN.CLIENTE\" SET \"CODIGO_CONTA_CONTABIL\" = ?2 WHERE \"CODIGO_CLIENTE\" = ?1",
            {cliente, chave});
  c.Execute("DELETE FROM \"KORVA_FIS.PARAMETRO_CLIENTE\" WHERE \"CODIGO_CLIENTE\" = ?1 AND \"CODIGO_EMPRESA\" = ?2",
            {cliente, empresa});
}

}  // namespace

void RegisterCustomerAccounts(db::Connection& connection) {
  // (empresa, cliente): "S" when `sql` finds a row for them (?1, ?2).
  auto existe = [&connection](const char* nome, std::string sql) {
    connection.RegisterRoutine({std::string("KORVA_FIS.PKG_PARAMETRO_CLIENTE.") + nome, 2, false,
                                db::ColumnKind::Text,
                                [sql](db::Connection& c, const std::vector<Variant>& args) {
                                  const bool sim = !c.Query(sql, {NumberArgument(args[0]), NumberArgument(args[1])})
                                                        .rows.empty();
                                  return Variant(std::string(sim ? "S" : "N"));
                                }});
  };
  existe("EXISTE_CONTA_CONTABIL_CLIENTE",
         "SELECT 1 FROM \"KORVA_FIN.CLIENTE\" WHERE ?1 IS NOT NULL AND \"CODIGO_CLIENTE\" = ?2 "
         "AND \"CODIGO_CONTA_CONTABIL\" IS NOT NULL");
  existe("EXISTE_CONTA_VINCULADA",
         "SELECT 1 FROM \"KORVA_FIS.PARAMETRO_CLIENTE\" WHERE \"CODIGO_EMPRESA\" = ?1 AND \"CODIGO_CLIENTE\" = ?2");
  connection.RegisterRoutine({"KORVA_FIS.PKG_PARAMETRO_CLIENTE.INSERE_CONTA_ANALITICA_CLIENTE", 3, true,
                              db::ColumnKind::Unknown, [](db::Connection& c, const std::vector<Variant>& args) {
                                InsereContaAnalitica(c, NumberArgument(args[0]), NumberArgument(args[1]),
                                                     NumberArgument(args[2]));
                                return Variant::Null();
                              }});
}

}  // namespace dbside
