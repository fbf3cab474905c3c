// Layouts Dravenko_Corvanel and Dravenko_Ostwen: the continuous forms of 88
// lines by 165 columns of two plants, each its position table and its due
// dates over the continuous page of dravenko_continuous_body.cpp. Invoices under
// the host's cursor of companies 4 and 5 go to the Lemmadi and Parvik plants.
// Neither prints a price guideline; Corvanel prints no amount in words and
// no freight sentence.
#include <vector>

#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/dravenko_continuous_body.h"
#include "layouts/outgoing/dravenko_family.h"
#include "layouts/outgoing/invoice_form_blocks.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
const char* const kValor = "###,###,##0.00";

// Long invoices continue on further pages: no item limit.
TVarianteNotaSaida VarianteContinua(const std::string& layout) {
  // The 0 is the item limit, where layout Dravenko passes 20; here it means none. At eight lines
  // per inch the 88 lines make an 11-inch page.
  return VarianteProximoNumero(layout, 88, 165, Oito, 0);
}

// Corvanel: titles 1-4 on lines 22-25 at the left, 5-9 on lines 22-26 at the right.
const std::vector<TLugarTitulo> kTitulosCorvanel = LugaresTitulos({{22, 4, 22, 34, 50}, {22, 5, 60, 75, 85}});
void TitulosCorvanel(TNotaEmImpressao& nota) { ImprimeTitulosNosLugares(nota, kTitulosCorvanel); }

// Ostwen: up to six titles on lines 19 to 24.
const TPosTitulosEmColuna kTitulosOstwen = {.linha_antes = 18, .ultima_linha = 24, .numero = 107,
                                            .vencimento = 130, .valor = 149};
// The first title goes on the line after `linha_antes`, so 18 and 24 leave 24 - 18 = 6 places.
void TitulosOstwen(TNotaEmImpressao& nota) { ImprimeTitulosEmColuna(nota, kTitulosOstwen); }

