// The blocks of the invoice forms printed from the host's invoiced-notes form
// (the Dravenko family, Heskamor, Varnhelm, Senquiro, and the 12 cpi forms of
// Lornavik and Ambrelios): position tables of the header, the
// totals and carrier block and the product
// row, the next-number print variant, due-date lines, the fiscal
// observations and the body of a single sheet. Each layout still states
// where every field goes; these only turn positions into tables and print
// them.
#pragma once

#include <string>
#include <vector>

#include "layouts/common/carry_lines.h"
#include "layouts/outgoing/outgoing_invoice_steps.h"
#include "layouts/outgoing/outgoing_print_sequence.h"
#include "layouts/common/print_fields.h"

// The running line of the item area and the body-line count of one invoice.
struct TCorpoNota {
  int linha = 0;
  int contagem = 0;
  // The next body line: the line advances and the line is counted.
  int ProximaLinha() {
    ++contagem;
    return ++linha;
  }
};

// A fiscal observation joined into one line and printed in up to three
// pieces of `tamanho` characters, each on its own line and counted.
// `avanca_antes`: the line advances before each piece (else after it).
void ImprimeObservacaoFiscal(TRDprint& impressora, const std::string& texto, int tamanho,
                             int coluna, bool avanca_antes, TCorpoNota& corpo);

// Header: exit mark, number, nature and code, customer, address and city
// rows. `numero_canhoto` and `hora` are left out where their line is 0.
struct TPosCabecalho {
  TPos marca, numero;
  TPos numero_canhoto{};
  TPos natureza, cfop, cliente, cgc, emissao, endereco, bairro, cep, saida, cidade, fone, uf,
      inscricao;
  TPos hora{};
  TFonteEstilo estilo_natureza = 0;
  TFonteEstilo estilo_marca = 0;
};
std::vector<TCampoNota> CamposCabecalho(const TPosCabecalho& pos);

// Totals, carrier, volumes and order. `st_zerada`: the substitution boxes
// print "0,00"; `largura_pesos`: width of the weights (0: as formatted).
struct TPosTotais {
  TPos base_icms, icms, base_st, icms_st, produtos, seguro, despesas, ipi, total, transportadora,
      frete, placa, cgc_transp, endereco_transp, cidade_transp, uf_transp, inscricao_transp,
      volumes, especie, marca, peso_bruto, peso_liquido, pedido;
  bool st_zerada = false;
  TFonteEstilo estilo_placa = Comp12;
  int largura_pesos = 0;
};
std::vector<TCampoNota> CamposTotais(const TPosTotais& pos, const std::vector<TCampoNota>& extras = {});

// The 12 cpi forms (Lornavik, LornavikNorte, Ambrelios), every field in
// `estilo`. Header: the customer's entity name, dates, address, city, phone
// and state.
struct TPosCabecalho12 {
  TPos cliente, emissao, endereco, bairro, cep, saida, cidade, fone, uf;
  TFonteEstilo estilo = 0;
};
std::vector<TCampoNota> CamposCabecalho12(const TPosCabecalho12& pos);
// An item row: code (in `mascara_codigo`, 5), description (40), tax
// situation, unit (its first `largura_unidade`), quantity, net weight (6),
// unit price (8), total (10) and ICMS rate.
struct TPosItem12 {
  int codigo, descricao, situacao, unidade, quantidade, peso, unitario, total, aliquota;
  const char* mascara_codigo = "#####";
  int largura_unidade = 3;
  TFonteEstilo estilo = 0;
};
std::vector<TCampoNota> CamposItem12(const TPosItem12& pos);
// Totals, carrier and volumes: the substitution boxes and the insurance
// "0,00", the carrier's tax number (line 0: none) as stored, its city cut to
// `largura_cidade_transp` (0: whole), the gross weight "###.000".
struct TPosTotais12 {
  TPos base_icms, icms, base_st, icms_st, produtos, seguro, despesas, ipi, total, transportadora, frete, placa,
      cgc_transp, endereco_transp, cidade_transp, uf_transp, inscricao_transp, volumes, peso_bruto;
  int largura_cidade_transp = 0;
  TFonteEstilo estilo = 0;
};
std::vector<TCampoNota> CamposTotais12(const TPosTotais12& pos);

// `campos` without the fields whose line is 0 (what the form does not print).
std::vector<TCampoNota> CamposImpressos(std::vector<TCampoNota> campos);

// The carry lines of a continuous form: body lines `primeira_linha` to
// `ultima_linha`, "A TRANSPORTAR" on the line after, texts from column 10.
TPosTransporte PosTransporteContinuo(int primeira_linha, int ultima_linha);

