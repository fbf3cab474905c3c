// The budgeted carry (see budgeted_carry.h).
#include "layouts/common/budgeted_carry.h"

#include "platform/rtl/sysutils.h"

// Integer ceiling: adding one less than a form's lines before dividing makes any remainder count
// as a further form. With 10 lines a form, 25 lines give 34 / 10 = 3 and 20 give 29 / 10 = 2. An
// empty body, or an area without lines, gives 0 and never reaches the division.
int OrcamentoFolhas(int linhas_previstas, int linhas_por_folha) {
  if (linhas_por_folha <= 0 || linhas_previstas <= 0) return 0;
  return (linhas_previstas + linhas_por_folha - 1) / linhas_por_folha;
}

// The initializers read pos_ because the parameter has been moved from; this relies on pos_ being
// declared before orcamento_ and linha_.
TTransporteOrcado::TTransporteOrcado(TRDprint& impressora, TOrcamentoTransporte pos, int linhas_previstas,
                                     std::function<void()> troca_folha)
    : impressora_(impressora), pos_(std::move(pos)), troca_folha_(std::move(troca_folha)),
      orcamento_(OrcamentoFolhas(linhas_previstas, pos_.linhas)), linha_(pos_.linha_antes) {}

// Once trouxe_ is set nothing clears it: an area of 10 lines takes 10 on the first form and 9 on
// each form after a carried total was printed.
bool TTransporteOrcado::Cabe() const { return na_folha_ < pos_.linhas - (trouxe_ ? 1 : 0); }

void TTransporteOrcado::FechaFolha(double total) {
  if (pos_.a_transportar_com_total && total <= 0) return;
  impressora_.Imp(linha_ + pos_.salto_a_transportar, pos_.coluna_a_transportar,
                  pos_.a_transportar + FormatFloat(pos_.mascara_a_transportar, total));
}

void TTransporteOrcado::AbreFolha(double total) {
  ++folhas_;
  // linha_ rests one above the area, so the pre-increment below puts the carried total on the
  // area's first line. That line is not counted in na_folha_, since Cabe already takes it off.
  linha_ = pos_.linha_antes_continua > 0 ? pos_.linha_antes_continua : pos_.linha_antes;
  na_folha_ = 0;
  // A zero total brings nothing in and leaves the form its whole area.
  if (total > 0) {
    impressora_.Imp(++linha_, pos_.coluna_de_transporte,
                    pos_.de_transporte + FormatFloat(pos_.mascara_de_transporte, total));
    trouxe_ = true;
  }
}

// FechaFolha must come first: it places its text from linha_, which AbreFolha resets for the new
// form.
void TTransporteOrcado::TrocaFolha(double total) {
  FechaFolha(total);
  if (troca_folha_) troca_folha_();
  AbreFolha(total);
}

// Checking before placing means a form filled exactly gets no carry until another line comes. With
// linha_antes 20 and 10 lines, rows take 21 to 30; the eleventh call prints the carried total on
// 21 and returns 22.
int TTransporteOrcado::Linha(double total) {
  if (!Cabe()) TrocaFolha(total);
  ++na_folha_;
  return ++linha_;
}

std::vector<int> ImprimeAreasOrcadas(TRDprint& impressora, const std::vector<TAreaOrcada>& areas,
                                     const std::function<void()>& troca_folha) {
  std::vector<TTransporteOrcado> transportes;
  transportes.reserve(areas.size());
  // No callback is given to the areas: they share one form, so the loop below changes it once for
  // all of them.
  for (const TAreaOrcada& area : areas)
    transportes.emplace_back(impressora, area.pos, static_cast<int>(area.linhas.size()), nullptr);
  std::vector<size_t> proxima(areas.size(), 0);
  // The total an area carries: that of the lines placed so far.
  const auto total = [&](size_t k) {
    // An area already finished carries its full total onto the remaining forms.
    return proxima[k] < areas[k].linhas.size() ? areas[k].linhas[proxima[k]].total : areas[k].total;
  };
  for (;;) {
    bool restam = false;
    for (size_t k = 0; k < areas.size(); ++k) {
      const std::vector<TLinhaOrcada>& linhas = areas[k].linhas;
      // Cabe is tested before Linha, so Linha never starts a carry of its own here.
      for (; proxima[k] < linhas.size() && transportes[k].Cabe(); ++proxima[k]) {
        const int linha = transportes[k].Linha(linhas[proxima[k]].total);
        for (const TTextoOrcado& t : linhas[proxima[k]].textos) {
          if (t.estilo != 0) impressora.ImpF(linha, t.coluna, t.texto, t.estilo);
          else impressora.Imp(linha, t.coluna, t.texto);
        }
      }
      restam = restam || proxima[k] < linhas.size();
    }
    // Leaving before the closing loop keeps the last form free of carry-out lines.
    if (!restam) break;
    // Every area closes on the old form before the page changes, and only then do they open on the
    // new one. proxima does not move in between, so both loops print the same totals.
    for (size_t k = 0; k < areas.size(); ++k) transportes[k].FechaFolha(total(k));
    if (troca_folha) troca_folha();
    for (size_t k = 0; k < areas.size(); ++k) transportes[k].AbreFolha(total(k));
  }
  std::vector<int> depois;
  for (const TTransporteOrcado& t : transportes) depois.push_back(t.ProximaLinha());
  return depois;
}
