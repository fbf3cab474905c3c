// Stand-ins of KORVA_FIS.PKG_PARAMETRO_CLIENTE and PKG_PARAMETRO_FORNECEDOR,
// the customer's and the supplier's ledger accounts: EXISTE_CONTA_CONTABIL_*
// ("S" when the party's record has an account of its own),
// EXISTE_CONTA_VINCULADA ("S" when it has an account in the company) and the
// procedure INSERE_CONTA_ANALITICA_*, which makes the party's analytic account
// under a synthetic account of the company (or of its group), sets it as the
// record's account and drops the party's account of that company it replaces.
#include <string>

#include "dbside/stored/stored_code.h"
#include "platform/rtl/exceptions.h"

namespace dbside {

namespace {

// The number as the account numbers are written (whole, no decimals).
std::string Numero(const Variant& v) { return std::to_string(static_cast<long long>(v.AsFloat())); }

// Where a kind keeps its accounts.
struct ContasDoTipo {
  const char* pacote;      // "KORVA_FIS.PKG_PARAMETRO_CLIENTE"
  const char* existe;      // its function: the record has an account
  const char* insere;      // its procedure
  const char* registro;    // "KORVA_FIN.CLIENTE"
  const char* codigo;      // "CODIGO_CLIENTE"
  const char* liberadas;   // "KORVA_FIS.CONTA_CONTABIL_CLIENTE"
  const char* chave_liberada;  // "ID_CONTA_CONTABIL_CLIENTE"
  const char* parametro;   // "KORVA_FIS.PARAMETRO_CLIENTE"
  const char* ausente;     // the message when the party is unknown
};

const ContasDoTipo kCliente = {"KORVA_FIS.PKG_PARAMETRO_CLIENTE", "EXISTE_CONTA_CONTABIL_CLIENTE",
                               "INSERE_CONTA_ANALITICA_CLIENTE", "KORVA_FIN.CLIENTE", "CODIGO_CLIENTE",
                               "KORVA_FIS.CONTA_CONTABIL_CLIENTE", "ID_CONTA_CONTABIL_CLIENTE",
                               "KORVA_FIS.PARAMETRO_CLIENTE", "ORA-20003: Cliente não cadastrado."};
const ContasDoTipo kFornecedor = {"KORVA_FIS.PKG_PARAMETRO_FORNECEDOR", "EXISTE_CONTA_CONTABIL_FORNEC",
                                  "INSERE_CONTA_ANALITICA_FORNEC", "KORVA_MAT.FORNECEDOR", "CODIGO_FORNECEDOR",
                                  "KORVA_FIS.CONTA_CONTABIL_FORNECEDOR", "ID_CONTA_CONTABIL_FORNECEDOR",
                                  "KORVA_FIS.PARAMETRO_FORNECEDOR", "ORA-20003: Fornecedor não cadastrado."};

std::string Q(const char* nome) { return std::string("\"") + nome + "\""; }

void InsereContaAnalitica(db::Connection& c, const ContasDoTipo& t, const Variant& empresa, const Variant& cliente,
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
  auto nome = c.Query("SELECT \"RAZAO_SOCIAL\" FROM " + Q(t.registro) + " WHERE " + Q(t.codigo) + " = ?1", {cliente});
  if (nome.rows.empty()) throw EDatabaseError(t.ausente);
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
  c.Execute("INSERT INTO " + Q(t.liberadas) + " (" + Q(t.chave_liberada) + ", \"CODIGO_CONTA_CONTABIL\") " +
                "SELECT COALESCE(MAX(" + Q(t.chave_liberada) + "), 0) + 1, ?1 FROM " + Q(t.liberadas),
            {chave});
  c.Execute("UPDATE " + Q(t.registro) + " SET \"CODIGO_CONTA_CONTABIL\" = ?2 WHERE " + Q(t.codigo) + " = ?1",
            {cliente, chave});
  c.Execute("DELETE FROM " + Q(t.parametro) + " WHERE " + Q(t.codigo) + " = ?1 AND \"CODIGO_EMPRESA\" = ?2",
            {cliente, empresa});
}

void RegisterAccounts(db::Connection& connection, const ContasDoTipo& t) {
  // (empresa, codigo): "S" when `sql` finds a row for them (?1, ?2).
  auto existe = [&connection, &t](const char* nome, std::string sql) {
    connection.RegisterRoutine({std::string(t.pacote) + "." + nome, 2, false, db::ColumnKind::Text,
                                [sql](db::Connection& c, const std::vector<Variant>& args) {
                                  const bool sim = !c.Query(sql, {NumberArgument(args[0]), NumberArgument(args[1])})
                                                        .rows.empty();
                                  return Variant(std::string(sim ? "S" : "N"));
                                }});
  };
  existe(t.existe, "SELECT 1 FROM " + Q(t.registro) + " WHERE ?1 IS NOT NULL AND " + Q(t.codigo) +
                       " = ?2 AND \"CODIGO_CONTA_CONTABIL\" IS NOT NULL");
  existe("EXISTE_CONTA_VINCULADA",
         "SELECT 1 FROM " + Q(t.parametro) + " WHERE \"CODIGO_EMPRESA\" = ?1 AND " + Q(t.codigo) + " = ?2");
  connection.RegisterRoutine({std::string(t.pacote) + "." + t.insere, 3, true, db::ColumnKind::Unknown,
                              [&t](db::Connection& c, const std::vector<Variant>& args) {
                                InsereContaAnalitica(c, t, NumberArgument(args[0]), NumberArgument(args[1]),
                                                     NumberArgument(args[2]));
                                return Variant::Null();
                              }});
}

}  // namespace

void RegisterCustomerAccounts(db::Connection& connection) {
  RegisterAccounts(connection, kCliente);
  RegisterAccounts(connection, kFornecedor);
}

}  // namespace dbside
