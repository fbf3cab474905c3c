// The budgeted carry of the loose-invoice forms: an item area of N lines on
// a form (one less once a carried total was brought in), checked before each
// line. When the area is full and a line comes, "A TRANSPORTAR" and the
// running total go on the line below the area, the form is closed (fillers,
// stub), the next one gets its header and, when the total is above 0,
// "DE TRANSPORTE" with the same total on its first area line. A continued
// form's area may start on another line than the first form's. A form whose
// other area is full (a services area) is carried at once, whatever the
// item area holds.
//
// The budget is the forms the invoice was foreseen to take, from its row
// count before the first line (rows / N, rounded up). Description and remark
// lines can make an invoice need more: the forms then go on beyond the
// budget, so no line ever runs below its area over the boxes and no carry
// line is printed twice.
#pragma once

#include <functional>
#include <string>

class TRDprint;

struct TOrcamentoTransporte {
  int linha_antes = 0;  // the line above the first area line of the first form
  // The line above the first area line of a continued form (0: linha_antes).
  int linha_antes_continua = 0;
  int linhas = 0;       // N: the area's lines on a form without a carried total
  int coluna_a_transportar = 0;
  std::string a_transportar;          // "A TRANSPORTAR....    " and the like
  std::string mascara_a_transportar;  // of its total
  int coluna_de_transporte = 0;
  std::string de_transporte;          // "DE TRANSPORTE .....  " and the like
  std::string mascara_de_transporte;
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
  void Transporta(double total);

  // The line of the last area line placed (linha_antes before the first).
  int UltimaLinha() const { return linha_; }
  int Orcamento() const { return orcamento_; }
  int Folhas() const { return folhas_; }

 private:
  void TrocaFolha(double total);

  TRDprint& impressora_;
  TOrcamentoTransporte pos_;
  std::function<void()> troca_folha_;
  int orcamento_;
  int folhas_ = 1;
  int linha_;              // the line of the last area line placed
  int na_folha_ = 0;       // area lines on the current form
  bool trouxe_ = false;    // a carried total was brought in: one line less a form
  bool pendente_ = false;  // the form just opened: the carried total comes first
};
