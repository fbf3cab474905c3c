// Layout Heskamor: the firm's single-sheet invoice form, 66 lines by 160
// columns at 6 lines per inch and 20 characters per inch, one print job per
// invoice, item limit 13 body lines. It hands over to nobody and carries
// nothing to a next page: a longer invoice is refused. The numbering, titles
// and write-back are the shared print sequence's.
#include <vector>

#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/invoice_form_blocks.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";

const std::vector<TCampoNota> kCabecalho = CamposCabecalho({
    .marca = {4, 96}, .numero = {4, 128}, .natureza = {9, 1}, .cfop = {9, 52},
    .cliente = {12, 1}, .cgc = {12, 96}, .emissao = {12, 138},
    .endereco = {14, 1}, .bairro = {14, 83}, .cep = {14, 111}, .saida = {14, 138},
    .cidade = {16, 1}, .fone = {16, 68}, .uf = {16, 90}, .inscricao = {16, 96},
    .estilo_natureza = Comp17,
});

// A product row; the ICMS rate stays blank under the SUFRAMA flag.
const std::vector<TCampoNota> kItemProduto = {
    {"Product code", L, 1, F::Valor, "CODIGO_PRODUTO", "#####", 5},
    {"Description", L, 9, F::Corta, "DESCRICAO", "", 40},
    {"Fiscal classification", L, 76, F::Corta, "CODIGO_CLASSIFICACAO", "", 5},
    {"Tax situation", L, 84, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
    {"Unit", L, 93, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
    {"Net weight", L, 97, F::Valor, "PESO_LIQUIDO", "#####.00", 7},
    {"Unit price", L, 108, F::Valor, "VALOR_UNITARIO", kValor, 10},
    {"Item total", L, 127, F::Valor, "TOTAL_ITEM", kValor, 10},
};
// Items, fiscal observations and the freight clause; the blank line before
// the clause only while fewer than 12 body lines were used.
const TPosItens kItens = {
    .linha_antes = 21,
    .produto = kItemProduto,
    .aliquota = {CampoAliquotaIcms(145)},
    .coluna_descricao = 9, .largura_descricao = 40, .coluna_texto = 11, .coluna_valor = 135,
    .tamanho_observacao = 143, .contagem_branco = 12,
};

const std::vector<TCampoNota> kTotais = CamposTotais({
    .base_icms = {41, 19}, .icms = {41, 50}, .base_st = {41, 85}, .icms_st = {41, 115},
    .produtos = {41, 140}, .seguro = {43, 50}, .despesas = {43, 85}, .ipi = {43, 115},
    .total = {43, 140}, .transportadora = {46, 2}, .frete = {46, 73}, .placa = {46, 79},
    .cgc_transp = {46, 105}, .endereco_transp = {48, 2}, .cidade_transp = {48, 70},
    .uf_transp = {48, 97}, .inscricao_transp = {48, 105}, .volumes = {50, 11},
    .especie = {50, 20}, .marca = {50, 51}, .peso_bruto = {50, 105}, .peso_liquido = {50, 138},
    .pedido = {51, 23}, .st_zerada = true,
});

const TVarianteNotaSaida& Variante() {
  static const TVarianteNotaSaida variante =
      VarianteProximoNumero("ImpressaoNotaSaidaHeskamor", 66, 160, Seis, 13);
  return variante;
}

// Due dates side by side from line 18, column 1, 10 blanks apart; a new line
// when the next entry would pass column 146.
const TPos kPrimeiroTitulo = {18, 1};
constexpr int kUltimaColunaTitulos = 146;
constexpr int kEntreTitulos = 10;
const TPos kCaixaFrete = {43, 19};

void ImprimeFaturas(TNotaEmImpressao& nota) {
  TQuery& fatura = *nota.form.Q_Fatura;
  AbreDaNota(fatura, "Sequencial_Nota_Saida", nota.SequencialNota());
  int linha = kPrimeiroTitulo.linha, coluna = kPrimeiroTitulo.coluna;
  for (fatura.First(); !fatura.Eof(); fatura.Next()) {
    const std::string entrada = fatura.FieldByName("numero_titulo")->AsString() + "  " +
                                fatura.FieldByName("data_vencimento")->AsString() + "  " +
                                FormatFloat(kValor, fatura.FieldByName("valor")->AsFloat());
    const int tamanho = Length(entrada);
    if (tamanho + coluna > kUltimaColunaTitulos) {
      ++linha;
      coluna = kPrimeiroTitulo.coluna;
    }
    nota.impressora.Imp(linha, coluna, entrada);
    coluna += tamanho + kEntreTitulos;
  }
  fatura.Close();
}

void ImprimeNota(TNotaEmImpressao& nota) {
  const TFonteCampos fonte = nota.Fonte();
  ImprimeCampos(nota.impressora, kCabecalho, fonte);
  const bool suframa = FlagSuframa(nota.cabecalho);
  ImprimeFaturas(nota);
  nota.VerificaLimite(ImprimeCorpoNota(nota, kItens, suframa).contagem);

  AbreParametrosEFrete(nota);
  ImprimeCampos(nota.impressora, kTotais, fonte);
  nota.impressora.Imp(kCaixaFrete.linha, kCaixaFrete.coluna, TextoCaixaFrete(nota));
}

}  // namespace

void ImpressaoNotaSaidaHeskamor(TF_Nota_Faturada* form) {
  ImprimeNotasSaida(*form, Variante(), &ImprimeNota);
}
