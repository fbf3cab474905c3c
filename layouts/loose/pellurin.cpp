// Loose-invoice layouts of the Pellurin firm (Pellurin, Pellurin_Quimica,
// PellurinCP): forms of 66 lines by 166 columns at 6 lines per inch and 20
// characters per inch, behind PrintDialog1 (Pellurin also shows the setup
// dialog; the other two print with the component's settings). An invoice
// runs over as many forms as its item area needs (the budgeted carry): a
// full form gets "A TRANSPORTAR" and the items' total so far, its boxes
// struck out and its number in the stub; the next one the top marks and the
// header again and "DE TRANSPORTE" above its first item. Descriptions run on
// continuation lines of the area. The ICMS-group remarks, body remarks,
// totals, carrier, summary, additional remarks (Quimica: the due dates) and
// classifications go on the last form.
// - Pellurin: 12 item lines from line 20 (11 under the carried total from
//   line 22); an item is a product line (quantity, product kind "P",
//   description of at most 200 characters: its values, 40 characters a line)
//   or a text line (code and description only, 140 a line, ten lines, not
//   in the carried total). The invoices of company 6 go to Pellurin_Quimica.
// - Pellurin_Quimica: 13 item lines from line 20 (12 from line 21); the
//   ICMS-group remarks under the items while they end above line 23, else
//   from line 35, only those of the customer's tax regime; the due dates on
//   line 56.
// - PellurinCP: 10 item lines from line 24 (9 from line 26), the weight on
//   the item line, no IPI columns.
// The ICMS-group remarks never start above the line after the last item
// line; the summary takes the lines above the next fixed block (Quimica four
// rows, the others six), rows past them counted in a mark; the additional
// remarks start under its rows. Overlaps that remain (the form's own, later
// wins): ICMS-group remarks running into the body remarks (lines 35 and 36,
// CP 38 and 39) and the totals, additional remarks into the due dates and
// classifications.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "layouts/common/budgeted_carry.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/pellurin_forms.h"
#include "layouts/loose/loose_layouts.h"
#include "layouts/loose/loose_print_run.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";
const char* const kEtiquetaPellurin = "/*PRG#6201*/";
const char* const kTituloResumo = "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota";
const TFolhaImpressao kFolha = {66, 166, Seis, S20cpp};

// An item area whose forms hold `linhas` item lines from the line after
// `linha_antes` (continued forms from the line after `linha_antes_continua`,
// under the carried total).
TOrcamentoTransporte Transporte(int linha_antes, int linha_antes_continua, int linhas) {
  return {.linha_antes = linha_antes, .linha_antes_continua = linha_antes_continua, .linhas = linhas,
          .coluna_a_transportar = 28, .a_transportar = "A TRANSPORTAR....    ",
          .mascara_a_transportar = "##,###,##0.00",
          .coluna_de_transporte = 10, .de_transporte = "DE TRANSPORTE .....  ", .mascara_de_transporte = kValor};
}

// The top marks and the header of every form: "XX" and the number at 12 cpi.
std::vector<TCampoNota> Cabecalho(const TPosCabecalhoAvulsa& pos) {
  std::vector<TCampoNota> campos = CamposCabecalhoAvulsa(pos);
  for (TCampoNota& campo : campos)
    if (campo.formato == F::Literal) campo.estilo = Comp12;
  return campos;
}

