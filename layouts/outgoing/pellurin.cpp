// Layout Pellurin: the firm's 66 by 166 form (pellurin_family.h), fourteen
// rows on the first sheet, written straight to the printer port of the
// invoice's billing type without the print manager. An invoice of company 6
// under the host's cursor hands the selection to Pellurin_Quimica.
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "layouts/outgoing/pellurin_family.h"

namespace {

using F = TFormatoCampo;
// The closing zeros of the mask keep small amounts whole on paper: 0.5 prints as 0.50 rather than
// as a bare fraction.
const char* const kValor = "###,###,##0.00";
// Shared by the page and the variant, so both carry one tag. The company query behind
// EntregaPorEmpresa spells the same tag out itself, and a change here does not reach it.
const char* const kEtiqueta = "/*PRG#6197*/";

// Built on the first call and kept for the rest of the run; later invoices get the same read-only
// page. Positions are row, then column: {4, 144} fits a form 66 rows by 166 columns only that way
// round.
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
    pg.transporte = TransportePellurin(20, 33);
    pg.produto = CamposProdutoPellurin({.codigo = 2, .descricao = 12, .peso = 58, .classificacao = 70,
                                        .situacao = 75, .unidade = 81, .quantidade = 87, .unitario = 100,
                                        .total = 120, .aliquota = 136});
    // These rows and columns follow the totals block below, with row 44 there starting fields at
    // 2, 99, 102 and 128. Moving a total means moving its asterisks too.
    pg.rodape_continua = CamposAsteriscosPellurin({39, 41, 44, 46, 48, {2, 98, 102, 128}, {2, 82, 120, 128}, {12, 20, 116, 142}});
    pg.rodape_continua.push_back({"Authorized issue", 36, 12, F::Literal, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"});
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
    // The totals leave their own marca empty, and its place on row 48 is given here, between
    // especie at 20 and peso_bruto at 116.
    pg.marca = {48, 50};
    pg.titulo_resumo = {50, 2};
    // A note of 22 characters from column 24 ends at 45, clear of the tax at 49.
    pg.resumo = {.linha_antes = 50, .cfop = 2, .base = 11, .observacao = 24, .largura_observacao = 22,
                 .imposto = 49, .aliquota = 66};
    pg.exportacao.contrato = {49, 60};
    pg.cambio = {53, 2};
    pg.folha_final = {0, 2};
    pg.colunas_ncm = {2, 18, 34, 50};
    return pg;
  }();
  return pagina;
}

// Binds the page to the one-argument routine that the print sequence calls for each invoice.
void ImprimeNota(TNotaEmImpressao& nota) { ImprimeNotaPellurin(nota, Pagina()); }

}  // namespace

void impressao_nota_saida_pellurin(TF_Nota_Faturada* form) {
  // Must come first: after a hand-over it raises EAbort, so the selection is not printed a second
  // time below. With no invoice under the cursor, or another company's, it returns and this layout
  // prints.
  EntregaPorEmpresa(*form, {{6, &impressao_nota_saida_pellurin_quimica}});
  static const TVarianteNotaSaida variante = ComPortaTipoFaturamento(
      VariantePellurin("impressao_nota_saida_pellurin", /*gerenciador=*/false), kEtiqueta);
  ImprimeNotasSaida(*form, variante, &ImprimeNota);
}
