// Loose-invoice layout Varnhelm: the form of 66 lines by 160 columns at 6
// lines per inch and 20 characters per inch, behind PrintDialog1 and the
// setup dialog. An invoice runs over as many forms as its item area needs
// (the budgeted carry: 17 lines a form from line 19, 16 after a carried
// total): the full form gets "A TRANSPORTAR", its boxes struck out and its
// stub, the next one the header again and "DE TRANSPORTE". The body remarks
// are lines of the item area, in slices of 130 characters cut again at their
// line breaks, after the items and in slice order. The ICMS-group remarks,
// totals, carrier, summary, additional remarks and classifications go on the
// last form. Overlaps that remain (the form's own, later wins): the
// additional remarks after three or more summary rows reach the
// classification lines 59 and 60, where the codes win.
#include <string>
#include <vector>

#include "core/dbhelpers/documents.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "layouts/common/budgeted_carry.h"
#include "layouts/common/layout_query.h"
#include "layouts/loose/loose_layouts.h"
#include "layouts/loose/loose_print_run.h"
#include "platform/db/query.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kEtiqueta = "/*PRG#7593*/";
const char* const kValor = "###,###,##0.00";

const char* const kTipoTransportadora =
    "SELECT /*PRG#7593*/ ENTIDADE_TRANSPORTADORA.TIPO_ENTIDADE TIPO_PESSOA_TRANSP\n"
    "  FROM KORVA_VEN.TRANSPORTADORA TRANSPORTADORA, KORVA_VEN.ENTIDADE ENTIDADE_TRANSPORTADORA\n"
    " WHERE TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA = :SEQ_TRANSPORTADORA\n"
    "   AND TRANSPORTADORA.ID_ENTIDADE = ENTIDADE_TRANSPORTADORA.ID_ENTIDADE (+)";

// 17 lines from line 19; the carried total on line 36 and on line 19 of
// the next form.
const TOrcamentoTransporte kTransporte = {
    .linha_antes = 18, .linhas = 17,
    .coluna_a_transportar = 28, .a_transportar = "A TRANSPORTAR....    ", .mascara_a_transportar = "##,###,##0.00",
    .coluna_de_transporte = 10, .de_transporte = "DE TRANSPORTE .....  ", .mascara_de_transporte = kValor,
};

std::vector<TCampoNota> Cabecalho() {
  std::vector<TCampoNota> campos = CamposCabecalhoAvulsa({
      .marca = {3, 103}, .numero = {3, 144}, .natureza = {8, 1}, .cfop = {8, 56},
      .cliente = {11, 1}, .cgc = {11, 104}, .emissao = {11, 146},
      .endereco = {13, 1}, .bairro = {13, 80}, .cep = {13, 124}, .saida = {13, 146},
      .cidade = {15, 1}, .fone = {15, 66}, .uf = {15, 97}, .inscricao = {15, 106}, .hora = {},
  });
  campos.front().estilo = Comp12;  // the mark "XX" at 12 cpi, as the number
  return campos;
}
const std::vector<TCampoNota> kCabecalho = Cabecalho();