// The stub: "Cliente: " and the customer cut to 60, the total, the number expanded.
struct TPosCanhoto {
  TPos cliente, total, numero;
};
std::vector<TCampoNota> Canhoto(const TPosCanhoto& pos) {
  return {
      {"Stub: customer", pos.cliente.linha, pos.cliente.coluna, F::Corta, "NOME_CLIENTE", "", 60 - 9, 0, "Cliente: "},
      {"Stub: total", pos.total.linha, pos.total.coluna, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Valor Total: "},
      {"Stub: invoice number", pos.numero.linha, pos.numero.coluna, F::NumeroNota, "", "000000", 0, Expandido},
  };
}

// The item area of a form of the firm and what goes under it.
struct TAreaPellurin {
  TOrcamentoTransporte transporte;
  std::vector<TCampoNota> codigo;   // every item
  std::vector<TCampoNota> produto;  // a product line's values
  int coluna_descricao;
  bool linhas_de_texto;             // items that are not product lines print as text lines
  std::vector<TCampoNota> asteriscos;
  TPos numero_canhoto;              // the number in a continued form's stub
  // The ICMS-group remarks: from the line after the items' next line while
  // that is above `icms_limite_seguinte` (0: never), else from `linha_icms`,
  // never above the line after the last item line.
  int linha_icms;
  int icms_limite_seguinte;
  std::string condicao_icms;
  TPos corpo;                       // the body remarks' first line
};

constexpr int kLarguraProduto = 40, kLinhasProduto = 5;
constexpr int kLarguraTexto = 140, kLinhasTexto = 10;
constexpr int kColunaIcms = 6;

// A product line: a quantity, product kind "P" and a description of at most
// 200 characters once cleaned.
bool LinhaDeProduto(const TQuery& item, const std::string& descricao) {
  return item.FieldByName("QUANTIDADE")->AsFloat() != 0 && item.FieldByName("TIPO")->AsString() == "P" &&
         Length(descricao) <= kLarguraProduto * kLinhasProduto;
}

// An ICMS-group remark on up to three lines: characters 1-139, 140-298, 299-450.
std::vector<std::string> PedacosIcms(const std::string& observacao) {
  const std::string texto = JuntaLinhas(observacao);
  std::vector<std::string> pedacos;
  for (const auto& [inicio, quantos] : {std::pair{1, 139}, std::pair{140, 159}, std::pair{299, 152}}) {
    std::string pedaco = Copy(texto, inicio, quantos);
    if (!pedaco.empty()) pedacos.push_back(std::move(pedaco));
  }
  return pedacos;
}

void ImprimeArea(TNotaAvulsaEmImpressao& nota, const TAreaPellurin& area) {
  TRDprint& p = nota.impressora;
  TQuery& itens = nota.itens;
  int previstas = 0;
  for (itens.First(); !itens.Eof(); itens.Next()) ++previstas;

  const TFonteCampos fonte = nota.Fonte();
  TTransporteOrcado transporte(p, area.transporte, previstas, [&] {
    ImprimeCampos(p, area.asteriscos, fonte);
    ImprimeTexto(p, area.numero_canhoto, FormatFloat("000000", nota.numero), Expandido);
    p.ProximaPagina();
    ImprimeCampos(p, nota.variante.cabecalho, fonte);
  });
  TFonteCampos fonte_item = fonte;
  fonte_item.dados = &itens;
  double total = 0;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const std::string descricao = JuntaLinhas(LimpaTextoImpressao(itens.FieldByName("DESCRICAO")->AsString()));
    const bool produto = !area.linhas_de_texto || LinhaDeProduto(itens, descricao);
    const int linha = transporte.Linha(total);
    ImprimeCampos(p, area.codigo, fonte_item, linha);
    if (produto) {
      ImprimeCampos(p, area.produto, fonte_item, linha);
      total += itens.FieldByName("VALOR_TOTAL")->AsFloat();
    }
    const std::vector<std::string> pedacos =
        produto ? PedacosDoTexto(descricao, kLarguraProduto, kLinhasProduto)
                : PedacosDoTexto(descricao, kLarguraTexto, kLinhasTexto);
    for (size_t k = 0; k < pedacos.size(); ++k)
      p.Imp(k == 0 ? linha : transporte.Linha(total), area.coluna_descricao, pedacos[k]);
  }
  itens.First();

  const int seguinte = transporte.UltimaLinha() + 1;  // the line after the last item line
  int linha = area.icms_limite_seguinte > 0 && seguinte < area.icms_limite_seguinte ? seguinte + 1 : area.linha_icms;
  if (linha < seguinte) linha = seguinte;
  for (const std::string& observacao : ObservacoesIcmsAvulsa(nota.nota, nota.variante.etiqueta, area.condicao_icms))
    for (const std::string& pedaco : PedacosIcms(observacao)) p.Imp(linha++, kColunaIcms, pedaco);

  TPos corpo = area.corpo;
  const std::string observacoes = JuntaLinhas(nota.nota.FieldByName("OBSERVACOES_CORPO")->AsString());
  for (const std::string& pedaco : PedacosDoTexto(observacoes, 150, 2)) {
    ImprimeTexto(p, corpo, pedaco);
    ++corpo.linha;
  }
}

// The additional remarks: from `linha` without summary rows, else from the
// line after them but not above `linha_com_resumo`; 70 characters a line,
// the fifth to seventh pieces only while the piece before is above line 57.
struct TPosAdicionais {
  int linha, linha_com_resumo, coluna;
};
constexpr int kLinhaLimiteAdicionais = 57;

