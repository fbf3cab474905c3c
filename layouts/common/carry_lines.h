// Carry lines of multi-page documents, for every family of layouts (one of
// the paging policies of paging.h), on sheets of N rows: when the rows of a
// document do not fit the body area of a page, the page ends with "A
// TRANSPORTAR...." and the running total (and, where the layout numbers its
// pages, "Folha n / m - Continua..."), the next page gets the header again
// and starts its body area with "DE TRANSPORTE ....." and the carried total.
// The literals, their spacing and every position are the layout's; totals of
// the last page too.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "layouts/common/paging.h"
#include "platform/print/rdprint.h"

// A carry line at `linha`, `coluna`: `texto` ("A TRANSPORTAR....    ",
// "DE TRANSPORTE .....  " or the layout's own spacing) and `total` formatted
// by `mascara`, right-aligned in `largura` (0: as formatted).
void ImprimeLinhaTransporte(TRDprint& impressora, int linha, int coluna, const std::string& texto,
                            const std::string& mascara, int largura, double total,
                            TFonteEstilo estilo = 0);

struct TPosTransporte {
  int primeira_linha = 0;        // first line of the item area
  int ultima_linha = 0;          // last line an item may take
  int linha_a_transportar = 0;   // where "A TRANSPORTAR" goes on a full page
  int coluna_texto = 0;          // the literal, then the total right-aligned in `largura`
  std::string a_transportar = "A TRANSPORTAR....";
  std::string de_transporte = "DE TRANSPORTE .....";
  std::string mascara = "###,###,##0.00";
  int largura = 14;
  int folha_linha = 0;           // 0: the layout does not number its pages
  int folha_coluna = 0;
  TFonteEstilo estilo = 0;       // of both carry lines (0: the default pitch)
  int coluna_de_transporte = 0;  // of the carry-in line (0: coluna_texto)
  std::string mascara_de_transporte = "";  // of the carry-in total ("": mascara)
  // A continued page: the line of its carry-in line (0: primeira_linha) and
  // the rows below it (0: one less than a first page holds); its carry-out
  // line follows them as on the first page.
  int primeira_linha_continuada = 0;
  int fileiras_continuadas = 0;
  int largura_de_transporte = -1;  // of the carry-in total (-1: largura)
  bool folha_so_numeros = false;   // the sheet line as "nn / mm" alone
  // Sheets of N rows counted (`fileiras` > 0) instead of lines: a page
  // breaks once it has counted `fileiras` rows (one less once a carried total
  // has been printed), in a document of more than `fileiras_uma_folha` rows
  // (0: of any count). Rows start on `primeira_linha` (a continued page:
  // primeira_linha_continuada, where its carry-in line goes). A row may take
  // lines past those it counts; the carry-out line follows its last line.
  int fileiras = 0;
  int fileiras_uma_folha = 0;
  int salto_a_transportar = 1;        // lines from the last row to the carry-out line
  bool transporte_nao_zero = false;   // the carry-in once the total is not 0 (else above 0)
  // A page whose count reaches the document's (it holds it all) does not break.
  bool folha_do_documento_inteiro = false;
  // The carry-in line whatever the carried total (else above 0, or not 0).
  bool transporte_sempre = false;
  // The carry-in line only before a continued page's first row: a page whose
  // total does not call for it there has none and counts all its rows.
  bool transporte_na_abertura = false;
};

// The carry lines of a body of lines `primeira_linha` to `ultima_linha`,
// "A TRANSPORTAR" on the line after it; the texts, columns and masks are the
// form's (`forma`).
TPosTransporte TransporteDoCorpo(TPosTransporte forma, int primeira_linha, int ultima_linha);

// A document of counted rows: how many, and its sheets when they are
// counted in advance (the breaks allowed are then counted down; without
// them every due break is made).
struct TFileirasDocumento {
  int fileiras = 0;
  std::optional<TContagemFolhas> folhas;
};

