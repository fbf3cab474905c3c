// Layout Dravenko_Continuo: the firm's continuous invoice form, 88 lines by
// 165 columns at 8 lines per inch and 20 characters per inch, one print job
// per invoice. An invoice runs over as many pages as its body lines need:
// 25 on the first page, 24 on the next ones, with carry lines and asterisk
// fillers; no item limit. Companies 4 and 5 under the host's cursor go to the
// plant layouts. Numbering and write-back are the shared print sequence's.
#include <memory>
#include <vector>

#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/carry_lines.h"
#include "layouts/outgoing/dravenko_blocks.h"
#include "layouts/outgoing/layout_query.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/print/extenso.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";
const char* const kEtiqueta = "/*PRG#7780*/";

// The header of every page, with the number again at the stub line.
const std::vector<TCampoNota> kCabecalho = CamposCabecalho({
    .marca = {3, 102}, .numero = {4, 147}, .numero_canhoto = {85, 147}, .natureza = {10, 3},
    .cfop = {10, 55}, .cliente = {13, 3}, .cgc = {13, 104}, .emissao = {13, 150},
    .endereco = {15, 3}, .bairro = {15, 90}, .cep = {15, 119}, .saida = {15, 150},
    .cidade = {17, 3}, .fone = {17, 64}, .uf = {17, 93}, .inscricao = {17, 103}, .hora = {17, 150},
    .estilo_natureza = Comp17,
});

const std::vector<TCampoNota> kItemProduto = CamposProduto({2, 14, 61, 71, 79, 89, 120, 140, 8});
const TCampoNota kPeso = {"Net weight", L, 100, F::Valor, "PESO_LIQUIDO", "#####.00", 10};
const TCampoNota kQuantidadeFaturada = {"Billed quantity", L, 100, F::Valor, "QUANTIDADE", "00#.###", 8};
const TCampoNota kAliquota = {"ICMS rate", L, 153, F::Valor, "ALIQUOTA_ICMS", "#0.0"};