void ImprimeAdicionais(TNotaAvulsaEmImpressao& nota, const TPosAdicionais& pos) {
  const TField* adicionais = nota.nota.FieldByName("OBSERVACOES_ADICIONAIS");
  if (adicionais->IsNull()) return;
  // The summary's heading is on `pos.linha`; linha_resumo is the line after its rows.
  int linha = nota.linha_resumo == pos.linha ? pos.linha : std::max(nota.linha_resumo, pos.linha_com_resumo);
  const std::vector<std::string> pedacos = PedacosDoTexto(JuntaLinhas(adicionais->AsString()), 70, 7);
  for (size_t k = 0; k < pedacos.size(); ++k, ++linha) {
    if (k >= 4 && linha - 1 >= kLinhaLimiteAdicionais) break;
    nota.impressora.Imp(linha, pos.coluna, pedacos[k]);
  }
}

// The summary: heading on `linha`, rows below it, `limite` at most.
TPosResumoAvulsa Resumo(TPos titulo, int limite) {
  return {.linha_antes = titulo.linha, .cfop = 2, .base = 11, .observacao = 24, .imposto = 49, .aliquota = 66,
          .cabecalho = titulo, .titulo = kTituloResumo, .limite = limite};
}

// Totals and carrier of the last form: the substitution boxes "0,00", the
// freight whatever its payer.
struct TLinhasTotais {
  int totais, totais2, transportadora, endereco, volumes;
  int colunas_transportadora[4], colunas_endereco[4], colunas_volumes[4];
};
std::vector<TCampoNota> Totais(const TLinhasTotais& l) {
  const int* t = l.colunas_transportadora;
  const int* e = l.colunas_endereco;
  const int* v = l.colunas_volumes;
  return CamposJuntos(
      CamposTotaisAvulsa({
          .base_icms = {l.totais, 12}, .icms = {l.totais, 44}, .base_st = {l.totais, 80}, .icms_st = {l.totais, 110},
          .produtos = {l.totais, 138}, .frete = {}, .seguro = {l.totais2, 44}, .despesas = {l.totais2, 80},
          .ipi = {l.totais2, 110}, .total = {l.totais2, 138},
          .transportadora = {l.transportadora, t[0]}, .tipo_frete = {l.transportadora, t[1]},
          .placa = {l.transportadora, t[2]}, .cgc_transp = {l.transportadora, t[3]},
          .endereco_transp = {l.endereco, e[0]}, .cidade_transp = {l.endereco, e[1]},
          .uf_transp = {l.endereco, e[2]}, .inscricao_transp = {l.endereco, e[3]},
          .volumes = {l.volumes, v[0]}, .especie = {l.volumes, v[1]}, .peso_bruto = {l.volumes, v[2]},
          .peso_liquido = {l.volumes, v[3]}, .mascara_peso = "###.000", .st_zerada = true,
      }),
      {{"Freight", l.totais2, 12, F::Valor, "FRETE", kValor}});
}
// The boxes of `Totais` struck out on a form that continues.
std::vector<TCampoNota> Asteriscos(const TLinhasTotais& l) {
  TPosAsteriscosPellurin pos{.totais1 = l.totais, .totais2 = l.totais2, .transportadora = l.transportadora,
                             .endereco = l.endereco, .volumes = l.volumes, .colunas_transportadora = {},
                             .colunas_endereco = {}, .colunas_volumes = {}};
  for (int k = 0; k < 4; ++k) {
    pos.colunas_transportadora[k] = l.colunas_transportadora[k];
    pos.colunas_endereco[k] = l.colunas_endereco[k];
    pos.colunas_volumes[k] = l.colunas_volumes[k];
  }
  return CamposAsteriscosPellurin(pos);
}

// ---- Pellurin ---------------------------------------------------------------------

constexpr TLinhasTotais kTotaisPellurin = {
    .totais = 39, .totais2 = 41, .transportadora = 44, .endereco = 46, .volumes = 48,
    .colunas_transportadora = {2, 98, 102, 128}, .colunas_endereco = {2, 82, 120, 128}, .colunas_volumes = {12, 20, 116, 142}};

