// Loose-invoice layout Mervanti: the firm's wide form on the component's
// own page, behind PrintDialog1, always shown in the preview first (no
// setup dialog). An invoice not printed before takes the company's next
// number under the counter's lock when the site's "controla_formulario" is
// 0 (else its stored number) and is written back (number, titles, counter)
// once the user prints from the preview; one printed before shows its
// number and writes nothing. The company's sales parameters choose the
// type mark, the IPI columns of the items and the freight-service box in
// place of the ICMS summary. Items carry over on the budgeted carry: 14
// lines from line 28 (13 after "DE TRANSPORTE" on line 27 of a continued
// form); a full form ends with "A TRANSPORTAR", its boxes struck out and
// its number at the foot, the next gets the header again.
#include <string>
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/library/installation_settings.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_avulsa.h"
#include "layouts/common/budgeted_carry.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/print_fields.h"
#include "layouts/loose/loose_layouts.h"
#include "layouts/loose/numbered_loose_invoices.h"
#include "layouts/outgoing/mervanti_ambrelios_family.h"
#include "platform/db/query.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kEtiqueta = "/*PRG# 4453*/";
const char* const kValor = "###,###,##0.00";

// The company's switches (all 0 without a row).
struct TParametrosMervanti {
  double tipo_nota = 0, ipi = 0, percentual_base = 0, frete = 0;
  bool ComIpi() const { return ipi == 1; }
  bool MarcaTipo() const { return tipo_nota == 1 || tipo_nota == 3; }
  bool ServicoFrete() const { return percentual_base > 0 && frete == 1; }
};

const char* const kParametros =
    " SELECT /*PRG# 4453*/ IMPRIME_TIPO_NOTA, IMPRIME_IPI_NOTA, PERCENTUAL_BASE, IMPRIME_FRETE_NOTA\n"
    "   FROM KORVA_VEN.PARAMETROS\n"
    "  WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ";

TParametrosMervanti LeParametros(double empresa) {
  auto parametros = QueryDoLayout(kParametros);
  parametros->ParamByName("CODIGO_EMPRESA")->SetAsFloat(empresa);
  parametros->Open();
  if (parametros->Eof()) return {};
  return {parametros->FieldByName("IMPRIME_TIPO_NOTA")->AsFloat(), parametros->FieldByName("IMPRIME_IPI_NOTA")->AsFloat(),
          parametros->FieldByName("PERCENTUAL_BASE")->AsFloat(), parametros->FieldByName("IMPRIME_FRETE_NOTA")->AsFloat()};
}

// The invoice being placed.
struct TNotaMervanti {
  const TQuery& q;
  double numero;
  TParametrosMervanti parametros;
  bool icms_zerado;  // a substitution base, and the company's activity is not "SOAP"
};
using D = TNotaMervanti;

std::string Marca(const D& d) { return d.parametros.MarcaTipo() ? "XX" : ""; }
std::string TaxId(const D& d) { return CgcClientePorPosicao(d.q); }
// "ISENTO" for a person without a rural property.
std::string Inscricao(const D& d) {
  if (d.q.FieldByName("TIPO_PESSOA")->AsString() == "F" && d.q.FieldByName("ID_PROPRIEDADE_RURAL")->IsNull())
    return "ISENTO";
  return d.q.FieldByName("INSCRICAO_ESTADUAL_CLIENTE")->AsString();
}
std::string ValorOuZero(const D& d, const char* campo) {
  return d.icms_zerado ? "0,00" : FormatFloat(kValor, d.q.FieldByName(campo)->AsFloat());
}
std::string BaseIcms(const D& d) { return ValorOuZero(d, "BASE_ICMS"); }
std::string Icms(const D& d) { return ValorOuZero(d, "IMPOSTO_ICMS"); }

const std::vector<TCampoPagina<D>> kNumero = {
    {{"Invoice number (foot)", 68, 107, F::NumeroNota, "", "000000", 0, Expandido}}};

const std::vector<TCampoPagina<D>> kCabecalho = CamposPagina<D>(
    CabecalhoMervanti(),
    {Calculado("Type mark", 8, 105, &Marca), Calculado("Customer tax id", 17, 115, &TaxId),
     Calculado("State registration", 21, 120, &Inscricao)});

