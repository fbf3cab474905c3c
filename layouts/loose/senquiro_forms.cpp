// What the Senquiro group's loose-invoice forms share (see senquiro_forms.h).
#include "layouts/loose/senquiro_forms.h"

#include "core/dbhelpers/text_routines.h"
#include "core/library/library_globals.h"
#include "core/printtext/print_text.h"
#include "layouts/loose/numbered_loose_invoices.h"
#include "layouts/outgoing/outgoing_invoice_steps.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
// Rows declared with L take their line at print time, from the line handed in with the row; fixed
// boxes name their own.
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";
// kObservacaoLonga is the length of the second piece, not an end position: it starts at character
// 56, so it ends at 155.
constexpr int kObservacaoCurta = 55, kObservacaoLonga = 100, kLinhasDescricao = 5;

}  // namespace

// The caller must bind :SEQ_NOTA. The (+) joins keep an item whose product is not found; material
// and line hang on the product, so they then come back null with it. An item of unit '0' gets
// quantity and unit price 0 but keeps its VALOR_TOTAL.
std::string TextoItensSenquiro(const std::string& etiqueta, bool por_tipo) {
  // The space is added only with a tag, which lands right after SELECT.
  return std::string(" SELECT ") + (etiqueta.empty() ? "" : etiqueta + " ") +
         "NS.CODIGO_PRODUTO, NS.DESCRICAO,\n"
         "    DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE, NS.PESO,\n"
         "    (CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,\n"
         "    NS.VALOR_TOTAL, NS.IRRF, NS.IPI, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,\n"
         "    NS.CODIGO_UNIDADE_MEDIDA, NS.TIPO, P.OBSERVACAO, M.UTILIZA_LOTE_VALIDADE, L.DESCRICAO NOME_LINHA\n"
         " FROM KORVA_MAT.ITEM_NOTA_SERVICO NS, KORVA_VEN.PRODUTO P, KORVA_MAT.V_MATERIAL M, KORVA_VEN.LINHA L\n"
         "WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
         "  AND P.CODIGO_PRODUTO (+) = NS.CODIGO_PRODUTO\n"
         "  AND M.CODIGO_MATERIAL (+) = P.CODIGO_MATERIAL\n"
         "  AND L.SEQUENCIAL_LINHA (+) = P.SEQUENCIAL_LINHA\n" +
         (por_tipo ? "ORDER BY NS.TIPO, NS.SEQUENCIAL_ITEM_SERVICO" : "ORDER BY NS.SEQUENCIAL_ITEM_SERVICO");
}

