// Layout Varnhelm: the customer's pre-printed invoice of 66 lines by 160
// columns at 6 lines per inch and 20 characters per inch, one report per
// invoice and no setup dialog, behind PrintDialog1. It prints the number the
// invoice already has, runs over as many pages as its items need with carry
// lines, and writes back only the printed state, series and order date (the
// short block, every time). Numbering and write-back are the print sequence's.
#include <vector>

#include "core/dbhelpers/documents.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/body_text.h"
#include "layouts/common/carry_lines.h"
#include "layouts/common/layout_query.h"
#include "layouts/outgoing/invoice_form_blocks.h"
#include "layouts/outgoing/outgoing_invoice_steps.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";
const char* const kEtiqueta = "/*PRG#7592*/";

// Pages of 17 counted rows (16 after a carried total) from line 19, counted
// in advance: "A TRANSPORTAR" on the line after a full page's last row with
// the sheet mark, "DE TRANSPORTE" on the first row of the next.
const TPosTransporte kTransporte = {
    .primeira_linha = 19, .coluna_texto = 28,
    .a_transportar = "A TRANSPORTAR....    ", .de_transporte = "DE TRANSPORTE .....  ",
    .mascara = "##,###,##0.00", .largura = 0, .folha_linha = 59, .folha_coluna = 2, .coluna_de_transporte = 10,
    .fileiras = 17, .fileiras_uma_folha = 17,
};

// The header of every page; the emission date moves on a continued page.
std::vector<TCampoNota> Cabecalho(TPos emissao) {
  return CamposCabecalho({
      .marca = {3, 103}, .numero = {3, 144}, .natureza = {8, 1}, .cfop = {8, 56}, .cliente = {11, 1},
      .cgc = {11, 104}, .emissao = emissao, .endereco = {13, 1}, .bairro = {13, 80}, .cep = {13, 124},
      .saida = {13, 146}, .cidade = {15, 1}, .fone = {15, 66}, .uf = {15, 97}, .inscricao = {15, 106},
      .estilo_natureza = Comp17, .estilo_marca = Comp12,
  });
}
const std::vector<TCampoNota> kCabecalho = Cabecalho({11, 146}), kCabecalhoContinuado = Cabecalho({11, 148});