// An item row with the IPI columns, and without them.
std::vector<TCampoNota> Item(bool ipi) {
  std::vector<TCampoNota> campos = {
      {"Product code", L, 5, F::TextoDireita, "CODIGO_PRODUTO", "", 8},
      {"Weight", L, ipi ? 70 : 77, F::Valor, "PESO", "#,###,###.000", 12},
      {"Tax situation", L, ipi ? 86 : 92, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
      {"Unit", L, ipi ? 92 : 97, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
      {"Quantity", L, ipi ? 95 : 105, F::Valor, "QUANTIDADE", "00#.###", 7},
      {"Unit price", L, ipi ? 103 : 121, F::Valor, "VALOR_UNITARIO", kValor, 10},
      {"Item total", L, ipi ? 127 : 147, F::Valor, "VALOR_TOTAL", kValor, 10},
      {"ICMS rate", L, ipi ? 142 : 159, F::Valor, "ICMS", "##0.00"},
  };
  if (ipi) {
    campos.push_back({"IPI rate", L, 148, F::Valor, "IPI", "##0.00"});
    campos.push_back({"IPI value", L, 154, F::Valor, "IPI_VALOR", "##0.00", 8});
  }
  return campos;
}
const std::vector<TCampoNota> kItemIpi = Item(true);
const std::vector<TCampoNota> kItemSemIpi = Item(false);
constexpr int kColunaDescricao = 15, kLarguraDescricao = 53, kLinhasDescricao = 4;

const char* const kItens =
    " SELECT /*PRG# 4453*/ NS.CODIGO_PRODUTO, NS.DESCRICAO,\n"
    "    DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE, NS.PESO,\n"
    "    (CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,\n"
    "    NS.VALOR_TOTAL, NS.IRRF, NS.IPI, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA,\n"
    "    NS.IPI_VALOR\n"
    " FROM KORVA_MAT.ITEM_NOTA_SERVICO NS\n"
    "WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
    "ORDER BY NS.SEQUENCIAL_ITEM_SERVICO";

// 14 lines from line 28; a continued form brings the total in on line 27.
const TOrcamentoTransporte kTransporte = {
    .linha_antes = 27, .linha_antes_continua = 26, .linhas = 14,
    .coluna_a_transportar = 28, .a_transportar = "A TRANSPORTAR....    ", .mascara_a_transportar = "##,###,##0.00",
    .coluna_de_transporte = 10, .de_transporte = "DE TRANSPORTE .....  ", .mascara_de_transporte = kValor,
};

// The totals (the substitution and IPI a column further left with the IPI
// columns) and the carrier.
std::vector<TCampoPagina<D>> Totais(bool ipi) {
  const int coluna_st = ipi ? 116 : 120;
  return CamposPagina<D>(
      {
          {"Substitution base", 45, 85, F::Valor, "BASE_ICMS_SUBSTITUICAO", kValor},
          {"Substitution ICMS", 45, coluna_st, F::Valor, "IMPOSTO_ICMS_SUBSTITUICAO", kValor},
          {"Products total", 45, 148, F::Valor, "TOTAL_PRODUTOS", kValor},
          {"Freight", 47, 26, F::Valor, "FRETE", kValor},
          {"Insurance", 47, 60, F::Literal, "0,00"},
          {"Other expenses", 47, 85, F::Valor, "DESPESAS_ACESSORIAS", kValor},
          {"IPI", 47, coluna_st, F::Valor, "VALOR_TOTAL_IPI", kValor},
          {"Invoice total", 47, 148, F::Valor, "VALOR_TOTAL", kValor},
          {"Carrier", 50, 9, F::Texto, "RAZAO_SOCIAL_TRANSPORTADORA"},
          {"Freight payer", 50, 94, F::Texto, "TIPO_FRETE"},
          {"Plate", 50, 103, F::Texto, "PLACA_VEICULO", "", 0, Comp12},
          {"Carrier CNPJ", 50, 138, F::Texto, "CGC_TRANSPORTADORA"},
          {"Carrier address", 52, 9, F::Texto, "ENDERECO_TRANSPORTADORA"},
          {"Carrier city", 52, 79, F::Texto, "CIDADE_TRANSPORTADORA"},
          {"Carrier state", 52, 122, F::Texto, "UF_TRANSPORTADORA"},
          {"Carrier registration", 52, 138, F::Texto, "INSCRICAO_ESTADUAL_TRANSP"},
          {"Volumes", 54, 20, F::Texto, "QUANTIDADE_VOLUMES"},
          {"Kind of volumes", 54, 34, F::Texto, "ESPECIE_VOLUMES"},
          {"Gross weight", 54, 130, F::Valor, "PESO_BRUTO", "###.000"},
          {"Net weight", 54, 152, F::Valor, "PESO_LIQUIDO", "###.000"},
      },
      {Calculado("ICMS base", 45, 26, &BaseIcms), Calculado("ICMS", 45, 60, &Icms)});
}
const std::vector<TCampoPagina<D>> kTotaisIpi = Totais(true);
const std::vector<TCampoPagina<D>> kTotaisSemIpi = Totais(false);

const std::vector<TCampoNota> kAsteriscos = CamposAsteriscos(std::vector<TLinhaAsteriscos>{
    {45, {{26, 6}, {60, 6}, {90, 6}, {120, 6}, {148, 6}}},
    {47, {{26, 6}, {60, 6}, {90, 6}, {120, 6}, {148, 6}}},
    {50, {{9, 16}, {94, 2}, {103, 8}, {138, 8}}},
    {52, {{9, 16}, {79, 16}, {122, 3}, {138, 9}}},
    {54, {{20, 3}, {34, 5}, {130, 7}, {152, 7}}},
});

// The body remark: whole on line 41 up to 120 characters, else 150 there
// and the next 300 on line 42.
constexpr TPos kObservacao = {41, 9};
constexpr int kObservacaoInteira = 120, kObservacaoPrimeira = 150, kObservacaoSegunda = 300;

// The ICMS summary, one row a line from line 58 under its heading.
const TPosResumoAvulsa kResumo = {
    .linha_antes = 57, .cfop = 10, .base = 19, .observacao = 32, .imposto = 57, .aliquota = 74,
    .cabecalho = {57, 10}, .titulo = "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"};

// The freight-service box, lines 57 to 61 at column 10.
constexpr int kLinhaServicoFrete = 57, kColunaServicoFrete = 10;

// The additional remarks: pieces of 80 from line 61 at column 1.
const TPosPedacos kAdicionais = {.pos = {61, 1}, .inteira = 80, .largura = 80, .pedacos = 4};

const char* const kBaseEmpresa6 =
    "SELECT *\n"
    "  FROM (SELECT SUM(T.BASE_CALCULO) BASE_CALCULO, SUM(T.VALOR) IMPOSTO_DEBITADO\n"
    "          FROM KORVA_MAT.NOTA_SAIDA N, KORVA_FIS.TRIBUTACAO_SAIDA T\n"
    "         WHERE N.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA\n"
    "           AND T.ID_TIPO_TRIBUTO = 1\n"
    "           AND N.CODIGO_EMPRESA = 6\n"
    "           AND N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida)\n"
    " WHERE IMPOSTO_DEBITADO > 0";
constexpr int kColunaRodape = 10;
const TEmpresasNotaAvulsa kTodasEmpresas{};  // no hand-over: every company
constexpr TPos kPedidoEmpresa60 = {69, 115};

class TNotasMervanti : public TNotasAvulsasNumeradas {
 public:
  explicit TNotasMervanti(TRDprint& impressora)
      : TNotasAvulsasNumeradas({.etiqueta = kEtiqueta, .nome_com_codigo = true, .propriedade_e_frete = true},
                               {.pela_configuracao = true, .pula_numero_zerado = false}, {.etiqueta = kEtiqueta},
                               kTodasEmpresas, /*grava_em_preview=*/true),
        impressora_(impressora) {}

  void ImprimePagina(TDocumentoEmImpressao& documento) override {
    TRDprint& p = impressora_;
    const double empresa = Valor("CODIGO_EMPRESA");
    const D nota{Nota(), documento.numero.numero, LeParametros(empresa),
                 Valor("BASE_ICMS_SUBSTITUICAO") > 0 && RamoAtividadeEmpresa(empresa) != "SOAP"};
    const TFonteCampos fonte = FonteDoDocumento(Nota(), nota.numero);
    ImprimeCamposPagina(p, kCabecalho, nota, fonte);

    auto itens = QueryDoLayout(kItens);
    itens->ParamByName("SEQ_NOTA")->SetAsFloat(Valor("SEQUENCIAL_NOTA_SAIDA"));
    itens->Open();
    int previstas = 0;
    for (itens->First(); !itens->Eof(); itens->Next()) ++previstas;
    TTransporteOrcado transporte(p, kTransporte, previstas, [&] {
      ImprimeCampos(p, kAsteriscos, fonte);
      ImprimeCamposPagina(p, kNumero, nota, fonte);
      p.ProximaPagina();
      ImprimeCamposPagina(p, kCabecalho, nota, fonte);
    });
    const std::vector<TCampoNota>& item = nota.parametros.ComIpi() ? kItemIpi : kItemSemIpi;
    double transportado = 0;
    TFonteCampos fonte_item = fonte;
    fonte_item.dados = itens.get();
    for (itens->First(); !itens->Eof(); itens->Next()) {
      const int linha = transporte.Linha(transportado);
      transportado += itens->FieldByName("VALOR_TOTAL")->AsFloat();
      ImprimeCampos(p, item, fonte_item, linha);
      const std::vector<std::string> pedacos =
          PedacosDoTexto(JuntaLinhas(LimpaTextoImpressao(itens->FieldByName("DESCRICAO")->AsString())),
                         kLarguraDescricao, kLinhasDescricao);
      for (size_t k = 0; k < pedacos.size(); ++k)
        p.Imp(k == 0 ? linha : transporte.Linha(transportado), kColunaDescricao, pedacos[k]);
    }

    ImprimeObservacao();
    ImprimeCamposPagina(p, nota.parametros.ComIpi() ? kTotaisIpi : kTotaisSemIpi, nota, fonte);
    if (nota.parametros.ServicoFrete()) ImprimeServicoFrete(nota.parametros.percentual_base, empresa);
    else ImprimeResumoAvulsa(p, kResumo, Valor("SEQUENCIAL_NOTA_SAIDA"), kEtiqueta);
    ImprimeRodape(nota, fonte);
  }

 private:
  void ImprimeObservacao() {
    const std::string texto = JuntaLinhas(Texto("OBSERVACOES_CORPO"));
    if (Length(texto) <= kObservacaoInteira) return ImprimeTexto(impressora_, kObservacao, texto);
    ImprimeTexto(impressora_, kObservacao, Copy(texto, 1, kObservacaoPrimeira));
    impressora_.Imp(kObservacao.linha + 1, kObservacao.coluna, Copy(texto, kObservacaoPrimeira + 1, kObservacaoSegunda));
  }

  // The freight's value, its base by the company's percentage and the ICMS
  // withheld on it at the invoice's freight rate, and who answers for it
  // (the installation's "responsavel_icms_frete_mervanti", else the company).
  void ImprimeServicoFrete(double percentual_base, double empresa) {
    const double frete = Valor("FRETE");
    const double base = frete * percentual_base / 100;
    const auto valor = [](double v) { return AlinhaDireita(FormatFloat("#,###,##0.00", v), 12); };
    std::string responsavel = ConfiguracaoInstalacao("responsavel_icms_frete_mervanti");
    if (responsavel.empty()) responsavel = RazaoSocialEmpresa(empresa);
    int linha = kLinhaServicoFrete;
    const int c = kColunaServicoFrete;
    impressora_.Imp(linha++, c, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
    impressora_.Imp(linha++, c, "VALOR DA PRESTACAO R$        " + valor(frete));
    impressora_.Imp(linha++, c, "BASE DE CALCULO    R$        " + valor(base));
    impressora_.Imp(linha++, c, "ICMS A SER RETIDO  R$        " + valor(Valor("ALIQUOTA_FRETE") * base / 100));
    impressora_.Imp(linha, c, "RESPONSAVEL PELO ICMS - " + responsavel);
  }

  static std::string RazaoSocialEmpresa(double empresa) {
    auto razao = QueryDoLayout("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa");
    razao->ParamByName("empresa")->SetAsFloat(empresa);
    razao->Open();
    return razao->Eof() ? "" : razao->FieldByName("RAZAO_SOCIAL")->AsString();
  }

  // The additional remarks, company 6's ICMS base, the stub notice, the
  // number and company 60's order.
  void ImprimeRodape(const D& nota, const TFonteCampos& fonte) {
    const std::string adicionais = JuntaLinhas(Texto("OBSERVACOES_ADICIONAIS"));
    ImprimeEmPedacos(impressora_, kAdicionais, adicionais);
    int linha = kAdicionais.pos.linha +
                (Length(adicionais) <= kAdicionais.inteira
                     ? 0
                     : static_cast<int>(PedacosDoTexto(adicionais, kAdicionais.largura, kAdicionais.pedacos).size()) - 1);
    auto base = QueryDoLayout(kBaseEmpresa6);
    base->ParamByName("sequencial_nota_saida")->SetAsFloat(Valor("SEQUENCIAL_NOTA_SAIDA"));
    base->Open();
    if (!base->Eof())
      impressora_.Imp(++linha, kColunaRodape,
                      "BASE ICMS(R$ " + FormatFloat("##,###,##0.00", base->FieldByName("BASE_CALCULO")->AsFloat()) + ")");
    impressora_.Imp(++linha, kColunaRodape, "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
    ImprimeCamposPagina(impressora_, kNumero, nota, fonte);
    if (Valor("CODIGO_EMPRESA") == 60) ImprimeTexto(impressora_, kPedidoEmpresa60, "Pedido No. - " + Texto("SEQUENCIAL_PEDIDO"));
  }

  TRDprint& impressora_;
};

}  // namespace

void impressao_nota_avulsa_mervanti(TF_Nota_Avulsa* form, TRDprint* impressora) {
  TExecucaoImpressao execucao = ExecucaoNotasAvulsas(form, impressora);
  execucao.portao = form->PrintDialog1;
  execucao.setup = false;
  execucao.gravacao = TMomentoGravacao::AposPreview;
  execucao.etiqueta_numeracao = kEtiqueta;
  execucao.recusa_saida = "A nota não foi impressa.";
  execucao.folha = {.preview = true};  // the component's own page
  TNotasMervanti notas(*impressora);
  ImprimeDocumentos(notas, execucao);
}
