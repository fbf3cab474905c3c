// Layout Pellurin_Quimica, the chemical products of company 6: reached only
// by hand-over from Pellurin. The print dialog must be confirmed first; the
// report goes through the print manager to the printer chosen there. Fifteen
// rows on the first sheet, the IPI columns, a seal row without number left
// out, and the due dates of a domestic invoice.
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "layouts/outgoing/pellurin_family.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";
const char* const kEtiqueta = "/*PRG#6811*/";

const TPaginaPellurin& Pagina() {
  static const TPaginaPellurin pagina = [] {
    TPaginaPellurin pg;
    pg.etiqueta = kEtiqueta;
    pg.cabecalho = CamposCabecalho({
        .marca = {4, 108}, .numero = {4, 144}, .natureza = {9, 5}, .cfop = {9, 50},
        .cliente = {12, 5}, .cgc = {12, 105}, .emissao = {12, 148},
        .endereco = {14, 5}, .bairro = {14, 90}, .cep = {14, 124}, .saida = {14, 148},
        .cidade = {16, 5}, .fone = {16, 66}, .uf = {16, 96}, .inscricao = {16, 106},
        .estilo_natureza = Comp17,
    });
    pg.selo = {};
    pg.transporte.primeira_linha = 20;
    pg.transporte.ultima_linha = 34;
    pg.transporte.linha_a_transportar = 35;
    pg.transporte.coluna_texto = 28;
    pg.transporte.a_transportar = "A TRANSPORTAR....    ";
    pg.transporte.mascara = "##,###,##0.00";
    pg.transporte.largura = 0;
    pg.transporte.coluna_de_transporte = 10;
    pg.transporte.de_transporte = "DE TRANSPORTE .....  ";
    pg.transporte.mascara_de_transporte = kValor;
    pg.produto = {
        {"Product code", L, 6, F::Valor, "CODIGO_PRODUTO", "#######", 7},
        {"Description", L, 22, F::Corta, "DESCRICAO", "", 40},
        {"Classification", L, 63, F::Corta, "CODIGO_CLASSIFICACAO", "", 4},
        {"Tax situation", L, 67, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
        {"Unit", L, 75, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
        {"Quantity (when not 0)", L, 82, F::ValorNaoZero, "QUANTIDADE", "00#.###", 7},
        {"Unit price", L, 97, F::Valor, "VALOR_UNITARIO", kValor, 10},
        {"Item total", L, 112, F::Valor, "TOTAL_ITEM", kValor, 10},
        {"ICMS rate", L, 135, F::Valor, "ALIQUOTA_ICMS", "#0"},
        {"IPI rate", L, 142, F::Valor, "ALIQUOTA_IPI", "#0"},
        {"IPI", L, 150, F::Valor, "VALOR_IPI", kValor},
    };
    pg.coluna_corpo = 3;
    pg.pula_lacre_vazio = true;
    pg.rodape_continua = {
        {"Filler", 39, 12, F::Literal, "******"}, {"Filler", 39, 44, F::Literal, "******"},
        {"Filler", 39, 80, F::Literal, "******"}, {"Filler", 39, 110, F::Literal, "******"},
        {"Filler", 39, 138, F::Literal, "******"},
        {"Filler", 41, 12, F::Literal, "******"}, {"Filler", 41, 44, F::Literal, "******"},
        {"Filler", 41, 80, F::Literal, "******"}, {"Filler", 41, 110, F::Literal, "******"},
        {"Filler", 41, 138, F::Literal, "******"},
        {"Filler", 44, 4, F::Literal, "****************"}, {"Filler", 44, 100, F::Literal, "**"},
        {"Filler", 44, 104, F::Literal, "********"}, {"Filler", 44, 128, F::Literal, "********"},
        {"Filler", 46, 4, F::Literal, "****************"}, {"Filler", 46, 84, F::Literal, "****************"},
        {"Filler", 46, 122, F::Literal, "***"}, {"Filler", 46, 128, F::Literal, "*********"},
        {"Filler", 48, 12, F::Literal, "***"}, {"Filler", 48, 22, F::Literal, "*****"},
        {"Filler", 48, 118, F::Literal, "*******"}, {"Filler", 48, 144, F::Literal, "*******"},
    };
    pg.folha_continua = {56, 3};
    TCampoNota local = {"Delivery place", 62, 31, F::Corta, "FILIAL_LOCAL_ENTREGA", "", 70, 0, "Local de Entrega: "};
    local.quando_preenchido = "FILIAL_LOCAL_ENTREGA";
    pg.canhoto = {
        {"Customer", 61, 31, F::Corta, "NOME_CLIENTE", "", 51, 0, "Cliente: "},
        {"Invoice total", 61, 96, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Valor Total: "},
        local,
        {"Invoice number", 62, 142, F::NumeroNota, "", "000000", 0, Expandido},
    };
    pg.linha_observacoes = 36;
    pg.observacoes_sempre = true;
    pg.tamanho_observacao = 150;
    pg.coluna_observacao = 3;
    pg.linha_pedido = 37;
    pg.tamanho_pedido = 140;
    pg.autorizada = {};
    TCampoNota observacoes = {"Notes", 38, 40, F::Texto, "OBSERVACOES"};
    pg.totais = CamposImpressos(CamposTotais(
        {
            .base_icms = {39, 12}, .icms = {39, 44}, .base_st = {39, 80}, .icms_st = {39, 110},
            .produtos = {39, 138}, .seguro = {41, 44}, .despesas = {41, 80}, .ipi = {41, 110},
            .total = {41, 138}, .transportadora = {44, 4}, .frete = {44, 100}, .placa = {44, 104},
            .cgc_transp = {44, 128}, .endereco_transp = {46, 4}, .cidade_transp = {46, 84},
            .uf_transp = {46, 122}, .inscricao_transp = {46, 128}, .volumes = {48, 12},
            .especie = {48, 22}, .marca = {}, .peso_bruto = {48, 118}, .peso_liquido = {48, 144},
            .pedido = {50, 30}, .st_zerada = true,
        },
        {observacoes}));
    pg.caixa_frete = {41, 12};
    pg.marca = {48, 52};
    pg.titulo_resumo = {51, 3};
    pg.resumo = {.linha_antes = 51, .cfop = 3, .base = 12, .observacao = 25, .largura_observacao = 22,
                 .imposto = 50, .aliquota = 67};
    pg.contrato = {50, 60};
    pg.linha_exportacao = 51;
    pg.pedacos_exportacao = 2;
    pg.cambio = {53, 2};
    pg.linha_final_nacional = 56;
    pg.linha_final_exportacao = 56;
    pg.vencimentos = {56, 5};
    pg.folha_final = {56, 45};
    pg.colunas_ncm = {3, 18, 34, 50};
    return pg;
  }();
  return pagina;
}

void ImprimeNota(TNotaEmImpressao& nota) { ImprimeNotaPellurin(nota, Pagina()); }

}  // namespace

void impressao_nota_saida_pellurin_quimica(TF_Nota_Faturada* form) {
  static const TVarianteNotaSaida variante = [] {
    TVarianteNotaSaida v = VariantePellurin("impressao_nota_saida_pellurin_quimica", /*gerenciador=*/true);
    v.portao = true;
    return v;
  }();
  ImprimeNotasSaida(*form, variante, &ImprimeNota);
}
