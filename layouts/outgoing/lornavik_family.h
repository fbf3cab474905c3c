// The two invoice forms of the Lornavik firm share every step: header,
// items, body text, totals and carrier, fiscal observations, plant
// declaration, receipt stub and (northern form) due dates. A layout gives its
// page as a TPaginaLornavik (tables and the few rules that differ); the
// numbering and write-back are the shared print sequence's.
#pragma once

#include <string>
#include <vector>

#include "layouts/outgoing/outgoing_print_sequence.h"

struct TPaginaLornavik {
  std::vector<TCampoNota> cabecalho;  // plain header fields
  std::vector<TCampoNota> item;       // one item row, at the running line
  std::vector<TCampoNota> totais;     // totals, carrier and volumes
  TFonteEstilo estilo_cabecalho;      // header, totals, carrier, volumes
  TFonteEstilo estilo_item;           // items, plant declaration, stub
  // Fields placed by the steps, (line, column).
  int linha_numero, coluna_marca, coluna_numero;
  int linha_natureza, tamanho_natureza;  // code "-" description, or description only
  bool natureza_com_codigo;
  int linha_cliente, coluna_cgc;
  int linha_cidade, coluna_inscricao;
  int linha_selo;
  int linha_hora, coluna_hora;
  int primeira_linha_item;
  int corpo_ate_9, corpo_11_e_12, corpo_acima_12;  // body text start by item rows
  int linha_observacoes;                            // OBSERVACOES at column 40
  int linha_frete, linha_carro, linha_volumes;      // freight box, carrier tax id, volumes
  bool mascara_cgc_transportadora;
  int primeira_obs_fiscal, ultima_obs_fiscal;
  int linha_declaracao;
  int linha_canhoto;  // "RG:" and the number; customer and total two lines below
  bool numero_seis_ultimos;  // the number's last six digits when longer
  bool vencimentos;          // due dates when the order is collected as "CO"
};

// Prints one invoice of a Lornavik form.
void ImprimeNotaLornavik(TNotaEmImpressao& nota, const TPaginaLornavik& pagina);

// The invoice number as the form shows it: "000000", or the last six digits
// of a longer number when `seis_ultimos`.
std::string NumeroLornavik(double numero, bool seis_ultimos);

// A counter's number whose last six digits are 000000 is skipped.
double PulaNumeroZerado(double numero);

// The text split into lines of at most `largura` columns at blanks and tabs
// (the break character ends its line); a word longer than the line stays whole.
std::vector<std::string> QuebraTexto(const std::string& texto, int largura);

// The item query's text: Q_Item_Nota_MetodoC's under "METODO_E", else as it is.
void PreparaItensLornavik(TF_Nota_Faturada& form, const std::string& calculo);
