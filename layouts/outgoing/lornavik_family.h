// The two invoice forms of the Lornavik firm share every step: header,
// items, body text, totals and carrier, fiscal observations, plant
// declaration, receipt stub and (northern form) due dates. A layout gives its
// page as a TPaginaLornavik (tables and the few rules that differ); the
// numbering and write-back are the shared print sequence's.
#pragma once

#include <string>
#include <vector>

#include "layouts/common/invoice_numbering.h"
#include "layouts/outgoing/outgoing_print_sequence.h"

struct TPaginaLornavik {
  std::vector<TCampoNota> cabecalho;  // plain header fields
  std::vector<TCampoNota> item;       // one item row, at the running line
  std::vector<TCampoNota> totais;     // totals, carrier and volumes
  TFonteEstilo estilo_cabecalho;      // header, totals, carrier, volumes
  TFonteEstilo estilo_item;           // items, plant declaration, stub
  // Fields placed by the steps.
  TPos marca, numero;                 // "XX" and the invoice number
  TPos natureza;                      // code "-" description, or description only
  int tamanho_natureza;
  bool natureza_com_codigo;
  TPos codigo_natureza;
  TPos cgc, inscricao, selo, hora;
  int primeira_linha_item;
  int corpo_ate_9, corpo_11_e_12, corpo_acima_12;  // body text start by item rows
  int coluna_corpo, largura_corpo;                  // body text, cut at blanks
  TPos observacoes;                                 // OBSERVACOES
  TPos caixa_frete, cgc_transportadora, especie_volumes, peso_liquido;
  bool mascara_cgc_transportadora;
  int primeira_obs_fiscal, ultima_obs_fiscal;       // fiscal observations, 17 cpi
  int coluna_obs_fiscal, largura_obs_fiscal;
  TPos declaracao;                                  // two lines from here
  TPos vencimentos_com_declaracao, vencimentos_sem_declaracao;  // 17 cpi
  TPos canhoto_rg, canhoto_numero, canhoto_cliente, canhoto_total;
  bool numero_seis_ultimos;  // the number's last six digits when longer
  bool vencimentos;          // due dates when the order is collected as "CO"
};

// Prints one invoice of a Lornavik form.
void ImprimeNotaLornavik(TNotaEmImpressao& nota, const TPaginaLornavik& pagina);

// The invoice number as the form shows it: "000000", or the last six digits
// of a longer number when `seis_ultimos`.
std::string NumeroLornavik(double numero, bool seis_ultimos);

// The item query's text: Q_Item_Nota_MetodoC's under "METODO_E", else as it is.
void PreparaItensLornavik(TF_Nota_Faturada& form, const std::string& calculo);
