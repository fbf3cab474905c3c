// Carry lines of multi-page documents (see carry_lines.h).
#include "layouts/common/carry_lines.h"

#include <algorithm>

#include "core/printtext/print_text.h"
#include "platform/rtl/sysutils.h"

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
  const std::string linha_texto = texto + (largura > 0 ? AlinhaDireita(valor, largura) : valor);
  if (estilo != 0) impressora.ImpF(linha, coluna, linha_texto, estilo);
  else impressora.Imp(linha, coluna, linha_texto);
}

std::string TextoFolhaTransporte(const TPosTransporte& pos, int folha, int folhas, bool continua) {
  if (pos.folha_so_numeros) return FormatFloat("00", folha) + " / " + FormatFloat("00", folhas);
  return TextoFolha(folha, folhas, continua);
}

int TTransporteItens::PaginasPara(int itens, const TPosTransporte& pos) {
  const int area = std::max(1, pos.ultima_linha - pos.primeira_linha + 1);
  // later pages start with the carried total
  return FolhasPara(itens, area, pos.fileiras_continuadas > 0 ? pos.fileiras_continuadas : area - 1);
}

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
  ImprimeATransportar(ultima_ + pos_.linha_a_transportar - pos_.ultima_linha, total_ate_aqui);
  ProximaFolha();
  const int de_transporte = PrimeiraLinhaContinuada();
  ultima_ = de_transporte + (pos_.fileiras_continuadas > 0 ? pos_.fileiras_continuadas
                                                           : pos_.ultima_linha - pos_.primeira_linha);
  ImprimeDeTransporte(de_transporte, total_ate_aqui);
  linha_ = de_transporte + 1;
  return linha_;
}

TTransporteContado::TTransporteContado(TRDprint& impressora, TPosTransporteContado pos,
                                       std::function<void()> fecha_pagina, std::function<void()> cabecalho)
    : impressora_(impressora), pos_(std::move(pos)), fecha_pagina_(std::move(fecha_pagina)),
      cabecalho_(std::move(cabecalho)), linha_(pos_.primeira_linha - 1) {}

int TTransporteContado::AntesDaFileira(double total_ate_aqui) {
  if (usadas_ < pos_.linhas - (com_transporte_ ? 1 : 0)) return linha_;
  ImprimeLinhaTransporte(impressora_, linha_ + 1, pos_.coluna_a_transportar, pos_.a_transportar,
                         pos_.mascara_a_transportar, 0, total_ate_aqui);
  if (fecha_pagina_) fecha_pagina_();
  impressora_.ProximaPagina();
  if (cabecalho_) cabecalho_();
  linha_ = pos_.primeira_linha;
  usadas_ = 0;
  com_transporte_ = !pos_.de_transporte_apos_linha || total_ate_aqui != 0;
  if (!com_transporte_) return linha_;
  if (pos_.de_transporte_apos_linha) ++linha_;
  ImprimeLinhaTransporte(impressora_, linha_,
                         pos_.coluna_de_transporte > 0 ? pos_.coluna_de_transporte : pos_.coluna_a_transportar,
                         pos_.de_transporte, pos_.mascara_de_transporte, 0, total_ate_aqui);
  return linha_;
}

void TTransporteContado::FimDaFileira(int ultima_linha, int contadas) {
  linha_ = ultima_linha;
  usadas_ += contadas;
}

void TTransporteItens::AbreFileira(double total_ate_aqui) {
  if (!transporte_devido_ || !(pos_.transporte_nao_zero ? total_ate_aqui != 0 : total_ate_aqui > 0)) return;
  ImprimeDeTransporte(++linha_, total_ate_aqui);
  transportado_ = true;
  transporte_devido_ = false;
}

void TTransporteItens::VerificaFolha(double total_ate_aqui) {
  if (na_folha_ < pos_.fileiras - (transportado_ ? 1 : 0) || fileiras_documento_ <= pos_.fileiras_uma_folha)
    return;
  if (pos_.folha_do_documento_inteiro && na_folha_ >= fileiras_documento_) return;
  transporte_devido_ = true;
  linha_ += pos_.salto_a_transportar;
  ImprimeATransportar(linha_, total_ate_aqui);
  // Past the breaks counted in advance the rows go on below the carry-out line.
  if (quebras_contadas_ && !folhas_.QuebraPrevista()) return;
  ProximaFolha();
  linha_ = PrimeiraLinhaContinuada() - 1;
  na_folha_ = 0;
}
