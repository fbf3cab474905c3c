// Layout Dravenko: the firm's single-sheet invoice form, 86 lines by 160
// columns at 8 lines per inch and 20 characters per inch, one print job per
// invoice, item limit 20. Invoices under the host's cursor of companies 4 and
// 5 go to the plant layouts. Its page is the tables below; the numbering and
// write-back are the shared print sequence's.
#include <vector>

#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/dravenko_blocks.h"
#include "layouts/outgoing/outgoing_layouts.h"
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

// Columns of a product row; the weight and the ICMS rate follow conditions.
const std::vector<TCampoNota> kItemProduto = CamposProduto({1, 11, 60, 69, 76, 84, 113, 135});
// Steps 11 to 14: items, fiscal observations and the freight text.
const TPosItens kItens = {
    .linha_antes = 32,
    .produto = kItemProduto,
    .peso = {{"Net weight", L, 97, F::Valor, "PESO_LIQUIDO", "#####.00", 7}},
    .faturada = {{"Billed quantity", L, 60, F::Valor, "QUANTIDADE", "00#.###", 7}},
    .aliquota = {{"ICMS rate", L, 149, F::Valor, "ALIQUOTA_ICMS", "#0.0"}},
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

const TPosResumo kResumo = {71, 81, 90, 103, 22, 128, 145};
const TPosPauta kPauta = {72, 2, 73, 77, 2, 24, 3, "/*PRG#7780*/"};
const TPosClassificacoes kClassificacoes = {77, {84, 100, 116, 132}, "/*PRG#7780*/"};

const TVarianteNotaSaida& Variante() {
  static const TVarianteNotaSaida variante =
      VarianteDravenko("impressao_nota_saida_dravenko", 86, 160, Oito, 20);
  return variante;
}

// Step 9: the amount in words, from line 25; returns the line it ended on.
int ImprimeExtenso(TNotaEmImpressao& nota) {
  TF_Nota_Faturada& form = nota.form;
  form.Extenso1->Value = nota.cabecalho.FieldByName("VALOR_TOTAL")->AsFloat();
  form.ValorExtenso = AnsiUpperCase(form.Extenso1->Text());
  int linha = 25;
  bool primeira = true;
  for (const std::string& pedaco : PedacosDoTexto(form.ValorExtenso, 80, 3)) {
    if (!primeira) ++linha;
    primeira = false;
    nota.impressora.Imp(linha, 14, LimpaTextoImpressao(pedaco));
  }
  return linha;
}

// Step 10: up to five due dates, the first on the amount's last line.
void ImprimeFaturas(TNotaEmImpressao& nota, int linha) {
  TQuery& fatura = *nota.form.Q_Fatura;
  AbreDaNota(fatura, "Sequencial_Nota_Saida", nota.SequencialNota());
  int n = 0;
  for (fatura.First(); !fatura.Eof() && n < 5; fatura.Next(), ++n) {
    if (n > 0) ++linha;
    ImprimeLinhaTitulo(nota, linha, 101, 123, 145);
  }
  fatura.Close();
}

void ImprimeNota(TNotaEmImpressao& nota) {
  const TFonteCampos fonte = nota.Fonte();
  ImprimeCampos(nota.impressora, kCabecalho, fonte);
  const bool suframa = FlagSuframa(nota.cabecalho);
  ImprimeFaturas(nota, ImprimeExtenso(nota));
  const TCorpoNota corpo = ImprimeCorpoNota(nota, kItens, suframa);
  nota.VerificaLimite(corpo.contagem);

  AbreParametrosEFrete(nota);
  ImprimeCampos(nota.impressora, kTotais, fonte);
  nota.impressora.Imp(59, 19, TextoCaixaFrete(nota));
  nota.impressora.Imp(86, 36, Copy("Cliente: " + nota.cabecalho.FieldByName("NOME_CLIENTE")->AsString(), 1, 60));

  const std::string planta = TextoPlanta(nota.form);
  if (!planta.empty()) nota.impressora.Imp(71, 2, planta);

  ImprimeSuframaOuResumo(nota, suframa, {73, 2}, kResumo, kPauta);
  ImprimeClassificacoes(nota, kClassificacoes);
  ImprimeMotorista(nota, 78, 2, 80, "/*PRG#7780*/");
}

}  // namespace

void impressao_nota_saida_dravenko(TF_Nota_Faturada* form) {
  EntregaPorEmpresa(*form, {{4, &impressao_nota_saida_dravenko_lemmadi},
                            {5, &impressao_nota_saida_dravenko_parvik}});
  ImprimeNotasSaida(*form, Variante(), &ImprimeNota);
}
