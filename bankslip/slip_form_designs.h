// The designs of the slip forms: four sections (bands) each with its texts,
// logo images, rules and, in the compensation slip, the bar code's place.
// Positions and sizes are in design units, pixels at 96 per inch, relative
// to the band's top-left corner.
#pragma once

#include <string>
#include <vector>

struct TRetanguloDesenho {
  int left = 0, top = 0, width = 0, height = 0;
};

struct TCampoDesenho {
  std::string nome;
  TRetanguloDesenho r;
  double fonte = 8;      // points
  bool negrito = false;
  char alinhamento = 'L';  // 'L', 'C' or 'R'
  bool memo = false;
  std::string texto;     // the design text (a memo's lines joined by "\n")
};

struct TLogoDesenho {
  std::string nome;
  TRetanguloDesenho r;
  bool habilitada = true;
  // How the picture fills the image: 'S' stretched to it, 'N' at its natural
  // size, 'U' unscaled from the top-left corner.
  char ajuste = 'S';
};

// A rule: horizontal (top, left, width) or vertical (left, top, height); a
// cut line between sections is dotted.
struct TLinhaDesenho {
  int a = 0, b = 0, c = 0;
  bool corte = false;
};

struct TSecaoDesenho {
  std::string banda;
  int altura = 0;
  std::vector<TCampoDesenho> campos;
  std::vector<TLogoDesenho> logos;
  std::vector<TLinhaDesenho> horizontais;
  std::vector<TLinhaDesenho> verticais;
  TRetanguloDesenho codigo_barras;  // width 0: none
};

// Sections in print order: delivery receipt, payer's receipt, registration
// slip, compensation slip.
struct TDesenhoBoleto {
  std::vector<TSecaoDesenho> secoes;

  // The field named so in any section, or nullptr.
  TCampoDesenho* Campo(const std::string& nome);
};

TDesenhoBoleto DesenhoBoleto();
TDesenhoBoleto DesenhoBoleto021();
TDesenhoBoleto DesenhoBoleto104();
TDesenhoBoleto DesenhoBoletoSemRegistro();
