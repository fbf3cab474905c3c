// Stand-in of KORVA_FIN.PKG_TIPO_CLIENTE.ATUALIZAR_TABELA_PRECO_CLIENTE: a
// customer of a type with a standard price table has that table, as its
// default, in place of the price tables it had.
#include <string>

#include "dbside/stored/stored_code.h"

namespace dbside {

namespace {

// Works out the type's table before writing anything: a null argument, a type without a matching
// row or a null table returns early, and the customer keeps the price tables it had.
void AtualizaTabelaPrecoCliente(db::Connection& c, const Variant& tipo_arg, const Variant& cliente_arg) {
  const Variant tipo = NumberArgument(tipo_arg);
  const Variant cliente = NumberArgument(cliente_arg);
  if (tipo.IsNull() || cliente.IsNull()) return;
  // The flag is tested in the WHERE clause, so an unknown type and a type whose flag is not 1 both
  // give no rows.
  auto tabela = c.Query("SELECT \"SEQUENCIAL_TABELA_PRECO\" FROM \"KORVA_FIN.TIPO_CLIENTE\" "
                        "WHERE \"SEQUENCIAL_TIPO_CLIENTE\" = ?1 AND \"UTILIZA_TABELA_PRECO_PADRAO\" = 1",
                        {tipo});
  if (tabela.rows.empty() || tabela.rows[0][0].IsNull()) return;
  // The delete goes first because it matches on the customer alone and would also take the new
  // row; afterwards that row, with PADRAO 1, is the customer's only one.
  c.Execute("DELETE FROM \"KORVA_FIN.CLIENTE_TABELA_PRECO\" WHERE \"CODIGO_CLIENTE\" = ?1", {cliente});
  c.Execute("INSERT INTO \"KORVA_FIN.CLIENTE_TABELA_PRECO\" (\"ID_CLIENTE_TABELA_PRECO\", \"CODIGO_CLIENTE\", "
            "\"SEQUENCIAL_TABELA_PRECO\", \"PADRAO\") "
            "VALUES (ora_nextval('KORVA_FIN.SQ_CLIENTE_TABELA_PRECO'), ?1, ?2, 1)",
            {cliente, tabela.rows[0][0]});
}

}  // namespace

void RegisterCustomerPriceTables(db::Connection& connection) {
  connection.RegisterRoutine({"KORVA_FIN.PKG_TIPO_CLIENTE.ATUALIZAR_TABELA_PRECO_CLIENTE", 2, true,
                              db::ColumnKind::Unknown,
                              [](db::Connection& c, const std::vector<Variant>& args) {
                                AtualizaTabelaPrecoCliente(c, args[0], args[1]);
                                return Variant::Null();
                              }});
}

}  // namespace dbside
