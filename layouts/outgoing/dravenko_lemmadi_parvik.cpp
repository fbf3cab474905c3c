// Layouts Dravenko_Lemmadi and Dravenko_Parvik: the two plants' invoice
// forms of 96 lines by 150 columns, one program with a position table per
// plant. Parvik prints four titles instead of five, its fiscal price list in
// its own place and no stub item list. They hand over to nobody.
//
// Parvik's price list has one product line (61, under its heading on 60),
// and its driver line starts at 61, 5 too. The first product stays where the
// form has it; a second one goes to column 118, right of the classifications
// and of the longest driver line, so that nothing else lands on it.
#include <vector>

#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/dravenko_family.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";

// Columns of an item row; a description row and a body text start at the
// description's column.
struct TItemPlanta {
  int codigo, descricao, quantidade, situacao, unidade, peso, unitario, total, aliquota;
  int total_descricao;  // total of a description row; SUFRAMA discount
};

struct TPlanta {
  TVarianteNotaSaida variante;
  std::string etiqueta;
  std::vector<TCampoNota> cabecalho;
  std::vector<TCampoNota> totais;  // with the stub
  std::vector<TLugarTitulo> titulos;  // the titles grid, in the titles' order
  int primeira_linha_item;
  TItemPlanta item;
  TPos caixa_frete;
  TPos canhoto_cliente;  // "Cliente: " and the name, 52 characters
  TPos planta;           // plant text from here, pieces of 48 on consecutive lines
  int suframa_linha;
  TPosResumo resumo;
  TPosPauta pauta;
  TPosClassificacoes classificacoes;
  TPosMotorista motorista;
  bool lista_canhoto;    // the stub's item list (Lemmadi)
};

