// Loose-invoice layouts of the Ostravel family (Ostravel, Quentra, Wolbeck):
// one form of 100 lines by 165 columns per invoice at 8 lines per inch and 20
// characters per inch, behind the setup dialog, each invoice with the number
// it carries. Four titles across the form (number, due date and value each
// right-aligned in 20 on a line of its own), an item area of 20 lines
// (descriptions in four lines of 45, body and ICMS-group remarks in pieces of
// 133, no freight line), totals with the substitution boxes "0,00", the
// carrier, the additional remarks in six lines of 70 beside the ICMS summary
// and, but on Wolbeck's form, the summary and the classifications. The
// summary takes the lines above the classifications (six rows); titles,
// summary rows and classifications past their places are counted in a mark
// "(+n)". Wolbeck prints the ICMS base as 0,00 when the invoice has no ICMS
// and no carrier name for an invoice without carrier. The invoices of
// company 3 go to the Yaverin form.
#include <string>
#include <vector>

#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "layouts/common/layout_query.h"
#include "layouts/loose/loose_layouts.h"
#include "layouts/loose/loose_print_run.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";
const char* const kTituloResumo = "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota";
const TFolhaImpressao kFolha = {100, 165, Oito, S20cpp};

// The titles across the form: the k-th title in the k-th column, its number,
// due date and value on their own lines.
struct TTitulosEmColunas {
  int linha_numero, linha_vencimento, linha_valor;
  int colunas[4];
};
constexpr int kLarguraTitulo = 20;