// Columns of a product row; description, quantity and weight follow the unit.
const std::vector<TCampoNota> kItemProduto = {
    {"Product code", L, 2, F::Valor, "CODIGO_PRODUTO", "#######", 7},
    {"Classification", L, 70, F::Corta, "CODIGO_CLASSIFICACAO", "", 4},
    {"Tax situation", L, 77, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
    {"Unit", L, 85, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
    {"Unit price", L, 106, F::Valor, "VALOR_UNITARIO", "###,###,##0.0000", 10},
    {"Item total", L, 126, F::Valor, "TOTAL_ITEM", kValor, 10},
    {"ICMS rate", L, 140, F::Valor, "ALIQUOTA_ICMS", "#0.0"},
};
// A product's description (and, in KG, " - " and its quantity), a text row's
// description and value, and the body text.
constexpr int kColunaDescricao = 14, kColunaValorTexto = 126, kColunaTextoCorpo = 1;
const TCampoNota kPesoKg = {"Net weight", L, 91, F::Valor, "PESO_LIQUIDO", "#,###,###.000", 12};
const TCampoNota kQuantidade = {"Quantity", L, 94, F::ValorNaoZero, "QUANTIDADE", "00#.###", 7};

// Totals, carrier, volumes and order of the last page (the freight box and
// the carrier's tax id follow rules of their own).
const std::vector<TCampoNota> kTotais = CamposImpressos(CamposTotais({
    .base_icms = {42, 12}, .icms = {42, 44}, .base_st = {42, 80}, .icms_st = {42, 110}, .produtos = {42, 138},
    .seguro = {44, 44}, .despesas = {44, 80}, .ipi = {44, 110}, .total = {44, 138}, .transportadora = {47, 1},
    .frete = {47, 94}, .placa = {47, 102}, .cgc_transp = {}, .endereco_transp = {49, 1},
    .cidade_transp = {49, 82}, .uf_transp = {49, 120}, .inscricao_transp = {49, 128}, .volumes = {51, 5},
    .especie = {51, 20}, .marca = {51, 54}, .peso_bruto = {51, 116}, .peso_liquido = {51, 142},
    .pedido = {52, 30}, .st_zerada = true,
}));

// The footer of a continued page, struck out.
const std::vector<TCampoNota> kPreenchimento = CamposAsteriscos({
    .linhas = {42, 44, 47, 49, 51},
    .totais = {12, 44, 80, 110, 138},
    .totais2 = {12, 44, 80, 110, 138},
    .transportadora = {2, 94, 102, 128},
    .endereco = {2, 82, 120, 128},
    .volumes = {5, 20, 116, 142},
    .textos = &kAsteriscosPorCaixa,
});

// On every page of an invoice of several: the authorisation, and the sheet
// mark (on the last page at the line after the footer's last block).
const TCampoNota kAutorizacao = {"Authorisation", 39, 12, F::Literal,
                                 "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"};

// The places the steps fill on the first, continued and last pages.
struct TPosicoesVarnhelm {
  TPos selo;                                  // the stamp tax, on the first page
  TPos canhoto_cliente;                       // stub of every page
  TPos observacao_fiscal;                     // pieces of 152 from here
  TPos caixa_frete, cgc_transportadora;
  TPos titulo_resumo;                         // the tax summary's heading
  TPos contrato, observacao_pedido;           // foreign customer; order observation in pieces of 79
  int linha_folha_exterior;                   // the last page's mark after the order observation
  std::vector<int> colunas_classificacoes;    // on the line after the last page's mark
};
const TPosicoesVarnhelm kPos = {
    .selo = {16, 10}, .canhoto_cliente = {63, 40}, .observacao_fiscal = {37, 1},
    .caixa_frete = {44, 12}, .cgc_transportadora = {47, 128}, .titulo_resumo = {54, 1},
    .contrato = {52, 60}, .observacao_pedido = {54, 1}, .linha_folha_exterior = 58,
    .colunas_classificacoes = {1, 18, 34, 50},
};
const std::vector<TCampoNota> kCanhoto = {
    {"Stub total", 63, 105, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Valor Total: "},
    {"Stub number", 63, 144, F::NumeroNota, "", "000000", 0, Expandido},
};

const TPosResumo kResumo = {.linha_antes = 54, .cfop = 1, .base = 10, .observacao = 23,
                            .largura_observacao = 22, .imposto = 48, .aliquota = 65};

const TVarianteNotaSaida& Variante() {
  static const TVarianteNotaSaida variante = [] {
    TVarianteNotaSaida v;
    v.layout = "impressao_nota_saida_varnhelm";
    v.impressora = &TF_Nota_Faturada::RDprint;
    v.numeracao = TNumeracaoNota::Armazenada;
    v.gravacao = TGravacaoNota::Curta;
    v.guarda = TGuardaGravacao::Sempre;
    v.portao = true;
    v.mostra_setup = false;
    v.etiqueta_curta = kEtiqueta;
    v.pagina = {66, 160, Seis, S20cpp, true, true};
    return v;
  }();
  return variante;
}

// The carrier's tax id: masked by its kind; "." and texts without digits as stored.
std::string CnpjTransportadora(const TQuery& cabecalho) {
  std::string cgc = cabecalho.FieldByName("CGC_TRANSPORTADORA")->AsString();
  const std::string tipo = cabecalho.FieldByName("TIPO_PESSOA_TRANSP")->AsString();
  if (cgc == "." || SomenteNumeros(cgc).empty()) return cgc;
  if (tipo == "J") return FormataCNPJ(cgc);
  if (tipo == "F") return FormataCPF(cgc);
  return cgc;
}

// A body row: a product, a description, or a body text of one row a piece.
bool TextoCorpo(const TQuery& itens) {
  return itens.FieldByName("CODIGO_PRODUTO")->IsNull() && !itens.FieldByName("OBSERVACAO_CORPO")->IsNull();
}

// One invoice's pages: its header, body rows on counted pages, footer and stub.
class TPaginasVarnhelm {
 public:
  explicit TPaginasVarnhelm(TNotaEmImpressao& nota) : nota_(nota), p_(nota.impressora) {}

  void Imprime();

 private:
  void ImprimeCabecalho(bool continuacao);
  void ImprimeCanhoto();
  void ImprimeItens();
  void ImprimeObservacoesFiscais();
  void ImprimeRodape();

  TNotaEmImpressao& nota_;
  TRDprint& p_;
  int linha_ = 0;
  int folhas_ = 1;         // the invoice's sheets
  std::string texto_folha_;  // the last sheet's mark
  double total_ = 0;
};

void TPaginasVarnhelm::ImprimeCabecalho(bool continuacao) {
  ImprimeCampos(p_, continuacao ? kCabecalhoContinuado : kCabecalho, nota_.Fonte());
  if (continuacao) return;
  // Q_Parametros as it stands: as the host left it for the first invoice.
  const TQuery& parametros = *nota_.form.Q_Parametros;
  if (parametros.Active() && !parametros.IsEmpty() &&
      parametros.FieldByName("utiliza_selo_fiscal")->AsFloat() == 1)
    ImprimeTexto(p_, kPos.selo,
                 "ESTA NF ACOMPANHA SELO FISCAL N. " + nota_.cabecalho.FieldByName("SELO_FISCAL")->AsString());
}

void TPaginasVarnhelm::ImprimeCanhoto() {
  ImprimeTexto(p_, kPos.canhoto_cliente,
               Copy("Cliente: " + nota_.cabecalho.FieldByName("NOME_CLIENTE")->AsString(), 1, 60));
  ImprimeCampos(p_, kCanhoto, nota_.Fonte());
}

void TPaginasVarnhelm::ImprimeItens() {
  TQuery& itens = *nota_.form.Q_Item_Nota;
  AbreItensFrig(nota_);
  // Sheets counted in advance: every piece of a body text is a row.
  std::vector<double> totais;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const size_t pedacos =
        TextoCorpo(itens) ? PedacosTextoCorpo(itens.FieldByName("OBSERVACAO_CORPO")->AsString()).size() : 1;
    totais.insert(totais.end(), pedacos, total_);
    total_ += itens.FieldByName("TOTAL_ITEM")->AsFloat();
  }
  total_ = 0;
  const int fileiras = static_cast<int>(totais.size());
  TTransporteItens transporte(p_, kTransporte, {fileiras, TContagemFolhas(TTransporteItens::FolhasContadas(kTransporte, totais))},
                              [this] { ImprimeCabecalho(/*continuacao=*/true); },
                              [this] {
                                ImprimeCampos(p_, {kAutorizacao}, nota_.Fonte());
                                ImprimeCampos(p_, kPreenchimento, nota_.Fonte());
                                ImprimeCanhoto();
                              });
  // Each row, and each further piece of a body text: the page check before it.
  const auto proxima = [&] {
    transporte.VerificaFolha(total_);
    transporte.AbreFileira(total_);
    return transporte.Avanca();
  };
  TFonteCampos fonte{&itens, nota_.Numero(), ""};
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const int linha = proxima();
    const double total_item = itens.FieldByName("TOTAL_ITEM")->AsFloat();
    if (!itens.FieldByName("CODIGO_PRODUTO")->IsNull()) {
      ImprimeCampos(p_, kItemProduto, fonte, linha);
      std::string descricao = Copy(itens.FieldByName("DESCRICAO")->AsString(), 1, 40);
      if (itens.FieldByName("CODIGO_UNIDADE_MEDIDA")->AsString() == "KG") {
        descricao += " - " + FormatFloat("00#.###", itens.FieldByName("QUANTIDADE")->AsFloat());
        ImprimeCampos(p_, {kPesoKg}, fonte, linha);
      } else {
        ImprimeCampos(p_, {kQuantidade}, fonte, linha);
      }
      p_.Imp(linha, kColunaDescricao, descricao);
    } else if (itens.FieldByName("OBSERVACAO_CORPO")->IsNull()) {
      p_.Imp(linha, kColunaDescricao, Copy(itens.FieldByName("DESCRICAO")->AsString(), 1, 40));
      if (total_item > 0) p_.Imp(linha, kColunaValorTexto, ValorAlinhado(kValor, total_item, 10));
    } else {
      ImprimeTextoCorpo(p_, itens.FieldByName("OBSERVACAO_CORPO")->AsString(), kColunaTextoCorpo, linha, [&] {
        transporte.Conta();
        return proxima();
      });
    }
    transporte.Conta();
    total_ += total_item;
  }
  folhas_ = transporte.Paginas();
  texto_folha_ = transporte.TextoFolha();
}

void TPaginasVarnhelm::ImprimeObservacoesFiscais() {
  linha_ = kPos.observacao_fiscal.linha;
  TQuery& observacao = *nota_.form.Q_Observacao;
  observacao.Close();
  observacao.SQL().Assign(nota_.form.Q_Observacao_MetodoC->SQL());
  AbreDaNota(observacao, "sequencial_nota_saida", nota_.SequencialNota());
  const TQuery& cabecalho = nota_.cabecalho;
  if (cabecalho.FieldByName("TOTAL_PRODUTOS")->AsFloat() == cabecalho.FieldByName("BASE_ICMS")->AsFloat())
    return;
  bool primeira = true;
  for (observacao.First(); !observacao.Eof(); observacao.Next()) {
    for (const std::string& pedaco :
         PedacosDoTexto(JuntaLinhas(observacao.FieldByName("OBSERVACAO")->AsString()), 152, 3)) {
      if (!primeira) ++linha_;
      primeira = false;
      p_.Imp(linha_, kPos.observacao_fiscal.coluna, pedaco);
    }
  }
}

// Totals, carrier and the export or tax block of the last page.
void TPaginasVarnhelm::ImprimeRodape() {
  const TQuery& cabecalho = nota_.cabecalho;
  AbreParametrosEFrete(nota_);
  ImprimeCampos(p_, kTotais, nota_.Fonte());
  ImprimeTexto(p_, kPos.caixa_frete, TextoCaixaFrete(nota_));
  ImprimeTexto(p_, kPos.cgc_transportadora, CnpjTransportadora(cabecalho));

  if (!cabecalho.FieldByName("UF_CLIENTE")->AsString().empty()) {
    const TQuery& parametros = *nota_.form.Q_Parametros;
    if (!parametros.IsEmpty() && parametros.FieldByName("PERCENTUAL_BASE")->AsFloat() == 0) {
      ImprimeTexto(p_, kPos.titulo_resumo, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
      // The line after the last summary row: the last page's mark goes there.
      linha_ = ImprimeResumo(nota_, kResumo) + 1;
    }
    return;
  }
  // A foreign customer: the contract and the order's observation.
  auto contrato = QueryDoLayout(
      "SELECT " + std::string(kEtiqueta) +
      " KORVA_PCP.NUMERO_CONTRATO(N.SEQUENCIAL_NOTA_SAIDA) NUMERO_CONTRATO \n"
      "  FROM KORVA_MAT.NOTA_SAIDA N\n WHERE N.SEQUENCIAL_NOTA_SAIDA =:seq_nota_saida");
  contrato->ParamByName("seq_nota_saida")->SetAsFloat(nota_.SequencialNota());
  contrato->Open();
  if (!contrato->IsEmpty())
    ImprimeTexto(p_, kPos.contrato, contrato->FieldByName("Numero_Contrato")->AsString());
  contrato.reset();

  auto observacao = QueryDoLayout(
      " select " + std::string(kEtiqueta) +
      " REPLACE(observacao_nota,CHR(13),'') observacao from korva_ven.pedido \n"
      "  where sequencial_pedido = :sequencial ");
  observacao->ParamByName("sequencial")->SetValue(cabecalho.FieldByName("SEQUENCIAL_PEDIDO")->Value());
  observacao->Open();
  if (!observacao->IsEmpty()) {
    const std::string texto =
        JuntaLinhas(LimpaTextoImpressao(observacao->FieldByName("observacao")->AsString()));
    int linha = kPos.observacao_pedido.linha;
    for (const std::string& pedaco : PedacosDoTexto(texto, 79, 5))
      p_.Imp(linha++, kPos.observacao_pedido.coluna, pedaco);
  }
  linha_ = kPos.linha_folha_exterior;
}

void TPaginasVarnhelm::Imprime() {
  ImprimeCabecalho(/*continuacao=*/false);
  ImprimeItens();
  ImprimeObservacoesFiscais();
  if (folhas_ > 1) ImprimeCampos(p_, {kAutorizacao}, nota_.Fonte());
  ImprimeRodape();
  if (folhas_ > 1) p_.Imp(linha_, kTransporte.folha_coluna, texto_folha_);
  ImprimeClassificacoes(nota_, {.linha = linha_ + 1, .colunas = kPos.colunas_classificacoes, .etiqueta = kEtiqueta});
  ImprimeCanhoto();
}

void ImprimeNota(TNotaEmImpressao& nota) { TPaginasVarnhelm(nota).Imprime(); }

}  // namespace

void impressao_nota_saida_varnhelm(TF_Nota_Faturada* form) {
  ImprimeNotasSaida(*form, Variante(), &ImprimeNota);
}
