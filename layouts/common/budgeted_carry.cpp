// The budgeted carry (see budgeted_carry.h).
#include "layouts/common/budgeted_carry.h"

#include "platform/print/rdprint.h"
#include "platform/rtl/sysutils.h"

int OrcamentoFolhas(int linhas_previstas, int linhas_por_folha) {
  if (linhas_por_folha <= 0 || linhas_previstas <= 0) return 0;
  return (linhas_previstas + linhas_por_folha - 1) / linhas_por_folha;
}

TTransporteOrcado::TTransporteOrcado(TRDprint& impressora, TOrcamentoTransporte pos, int linhas_previstas,
                                     std::function<void()> troca_folha)
    : impressora_(impressora), pos_(std::move(pos)), troca_folha_(std::move(troca_folha)),
      orcamento_(OrcamentoFolhas(linhas_previstas, pos_.linhas)), linha_(pos_.linha_antes) {}

void TTransporteOrcado::TrocaFolha(double total) {
  impressora_.Imp(++linha_, pos_.coluna_a_transportar,
                  pos_.a_transportar + FormatFloat(pos_.mascara_a_transportar, total));
  if (troca_folha_) troca_folha_();
  ++folhas_;
  linha_ = pos_.linha_antes_continua > 0 ? pos_.linha_antes_continua : pos_.linha_antes;
  na_folha_ = 0;
  pendente_ = true;
}

int TTransporteOrcado::Linha(double total) {
  if (na_folha_ >= pos_.linhas - (trouxe_ ? 1 : 0)) TrocaFolha(total);
  ++linha_;
  if (pendente_) {
    // Only on a continued form's first line: a zero total brings nothing in
    // and leaves the form its whole area.
    pendente_ = false;
    if (total > 0) {
      impressora_.Imp(linha_, pos_.coluna_de_transporte,
                      pos_.de_transporte + FormatFloat(pos_.mascara_de_transporte, total));
      trouxe_ = true;
      ++linha_;
    }
  }
  ++na_folha_;
  return linha_;
}

void TTransporteOrcado::Transporta(double total) {
  TrocaFolha(total);
  pendente_ = false;
  if (total > 0) {
    impressora_.Imp(++linha_, pos_.coluna_de_transporte,
                    pos_.de_transporte + FormatFloat(pos_.mascara_de_transporte, total));
    trouxe_ = true;
  }
}
