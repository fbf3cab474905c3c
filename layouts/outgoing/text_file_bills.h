// The text-file trade bills (Pimbrosk, Mervanti, Ambrelios): the bills of the selected
// invoices' titles read through the host's base trade-bill SQL, written as
// 36-line bills with printer codes into one byte report of the print run
// (a private temporary file), handed to the site's printer port "PRN"
// without a shell, and only then each title marked as its bill printed. A
// layout gives its bill as a table of lines.
#pragma once

#include <string>
#include <vector>

#include "layouts/common/amount_in_words.h"
#include "layouts/common/print_run.h"

class TF_Nota_Faturada;
class TQuery;

// What a piece of a bill line prints, after its run of blanks.
enum class TPecaDuplicata {
  Data,          // the column as "dd/mm/yyyy"
  Numero,        // the column as "000000"
  Valor,         // the column as "###,###,##0.00"
  Texto,         // the column as it is
  TextoAparado,  // the column trimmed
  Literal,       // the text of the piece
  Extenso,       // the amount in words' line `linha_extenso` (1 to 3), upper-cased
  Ajustado,      // the column trimmed, then padded with blanks and cut to `largura`
};

struct TPedacoDuplicata {
  int brancos;  // blanks before the piece
  TPecaDuplicata peca;
  const char* fonte = "";  // source column, or the literal text
  int linha_extenso = 0;
  int largura = 0;  // of Ajustado
};

struct TLinhaDuplicata {
  int linha;  // 1 to 36 within the bill
  std::vector<TPedacoDuplicata> pedacos;
};

inline constexpr int kLinhasDuplicata = 36;

// The bill of the current row of `titulos`, 36 lines, each ending in CR LF;
// line 1 is ESC SI (condensed), lines not in `plano` are empty.
std::string TextoDuplicata(TF_Nota_Faturada& form, const TQuery& titulos,
                           const std::vector<TLinhaDuplicata>& plano);

// The amount in words of `valor` cut by `corte`, kept on the form
// (ValorExtenso, ExtensoLinha1 to 3) as the bills keep it.
void GuardaExtenso(TF_Nota_Faturada& form, double valor, const TCorteExtenso& corte);

// The host's cursor is on a delivery of commission-3 agents (Zivuduru),
// whose bills are those of the invoices themselves.
bool CargaZivuduru(TF_Nota_Faturada& form);

// The statement that marks a title's bill printed ("G" to "I").
std::string TextoMarcaDuplicata();
// Marks the bill of each title (its key in `chave`) printed.
void MarcaDuplicatas(const std::vector<TGravacaoPendente>& titulos);

// Prints the bills of the selection with `plano`. An empty selection sends
// nothing; a port that refuses the file leaves every title as it was.
void ImprimeDuplicatasArquivo(TF_Nota_Faturada& form, const std::vector<TLinhaDuplicata>& plano,
                              const std::string& layout);
// Prints with `plano` the bills of the rows that Q_Impressao_Duplicata gives
// with `sql`, marking no title. An empty selection sends nothing.
void ImprimeDuplicatasArquivoSemMarca(TF_Nota_Faturada& form, const std::vector<TLinhaDuplicata>& plano,
                                      const std::string& layout, const std::string& sql);