const std::vector<TCampoNota> kTotais = CamposTotais(
    {
        .base_icms = {57, 19}, .icms = {57, 50}, .base_st = {57, 85}, .icms_st = {57, 115},
        .produtos = {57, 145}, .seguro = {59, 50}, .despesas = {59, 85}, .ipi = {59, 115},
        .total = {59, 145}, .transportadora = {63, 3}, .frete = {63, 99}, .placa = {63, 107},
        .cgc_transp = {63, 133}, .endereco_transp = {65, 3}, .cidade_transp = {65, 96},
        .uf_transp = {65, 126}, .inscricao_transp = {65, 133}, .volumes = {67, 11},
        .especie = {67, 23}, .marca = {67, 55}, .peso_bruto = {67, 125}, .peso_liquido = {67, 149},
        .pedido = {70, 23}, .largura_pesos = 10,
    },
    {{"Stub total", 85, 108, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Valor Total: "}});

// ImprimeAsteriscos: the fillers of the total boxes of a continued page.
const std::vector<TCampoNota> kAsteriscos = CamposAsteriscos({
    .linhas = {57, 59, 63, 65, 67},
    .totais = {19, 50, 85, 115, 145},
    .totais2 = {19, 50, 85, 115, 145},
    .transportadora = {2, 99, 107, 133},
    .endereco = {2, 96, 126, 133},
    .volumes = {5, 23, 128, 151},
});

// The item area and its carry lines (VerificaTransporte): body lines 28 to
// 52 on the first page, the carried total on line 28 of the next ones.
TPosTransporte PosTransporte() { return PosTransporteContinuo(28, 52); }

const TPosResumo kResumo = {71, 87, 93, 110, 22, 125, 143};
const TPosPauta kPauta = {72, 3, 73, 77, 3, 24, 3, kEtiqueta, 8};
const TPosClassificacoes kClassificacoes = {76, {88, 104, 120, 136}, kEtiqueta, 4, 0};

const TVarianteNotaSaida& Variante() {
  static const TVarianteNotaSaida variante =
      VarianteDravenko("impressao_nota_saida_dravenko_continuo", 88, 165, Oito, 0);
  return variante;
}

// One invoice: its pages, the running total of the carry lines and the
// company's state (freight line).
class TNotaContinuo {
 public:
  TNotaContinuo(TNotaEmImpressao& nota, const std::string& uf_empresa)
      : nota_(nota), p_(nota.impressora), uf_empresa_(uf_empresa),
        transporte_(p_, PosTransporte(), 0, [this] { ImprimeCabecalho(); },
                    [this] { ImprimeAsteriscos(); }) {}

  void Imprime();

 private:
  void ImprimeCabecalho() { ImprimeCampos(p_, kCabecalho, nota_.Fonte()); }
  void ImprimeAsteriscos() { ImprimeCampos(p_, kAsteriscos, nota_.Fonte()); }
  // A body line: the next line of the item area, past a page break if need be.
  int LinhaCorpo() { return transporte_.ProximaLinha(total_); }
  void ImprimeExtenso();
  void ImprimeFaturas();
  void ImprimeItens(bool suframa);
  void ImprimeObservacoes();
  void ImprimeFrete();

  TNotaEmImpressao& nota_;
  TRDprint& p_;
  std::string uf_empresa_;
  TTransporteItens transporte_;
  double total_ = 0;
};

void TNotaContinuo::ImprimeExtenso() {
  auto extenso = std::make_unique<TExtenso>(&nota_.form);
  extenso->Value = nota_.cabecalho.FieldByName("VALOR_TOTAL")->AsFloat();
  nota_.form.ValorExtenso = AnsiUpperCase(extenso->Text());
  std::string resto = nota_.form.ValorExtenso;
  for (int linha = 19; !Trim(resto).empty();) {
    ++linha;
    p_.Imp(linha, 17, LimpaTextoImpressao(Copy(resto, 1, 80)));
    resto = Copy(resto, 81, static_cast<int>(resto.size()));
  }
}

void TNotaContinuo::ImprimeFaturas() {
  TQuery& fatura = *nota_.form.Q_Fatura;
  AbreDaNota(fatura, "Sequencial_Nota_Saida", nota_.SequencialNota());
  int linha = 20;
  for (fatura.First(); !fatura.Eof() && linha <= 23; fatura.Next()) {
    ImprimeLinhaTitulo(nota_, ++linha, 107, 130, 149);
  }
  fatura.Close();
}

void TNotaContinuo::ImprimeItens(bool suframa) {
  TQuery& itens = *nota_.form.Q_Item_Nota;
  AbreItensFrig(nota_);
  TFonteCampos fonte{&itens, nota_.Numero(), ""};
  for (itens.First(); !itens.Eof(); itens.Next()) {
    int linha = LinhaCorpo();
    if (!itens.FieldByName("CODIGO_PRODUTO")->IsNull()) {
      ImprimeCampos(p_, kItemProduto, fonte, linha);
      ImprimeCampos(p_, {itens.FieldByName("CODIGO_UNIDADE_MEDIDA_FATURAM")->IsNull() ? kPeso
                                                                                   : kQuantidadeFaturada},
                    fonte, linha);
      if (!suframa) ImprimeCampos(p_, {kAliquota}, fonte, linha);
      total_ += itens.FieldByName("TOTAL_ITEM")->AsFloat();
    } else if (itens.FieldByName("OBSERVACAO_CORPO")->IsNull()) {
      p_.Imp(linha, 14, Copy(itens.FieldByName("DESCRICAO")->AsString(), 1, 50));
      const double total = itens.FieldByName("TOTAL_ITEM")->AsFloat();
      if (total > 0) p_.Imp(linha, 140, CompletaEspacosEsquerda(FormatFloat(kValor, total), 10));
      total_ += total;
    } else {
      // ImprimeTextoCorpo: every piece after the first is a body line of its own.
      std::string resto = LimpaTextoImpressao(itens.FieldByName("OBSERVACAO_CORPO")->AsString());
      std::erase(resto, '\n');
      for (size_t cr; (cr = resto.find('\r')) != std::string::npos;) {
        p_.Imp(linha, 11, resto.substr(0, cr));
        resto.erase(0, cr + 1);
        if (!resto.empty()) linha = LinhaCorpo();
      }
      if (!resto.empty()) p_.Imp(linha, 11, resto);
      const double desconto = itens.FieldByName("DESCONTO_SUFRAMA")->AsFloat();
      if (desconto != 0) p_.Imp(linha, 140, CompletaEspacosEsquerda(FormatFloat(kValor, desconto), 10));
    }
  }
}

void TNotaContinuo::ImprimeObservacoes() {
  AplicaRegraObservacao(nota_.form);
  TQuery& observacao = *nota_.form.Q_Observacao;
  AbreDaNota(observacao, "sequencial_nota_saida", nota_.SequencialNota());
  for (observacao.First(); !observacao.Eof(); observacao.Next()) {
    std::string resto = JuntaLinhas(observacao.FieldByName("OBSERVACAO")->AsString());
    while (!Trim(resto).empty()) {
      p_.Imp(LinhaCorpo(), 14, Copy(resto, 1, 143));
      resto = Copy(resto, 144, static_cast<int>(resto.size()));
    }
  }
  observacao.Close();
}

void TNotaContinuo::ImprimeFrete() {
  AbreParametrosEFrete(nota_);
  const double frete = nota_.cabecalho.FieldByName("FRETE")->AsFloat();
  if (!(frete > 0)) return;
  const int linha = LinhaCorpo();
  if (uf_empresa_ != "MS") {
    p_.Imp(linha, 11, TextoFrete(frete));
    return;
  }
  const TQuery& q_frete = *nota_.form.Q_Frete;
  const double aliquota = q_frete.IsEmpty() ? 0 : q_frete.FieldByName("ALIQUOTA_ICMS")->AsFloat();
  p_.Imp(linha, 11, "Base Cálculo FRETE:");
  p_.Imp(linha, 30, ValorAlinhado("#,###,##0.00", frete, 9));
  p_.Imp(linha, 42, "Valor ICMS Frete:");
  p_.Imp(linha, 58, ValorAlinhado("##,##0.00", frete * aliquota / 100, 9));
  p_.Imp(linha, 67, " Aliq:");
  p_.Imp(linha, 74, FormatFloat("##0.00", aliquota));
}

void TNotaContinuo::Imprime() {
  ImprimeCabecalho();
  const bool suframa = FlagSuframa(nota_.cabecalho);
  ImprimeExtenso();
  ImprimeFaturas();
  ImprimeItens(suframa);
  ImprimeObservacoes();
  ImprimeFrete();

  // The last page: totals, carrier, plant, SUFRAMA or tax blocks, stub.
  const TFonteCampos fonte = nota_.Fonte();
  ImprimeCampos(p_, kTotais, fonte);
  p_.Imp(59, 19, TextoCaixaFrete(nota_));
  p_.Imp(85, 40, Copy("Cliente: " + nota_.cabecalho.FieldByName("NOME_CLIENTE")->AsString(), 1, 60));
  const std::string planta = TextoPlanta(nota_.form);
  if (!planta.empty()) p_.Imp(71, 3, planta);
  ImprimeSuframaOuResumo(nota_, suframa, {73, 3}, kResumo, kPauta);
  ImprimeClassificacoes(nota_, kClassificacoes);
  ImprimeMotorista(nota_, 78, 2, 80, kEtiqueta);
}

// The state of the company of the invoice under the host's cursor.
std::string UfEmpresaSobCursor(TF_Nota_Faturada& form) {
  TQuery& cursor = *form.Q_Nota_Fiscal;
  if (!cursor.Active() || cursor.IsEmpty()) return {};
  auto query = QueryDoLayout(
      " SELECT /*PRG#6197*/ ns.codigo_empresa, e.uf\n"
      "   FROM korva_mat.nota_saida ns, korva_fis.empresa e\n"
      "  WHERE ns.sequencial_nota_saida = :nota_saida\n"
      "    AND e.codigo_empresa = ns.codigo_empresa");
  query->ParamByName("nota_saida")->SetValue(cursor.FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value());
  query->Open();
  return query->IsEmpty() ? std::string() : query->FieldByName("uf")->AsString();
}

}  // namespace

void impressao_nota_saida_dravenko_continuo(TF_Nota_Faturada* form) {
  EntregaPorEmpresa(*form, {{4, &impressao_nota_saida_dravenko_lemmadi},
                            {5, &impressao_nota_saida_dravenko_parvik}});
  const std::string uf_empresa = UfEmpresaSobCursor(*form);
  ImprimeNotasSaida(*form, Variante(),
                    [&uf_empresa](TNotaEmImpressao& nota) { TNotaContinuo(nota, uf_empresa).Imprime(); });
}
