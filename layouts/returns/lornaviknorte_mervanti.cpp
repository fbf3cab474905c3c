// Return layouts LornavikNorte (66 lines by 166 columns) and Mervanti (72 by
// 170), 6 lines and 20 characters per inch, the print dialog before the
// report: one page per return with the header that reads the entry invoice
// first, the by-item statement and their own entry-tax statement, the
// return's observation on fixed lines, the entry invoice's ICMS tax lines at
// the foot, and the company's next number under the numbering lock when the
// configuration leaves the forms unnumbered.
// Mervanti shows its pages in the preview first: its returns are numbered
// and written back only when the user prints them from there.
#include <string>
#include <vector>

#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "layouts/common/layout_query.h"
#include "layouts/returns/return_layouts.h"
#include "layouts/returns/return_print_run.h"
#include "layouts/returns/return_queries.h"
#include "layouts/returns/return_tables.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;

const char* const kTributacao =
    "SELECT DISTINCT CODIGO_NATUREZA_OPERACAO, \n"
    "       BASE_CALCULO, \n"
    "       ALIQUOTA,   \n"
    "       IMPOSTO_CREDITADO, \n"
    "       SUBSTR(OBSERVACOES,1,20) OBSERVACAO \n"
    "  FROM KORVA_MAT.TRIBUTACAO_ENTRADA \n"
    " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA \n"
    "   AND CODIGO_TIPO_IMPOSTO = 1 \n"
    "   AND CODIGO_TIPO_TRIBUTACAO = 3           \n"
    " ORDER BY 1, 2, 3, 4, 5 ";

// The header reads the entry invoice first; LornavikNorte's has no
// substitution columns and its own blanks in the address names.
const TTextosDevolucao kTextosMervanti = {.sem_hora_tipo = true, .observacao_da_devolucao = true,
                                          .tabelas_da_nota_entrada = true};
const TTextosDevolucao kTextosLornavikNorte = {.sem_substituicao = true, .sem_hora_tipo = true,
                                               .observacao_da_devolucao = true,
                                               .tabelas_da_nota_entrada = true, .enderecos_espacados = true};

// Where the two forms differ.
struct TPosicoes {
  TPosCabecalhoDevolucao cabecalho;
  TPos cgc;
  int primeira_linha;
  TColunasProdutoDevolucao produto;
  TPos observacao;
  TPosTotaisDevolucao totais;
  TPos peso_bruto, peso_liquido;
  TPos titulo;  // of the entry-tax block
  TPos rodape;  // the number at the foot
};

const TPosicoes kLornavikNorte = {
    .cabecalho = {.marca = {2, 101}, .natureza = {7, 2}, .cfop = {7, 51}, .cliente = {10, 2},
                  .emissao = {10, 145}, .endereco = {12, 2}, .bairro = {12, 90}, .cep = {12, 123},
                  .entrada = {12, 145}, .cidade = {14, 2}, .fone = {14, 64}, .uf = {14, 94},
                  .inscricao = {14, 110}, .estilo_natureza = Comp17},
    .cgc = {10, 110},
    .primeira_linha = 22,
    .produto = {.codigo = 2, .descricao = 11, .quantidade = 97, .situacao = 86, .unidade = 91, .peso = 105,
                .unitario = 117, .total = 138, .aliquota = 157, .largura_peso = 12, .largura_descricao = 53},
    .observacao = {36, 11},
    .totais = {.base_icms = {40, 12}, .icms = {40, 44}, .base_st = {40, 80}, .icms_st = {40, 110},
               .produtos = {40, 138}, .frete = {42, 12}, .zero = {42, 44}, .despesas = {42, 80},
               .ipi = {42, 110}, .total = {42, 138}, .transportadora = {45, 4}, .tipo_frete = {45, 94},
               .placa = {45, 103}, .cgc_transp = {45, 128}, .endereco_transp = {47, 4},
               .cidade_transp = {47, 82}, .uf_transp = {47, 120}, .inscricao_transp = {47, 128},
               .volumes = {49, 15}, .especie = {49, 34}, .substituicao_zerada = true},
    .peso_bruto = {49, 116},
    .peso_liquido = {49, 142},
    .titulo = {52, 4},
    .rodape = {61, 142},
};

const TPosicoes kMervanti = {
    .cabecalho = {.marca = {8, 119}, .natureza = {14, 8}, .cfop = {14, 52}, .cliente = {17, 9},
                  .emissao = {17, 150}, .endereco = {19, 9}, .bairro = {19, 89}, .cep = {19, 128},
                  .entrada = {19, 150}, .cidade = {21, 9}, .fone = {21, 70}, .uf = {21, 98},
                  .inscricao = {21, 120}},
    .cgc = {17, 115},
    .primeira_linha = 28,
    .produto = {.descricao = 18, .quantidade = 100, .situacao = 91, .unidade = 97, .peso = 70,
                .unitario = 108, .total = 135, .aliquota = 156, .largura_peso = 12, .largura_descricao = 53,
                .mascara_aliquota = "##0.00"},
    .observacao = {41, 9},
    .totais = {.base_icms = {45, 26}, .icms = {45, 60}, .base_st = {45, 90}, .icms_st = {45, 120},
               .produtos = {45, 148}, .frete = {47, 26}, .zero = {47, 60}, .despesas = {47, 90},
               .ipi = {47, 120}, .total = {47, 148}, .transportadora = {50, 9}, .tipo_frete = {50, 92},
               .placa = {50, 103}, .cgc_transp = {50, 138}, .endereco_transp = {52, 9},
               .cidade_transp = {52, 79}, .uf_transp = {52, 122}, .inscricao_transp = {52, 138},
               .volumes = {54, 20}, .especie = {54, 34}},
    .peso_bruto = {54, 130},
    .peso_liquido = {54, 152},
    .titulo = {57, 10},
    .rodape = {68, 107},
};

