// Loose-invoice layouts Brandavo and Senquiro: the firms' forms of 66 lines
// of 166 columns at 12 cpi (the host's lines per inch), after the setup
// dialog. Senquiro's export hands the invoices of company 3 to the Ilvarre
// layout and those of company 7 to Brandavo's, and prints the rest itself.
// An invoice not printed before takes the company's next number under the
// counter's lock (skipping one whose last six digits are 000000; Senquiro
// only when the site's "controla_formulario" is 0, else the stored number),
// written back once its page is placed with its printed state, its titles,
// the counter and the customer's state (Senquiro's stored number: the
// printed state alone). Items carry over on the budgeted carry: 19 lines
// from line 18 (Brandavo), 13 from line 22 (Senquiro), one less after a
// carried total; a full form ends with "A TRANSPORTAR" and its boxes struck
// out (Senquiro: the number's last six digits at its foot), the next one
// gets the header again and "DE TRANSPORTE". Brandavo prints no number, no
// titles and no product code, and a tax box of type 11; Senquiro the mark,
// four titles, the full item row and totals. An invoice with a product of
// a material under lot control and a remark has, in place of the
// additional remarks, nothing (Brandavo) or the packaging notice (Senquiro).
#include <algorithm>
#include <string>
#include <vector>

#include "core/dbhelpers/text_routines.h"
#include "core/library/installation_settings.h"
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
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";

using D = TNotaSenquiro;

// What the two forms differ in.
struct TModeloBrandavoSenquiro {
  TConsultaNotasNumeradas consulta;
  TNumeracaoAvulsa numeracao;
  TGravacaoAvulsa gravacao;
  std::vector<TCampoPagina<D>> cabecalho;
  std::vector<TCampoPagina<D>> cabecalho_continuacao;
  std::vector<TCampoPagina<D>> rodape_continua;  // the foot of a form that goes on
  int linha_titulos;                             // 0: no titles
  TOrcamentoTransporte transporte;
  std::vector<TCampoNota> item;
  int coluna_descricao, largura_descricao;
  int coluna_observacao;
  bool limpa_observacao;
  TPosPedacos observacoes;
  std::vector<TCampoNota> caixas;      // totals, carrier and volumes of the last form
  std::vector<TCampoNota> asteriscos;  // the same struck out
  bool caixa_imposto;                  // the tax box of type 11
  TPosPedacos adicionais;
  bool aviso_embalagem;                // the packaging notice for lot control (else nothing)
};

// ---- Brandavo

const std::vector<TCampoPagina<D>> kCabecalhoBrandavo = CamposPagina<D>(
    {
        {"Nature of operation", 8, 2, F::Limpo, "DESCRICAO_NATUREZA_OPERACAO", "", 25},
        {"Operation code", 8, 30, F::Texto, "CODIGO_NATUREZA_OPERACAO"},
        {"Customer", 11, 2, F::Limpo, "NOME_CLIENTE"},
        {"Issue date", 11, 85, F::Texto, "DATA_EMISSAO"},
        {"Address", 13, 2, F::Limpo, "ENDERECO_CLIENTE"},
        {"District", 13, 53, F::Limpo, "BAIRRO_CLIENTE"},
        {"Postal code", 13, 71, F::Texto, "CEP_CLIENTE"},
        {"Exit date", 13, 85, F::Texto, "DATA_SAIDA"},
        {"City", 15, 2, F::Limpo, "CIDADE_CLIENTE"},
        {"Phone", 15, 39, F::Texto, "FONE_CLIENTE"},
        {"State", 15, 58, F::Texto, "UF_CLIENTE"},
    },
    {Calculado("Customer tax id", 11, 62, &CgcClienteSenquiro), Calculado("State registration", 15, 63, &InscricaoSenquiro),
     Calculado("Time", 15, 86, &HoraImpressaoSenquiro)});

const std::vector<TCampoNota> kItemBrandavo = {
    {"Quantity", L, 57, F::Valor, "QUANTIDADE", "00#.###", 7},
    {"Unit price", L, 69, F::Valor, "VALOR_UNITARIO", "###,##0.0000", 8},
    {"Item total", L, 81, F::Valor, "VALOR_TOTAL", kValor, 10},
};

