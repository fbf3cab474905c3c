// Position tables of every family of layouts: a field is a named row (its
// line, column, format and source), and a table of them is printed in one
// call, in table order, so that where two fields overlap the later one wins
// as on the form's own table. Also the formats the layouts share (CNPJ/CPF,
// operation code, amounts right-aligned by blanks). Cutting and aligning
// follow the print text helpers; numbers are never cut, texts only where a
// field says "first N characters".
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/print/rdprint.h"

class TDataSet;

// The running line of a block: the line is given when the table is printed.
inline constexpr int kLinhaCorrente = 0;

enum class TFormatoCampo {
  Texto,          // as the data set renders it
  TextoNaoZero,   // as Texto, nothing when the value is 0 or null
  Corta,          // its first `largura` characters
  Literal,        // the text in `fonte`
  Valor,          // FormatFloat(mascara), right-aligned in `largura` (0: as formatted)
  ValorNaoZero,   // as Valor, nothing when the value is 0
  Moeda,          // the value, times those of `mais_fontes`, in the currency format
  NumeroNota,     // the document's number, FormatFloat(mascara) ("000000"): the
                  // invoice's, a bank slip's bank number
  CgcCpf,         // by TIPO_PESSOA, "00.000.000/0000-00" for kind "E"
  Cfop,           // trimmed code: first character, ".", characters 2 to 16
  Inscricao,      // "ISENTO" for TIPO_PESSOA "E"
  TextoDireita,   // trimmed, right-aligned in `largura` by blanks
  TextoEsquerda,  // trimmed, left-aligned in `largura` by blanks
  Limpo,          // through LimpaTextoImpressao, its first `largura` characters (0: whole)
};

struct TCampoNota {
  const char* campo;   // what the field is, for readers of the table
  int linha;           // kLinhaCorrente: the block's running line
  int coluna;
  TFormatoCampo formato;
  const char* fonte = "";  // source column, or the literal text
  const char* mascara = "";
  int largura = 0;
  TFonteEstilo estilo = 0;  // 0: Imp in the default style
  const char* prefixo = "";
  // The field prints only when this source column is null ("" : always).
  const char* quando_nulo = "";
  // The field prints only when this source column is not null ("" : always).
  const char* quando_preenchido = "";
  // More source columns: Texto joins them after `fonte` by `separador`.
  std::vector<const char*> mais_fontes = {};
  const char* separador = " - ";
  // `coluna` is the column of the text's last character.
  bool alinha_fim = false;
  // The field prints only when the value of column `quando_maior` is above
  // that of column `do_que` ("": always).
  const char* quando_maior = "";
  const char* do_que = "";
};

// A place on the page, for tables that a family's helper turns into fields.
struct TPos {
  int linha = 0;  // 0: the field is not printed
  int coluna = 0;
};
// Places one text at `pos`, with ImpF when a style is given.
void ImprimeTexto(TRDprint& impressora, TPos pos, const std::string& texto, TFonteEstilo estilo = 0);

// The texts that strike out the boxes of a continued sheet, box by box.
struct TTextosAsteriscos {
  const char* totais;  // every total box
  const char* transportadora[4];
  const char* endereco[4];
  const char* volumes[4];
};
// Eight asterisks in every box but the freight payer ("*") and the carrier's state ("**").
extern const TTextosAsteriscos kAsteriscosCheios;
// "******" in the totals; the carrier's name, address and city 16, the freight
// payer 2, the plate and tax id 8, the state 3, the registration 9; the volumes
// 3, their kind 5, the weights 7.
extern const TTextosAsteriscos kAsteriscosPorCaixa;

// The boxes of a continued sheet struck out: two totals lines at five
// columns each, then the carrier, carrier address and volumes lines at four.
struct TPosAsteriscos {
  int linhas[5];  // totals, totals 2, carrier, carrier address, volumes
  int totais[5], totais2[5], transportadora[4], endereco[4], volumes[4];
  const TTextosAsteriscos* textos = &kAsteriscosCheios;
};
std::vector<TCampoNota> CamposAsteriscos(const TPosAsteriscos& pos);
// A line of boxes struck out: each box's column and its count of asterisks
// (at most 64).
struct TLinhaAsteriscos {
  int linha;
  std::vector<std::pair<int, int>> caixas;
};
std::vector<TCampoNota> CamposAsteriscos(const std::vector<TLinhaAsteriscos>& linhas);

