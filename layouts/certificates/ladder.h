// The ladder run shared by the Dravenko-family certificates and transit
// guides, the Pavrel, Fennori and Velquor layouts: an item area of N lines
// from line F, the remark at its foot in s lines (one a started W
// characters, at most `passos`; a longer remark is cut there with a mark),
// the free lines above it struck out with W letters "x", and a footer block
// with the page's totals at every page end. The remark prints once, after
// the last item: a guide of several pages carries it on its last page, which
// goes on to a page of its own when the items leave it no room (that page's
// footer shows its own zero totals). Consignee and shipper are the first
// row's; the footer's other row fields are the current row's (at a page break
// the row of the next item, at the end the last row).
//
// A layout is a parameter set: its page plan for each arrangement of the
// edible check (first line, lines, item columns, footer places), the remark's
// width and steps, a column shift when the remark takes every step, the page
// length it sets, and the fixed texts its footers print.
#pragma once

#include <string>
#include <vector>

#include "layouts/certificates/certificate_run.h"

// Where a footer block is printed: at a page break inside the items, at a
// page break of the closing (remark pieces left), at the end.
enum TLugarRodape : unsigned { kQuebraItens = 1, kQuebraFechamento = 2, kFimDocumento = 4, kTodosLugares = 7 };

struct TLayoutEscada;

// One guide or certificate being printed: what its footer values read.
struct TDocumentoEscada {
  TFormaCertificado& forma;
  const TLayoutEscada& layout;
  std::string consignatario, embarcador;  // the first row's
  std::string firma;                      // the plant's fixed name (setting FIRMA, else the layout's)
  double peso = 0, quantidade = 0;        // the page totals
};
using TValorEscada = std::string (*)(const TDocumentoEscada&);

// A footer field that prints only in some places, or in another font.
struct TCampoEscada {
  const char* campo;
  TPos pos;
  TValorEscada valor;
  TFonteEstilo estilo = kFonte17;
  unsigned lugares = kTodosLugares;
};

// The page plan of one arrangement. A place at line 0 is not printed.
struct TPlanoEscada {
  int primeira_linha, linhas;  // F and N
  int descricao = 8, peso, quantidade, embalagem;
  int codigo_produto = 0;      // CODIGO_PRODUTO_SIF before the description (0: none)
  int coluna_observacao = 8;   // remark pieces and cross-out lines
  TPos notas = {}, serie = {}, peso_total = {}, quantidade_total = {}, graus = {}, ponto_embarque = {},
      remetente = {}, firma = {}, consignatario = {}, sif = {}, embarcador = {}, transporte = {}, destino = {},
      hora_lacre = {}, lacre = {}, vias = {}, local = {}, dia = {}, mes = {}, ano = {};
  std::vector<TCampoEscada> extras = {};  // printed after the places above
};

struct TLayoutEscada {
  const char* nome;                // the layout's name in the installation's settings
  const TPlanoEscada& comestivel;  // the edible check's two arrangements
  const TPlanoEscada& padrao;
  const char* marca_verificacao = "";  // the edible check's tag
  const char* firma = "DRAVENKO";      // the plant's fixed name unless setting FIRMA says another
  bool serie_um_como_tres = false;     // the series "1" printed as "3"
  bool sif_digitado = true;            // "SIF - " and EdtSif when typed, else the row's SIF
  bool marca_no_lugar_da_firma = false;  // MARCA of the current row in the firm's place
  const char* sem_hora_lacre = "";     // printed when no seal time is given
  const char* formato_ano = "yyyy";
  int largura_observacao = 120;        // W
  int passos = 8;
  int deslocamento_passos_cheios = 0;  // added to every column when the remark takes every step
  int linhas_pagina = 0;               // the page length set on the open report (0: the host's)
  TTamanhoQteLPP linhas_polegada = Seis;
};

// Prints one document of `layout` on the form's open report: the edible
// check first (no product: the message and EAbort, nothing printed).
void ImprimeEscada(TFormaCertificado& forma, const TLayoutEscada& layout);

// Footer values a layout's extra fields may use.
std::string SerieEscada(const TDocumentoEscada& d);  // edSerie, "1" as "3" when the layout says so
std::string SerieSeNaoUm(const TDocumentoEscada& d);  // edSerie unless it is "1"
std::string TresSeSerieUm(const TDocumentoEscada& d);  // "3" when edSerie is "1"
std::string ViasEscada(const TDocumentoEscada& d);
std::string RemetenteEscada(const TDocumentoEscada& d);
std::string ConsignatarioEscada(const TDocumentoEscada& d);
std::string LocalEscada(const TDocumentoEscada& d);  // PONTO_EMBARQUE right-aligned in 30
std::string DiaEscada(const TDocumentoEscada& d);
std::string MesEscada(const TDocumentoEscada& d);
std::string AnoEscada(const TDocumentoEscada& d);
