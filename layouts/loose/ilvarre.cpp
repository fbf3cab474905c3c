// Loose-invoice layout Ilvarre: the company's form for goods and services,
// 66 lines of 166 columns at 12 cpi (the host's lines per inch), after the
// setup dialog; reached from Senquiro's layout for the invoices of company
// 3. An invoice not printed before takes the company's next number under
// the counter's lock (skipping one whose last six digits are 000000),
// written back once its page is placed with its printed state, its titles,
// the counter and the customer's state. Products fill an area of 8 lines
// from line 21 (7 after a carried total), services one of lines 33 to 37
// (35 to 37 on a form that continues): when either is full the form ends
// with "A TRANSPORTAR", its boxes struck out and the number's last six
// digits at its foot, and the next gets the continuation header (with the
// number) and "DE TRANSPORTE". The totals, carrier and withheld taxes go on
// the last form. The form's own places are printed lines (one above the
// form's line, the dates two columns left of the form's).
#include <algorithm>
#include <string>
#include <vector>

#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_avulsa.h"
#include "layouts/common/budgeted_carry.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/print_fields.h"
#include "layouts/loose/loose_layouts.h"
#include "layouts/loose/numbered_loose_invoices.h"
#include "layouts/loose/senquiro_forms.h"
#include "platform/db/query.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
const char* const kValor = "###,###,##0.00";

using D = TNotaSenquiro;

// The customer's lines of both headers.
const std::vector<TCampoNota> kCliente = {
    {"Customer", 9, 2, F::Limpo, "NOME_CLIENTE"},
    {"Issue date", 9, 85, F::Texto, "DATA_EMISSAO"},
    {"Address", 11, 2, F::Limpo, "ENDERECO_CLIENTE"},
    {"District", 11, 48, F::Limpo, "BAIRRO_CLIENTE"},
    {"Postal code", 11, 73, F::Texto, "CEP_CLIENTE"},
    {"Exit date", 11, 85, F::Texto, "DATA_SAIDA"},
    {"City", 13, 2, F::Limpo, "CIDADE_CLIENTE"},
    {"Phone", 13, 45, F::Texto, "FONE_CLIENTE"},
    {"State", 13, 59, F::Texto, "UF_CLIENTE"},
};

const std::vector<TCampoPagina<D>> kCabecalho = CamposPagina<D>(
    CamposJuntos({{"Mark", 1, 63, F::Literal, "XX"},
                  {"Nature of operation", 6, 1, F::Limpo, "DESCRICAO_NATUREZA_OPERACAO", "", 25},
                  {"Operation code", 6, 33, F::Texto, "CODIGO_NATUREZA_OPERACAO"}},
                 kCliente),
    {Calculado("Customer tax id", 9, 63, &CgcClienteSenquiro), Calculado("State registration", 13, 63, &InscricaoSenquiro),
     Calculado("Time", 13, 85, &HoraImpressaoSenquiro)});

// A continued form's header: the number, the code before the nature, no
// registration and no time.
const std::vector<TCampoPagina<D>> kCabecalhoContinuacao = CamposPagina<D>(
    CamposJuntos({{"Mark", 1, 63, F::Literal, "XX"}, {"Operation code", 6, 33, F::Texto, "CODIGO_NATUREZA_OPERACAO"}},
                 kCliente),
    {Calculado("Invoice number", 1, 86, &NumeroSenquiro), Calculado("Nature of operation", 6, 1, &NaturezaCodigoSenquiro),
     Calculado("Customer tax id", 9, 63, &CgcClienteSenquiro)});

const std::vector<TCampoPagina<D>> kNumeroRodape = {Calculado("Invoice number (foot)", 62, 5, &NumeroSeisUltimosSenquiro)};

// Products: 8 lines from line 21; the carried total on line 29 and on line
// 21 of the next form.
const TOrcamentoTransporte kTransporte = {
    .linha_antes = 20, .linhas = 8,
    .coluna_a_transportar = 28, .a_transportar = "A TRANSPORTAR....    ", .mascara_a_transportar = "##,###,##0.00",
    .coluna_de_transporte = 1, .de_transporte = "DE TRANSPORTE ..... ", .mascara_de_transporte = kValor,
};
constexpr int kLarguraDescricao = 36, kColunaObservacaoProduto = 7;

