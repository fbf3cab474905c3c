// Layout test fixture for layouts that print several pages: sums the first
// items of an invoice in print order (product code) to check the carry lines.
#pragma once

#include <string>

#include "tests/layouts/layouts_fixture.h"

class PagedLayoutTest : public LayoutTest {
 protected:
  // The total of the first `count` items in print order (product code).
  double FirstItemsTotal(int key, int count) {
    const auto rows = Run("select i.valor_total from korva_ven.item_saida_produto i, korva_ven.produto p "
                          "where p.sequencial_produto = i.sequencial_produto and i.sequencial_nota_saida = :k "
                          "order by p.codigo_produto, i.sequencial_item_saida",
                          {{"K", Variant(key)}})
                          .rows.rows;
    double total = 0;
    for (int i = 0; i < count && i < static_cast<int>(rows.size()); ++i) total += rows[i][0].AsFloat();
    return total;
  }
};
