// Carry lines of multi-page documents (see carry_lines.h).
#include "layouts/common/carry_lines.h"

#include <algorithm>

#include "core/printtext/print_text.h"
#include "platform/rtl/sysutils.h"

// The page count is taken from pos_, already filled because it is declared before folhas_. linha_
// starts one above the area so that the first increment in ProximaLinha lands on primeira_linha.
TTransporteItens::TTransporteItens(TRDprint& impressora, TPosTransporte pos, int itens,
                                   std::function<void()> cabecalho,
                                   std::function<void()> fecha_pagina)
    : impressora_(impressora), pos_(std::move(pos)), cabecalho_(std::move(cabecalho)),
      fecha_pagina_(std::move(fecha_pagina)), folhas_(PaginasPara(itens, pos_)), linha_(pos_.primeira_linha - 1),
      ultima_(pos_.ultima_linha) {}

void ImprimeLinhaTransporte(TRDprint& impressora, int linha, int coluna, const std::string& texto,
                            const std::string& mascara, int largura, double total,
                            TFonteEstilo estilo) {
  const std::string valor = FormatFloat(mascara, total);
  // Only the total is padded to the width; the literal keeps its own spacing and shifts the total
  // by its length.
  const std::string linha_texto = texto + (largura > 0 ? AlinhaDireita(valor, largura) : valor);
  if (estilo != 0) impressora.ImpF(linha, coluna, linha_texto, estilo);
  else impressora.Imp(linha, coluna, linha_texto);
}

std::string TextoFolhaTransporte(const TPosTransporte& pos, int folha, int folhas, bool continua) {
  // The numbers-only form, such as "01 / 03", ignores continua.
  if (pos.folha_so_numeros) return FormatFloat("00", folha) + " / " + FormatFloat("00", folhas);
  return TextoFolha(folha, folhas, continua);
}

TPosTransporte TransporteDoCorpo(TPosTransporte forma, int primeira_linha, int ultima_linha) {
  forma.primeira_linha = primeira_linha;
  forma.ultima_linha = ultima_linha;
  forma.linha_a_transportar = ultima_linha + 1;
  return forma;
}

int TTransporteItens::PaginasPara(int itens, const TPosTransporte& pos) {
  const int area = std::max(1, pos.ultima_linha - pos.primeira_linha + 1);
  // later pages start with the carried total
  return FolhasPara(itens, area, pos.fileiras_continuadas > 0 ? pos.fileiras_continuadas : area - 1);
}

// Without sheets counted in advance, folhas_ starts from a default count and quebras_contadas_
// stays false, which lets VerificaFolha make every due break.
TTransporteItens::TTransporteItens(TRDprint& impressora, TPosTransporte pos, TFileirasDocumento documento,
                                   std::function<void()> cabecalho,
                                   std::function<void()> fecha_pagina)
    : impressora_(impressora), pos_(std::move(pos)), cabecalho_(std::move(cabecalho)),
      fecha_pagina_(std::move(fecha_pagina)), folhas_(documento.folhas.value_or(TContagemFolhas())),
      linha_(pos_.primeira_linha - 1), ultima_(pos_.ultima_linha), fileiras_documento_(documento.fileiras),
      quebras_contadas_(documento.folhas.has_value()) {}

int TTransporteItens::PrimeiraLinhaContinuada() const {
  return pos_.primeira_linha_continuada > 0 ? pos_.primeira_linha_continuada : pos_.primeira_linha;
}

void TTransporteItens::ImprimeDeTransporte(int linha, double total_ate_aqui) {
  // Each carry-in setting falls back to the carry-out's when unset. The width uses -1 for unset
  // because 0 already means the total as formatted.
  ImprimeLinhaTransporte(impressora_, linha,
                         pos_.coluna_de_transporte > 0 ? pos_.coluna_de_transporte : pos_.coluna_texto,
                         pos_.de_transporte,
                         pos_.mascara_de_transporte.empty() ? pos_.mascara : pos_.mascara_de_transporte,
                         pos_.largura_de_transporte >= 0 ? pos_.largura_de_transporte : pos_.largura,
                         total_ate_aqui, pos_.estilo);
}

void TTransporteItens::ImprimeATransportar(int linha, double total_ate_aqui) {
  ImprimeLinhaTransporte(impressora_, linha, pos_.coluna_texto, pos_.a_transportar, pos_.mascara, pos_.largura,
                         total_ate_aqui, pos_.estilo);
}

