// Layout Pellurin: the firm's 66 by 166 form (pellurin_family.h), fourteen
// rows on the first sheet, written straight to the printer port of the
// invoice's billing type without the print manager. An invoice of company 6
// under the host's cursor hands the selection to Pellurin_Quimica.
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "layouts/outgoing/pellurin_family.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";
const char* const kEtiqueta = "/*PRG#6197*/";

const TPaginaPellurin& Pagina() {
  static const TPaginaPellurin pagina = [] {
    TPaginaPellurin pg;
    pg.etiqueta = kEtiqueta;
    pg.cabecalho = CamposCabecalho({
        .marca = {4, 106}, .numero = {4, 144}, .natureza = {9, 2}, .cfop = {9, 49},
        .cliente = {12, 2}, .cgc = {12, 104}, .emissao = {12, 148},
        .endereco = {14, 4}, .bairro = {14, 90}, .cep = {14, 124}, .saida = {14, 148},
        .cidade = {16, 4}, .fone = {16, 66}, .uf = {16, 95}, .inscricao = {16, 106},
        .estilo_natureza = Comp17,
    });
    pg.selo = {17, 10};
    pg.transporte.primeira_linha = 20;
    pg.transporte.ultima_linha = 33;
    pg.transporte.linha_a_transportar = 34;
    pg.transporte.coluna_texto = 28;
    pg.transporte.a_transportar = "A TRANSPORTAR....    ";
    pg.transporte.mascara = "##,###,##0.00";
    pg.transporte.largura = 0;
    pg.transporte.coluna_de_transporte = 10;
    pg.transporte.de_transporte = "DE TRANSPORTE .....  ";
    pg.transporte.mascara_de_transporte = kValor;
    pg.produto = {
        {"Product code", L, 2, F::Valor, "CODIGO_PRODUTO", "#######", 7},
        {"Description", L, 12, F::Corta, "DESCRICAO", "", 40},
        {"Net weight", L, 58, F::Valor, "PESO_LIQUIDO", "#####.00", 7},
        {"Classification", L, 70, F::Corta, "CODIGO_CLASSIFICACAO", "", 4},
        {"Tax situation", L, 75, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
        {"Unit", L, 81, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
        {"Quantity (when not 0)", L, 87, F::ValorNaoZero, "QUANTIDADE", "00#.###", 7},
        {"Unit price", L, 100, F::Valor, "VALOR_UNITARIO", kValor, 10},
        {"Item total", L, 120, F::Valor, "TOTAL_ITEM", kValor, 10},
        {"ICMS rate", L, 136, F::Valor, "ALIQUOTA_ICMS", "#0.0"},
    };
    pg.rodape_continua = {
        {"Authorized issue", 36, 12, F::Literal, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"},
        {"Filler", 39, 12, F::Literal, "******"}, {"Filler", 39, 44, F::Literal, "******"},
        {"Filler", 39, 80, F::Literal, "******"}, {"Filler", 39, 110, F::Literal, "******"},
        {"Filler", 39, 138, F::Literal, "******"},
        {"Filler", 41, 12, F::Literal, "******"}, {"Filler", 41, 44, F::Literal, "******"},
        {"Filler", 41, 80, F::Literal, "******"}, {"Filler", 41, 110, F::Literal, "******"},
        {"Filler", 41, 138, F::Literal, "******"},
        {"Filler", 44, 2, F::Literal, "****************"}, {"Filler", 44, 98, F::Literal, "**"},
        {"Filler", 44, 102, F::Literal, "********"}, {"Filler", 44, 128, F::Literal, "********"},
        {"Filler", 46, 2, F::Literal, "****************"}, {"Filler", 46, 82, F::Literal, "****************"},
        {"Filler", 46, 120, F::Literal, "***"}, {"Filler", 46, 128, F::Literal, "*********"},
        {"Filler", 48, 12, F::Literal, "***"}, {"Filler", 48, 20, F::Literal, "*****"},
        {"Filler", 48, 116, F::Literal, "*******"}, {"Filler", 48, 142, F::Literal, "*******"},
    };
    pg.folha_continua = {56, 2};
    TCampoNota local = {"Delivery place", 62, 30, F::Corta, "FILIAL_LOCAL_ENTREGA", "", 70, 0, "Local de Entrega: "};
    local.quando_preenchido = "FILIAL_LOCAL_ENTREGA";
    pg.canhoto = {
        {"Customer", 61, 30, F::Corta, "NOME_CLIENTE", "", 51, 0, "Cliente: "},
        {"Invoice total", 61, 95, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Valor Total: "},
        local,
        {"Invoice number", 62, 144, F::NumeroNota, "", "000000", 0, Expandido},
    };
    pg.linha_observacoes = 34;
    pg.linha_pedido = 36;
    pg.autorizada = {36, 88};
    TCampoNota observacoes = {"Notes", 38, 40, F::Texto, "OBSERVACOES"};
    pg.totais = CamposImpressos(CamposTotais(
        {
            .base_icms = {39, 12}, .icms = {39, 44}, .base_st = {39, 80}, .icms_st = {39, 110},
            .produtos = {39, 138}, .seguro = {41, 44}, .despesas = {41, 80}, .ipi = {41, 110},
            .total = {41, 138}, .transportadora = {44, 2}, .frete = {44, 99}, .placa = {44, 102},
            .cgc_transp = {44, 128}, .endereco_transp = {46, 2}, .cidade_transp = {46, 82},
            .uf_transp = {46, 120}, .inscricao_transp = {46, 128}, .volumes = {48, 12},
            .especie = {48, 20}, .marca = {}, .peso_bruto = {48, 116}, .peso_liquido = {48, 142},
            .pedido = {49, 30}, .st_zerada = true,
        },
        {observacoes}));
    pg.caixa_frete = {41, 12};
    pg.marca = {48, 50};
    pg.titulo_resumo = {50, 2};
    pg.resumo = {.linha_antes = 50, .cfop = 2, .base = 11, .observacao = 24, .largura_observacao = 22,
                 .imposto = 49, .aliquota = 66};
    pg.contrato = {49, 60};
    pg.cambio = {53, 2};
    pg.folha_final = {0, 2};
    pg.colunas_ncm = {2, 18, 34, 50};
    return pg;
  }();
  return pagina;
}

void ImprimeNota(TNotaEmImpressao& nota) { ImprimeNotaPellurin(nota, Pagina()); }

}  // namespace

void impressao_nota_saida_pellurin(TF_Nota_Faturada* form) {
  EntregaPorEmpresa(*form, {{6, &impressao_nota_saida_pellurin_quimica}});
  static const TVarianteNotaSaida variante = [] {
    TVarianteNotaSaida v = VariantePellurin("impressao_nota_saida_pellurin", /*gerenciador=*/false);
    v.PreparaNota = [](TF_Nota_Faturada& f, TQuery& cabecalho) {
      DefinePortaTipoFaturamento(*f.RDprint, cabecalho, kEtiqueta);
    };
    return v;
  }();
  ImprimeNotasSaida(*form, variante, &ImprimeNota);
}