const std::vector<TCampoNota> kCaixasBrandavo = {
    {"Invoice total", 43, 75, F::Valor, "VALOR_TOTAL", kValor},
    {"Carrier", 46, 2, F::Limpo, "RAZAO_SOCIAL_TRANSPORTADORA"},
    {"Freight payer", 46, 56, F::Texto, "TIPO_FRETE"},
    {"Plate", 46, 59, F::Texto, "PLACA_VEICULO"},
    {"Carrier CNPJ", 46, 77, F::Texto, "CGC_TRANSPORTADORA"},
    {"Carrier address", 48, 2, F::Limpo, "ENDERECO_TRANSPORTADORA"},
    {"Carrier city", 48, 50, F::Limpo, "CIDADE_TRANSPORTADORA"},
    {"Carrier state", 48, 73, F::Texto, "UF_TRANSPORTADORA"},
    {"Carrier registration", 48, 77, F::Texto, "INSCRICAO_ESTADUAL_TRANSP"},
    {"Volumes", 50, 6, F::Texto, "QUANTIDADE_VOLUMES"},
    {"Kind of volumes", 50, 15, F::Texto, "ESPECIE_VOLUMES"},
    {"Gross weight", 50, 71, F::Valor, "PESO_BRUTO", "###.000"},
    {"Net weight", 50, 86, F::Valor, "PESO_LIQUIDO", "###.000"},
};
constexpr TPos kBaseImpostoBrandavo = {43, 6}, kImpostoBrandavo = {43, 21};

const TModeloBrandavoSenquiro kBrandavo = {
    .consulta = {.etiqueta = "", .nome_com_codigo = false},
    .numeracao = {.pela_configuracao = false, .pula_numero_zerado = true},
    .gravacao = {.etiqueta = "", .uf = true},
    .cabecalho = kCabecalhoBrandavo,
    .cabecalho_continuacao = kCabecalhoBrandavo,
    .rodape_continua = {},
    .linha_titulos = 0,
    .transporte = {.linha_antes = 17, .linhas = 19, .coluna_a_transportar = 28,
                   .a_transportar = "A TRANSPORTAR....    ", .mascara_a_transportar = "##,###,##0.00",
                   .coluna_de_transporte = 28, .de_transporte = "DE TRANSPORTE ..... ",
                   .mascara_de_transporte = kValor},
    .item = kItemBrandavo,
    .coluna_descricao = 14,
    .largura_descricao = 40,
    .coluna_observacao = 5,
    .limpa_observacao = true,
    .observacoes = {.pos = {38, 5}, .inteira = 90, .largura = 90, .pedacos = 4, .limpa = true},
    .caixas = kCaixasBrandavo,
    .asteriscos = CamposAsteriscos(std::vector<TLinhaAsteriscos>{
        {43, {{2, 10}, {19, 10}, {72, 19}}},
        {46, {{2, 40}, {56, 1}, {59, 10}, {76, 12}}},
        {48, {{2, 40}, {50, 21}, {73, 2}, {76, 13}}},
        {50, {{2, 7}, {12, 7}, {70, 10}, {85, 10}}},
    }),
    .caixa_imposto = true,
    .adicionais = {.pos = {52, 2}, .inteira = 41, .largura = 42, .pedacos = 4, .estilo = Comp12, .limpa = true},
    .aviso_embalagem = false,
};

// ---- Senquiro

const char* const kEtiquetaSenquiro = "/*PRG #6418*/";

const std::vector<TCampoNota> kClienteSenquiro = {
    {"Customer", 10, 2, F::Texto, "NOME_CLIENTE"},
    {"Issue date", 10, 86, F::Texto, "DATA_EMISSAO"},
    {"Address", 12, 2, F::Texto, "ENDERECO_CLIENTE"},
    {"District", 12, 48, F::Texto, "BAIRRO_CLIENTE"},
    {"Postal code", 12, 73, F::Texto, "CEP_CLIENTE"},
    {"Exit date", 12, 86, F::Texto, "DATA_SAIDA"},
    {"City", 14, 2, F::Texto, "CIDADE_CLIENTE"},
    {"Phone", 14, 45, F::Texto, "FONE_CLIENTE"},
    {"State", 14, 59, F::Texto, "UF_CLIENTE"},
};