// The sheet line and the fillers belong to the page being left, so both come before ProximaPagina.
// The sheet text is read before Quebra and the header runs after it, so a header that asks for
// Pagina sees the count already moved on.
void TTransporteItens::ProximaFolha() {
  if (pos_.folha_linha > 0)
    impressora_.Imp(pos_.folha_linha, pos_.folha_coluna,
                    TextoFolhaTransporte(pos_, folhas_.Folha(), folhas_.Folhas(), true));
  if (fecha_pagina_) fecha_pagina_();
  impressora_.ProximaPagina();
  folhas_.Quebra();
  if (cabecalho_) cabecalho_();
}

int TTransporteItens::ProximaLinha(double total_ate_aqui) {
  if (linha_ < ultima_) return ++linha_;
  // Keeps the first page's gap below the area: with ultima_linha 40 and linha_a_transportar 42, a
  // continued page ending on 50 gets its carry-out on 52.
  ImprimeATransportar(ultima_ + pos_.linha_a_transportar - pos_.ultima_linha, total_ate_aqui);
  ProximaFolha();
  const int de_transporte = PrimeiraLinhaContinuada();
  // The carry-in line is not among the rows: for an area of 20 to 29 it takes 20 and items run
  // from 21 to 29.
  ultima_ = de_transporte + (pos_.fileiras_continuadas > 0 ? pos_.fileiras_continuadas
                                                           : pos_.ultima_linha - pos_.primeira_linha);
  ImprimeDeTransporte(de_transporte, total_ate_aqui);
  linha_ = de_transporte + 1;
  return linha_;
}

// With 10 rows a page the count is full at 10, or at 9 once a total has been carried in. Two
// exceptions keep a full page open: a document of no more than fileiras_uma_folha rows, and a page
// whose own count has reached the whole document's.
bool TFolhaContada::Cheia(const TPosTransporte& pos, int fileiras_documento) const {
  if (na_folha < pos.fileiras - (transportado ? 1 : 0)) return false;
  if (pos.fileiras_uma_folha > 0 && fileiras_documento <= pos.fileiras_uma_folha) return false;
  return !(pos.folha_do_documento_inteiro && na_folha >= fileiras_documento);
}

void TFolhaContada::Quebra(const TPosTransporte& pos) {
  na_folha = 0;
  devido = true;
  // Without transporte_na_abertura, transportado survives the break, so later pages keep holding
  // one row less.
  if (pos.transporte_na_abertura) transportado = false;
}

bool TFolhaContada::Abre(const TPosTransporte& pos, double total_ate_aqui) {
  if (!devido) return false;
  const bool abre =
      pos.transporte_sempre || (pos.transporte_nao_zero ? total_ate_aqui != 0 : total_ate_aqui > 0);
  // A total that does not call for the line leaves it due, so it can still be printed before a
  // later row of the page; transporte_na_abertura drops it after the first try.
  if (abre || pos.transporte_na_abertura) devido = false;
  if (abre) transportado = true;
  return abre;
}

// Replays the breaks with the same TFolhaContada the printing uses, so a change to its rules
// reaches both. With 3 rows a page and 7 rows whose totals are positive after the first, the pages
// take 3, 2 and 2: 3 sheets. No rows still take one sheet.
int TTransporteItens::FolhasContadas(const TPosTransporte& pos, const std::vector<double>& totais) {
  const int fileiras = static_cast<int>(totais.size());
  TFolhaContada folha;
  int folhas = 1;
  for (const double total : totais) {
    if (folha.Cheia(pos, fileiras)) {
      ++folhas;
      folha.Quebra(pos);
    }
    folha.Abre(pos, total);
    ++folha.na_folha;
  }
  return folhas;
}

void TTransporteItens::AbreFileira(double total_ate_aqui) {
  // The carry-in line advances linha_ itself, so the lines the row then takes by Avanca fall below
  // it.
  if (folha_.Abre(pos_, total_ate_aqui)) ImprimeDeTransporte(++linha_, total_ate_aqui);
}

void TTransporteItens::VerificaFolha(double total_ate_aqui) {
  if (!folha_.Cheia(pos_, fileiras_documento_)) return;
  // Set before the early return below, so the next row opens with the carried total even when no
  // new page is started.
  folha_.devido = true;
  linha_ += pos_.salto_a_transportar;
  ImprimeATransportar(linha_, total_ate_aqui);
  // Past the breaks counted in advance the rows go on below the carry-out line.
  if (quebras_contadas_ && !folhas_.QuebraPrevista()) return;
  ProximaFolha();
  // One line above the area, since AbreFileira and Avanca both increment before placing.
  linha_ = PrimeiraLinhaContinuada() - 1;
  folha_.Quebra(pos_);
}