const TAreaPellurin kAreaPellurin = {
    .transporte = Transporte(19, 20, 12),
    .codigo = {{"Product code", L, 2, F::TextoDireita, "CODIGO_PRODUTO", "", 7}},
    .produto = {
        {"Weight", L, 58, F::Valor, "PESO", "#####.00", 6},
        {"Classification", L, 70, F::Corta, "CODIGO_CLASSIFICACAO", "", 4},
        {"Tax situation", L, 75, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
        {"Unit", L, 81, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
        {"Quantity", L, 87, F::Valor, "QUANTIDADE", "00#.###", 7},
        {"Unit price", L, 100, F::Valor, "VALOR_UNITARIO", "###,###,##0.0000", 10},
        {"Item total", L, 120, F::Valor, "VALOR_TOTAL", kValor, 10},
        {"ICMS rate", L, 136, F::Valor, "ICMS", "#0.0"},
        {"IPI rate", L, 142, F::Valor, "IPI", "#0.0"},
        {"IPI value", L, 150, F::Valor, "IPI_VALOR", kValor, 8},
    },
    .coluna_descricao = 12,
    .linhas_de_texto = true,
    .asteriscos = Asteriscos(kTotaisPellurin),
    .numero_canhoto = {62, 142},
    .linha_icms = 32,
    .icms_limite_seguinte = 0,
    .condicao_icms = "",
    .corpo = {35, 2},
};

void AreaPellurin(TNotaAvulsaEmImpressao& nota) { ImprimeArea(nota, kAreaPellurin); }
void AdicionaisPellurin(TNotaAvulsaEmImpressao& nota) { ImprimeAdicionais(nota, {.linha = 50, .linha_com_resumo = 53, .coluna = 2}); }
const std::vector<TCampoNota> kCanhotoPellurin = Canhoto({.cliente = {61, 30}, .total = {61, 95}, .numero = {62, 142}});
void FechoPellurin(TNotaAvulsaEmImpressao& nota) { ImprimeCampos(nota.impressora, kCanhotoPellurin, nota.Fonte()); }

TVarianteNotaAvulsa VariantePellurin() {
  TVarianteNotaAvulsa v = {
      .layout = "impressao_nota_avulsa_pellurin",
      .folha = kFolha,
      .etiqueta = kEtiquetaPellurin,
      .unidade_do_produto = false,
      .cabecalho = Cabecalho({
          .marca = {4, 106}, .numero = {4, 144}, .natureza = {9, 2}, .cfop = {9, 49},
          .cliente = {12, 2}, .cgc = {12, 104}, .emissao = {12, 148},
          .endereco = {14, 4}, .bairro = {14, 90}, .cep = {14, 124}, .saida = {14, 148},
          .cidade = {16, 4}, .fone = {16, 66}, .uf = {16, 95}, .inscricao = {16, 106}, .hora = {},
      }),
      .titulos = {},
      .titulos_corridos = {},
      .itens = {},
      .totais = Totais(kTotaisPellurin),
      .resumo = Resumo({50, 2}, 6),
      .classificacoes = {.linha = 57, .colunas = {2, 18, 34, 50}},
      .fecho = &FechoPellurin,
      .confirma = true,
      .area_propria = &AreaPellurin,
      .apos_resumo = &AdicionaisPellurin,
      .marca_excedentes = true,
  };
  return v;
}

// ---- Pellurin_Quimica ----------------------------------------------------------------

constexpr TLinhasTotais kTotaisQuimica = {
    .totais = 39, .totais2 = 41, .transportadora = 44, .endereco = 46, .volumes = 48,
    .colunas_transportadora = {4, 100, 104, 128}, .colunas_endereco = {4, 84, 122, 128}, .colunas_volumes = {12, 22, 118, 144}};

const TAreaPellurin kAreaQuimica = {
    .transporte = Transporte(19, 19, 13),
    .codigo = {{"Product code", L, 6, F::TextoDireita, "CODIGO_PRODUTO", "", 7}},
    .produto = {
        {"Classification", L, 63, F::Corta, "CODIGO_CLASSIFICACAO", "", 4},
        {"Tax situation", L, 67, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
        {"Unit", L, 75, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
        {"Quantity", L, 82, F::Valor, "QUANTIDADE", "00#.###", 7},
        {"Unit price", L, 97, F::Valor, "VALOR_UNITARIO", "###,###,##0.0000", 10},
        {"Item total", L, 112, F::Valor, "VALOR_TOTAL", kValor, 10},
        {"ICMS rate", L, 135, F::Valor, "ICMS", "#0"},
        {"IPI rate", L, 142, F::Valor, "IPI", "#0"},
        {"IPI value", L, 150, F::Valor, "IPI_VALOR", kValor},
    },
    .coluna_descricao = 22,
    .linhas_de_texto = false,
    .asteriscos = Asteriscos(kTotaisQuimica),
    .numero_canhoto = {62, 142},
    .linha_icms = 35,
    .icms_limite_seguinte = 23,
    // A group item of the tax regime counts only for a customer of that regime.
    .condicao_icms = "   AND ((IG.REGIME_RICMS_DECRETO_49113 = 1 AND CL.REGIME_RICMS_DECRETO_49113 = 1)\n"
                     "        OR IG.REGIME_RICMS_DECRETO_49113 = 0)\n",
    .corpo = {35, 4},
};

// The due dates on one line: the date of an invoice of one title, else
// " / " and each of its dates in order.
const char* const kVencimentos =
    "SELECT TR.DATA_VENCIMENTO\n"
    "  FROM KORVA_FIN.TITULO_RECEBER TR, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RTR\n"
    " WHERE RTR.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
    "   AND TR.SEQUENCIAL_TITULO_RECEBER = RTR.SEQUENCIAL_TITULO_RECEBER\n"
    " ORDER BY TR.DATA_VENCIMENTO, TR.SEQUENCIAL_TITULO_RECEBER";
constexpr TPos kLinhaVencimentos = {56, 5};

std::string TextoVencimentos(const TQuery& nota) {
  auto titulos = QueryDoLayout(kVencimentos);
  titulos->ParamByName("sequencial_nota_saida")->SetAsFloat(nota.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
  titulos->Open();
  std::vector<std::string> datas;
  int quantos = 0;
  for (; !titulos->Eof(); titulos->Next(), ++quantos) {
    const std::string data = titulos->FieldByName("DATA_VENCIMENTO")->AsString();
    if (datas.empty() || datas.back() != data) datas.push_back(data);
  }
  std::string texto = "Data Vencimento: ";
  if (quantos <= 1) return texto + (datas.empty() ? "" : datas.front());
  for (const std::string& data : datas) texto += " / " + data;
  return texto;
}

void ImprimeVencimentos(TNotaAvulsaEmImpressao& nota) {
  ImprimeTexto(nota.impressora, kLinhaVencimentos, Copy(TextoVencimentos(nota.nota), 1, 60));
}

void AreaQuimica(TNotaAvulsaEmImpressao& nota) { ImprimeArea(nota, kAreaQuimica); }
void AposResumoQuimica(TNotaAvulsaEmImpressao& nota) {
  ImprimeAdicionais(nota, {.linha = 51, .linha_com_resumo = 54, .coluna = 3});
  ImprimeVencimentos(nota);
}
const std::vector<TCampoNota> kCanhotoQuimica = Canhoto({.cliente = {62, 31}, .total = {62, 96}, .numero = {62, 142}});
void FechoQuimica(TNotaAvulsaEmImpressao& nota) { ImprimeCampos(nota.impressora, kCanhotoQuimica, nota.Fonte()); }

TVarianteNotaAvulsa VarianteQuimica() {
  TVarianteNotaAvulsa v = {
      .layout = "impressao_nota_avulsa_pellurin_quimica",
      .folha = kFolha,
      .etiqueta = "",
      .unidade_do_produto = false,
      .cabecalho = Cabecalho({
          .marca = {4, 108}, .numero = {4, 144}, .natureza = {9, 5}, .cfop = {9, 50},
          .cliente = {12, 5}, .cgc = {12, 105}, .emissao = {12, 148},
          .endereco = {14, 5}, .bairro = {14, 90}, .cep = {14, 124}, .saida = {14, 148},
          .cidade = {16, 5}, .fone = {16, 66}, .uf = {16, 96}, .inscricao = {16, 106}, .hora = {},
      }),
      .titulos = {},
      .titulos_corridos = {},
      .itens = {},
      .totais = Totais(kTotaisQuimica),
      .resumo = Resumo({51, 3}, 4),
      .classificacoes = {.linha = 57, .colunas = {3, 18, 34, 50}},
      .fecho = &FechoQuimica,
      .confirma = true,
      .setup = false,
      .area_propria = &AreaQuimica,
      .apos_resumo = &AposResumoQuimica,
      .marca_excedentes = true,
  };
  return v;
}

// ---- PellurinCP ---------------------------------------------------------------------

constexpr TLinhasTotais kTotaisCp = {
    .totais = 42, .totais2 = 44, .transportadora = 47, .endereco = 49, .volumes = 51,
    .colunas_transportadora = {2, 98, 102, 128}, .colunas_endereco = {2, 82, 120, 128}, .colunas_volumes = {12, 20, 116, 142}};

const TAreaPellurin kAreaCp = {
    .transporte = Transporte(23, 24, 10),
    .codigo = {{"Product code", L, 2, F::TextoDireita, "CODIGO_PRODUTO", "", 7}},
    .produto = {
        {"Weight", L, 72, F::Valor, "PESO", "#####.00", 6},
        {"Classification", L, 83, F::Corta, "CODIGO_CLASSIFICACAO", "", 4},
        {"Tax situation", L, 88, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
        {"Unit", L, 94, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
        {"Quantity", L, 99, F::Valor, "QUANTIDADE", "00#.###", 7},
        {"Unit price", L, 119, F::Valor, "VALOR_UNITARIO", "###,###,##0.0000", 10},
        {"Item total", L, 145, F::Valor, "VALOR_TOTAL", kValor, 10},
        {"ICMS rate", L, 156, F::Valor, "ICMS", "#0.0"},
    },
    .coluna_descricao = 12,
    .linhas_de_texto = false,
    .asteriscos = Asteriscos(kTotaisCp),
    .numero_canhoto = {63, 144},
    .linha_icms = 35,
    .icms_limite_seguinte = 0,
    .condicao_icms = "",
    .corpo = {38, 2},
};

void AreaCp(TNotaAvulsaEmImpressao& nota) { ImprimeArea(nota, kAreaCp); }
void AdicionaisCp(TNotaAvulsaEmImpressao& nota) { ImprimeAdicionais(nota, {.linha = 53, .linha_com_resumo = 59, .coluna = 2}); }
const std::vector<TCampoNota> kCanhotoCp = Canhoto({.cliente = {64, 30}, .total = {64, 95}, .numero = {63, 144}});
void FechoCp(TNotaAvulsaEmImpressao& nota) { ImprimeCampos(nota.impressora, kCanhotoCp, nota.Fonte()); }

TVarianteNotaAvulsa VarianteCp() {
  TVarianteNotaAvulsa v = {
      .layout = "impressao_nota_avulsa_pellurincp",
      .folha = kFolha,
      .etiqueta = "",
      .unidade_do_produto = false,
      .cabecalho = Cabecalho({
          .marca = {8, 102}, .numero = {4, 144}, .natureza = {14, 2}, .cfop = {14, 49},
          .cliente = {17, 2}, .cgc = {17, 104}, .emissao = {17, 148},
          .endereco = {19, 4}, .bairro = {19, 79}, .cep = {19, 124}, .saida = {19, 148},
          .cidade = {21, 4}, .fone = {21, 66}, .uf = {21, 95}, .inscricao = {21, 106}, .hora = {},
      }),
      .titulos = {},
      .titulos_corridos = {},
      .itens = {},
      .totais = Totais(kTotaisCp),
      .resumo = Resumo({53, 2}, 5),
      .classificacoes = {.linha = 60, .colunas = {2, 18, 34, 50}},
      .fecho = &FechoCp,
      .confirma = true,
      .setup = false,
      .area_propria = &AreaCp,
      .apos_resumo = &AdicionaisCp,
      .marca_excedentes = true,
  };
  return v;
}

const TVarianteNotaAvulsa kPellurin = VariantePellurin();
const TVarianteNotaAvulsa kQuimica = VarianteQuimica();
const TVarianteNotaAvulsa kCp = VarianteCp();

}  // namespace

void impressao_nota_avulsa_pellurin(TF_Nota_Avulsa* form, TRDprint* impressora) {
  ImprimeNotasAvulsasComEntregas(form, impressora, kPellurin, {{6, &impressao_nota_avulsa_pellurin_quimica_entrega}});
}

void impressao_nota_avulsa_pellurin_quimica_entrega(TF_Nota_Avulsa* form, TRDprint* impressora,
                                                    const TEmpresasNotaAvulsa& empresas) {
  ImprimeNotasAvulsas(form, impressora, kQuimica, empresas);
}

void impressao_nota_avulsa_pellurin_quimica(TF_Nota_Avulsa* form, TRDprint* impressora) {
  ImprimeNotasAvulsas(form, impressora, kQuimica);
}

void impressao_nota_avulsa_pellurincp(TF_Nota_Avulsa* form, TRDprint* impressora) {
  ImprimeNotasAvulsas(form, impressora, kCp);
}
