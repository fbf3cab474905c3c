// Demo invoice 1301 of the Zulmaret tests shaped to a number of product rows.
#pragma once

#include "platform/db/driver.h"

// Invoice 1301 with `rows` product rows (the demo has 22, keys 1310 on).
inline void SetRowsOfInvoice1301(db::Connection& host, int rows) {
  host.Execute("DELETE FROM \"KORVA_VEN.ITEM_SAIDA_PRODUTO\" WHERE \"SEQUENCIAL_NOTA_SAIDA\" = 1301 "
               "AND \"SEQUENCIAL_ITEM_SAIDA\" >= ?1",
               {Variant(1310 + rows)});
  host.Execute(
      "WITH RECURSIVE N(I) AS (SELECT 22 UNION ALL SELECT I + 1 FROM N WHERE I + 1 < ?1) "
      "INSERT INTO \"KORVA_VEN.ITEM_SAIDA_PRODUTO\" (\"SEQUENCIAL_ITEM_SAIDA\", "
      "\"SEQUENCIAL_NOTA_SAIDA\", \"SEQUENCIAL_PRODUTO\", \"QUANTIDADE\", \"PESO\", "
      "\"VALOR_UNITARIO\", \"VALOR_TOTAL\", \"DESCONTO\", \"CODIGO_SITUACAO_TRIBUTARIA\", "
      "\"ALIQUOTA_ICMS\") SELECT 1310 + I, 1301, 1 + (I % 3), 2, 20, 50.25, 1005, 0, '000', 12 "
      "FROM N WHERE I < ?1",
      {Variant(rows)});
}
