// The lines of a document's body rows under each paging policy, for every
// family of layouts. A layout walks its rows once, whatever its policy: each
// row asks for its line (Fileira), each further line of the row for the next
// one (Continua), and says where it ended (FimDaFileira); the policy breaks
// the page where it is due, with its carry lines, the layout's closing of the
// full page and the header of the new one. No layout writes its own break.
#pragma once

#include <functional>
#include <string>

#include "layouts/common/carry_lines.h"
#include "layouts/common/paging.h"
#include "layouts/common/print_fields.h"
#include "platform/print/rdprint.h"

class TLinhasCorpo {
 public:
  virtual ~TLinhasCorpo() = default;
  // The line of the next row. `total`: the carried total of the rows
  // placed so far; `seguintes`: lines that must follow the row on its page.
  virtual int Fileira(double total, int seguintes) = 0;
  // The next line of the row.
  virtual int Continua(double total, int seguintes) = 0;
  // The row ended on `linha` and counts `contadas` lines.
  virtual void FimDaFileira(int linha, int contadas) {
    (void)linha;
    (void)contadas;
  }
  // The body ends.
  virtual void Fecha() {}
};

// One page: a line after the other from `primeira_linha`.
class TLinhasCorridas : public TLinhasCorpo {
 public:
  explicit TLinhasCorridas(int primeira_linha) : linha_(primeira_linha - 1) {}
  int Fileira(double, int) override { return ++linha_; }
  int Continua(double, int) override { return ++linha_; }
  int Linha() const { return linha_; }

 private:
  int linha_;
};

// The look-ahead break with carry lines: a row that would pass
// `ultima_linha` (with the lines that must follow it) goes to a new page.
// The full page gets the carry-out line on the line that row would have
// taken, then the layout's closing; the new one its header and the carry-in
// line on `primeira_linha`, the rows from the line after it.
struct TPosQuebraTransporte {
  int primeira_linha = 0;
  int ultima_linha = 0;
  int coluna = 0;  // of both carry lines
  std::string a_transportar{}, de_transporte{}, mascara{};
};

class TLinhasComQuebra : public TLinhasCorpo {
 public:
  TLinhasComQuebra(TRDprint& impressora, TPosQuebraTransporte pos, std::function<void()> fecha_pagina,
                   std::function<void()> cabecalho);
  int Fileira(double total, int seguintes) override { return Proxima(total, seguintes); }
  int Continua(double total, int seguintes) override { return Proxima(total, seguintes); }

 private:
  int Proxima(double total, int seguintes);
  void NovaPagina();
  TRDprint& impressora_;
  TPosQuebraTransporte pos_;
  std::function<void()> fecha_pagina_, cabecalho_;
  TQuebraAntecipada quebra_;
  int linha_;
  double total_ = 0;
};

// Sheets of N rows with carry lines (TTransporteItens); a document of
// several sheets shows "Folha m / m" on its last at `folha_final` (line 0:
// not shown).
class TLinhasEmFolhas : public TLinhasCorpo {
 public:
  TLinhasEmFolhas(TRDprint& impressora, const TPosTransporte& pos, int linhas, TPos folha_final,
                  std::function<void()> cabecalho, std::function<void()> fecha_pagina)
      : impressora_(impressora), pos_(pos), folha_final_(folha_final),
        transporte_(impressora, pos, linhas, std::move(cabecalho), std::move(fecha_pagina)) {}
  int Fileira(double total, int) override { return transporte_.ProximaLinha(total); }
  int Continua(double total, int) override { return transporte_.ProximaLinha(total); }
  void Fecha() override;

 private:
  TRDprint& impressora_;
  TPosTransporte pos_;
  TPos folha_final_;
  TTransporteItens transporte_;
};

// Pages of counted row lines with carry lines (TTransporteItens counting
// rows, each checked before it): a row counts the lines its caller reports at
// its end.
class TLinhasContadas : public TLinhasCorpo {
 public:
  TLinhasContadas(TRDprint& impressora, const TPosTransporte& pos, std::function<void()> fecha_pagina,
                  std::function<void()> cabecalho)
      : transporte_(impressora, pos, TFileirasDocumento{}, std::move(cabecalho), std::move(fecha_pagina)) {}
  int Fileira(double total, int) override {
    transporte_.VerificaFolha(total);
    transporte_.AbreFileira(total);
    return transporte_.Avanca();
  }
  int Continua(double, int) override { return transporte_.Avanca(); }
  void FimDaFileira(int, int contadas) override { transporte_.Conta(contadas); }

 private:
  TTransporteItens transporte_;
};
