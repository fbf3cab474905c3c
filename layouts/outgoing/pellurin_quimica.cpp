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
// Gives the shared Pellurin printing its positions and run settings for this form. Pagina builds
// the table once, ImprimeNota ties it to ImprimeNotaPellurin, and the entry function passes that
// and the variant to ImprimeNotasSaida. No printing logic lives here: a field moves by changing
// its position, written as line and then column.
const char* const kValor = "###,###,##0.00";
// Set into the SQL text right after SELECT, so it must remain a complete SQL comment or the
// queries fail.
const char* const kEtiqueta = "/*PRG#6811*/";

// Built on the first call and then shared by every invoice, so nothing in it may depend on the
// invoice being printed.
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
    // Rows 20 to 34 of the first sheet. A full sheet puts the NCM line on 35, just above the
    // observations on 36.
    pg.transporte = TransportePellurin(20, 34);
    // Weight column 0 removes that field, and the IPI rate column turns on both IPI fields and the
    // ICMS rate without decimals.
    pg.produto = CamposProdutoPellurin({.codigo = 6, .descricao = 22, .peso = 0, .classificacao = 63,
                                        .situacao = 67, .unidade = 75, .quantidade = 82, .unitario = 97,
                                        .total = 112, .aliquota = 135, .aliquota_ipi = 142, .valor_ipi = 150});
    pg.coluna_corpo = 3;
    pg.pula_lacre_vazio = true;
    // These lines and columns repeat those of the tax, carrier and volume boxes in `totais`, so a
    // box that moves there must move here too.
    pg.rodape_continua = CamposAsteriscosPellurin({39, 41, 44, 46, 48, {4, 100, 104, 128}, {4, 84, 122, 128}, {12, 22, 118, 144}});
    pg.folha_continua = {56, 3};
    TCampoNota local = {"Delivery place", 62, 31, F::Corta, "FILIAL_LOCAL_ENTREGA", "", 70, 0, "Local de Entrega: "};
    // Names the same column as the value, so the label does not stand alone on an invoice without
    // a delivery place.
    local.quando_preenchido = "FILIAL_LOCAL_ENTREGA";
    pg.canhoto = {
        {"Customer", 61, 31, F::Corta, "NOME_CLIENTE", "", 51, 0, "Cliente: "},
        {"Invoice total", 61, 96, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Valor Total: "},
        local,
        {"Invoice number", 62, 142, F::NumeroNota, "", "000000", 0, Expandido},
    };
    pg.linha_observacoes = 36;
    pg.observacoes_sempre = true;
    // Equal to the cut made in the SQL of TextoObservacoesGrupoIcms.
    pg.tamanho_observacao = 150;
    pg.coluna_observacao = 3;
    pg.coluna_terceiro_pedaco = 6;
    pg.observacoes_grupo_icms = true;
    pg.linha_pedido = 37;
    pg.tamanho_pedido = 140;
    pg.autorizada = {};
    TCampoNota observacoes = {"Notes", 38, 40, F::Texto, "OBSERVACOES"};
    // The mark has no position in this list because ImprimeNotaPellurin prints it itself from
    // `pg.marca`, after its test of kind and category.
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
    pg.exportacao.contrato = {50, 60};
    // Only the line changes; column 2 and size 73 stay as TPaginaPellurin sets them.
    pg.exportacao.observacao.linha = 51;
    pg.exportacao.pedacos = 2;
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

// Fits the two-argument family function to the callback that ImprimeNotasSaida takes.
void ImprimeNota(TNotaEmImpressao& nota) { ImprimeNotaPellurin(nota, Pagina()); }

}  // namespace

// The variant is built on the first call and kept, so its settings cannot depend on the form
// passed in.
void impressao_nota_saida_pellurin_quimica(TF_Nota_Faturada* form) {
  static const TVarianteNotaSaida variante = [] {
    TVarianteNotaSaida v = VariantePellurin("impressao_nota_saida_pellurin_quimica", /*gerenciador=*/true);
    v.portao = true;
    return v;
  }();
  ImprimeNotasSaida(*form, variante, &ImprimeNota);
}