// The variant of the Dravenko layouts and Heskamor: RDprint, next number,
// NotaC write-back unless previewed or printed, titles first, 20 cpi.
TVarianteNotaSaida VarianteProximoNumero(const std::string& layout, int linhas, int colunas,
                                    TTamanhoQteLPP lpp, int limite_itens);

// One due date of Q_Fatura's current row: number, date and amount (width 10).
void ImprimeLinhaTitulo(TNotaEmImpressao& nota, int linha, int numero, int vencimento, int valor);

// A due date's place: its line and the columns of its number, date and amount.
struct TLugarTitulo {
  int linha, numero, vencimento, valor;
};
// Places a line each, column after column: `quantos` from `primeira_linha`.
struct TColunaTitulos {
  int primeira_linha, quantos, numero, vencimento, valor;
};
std::vector<TLugarTitulo> LugaresTitulos(const std::vector<TColunaTitulos>& colunas);
// The invoice's due dates (Q_Fatura), each at the next of `lugares` while both last.
void ImprimeTitulosNosLugares(TNotaEmImpressao& nota, const std::vector<TLugarTitulo>& lugares);

// The columns of a product row, in the order of the forms' tables: code,
// description, quantity (when not 0), fiscal classification (0: none), tax
// situation, unit, the net weight or, billed in another unit, the billed
// quantity (0: neither; `faturada` false: the net weight always), unit price,
// total. The ICMS rate follows the row.
struct TPosProduto {
  int codigo = 0, descricao = 0, quantidade = 0, classificacao = 0, situacao = 0, unidade = 0,
      peso = 0, unitario = 0, total = 0;
  int largura_quantidade = 7;
  int largura_peso = 7;       // the net weight, "#####.00"
  int largura_faturada = 7;   // the billed quantity, "00#.###"
  int largura_descricao = 40;
  bool faturada = true;       // false: the net weight whatever the billing unit
};
std::vector<TCampoNota> CamposProduto(const TPosProduto& pos);

// An item row that is a description (no product, no body text): its first 40
// characters at `coluna_descricao`, its total (width 10) at `coluna_valor`
// when above 0.
void ImprimeLinhaDescricao(TRDprint& impressora, const TQuery& itens, int linha, int coluna_descricao,
                           int coluna_valor);

// The ICMS rate after a product row, "#0.0" (none under SUFRAMA).
TCampoNota CampoAliquotaIcms(int coluna);

// The body of a single-sheet form. A product row is `produto`, then the ICMS
// rate unless under SUFRAMA. A row without product
// is a description (cut to `largura_descricao`) or a body text, each with its
// total or SUFRAMA discount at `coluna_valor`. After the items a blank line,
// the fiscal observations in pieces of `tamanho_observacao`, a blank line
// while fewer than `contagem_branco` body lines were used, and the freight
// clause (`frete_avanca`: on a line of its own after that).
struct TPosItens {
  int linha_antes = 0;  // the first row prints on the line after this
  std::vector<TCampoNota> produto, aliquota;
  int coluna_descricao = 0, largura_descricao = 0;
  int coluna_texto = 0, coluna_valor = 0;
  int tamanho_observacao = 0;
  bool observacao_avanca_antes = false;
  int contagem_branco = 0;
  bool frete_avanca = false;
  bool omite_descricao_ponto = false;  // a description row of "." prints no text
};
// The item rows alone (Q_Item_Nota with the Frig SQL), each on the line
// after the last one, counted in `corpo`.
void ImprimeItensNota(TNotaEmImpressao& nota, const TPosItens& pos, bool suframa, TCorpoNota& corpo);
// Prints the body and returns its last line and body-line count.
TCorpoNota ImprimeCorpoNota(TNotaEmImpressao& nota, const TPosItens& pos, bool suframa);

// The invoice's fiscal observations (after AplicaRegraObservacao), each as
// ImprimeObservacaoFiscal places it.
void ImprimeObservacoesFiscais(TNotaEmImpressao& nota, int tamanho, int coluna, bool avanca_antes,
                               TCorpoNota& corpo);


// Due dates one per line from the line after `linha_antes` to `ultima_linha`,
// number, date and amount at the three columns.
struct TPosTitulosEmColuna {
  int linha_antes, ultima_linha;
  int numero, vencimento, valor;
};
void ImprimeTitulosEmColuna(TNotaEmImpressao& nota, const TPosTitulosEmColuna& pos);