const TModeloBrandavoSenquiro kSenquiro = {
    .consulta = {.etiqueta = kEtiquetaSenquiro, .nome_com_codigo = false,
                 .endereco = TEnderecoPropriedade::NomeEndereco},
    .numeracao = {.pela_configuracao = true, .pula_numero_zerado = true},
    .gravacao = {.etiqueta = kEtiquetaSenquiro, .uf = true, .so_estado_com_numero_armazenado = true},
    .cabecalho = CamposPagina<D>(
        CamposJuntos({{"Mark", 2, 63, F::Literal, "XX"},
                      {"Nature of operation", 7, 1, F::Corta, "DESCRICAO_NATUREZA_OPERACAO", "", 25},
                      {"Operation code", 7, 33, F::Texto, "CODIGO_NATUREZA_OPERACAO"}},
                     kClienteSenquiro),
        {Calculado("Customer tax id", 10, 63, &CgcClienteSenquiro), Calculado("State registration", 14, 63, &InscricaoSenquiro)}),
    .cabecalho_continuacao = CamposPagina<D>(
        CamposJuntos({{"Mark", 2, 63, F::Literal, "XX"},
                      {"Operation code", 7, 33, F::Texto, "CODIGO_NATUREZA_OPERACAO"}},
                     kClienteSenquiro),
        {Calculado("Invoice number", 2, 86, &NumeroSenquiro), Calculado("Nature of operation", 7, 1, &NaturezaCodigoSenquiro),
         Calculado("Customer tax id", 10, 63, &CgcClienteSenquiro)}),
    .rodape_continua = {Calculado("Invoice number (foot)", 63, 5, &NumeroSeisUltimosSenquiro)},
    .linha_titulos = 17,
    .transporte = {.linha_antes = 21, .linhas = 13, .coluna_a_transportar = 28,
                   .a_transportar = "A TRANSPORTAR....    ", .mascara_a_transportar = "##,###,##0.00",
                   .coluna_de_transporte = 1, .de_transporte = "DE TRANSPORTE ..... ",
                   .mascara_de_transporte = kValor},
    .item = ItemSenquiro(),
    .coluna_descricao = kColunaDescricaoSenquiro,
    .largura_descricao = 36,
    .coluna_observacao = 7,
    .limpa_observacao = false,
    .observacoes = {.pos = {36, 7}, .inteira = 90, .largura = 90, .pedacos = 4},
    .caixas = TotaisSenquiro(42, /*limpa=*/false, /*produtos=*/true),
    .asteriscos = AsteriscosSenquiro(42),
    .caixa_imposto = false,
    .adicionais = {.pos = {54, 1}, .inteira = 42, .largura = 42, .pedacos = 4, .estilo = Comp12},
    .aviso_embalagem = true,
};

// The packaging notice: the declaration, the label's instructions and the
// return site of empty packages (the installation's "devolucao_embalagem_senquiro").
const char* const kDevolucaoEmbalagemPadrao =
    "Av. Goias, 2150 - Distrito Agroindustrial - Rio Verde - GO - Agendar devolucao pelo fone (64) 3620-1188";
constexpr TPos kAvisoEmbalagem = {54, 2};
constexpr int kFatiaAviso = 60, kFatiasAviso = 7, kTamanhoAviso = 400;

std::string AvisoEmbalagem() {
  std::string local = ConfiguracaoInstalacao("devolucao_embalagem_senquiro");
  if (local.empty()) local = kDevolucaoEmbalagemPadrao;
  return std::string("Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para "
                     "suportar ") +
         "os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor." +
         "Siga atentamente as instruções do rótulo e da bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:" + local;
}

const char* const kImpostoTipo11 =
    "SELECT TS.BASE_CALCULO, TS.VALOR IMPOSTO_DEBITADO\n"
    "  FROM KORVA_FIS.TRIBUTACAO_SAIDA TS\n"
    " WHERE TS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
    "   AND TS.ID_TIPO_TRIBUTO = 11\n"
    " ORDER BY TS.TIPO_TRIBUTO";

class TNotasBrandavoSenquiro : public TNotasAvulsasNumeradas {
 public:
  TNotasBrandavoSenquiro(TRDprint& impressora, const TModeloBrandavoSenquiro& modelo,
                         const TEmpresasNotaAvulsa& empresas)
      : TNotasAvulsasNumeradas(modelo.consulta, modelo.numeracao, modelo.gravacao, empresas),
        impressora_(impressora), modelo_(modelo) {}