std::vector<TCampoNota> Canhoto(int linha) {
  return {
      {"Stub: emission date", linha, 20, F::Texto, "DATA_EMISSAO"},
      {"Stub: total", linha, 90, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Valor Total: "},
      {"Stub: invoice number", linha, 118, F::NumeroNota, "", "000000", 0, Expandido},
  };
}

TVarianteNotaSaida VariantePlanta(const std::string& layout, const std::string& etiqueta) {
  TVarianteNotaSaida v = VarianteProximoNumero(layout, 96, 150, Oito, 20);
  v.etiqueta_numeracao = etiqueta;
  return v;
}

// Titles in a grid of two columns: 1 left, 2 right, 3 left on the next line, 4 right, 5 right below.
constexpr TLugarTitulo TituloEsquerda(int linha) { return {linha, 12, 38, 57}; }
constexpr TLugarTitulo TituloDireita(int linha) { return {linha, 79, 104, 123}; }

const char* const kEtiquetaLemmadi = "/*PRG#7889*/";
const TPlanta kLemmadi = {
    .variante = VariantePlanta("impressao_nota_saida_dravenko_lemmadi", ""),
    .etiqueta = kEtiquetaLemmadi,
    .cabecalho = CamposCabecalho({
        .marca = {3, 87}, .numero = {3, 120}, .natureza = {8, 5}, .cfop = {8, 48},
        .cliente = {11, 5}, .cgc = {11, 92}, .emissao = {11, 123},
        .endereco = {13, 5}, .bairro = {13, 81}, .cep = {13, 104}, .saida = {13, 123},
        .cidade = {15, 5}, .fone = {15, 61}, .uf = {15, 83}, .inscricao = {15, 92}, .hora = {15, 123},
    }),
    .totais = CamposTotais(
        {
            .base_icms = {43, 21}, .icms = {43, 46}, .base_st = {43, 75}, .icms_st = {43, 101},
            .produtos = {43, 126}, .seguro = {45, 46}, .despesas = {45, 75}, .ipi = {45, 101},
            .total = {45, 126}, .transportadora = {48, 5}, .frete = {48, 89}, .placa = {48, 92},
            .cgc_transp = {48, 120}, .endereco_transp = {50, 5}, .cidade_transp = {50, 74},
            .uf_transp = {50, 102}, .inscricao_transp = {50, 120}, .volumes = {52, 11},
            .especie = {52, 32}, .marca = {52, 52}, .peso_bruto = {52, 100}, .peso_liquido = {52, 120},
            .pedido = {54, 30}, .st_zerada = true, .estilo_placa = 0,
        },
        Canhoto(66)),
    .titulos = {TituloEsquerda(17), TituloDireita(17), TituloEsquerda(18), TituloDireita(18), TituloDireita(19)},
    .primeira_linha_item = 22,
    .item = {.codigo = 6, .descricao = 16, .quantidade = 68, .situacao = 78, .unidade = 82,
             .peso = 91, .unitario = 104, .total = 122, .aliquota = 134, .total_descricao = 122},
    .caixa_frete = {45, 21}, .canhoto_cliente = {66, 36}, .planta = {55, 5}, .suframa_linha = 55,
    .resumo = {.linha_antes = 54, .cfop = 54, .base = 63, .observacao = 76,
               .largura_observacao = 18, .imposto = 95, .aliquota = 111},
    .pauta = {.linha_titulo = 56, .coluna_titulo = 5, .linha_cabecalho = 57, .ultima_linha = 61,
              .coluna = 5, .passo = 27, .colunas = 3, .etiqueta = kEtiquetaLemmadi},
    .classificacoes = {.linha = 62, .colunas = {54, 70, 86, 102}, .etiqueta = kEtiquetaLemmadi},
    .motorista = {.linha = 63, .coluna = 5, .tamanho = 100},
    .lista_canhoto = true,
};

const char* const kEtiquetaParvik = "/*PRG#7926*/";
const TPlanta kParvik = {
    .variante = VariantePlanta("impressao_nota_saida_dravenko_parvik", kEtiquetaParvik),
    .etiqueta = kEtiquetaParvik,
    .cabecalho = CamposCabecalho({
        .marca = {2, 85}, .numero = {2, 120}, .natureza = {7, 5}, .cfop = {7, 47},
        .cliente = {10, 5}, .cgc = {11, 88}, .emissao = {11, 123},
        .endereco = {12, 5}, .bairro = {13, 81}, .cep = {13, 103}, .saida = {13, 123},
        .cidade = {14, 5}, .fone = {15, 61}, .uf = {15, 81}, .inscricao = {15, 92}, .hora = {15, 123},
    }),
    .totais = CamposTotais(
        {
            .base_icms = {39, 21}, .icms = {39, 46}, .base_st = {39, 75}, .icms_st = {39, 101},
            .produtos = {39, 126}, .seguro = {41, 46}, .despesas = {41, 75}, .ipi = {41, 101},
            .total = {41, 126}, .transportadora = {45, 5}, .frete = {45, 89}, .placa = {45, 92},
            .cgc_transp = {45, 120}, .endereco_transp = {46, 5}, .cidade_transp = {47, 74},
            .uf_transp = {47, 102}, .inscricao_transp = {47, 120}, .volumes = {48, 11},
            .especie = {48, 32}, .marca = {48, 52}, .peso_bruto = {49, 100}, .peso_liquido = {49, 120},
            .pedido = {50, 30}, .st_zerada = true, .estilo_placa = 0,
        },
        Canhoto(64)),
    .titulos = {TituloEsquerda(17), TituloDireita(17), TituloEsquerda(18), TituloDireita(18)},
    .primeira_linha_item = 21,
    .item = {.codigo = 6, .descricao = 16, .quantidade = 72, .situacao = 83, .unidade = 87,
             .peso = 91, .unitario = 100, .total = 118, .aliquota = 133, .total_descricao = 122},
    .caixa_frete = {41, 21}, .canhoto_cliente = {64, 36}, .planta = {51, 5}, .suframa_linha = 55,
    .resumo = {.linha_antes = 50, .cfop = 54, .base = 63, .observacao = 76,
               .largura_observacao = 18, .imposto = 95, .aliquota = 111},
    .pauta = {.linha_titulo = 59, .coluna_titulo = 5, .linha_cabecalho = 60, .ultima_linha = 61,
              .coluna = 5, .passo = 113, .colunas = 2, .etiqueta = kEtiquetaParvik},
    .classificacoes = {.linha = 59, .colunas = {54, 70, 86, 102}, .etiqueta = kEtiquetaParvik},
    .motorista = {.linha = 61, .coluna = 5, .tamanho = 100},
    .lista_canhoto = false,
};

// Items, fiscal observations (pieces of 122) and the freight clause on a
// line of its own, all from the description's column.
TCorpoNota ImprimeCorpo(TNotaEmImpressao& nota, const TPlanta& planta, bool suframa) {
  const TItemPlanta& c = planta.item;
  const TPosItens itens = {
      .linha_antes = planta.primeira_linha_item - 1,
      .produto = CamposProduto({.codigo = c.codigo, .descricao = c.descricao, .quantidade = c.quantidade,
                                .situacao = c.situacao, .unidade = c.unidade, .peso = c.peso,
                                .unitario = c.unitario, .total = c.total}),
      .aliquota = {CampoAliquotaIcms(c.aliquota)},
      .coluna_descricao = c.descricao, .largura_descricao = 40,
      .coluna_texto = c.descricao, .coluna_valor = c.total_descricao,
      .tamanho_observacao = 122, .observacao_avanca_antes = true,
      .contagem_branco = 19, .frete_avanca = true,
  };
  return ImprimeCorpoNota(nota, itens, suframa);
}

// The stub's item list of Lemmadi: customer, delivery and number, date, then
// the product rows from line 72.
const std::vector<TCampoNota> kListaCanhoto = {
    {"Stub list: customer", 70, 11, F::Corta, "NOME_CLIENTE", "", 52},
    {"Stub list: issue date", 70, 114, F::Texto, "DATA_EMISSAO"},
};
const TPos kListaCanhotoRomaneio = {70, 75};  // delivery "/" number, 52 characters
constexpr int kListaCanhotoPrimeiraLinha = 72;
const std::vector<TCampoNota> kListaCanhotoItem = {
    {"Stub list: product code", L, 9, F::Valor, "CODIGO_PRODUTO", "#######", 7},
    {"Stub list: description", L, 17, F::Corta, "DESCRICAO", "", 70},
    {"Stub list: net weight", L, 101, F::Valor, "PESO_LIQUIDO", "#####.00", 7},
    {"Stub list: unit price", L, 108, F::Valor, "VALOR_UNITARIO", kValor, 10},
    {"Stub list: item total", L, 122, F::Valor, "TOTAL_ITEM", kValor, 10},
};

void ImprimeListaCanhoto(TNotaEmImpressao& nota) {
  TQuery& cab = nota.cabecalho;
  TRDprint& p = nota.impressora;
  ImprimeCampos(p, kListaCanhoto, nota.Fonte());
  p.Imp(kListaCanhotoRomaneio.linha, kListaCanhotoRomaneio.coluna,
        Copy(cab.FieldByName("SEQUENCIAL_ROMANEIO")->AsString() + "/" + FormatFloat("000000", nota.Numero()), 1,
             52));
  TQuery& itens = *nota.form.Q_Item_Nota;
  const TFonteCampos fonte{&itens, nota.Numero(), ""};
  int linha = kListaCanhotoPrimeiraLinha;
  for (itens.First(); !itens.Eof(); itens.Next(), ++linha) {
    if (itens.FieldByName("CODIGO_PRODUTO")->IsNull()) continue;
    ImprimeCampos(p, kListaCanhotoItem, fonte, linha);
  }
}

void ImprimeNotaPlanta(TNotaEmImpressao& nota, const TPlanta& planta) {
  AdiantaLeiturasDaNota(nota, planta.etiqueta);
  const TFonteCampos fonte = nota.Fonte();
  ImprimeCampos(nota.impressora, planta.cabecalho, fonte);
  const bool suframa = FlagSuframa(nota.cabecalho);
  ImprimeTitulosNosLugares(nota, planta.titulos);
  const TCorpoNota corpo = ImprimeCorpo(nota, planta, suframa);
  nota.VerificaLimite(corpo.contagem);

  AbreParametrosEFrete(nota);
  ImprimeCampos(nota.impressora, planta.totais, fonte);
  nota.impressora.Imp(planta.caixa_frete.linha, planta.caixa_frete.coluna, TextoCaixaFrete(nota));
  ImprimeCanhotoCliente(nota, planta.canhoto_cliente, 52);

  int linha = planta.planta.linha;
  for (const std::string& pedaco : PedacosDoTexto(JuntaLinhas(TextoPlanta(nota.form)), 48, 3))
    nota.impressora.Imp(linha++, planta.planta.coluna, pedaco);

  ImprimeSuframaOuResumo(nota, suframa, {planta.suframa_linha, planta.planta.coluna}, planta.resumo,
                         &planta.pauta);
  ImprimeClassificacoes(nota, planta.classificacoes);
  ImprimeMotorista(nota, planta.motorista, planta.etiqueta);
  if (planta.lista_canhoto) ImprimeListaCanhoto(nota);
}

}  // namespace

void impressao_nota_saida_dravenko_lemmadi(TF_Nota_Faturada* form) {
  ImprimeNotasSaida(*form, kLemmadi.variante, [](TNotaEmImpressao& nota) { ImprimeNotaPlanta(nota, kLemmadi); });
}

void impressao_nota_saida_dravenko_parvik(TF_Nota_Faturada* form) {
  ImprimeNotasSaida(*form, kParvik.variante, [](TNotaEmImpressao& nota) { ImprimeNotaPlanta(nota, kParvik); });
}
