// The lines of body rows under each paging policy (see body_rows.h).
#include "layouts/common/body_rows.h"

// Rows start on primeira_linha on the first page but one line lower on later ones, where the
// carry-in line takes it. quebra_ reads pos_ and not pos, which has been moved from.
TLinhasComQuebra::TLinhasComQuebra(TRDprint& impressora, TPosQuebraTransporte pos,
                                   std::function<void()> fecha_pagina, std::function<void()> cabecalho)
    : impressora_(impressora), pos_(std::move(pos)), fecha_pagina_(std::move(fecha_pagina)),
      cabecalho_(std::move(cabecalho)),
      quebra_(pos_.primeira_linha + 1, pos_.ultima_linha, [this] { NovaPagina(); }),
      linha_(pos_.primeira_linha - 1) {}

int TLinhasComQuebra::Proxima(double total, int seguintes) {
  // Kept before quebra_ is asked, since the break it may trigger prints this total through
  // NovaPagina; linha_ still holds the last line given out then.
  total_ = total;
  linha_ = quebra_.Linha(linha_ + 1, seguintes);
  return linha_;
}

void TLinhasComQuebra::NovaPagina() {
  // The carry-out line goes where the row would have gone.
  ImprimeLinhaTransporte(impressora_, linha_ + 1, pos_.coluna, pos_.a_transportar, pos_.mascara, 0, total_);
  if (fecha_pagina_) fecha_pagina_();
  impressora_.ProximaPagina();
  if (cabecalho_) cabecalho_();
  ImprimeLinhaTransporte(impressora_, pos_.primeira_linha, pos_.coluna, pos_.de_transporte, pos_.mascara, 0,
                         total_);
}

void TLinhasEmFolhas::Fecha() {
  const int folhas = transporte_.Paginas();
  // A document of a single sheet gets no mark.
  if (folhas > 1 && folha_final_.linha > 0)
    impressora_.Imp(folha_final_.linha, folha_final_.coluna, TextoFolhaTransporte(pos_, folhas, folhas, false));
}
