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
#include "layouts/outgoing/dravenko_blocks.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
// Prints both forms through ImprimeNotaPlanta, which takes the positions that differ from a
// TPlanta built by Lemmadi() or Parvik(). Each exported function gives ImprimeNotasSaida the
// plant's variant and a callback that prints one invoice. The callback goes through header, titles
// and body, passes the body's count to VerificaLimite, and then fills the fixed places below:
// totals, stub, plant text, tax block, classifications and driver. The stub's item list rewinds
// Q_Item_Nota without opening it, so it relies on an earlier step having left that query open.
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";

// Filled by position in Lemmadi() and Parvik(), so a member added or moved here shifts the columns
// there without a compile error.
struct TItemPlanta {
  int codigo, descricao, quantidade, situacao, unidade, peso, unitario, total, aliquota;
  int total_descricao;  // total of a description row; SUFRAMA discount
};

// Holds mostly lines for the single fields, because their columns are the same on both forms and
// are written in ImprimeNotaPlanta, such as 21 for the freight box and 36 for the stub's customer.
struct TPlanta {
  TVarianteNotaSaida variante;
  std::vector<TCampoNota> cabecalho;
  // Includes the stub fields from Canhoto, so printing the totals prints those too.
  std::vector<TCampoNota> totais;
  int titulos_linha;     // first line of the titles grid
  int titulos_maximo;    // 5 (the fifth at the right, on the third line) or 4
  int primeira_linha_item;
  TItemPlanta item;
  int caixa_frete_linha;
  int planta_linha;      // plant text from here, pieces of 48 at column 5
  int suframa_linha;
  TPosResumo resumo;
  TPosPauta pauta;
  TPosClassificacoes classificacoes;
  int motorista_linha;
  int canhoto_linha;
  bool lista_canhoto;    // the stub's item list (Lemmadi)
  std::string etiqueta;
};