// An item row; quantity and weight follow the unit (below).
const std::vector<TCampoNota> kItem = {
    {"Product code", L, 2, F::TextoDireita, "CODIGO_PRODUTO", "", 7},
    {"Classification", L, 70, F::Corta, "CODIGO_CLASSIFICACAO", "", 4},
    {"Tax situation", L, 77, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
    {"Unit", L, 85, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
    {"Unit price", L, 106, F::Valor, "VALOR_UNITARIO", "###,###,##0.0000", 10},
    {"Item total", L, 126, F::Valor, "VALOR_TOTAL", kValor, 10},
    {"ICMS rate", L, 140, F::Valor, "ICMS", "#0.0"},
    {"IPI rate", L, 146, F::Valor, "IPI", "#0.0"},
    {"IPI value", L, 150, F::Valor, "IPI_VALOR", kValor, 8},
};
const std::vector<TCampoNota> kItemKg = {
    {"Quantity (KG)", L, 58, F::Valor, "QUANTIDADE", "00#.###", 7},
    {"Weight (KG)", L, 91, F::Valor, "PESO", "#,###,###.000", 12},
};
const std::vector<TCampoNota> kItemOutraUnidade = {
    {"Quantity", L, 94, F::ValorNaoZero, "QUANTIDADE", "00#.###", 7},
};
constexpr int kColunaDescricao = 14, kLarguraDescricao = 40, kLinhasDescricao = 5;
constexpr int kColunaObservacao = 1, kFatiaObservacao = 130, kFatiasObservacao = 3;

// Totals and carrier of the last form: the substitution boxes "0,00", the
// freight whatever its payer; the carrier's document by its kind (below).
const std::vector<TCampoNota> kTotais = CamposJuntos(
    CamposTotaisAvulsa({
        .base_icms = {42, 12}, .icms = {42, 44}, .base_st = {42, 80}, .icms_st = {42, 110}, .produtos = {42, 138},
        .frete = {}, .seguro = {44, 44}, .despesas = {44, 80}, .ipi = {44, 110}, .total = {44, 138},
        .transportadora = {47, 1}, .tipo_frete = {47, 94}, .placa = {47, 102}, .cgc_transp = {},
        .endereco_transp = {49, 1}, .cidade_transp = {49, 82}, .uf_transp = {49, 120}, .inscricao_transp = {49, 128},
        .volumes = {51, 5}, .especie = {51, 20}, .peso_bruto = {51, 116}, .peso_liquido = {51, 142},
        .mascara_peso = "###.000", .st_zerada = true,
    }),
    {{"Freight", 44, 12, F::Valor, "FRETE", kValor}});
const TPos kCgcTransportadora = {47, 128};

// The boxes of a full form struck out.
const std::vector<TCampoNota> kAsteriscos = CamposAsteriscos(std::vector<TLinhaAsteriscos>{
    {42, {{12, 6}, {44, 6}, {80, 6}, {110, 6}, {138, 6}}},
    {44, {{12, 6}, {44, 6}, {80, 6}, {110, 6}, {138, 6}}},
    {47, {{2, 16}, {94, 2}, {102, 8}, {128, 8}}},
    {49, {{2, 16}, {82, 16}, {120, 3}, {128, 9}}},
    {51, {{5, 3}, {20, 5}, {116, 7}, {142, 7}}},
});

// The receipt stub, on every form.
const std::vector<TCampoNota> kCanhoto = {
    {"Stub customer", 63, 40, F::Corta, "NOME_CLIENTE", "", 60},
    {"Stub total", 63, 105, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Valor Total: "},
    {"Stub number", 63, 144, F::NumeroNota, "", "000000", 0, Expandido},
};

constexpr int kLinhaLimiteQuintoPedaco = 59;

bool TemDigito(const std::string& texto) {
  for (char c : texto)
    if (c >= '0' && c <= '9') return true;
  return false;
}

std::string TipoTransportadora(const TQuery& nota) {
  const TField* transportadora = nota.FieldByName("SEQUENCIAL_TRANSPORTADORA");
  if (transportadora->IsNull()) return "";
  auto tipo = QueryDoLayout(kTipoTransportadora);
  tipo->ParamByName("SEQ_TRANSPORTADORA")->SetAsFloat(transportadora->AsFloat());
  tipo->Open();
  return tipo->Eof() ? "" : tipo->FieldByName("TIPO_PESSOA_TRANSP")->AsString();
}

// A document the form punctuates by its kind: "J" a CNPJ, "F" a CPF; "."
// and any other kind as stored.
bool DocumentoFormatado(const std::string& tipo, const std::string& cgc) {
  return cgc != "." && (tipo == "J" || tipo == "F");
}

// Before anything is printed or written: a carrier document that its kind
// asks to punctuate must hold digits.
void VerificaDocumentosTransportadoras(TQuery& notas) {
  for (notas.First(); !notas.Eof(); notas.Next()) {
    const std::string cgc = notas.FieldByName("CGC_TRANSPORTADORA")->AsString();
    if (notas.FieldByName("SEQUENCIAL_TRANSPORTADORA")->IsNull() || !DocumentoFormatado(TipoTransportadora(notas), cgc) ||
        TemDigito(cgc))
      continue;
    throw Exception("O CNPJ/CPF da transportadora da nota " + notas.FieldByName("NOTA_SAIDA")->AsString() + " (\"" +
                    cgc + "\") não tem dígitos. Corrija o cadastro da transportadora; nenhuma nota foi impressa.");
  }
}

std::string CgcTransportadora(const TQuery& nota) {
  std::string cgc = nota.FieldByName("CGC_TRANSPORTADORA")->AsString();
  const std::string tipo = TipoTransportadora(nota);
  if (!DocumentoFormatado(tipo, cgc)) return cgc;
  return tipo == "J" ? FormataCNPJ(cgc) : FormataCPF(cgc);
}

// Characters `inicio` (from 1) to `inicio + quantos - 1` of a UTF-8 text.
std::string FatiaCaracteres(const std::string& texto, int inicio, int quantos) {
  size_t de = std::string::npos, ate = texto.size();
  int caractere = 0;
  for (size_t k = 0; k < texto.size(); ++k) {
    if ((static_cast<unsigned char>(texto[k]) & 0xC0) == 0x80) continue;
    ++caractere;
    if (caractere == inicio) de = k;
    if (caractere == inicio + quantos) {
      ate = k;
      break;
    }
  }
  return de == std::string::npos ? "" : texto.substr(de, ate - de);
}

// A slice of the body remarks cut at its carriage returns, line feeds
// dropped; an empty last piece takes no line.
std::vector<std::string> PedacosObservacao(const std::string& fatia) {
  std::vector<std::string> pedacos(1);
  for (char c : fatia) {
    if (c == '\n') continue;
    if (c == '\r') pedacos.emplace_back();
    else pedacos.back().push_back(c);
  }
  if (pedacos.size() > 1 && pedacos.back().empty()) pedacos.pop_back();
  return pedacos;
}

constexpr int kLinhaIcms = 37, kLarguraIcms = 152, kPedacosIcms = 3;

// The ICMS-group remarks below the last form's item area, outside the carry.
void ObservacoesIcms(TNotaAvulsaEmImpressao& nota) {
  int linha = kLinhaIcms;
  for (const std::string& observacao : ObservacoesIcmsAvulsa(nota.nota, kEtiqueta))
    for (const std::string& pedaco : PedacosDoTexto(JuntaLinhas(observacao), kLarguraIcms, kPedacosIcms))
      nota.impressora.Imp(linha++, 1, pedaco);
}

// The item area over as many forms as it takes: the items (the run's item
// query, in their order), then the body remarks.
void AreaItens(TNotaAvulsaEmImpressao& nota) {
  TRDprint& p = nota.impressora;
  TQuery* itens = &nota.itens;
  const std::string observacoes = nota.nota.FieldByName("OBSERVACOES_CORPO")->AsString();
  std::vector<std::string> fatias;
  for (int k = 0; k < kFatiasObservacao; ++k) {
    const std::string fatia = FatiaCaracteres(observacoes, 1 + k * kFatiaObservacao, kFatiaObservacao);
    if (!fatia.empty()) fatias.push_back(fatia);
  }
  int previstas = static_cast<int>(fatias.size());
  for (itens->First(); !itens->Eof(); itens->Next()) ++previstas;

  const TFonteCampos fonte = nota.Fonte();
  TTransporteOrcado transporte(p, kTransporte, previstas, [&] {
    ImprimeCampos(p, kAsteriscos, fonte);
    ImprimeCampos(p, kCanhoto, fonte);
    p.ProximaPagina();
    ImprimeCampos(p, kCabecalho, fonte);
  });
  double total = 0;
  TFonteCampos fonte_item = fonte;
  fonte_item.dados = itens;
  for (itens->First(); !itens->Eof(); itens->Next()) {
    const int linha = transporte.Linha(total);
    ImprimeCampos(p, kItem, fonte_item, linha);
    ImprimeCampos(p, itens->FieldByName("CODIGO_UNIDADE_MEDIDA")->AsString() == "KG" ? kItemKg : kItemOutraUnidade,
                  fonte_item, linha);
    total += itens->FieldByName("VALOR_TOTAL")->AsFloat();
    const std::vector<std::string> pedacos = PedacosDoTexto(
        JuntaLinhas(LimpaTextoImpressao(itens->FieldByName("DESCRICAO")->AsString())), kLarguraDescricao,
        kLinhasDescricao);
    for (size_t k = 0; k < pedacos.size(); ++k)
      p.Imp(k == 0 ? linha : transporte.Linha(total), kColunaDescricao, pedacos[k]);
  }
  for (const std::string& fatia : fatias)
    for (const std::string& pedaco : PedacosObservacao(fatia)) p.Imp(transporte.Linha(total), kColunaObservacao, pedaco);
  ObservacoesIcms(nota);
}

// The carrier's document and the last form's stub.
void Fecho(TNotaAvulsaEmImpressao& nota) {
  TRDprint& p = nota.impressora;
  ImprimeTexto(p, kCgcTransportadora, CgcTransportadora(nota.nota));
  ImprimeCampos(p, kCanhoto, nota.Fonte());
}

// The additional remarks from the line after the summary: whole up to 78
// characters, else pieces of 79, the fifth only above line 59.
void ObservacoesAdicionais(TNotaAvulsaEmImpressao& nota) {
  const TField* adicionais = nota.nota.FieldByName("OBSERVACOES_ADICIONAIS");
  if (adicionais->IsNull()) return;
  const std::string texto = JuntaLinhas(LimpaTextoImpressao(adicionais->AsString()));
  int linha = nota.linha_resumo;
  if (texto.size() <= 78) {
    nota.impressora.Imp(linha, 1, texto);
    return;
  }
  const std::vector<std::string> pedacos = PedacosDoTexto(texto, 79, 5);
  for (size_t k = 0; k < pedacos.size(); ++k, ++linha) {
    if (k == 4 && linha >= kLinhaLimiteQuintoPedaco) break;
    nota.impressora.Imp(linha, 1, pedacos[k]);
  }
}

const TVarianteNotaAvulsa kVarnhelm = {
    .layout = "impressao_nota_avulsa_varnhelm",
    .folha = {66, 160, Seis, S20cpp, /*define_lpp_pitch=*/true},
    .etiqueta = kEtiqueta,
    .unidade_do_produto = false,
    .cabecalho = kCabecalho,
    .titulos = {},
    .titulos_corridos = {},
    .itens = {.linha_antes = 18, .item = {}, .coluna_descricao = 14, .largura_descricao = 40, .linhas_descricao = 5,
              .limpa_descricao = true, .coluna_observacao = 1, .largura_observacao = 130, .coluna_icms_seguinte = 1,
              .largura_icms = 152, .coluna_frete = 1, .contagem_branco = 0, .limite = 0},
    .totais = kTotais,
    .caixa = {},
    .resumo = {.linha_antes = 54, .cfop = 2, .base = 11, .observacao = 24, .imposto = 49, .aliquota = 66,
               .cabecalho = {54, 2},
               .titulo = "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"},
    .classificacoes = {.linha = 59, .colunas = {1, 18, 34, 50}},
    .fecho = &Fecho,
    .confirma = true,
    .area_propria = &AreaItens,
    .apos_resumo = &ObservacoesAdicionais,
    .verifica_selecao = &VerificaDocumentosTransportadoras,
};

}  // namespace

void impressao_nota_avulsa_varnhelm(TF_Nota_Avulsa* form, TRDprint* impressora) {
  ImprimeNotasAvulsas(form, impressora, kVarnhelm);
}
