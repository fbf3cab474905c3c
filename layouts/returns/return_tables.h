// The position tables that every return layout fills in: the header block,
// the columns of a product row and the totals, carrier and volume blocks, as
// places of a layout's form turned into fields of the print engine. A place
// whose line is 0 is not printed. Formats are the return layouts' own:
// amounts in "###,###,##0.00" from their column, weights right-aligned in 9.
#pragma once

#include <string>
#include <vector>

#include "layouts/common/print_fields.h"
#include "layouts/returns/return_print_run.h"

class TField;

struct TPosCabecalhoDevolucao {
  TPos marca{}, numero{}, natureza{}, cfop{}, cliente{}, emissao{}, endereco{}, bairro{}, cep{},
      entrada{}, cidade{}, fone{}, uf{}, inscricao{}, hora{};
  TFonteEstilo estilo_natureza = 0;
};
std::vector<TCampoNota> CamposCabecalhoDevolucao(const TPosCabecalhoDevolucao& pos);

// Columns of a product row (0: not printed).
struct TColunasProdutoDevolucao {
  int codigo = 0, descricao = 0, quantidade = 0, classificacao = 0, situacao = 0, unidade = 0,
      peso = 0, unitario = 0, total = 0, aliquota = 0;
  const char* mascara_codigo = "#######";
  int largura_codigo = 7;
  int largura_quantidade = 7, largura_peso = 7;
  int largura_descricao = 40;
  const char* mascara_aliquota = "#0.0";
};
std::vector<TCampoNota> CamposProdutoDevolucao(const TColunasProdutoDevolucao& col);

struct TPosTotaisDevolucao {
  TPos base_icms{}, icms{}, base_st{}, icms_st{}, produtos{};
  // The freight box, the literal "0,00" beside it, and the second line's boxes.
  TPos frete{}, zero{}, despesas{}, ipi{}, total{};
  TPos transportadora{}, tipo_frete{}, placa{}, cgc_transp{}, endereco_transp{}, cidade_transp{},
      uf_transp{}, inscricao_transp{}, volumes{}, especie{}, peso_bruto{}, peso_liquido{};
  // The substitution boxes show the literal "0,00" (the header has no
  // substitution columns).
  bool substituicao_zerada = false;
  int largura_valor = 0;               // the amounts right-aligned in this (0: as they come)
  int largura_total = 0;               // the products' and the total's (0: largura_valor)
  TFonteEstilo estilo_placa = Comp12;  // of the vehicle plate
};
std::vector<TCampoNota> CamposTotaisDevolucao(const TPosTotaisDevolucao& pos);

// Rows of a layout's own table: an amount ("###,###,##0.00", right-aligned
// in `largura`), a text column, a box with a literal text.
TCampoNota CampoValor(const char* nome, int linha, int coluna, const char* fonte, int largura = 0);
TCampoNota CampoTexto(const char* nome, int linha, int coluna, const char* fonte);
TCampoNota CampoCaixa(int linha, int coluna, const char* texto);

// A literal filler ("********" unless the place gives its own), as the boxes
// of a page that a document continues beyond show them.
TCampoNota Asterisco(int linha, int coluna, const char* texto = "********");

// The number as its digits; more than six: the last six.
std::string NumeroSeisDigitos(double numero);
// A rate followed by "%", right-aligned in `largura`; a null rate gives "%".
std::string TaxaPercentual(const TField& taxa, int largura);

// Value functions the return layouts share (a row of the layout's table
// places them).
// The number printed, as NumeroSeisDigitos.
std::string NumeroDaDevolucao(const TDevolucaoEmImpressao& devolucao);
// Piece `pedaco` (from 0), of `tamanho` characters, of the header's `coluna`
// joined into one line.
TValorDevolucao PedacoDoCabecalho(const char* coluna, int pedaco, int tamanho);
// The customer's tax id, as CgcDevolucao gives it.
std::string CgcDoCliente(const TDevolucaoEmImpressao& devolucao);
// The header's CEP_CLIENTE; "nnnnn-nnn" on a continued page.
std::string CepDaPagina(const TDevolucaoEmImpressao& devolucao);
// The item's rate `coluna` as TaxaPercentual gives it.
TValorDevolucao TaxaDoItem(const char* coluna, int largura);
// Under a product row, at `coluna`: the item's tax note (OBSERVACAO) joined
// into one line, its first 80 characters; nothing when it is null.
TPedacosFileira NotaDoItem(int coluna);
