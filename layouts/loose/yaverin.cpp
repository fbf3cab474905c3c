// Loose-invoice layout Yaverin: a tall form of 100 lines by 165 columns at 8
// lines per inch and 20 characters per inch, behind the host's print dialog,
// always shown in the preview first (no setup dialog); an invoice is written
// back once the user prints it from there. Products (from line 30, ten lines
// a page) and services (from line 52, passes of five rows with their IRRF
// lines) have areas of their own; an invoice that goes on closes its page
// with "A TRANSPORTAR" lines, voiding asterisks and its number, and the next
// page repeats the header with the server's time under "DE TRANSPORTE"
// lines. More than 20 remark lines refuse the invoice before it is placed.
// Where placements meet, the later one wins: the remarks after the items run
// over the service rows below line 52, the voiding asterisks of lines 52 to
// 56 over that page's service rows, and the ICMS summary's second row over
// its heading on line 80.
#include <memory>
#include <string>
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_avulsa.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/two_area_carry.h"
#include "layouts/loose/loose_layouts.h"
#include "layouts/loose/loose_print_run.h"
#include "platform/db/query.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";

const char* const kProdutos =
    "SELECT NS.CODIGO_PRODUTO, 'I' TIPO, NS.DESCRICAO,\n"
    "       DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE, NS.PESO,\n"
    "       DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.VALOR_UNITARIO) VALOR_UNITARIO,\n"
    "       NS.VALOR_TOTAL, NS.ICMS, NS.IPI, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA,\n"
    "       CF.CODIGO_CLASSIFICACAO Codigo_Classificacao, P.CLASSIFICACAO_FISCAL Classificacao_Fiscal\n"
    "  FROM KORVA_MAT.ITEM_NOTA_SERVICO NS, KORVA_VEN.PRODUTO P, KORVA_FIS.CLASSIFICACAO_FISCAL CF\n"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
    "   AND NS.TIPO = 'P'\n"
    "   AND P.CODIGO_PRODUTO (+) = NS.CODIGO_PRODUTO\n"
    "   AND CF.ID_CLASSIFICACAO_FISCAL (+) = P.ID_CLASSIFICACAO_FISCAL\n"
    " ORDER BY NS.SEQUENCIAL_ITEM_SERVICO";

const char* const kServicos =
    "SELECT NS.SEQUENCIAL_ITEM_SERVICO, 'I' TIPO, NS.CODIGO_PRODUTO, NS.DESCRICAO,\n"
    "       DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE, NS.PESO,\n"
    "       DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.VALOR_UNITARIO) VALOR_UNITARIO,\n"
    "       NS.VALOR_TOTAL, NS.IRRF, NS.IPI, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA\n"
    "  FROM KORVA_MAT.ITEM_NOTA_SERVICO NS\n"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
    "   AND NS.TIPO = 'S'\n"
    " ORDER BY NS.SEQUENCIAL_ITEM_SERVICO";

const char* const kAliquotaIss =
    "SELECT SUM(VALOR_TOTAL) VALOR_TOTAL_SERVICO, MAX(ISS) ALIQUOTA_ISS\n"
    "  FROM KORVA_MAT.ITEM_NOTA_SERVICO\n"
    " WHERE SEQUENCIAL_NOTA_SAIDA = :Sequencial\n"
    "   AND TIPO = 'S'";

const char* const kValorIss =
    "SELECT SUM(NVL(VALOR, 0)) Valor_ISS\n"
    "  FROM KORVA_FIS.TRIBUTACAO_SAIDA\n"
    " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    "   AND ID_TIPO_TRIBUTO = 11";

const TFolhaImpressao kFolha = {100, 165, Oito, S20cpp, /*define_lpp_pitch=*/true, /*usa_gerenciador=*/{},
                                /*preview=*/true};

