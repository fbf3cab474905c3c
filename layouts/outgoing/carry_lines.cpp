// Carry lines of multi-page invoices (see carry_lines.h).
#include "layouts/outgoing/carry_lines.h"

#include <algorithm>

#include "core/printtext/print_text.h"
#include "platform/rtl/sysutils.h"

// The page count is worked out from pos_, which therefore has to be initialised before it. The
// current row starts one above the first, so the first call of ProximaLinha gives the first row.
TTransporteItens::TTransporteItens(TRDprint& impressora, TPosTransporte pos, int itens,
                                   std::function<void()> cabecalho,
                                   std::function<void()> fecha_pagina)
    : impressora_(impressora), pos_(std::move(pos)), cabecalho_(std::move(cabecalho)),
      fecha_pagina_(std::move(fecha_pagina)), paginas_(PaginasPara(itens, pos_)), linha_(pos_.primeira_linha - 1) {}

int TTransporteItens::PaginasPara(int itens, const TPosTransporte& pos) {
  const int area = std::max(1, pos.ultima_linha - pos.primeira_linha + 1);
  if (itens <= area) return 1;
  const int por_pagina = std::max(1, area - 1);  // later pages start with the carried total
  // Rounds up: with rows 21 to 38 and 40 items, 18 fit on the first page and the other 22 need two
  // pages of 17, giving 3.
  return 1 + (itens - area + por_pagina - 1) / por_pagina;
}

// Breaks the page only when another item needs a row, so no page is left without items. The total
// passed must not yet include that item.
int TTransporteItens::ProximaLinha(double total_ate_aqui) {
  if (linha_ < pos_.ultima_linha) return ++linha_;
  const std::string total = AlinhaDireita(FormatFloat(pos_.mascara, total_ate_aqui), pos_.largura);
  impressora_.Imp(pos_.linha_a_transportar, pos_.coluna_texto, pos_.a_transportar + total);
  if (pos_.folha_linha > 0)
    impressora_.Imp(pos_.folha_linha, pos_.folha_coluna,
                    "Folha " + FormatFloat("00", pagina_) + " / " + FormatFloat("00", paginas_) +
                        " - Continua...");
  if (fecha_pagina_) fecha_pagina_();
  impressora_.ProximaPagina();
  ++pagina_;
  if (cabecalho_) cabecalho_();
  impressora_.Imp(pos_.primeira_linha, pos_.coluna_texto, pos_.de_transporte + total);
  linha_ = pos_.primeira_linha + 1;
  return linha_;
}