// The state of a page of counted rows: what the policy decides by, and what
// the count of a document's sheets in advance replays.
struct TFolhaContada {
  int na_folha = 0;            // rows counted on the page
  bool devido = false;         // the carry-in line goes before the next row
  bool transportado = false;   // a carry-in line was printed: pages hold one row less
  // The page has all its rows, in a document of `fileiras_documento`.
  bool Cheia(const TPosTransporte& pos, int fileiras_documento) const;
  // A new page, its carry-in line due.
  void Quebra(const TPosTransporte& pos);
  // A row opens with `total_ate_aqui` carried: whether the carry-in line goes before it.
  bool Abre(const TPosTransporte& pos, double total_ate_aqui);
};

// The sheet line of a continued (or the last) sheet, as `pos` has it.
std::string TextoFolhaTransporte(const TPosTransporte& pos, int folha, int folhas, bool continua);

class TTransporteItens {
 public:
  // `cabecalho` places the header of a new page (called after ProximaPagina).
  // `itens`: how many item lines the invoice has, to know the page count.
  // `fecha_pagina`, when given, runs on the full page after the carry-out
  // line and before ProximaPagina (the fillers of a continued page).
  TTransporteItens(TRDprint& impressora, TPosTransporte pos, int itens,
                   std::function<void()> cabecalho, std::function<void()> fecha_pagina = {});
  // Rows counted (pos.fileiras > 0). A layout places a row by AbreFileira,
  // its lines by Avanca and its count by Conta, and checks the page by
  // VerificaFolha after the row (or before the next one).
  TTransporteItens(TRDprint& impressora, TPosTransporte pos, TFileirasDocumento documento,
                   std::function<void()> cabecalho, std::function<void()> fecha_pagina = {});

  // The line for the next item. When the page is full it first prints the
  // carry lines with `total_ate_aqui` (the items placed so far) and starts
  // the next page.
  int ProximaLinha(double total_ate_aqui);

  // A row starts: the carried total first (on the next line) while it is due.
  void AbreFileira(double total_ate_aqui);
  // The next line of the row.
  int Avanca() { return ++linha_; }
  int Linha() const { return linha_; }
  // `n` more rows counted on the page.
  void Conta(int n = 1) { folha_.na_folha += n; }
  // `n` more rows in the document (a row's later lines that count too).
  void ContaDocumento(int n = 1) { fileiras_documento_ += n; }
  // A full page: the carry-out line and, while breaks are allowed, the
  // fillers, the next page and its header; the carry-in line is then due.
  void VerificaFolha(double total_ate_aqui);

  int Pagina() const { return folhas_.Folha(); }
  int Paginas() const { return folhas_.Folhas(); }
  // "Folha n / m", with " - Continua..." unless on the last sheet.
  std::string TextoFolha() const { return folhas_.Texto(); }
  // Pages an invoice of `itens` item lines takes: the first page holds a
  // whole area, each later one an area less the carried-total line.
  static int PaginasPara(int itens, const TPosTransporte& pos);
  // Sheets a document of counted rows takes, every due break made, each row
  // checked before it: `totais`, the carried total before each row.
  static int FolhasContadas(const TPosTransporte& pos, const std::vector<double>& totais);

 private:
  TRDprint& impressora_;
  TPosTransporte pos_;
  std::function<void()> cabecalho_;
  std::function<void()> fecha_pagina_;
  void ImprimeATransportar(int linha, double total_ate_aqui);
  void ImprimeDeTransporte(int linha, double total_ate_aqui);
  // A full page's end after its carry-out line: the sheet line, the fillers,
  // the next page and its header.
  void ProximaFolha();
  int PrimeiraLinhaContinuada() const;

  TContagemFolhas folhas_;
  int linha_;  // the line of the last item placed
  int ultima_;  // the last line an item may take on the current page
  // Rows counted:
  int fileiras_documento_ = 0;
  bool quebras_contadas_ = false;  // the breaks are those of folhas_
  TFolhaContada folha_;
};