// Services: lines 33 to 37 of the first form, 35 to 37 of the next; a
// description of up to 68 characters whole, else three lines of 68.
constexpr int kPrimeiroServico = 33, kPrimeiroServicoContinuacao = 35, kUltimoServico = 37;
constexpr int kColunaServico = 2, kServicoInteiro = 68, kLinhasServico = 3;

// The services' boxes, struck out with the others on a form that goes on.
const std::vector<TCampoNota> kAsteriscos =
    CamposJuntos(AsteriscosSenquiro(41), CamposAsteriscos(std::vector<TLinhaAsteriscos>{{35, {{82, 5}}},
                                                                                      {37, {{82, 5}}}}));

const std::vector<TCampoNota> kTotais = CamposJuntos(
    TotaisSenquiro(41, /*limpa=*/true, /*produtos=*/false),
    {{"ISS", 36, 82, F::Valor, "VALOR_ISS", kValor}});
constexpr TPos kTotalProdutos = {41, 82}, kTotalServicos = {38, 82};

const std::vector<TCampoNota> kItem = ItemSenquiro();

const TPosPedacos kObservacoes = {.pos = {29, 7}, .inteira = 90, .largura = 90, .pedacos = 4, .limpa = true};

// The taxes withheld (not ICMS, IPI or ISS), by kind and rate.
const char* const kRetencoes =
    "SELECT T.TIPO_TRIBUTO DESCRICAO, T.ALIQUOTA, SUM(T.VALOR) IMPOSTO_DEBITADO\n"
    "  FROM KORVA_FIS.TRIBUTACAO_SAIDA T\n"
    " WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA\n"
    "   AND T.ID_TIPO_TRIBUTO NOT IN (1, 2, 11)\n"
    " GROUP BY T.TIPO_TRIBUTO, T.ALIQUOTA\n"
    " ORDER BY T.TIPO_TRIBUTO, T.ALIQUOTA";
constexpr TPos kTituloRetencoes = {53, 2};
constexpr int kColunaRetencao = 2, kColunaAliquota = 14, kColunaImposto = 22;

class TNotasIlvarre : public TNotasAvulsasNumeradas {
 public:
  TNotasIlvarre(TRDprint& impressora, const TEmpresasNotaAvulsa& empresas)
      : TNotasAvulsasNumeradas({.etiqueta = "", .nome_com_codigo = false, .valor_iss = true},
                               {.pela_configuracao = false, .pula_numero_zerado = true},
                               {.etiqueta = "", .uf = true}, empresas),
        impressora_(impressora) {}

