// The budgeted carry of the loose-invoice forms: an item area of N lines on
// a form (one less once a carried total was brought in), checked before each
// line. When the area is full and a line comes, "A TRANSPORTAR" and the
// running total go below the area, the form is closed (fillers, stub), the
// next one gets its header and, when the total is above 0,
// "DE TRANSPORTE" with the same total on its first area line.
//
// The budget is the forms the invoice was foreseen to take, from its row
// count before the first line (rows / N, rounded up). Description and remark
// lines can make an invoice need more: the forms then go on beyond the
// budget, so no line ever runs below its area over the boxes and no carry
// line is printed twice.
//
// Forms with two item areas (products above, services below) place both a
// form at a time: each area fills what it holds of the form, and while
// either has lines left, every area that carries a total closes the form
// with its "A TRANSPORTAR" and opens the next with its "DE TRANSPORTE".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/print/rdprint.h"

struct TOrcamentoTransporte {
  int linha_antes = 0;  // the line above the first area line of the first form
  // A continued form: the line above its first area line, where the
  // carried total goes (0: linha_antes).
  int linha_antes_continua = 0;
  int linhas = 0;       // N: the area's lines on a form without a carried total
  int coluna_a_transportar = 0;
  std::string a_transportar;          // "A TRANSPORTAR....    " and the like
  std::string mascara_a_transportar;  // of its total
  int coluna_de_transporte = 0;
  std::string de_transporte;          // "DE TRANSPORTE .....  " and the like
  std::string mascara_de_transporte;
  int salto_a_transportar = 1;      // lines from the area's last line to "A TRANSPORTAR"
  bool a_transportar_com_total = false;  // "A TRANSPORTAR" only for a total above 0
};

// Forms a body of `linhas_previstas` lines is budgeted: rounded up by N.
int OrcamentoFolhas(int linhas_previstas, int linhas_por_folha);

class TTransporteOrcado {
 public:
  // `troca_folha` closes the full form and opens the next: its fillers and
  // stub, the new page and its header.
  TTransporteOrcado(TRDprint& impressora, TOrcamentoTransporte pos, int linhas_previstas,
                    std::function<void()> troca_folha);

  // The carry check, then the line for the next area line; `total` is the
  // running total of the lines placed before it.
  int Linha(double total);
  // Carries now (another area of the form is full): "A TRANSPORTAR", the
  // next form, and "DE TRANSPORTE" on its first area line when the total is
  // above 0.
  void Transporta(double total) { TrocaFolha(total); }

  // Whether the form still holds an area line.
  bool Cabe() const;
  // The full form's "A TRANSPORTAR" with `total`.
  void FechaFolha(double total);
  // The next form (its page already started): "DE TRANSPORTE" with `total`
  // when it is above 0.
  void AbreFolha(double total);
  // The line after the last area line placed (or brought in).
  int ProximaLinha() const { return linha_ + 1; }
  // The line of the last area line placed (linha_antes before the first).
  int UltimaLinha() const { return linha_; }

  int Orcamento() const { return orcamento_; }
  int Folhas() const { return folhas_; }

 private:
  // FechaFolha, the caller's `troca_folha`, AbreFolha.
  void TrocaFolha(double total);

  TRDprint& impressora_;
  TOrcamentoTransporte pos_;
  std::function<void()> troca_folha_;
  int orcamento_;
  int folhas_ = 1;
  int linha_;              // the line of the last area line placed
  int na_folha_ = 0;       // area lines on the current form
  bool trouxe_ = false;    // a carried total was brought in: one line less a form
};

// A text of an area line.
struct TTextoOrcado {
  int coluna;
  std::string texto;
  TFonteEstilo estilo = 0;
};
// A line of an area: its texts (none: a blank line) and the area's total of
// the lines before it.
struct TLinhaOrcada {
  std::vector<TTextoOrcado> textos;
  double total = 0;
};
// An area of a form with two or more, its lines in order and the total of
// them all.
struct TAreaOrcada {
  TOrcamentoTransporte pos;
  std::vector<TLinhaOrcada> linhas;
  double total = 0;
};

// Places the areas' lines a form at a time (`troca_folha` as above, once a
// form); returns, area by area, the line after its last line.
std::vector<int> ImprimeAreasOrcadas(TRDprint& impressora, const std::vector<TAreaOrcada>& areas,
                                     const std::function<void()>& troca_folha);
