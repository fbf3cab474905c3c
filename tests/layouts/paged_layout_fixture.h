// Layout test fixture for layouts that print several pages: reads the text of
// a given page and counts the pages, and sums the first items of an invoice
// in print order (product code) to check the carry lines.
#pragma once

#include <string>

#include "tests/layouts/layouts_fixture.h"

class PagedLayoutTest : public LayoutTest {
 protected:
  // The text at `line` and `column` of page `page` (1-based), `length` characters.
  std::string PageAt(int page, int line, int column, int length) const {
    const auto lines = PageLines();
    int seen = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].rfind("--- P", 0) != 0 || ++seen != page) continue;
      if (i + line >= lines.size()) return {};
      return Copy(lines[i + line], column, length);
    }
    return {};
  }
  int Pages() const {
    int pages = 0;
    for (const auto& line : PageLines()) pages += line.rfind("--- P", 0) == 0;
    return pages;
  }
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
