// The 44-digit bar code of a slip: its digitable line, its interleaved 2 of 5
// encoding (narrow element 1 pixel, wide 3, 50 pixels high) and that image.
#pragma once

#include <string>
#include <vector>

// A black-and-white image of vertical lines, or the text "Erro" when the code
// holds something other than digits (then Width is 0).
struct TImagemCodigoBarra {
  int Width = 0;
  int Height = 0;
  std::vector<bool> colunas_pretas;  // one per pixel column
  std::string Texto;
};

class TbkCobCodBar {
 public:
  std::string Codigo;

  // Five fields joined by blanks: 54 characters for 44 digits.
  std::string LinhaDigitavel() const;
  TImagemCodigoBarra Imagem() const;
};

// "0000", the elements (1 wide, 0 narrow) of each pair of digits interleaved
// (bars from the first, spaces from the second), then "100"; "Erro" when a
// character is not a digit. An odd count gets a 0 in front.
std::string CodificaInterleaved2de5(const std::string& codigo);