std::vector<TCampoNota> ItemSenquiro() {
  return {
    {"Product code", L, 1, F::Valor, "CODIGO_PRODUTO", "#####", 5, 0, "", "", "CODIGO_PRODUTO"},
    {"Tax situation", L, 48, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
    {"Unit", L, 52, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
    {"Quantity", L, 53, F::Valor, "QUANTIDADE", "00#.###", 7},
    {"Unit price", L, 65, F::Valor, "VALOR_UNITARIO", "###,##0.0000", 8},
    {"Item total", L, 79, F::Valor, "VALOR_TOTAL", kValor, 10},
    {"ICMS rate", L, 94, F::Valor, "ICMS", "#0"},
  };
}

// Every line is an offset from `linha`: with 42 the boxes fall on 42, 44, 47, 49 and 51.
// AsteriscosSenquiro repeats these offsets and columns by hand, so a box moved here must move
// there too.
std::vector<TCampoNota> TotaisSenquiro(int linha, bool limpa, bool produtos) {
  const int l1 = linha, l2 = linha + 2, lt = linha + 5, le = linha + 7, lv = linha + 9;
  // Only the carrier's name, address and city follow `limpa`; the other text boxes print as
  // F::Texto either way.
  const F texto = limpa ? F::Limpo : F::Texto;
  std::vector<TCampoNota> campos = {
      {"ICMS base", l1, 8, F::Valor, "BASE_ICMS", kValor},
      {"ICMS", l1, 24, F::Valor, "IMPOSTO_ICMS", kValor},
      {"Substitution base", l1, 50, F::Literal, "0,00"},
      {"Substitution ICMS", l1, 70, F::Literal, "0,00"},
      {"Freight", l2, 8, F::Valor, "FRETE", kValor},
      {"Insurance", l2, 24, F::Literal, "0,00"},
      {"Other expenses", l2, 50, F::Valor, "DESPESAS_ACESSORIAS", kValor},
      {"IPI", l2, 70, F::Valor, "VALOR_TOTAL_IPI", kValor},
      {"Invoice total", l2, 82, F::Valor, "VALOR_TOTAL", kValor},
      {"Carrier", lt, 4, texto, "RAZAO_SOCIAL_TRANSPORTADORA"},
      {"Freight payer", lt, 58, F::Texto, "TIPO_FRETE"},
      {"Plate", lt, 60, F::Texto, "PLACA_VEICULO"},
      {"Carrier CNPJ", lt, 75, F::Texto, "CGC_TRANSPORTADORA"},
      {"Carrier address", le, 4, texto, "ENDERECO_TRANSPORTADORA"},
      {"Carrier city", le, 48, texto, "CIDADE_TRANSPORTADORA"},
      {"Carrier state", le, 71, F::Texto, "UF_TRANSPORTADORA"},
      {"Carrier registration", le, 75, F::Texto, "INSCRICAO_ESTADUAL_TRANSP"},
      {"Volumes", lv, 10, F::Texto, "QUANTIDADE_VOLUMES"},
      {"Kind of volumes", lv, 20, F::Texto, "ESPECIE_VOLUMES"},
      {"Gross weight", lv, 72, F::Valor, "PESO_BRUTO", "###.000"},
      {"Net weight", lv, 85, F::Valor, "PESO_LIQUIDO", "###.000"},
  };
  // Without this row the layout has to fill line `linha`, column 82 itself; AsteriscosSenquiro
  // strikes that box in both cases.
  if (produtos) campos.push_back({"Products total", l1, 82, F::Valor, "TOTAL_PRODUTOS", kValor});
  return campos;
}

std::vector<TCampoNota> AsteriscosSenquiro(int linha) {
  // The first number of each pair is a box's column; both totals lines use the same five columns,
  // so one list serves them.
  const std::vector<std::pair<int, int>> totais = {{8, 6}, {24, 6}, {50, 6}, {70, 6}, {82, 6}};
  return CamposAsteriscos(std::vector<TLinhaAsteriscos>{
      {linha, totais},
      {linha + 2, totais},
      {linha + 5, {{4, 16}, {58, 3}, {60, 8}, {75, 3}}},
      {linha + 7, {{4, 16}, {48, 16}, {71, 3}, {75, 9}}},
      {linha + 9, {{10, 3}, {20, 5}, {72, 7}, {85, 7}}},
  });
}

// The caller has already taken `linha` from the carry. `total` stays the same for all pieces, so
// it should already include this item if a form change between pieces is to carry it.
void ImprimeDescricaoSenquiro(TRDprint& impressora, TTransporteOrcado& transporte, double total, int linha,
                              const std::string& descricao, int coluna, int largura) {
  // Cleaning and joining come before the cut, so `largura` applies to the text as it prints.
  const std::vector<std::string> pedacos =
      PedacosDoTexto(JuntaLinhas(LimpaTextoImpressao(descricao)), largura, kLinhasDescricao);
  // Linha is called only from the second piece on: three pieces take two further lines, a single
  // piece none.
  for (size_t k = 0; k < pedacos.size(); ++k) impressora.Imp(k == 0 ? linha : transporte.Linha(total), coluna, pedacos[k]);
}

// Uses the same 55-character limit as ImprimeObservacaoProduto; change both together, or a budget
// counts other lines than are printed. Lengths 0, 55 and 56 give 0, 1 and 2.
int LinhasObservacaoProduto(const std::string& observacao) {
  if (observacao.empty()) return 0;
  return Length(observacao) > kObservacaoCurta ? 2 : 1;
}

void ImprimeObservacaoProduto(TRDprint& impressora, TTransporteOrcado& transporte, double total,
                              const std::string& observacao, int coluna, bool limpa) {
  const std::string texto = limpa ? LimpaTextoImpressao(observacao) : observacao;
  // Tested after the cleaning and before any call to Linha, so an empty remark uses up no line.
  if (texto.empty()) return;
  ImprimeTexto(impressora, transporte.Linha(total), coluna, Copy(texto, 1, kObservacaoCurta), Comp17);
  // A text of 60 characters prints 55 and then 5. This second Linha call may already land on the
  // next form.
  if (Length(texto) > kObservacaoCurta)
    ImprimeTexto(impressora, transporte.Linha(total), coluna, Copy(texto, kObservacaoCurta + 1, kObservacaoLonga),
                 Comp17);
}

std::string CgcClienteSenquiro(const TNotaSenquiro& nota) { return CgcClientePorPosicao(nota.q); }
std::string InscricaoSenquiro(const TNotaSenquiro& nota) { return InscricaoEstadualCliente(nota.q); }
// The invoice is unused; the parameter keeps the signature the same as the other computed values.
// The clock is read at each call.
std::string HoraImpressaoSenquiro(const TNotaSenquiro&) { return TimeToStr(HoraLocal()); }
std::string NaturezaCodigoSenquiro(const TNotaSenquiro& nota) { return NaturezaComCodigo(nota.q); }
// Six digits are a minimum: 1234 gives "001234", while 1234567 prints whole;
// NumeroSeisUltimosSenquiro cuts the latter to "234567".
std::string NumeroSenquiro(const TNotaSenquiro& nota) { return FormatFloat("000000", nota.numero); }
std::string NumeroSeisUltimosSenquiro(const TNotaSenquiro& nota) { return SeisUltimosDigitos(nota.numero); }

// Starts from the common loose-invoice run and then overrides its fields, so the assignments must
// stay after that call.
TExecucaoImpressao ExecucaoSenquiro(TF_Nota_Avulsa* form, TRDprint* impressora, const std::string& etiqueta) {
  TExecucaoImpressao execucao = ExecucaoNotasAvulsas(form, impressora);
  execucao.setup = true;
  execucao.etiqueta_numeracao = etiqueta;
  execucao.maior_numero = kMaiorNumeroNota;
  // Replaces the whole sheet set-up, so a field not named here falls back to its default rather
  // than to the common run's value.
  execucao.folha = {.linhas = 66, .colunas = 166, .lpp = Seis, .pitch = S12cpp, .mantem_lpp = true};
  return execucao;
}