// The customer goes on this same line in a separate step: 52 characters from column 36 end at 87,
// just short of the total at 90.
std::vector<TCampoNota> Canhoto(int linha) {
  return {
      {"Stub: emission date", linha, 20, F::Texto, "DATA_EMISSAO"},
      {"Stub: total", linha, 90, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Valor Total: "},
      {"Stub: invoice number", linha, 118, F::NumeroNota, "", "000000", 0, Expandido},
  };
}

// The numbering label is passed apart from TPlanta::etiqueta, which the driver step uses, so
// changing one doesn't change the other.
TVarianteNotaSaida VariantePlanta(const std::string& layout, const std::string& etiqueta) {
  TVarianteNotaSaida v = VarianteDravenko(layout, 96, 150, Oito, 20);
  v.etiqueta_numeracao = etiqueta;
  return v;
}

const TPlanta& Lemmadi() {
  // Built on the first call and kept until the program ends, so references to the table and its
  // variant stay valid.
  static const TPlanta planta = [] {
    // The plain int and bool members start without a value, so each one must be assigned before
    // the table is returned.
    TPlanta p;
    p.variante = VariantePlanta("impressao_nota_saida_dravenko_lemmadi", "");
    p.cabecalho = CamposCabecalho({
        .marca = {3, 87}, .numero = {3, 120}, .natureza = {8, 5}, .cfop = {8, 48},
        .cliente = {11, 5}, .cgc = {11, 92}, .emissao = {11, 123},
        .endereco = {13, 5}, .bairro = {13, 81}, .cep = {13, 104}, .saida = {13, 123},
        .cidade = {15, 5}, .fone = {15, 61}, .uf = {15, 83}, .inscricao = {15, 92}, .hora = {15, 123},
    });
    // Set before the totals, because Canhoto reads it while that list is built.
    p.canhoto_linha = 66;
    p.totais = CamposTotais(
        {
            .base_icms = {43, 21}, .icms = {43, 46}, .base_st = {43, 75}, .icms_st = {43, 101},
            .produtos = {43, 126}, .seguro = {45, 46}, .despesas = {45, 75}, .ipi = {45, 101},
            .total = {45, 126}, .transportadora = {48, 5}, .frete = {48, 89}, .placa = {48, 92},
            .cgc_transp = {48, 120}, .endereco_transp = {50, 5}, .cidade_transp = {50, 74},
            .uf_transp = {50, 102}, .inscricao_transp = {50, 120}, .volumes = {52, 11},
            .especie = {52, 32}, .marca = {52, 52}, .peso_bruto = {52, 100}, .peso_liquido = {52, 120},
            .pedido = {54, 30}, .st_zerada = true, .estilo_placa = 0,
        },
        Canhoto(p.canhoto_linha));
    p.titulos_linha = 17;
    p.titulos_maximo = 5;
    p.primeira_linha_item = 22;
    // In TItemPlanta's order: code 6, description 16, quantity 68, situation 78, unit 82, weight
    // 91, unit price 104, total 122, rate 134, and 122 again for the total of a description row.
    p.item = {6, 16, 68, 78, 82, 91, 104, 122, 134, 122};
    p.caixa_frete_linha = 45;
    p.planta_linha = 55;
    p.suframa_linha = 55;
    // The line before the summary, then its columns. The observation starts at 76 and is 18 wide,
    // so it ends at 93, before the tax at 95.
    p.resumo = {54, 54, 63, 76, 18, 95, 111};
    p.pauta = {56, 5, 57, 61, 5, 27, 3, "/*PRG#7889*/"};
    p.classificacoes = {62, {54, 70, 86, 102}, "/*PRG#7889*/"};
    p.motorista_linha = 63;
    p.lista_canhoto = true;
    p.etiqueta = "/*PRG#7889*/";
    return p;
  }();
  return planta;
}

const TPlanta& Parvik() {
  static const TPlanta planta = [] {
    TPlanta p;
    p.variante = VariantePlanta("impressao_nota_saida_dravenko_parvik", "/*PRG#7926*/");
    p.cabecalho = CamposCabecalho({
        .marca = {2, 85}, .numero = {2, 120}, .natureza = {7, 5}, .cfop = {7, 47},
        .cliente = {10, 5}, .cgc = {11, 88}, .emissao = {11, 123},
        .endereco = {12, 5}, .bairro = {13, 81}, .cep = {13, 103}, .saida = {13, 123},
        .cidade = {14, 5}, .fone = {15, 61}, .uf = {15, 81}, .inscricao = {15, 92}, .hora = {15, 123},
    });
    p.canhoto_linha = 64;
    p.totais = CamposTotais(
        {
            .base_icms = {39, 21}, .icms = {39, 46}, .base_st = {39, 75}, .icms_st = {39, 101},
            .produtos = {39, 126}, .seguro = {41, 46}, .despesas = {41, 75}, .ipi = {41, 101},
            .total = {41, 126}, .transportadora = {45, 5}, .frete = {45, 89}, .placa = {45, 92},
            .cgc_transp = {45, 120}, .endereco_transp = {46, 5}, .cidade_transp = {47, 74},
            .uf_transp = {47, 102}, .inscricao_transp = {47, 120}, .volumes = {48, 11},
            .especie = {48, 32}, .marca = {48, 52}, .peso_bruto = {49, 100}, .peso_liquido = {49, 120},
            .pedido = {50, 30}, .st_zerada = true, .estilo_placa = 0,
        },
        Canhoto(p.canhoto_linha));
    p.titulos_linha = 17;
    p.titulos_maximo = 4;
    p.primeira_linha_item = 21;
    // Here a product's total is at 118 but a description row's total at 122; on the Lemmadi form
    // both share one column.
    p.item = {6, 16, 72, 83, 87, 91, 100, 118, 133, 122};
    p.caixa_frete_linha = 41;
    p.planta_linha = 51;
    p.suframa_linha = 55;
    p.resumo = {50, 54, 63, 76, 18, 95, 111};
    p.pauta = {59, 5, 60, 61, 5, 113, 2, "/*PRG#7926*/"};
    p.classificacoes = {59, {54, 70, 86, 102}, "/*PRG#7926*/"};
    p.motorista_linha = 61;
    p.lista_canhoto = false;
    p.etiqueta = "/*PRG#7926*/";
    return p;
  }();
  return planta;
}

// Titles in a grid: 1 left, 2 right, 3 left on the next line, 4 right, 5 right below.
void ImprimeTitulos(TNotaEmImpressao& nota, const TPlanta& planta) {
  TQuery& fatura = *nota.form.Q_Fatura;
  AbreDaNota(fatura, "Sequencial_Nota_Saida", nota.SequencialNota());
  int n = 0;
  // Stops at the grid's size; further titles of the invoice are not printed.
  for (fatura.First(); !fatura.Eof() && n < planta.titulos_maximo; fatura.Next(), ++n) {
    // Integer division puts two titles on a line: n 0 and 1 on 17, 2 and 3 on 18, 4 on 19.
    const int linha = planta.titulos_linha + n / 2;
    // Odd n goes right; n 4 is even and needs its own test to go right as well.
    const bool direita = n % 2 == 1 || n == 4;
    const int numero = direita ? 79 : 12, vencimento = direita ? 104 : 38, valor = direita ? 123 : 57;
    ImprimeLinhaTitulo(nota, linha, numero, vencimento, valor);
  }
  fatura.Close();
}

// Items, fiscal observations (pieces of 122) and the freight clause on a
// line of its own, all from the description's column.
TCorpoNota ImprimeCorpo(TNotaEmImpressao& nota, const TPlanta& planta, bool suframa) {
  const TItemPlanta& c = planta.item;
  // The line before the first item is passed, so 22 becomes 21. Weight and billed quantity are
  // separate lists at the same column, so a row has room for only one of them. The description is
  // 40 wide from column 16 and ends at 55, clear of the quantity.
  const TPosItens itens = {
      .linha_antes = planta.primeira_linha_item - 1,
      .produto = CamposProduto({c.codigo, c.descricao, c.quantidade, /*classificacao=*/0, c.situacao,
                                c.unidade, c.unitario, c.total}),
      .peso = {{"Weight", L, c.peso, F::Valor, "PESO_LIQUIDO", "#####.00", 7}},
      .faturada = {{"Billed quantity", L, c.peso, F::Valor, "QUANTIDADE", "00#.###", 7}},
      .aliquota = {{"ICMS rate", L, c.aliquota, F::Valor, "ALIQUOTA_ICMS", "#0.0"}},
      .coluna_descricao = c.descricao, .largura_descricao = 40,
      .coluna_texto = c.descricao, .coluna_valor = c.total_descricao,
      .tamanho_observacao = 122, .observacao_avanca_antes = true,
      .contagem_branco = 19, .frete_avanca = true,
  };
  return ImprimeCorpoNota(nota, itens, suframa);
}

// The stub's item list of Lemmadi: customer, delivery and number, date, items.
void ImprimeListaCanhoto(TNotaEmImpressao& nota) {
  TQuery& cab = nota.cabecalho;
  TRDprint& p = nota.impressora;
  p.Imp(70, 11, Copy(cab.FieldByName("NOME_CLIENTE")->AsString(), 1, 52));
  // Delivery 45 of invoice 123 prints as "45/000123".
  p.Imp(70, 75, Copy(cab.FieldByName("SEQUENCIAL_ROMANEIO")->AsString() + "/" +
                         FormatFloat("000000", nota.Numero()), 1, 52));
  p.Imp(70, 114, cab.FieldByName("DATA_EMISSAO")->AsString());
  TQuery& itens = *nota.form.Q_Item_Nota;
  int linha = 72;
  // The line advances in the loop header, so a skipped row still uses its line: product, text,
  // product print on 72 and 74 with a gap between.
  for (itens.First(); !itens.Eof(); itens.Next(), ++linha) {
    if (itens.FieldByName("CODIGO_PRODUTO")->IsNull()) continue;
    p.Imp(linha, 9, ValorAlinhado("#######", itens.FieldByName("CODIGO_PRODUTO")->AsFloat(), 7));
    p.Imp(linha, 17, Copy(itens.FieldByName("DESCRICAO")->AsString(), 1, 70));
    p.Imp(linha, 101, ValorAlinhado("#####.00", itens.FieldByName("PESO_LIQUIDO")->AsFloat(), 7));
    p.Imp(linha, 108, ValorAlinhado(kValor, itens.FieldByName("VALOR_UNITARIO")->AsFloat(), 10));
    p.Imp(linha, 122, ValorAlinhado(kValor, itens.FieldByName("TOTAL_ITEM")->AsFloat(), 10));
  }
}

void ImprimeNotaPlanta(TNotaEmImpressao& nota, const TPlanta& planta) {
  const TFonteCampos fonte = nota.Fonte();
  ImprimeCampos(nota.impressora, planta.cabecalho, fonte);
  // Read once and used twice: for the item rows in the body and for the choice between
  // registration and tax block below.
  const bool suframa = FlagSuframa(nota.cabecalho);
  ImprimeTitulos(nota, planta);
  const TCorpoNota corpo = ImprimeCorpo(nota, planta, suframa);
  // Runs before the totals are placed, since those sit at fixed lines and don't move down for a
  // long body.
  nota.VerificaLimite(corpo.contagem);

  // Kept ahead of the freight box and the tax block, which depend on parameters and freight.
  AbreParametrosEFrete(nota);
  ImprimeCampos(nota.impressora, planta.totais, fonte);
  nota.impressora.Imp(planta.caixa_frete_linha, 21, TextoCaixaFrete(nota));
  // The 52 characters include the 9 of "Cliente: ", which leaves 43 for the name.
  nota.impressora.Imp(planta.canhoto_linha, 36,
                      Copy("Cliente: " + nota.cabecalho.FieldByName("NOME_CLIENTE")->AsString(), 1, 52));

  // Each piece takes the next line, so on the Parvik form the first two go on 51 and 52.
  int linha = planta.planta_linha;
  for (const std::string& pedaco : PedacosDoTexto(JuntaLinhas(TextoPlanta(nota.form)), 48, 3))
    nota.impressora.Imp(linha++, 5, pedaco);

  ImprimeSuframaOuResumo(nota, suframa, {planta.suframa_linha, 5}, planta.resumo, planta.pauta);
  ImprimeClassificacoes(nota, planta.classificacoes);
  ImprimeMotorista(nota, planta.motorista_linha, 5, 100, planta.etiqueta);
  // Comes after the body because it moves the item cursor back to the start and runs it to the
  // end.
  if (planta.lista_canhoto) ImprimeListaCanhoto(nota);
}

}  // namespace

// The callback captures nothing and calls Lemmadi() again; it gets the same static table that
// supplied the variant.
void impressao_nota_saida_dravenko_lemmadi(TF_Nota_Faturada* form) {
  ImprimeNotasSaida(*form, Lemmadi().variante,
                    [](TNotaEmImpressao& nota) { ImprimeNotaPlanta(nota, Lemmadi()); });
}

void impressao_nota_saida_dravenko_parvik(TF_Nota_Faturada* form) {
  ImprimeNotasSaida(*form, Parvik().variante,
                    [](TNotaEmImpressao& nota) { ImprimeNotaPlanta(nota, Parvik()); });
}
