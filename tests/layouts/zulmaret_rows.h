// Demo invoice 1301 of the Zulmaret tests shaped to a number of product rows.
#pragma once

#include "tests/layouts/layouts_fixture.h"

// Invoice 1301 with `rows` product rows (the demo has 22, keys 1310 on).
inline void SetRowsOfInvoice1301(db::Connection& host, int rows) {
  RunOracle(host,
            "delete from korva_ven.item_saida_produto where sequencial_nota_saida = 1301 "
            "and sequencial_item_saida >= :first",
            {{"FIRST", Variant(1310 + rows)}});
  for (int i = 22; i < rows; ++i)
    RunOracle(host,
              "insert into korva_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, "
              "sequencial_produto, quantidade, peso, valor_unitario, valor_total, desconto, "
              "codigo_situacao_tributaria, aliquota_icms) values (:item, 1301, :produto, 2, 20, 50.25, 1005, 0, "
              "'000', 12)",
              {{"ITEM", Variant(1310 + i)}, {"PRODUTO", Variant(1 + i % 3)}});
}