// The table is built on the first call and kept until the program ends, so the variant and every
// invoice read the same object through the returned reference.
const TPlantaContinua& Corvanel() {
  static const TPlantaContinua planta = [] {
    TPlantaContinua p;
    p.variante = VarianteContinua("impressao_nota_saida_corvanel");
    p.cabecalho = CamposCabecalho({
        .marca = {3, 104}, .numero = {1, 147}, .numero_canhoto = {81, 147}, .natureza = {9, 2},
        .cfop = {9, 48}, .cliente = {13, 3}, .cgc = {13, 104}, .emissao = {13, 150},
        .endereco = {16, 3}, .bairro = {16, 90}, .cep = {16, 119}, .saida = {16, 150},
        .cidade = {19, 3}, .fone = {19, 66}, .uf = {19, 95}, .inscricao = {19, 103}, .hora = {19, 150},
        .estilo_natureza = Comp20,
    });
    // Must stay below the last title line, 26, since the body begins on the line after this one.
    p.linha_cabecalho = 27;
    p.capacidade = 24;
    p.titulos = &TitulosCorvanel;
    p.item = {.codigo = 1, .descricao = 10, .quantidade = 53, .classificacao = 64, .situacao = 70,
              .unidade = 75, .peso = 79, .unitario = 88, .total = 110, .aliquota = 132, .texto = 10,
              .valor_texto = 140};
    p.frete = TLinhaFrete::Nenhuma;
    // The stub customer is cut to 60 - 9 = 51 characters because the prefix "Cliente: " takes 9.
    // The whole text then fills columns 2 to 61 and stays clear of the stub total at 68 on the
    // same line.
    p.totais = CamposTotais(
        {
            .base_icms = {53, 18}, .icms = {53, 45}, .base_st = {53, 80}, .icms_st = {53, 110},
            .produtos = {53, 145}, .seguro = {56, 45}, .despesas = {56, 80}, .ipi = {56, 110},
            .total = {56, 145}, .transportadora = {60, 3}, .frete = {60, 92}, .placa = {60, 98},
            .cgc_transp = {60, 133}, .endereco_transp = {62, 3}, .cidade_transp = {62, 80},
            .uf_transp = {62, 119}, .inscricao_transp = {62, 133}, .volumes = {65, 11},
            .especie = {65, 23}, .marca = {65, 55}, .peso_bruto = {65, 117}, .peso_liquido = {65, 145},
            .pedido = {67, 23}, .largura_pesos = 10,
        },
        {
            {"Stub customer", 84, 2, F::Corta, "NOME_CLIENTE", "", 60 - 9, 0, "Cliente: "},
            {"Stub total", 84, 68, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Valor Total: "},
        });
    // Fills the first box of the second totals row, whose other fields start at column 45.
    p.caixa_frete = {56, 19};
    // The five lines repeat the rows of `totais` above; when a row moves there, its line here has
    // to move too, or the fillers of a continued page miss their boxes.
    p.asteriscos = CamposAsteriscos({
        .linhas = {53, 56, 60, 62, 65},
        .totais = {18, 45, 80, 110, 145},
        .totais2 = {19, 45, 80, 110, 145},
        .transportadora = {2, 92, 98, 133},
        .endereco = {3, 80, 119, 133},
        .volumes = {5, 23, 117, 145},
    });
    p.planta = {68, 3};
    p.nomes_planta = NomesPlantaDravenko();
    p.suframa = {69, 3};
    // `linha_antes` is the line before the block, so the summary starts on 71, below the SUFRAMA
    // line.
    p.resumo = {.linha_antes = 70, .cfop = 3, .base = 10, .observacao = 26, .largura_observacao = 22,
                .imposto = 44, .aliquota = 60};
    p.classificacoes = {.linha = 73, .colunas = {3}, .etiqueta = "", .por_linha = 1, .maximo = 0};
    p.motorista = {.linha = 76, .coluna = 2, .tamanho = 80};
    return p;
  }();
  return planta;
}

const TPlantaContinua& Ostwen() {
  static const TPlantaContinua planta = [] {
    TPlantaContinua p;
    p.variante = VarianteContinua("impressao_nota_saida_dravenko_ostwen");
    p.cabecalho = CamposCabecalho({
        .marca = {2, 102}, .numero = {3, 145}, .numero_canhoto = {83, 145}, .natureza = {9, 3},
        .cfop = {9, 55}, .cliente = {12, 3}, .cgc = {12, 104}, .emissao = {12, 150},
        .endereco = {14, 3}, .bairro = {14, 90}, .cep = {14, 119}, .saida = {14, 150},
        .cidade = {16, 3}, .fone = {16, 64}, .uf = {16, 93}, .inscricao = {16, 103}, .hora = {16, 150},
        .estilo_natureza = Comp17,
    });
    p.linha_cabecalho = 26;
    p.capacidade = 25;
    // Shares its lines with the titles, which also start on 19: 80 characters from column 17 end
    // at 96, short of the title numbers at 107.
    p.extenso = {.primeira_linha = 19, .coluna = 17, .tamanho = 80};
    p.titulos = &TitulosOstwen;
    // Product totals and the values of text rows share column 140, so the amounts line up;
    // Corvanel keeps them apart at 110 and 140.
    p.item = {.codigo = 2, .descricao = 14, .quantidade = 61, .classificacao = 71, .situacao = 79,
              .unidade = 89, .peso = 100, .unitario = 120, .total = 140, .aliquota = 153, .texto = 14,
              .valor_texto = 140};
    p.frete = TLinhaFrete::Cif;
    p.totais = CamposTotais(
        {
            .base_icms = {52, 19}, .icms = {52, 50}, .base_st = {52, 85}, .icms_st = {52, 115},
            .produtos = {52, 145}, .seguro = {54, 50}, .despesas = {54, 85}, .ipi = {54, 115},
            .total = {54, 145}, .transportadora = {58, 3}, .frete = {58, 99}, .placa = {58, 107},
            .cgc_transp = {58, 133}, .endereco_transp = {60, 3}, .cidade_transp = {60, 96},
            .uf_transp = {60, 126}, .inscricao_transp = {60, 133}, .volumes = {62, 11},
            .especie = {62, 23}, .marca = {62, 55}, .peso_bruto = {62, 125}, .peso_liquido = {62, 149},
            .pedido = {65, 3}, .largura_pesos = 10,
        },
        {
            {"Stub invoice number", 69, 108, F::NumeroNota, "", "000000"},
            {"Stub customer", 84, 40, F::Corta, "NOME_CLIENTE", "", 60 - 9, 0, "Cliente: "},
            {"Stub total", 84, 108, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Valor Total: "},
        });
    p.caixa_frete = {54, 19};
    p.asteriscos = CamposAsteriscos({
        .linhas = {52, 54, 58, 60, 62},
        .totais = {19, 50, 85, 115, 145},
        .totais2 = {19, 50, 85, 115, 145},
        .transportadora = {2, 99, 107, 133},
        .endereco = {3, 96, 126, 133},
        .volumes = {5, 23, 125, 149},
    });
    p.planta = {66, 3};
    p.nomes_planta = NomesPlantaDravenko();
    // Has to follow the assignment above, which replaces the whole map and would drop this entry.
    // It goes into this plant's table only, so Corvanel's names stay as they are.
    p.nomes_planta[9] = "TESSARO IND. COM. ALIM. LTDA.";
    p.suframa = {67, 3};
    p.resumo = {.linha_antes = 68, .cfop = 3, .base = 12, .observacao = 26, .largura_observacao = 22,
                .imposto = 46, .aliquota = 65};
    p.classificacoes = {.linha = 70, .colunas = {3}, .etiqueta = "", .por_linha = 1, .maximo = 0};
    p.motorista = {.linha = 75, .coluna = 2, .tamanho = 80};
    return p;
  }();
  return planta;
}

}  // namespace

// The hand-over comes before the print sequence and is decided once per call, by the company under
// the host's cursor, not again for each invoice.
void impressao_nota_saida_corvanel(TF_Nota_Faturada* form) {
  EntregaPorEmpresa(*form, {{4, &impressao_nota_saida_dravenko_lemmadi},
                            {5, &impressao_nota_saida_dravenko_parvik}});
  // The callback runs for an invoice of the sequence and captures nothing, because Corvanel()
  // returns the same static table each time.
  ImprimeNotasSaida(*form, Corvanel().variante,
                    [](TNotaEmImpressao& nota) { ImprimeNotaContinua(nota, Corvanel()); });
}

void impressao_nota_saida_dravenko_ostwen(TF_Nota_Faturada* form) {
  EntregaPorEmpresa(*form, {{4, &impressao_nota_saida_dravenko_lemmadi},
                            {5, &impressao_nota_saida_dravenko_parvik}});
  ImprimeNotasSaida(*form, Ostwen().variante,
                    [](TNotaEmImpressao& nota) { ImprimeNotaContinua(nota, Ostwen()); });
}
