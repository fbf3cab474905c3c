// Sheet counts of multi-page documents (see paging.h).
#include "layouts/common/paging.h"

#include <algorithm>

#include "platform/rtl/sysutils.h"

// Counts the sheets of a body by rounding up the rows left after the first sheet, and writes the
// sheet label: 31 rows, 10 then 20 a sheet, give 1 + 40 / 20 = 3.
int FolhasPara(int linhas, int primeira, int seguintes) {
  // At least 1 each, so the division below never meets a zero.
  primeira = std::max(1, primeira);
  seguintes = std::max(1, seguintes);
  if (linhas <= primeira) return 1;
  return 1 + (linhas - primeira + seguintes - 1) / seguintes;
}

std::string TextoFolha(int folha, int folhas, bool continua) {
  return "Folha " + FormatFloat("00", folha) + " / " + FormatFloat("00", folhas) +
         (continua ? " - Continua..." : "");
}
