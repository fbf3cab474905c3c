// Loose-invoice layout Glendivar: the firm's form of 88 lines by 166 columns
// at 8 lines per inch and 12 characters per inch, behind the calling form's
// print dialog, always shown in the preview first (no setup dialog); an
// invoice is written back (printed state, its stored number, its titles
// renumbered; the company's counter untouched) once the user prints it from
// there. The form has two item areas, filled a form at a time on the
// budgeted carry: products (items of kind 'P', in their keyed-in order) from
// line 26, twelve lines a form, and services ('S') from line 42, thirteen.
// The invoice's discounts follow the services after a blank line, or the
// products when it has no service. A form that goes on gets "A TRANSPORTAR"
// under each area that carries a total, its totals and carrier boxes struck
// out and its number at the foot; the next one the header again (the nature
// cut to 25 instead of 30) and "DE TRANSPORTE" on each area's first line.
// The body remarks follow the first area of the invoice on its last form.
// Overlaps that remain are the form's own (later wins): long body remarks
// after a full product area run into the service area, and remarks after
// the services reach the ISS and service-total boxes of lines 48 and 53.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_avulsa.h"
#include "layouts/common/budgeted_carry.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/print_fields.h"
#include "layouts/common/print_run.h"
#include "layouts/loose/loose_layouts.h"
#include "layouts/loose/loose_print_run.h"
#include "layouts/outgoing/listed_invoices.h"
#include "layouts/outgoing/outgoing_invoice_steps.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";

// The customer's own name and the invoice's payment condition.
const char* const kNomePagamento =
    "SELECT ENTIDADE.NOME NOME_CLIENTE, CP.DESCRICAO DESCRICAO_PAGAMENTO\n"
    "  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_FIN.CLIENTE C, KORVA_VEN.ENTIDADE ENTIDADE,\n"
    "       KORVA_VEN.CONDICAO_PAGAMENTO CP\n"
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
    "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    "   AND ENTIDADE.ID_ENTIDADE = C.ID_ENTIDADE\n"
    "   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO (+) = N.SEQUENCIAL_CONDICAO_PAGAMENTO";

// Products and services in their keyed-in order (the key as a number).
const char* const kProdutos =
    "SELECT NS.CODIGO_PRODUTO, LTRIM(NS.DESCRICAO) DESCRICAO,\n"
    "       DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE,\n"
    "       (CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,\n"
    "       NS.VALOR_TOTAL, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA\n"
    "  FROM KORVA_MAT.ITEM_NOTA_SERVICO NS\n"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
    "   AND NS.TIPO = 'P'\n"
    " ORDER BY NS.SEQUENCIAL_ITEM_SERVICO";
const char* const kServicos =
    "SELECT NS.DESCRICAO, DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE,\n"
    "       NS.VALOR_UNITARIO, NS.VALOR_TOTAL\n"
    "  FROM KORVA_MAT.ITEM_NOTA_SERVICO NS\n"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
    "   AND NS.TIPO = 'S'\n"
    " ORDER BY NS.SEQUENCIAL_ITEM_SERVICO";
// Every discount of the invoice, each once.
const char* const kDescontos =
    "SELECT DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'ES', '(#) DESCONTO ESPECIAL',\n"
    "              'CO', 'DESCONTO CONCEDIDO', 'TR', 'DESCONTO PROMOCIONAL **', '') DESCRICAO,\n"
    "       D.PERCENTUAL VALOR_UNITARIO, D.VALOR VALOR_TOTAL\n"
    "  FROM KORVA_MAT.NOTA_SAIDA_DESCONTO D\n"
    " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
    " ORDER BY D.TIPO";

// The products' and services' totals and the ISS of the invoice.
const char* const kSomas =
    "SELECT (SELECT SUM(I.VALOR_TOTAL) FROM KORVA_MAT.ITEM_NOTA_SERVICO I\n"
    "         WHERE I.SEQUENCIAL_NOTA_SAIDA = :Sequencial AND I.TIPO = 'P') VALOR_TOTAL_PRODUTO,\n"
    "       (SELECT SUM(I.VALOR_TOTAL) FROM KORVA_MAT.ITEM_NOTA_SERVICO I\n"
    "         WHERE I.SEQUENCIAL_NOTA_SAIDA = :Sequencial AND I.TIPO = 'S') VALOR_TOTAL_SERVICO,\n"
    "       (SELECT SUM(NVL(T.VALOR, 0)) FROM KORVA_FIS.TRIBUTACAO_SAIDA T\n"
    "         WHERE T.SEQUENCIAL_NOTA_SAIDA = :Sequencial AND T.ID_TIPO_TRIBUTO = 11) VALOR_ISS\n"
    "  FROM DUAL";

