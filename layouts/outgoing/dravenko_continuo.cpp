// Layout Dravenko_Continuo: the firm's continuous invoice form, 88 lines by
// 165 columns at 8 lines per inch and 20 characters per inch, one print job
// per invoice. An invoice runs over as many pages as its body lines need:
// 25 on the first page, 24 on the next ones, with carry lines and asterisk
// fillers; no item limit. Companies 4 and 5 under the host's cursor go to the
// plant layouts. Its page is the table below over the continuous page of
// dravenko_continuous_body.cpp; numbering and write-back are the shared
// print sequence's.
#include <vector>

#include "host/forms/nota_faturada.h"
#include "layouts/common/layout_query.h"
#include "layouts/outgoing/dravenko_continuous_body.h"
#include "layouts/outgoing/dravenko_family.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
const char* const kValor = "###,###,##0.00";
const char* const kEtiqueta = "/*PRG#7780*/";

// Up to four due dates on lines 21 to 24.
const TPosTitulosEmColuna kTitulosContinuo = {.linha_antes = 20, .ultima_linha = 24, .numero = 107,
                                              .vencimento = 130, .valor = 149};
void TitulosContinuo(TNotaEmImpressao& nota) { ImprimeTitulosEmColuna(nota, kTitulosContinuo); }

const TPlantaContinua& Continuo() {
  static const TPlantaContinua planta = [] {
    TPlantaContinua p;
    p.variante = VarianteProximoNumero("impressao_nota_saida_dravenko_continuo", 88, 165, Oito, 0);
    // The header of every page, with the number again at the stub line.
    p.cabecalho = CamposCabecalho({
        .marca = {3, 102}, .numero = {4, 147}, .numero_canhoto = {85, 147}, .natureza = {10, 3},
        .cfop = {10, 55}, .cliente = {13, 3}, .cgc = {13, 104}, .emissao = {13, 150},
        .endereco = {15, 3}, .bairro = {15, 90}, .cep = {15, 119}, .saida = {15, 150},
        .cidade = {17, 3}, .fone = {17, 64}, .uf = {17, 93}, .inscricao = {17, 103}, .hora = {17, 150},
        .estilo_natureza = Comp17,
    });
    // The item area and its carry lines (VerificaTransporte): body lines 28
    // to 52 on the first page, the carried total on line 28 of the next ones.
    p.linha_cabecalho = 27;
    p.capacidade = 25;
    p.extenso = {.primeira_linha = 20, .coluna = 17, .tamanho = 80};
    p.titulos = &TitulosContinuo;
    p.item = {.codigo = 2, .descricao = 14, .quantidade = 61, .classificacao = 71, .situacao = 79,
              .unidade = 89, .peso = 100, .unitario = 120, .total = 140, .aliquota = 153, .texto = 14,
              .valor_texto = 140};
    p.frete = TLinhaFrete::CifOuIcmsMS;
    p.icms_frete = {.texto_base = 11, .base = 30, .texto_icms = 42, .icms = 58, .texto_aliquota = 67,
                    .aliquota = 74};
    p.totais = CamposTotais(
        {
            .base_icms = {57, 19}, .icms = {57, 50}, .base_st = {57, 85}, .icms_st = {57, 115},
            .produtos = {57, 145}, .seguro = {59, 50}, .despesas = {59, 85}, .ipi = {59, 115},
            .total = {59, 145}, .transportadora = {63, 3}, .frete = {63, 99}, .placa = {63, 107},
            .cgc_transp = {63, 133}, .endereco_transp = {65, 3}, .cidade_transp = {65, 96},
            .uf_transp = {65, 126}, .inscricao_transp = {65, 133}, .volumes = {67, 11},
            .especie = {67, 23}, .marca = {67, 55}, .peso_bruto = {67, 125}, .peso_liquido = {67, 149},
            .pedido = {70, 23}, .largura_pesos = 10,
        },
        {
            {"Stub total", 85, 108, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Valor Total: "},
            {"Stub customer", 85, 40, F::Corta, "NOME_CLIENTE", "", 60 - 9, 0, "Cliente: "},
        });
    p.caixa_frete = {59, 19};
    // ImprimeAsteriscos: the fillers of the total boxes of a continued page.
    p.asteriscos = CamposAsteriscos({
        .linhas = {57, 59, 63, 65, 67},
        .totais = {19, 50, 85, 115, 145},
        .totais2 = {19, 50, 85, 115, 145},
        .transportadora = {2, 99, 107, 133},
        .endereco = {2, 96, 126, 133},
        .volumes = {5, 23, 128, 151},
    });
    p.planta = {71, 3};
    p.nomes_planta = NomesPlantaDravenko();
    p.suframa = {73, 3};
    p.resumo = {.linha_antes = 71, .cfop = 87, .base = 93, .observacao = 110, .largura_observacao = 22,
                .imposto = 125, .aliquota = 143};
    p.imprime_pauta = true;
    p.pauta = {.linha_titulo = 72, .coluna_titulo = 3, .linha_cabecalho = 73, .ultima_linha = 77,
               .coluna = 3, .passo = 24, .colunas = 3, .etiqueta = kEtiqueta, .deslocamento_preco = 8};
    p.classificacoes = {.linha = 76, .colunas = {88, 104, 120, 136}, .etiqueta = kEtiqueta, .por_linha = 4,
                        .maximo = 0};
    p.motorista = {.linha = 78, .coluna = 2, .tamanho = 80};
    p.etiqueta = kEtiqueta;
    return p;
  }();
  return planta;
}

// The state of the company of the invoice under the host's cursor.
std::string UfEmpresaSobCursor(TF_Nota_Faturada& form) {
  TQuery& cursor = *form.Q_Nota_Fiscal;
  if (!cursor.Active() || cursor.IsEmpty()) return {};
  auto query = QueryDoLayout(
      " SELECT /*PRG#6197*/ ns.codigo_empresa, e.uf\n"
      "   FROM korva_mat.nota_saida ns, korva_fis.empresa e\n"
      "  WHERE ns.sequencial_nota_saida = :nota_saida\n"
      "    AND e.codigo_empresa = ns.codigo_empresa");
  query->ParamByName("nota_saida")->SetValue(cursor.FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value());
  query->Open();
  return query->IsEmpty() ? std::string() : query->FieldByName("uf")->AsString();
}

}  // namespace

void impressao_nota_saida_dravenko_continuo(TF_Nota_Faturada* form) {
  EntregaPorEmpresa(*form, {{4, &impressao_nota_saida_dravenko_lemmadi},
                            {5, &impressao_nota_saida_dravenko_parvik}});
  const std::string uf_empresa = UfEmpresaSobCursor(*form);
  ImprimeNotasSaida(*form, Continuo().variante,
                    [&uf_empresa](TNotaEmImpressao& nota) { ImprimeNotaContinua(nota, Continuo(), uf_empresa); });
}