void ImprimeTitulosEmColunas(TNotaAvulsaEmImpressao& nota, const TTitulosEmColunas& pos) {
  auto titulos = QueryDoLayout(TextoTitulosNotaAvulsa(nota.variante.etiqueta));
  titulos->ParamByName("sequencial_nota_saida")->SetAsFloat(nota.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
  titulos->Open();
  int slot = 0;
  for (; !titulos->Eof(); titulos->Next(), ++slot) {
    if (slot >= 4) continue;  // counted for the mark
    const int coluna = pos.colunas[slot];
    TRDprint& p = nota.impressora;
    p.Imp(pos.linha_numero, coluna, AlinhaDireita(titulos->FieldByName("numero_titulo")->AsString(), kLarguraTitulo));
    p.Imp(pos.linha_vencimento, coluna,
          AlinhaDireita(titulos->FieldByName("data_vencimento")->AsString(), kLarguraTitulo));
    p.Imp(pos.linha_valor, coluna, ValorAlinhado(kValor, titulos->FieldByName("VALOR")->AsFloat(), kLarguraTitulo));
  }
  if (slot > 4) nota.impressora.Imp(pos.linha_valor, pos.colunas[3] + kLarguraTitulo + 1, MarcaExcedentes(slot - 4));
}

// The additional remarks joined, six lines of 70 from `pos`.
void ImprimeAdicionais(TNotaAvulsaEmImpressao& nota, TPos pos) {
  const TField* adicionais = nota.nota.FieldByName("OBSERVACOES_ADICIONAIS");
  if (adicionais->IsNull()) return;
  for (const std::string& pedaco : PedacosDoTexto(JuntaLinhas(adicionais->AsString()), 70, 6))
    nota.impressora.Imp(pos.linha++, pos.coluna, pedaco);
}

// An item row: code, quantity, tax situation, unit, weight, unit price,
// total and ICMS rate; the description is the area's.
const std::vector<TCampoNota> kItem = {
    {"Product code", L, 11, F::TextoDireita, "CODIGO_PRODUTO", "", 7},
    {"Quantity", L, 79, F::Valor, "QUANTIDADE", "00#.###", 7},
    {"Tax situation", L, 91, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
    {"Unit", L, 99, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
    {"Weight", L, 109, F::Valor, "PESO", "#####.00", 6},
    {"Unit price", L, 124, F::Valor, "VALOR_UNITARIO", "###,###,##0.0000", 10},
    {"Item total", L, 145, F::Valor, "VALOR_TOTAL", kValor, 10},
    {"ICMS rate", L, 157, F::Valor, "ICMS", "#0.0"},
};

// Items from the line after `linha_antes`, 20 lines at most.
TAreaItensAvulsa Area(int linha_antes) {
  return {.linha_antes = linha_antes, .item = kItem, .coluna_descricao = 20, .largura_descricao = 45,
          .linhas_descricao = 4, .limpa_descricao = true, .coluna_observacao = 20, .largura_observacao = 133,
          .coluna_icms_seguinte = 20, .largura_icms = 133, .coluna_frete = 20, .contagem_branco = 0, .limite = 20,
          .frete = false};
}

// The summary's heading at `linha_antes` and six rows below it.
TPosResumoAvulsa Resumo(int linha_antes) {
  return {.linha_antes = linha_antes, .cfop = 98, .base = 104, .observacao = 117, .imposto = 135, .aliquota = 152,
          .cabecalho = {linha_antes, 97}, .titulo = kTituloResumo, .limite = 6};
}

// ---- Ostravel ------------------------------------------------------------------

void AberturaOstravel(TNotaAvulsaEmImpressao& nota) {
  ImprimeTitulosEmColunas(nota, {.linha_numero = 26, .linha_vencimento = 28, .linha_valor = 29,
                                 .colunas = {59, 85, 113, 139}});
}
void FechoOstravel(TNotaAvulsaEmImpressao& nota) { ImprimeAdicionais(nota, {79, 12}); }

TVarianteNotaAvulsa VarianteOstravel() {
  TVarianteNotaAvulsa v = {
      .layout = "impressao_nota_avulsa_ostravel",
      .folha = kFolha,
      .etiqueta = "",
      .unidade_do_produto = false,
      .cabecalho = CamposCabecalhoAvulsa({
          .marca = {6, 108}, .numero = {4, 106}, .natureza = {14, 12}, .cfop = {14, 58},
          .cliente = {18, 12}, .cgc = {18, 110}, .emissao = {18, 149},
          .endereco = {21, 12}, .bairro = {21, 86}, .cep = {21, 120}, .saida = {20, 149},
          .cidade = {23, 12}, .fone = {23, 66}, .uf = {23, 97}, .inscricao = {23, 104}, .hora = {},
      }),
      .titulos = {},
      .itens = Area(34),
      .totais = CamposTotaisAvulsa({
          .base_icms = {61, 23}, .icms = {61, 52}, .base_st = {61, 83}, .icms_st = {61, 111}, .produtos = {61, 141},
          .frete = {64, 23}, .seguro = {64, 52}, .despesas = {64, 83}, .ipi = {64, 111}, .total = {64, 141},
          .transportadora = {68, 12}, .tipo_frete = {68, 99}, .placa = {68, 104}, .cgc_transp = {68, 133},
          .endereco_transp = {71, 12}, .cidade_transp = {71, 87}, .uf_transp = {71, 127}, .inscricao_transp = {71, 133},
          .volumes = {73, 15}, .especie = {73, 28}, .peso_bruto = {73, 120}, .peso_liquido = {73, 141},
          .mascara_peso = "###.000", .st_zerada = true,
      }),
      .resumo = Resumo(78),
      .classificacoes = {.linha = 85, .colunas = {91, 107, 123, 139}},
      .fecho = &FechoOstravel,
      .abertura = &AberturaOstravel,
      .marca_excedentes = true,
  };
  return v;
}

// ---- Quentra --------------------------------------------------------------------

void AberturaQuentra(TNotaAvulsaEmImpressao& nota) {
  ImprimeTitulosEmColunas(nota, {.linha_numero = 23, .linha_vencimento = 25, .linha_valor = 26,
                                 .colunas = {59, 85, 113, 139}});
}
void FechoQuentra(TNotaAvulsaEmImpressao& nota) { ImprimeAdicionais(nota, {76, 12}); }

TVarianteNotaAvulsa VarianteQuentra() {
  std::vector<TCampoNota> cabecalho = CamposCabecalhoAvulsa({
      .marca = {}, .numero = {1, 127}, .natureza = {11, 12}, .cfop = {11, 58},
      .cliente = {15, 12}, .cgc = {15, 110}, .emissao = {15, 149},
      .endereco = {18, 12}, .bairro = {18, 86}, .cep = {18, 120}, .saida = {18, 149},
      .cidade = {20, 12}, .fone = {20, 66}, .uf = {20, 97}, .inscricao = {20, 104}, .hora = {},
  });
  for (TCampoNota& campo : cabecalho)
    if (campo.formato == F::NumeroNota) campo.estilo = Expandido;
  TVarianteNotaAvulsa v = {
      .layout = "ImpressaoNotaAvulsaQuentra",
      .folha = kFolha,
      .etiqueta = "",
      .unidade_do_produto = false,
      .cabecalho = cabecalho,
      .titulos = {},
      .itens = Area(31),
      .totais = CamposTotaisAvulsa({
          .base_icms = {58, 23}, .icms = {58, 52}, .base_st = {58, 83}, .icms_st = {58, 111}, .produtos = {58, 141},
          .frete = {61, 23}, .seguro = {61, 52}, .despesas = {61, 83}, .ipi = {61, 111}, .total = {61, 141},
          .transportadora = {65, 12}, .tipo_frete = {65, 102}, .placa = {65, 107}, .cgc_transp = {65, 133},
          .endereco_transp = {67, 12}, .cidade_transp = {67, 87}, .uf_transp = {67, 127}, .inscricao_transp = {67, 133},
          .volumes = {70, 15}, .especie = {70, 28}, .peso_bruto = {70, 120}, .peso_liquido = {70, 141},
          .mascara_peso = "###.000", .st_zerada = true,
      }),
      .resumo = Resumo(75),
      .classificacoes = {.linha = 82, .colunas = {91, 107, 123, 139}},
      .fecho = &FechoQuentra,
      .abertura = &AberturaQuentra,
      .marca_excedentes = true,
  };
  return v;
}

// ---- Wolbeck --------------------------------------------------------------------

// The ICMS base, 0 when the invoice has no ICMS.
std::string BaseIcmsWolbeck(const TQuery& nota) {
  return FormatFloat(kValor, nota.FieldByName("IMPOSTO_ICMS")->AsFloat() == 0
                                 ? 0.0
                                 : nota.FieldByName("BASE_ICMS")->AsFloat());
}
// The carrier's name; nothing without a carrier.
std::string TransportadoraWolbeck(const TQuery& nota) {
  return nota.FieldByName("SEQUENCIAL_TRANSPORTADORA")->IsNull()
             ? std::string()
             : nota.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA")->AsString();
}
const std::vector<TCampoPagina<TQuery>> kCalculadosWolbeck = {
    Calculado<TQuery>("ICMS base", 60, 23, &BaseIcmsWolbeck),
    Calculado<TQuery>("Carrier", 67, 12, &TransportadoraWolbeck),
};

void AberturaWolbeck(TNotaAvulsaEmImpressao& nota) {
  ImprimeTitulosEmColunas(nota, {.linha_numero = 27, .linha_vencimento = 29, .linha_valor = 30,
                                 .colunas = {59, 85, 113, 139}});
}
void FechoWolbeck(TNotaAvulsaEmImpressao& nota) {
  ImprimeCamposPagina(nota.impressora, kCalculadosWolbeck, static_cast<const TQuery&>(nota.nota), nota.Fonte());
  ImprimeAdicionais(nota, {79, 12});
}

TVarianteNotaAvulsa VarianteWolbeck() {
  TVarianteNotaAvulsa v = {
      .layout = "impressao_nota_avulsa_wolbeck",
      .folha = kFolha,
      .etiqueta = "",
      .unidade_do_produto = false,
      .cabecalho = CamposCabecalhoAvulsa({
          .marca = {}, .numero = {7, 106}, .natureza = {13, 12}, .cfop = {13, 58},
          .cliente = {17, 12}, .cgc = {17, 110}, .emissao = {17, 149},
          .endereco = {20, 12}, .bairro = {20, 86}, .cep = {20, 120}, .saida = {19, 149},
          .cidade = {22, 12}, .fone = {22, 66}, .uf = {22, 97}, .inscricao = {22, 104}, .hora = {},
      }),
      .titulos = {},
      .itens = Area(33),
      // The ICMS base and the carrier's name are computed (kCalculadosWolbeck).
      .totais = CamposTotaisAvulsa({
          .base_icms = {}, .icms = {60, 52}, .base_st = {60, 83}, .icms_st = {60, 111}, .produtos = {60, 141},
          .frete = {63, 23}, .seguro = {63, 52}, .despesas = {63, 83}, .ipi = {63, 111}, .total = {63, 141},
          .transportadora = {}, .tipo_frete = {67, 99}, .placa = {67, 104}, .cgc_transp = {67, 133},
          .endereco_transp = {70, 12}, .cidade_transp = {70, 87}, .uf_transp = {70, 127}, .inscricao_transp = {70, 133},
          .volumes = {72, 15}, .especie = {72, 45}, .peso_bruto = {72, 120}, .peso_liquido = {72, 141},
          .mascara_peso = "###.000", .st_zerada = true,
      }),
      .fecho = &FechoWolbeck,
      .abertura = &AberturaWolbeck,
      .marca_excedentes = true,
  };
  return v;
}

const TVarianteNotaAvulsa kOstravel = VarianteOstravel();
const TVarianteNotaAvulsa kQuentra = VarianteQuentra();
const TVarianteNotaAvulsa kWolbeck = VarianteWolbeck();

// The invoices of company 3 go to the Yaverin form.
const std::vector<TEntregaAvulsa> kEntregas = {{3, &impressao_nota_avulsa_yaverin_entrega}};

}  // namespace

void impressao_nota_avulsa_ostravel(TF_Nota_Avulsa* form, TRDprint* impressora) {
  ImprimeNotasAvulsasComEntregas(form, impressora, kOstravel, kEntregas);
}

void ImpressaoNotaAvulsaQuentra(TF_Nota_Avulsa* form, TRDprint* impressora) {
  ImprimeNotasAvulsasComEntregas(form, impressora, kQuentra, kEntregas);
}

void impressao_nota_avulsa_wolbeck(TF_Nota_Avulsa* form, TRDprint* impressora) {
  ImprimeNotasAvulsasComEntregas(form, impressora, kWolbeck, kEntregas);
}