// The remarks of the ICMS-group items of the invoice's order category.
const char* const kObservacoesGrupo =
    "SELECT DISTINCT IG.OBSERVACAO OBSERVACAO\n"
    "  FROM KORVA_VEN.ITEM_GRUPO_ICMS IG, KORVA_MAT.ITEM_NOTA_SERVICO I, KORVA_MAT.NOTA_SAIDA N\n"
    " WHERE N.SEQUENCIAL_CATEGORIA_PEDIDO = IG.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
    "   AND N.SEQUENCIAL_NOTA_SAIDA = :p_sequencial_nota_saida\n"
    "   AND IG.OBSERVACAO IS NOT NULL\n"
    " ORDER BY IG.OBSERVACAO";

// The remark stored for each nature of operation and tax type of the
// invoice's tax lines.
const char* const kObservacoesImposto =
    "SELECT DISTINCT O.SEQUENCIAL_NATUREZA_OPERACAO, O.OBSERVACAO\n"
    "  FROM KORVA_MAT.OBSERVACAO_IMPOSTO O, KORVA_FIS.TRIBUTACAO_SAIDA TRIB\n"
    " WHERE O.SEQUENCIAL_NATUREZA_OPERACAO = TRIB.CODIGO_NATUREZA_OPERACAO\n"
    "   AND O.CODIGO_TIPO_IMPOSTO = TRIB.ID_TIPO_TRIBUTO\n"
    "   AND TRIB.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
    " ORDER BY O.SEQUENCIAL_NATUREZA_OPERACAO, O.OBSERVACAO";

const TFolhaImpressao kFolha = {88, 166, Oito, S12cpp, /*define_lpp_pitch=*/true, /*usa_gerenciador=*/{},
                                /*preview=*/true};

// The invoice being placed.
struct TNotaGlendivar {
  const TQuery& q;
  double numero;
  std::string nome, pagamento;  // NOME_CLIENTE, DESCRICAO_PAGAMENTO
  std::string Texto(const char* campo) const { return q.FieldByName(campo)->AsString(); }
};
using D = TNotaGlendivar;

std::string Natureza(const D& d, int tamanho) {
  return Copy(d.Texto("CODIGO_NATUREZA_OPERACAO") + "-" + d.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, tamanho);
}
std::string Natureza30(const D& d) { return Natureza(d, 30); }
std::string Natureza25(const D& d) { return Natureza(d, 25); }
std::string Nome(const D& d) { return d.nome; }
// Cut by character position: a company's CNPJ, anyone else's CPF; nothing
// for a customer without a document (abroad).
std::string CgcCliente(const D& d) {
  const std::string cgc = d.Texto("CGC_CLIENTE");
  return cgc.empty() ? "" : FormataCgcCpf(d.Texto("TIPO_PESSOA") == "J" ? "J" : "F", cgc);
}
std::string Inscricao(const D& d) { return InscricaoEstadualCliente(d.q); }
std::string NumeroRodape(const D& d) { return TextoNumeroCurto(d.numero); }

// The header of the first form (the nature in 30 characters) and of a
// continued one (in 25).
std::vector<TCampoPagina<D>> Cabecalho(std::string (*natureza)(const D&)) {
  return CamposPagina<D>(
      {
          {"Invoice number", 3, 86, F::NumeroNota, "", "000000"},
          {"Exit mark", 4, 63, F::Literal, "XX"},
          {"Operation code", 11, 33, F::Texto, "CODIGO_NATUREZA_OPERACAO"},
          {"Issue date", 14, 86, F::Texto, "DATA_EMISSAO"},
          {"Address", 16, 2, F::Texto, "ENDERECO_CLIENTE"},
          {"District", 16, 49, F::Texto, "BAIRRO_CLIENTE"},
          {"Postal code", 16, 73, F::Texto, "CEP_CLIENTE"},
          {"Exit date", 16, 86, F::Texto, "DATA_SAIDA"},
          {"City", 18, 2, F::Texto, "CIDADE_CLIENTE"},
          {"Phone", 18, 45, F::Texto, "FONE_CLIENTE"},
          {"State", 18, 59, F::Texto, "UF_CLIENTE"},
      },
      {Calculado("Nature of operation", 11, 1, natureza), Calculado("Customer", 14, 2, &Nome),
       Calculado("Customer tax id", 14, 63, &CgcCliente), Calculado("State registration", 18, 63, &Inscricao)});
}
const std::vector<TCampoPagina<D>> kCabecalho = Cabecalho(&Natureza30);
const std::vector<TCampoPagina<D>> kCabecalhoContinuacao = Cabecalho(&Natureza25);