// Everything a field may read: the data set of its source columns, the
// number printed on the invoice, and the header's TIPO_PESSOA.
struct TFonteCampos {
  const TDataSet* dados = nullptr;
  double numero_nota = 0;
  std::string tipo_pessoa;
};
// The source of a document's fields: its header row (with TIPO_PESSOA) and
// the number printed.
TFonteCampos FonteDoDocumento(const TDataSet& cabecalho, double numero);

// The text a field prints (before the prefix); empty: nothing is placed.
std::string TextoCampo(const TCampoNota& campo, const TFonteCampos& fonte);
// The fields of `a`, then those of `b`.
std::vector<TCampoNota> CamposJuntos(std::vector<TCampoNota> a, const std::vector<TCampoNota>& b);
// Places every field of `tabela`; fields at kLinhaCorrente go to `linha`.
void ImprimeCampos(TRDprint& impressora, const std::vector<TCampoNota>& tabela,
                   const TFonteCampos& fonte, int linha = kLinhaCorrente);
// Places one field as ImprimeCampos does.
void ImprimeCampo(TRDprint& impressora, const TCampoNota& campo, const TFonteCampos& fonte,
                  int linha = kLinhaCorrente);

// Places one text, with ImpF when a style is given.
void ImprimeTexto(TRDprint& impressora, int linha, int coluna, const std::string& texto,
                  TFonteEstilo estilo = 0);

// A row of a page table whose texts a layout partly computes from its
// document `D`: a TCampoNota, or a text that `valor` computes (a value, never
// a position) placed at the row's line and column in its style, nothing when
// it is empty. The rows print in table order, as ImprimeCampos does.
template <class D>
struct TCampoPagina {
  TCampoPagina(TCampoNota campo, std::string (*valor)(const D&) = nullptr) : campo(std::move(campo)), valor(valor) {}
  TCampoNota campo;
  std::string (*valor)(const D&);
};
// A row computed by `valor`.
template <class D>
TCampoPagina<D> Calculado(const char* nome, int linha, int coluna, std::string (*valor)(const D&),
                          TFonteEstilo estilo = 0) {
  return {{nome, linha, coluna, TFormatoCampo::Texto, "", "", 0, estilo}, valor};
}
// The fields of `campos` as page rows, then the rows of `calculados`.
template <class D>
std::vector<TCampoPagina<D>> CamposPagina(const std::vector<TCampoNota>& campos,
                                          const std::vector<TCampoPagina<D>>& calculados = {}) {
  std::vector<TCampoPagina<D>> tabela(campos.begin(), campos.end());
  tabela.insert(tabela.end(), calculados.begin(), calculados.end());
  return tabela;
}
// Places every row of `tabela` for `documento`, whose source columns are in `fonte`.
template <class D>
void ImprimeCamposPagina(TRDprint& impressora, const std::vector<TCampoPagina<D>>& tabela, const D& documento,
                         const TFonteCampos& fonte, int linha = kLinhaCorrente) {
  for (const TCampoPagina<D>& linha_tabela : tabela) {
    const TCampoNota& campo = linha_tabela.campo;
    if (linha_tabela.valor == nullptr) {
      ImprimeCampo(impressora, campo, fonte, linha);
      continue;
    }
    const std::string texto = linha_tabela.valor(documento);
    if (!texto.empty())
      ImprimeTexto(impressora, campo.linha == kLinhaCorrente ? linha : campo.linha, campo.coluna, texto, campo.estilo);
  }
}

// `texto` trimmed, right-aligned to end where a box of `largura` at `coluna`
// ends, but never starting before `primeira_livre` (the column after what the
// line holds to its left): the box's leading blanks do not wipe a label or a
// value printed before it.
void ImprimeAlinhadoAposTexto(TRDprint& impressora, int linha, int coluna, int largura, int primeira_livre,
                              const std::string& texto);
// FormatFloat(mascara, valor) right-aligned in `largura` by blanks.
std::string ValorAlinhado(const std::string& mascara, double valor, int largura);
// CNPJ by TIPO_PESSOA "J", CPF otherwise; "E" gives "00.000.000/0000-00".
std::string FormataCgcCpf(const std::string& tipo_pessoa, const std::string& cgc);
// "5102" -> "5.102"; the first character, ".", characters 2 to 16 of the trimmed code.
std::string FormataCfop(const std::string& codigo);
// Pieces of `tamanho` characters (1..tamanho, tamanho+1..2*tamanho, ...) up
// to `pedacos` of them, empty pieces left out.
std::vector<std::string> PedacosDoTexto(const std::string& texto, int tamanho, int pedacos);