  void ImprimePagina(TDocumentoEmImpressao& documento) override {
    TRDprint& p = impressora_;
    const D nota{Nota(), documento.numero.numero};
    const TFonteCampos fonte = FonteDoDocumento(Nota(), nota.numero);
    ImprimeCamposPagina(p, modelo_.cabecalho, nota, fonte);
    if (modelo_.linha_titulos > 0) ImprimeQuatroTitulos(p, Nota(), modelo_.linha_titulos);

    auto itens = QueryDoLayout(TextoItensSenquiro(modelo_.consulta.etiqueta, /*por_tipo=*/false));
    itens->ParamByName("SEQ_NOTA")->SetAsFloat(Valor("SEQUENCIAL_NOTA_SAIDA"));
    itens->Open();
    // The budget, and whether a product under lot control has a remark.
    int previstas = 0;
    bool lote = false;
    for (itens->First(); !itens->Eof(); itens->Next()) {
      const std::string observacao = itens->FieldByName("OBSERVACAO")->AsString();
      previstas += std::max(1, LinhasObservacaoProduto(observacao));
      if (!observacao.empty() && itens->FieldByName("UTILIZA_LOTE_VALIDADE")->AsString() == "S") lote = true;
    }

    TTransporteOrcado transporte(p, modelo_.transporte, previstas, [&] {
      ImprimeCampos(p, modelo_.asteriscos, fonte);
      ImprimeCamposPagina(p, modelo_.rodape_continua, nota, fonte);
      p.ProximaPagina();
      ImprimeCamposPagina(p, modelo_.cabecalho_continuacao, nota, fonte);
    });
    double transportado = 0;
    TFonteCampos fonte_item = fonte;
    fonte_item.dados = itens.get();
    for (itens->First(); !itens->Eof(); itens->Next()) {
      const int linha = transporte.Linha(transportado);
      transportado += itens->FieldByName("VALOR_TOTAL")->AsFloat();
      ImprimeCampos(p, modelo_.item, fonte_item, linha);
      ImprimeDescricaoSenquiro(p, transporte, transportado, linha, itens->FieldByName("DESCRICAO")->AsString(),
                               modelo_.coluna_descricao, modelo_.largura_descricao);
      ImprimeObservacaoProduto(p, transporte, transportado, itens->FieldByName("OBSERVACAO")->AsString(),
                               modelo_.coluna_observacao, modelo_.limpa_observacao);
    }

    ImprimeEmPedacos(p, modelo_.observacoes, Texto("OBSERVACOES_CORPO"));
    if (modelo_.caixa_imposto) ImprimeImpostoTipo11();
    ImprimeCampos(p, modelo_.caixas, fonte);
    if (!lote) ImprimeEmPedacos(p, modelo_.adicionais, Texto("OBSERVACOES_ADICIONAIS"));
    else if (modelo_.aviso_embalagem) ImprimeAvisoEmbalagem();
  }

 private:
  // The first row of the invoice's tax of type 11 (zeros without one).
  void ImprimeImpostoTipo11() {
    auto imposto = QueryDoLayout(kImpostoTipo11);
    imposto->ParamByName("sequencial_nota_saida")->SetAsFloat(Valor("SEQUENCIAL_NOTA_SAIDA"));
    imposto->Open();
    const bool tem = !imposto->Eof();
    ImprimeTexto(impressora_, kBaseImpostoBrandavo,
                 FormatFloat(kValor, tem ? imposto->FieldByName("BASE_CALCULO")->AsFloat() : 0));
    ImprimeTexto(impressora_, kImpostoBrandavo,
                 FormatFloat(kValor, tem ? imposto->FieldByName("IMPOSTO_DEBITADO")->AsFloat() : 0));
  }

  // Pieces of 60 at 17 cpi, one a line, each after the first behind a blank.
  void ImprimeAvisoEmbalagem() {
    const std::vector<std::string> pedacos =
        PedacosDoTexto(Copy(AvisoEmbalagem(), 1, kTamanhoAviso), kFatiaAviso, kFatiasAviso);
    for (size_t k = 0; k < pedacos.size(); ++k)
      ImprimeTexto(impressora_, kAvisoEmbalagem.linha + static_cast<int>(k), kAvisoEmbalagem.coluna,
                   (k == 0 ? "" : " ") + pedacos[k], Comp17);
  }

  TRDprint& impressora_;
  const TModeloBrandavoSenquiro& modelo_;
};

void ImprimeBrandavoSenquiro(TF_Nota_Avulsa* form, TRDprint* impressora, const TModeloBrandavoSenquiro& modelo,
                             const TEmpresasNotaAvulsa& empresas) {
  const TExecucaoImpressao execucao = ExecucaoSenquiro(form, impressora, modelo.consulta.etiqueta);
  TNotasBrandavoSenquiro notas(*impressora, modelo, empresas);
  ImprimeDocumentos(notas, execucao);
}

}  // namespace

void impressao_nota_avulsa_brandavo_entrega(TF_Nota_Avulsa* form, TRDprint* impressora,
                                            const TEmpresasNotaAvulsa& empresas) {
  ImprimeBrandavoSenquiro(form, impressora, kBrandavo, empresas);
}

void impressao_nota_avulsa_brandavo(TF_Nota_Avulsa* form, TRDprint* impressora) {
  impressao_nota_avulsa_brandavo_entrega(form, impressora, {});
}

// Companies 3 and 7 go to their own forms; ends silently when they took them all.
void impressao_nota_avulsa_senquiro(TF_Nota_Avulsa* form, TRDprint* impressora) {
  const TEmpresasNotaAvulsa resto =
      EntregaAvulsaPorEmpresa(form, impressora, {{3, &impressao_nota_avulsa_ilvarre_entrega},
                                                 {7, &impressao_nota_avulsa_brandavo_entrega}});
  if (resto.todas_entregues) throw EAbort();
  ImprimeBrandavoSenquiro(form, impressora, kSenquiro, resto);
}