  void ImprimePagina(TDocumentoEmImpressao& documento) override {
    TRDprint& p = impressora_;
    const D nota{Nota(), documento.numero.numero};
    const TFonteCampos fonte = FonteDoDocumento(Nota(), nota.numero);
    ImprimeCamposPagina(p, kCabecalho, nota, fonte);
    ImprimeQuatroTitulos(p, Nota(), 16);

    auto itens = QueryDoLayout(TextoItensSenquiro("", /*por_tipo=*/true));
    itens->ParamByName("SEQ_NOTA")->SetAsFloat(Valor("SEQUENCIAL_NOTA_SAIDA"));
    itens->Open();
    // The budget: a line per item, two for a long product remark.
    int previstas = 0;
    for (itens->First(); !itens->Eof(); itens->Next())
      previstas += std::max(1, LinhasObservacaoProduto(itens->FieldByName("OBSERVACAO")->AsString()));

    int servico = kPrimeiroServico;
    TTransporteOrcado transporte(p, kTransporte, previstas, [&] {
      ImprimeCampos(p, kAsteriscos, fonte);
      ImprimeCamposPagina(p, kNumeroRodape, nota, fonte);
      p.ProximaPagina();
      ImprimeCamposPagina(p, kCabecalhoContinuacao, nota, fonte);
      servico = kPrimeiroServicoContinuacao;
    });
    double transportado = 0, produtos = 0, servicos = 0;
    TFonteCampos fonte_item = fonte;
    fonte_item.dados = itens.get();
    for (itens->First(); !itens->Eof(); itens->Next()) {
      const std::string tipo = itens->FieldByName("TIPO")->AsString();
      const double valor = itens->FieldByName("VALOR_TOTAL")->AsFloat();
      const std::string descricao = itens->FieldByName("DESCRICAO")->AsString();
      if (tipo == "P") {
        const int linha = transporte.Linha(transportado);
        transportado += valor;
        produtos += valor;
        ImprimeCampos(p, kItem, fonte_item, linha);
        ImprimeDescricaoSenquiro(p, transporte, transportado, linha, descricao, kColunaDescricaoSenquiro,
                                 kLarguraDescricao);
      } else if (tipo == "S") {
        std::vector<std::string> pedacos{JuntaLinhas(descricao)};
        if (Length(pedacos[0]) > kServicoInteiro)
          pedacos = PedacosDoTexto(LimpaTextoImpressao(pedacos[0]), kServicoInteiro, kLinhasServico);
        // A service that does not fit the lines left goes to the next form.
        if (servico + static_cast<int>(pedacos.size()) - 1 > kUltimoServico) transporte.Transporta(transportado);
        transportado += valor;
        servicos += valor;
        for (const std::string& pedaco : pedacos) p.Imp(servico++, kColunaServico, pedaco);
      } else {
        transportado += valor;
      }
      // The product's remark, whatever the item, on the product lines.
      ImprimeObservacaoProduto(p, transporte, transportado, itens->FieldByName("OBSERVACAO")->AsString(),
                               kColunaObservacaoProduto, /*limpa=*/true);
    }

    ImprimeEmPedacos(p, kObservacoes, Texto("OBSERVACOES_CORPO"));
    ImprimeCampos(p, kTotais, fonte);
    ImprimeTexto(p, kTotalProdutos, FormatFloat(kValor, produtos));
    ImprimeTexto(p, kTotalServicos, FormatFloat(kValor, servicos));
    ImprimeRetencoes();
  }

 private:
  void ImprimeRetencoes() {
    auto retencoes = QueryDoLayout(kRetencoes);
    retencoes->ParamByName("SEQUENCIAL_NOTA")->SetAsFloat(Valor("SEQUENCIAL_NOTA_SAIDA"));
    retencoes->Open();
    if (retencoes->Eof()) return;
    ImprimeTexto(impressora_, kTituloRetencoes, "RETENCAO CONFORME LEI 10833/2003");
    for (int linha = kTituloRetencoes.linha + 1; !retencoes->Eof(); retencoes->Next(), ++linha) {
      impressora_.Imp(linha, kColunaRetencao, retencoes->FieldByName("DESCRICAO")->AsString());
      impressora_.Imp(linha, kColunaAliquota, FormatFloat("##0.00%", retencoes->FieldByName("ALIQUOTA")->AsFloat()));
      impressora_.Imp(linha, kColunaImposto,
                      ValorAlinhado(kValor, retencoes->FieldByName("IMPOSTO_DEBITADO")->AsFloat(), 10));
    }
  }

  TRDprint& impressora_;
};

}  // namespace

void impressao_nota_avulsa_ilvarre_entrega(TF_Nota_Avulsa* form, TRDprint* impressora,
                                           const TEmpresasNotaAvulsa& empresas) {
  const TExecucaoImpressao execucao = ExecucaoSenquiro(form, impressora, "");
  TNotasIlvarre notas(*impressora, empresas);
  ImprimeDocumentos(notas, execucao);
}

void impressao_nota_avulsa_ilvarre(TF_Nota_Avulsa* form, TRDprint* impressora) {
  impressao_nota_avulsa_ilvarre_entrega(form, impressora, {});
}
