// Layout Dravenko: the firm's single-sheet invoice form, 86 lines by 160
// columns at 8 lines per inch and 20 characters per inch, one print job per
// invoice, item limit 20. Invoices under the host's cursor of companies 4 and
// 5 go to the plant layouts. Its page is the tables below; the numbering and
// write-back are the shared print sequence's.
#include <vector>

#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/dravenko_family.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "layouts/common/amount_in_words.h"
#include "platform/print/extenso.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";

const std::vector<TCampoNota> kCabecalho = CamposCabecalho({
    .marca = {6, 98}, .numero = {4, 98}, .natureza = {12, 1}, .cfop = {12, 51},
    .cliente = {16, 1}, .cgc = {16, 96}, .emissao = {16, 140},
    .endereco = {19, 1}, .bairro = {19, 83}, .cep = {19, 112}, .saida = {19, 140},
    .cidade = {21, 1}, .fone = {21, 61}, .uf = {21, 89}, .inscricao = {21, 96}, .hora = {21, 140},
    .estilo_natureza = Comp17,
});

// Columns of a product row; the weight (or billed quantity) and the ICMS rate
// follow conditions.
const std::vector<TCampoNota> kItemProduto = [] {
  std::vector<TCampoNota> campos = CamposProduto({
      .codigo = 1, .descricao = 11, .quantidade = 60, .classificacao = 69, .situacao = 76,
      .unidade = 84, .unitario = 113, .total = 135,
  });
  // The weight at 97; billed in another unit, the billed quantity at 60.
  TCampoNota peso = {"Net weight", L, 97, F::Valor, "PESO_LIQUIDO", "#####.00", 7};
  peso.quando_nulo = "CODIGO_UNIDADE_MEDIDA_FATURAM";
  TCampoNota faturada = {"Billed quantity", L, 60, F::Valor, "QUANTIDADE", "00#.###", 7};
  faturada.quando_preenchido = "CODIGO_UNIDADE_MEDIDA_FATURAM";
  campos.push_back(peso);
  campos.push_back(faturada);
  return campos;
}();
// Steps 11 to 14: items, fiscal observations and the freight text.
const TPosItens kItens = {
    .linha_antes = 32,
    .produto = kItemProduto,
    .aliquota = {CampoAliquotaIcms(149)},
    .coluna_descricao = 11, .largura_descricao = 50, .coluna_texto = 11, .coluna_valor = 135,
    .tamanho_observacao = 143, .contagem_branco = 19,
};

const std::vector<TCampoNota> kTotais = CamposTotais(
    {
        .base_icms = {56, 19}, .icms = {56, 50}, .base_st = {56, 85}, .icms_st = {56, 115},
        .produtos = {56, 145}, .seguro = {59, 50}, .despesas = {59, 85}, .ipi = {59, 115},
        .total = {59, 145}, .transportadora = {63, 2}, .frete = {63, 95}, .placa = {63, 100},
        .cgc_transp = {63, 126}, .endereco_transp = {65, 2}, .cidade_transp = {65, 90},
        .uf_transp = {65, 120}, .inscricao_transp = {65, 126}, .volumes = {68, 11},
        .especie = {68, 20}, .marca = {68, 51}, .peso_bruto = {68, 120}, .peso_liquido = {68, 146},
        .pedido = {70, 23},
    },
    {{"Stub total", 86, 104, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Valor Total: "}});

const char* const kEtiqueta = "/*PRG#7780*/";
const TPosExtenso kExtenso = {.primeira_linha = 25, .coluna = 14, .tamanho = 80, .maximo_linhas = 3};
// Up to five due dates, the first on the amount's last line.
const int kMaximoTitulos = 5;
const TPos kTituloNumero = {0, 101}, kTituloVencimento = {0, 123}, kTituloValor = {0, 145};
const TPos kCaixaFrete = {59, 19};
const TPos kCanhotoCliente = {86, 36};
const TPos kPlanta = {71, 2};
const TPos kSuframa = {73, 2};
const TPosResumo kResumo = {.linha_antes = 71, .cfop = 81, .base = 90, .observacao = 103,
                            .largura_observacao = 22, .imposto = 128, .aliquota = 145};
const TPosPauta kPauta = {.linha_titulo = 72, .coluna_titulo = 2, .linha_cabecalho = 73,
                          .ultima_linha = 77, .coluna = 2, .passo = 24, .colunas = 3,
                          .etiqueta = kEtiqueta};
const TPosClassificacoes kClassificacoes = {.linha = 77, .colunas = {84, 100, 116, 132},
                                            .etiqueta = kEtiqueta};
const TPosMotorista kMotorista = {.linha = 78, .coluna = 2, .tamanho = 80};

const TVarianteNotaSaida& Variante() {
  static const TVarianteNotaSaida variante =
      VarianteProximoNumero("impressao_nota_saida_dravenko", 86, 160, Oito, 20);
  return variante;
}

// Step 9: the amount in words; returns the line it ended on.
int ImprimeExtenso(TNotaEmImpressao& nota) {
  TF_Nota_Faturada& form = nota.form;
  form.ValorExtenso = ValorPorExtenso(*form.Extenso1, nota.cabecalho.FieldByName("VALOR_TOTAL")->AsFloat());
  return ImprimeValorPorExtenso(nota.impressora, form.ValorExtenso, kExtenso);
}

// Step 10: the due dates, the first on the amount's last line.
void ImprimeFaturas(TNotaEmImpressao& nota, int linha) {
  ImprimeTitulosNosLugares(nota, LugaresTitulos({{linha, kMaximoTitulos, kTituloNumero.coluna,
                                                  kTituloVencimento.coluna, kTituloValor.coluna}}));
}

void ImprimeNota(TNotaEmImpressao& nota) {
  AdiantaLeiturasDaNota(nota, kEtiqueta);
  const TFonteCampos fonte = nota.Fonte();
  ImprimeCampos(nota.impressora, kCabecalho, fonte);
  const bool suframa = FlagSuframa(nota.cabecalho);
  ImprimeFaturas(nota, ImprimeExtenso(nota));
  const TCorpoNota corpo = ImprimeCorpoNota(nota, kItens, suframa);
  nota.VerificaLimite(corpo.contagem);

  AbreParametrosEFrete(nota);
  ImprimeCampos(nota.impressora, kTotais, fonte);
  nota.impressora.Imp(kCaixaFrete.linha, kCaixaFrete.coluna, TextoCaixaFrete(nota));
  ImprimeCanhotoCliente(nota, kCanhotoCliente, 60);

  const std::string planta = TextoPlanta(nota.form);
  if (!planta.empty()) nota.impressora.Imp(kPlanta.linha, kPlanta.coluna, planta);

  ImprimeSuframaOuResumo(nota, suframa, kSuframa, kResumo, &kPauta);
  ImprimeClassificacoes(nota, kClassificacoes);
  ImprimeMotorista(nota, kMotorista, kEtiqueta);
}

}  // namespace

void impressao_nota_saida_dravenko(TF_Nota_Faturada* form) {
  EntregaPorEmpresa(*form, {{4, &impressao_nota_saida_dravenko_lemmadi},
                            {5, &impressao_nota_saida_dravenko_parvik}});
  ImprimeNotasSaida(*form, Variante(), &ImprimeNota);
}