// The payment condition and six titles in three columns of two lines: due
// date and value; those past them counted in a mark after the sixth.
constexpr TPos kCondicao = {21, 1};
struct TLugarTitulo {
  int linha, vencimento, valor;
};
const std::vector<TLugarTitulo> kTitulos = {{21, 28, 36}, {22, 28, 36}, {21, 51, 59},
                                            {22, 51, 59}, {21, 74, 82}, {22, 74, 82}};
constexpr int kLarguraValorTitulo = 13;

// A product's row; its description lines are placed by the step.
const std::vector<TCampoNota> kProduto = {
    {"Product code", L, 1, F::Valor, "CODIGO_PRODUTO", "######", 6, 0, "", "", "CODIGO_PRODUTO"},
    {"Tax situation", L, 57, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
    {"Unit", L, 62, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
    {"Quantity", L, 65, F::Valor, "QUANTIDADE", "00#.###", 7},
    {"Unit price", L, 74, F::Valor, "VALOR_UNITARIO", "###,##0.0000", 10},
    {"Item total", L, 84, F::Valor, "VALOR_TOTAL", kValor, 10},
    {"ICMS rate", L, 95, F::Valor, "ICMS", "#0", 2},
};
constexpr int kColunaDescricaoProduto = 8, kLinhasDescricaoProduto = 5;
// A discount in the product area.
const std::vector<TCampoNota> kDescontoProduto = {
    {"Discount percentage", L, 74, F::Valor, "VALOR_UNITARIO", "##0.00%", 10},
    {"Discount", L, 84, F::Valor, "VALOR_TOTAL", kValor, 10},
};
constexpr int kColunaDescontoProduto = 8;
// A service's first row; its description lines (no limit) are the step's.
const std::vector<TCampoNota> kServico = {
    {"Service quantity", L, 50, F::Valor, "QUANTIDADE", "00#.###", 7},
    {"Service unit price", L, 65, F::Valor, "VALOR_UNITARIO", "###,##0.0000", 10},
    {"Service total", L, 74, F::Valor, "VALOR_TOTAL", kValor, 10},
};
constexpr int kColunaDescricaoServico = 5;
// A discount in the service area, its text in 36 characters.
const std::vector<TCampoNota> kDescontoServico = {
    {"Discount percentage", L, 65, F::Valor, "VALOR_UNITARIO", "##0.00%", 10},
    {"Discount", L, 74, F::Valor, "VALOR_TOTAL", kValor, 10},
};
constexpr int kColunaDescontoServico = 8, kTamanhoDescontoServico = 36;
constexpr int kLarguraDescricao = 45;

// The two areas: the carried totals at column 28 under a full area, at
// column 2 on a continued form's first area line.
TOrcamentoTransporte Area(int linha_antes, int linhas) {
  return {.linha_antes = linha_antes, .linhas = linhas,
          .coluna_a_transportar = 28, .a_transportar = "A TRANSPORTAR....    ",
          .mascara_a_transportar = "##,###,##0.00",
          .coluna_de_transporte = 2, .de_transporte = "DE TRANSPORTE ..... ", .mascara_de_transporte = kValor,
          .a_transportar_com_total = true};
}
const TOrcamentoTransporte kAreaProdutos = Area(25, 12);
const TOrcamentoTransporte kAreaServicos = Area(41, 13);

// The body remarks after the first area: one line lower for a text of up
// to 90 characters, four for a longer one; four lines of 90.
constexpr int kColunaObservacoes = 7, kLarguraObservacoes = 90, kLinhasObservacoes = 4;

// The ISS and the services' total (when the invoice has services).
const std::vector<TCampoNota> kTotaisServicos = {
    {"ISS", 48, 84, F::Valor, "VALOR_ISS", kValor, 10},
    {"Services total", 53, 84, F::Valor, "VALOR_TOTAL_SERVICO", kValor, 10},
};
const std::vector<TCampoNota> kTotais = {
    {"ICMS base", 58, 8, F::Valor, "BASE_ICMS", kValor},
    {"ICMS", 58, 24, F::Valor, "IMPOSTO_ICMS", kValor},
    {"Substitution base", 58, 50, F::Literal, "0,00"},
    {"Substitution ICMS", 58, 70, F::Literal, "0,00"},
    {"Freight", 60, 8, F::Valor, "FRETE", kValor},
    {"Insurance", 60, 24, F::Literal, "0,00"},
    {"Other expenses", 60, 50, F::Valor, "DESPESAS_ACESSORIAS", kValor},
    {"IPI", 60, 70, F::Valor, "VALOR_TOTAL_IPI", kValor},
    {"Invoice total", 60, 82, F::Valor, "VALOR_TOTAL", kValor},
};
const std::vector<TCampoNota> kTotalProdutos = {
    {"Products total", 58, 82, F::Valor, "VALOR_TOTAL_PRODUTO", kValor},
};
const std::vector<TCampoNota> kTransportadora = CamposTotaisAvulsa({
    .base_icms = {}, .icms = {}, .base_st = {}, .icms_st = {}, .produtos = {},
    .frete = {}, .seguro = {}, .despesas = {}, .ipi = {}, .total = {},
    .transportadora = {63, 4}, .tipo_frete = {63, 56}, .placa = {63, 60}, .cgc_transp = {63, 75},
    .endereco_transp = {65, 4}, .cidade_transp = {65, 48}, .uf_transp = {65, 70}, .inscricao_transp = {65, 75},
    .volumes = {67, 10}, .especie = {67, 20}, .peso_bruto = {67, 72}, .peso_liquido = {67, 85},
    .mascara_peso = "###.000",
});

// The remarks from line 70: whole up to 48 characters, else at 12 cpi in
// pieces of 45 (the fourth of 42); then each tax remark in pieces of 46 (the
// fifth of 25).
constexpr TPos kLugarObservacoes = {70, 7};
constexpr int kInteiraAte = 48;
const std::vector<std::pair<int, int>> kPedacosGrupo = {{1, 45}, {46, 45}, {91, 45}, {136, 42}};
const std::vector<std::pair<int, int>> kPedacosImposto = {{1, 46}, {47, 46}, {93, 46}, {139, 46}, {185, 25}};

// The boxes of a form that goes on, struck out; the service boxes only on
// an invoice with services.
const std::vector<TCampoNota> kAsteriscos = CamposAsteriscos(std::vector<TLinhaAsteriscos>{
    {58, {{8, 6}, {24, 6}, {50, 6}, {70, 6}, {82, 6}}},
    {60, {{8, 6}, {24, 6}, {50, 6}, {70, 6}, {82, 6}}},
    {63, {{4, 16}, {56, 1}, {60, 8}, {75, 8}}},
    {65, {{4, 16}, {48, 16}, {70, 2}, {75, 9}}},
    {67, {{10, 3}, {20, 5}, {72, 7}, {85, 7}}},
});
const std::vector<TCampoNota> kAsteriscosServicos = CamposAsteriscos(std::vector<TLinhaAsteriscos>{
    {48, {{86, 6}}},
    {53, {{86, 6}}},
});
// The number at the foot: its last six digits on a form that goes on, in
// the mask on the last one.
const std::vector<TCampoPagina<D>> kRodapeContinua = {Calculado("Invoice number (foot)", 84, 87, &NumeroRodape)};
const std::vector<TCampoNota> kRodape = {{"Invoice number (foot)", 84, 87, F::NumeroNota, "", "000000"}};

// The write-back of the run with the number and without the counter.
std::string TextoGravacao() {
  std::string texto = TextoGravacaoNotaAvulsa("", /*grava_numero=*/true);
  const size_t inicio = texto.find("  UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA");
  const size_t fim = texto.find("END;");
  if (inicio == std::string::npos || fim == std::string::npos)
    throw Exception("Bloco de gravação da nota avulsa sem o trecho esperado.");
  return texto.erase(inicio, fim - inicio);
}

// `texto`'s characters `inicio` (from 1), `quantos` of them.
std::vector<std::string> Pedacos(const std::string& texto, const std::vector<std::pair<int, int>>& pedacos) {
  std::vector<std::string> partes;
  for (const auto& [inicio, quantos] : pedacos) {
    std::string parte = Copy(texto, inicio, quantos);
    if (!parte.empty()) partes.push_back(std::move(parte));
  }
  return partes;
}

std::unique_ptr<TQuery> Abre(const char* texto, const char* parametro, double sequencial) {
  auto q = QueryDoLayout(texto);
  q->ParamByName(parametro)->SetAsFloat(sequencial);
  q->Open();
  return q;
}

// A text filled with blanks in front, placed from its first character: the
// blanks do not wipe out what a field before it left in their columns (the
// form's boxes touch: a unit price of ten from column 65, the total from 74).
TTextoOrcado SemBrancosNaFrente(int coluna, const std::string& texto, TFonteEstilo estilo = 0) {
  const size_t brancos = std::min(texto.find_first_not_of(' '), texto.size());
  return {coluna + static_cast<int>(brancos), texto.substr(brancos), estilo};
}

// The texts of `campos` for the row under `fonte`, as area-line texts.
void TextosDosCampos(std::vector<TTextoOrcado>& textos, const std::vector<TCampoNota>& campos,
                     const TFonteCampos& fonte) {
  for (const TCampoNota& campo : campos) {
    const std::string texto = TextoCampo(campo, fonte);
    if (!texto.empty()) textos.push_back(SemBrancosNaFrente(campo.coluna, campo.prefixo + texto, campo.estilo));
  }
}

// One invoice on its forms.
class TPaginasGlendivar {
 public:
  TPaginasGlendivar(TRDprint& impressora, const D& nota) : impressora_(impressora), nota_(nota),
      fonte_(FonteDoDocumento(nota.q, nota.numero)) {}

  void Imprime() {
    const double sequencial = nota_.q.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat();
    ImprimeCamposPagina(impressora_, kCabecalho, nota_, fonte_);
    ImprimeTitulos(sequencial);

    TAreaOrcada produtos{kAreaProdutos, {}, 0}, servicos{kAreaServicos, {}, 0};
    LinhasProdutos(produtos, sequencial);
    LinhasServicos(servicos, sequencial);
    LinhasDescontos(servicos.linhas.empty() ? produtos : servicos, sequencial, !servicos.linhas.empty());
    const bool tem_servicos = !servicos.linhas.empty();
    const bool primeiro_produtos = !produtos.linhas.empty();
    const std::vector<int> depois = ImprimeAreasOrcadas(impressora_, {produtos, servicos}, [&] {
      ImprimeCampos(impressora_, kAsteriscos, fonte_);
      if (tem_servicos) ImprimeCampos(impressora_, kAsteriscosServicos, fonte_);
      ImprimeCamposPagina(impressora_, kRodapeContinua, nota_, fonte_);
      impressora_.ProximaPagina();
      ImprimeCamposPagina(impressora_, kCabecalhoContinuacao, nota_, fonte_);
    });
    if (primeiro_produtos || tem_servicos) ImprimeObservacoesCorpo(depois[primeiro_produtos ? 0 : 1]);

    auto somas = Abre(kSomas, "Sequencial", sequencial);
    TFonteCampos fonte_somas = fonte_;
    fonte_somas.dados = somas.get();
    if (tem_servicos) ImprimeCampos(impressora_, kTotaisServicos, fonte_somas);
    ImprimeCampos(impressora_, kTotais, fonte_);
    ImprimeCampos(impressora_, kTotalProdutos, fonte_somas);
    ImprimeCampos(impressora_, kTransportadora, fonte_);
    ImprimeObservacoes(sequencial);
    ImprimeCampos(impressora_, kRodape, fonte_);
  }

 private:
  void ImprimeTitulos(double sequencial) {
    auto titulos = Abre(TextoTitulosNotaAvulsa("").c_str(), "sequencial_nota_saida", sequencial);
    if (titulos->Eof()) return;
    impressora_.Imp(kCondicao.linha, kCondicao.coluna, "Condicao.:" + nota_.pagamento);
    size_t lugar = 0;
    int fora = 0;
    for (; !titulos->Eof(); titulos->Next()) {
      if (lugar >= kTitulos.size()) {
        ++fora;
        continue;
      }
      const TLugarTitulo& l = kTitulos[lugar++];
      impressora_.Imp(l.linha, l.vencimento, titulos->FieldByName("data_vencimento")->AsString());
      const TTextoOrcado valor = SemBrancosNaFrente(
          l.valor, CompletaEspacosEsquerda(FormatFloat(kValor, titulos->FieldByName("VALOR")->AsFloat()),
                                           kLarguraValorTitulo));
      impressora_.Imp(l.linha, valor.coluna, valor.texto);
    }
    if (fora > 0)
      impressora_.Imp(kTitulos.back().linha, kTitulos.back().valor + kLarguraValorTitulo + 1, MarcaExcedentes(fora));
  }

  // Each product: its row, then its description's further lines (five at most).
  void LinhasProdutos(TAreaOrcada& area, double sequencial) {
    auto itens = Abre(kProdutos, "SEQ_NOTA", sequencial);
    TFonteCampos fonte = fonte_;
    fonte.dados = itens.get();
    for (; !itens->Eof(); itens->Next()) {
      const std::vector<std::string> pedacos = PedacosDoTexto(
          JuntaLinhas(LimpaTextoImpressao(itens->FieldByName("DESCRICAO")->AsString())), kLarguraDescricao,
          kLinhasDescricaoProduto);
      TLinhaOrcada linha{{}, area.total};
      TextosDosCampos(linha.textos, kProduto, fonte);
      area.total += itens->FieldByName("VALOR_TOTAL")->AsFloat();
      for (size_t k = 0; k < pedacos.size() || k == 0; ++k) {
        if (k > 0) linha = {{}, area.total};
        if (k < pedacos.size()) linha.textos.push_back({kColunaDescricaoProduto, RemoveAcentos(pedacos[k])});
        area.linhas.push_back(std::move(linha));
      }
    }
  }

  // Each service: its values on its first line, its description in lines of 45.
  void LinhasServicos(TAreaOrcada& area, double sequencial) {
    auto itens = Abre(kServicos, "SEQ_NOTA", sequencial);
    TFonteCampos fonte = fonte_;
    fonte.dados = itens.get();
    for (; !itens->Eof(); itens->Next()) {
      const std::string descricao = JuntaLinhas(LimpaTextoImpressao(itens->FieldByName("DESCRICAO")->AsString()));
      TLinhaOrcada linha{{}, area.total};
      TextosDosCampos(linha.textos, kServico, fonte);
      area.total += itens->FieldByName("VALOR_TOTAL")->AsFloat();
      for (int inicio = 1; inicio <= Length(descricao) || inicio == 1; inicio += kLarguraDescricao) {
        if (inicio > 1) linha = {{}, area.total};
        const std::string pedaco = Copy(descricao, inicio, kLarguraDescricao);
        if (!pedaco.empty()) linha.textos.push_back({kColunaDescricaoServico, RemoveAcentos(pedaco)});
        area.linhas.push_back(std::move(linha));
      }
    }
  }

  // The discounts, in the service area after a blank line, else after the
  // products; not added to the area's total. None without items.
  void LinhasDescontos(TAreaOrcada& area, double sequencial, bool servicos) {
    if (area.linhas.empty()) return;
    auto descontos = Abre(kDescontos, "SEQ_NOTA", sequencial);
    TFonteCampos fonte = fonte_;
    fonte.dados = descontos.get();
    if (servicos && !descontos->Eof()) area.linhas.push_back({{}, area.total});
    for (; !descontos->Eof(); descontos->Next()) {
      std::string texto = RemoveAcentos(JuntaLinhas(descontos->FieldByName("DESCRICAO")->AsString()));
      if (servicos) texto = Copy(texto, 1, kTamanhoDescontoServico);
      TLinhaOrcada linha{{{servicos ? kColunaDescontoServico : kColunaDescontoProduto, texto}}, area.total};
      TextosDosCampos(linha.textos, servicos ? kDescontoServico : kDescontoProduto, fonte);
      area.linhas.push_back(std::move(linha));
    }
  }

  // From `linha`, the line after the first area's last line.
  void ImprimeObservacoesCorpo(int linha) {
    const std::string texto = JuntaLinhas(nota_.Texto("OBSERVACOES_CORPO"));
    if (texto.empty()) return;
    linha += Length(texto) <= kLarguraObservacoes ? 1 : 4;
    for (const std::string& pedaco : PedacosDoTexto(texto, kLarguraObservacoes, kLinhasObservacoes))
      impressora_.Imp(linha++, kColunaObservacoes, pedaco);
  }

  // The ICMS-group remarks joined by "/" (else the additional remarks) from
  // line 70, then the tax remarks.
  void ImprimeObservacoes(double sequencial) {
    std::string texto;
    auto grupo = Abre(kObservacoesGrupo, "p_sequencial_nota_saida", sequencial);
    for (; !grupo->Eof(); grupo->Next())
      texto += (texto.empty() ? "" : "/") + JuntaLinhas(grupo->FieldByName("OBSERVACAO")->AsString());
    if (texto.empty() && !nota_.q.FieldByName("OBSERVACOES_ADICIONAIS")->IsNull())
      texto = JuntaLinhas(nota_.Texto("OBSERVACOES_ADICIONAIS"));
    int linha = kLugarObservacoes.linha;
    if (!texto.empty() && Length(texto) <= kInteiraAte) {
      impressora_.Imp(linha++, kLugarObservacoes.coluna, texto);
    } else {
      for (const std::string& pedaco : Pedacos(texto, kPedacosGrupo))
        impressora_.ImpF(linha++, kLugarObservacoes.coluna, pedaco, Comp12);
    }
    auto impostos = Abre(kObservacoesImposto, "sequencial_nota_saida", sequencial);
    for (; !impostos->Eof(); impostos->Next())
      for (const std::string& pedaco :
           Pedacos(JuntaLinhas(impostos->FieldByName("OBSERVACAO")->AsString()), kPedacosImposto))
        impressora_.Imp(linha++, kLugarObservacoes.coluna, pedaco);
  }

  TRDprint& impressora_;
  const D& nota_;
  TFonteCampos fonte_;
};

const TEmpresasNotaAvulsa kTodas{};

// Glendivar's invoices: the run's selection, each with the number it
// carries, written back once printed from the preview.
class TNotasGlendivar : public TSelecaoNotasAvulsas {
 public:
  TNotasGlendivar() : TSelecaoNotasAvulsas("", kTodas) {}

  bool Grava(const TRDprint&) override { return notas_->FieldByName("SITUACAO")->AsString() != "I"; }
  TNumeroDocumento Numera(TNumerador&, bool) override {
    return {notas_->FieldByName("NOTA_SAIDA")->AsFloat(), TResultadoNumero::Numerado};
  }
  void ImprimePagina(TDocumentoEmImpressao& documento) override {
    auto nome = Abre(kNomePagamento, "sequencial_nota_saida", Sequencial());
    const D nota{*notas_, documento.numero.numero, nome->FieldByName("NOME_CLIENTE")->AsString(),
                 nome->FieldByName("DESCRICAO_PAGAMENTO")->AsString()};
    TPaginasGlendivar(documento.impressora, nota).Imprime();
  }
  void GravaDocumento(const TNumeroDocumento& numero) override { Grava({Sequencial(), 0, numero.numero}); }
  TGravacaoPendente Pendente(const TNumeroDocumento& numero) override { return {Sequencial(), 0, numero.numero}; }
  void GravaPendentes(const std::vector<TGravacaoPendente>& gravacoes, bool) override {
    for (const TGravacaoPendente& g : gravacoes) Grava(g);
  }

 private:
  double Sequencial() const { return notas_->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat(); }

  // In a unit of its own: the printed state, the number, the titles renumbered.
  static void Grava(const TGravacaoPendente& g) {
    TDatabase& banco = *Session().DatabaseByName("Data_Base");
    if (!banco.Connected()) banco.Open();
    TUnitOfWork unidade(banco);
    auto bloco = QueryDoLayout(TextoGravacao());
    bloco->ParamByName("nota")->SetAsFloat(g.numero);
    bloco->ParamByName("sequencial_nota_saida")->SetAsFloat(g.chave);
    bloco->ExecSQL();
    unidade.Commit();
  }
};

}  // namespace

void impressao_nota_avulsa_glendivar(TF_Nota_Avulsa* form, TRDprint* impressora) {
  TExecucaoImpressao execucao = ExecucaoNotasAvulsas(form, impressora);
  execucao.portao = form->PrintDialog1;
  execucao.setup = false;
  execucao.gravacao = TMomentoGravacao::AposPreview;
  execucao.recusa_saida = "A nota não foi impressa.";
  execucao.folha = kFolha;
  TNotasGlendivar notas;
  ImprimeDocumentos(notas, execucao);
}