// The header of a first page, and of a continued one (the operation code
// further left).
std::vector<TCampoNota> Cabecalho(int coluna_cfop) {
  return CamposJuntos(
      CamposCabecalhoAvulsa({
          .marca = {7, 102}, .numero = {}, .natureza = {12, 12}, .cfop = {12, coluna_cfop},
          .cliente = {15, 12}, .cgc = {15, 110}, .emissao = {15, 144},
          .endereco = {17, 12}, .bairro = {17, 86}, .cep = {17, 120}, .saida = {17, 144},
          .cidade = {19, 12}, .fone = {19, 80}, .uf = {19, 97}, .inscricao = {19, 104}, .hora = {},
      }),
      {{"Invoice number", 5, 100, F::NumeroNota, "", "000000", 0, Expandido}});
}
const std::vector<TCampoNota> kCabecalho = Cabecalho(58);
const std::vector<TCampoNota> kCabecalhoContinuacao = Cabecalho(28);

// A product row; its description is the loop's.
const std::vector<TCampoNota> kProduto = {
    {"Product code", L, 7, F::Valor, "CODIGO_PRODUTO", "#####", 7, 0, "", "", "CODIGO_PRODUTO"},
    {"Quantity", L, 64, F::Valor, "QUANTIDADE", "00#.###", 7},
    {"Classification", L, 73, F::Corta, "Codigo_Classificacao", "", 4},
    {"Tax situation", L, 78, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
    {"Unit", L, 84, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
    {"Weight", L, 91, F::Valor, "PESO", "#####.00", 6},
    {"Unit price", L, 104, F::Valor, "VALOR_UNITARIO", kValor, 9},
    {"Item total", L, 125, F::Valor, "VALOR_TOTAL", kValor, 10},
    {"ICMS rate", L, 139, F::Valor, "ICMS", "#0"},
    {"IPI rate", L, 144, F::Valor, "IPI", "#0.0"},
};

// A service's first row; its description lines are the pass's.
const std::vector<TCampoNota> kServico = {
    {"Service quantity", L, 8, F::Valor, "QUANTIDADE", "00#.###", 7},
    {"Service unit price", L, 108, F::Valor, "VALOR_UNITARIO", kValor, 9},
    {"Service total", L, 125, F::Valor, "VALOR_TOTAL", kValor, 10},
};

// Totals, carrier and volumes: no substitution, no insurance; the plate in
// the default pitch.
std::vector<TCampoNota> Totais() {
  std::vector<TCampoNota> totais = CamposTotaisAvulsa({
      .base_icms = {66, 23}, .icms = {66, 52}, .base_st = {66, 83}, .icms_st = {66, 111}, .produtos = {66, 141},
      .frete = {68, 23}, .seguro = {68, 52}, .despesas = {68, 83}, .ipi = {68, 111}, .total = {68, 141},
      .transportadora = {71, 12}, .tipo_frete = {71, 93}, .placa = {71, 98}, .cgc_transp = {71, 130},
      .endereco_transp = {73, 12}, .cidade_transp = {73, 87}, .uf_transp = {73, 114}, .inscricao_transp = {73, 133},
      .volumes = {75, 15}, .especie = {75, 30}, .peso_bruto = {75, 116}, .peso_liquido = {75, 141},
      .mascara_peso = "###.000", .st_zerada = true,
  });
  for (TCampoNota& campo : totais) campo.estilo = 0;
  return totais;
}
const std::vector<TCampoNota> kTotais = Totais();

// The voiding asterisks of a page that goes on: line, column, count.
struct TAsteriscos {
  int linha, coluna, quantidade;
};
const std::vector<TAsteriscos> kAsteriscos = {
    {47, 2, 10}, {47, 20, 10}, {47, 36, 10}, {47, 50, 10}, {47, 67, 10},
    {49, 2, 10}, {49, 20, 10}, {49, 36, 10}, {49, 50, 10}, {49, 67, 10},
    {52, 2, 20}, {52, 53, 10}, {52, 63, 2},  {52, 67, 10},
    {54, 2, 20}, {54, 44, 20}, {54, 63, 2},  {54, 67, 10},
    {56, 2, 2},  {56, 15, 2},  {56, 33, 2},  {56, 44, 2},  {56, 57, 2},  {56, 71, 2},
};

// A continued page: the service boxes struck out when the invoice has
// services, the number at the foot, the exit time on the repeated header.
const TAsteriscos kAsteriscosServicos[] = {{42, 70, 6}, {44, 70, 6}};
constexpr TPos kNumeroRodape = {69, 71};
constexpr TPos kHoraContinuacao = {19, 114};
// The services' boxes, 10 wide: the ISS rate, the ISS and the services' total.
constexpr TPos kCaixaAliquotaIss = {56, 144};
constexpr TPos kCaixaValorIss = {59, 144};
constexpr TPos kCaixaTotalServicos = {62, 144};
constexpr int kLarguraCaixaServicos = 10;
// The additional remarks: six lines of 70 from line 78.
constexpr TPos kAdicionais = {78, 12};
constexpr int kLarguraAdicionais = 70, kLinhasAdicionais = 6;

constexpr int kTitulos[4] = {59, 85, 113, 139};
// A title's three lines (number, due date, value), each 20 wide.
constexpr int kLinhaTituloNumero = 26, kLinhaTituloVencimento = 28, kLinhaTituloValor = 29;
constexpr int kLarguraTitulo = 20;
constexpr int kLimiteObservacoes = 20;
// The summary's heading once on line 80, its rows from line 79 (a second
// row over the heading).
const TPosResumoAvulsa kResumo = {.linha_antes = 78, .cfop = 93, .base = 97, .observacao = 111, .imposto = 129,
                                  .aliquota = 146, .cabecalho = {80, 92},
                                  .titulo = "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota"};
const TPosClassificacoesAvulsa kClassificacoes = {.linha = 85, .colunas = {91, 107, 123, 139}};

// The two areas: products from line 30 (26 on a continued page), ten lines
// a page, descriptions in pieces of 45; services from line 52, five passes a
// page, descriptions in pieces of 80.
const TPosDuasAreas kAreas = {
    .linha_produto = 30, .linha_produto_continuada = 26, .produtos = 10, .coluna_descricao = 16,
    .largura_primeira = 45, .largura_seguinte = 45, .pedacos_seguintes = 3, .linha_servico = 52, .passes = 5,
    .coluna_servico = 20, .largura_servico = 80, .avanca_ao_parar = false, .largura_contagem = 45};
constexpr int kColunaRetencao = 8;

// One invoice on its pages: the products and services in their two areas,
// page by page, then the remarks, the ISS block and the last page's blocks.
class TPaginasYaverin {
 public:
  TPaginasYaverin(TRDprint& impressora, const TQuery& nota, double numero, const std::vector<std::string>& observacoes)
      : impressora_(impressora), nota_(nota), numero_(numero), observacoes_(observacoes),
        fonte_(FonteDoDocumento(nota, numero)) {}

  void Imprime() {
    const double sequencial = nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat();
    produtos_ = AbreItens(kProdutos, sequencial);
    servicos_ = AbreItens(kServicos, sequencial);
    ImprimeCampos(impressora_, kCabecalho, fonte_);
    ImprimeTitulos(sequencial);
    int linha = ImprimeItens() + 1;
    for (const std::string& observacao : observacoes_) impressora_.Imp(linha++, 16, observacao);
    if (!servicos_->IsEmpty()) ImprimeIss(sequencial);
    ImprimeCampos(impressora_, kTotais, fonte_);
    ImprimeAdicionais();
    ImprimeResumoAvulsa(impressora_, kResumo, sequencial, "");
    ImprimeClassificacoesAvulsa(impressora_, kClassificacoes, sequencial, "");
  }

 private:
  static std::unique_ptr<TQuery> AbreItens(const char* texto, double sequencial) {
    auto itens = QueryDoLayout(texto);
    itens->ParamByName("SEQ_NOTA")->SetAsFloat(sequencial);
    itens->Open();
    return itens;
  }

  // The first four titles, each in its column on the title lines.
  void ImprimeTitulos(double sequencial) {
    auto titulos = QueryDoLayout(TextoTitulosNotaAvulsa(""));
    titulos->ParamByName("sequencial_nota_saida")->SetAsFloat(sequencial);
    titulos->Open();
    for (int coluna : kTitulos) {
      if (titulos->Eof()) break;
      impressora_.Imp(kLinhaTituloNumero, coluna,
                      AlinhaDireita(titulos->FieldByName("numero_titulo")->AsString(), kLarguraTitulo));
      impressora_.Imp(kLinhaTituloVencimento, coluna,
                      AlinhaDireita(titulos->FieldByName("data_vencimento")->AsString(), kLarguraTitulo));
      impressora_.Imp(kLinhaTituloValor, coluna,
                      AlinhaDireita(FormatFloat(kValor, titulos->FieldByName("VALOR")->AsFloat()), kLarguraTitulo));
      titulos->Next();
    }
  }

  // Both areas over their pages; returns the line after the last product.
  int ImprimeItens() {
    TFonteCampos fonte_produto = fonte_;
    fonte_produto.dados = produtos_.get();
    TFonteCampos fonte_servico = fonte_;
    fonte_servico.dados = servicos_.get();
    TPassosDuasAreas passos;
    passos.produto = [&](int linha) { ImprimeCampos(impressora_, kProduto, fonte_produto, linha); };
    passos.servico = [&](int linha) { ImprimeCampos(impressora_, kServico, fonte_servico, linha); };
    // The withheld income tax under the service's last description line:
    // the service's own amount.
    passos.retencao = [&](int linha) {
      const double irrf = servicos_->FieldByName("IRRF")->AsFloat();
      const double retido = servicos_->FieldByName("VALOR_TOTAL")->AsFloat() * irrf / 100;
      const std::string texto =
          "Imposto de Renda Retido na Fonte " + FormatFloat("#0", irrf) + "% : " + FormatFloat(kValor, retido);
      impressora_.ImpF(linha, kColunaRetencao, texto, Comp12);
    };
    passos.fecha_folha = [&] { FechaPagina(); };
    passos.abre_folha = [&] {
      ImprimeCampos(impressora_, kCabecalhoContinuacao, fonte_);
      impressora_.Imp(kHoraContinuacao.linha, kHoraContinuacao.coluna, FormatDateTime("hh:nn:ss", DataHoraServidor()));
    };
    TTransporteDuasAreas areas(impressora_, kAreas, *produtos_, *servicos_, std::move(passos));
    areas.Imprime();
    return areas.LinhaProduto();
  }

  // A full page: the voiding asterisks and the number at its foot.
  void FechaPagina() {
    if (!servicos_->IsEmpty())
      for (const TAsteriscos& a : kAsteriscosServicos)
        impressora_.Imp(a.linha, a.coluna, ReplicaCaractere('*', a.quantidade));
    for (const TAsteriscos& a : kAsteriscos) impressora_.Imp(a.linha, a.coluna, ReplicaCaractere('*', a.quantidade));
    impressora_.ImpF(kNumeroRodape.linha, kNumeroRodape.coluna, FormatFloat("000000", numero_), Expandido);
  }

  void ImprimeIss(double sequencial) {
    auto aliquota = QueryDoLayout(kAliquotaIss);
    aliquota->ParamByName("Sequencial")->SetAsFloat(sequencial);
    aliquota->Open();
    const auto caixa = [&](TPos pos, const char* mascara, double v) {
      impressora_.Imp(pos.linha, pos.coluna, CompletaEspacosEsquerda(FormatFloat(mascara, v), kLarguraCaixaServicos));
    };
    caixa(kCaixaAliquotaIss, "#0.0", aliquota->FieldByName("ALIQUOTA_ISS")->AsFloat());
    caixa(kCaixaTotalServicos, kValor, aliquota->FieldByName("VALOR_TOTAL_SERVICO")->AsFloat());
    auto valor = QueryDoLayout(kValorIss);
    valor->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsFloat(sequencial);
    valor->Open();
    caixa(kCaixaValorIss, kValor, valor->FieldByName("Valor_ISS")->AsFloat());
  }

  void ImprimeAdicionais() {
    const TField* adicionais = nota_.FieldByName("OBSERVACOES_ADICIONAIS");
    if (adicionais->IsNull()) return;
    int linha = kAdicionais.linha;
    for (const std::string& pedaco :
         PedacosDoTexto(JuntaLinhas(adicionais->AsString()), kLarguraAdicionais, kLinhasAdicionais))
      impressora_.Imp(linha++, kAdicionais.coluna, pedaco);
  }

  TRDprint& impressora_;
  const TQuery& nota_;
  double numero_;
  const std::vector<std::string>& observacoes_;
  TFonteCampos fonte_;
  std::unique_ptr<TQuery> produtos_, servicos_;
};

// Yaverin's invoices: the run's selection, each with the number it carries,
// written back once its page was printed.
class TNotasYaverin : public TSelecaoNotasAvulsas {
 public:
  explicit TNotasYaverin(const TEmpresasNotaAvulsa& empresas) : TSelecaoNotasAvulsas("", empresas) {}

  // The body remarks (two pieces of 133) and each ICMS-group remark (three),
  // counted before anything of the invoice is placed.
  bool ExcedeLimite() override {
    observacoes_ = PedacosDoTexto(JuntaLinhas(notas_->FieldByName("OBSERVACOES_CORPO")->AsString()), 133, 2);
    auto icms = QueryDoLayout(TextoObservacoesIcmsNotaAvulsa(""));
    icms->ParamByName("sequencial_nota")->SetAsFloat(Sequencial());
    icms->Open();
    for (; !icms->Eof(); icms->Next())
      for (const std::string& pedaco : PedacosDoTexto(JuntaLinhas(icms->FieldByName("OBSERVACAO")->AsString()), 133, 3))
        observacoes_.push_back(pedaco);
    return static_cast<int>(observacoes_.size()) > kLimiteObservacoes;
  }
  bool Grava(const TRDprint&) override { return notas_->FieldByName("SITUACAO")->AsString() != "I"; }
  TNumeroDocumento Numera(TNumerador&, bool) override {
    return {notas_->FieldByName("NOTA_SAIDA")->AsFloat(), TResultadoNumero::Numerado};
  }
  void ImprimePagina(TDocumentoEmImpressao& documento) override {
    TPaginasYaverin(documento.impressora, *notas_, documento.numero.numero, observacoes_).Imprime();
  }
  void GravaDocumento(const TNumeroDocumento& numero) override {
    GravaNotaAvulsa("", numero.numero, notas_->FieldByName("CODIGO_EMPRESA")->AsFloat(), Sequencial());
  }
  TGravacaoPendente Pendente(const TNumeroDocumento& numero) override {
    return {Sequencial(), notas_->FieldByName("CODIGO_EMPRESA")->AsFloat(), numero.numero};
  }
  void GravaPendentes(const std::vector<TGravacaoPendente>& gravacoes, bool) override {
    for (const TGravacaoPendente& g : gravacoes) GravaNotaAvulsa("", g.numero, g.empresa, g.chave);
  }

 private:
  double Sequencial() const { return notas_->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat(); }

  std::vector<std::string> observacoes_;
};

}  // namespace

void impressao_nota_avulsa_yaverin_entrega(TF_Nota_Avulsa* form, TRDprint* impressora,
                                           const TEmpresasNotaAvulsa& empresas) {
  TExecucaoImpressao execucao = ExecucaoNotasAvulsas(form, impressora);
  execucao.portao = form->PrintDialog1;
  execucao.setup = false;
  execucao.gravacao = TMomentoGravacao::AposPreview;
  execucao.recusa_saida = "A nota não foi impressa.";
  execucao.folha = kFolha;
  TNotasYaverin notas(empresas);
  ImprimeDocumentos(notas, execucao);
}

void impressao_nota_avulsa_yaverin(TF_Nota_Avulsa* form, TRDprint* impressora) {
  impressao_nota_avulsa_yaverin_entrega(form, impressora, {});
}
