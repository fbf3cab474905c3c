// The paging policies of multi-page documents, for every family of layouts.
// A layout picks its policy and gives its numbers; none writes its own loop:
// - look-ahead break before a row (TQuebraAntecipada): a row that would pass
//   the body's last line goes to the first body line of a new page;
// - sheets of N rows with carry-out and carry-in lines (TTransporteItens in
//   carry_lines.h);
// - pages counted in advance with a countdown (TContagemFolhas): the sheet
//   count is known before the first sheet is printed ("Folha n / m"), and
//   breaks beyond the foreseen ones are refused;
// - two item areas on one page carried over together, products and service
//   passes (TTransporteDuasAreas in two_area_carry.h).
#pragma once

#include <functional>
#include <string>

// Sheets a body of `linhas` rows takes when the first sheet holds `primeira`
// rows and each continued sheet `seguintes` (at least 1).
int FolhasPara(int linhas, int primeira, int seguintes);

// "Folha " + n + " / " + m ("00"), + " - Continua..." on a continued sheet.
std::string TextoFolha(int folha, int folhas, bool continua);

// Pages counted in advance: the sheet count, the sheet being printed (from
// 1) and the breaks still allowed (counted down).
class TContagemFolhas {
 public:
  TContagemFolhas() = default;
  // `quebras`: breaks allowed; by default one less than the sheets.
  explicit TContagemFolhas(int folhas, int quebras = -1)
      : folhas_(folhas), quebras_(quebras < 0 ? folhas - 1 : quebras) {}

  int Folhas() const { return folhas_; }
  int Folha() const { return folha_; }
  bool QuebraPrevista() const { return quebras_ > 0; }
  // The sheet ends: the next one is printed.
  void Quebra() {
    ++folha_;
    --quebras_;
  }
  // "Folha n / m", with " - Continua..." unless this is the last sheet.
  std::string Texto() const { return TextoFolha(folha_, folhas_, folha_ < folhas_); }

 private:
  int folhas_ = 1;
  int quebras_ = 0;
  int folha_ = 1;
};

// Look-ahead break before a row.
class TQuebraAntecipada {
 public:
  // `nova_pagina` starts the next page and prints what it repeats (header).
  TQuebraAntecipada(int primeira_linha, int ultima_linha, std::function<void()> nova_pagina)
      : primeira_linha_(primeira_linha), ultima_linha_(ultima_linha), nova_pagina_(std::move(nova_pagina)) {}

  // The line for a row meant for `linha`: itself, or after a new page the
  // first body line. `seguintes`: lines that must follow the row on its page.
  int Linha(int linha, int seguintes = 0) const {
    if (linha + seguintes <= ultima_linha_) return linha;
    nova_pagina_();
    return primeira_linha_;
  }
  int PrimeiraLinha() const { return primeira_linha_; }

 private:
  int primeira_linha_, ultima_linha_;
  std::function<void()> nova_pagina_;
};
