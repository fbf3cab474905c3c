// Layout PellurinCP: the Pellurin road (pellurin_family.h) on the firm's CP
// form, thirteen rows on the first sheet, through the print manager to the
// printer port of the invoice's billing type, the set-up dialog after each
// invoice's report is opened (a cancel prints and writes nothing). No
// company hand-over.
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "layouts/outgoing/pellurin_family.h"

namespace {

using F = TFormatoCampo;
// Describes the CP form to the shared Pellurin printing and starts the run. The table from Pagina
// reaches ImprimeNotaPellurin through ImprimeNota, which ImprimeNotasSaida receives together with
// the variant. Compared with the table's defaults, this form turns on the address notice and
// starts the NCM grid on the final line itself.
const char* const kValor = "###,###,##0.00";
// Goes into the SQL as a comment and also to ComPortaTipoFaturamento, so both uses change
// together.
const char* const kEtiqueta = "/*PRG#6721*/";

// One table for the whole run, filled on first use; later calls return the same constant object.
const TPaginaPellurin& Pagina() {
  static const TPaginaPellurin pagina = [] {
    TPaginaPellurin pg;
    pg.etiqueta = kEtiqueta;
    pg.cabecalho = CamposCabecalho({
        .marca = {8, 102}, .numero = {4, 144}, .natureza = {14, 2}, .cfop = {14, 49},
        .cliente = {17, 2}, .cgc = {17, 104}, .emissao = {17, 148},
        .endereco = {19, 4}, .bairro = {19, 79}, .cep = {19, 124}, .saida = {19, 148},
        .cidade = {21, 4}, .fone = {21, 66}, .uf = {21, 95}, .inscricao = {21, 106},
        .estilo_natureza = Comp17,
    });
    pg.selo = {22, 10};
    pg.transporte = TransportePellurin(25, 37);
    // With a weight column and no IPI columns, the row keeps the net weight and prints the ICMS
    // rate with one decimal.
    pg.produto = CamposProdutoPellurin({.codigo = 2, .descricao = 12, .peso = 72, .classificacao = 83,
                                        .situacao = 88, .unidade = 94, .quantidade = 99, .unitario = 119,
                                        .total = 145, .aliquota = 156});
    pg.rodape_continua = CamposAsteriscosPellurin({42, 44, 47, 49, 51, {2, 98, 102, 128}, {2, 82, 120, 128}, {12, 20, 116, 142}});
    // For the continued sheets. The last sheet gets the same wording from the family's own
    // constant at `pg.autorizada`, so a change of text has to be made in both places.
    pg.rodape_continua.push_back({"Authorized issue", 39, 12, F::Literal, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"});
    // Continued sheets show the total here as "Valor Total: "; the last sheet prints it at the
    // same position as "Total: " from `totais`. It is therefore not in `canhoto`, which prints on
    // every sheet and would put one over the other.
    pg.rodape_continua.push_back({"Invoice total", 63, 115, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Valor Total: "});
    pg.folha_continua = {52, 2};
    TCampoNota local = {"Delivery place", 64, 30, F::Corta, "FILIAL_LOCAL_ENTREGA", "", 70, 0, "Local de Entrega: "};
    local.quando_preenchido = "FILIAL_LOCAL_ENTREGA";
    pg.canhoto = {
        {"Customer", 63, 63, F::Corta, "NOME_CLIENTE", "", 41, 0, "Cliente: "},
        local,
        {"Invoice number", 63, 144, F::NumeroNota, "", "000000", 0, Expandido},
    };
    pg.linha_observacoes = 37;
    pg.observacoes_sempre = true;
    // The order observation is cut at 85 characters, the default that this table leaves unchanged.
    pg.linha_pedido = 39;
    pg.autorizada = {39, 88};
    TCampoNota observacoes = {"Notes", 38, 40, F::Texto, "OBSERVACOES"};
    TCampoNota total = {"Invoice total (last sheet)", 63, 115, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Total: "};
    pg.totais = CamposImpressos(CamposTotais(
        {
            .base_icms = {42, 12}, .icms = {42, 44}, .base_st = {42, 80}, .icms_st = {42, 110},
            .produtos = {42, 138}, .seguro = {44, 44}, .despesas = {44, 80}, .ipi = {44, 110},
            .total = {44, 138}, .transportadora = {47, 2}, .frete = {47, 99}, .placa = {47, 102},
            .cgc_transp = {47, 128}, .endereco_transp = {49, 2}, .cidade_transp = {49, 82},
            .uf_transp = {49, 120}, .inscricao_transp = {49, 128}, .volumes = {51, 12},
            .especie = {51, 20}, .marca = {}, .peso_bruto = {51, 116}, .peso_liquido = {51, 142},
            .pedido = {52, 30}, .st_zerada = true,
        },
        {observacoes, total}));
    pg.caixa_frete = {44, 12};
    pg.marca = {51, 50};
    pg.titulo_resumo = {53, 2};
    pg.resumo = {.linha_antes = 53, .cfop = 2, .base = 11, .observacao = 24, .largura_observacao = 22,
                 .imposto = 49, .aliquota = 66};
    pg.aviso_endereco_ns = true;
    // The heading moves to 56 when the summary ends on 55.
    pg.linha_titulo_pauta = 55;
    pg.limite_pauta = 60;
    pg.exportacao.contrato = {52, 60};
    pg.exportacao.observacao.linha = 53;
    pg.exportacao.pedacos = 7;
    pg.cambio = {55, 2};
    pg.linha_final_nacional = 60;
    pg.linha_final_exportacao = 60;
    pg.ncm_mesma_linha = true;
    pg.folha_final = {52, 2};
    pg.colunas_ncm = {2, 18, 34, 50};
    return pg;
  }();
  return pagina;
}

void ImprimeNota(TNotaEmImpressao& nota) { ImprimeNotaPellurin(nota, Pagina()); }

}  // namespace

void impressao_nota_saida_pellurincp(TF_Nota_Faturada* form) {
  static const TVarianteNotaSaida variante = [] {
    TVarianteNotaSaida v = VariantePellurin("impressao_nota_saida_pellurincp", /*gerenciador=*/true);
    // Set before the call below, which takes the variant as it stands and whose result is the one
    // kept.
    v.mostra_setup = true;
    return ComPortaTipoFaturamento(v, kEtiqueta);
  }();
  ImprimeNotasSaida(*form, variante, &ImprimeNota);
}
