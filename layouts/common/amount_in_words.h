// The amount in words of a document for every family of layouts: the
// amount-in-words component's text in upper case, printed in pieces of a
// fixed length on consecutive lines while text remains, up to a maximum of
// lines where the form has one; or cut once into a form's fixed lines (the
// bills). The component (the host's or the layout's own) and where the text
// is kept stay with the caller.
#pragma once

#include <string>
#include <vector>

class TRDprint;
class TExtenso;

struct TPosExtenso {
  int primeira_linha = 0;
  int coluna = 0;
  int tamanho = 80;       // characters a line
  int maximo_linhas = 0;  // 0: as many as the text needs
};

// `extenso`'s words for `valor`, in upper case.
std::string ValorPorExtenso(TExtenso& extenso, double valor);

// Prints `texto` (each piece cleaned for the printer); returns the line of
// the last piece, `primeira_linha` when there is none.
int ImprimeValorPorExtenso(TRDprint& impressora, const std::string& texto, const TPosExtenso& pos);

// A form's fixed lines of the amount in words: `linhas` pieces of `tamanho`
// characters, a piece empty once the text ran out.
struct TCorteExtenso {
  int tamanho = 80;
  int linhas = 3;
  int asteriscos = 0;            // filler: a blank and this many "*" after the words, the whole trimmed
  bool para_impressora = false;  // each piece cleaned for the printer, then upper-cased
};
struct TExtensoCortado {
  std::string texto;  // the component's words (and the filler)
  std::vector<std::string> linhas;
};
// `extenso`'s words for `valor` cut by `corte`.
TExtensoCortado CortaExtenso(TExtenso& extenso, double valor, const TCorteExtenso& corte);