std::vector<TCampoNota> Cabecalho(const TPosicoes& p, TPos numero) {
  std::vector<TCampoNota> campos = CamposCabecalhoDevolucao(p.cabecalho);
  campos.push_back({"Number", numero.linha, numero.coluna, F::NumeroNota, "", "0", 0, Expandido});
  return campos;
}

std::vector<TCampoNota> Totais(const TPosicoes& p) {
  std::vector<TCampoNota> campos = CamposTotaisDevolucao(p.totais);
  campos.push_back({"Gross weight", p.peso_bruto.linha, p.peso_bruto.coluna, F::Valor, "PESO_BRUTO", "###.000"});
  campos.push_back({"Net weight", p.peso_liquido.linha, p.peso_liquido.coluna, F::Valor, "PESO_LIQUIDO", "###.000"});
  campos.push_back({"Number at the foot", p.rodape.linha, p.rodape.coluna, F::NumeroNota, "", "0", 0, Expandido});
  return campos;
}

// The return's observation joined into one line: whole when it has up to
// 120 characters, else characters 1 to 150 and, on the line below, 151 to 450.
std::string ObservacaoJunta(const TDevolucaoEmImpressao& d) {
  return JuntaLinhas(d.cabecalho.FieldByName("OBSERVACAO")->AsString());
}
std::vector<TCampoDevolucao> Observacao(TPos pos) {
  return {
      {"Observation", pos.linha, pos.coluna, [](const TDevolucaoEmImpressao& d) {
         const std::string texto = ObservacaoJunta(d);
         return Length(texto) <= 120 ? texto : Copy(texto, 1, 150);
       }},
      {"Observation, the line below", pos.linha + 1, pos.coluna, [](const TDevolucaoEmImpressao& d) {
         const std::string texto = ObservacaoJunta(d);
         return Length(texto) <= 120 ? std::string() : Copy(texto, 151, 300);
       }},
  };
}

// The columns of a tax line, counted from the title's.
struct TColunasTributacao {
  int natureza, base, observacao, imposto, aliquota;
};
const TColunasTributacao kColunasTributacao = {.natureza = 0, .base = 9, .observacao = 22, .imposto = 47,
                                               .aliquota = 64};

// The entry invoice's ICMS tax lines under their title, a line each.
TBlocoCorrente Tributacao(TPos titulo) {
  const TColunasTributacao& k = kColunasTributacao;
  const int c = titulo.coluna;
  const char* const valor = "#,###,##0.00";
  return {
      .linha_antes = titulo.linha,
      .titulo = {{"Entry tax title", titulo.linha, c, F::Literal,
                  "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"}},
      .texto = kTributacao,
      .parametro = "SEQUENCIAL_NOTA_ENTRADA",
      .fileira = {
          {"Nature of operation", L, c + k.natureza, F::TextoDireita, "CODIGO_NATUREZA_OPERACAO", "", 7},
          {"ICMS base", L, c + k.base, F::Valor, "BASE_CALCULO", valor, 12},
          {"Note", L, c + k.observacao, F::TextoEsquerda, "OBSERVACAO", "", 22},
          {"ICMS credited", L, c + k.imposto, F::Valor, "IMPOSTO_CREDITADO", valor, 12},
          {"Rate", L, c + k.aliquota, F::Valor, "ALIQUOTA", "##0.00"},
      },
  };
}

TLayoutDevolucao Layout(const char* nome, const TPosicoes& p, TPos numero) {
  return {
      .nome = nome,
      .portao = TPortaoDevolucao::DialogoImpressao,
      .numeracao = TNumeracaoDevolucao::Configurada,
      .teste = TTesteGravacao::NotaEntrada,
      .pagina = {.linhas = 66, .colunas = 166, .lpp = Seis, .pitch = S20cpp},
      .textos = kTextosLornavikNorte,
      .cabecalho = Cabecalho(p, numero),
      .cgc = p.cgc,
      .itens = {.primeira_linha = p.primeira_linha, .produto = CamposProdutoDevolucao(p.produto)},
      .texto_itens = TextoItensPorItem({.total_pelo_peso = true}),
      .totais = Totais(p),
  };
}

const TLayoutDevolucao& LornavikNorte() {
  static const TLayoutDevolucao layout = [] {
    TLayoutDevolucao l = Layout("impressao_nota_devolucao_lornaviknorte", kLornavikNorte, {2, 145});
    l.bloco = Tributacao(kLornavikNorte.titulo);
    l.rodape = Observacao(kLornavikNorte.observacao);
    return l;
  }();
  return layout;
}

const TLayoutDevolucao& Mervanti() {
  static const TLayoutDevolucao layout = [] {
    TLayoutDevolucao l = Layout("impressao_nota_devolucao_mervanti", kMervanti, {7, 144});
    l.pagina = {.linhas = 72, .colunas = 170, .lpp = Seis, .pitch = S20cpp, .preview = true};
    l.teste = TTesteGravacao::NotaEntradaNaoImpressa;
    l.grava_apos_preview = true;
    l.textos = kTextosMervanti;
    l.bloco = Tributacao(kMervanti.titulo);
    l.rodape = Observacao(kMervanti.observacao);
    return l;
  }();
  return layout;
}

}  // namespace

void impressao_nota_devolucao_lornaviknorte(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  ImprimeDevolucoes(*form, *impressora, LornavikNorte());
}

void impressao_nota_devolucao_mervanti(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  ImprimeDevolucoes(*form, *impressora, Mervanti());
}
