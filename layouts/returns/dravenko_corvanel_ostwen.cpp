// Return layouts of the Dravenko plants Corvanel and Ostwen: 88 lines by 165
// columns at 8 lines per inch and 20 characters per inch, the stored number,
// no item limit: a return goes on over further pages with carry lines, the
// boxes of a continued page filled with asterisks. Returns under the host's
// cursor of companies 4 and 5 go to the plant layouts.
#include "layouts/returns/return_layouts.h"
#include "layouts/returns/return_print_run.h"
#include "layouts/returns/return_tables.h"

namespace {

// Builds two page descriptions from one base and prints either through the shared print run. Comum
// supplies the page, company query, sister layouts and statement options; Corvanel and Ostwen each
// take a copy and add their name, positions and continuation. Cabecalho and Continuacao fill in
// parts that both forms have at different coordinates. Each finished layout is kept in a function
// static, so it is built once and later prints reuse it. A change in the base reaches both forms.
const TTextosDevolucao kTextos = {.etiqueta = "/*PRG #7956*/", .hora_apos_serie = true, .itens_com_contagem = true};

// Returns a fresh value, so a layout can alter its copy without touching the other form. The name,
// positions and continuation are left for the caller to set.
TLayoutDevolucao Comum() {
  return {
      .consulta_empresa = TConsultaEmpresa::ComGuarda,
      .irmas = {{4, &impressao_nota_devolucao_dravenko_lemmadi},
                {5, &impressao_nota_devolucao_dravenko_pavrik}},
      .pagina = {.linhas = 88, .colunas = 165, .lpp = Oito, .pitch = S20cpp},
      .textos = kTextos,
  };
}

TContinuacaoDevolucao Continuacao(std::vector<TCampoNota> asteriscos) {
  // The two carry texts have the same length, trailing blanks included, so an amount set right
  // after either starts in the same column.
  return {.ultima_linha = 51, .coluna = 10, .a_transportar = "A TRANSPORTAR....           ",
          .de_transporte = "DE TRANSPORTE....           ", .mascara = "##,###,##0.00",
          .asteriscos = std::move(asteriscos)};
}

// The header block with the number again at `segundo`.
std::vector<TCampoNota> Cabecalho(const TPosCabecalhoDevolucao& pos, TPos segundo) {
  std::vector<TCampoNota> campos = CamposCabecalhoDevolucao(pos);
  campos.push_back({"Number, lower copy", segundo.linha, segundo.coluna, TFormatoCampo::NumeroNota, "",
                    "000000", 0, Expandido});
  return campos;
}

const TLayoutDevolucao& Corvanel() {
  static const TLayoutDevolucao layout = [] {
    TLayoutDevolucao l = Comum();
    l.nome = "impressao_nota_devolucao_dravenko_corvanel";
    // Set on this layout's copy only; kTextos and Ostwen's options are not affected.
    l.textos.tipo_nota_antes_cliente = true;
    l.cabecalho = Cabecalho({.marca = {3, 112}, .numero = {1, 147}, .natureza = {9, 2}, .cfop = {9, 48},
                             .cliente = {13, 3}, .emissao = {13, 150}, .endereco = {16, 3},
                             .bairro = {16, 90}, .cep = {16, 119}, .entrada = {16, 150},
                             .cidade = {19, 3}, .fone = {19, 66}, .uf = {19, 95}, .inscricao = {19, 103},
                             .hora = {19, 150}, .estilo_natureza = Comp20},
                            {81, 147});
    l.cgc = {13, 104};
    l.itens = {.primeira_linha = 28,
               .produto = CamposProdutoDevolucao({.codigo = 1, .descricao = 10, .quantidade = 53,
                                                  .classificacao = 64, .situacao = 70, .unidade = 75,
                                                  .peso = 79, .unitario = 88, .total = 110, .aliquota = 132,
                                                  .largura_quantidade = 8, .largura_peso = 10}),
               .coluna_desconto = 10, .coluna_valor_desconto = 135, .coluna_observacao = 8};
    // A text of 141 characters from column 10 ends at column 150, within the page's 165.
    l.observacao = {.coluna = 10, .tamanho = 141};
    // One entry for each of the 22 totals below, mostly at the same position; the carrier's starts
    // at column 2 instead of 3 and the volumes' at 5 instead of 11. Nothing ties the two lists
    // together, so a total that moves needs its asterisks moved here as well.
    l.continuacao = Continuacao({Asterisco(53, 18), Asterisco(53, 45), Asterisco(53, 80), Asterisco(53, 110),
    Asterisco(53, 145),
                                 Asterisco(56, 19), Asterisco(56, 45), Asterisco(56, 80), Asterisco(56, 110),
                                 Asterisco(56, 145),
                                 Asterisco(60, 2), Asterisco(60, 92, "*"), Asterisco(60, 98),
                                 Asterisco(60, 133),
                                 Asterisco(62, 3), Asterisco(62, 80), Asterisco(62, 119, "**"),
                                 Asterisco(62, 133),
                                 Asterisco(65, 5), Asterisco(65, 23), Asterisco(65, 117),
                                 Asterisco(65, 145)});
    l.totais = CamposTotaisDevolucao({
        .base_icms = {53, 18}, .icms = {53, 45}, .base_st = {53, 80}, .icms_st = {53, 110},
        .produtos = {53, 145}, .frete = {56, 19}, .zero = {56, 45}, .despesas = {56, 80},
        .ipi = {56, 110}, .total = {56, 145}, .transportadora = {60, 3}, .tipo_frete = {60, 92},
        .placa = {60, 98}, .cgc_transp = {60, 133}, .endereco_transp = {62, 3},
        .cidade_transp = {62, 80}, .uf_transp = {62, 119}, .inscricao_transp = {62, 133},
        .volumes = {65, 11}, .especie = {65, 23}, .peso_bruto = {65, 117}, .peso_liquido = {65, 145},
    });
    l.referenciadas = {.primeira_linha = 68, .ultima_linha = 77, .coluna = 3};
    return l;
  }();
  return layout;
}

const TLayoutDevolucao& Ostwen() {
  static const TLayoutDevolucao layout = [] {
    TLayoutDevolucao l = Comum();
    l.nome = "impressao_nota_devolucao_dravenko_ostwen";
    l.cabecalho = Cabecalho({.marca = {2, 115}, .numero = {3, 147}, .natureza = {9, 3}, .cfop = {9, 55},
                             .cliente = {12, 3}, .emissao = {12, 150}, .endereco = {14, 3},
                             .bairro = {14, 90}, .cep = {14, 119}, .entrada = {14, 150},
                             .cidade = {16, 3}, .fone = {16, 64}, .uf = {16, 93}, .inscricao = {16, 103},
                             .hora = {16, 150}, .estilo_natureza = Comp17},
                            {83, 147});
    l.cgc = {12, 104};
    // Eight characters of quantity from column 61 end at 68, before the classification at 71; ten
    // of weight from 100 end at 109, before the unit price at 120.
    l.itens = {.primeira_linha = 27,
               .produto = CamposProdutoDevolucao({.codigo = 2, .descricao = 14, .quantidade = 61,
                                                  .classificacao = 71, .situacao = 79, .unidade = 89,
                                                  .peso = 100, .unitario = 120, .total = 140, .aliquota = 153,
                                                  .largura_quantidade = 8, .largura_peso = 10}),
               .coluna_desconto = 14, .coluna_valor_desconto = 135, .coluna_observacao = 8};
    l.observacao = {.coluna = 11, .tamanho = 141};
    // Here the 22 positions equal those of the totals exactly. The volumes get five asterisks,
    // columns 11 to 15, which end before the next box at 23.
    l.continuacao = Continuacao({Asterisco(52, 19), Asterisco(52, 50), Asterisco(52, 85), Asterisco(52, 115),
    Asterisco(52, 145),
                                 Asterisco(54, 19), Asterisco(54, 50), Asterisco(54, 85), Asterisco(54, 115),
                                 Asterisco(54, 145),
                                 Asterisco(58, 3), Asterisco(58, 99, "*"), Asterisco(58, 107),
                                 Asterisco(58, 133),
                                 Asterisco(60, 3), Asterisco(60, 96), Asterisco(60, 126, "**"),
                                 Asterisco(60, 133),
                                 Asterisco(62, 11, "*****"), Asterisco(62, 23, "*****"), Asterisco(62, 125),
                                 Asterisco(62, 149)});
    l.totais = CamposTotaisDevolucao({
        .base_icms = {52, 19}, .icms = {52, 50}, .base_st = {52, 85}, .icms_st = {52, 115},
        .produtos = {52, 145}, .frete = {54, 19}, .zero = {54, 50}, .despesas = {54, 85},
        .ipi = {54, 115}, .total = {54, 145}, .transportadora = {58, 3}, .tipo_frete = {58, 99},
        .placa = {58, 107}, .cgc_transp = {58, 133}, .endereco_transp = {60, 3},
        .cidade_transp = {60, 96}, .uf_transp = {60, 126}, .inscricao_transp = {60, 133},
        .volumes = {62, 11}, .especie = {62, 23}, .peso_bruto = {62, 125}, .peso_liquido = {62, 149},
    });
    // The number a third time, after the volumes, in the default pitch.
    l.totais.push_back({"Number, third copy", 69, 108, TFormatoCampo::NumeroNota, "", "000000"});
    l.referenciadas = {.primeira_linha = 64, .ultima_linha = 77, .coluna = 3};
    return l;
  }();
  return layout;
}

}  // namespace

void impressao_nota_devolucao_dravenko_corvanel(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  ImprimeDevolucoes(*form, *impressora, Corvanel());
}

void impressao_nota_devolucao_dravenko_ostwen(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  ImprimeDevolucoes(*form, *impressora, Ostwen());
}
