// The amount in words of a document for every family of layouts: the
// amount-in-words component's text in upper case, printed in pieces of a
// fixed length on consecutive lines while text remains, up to a maximum of
// lines where the form has one. The component (the host's or the layout's
// own) and where the text is kept stay with the caller.
#pragma once

#include <string>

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
