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
#include "layouts/outgoing/dravenko_family.h"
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
const std::vector<TCampoNota> kCabecalho = {
    {"Exit mark", 3, 102, F::Literal, "XX"},
    {"Invoice number", 4, 147, F::NumeroNota, "", "000000", 0, Expandido},
    {"Invoice number (stub)", 85, 147, F::NumeroNota, "", "000000", 0, Expandido},
    {"Nature of operation", 10, 3, F::Corta, "DESCRICAO_NATUREZA_OPERACAO", "", 40, Comp17},
    {"Operation code", 10, 55, F::Cfop, "CODIGO_NATUREZA_OPERACAO"},
    {"Customer", 13, 3, F::Texto, "NOME_CLIENTE"},
    {"CNPJ or CPF", 13, 104, F::CgcCpf, "CGC_CLIENTE"},
    {"Issue date", 13, 150, F::Texto, "DATA_EMISSAO"},
    {"Address", 15, 3, F::Texto, "ENDERECO_CLIENTE"},
    {"District", 15, 90, F::Texto, "BAIRRO_CLIENTE"},
    {"Postal code", 15, 119, F::Texto, "CEP_CLIENTE"},
    {"Exit date", 15, 150, F::Texto, "DATA_SAIDA"},
    {"City", 17, 3, F::Texto, "CIDADE_CLIENTE"},
    {"Phone", 17, 64, F::Texto, "FONE_CLIENTE"},
    {"State", 17, 93, F::Texto, "UF_CLIENTE"},
    {"State registration", 17, 103, F::Inscricao, "INSCRICAO_ESTADUAL_CLIENTE"},
    {"Exit time", 17, 150, F::Texto, "HORA_SAIDA"},
};

const std::vector<TCampoNota> kItemProduto = {
    {"Product code", L, 2, F::Valor, "CODIGO_PRODUTO", "#######", 7},
    {"Description", L, 14, F::Corta, "DESCRICAO", "", 40},
    {"Quantity (when not 0)", L, 61, F::ValorNaoZero, "QUANTIDADE", "00#.###", 8},
    {"Classification", L, 71, F::Corta, "CODIGO_CLASSIFICACAO", "", 5},
    {"Tax situation", L, 79, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
    {"Unit", L, 89, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
    {"Unit price", L, 120, F::Valor, "VALOR_UNITARIO", kValor, 10},
    {"Item total", L, 140, F::Valor, "TOTAL_ITEM", kValor, 10},
};
const TCampoNota kPeso = {"Net weight", L, 100, F::Valor, "PESO_LIQUIDO", "#####.00", 10};
const TCampoNota kQuantidadeFaturada = {"Billed quantity", L, 100, F::Valor, "QUANTIDADE", "00#.###", 8};
const TCampoNota kAliquota = {"ICMS rate", L, 153, F::Valor, "ALIQUOTA_ICMS", "#0.0"};

const std::vector<TCampoNota> kTotais = {
    {"ICMS base", 57, 19, F::Valor, "BASE_ICMS", kValor},
    {"ICMS", 57, 50, F::Valor, "IMPOSTO_ICMS", kValor},
    {"ST base", 57, 85, F::Valor, "BASE_ICMS_SUBSTITUICAO", kValor},
    {"ST ICMS", 57, 115, F::Valor, "IMPOSTO_ICMS_SUBSTITUICAO", kValor},
    {"Products total", 57, 145, F::Valor, "TOTAL_PRODUTOS", kValor},
    {"Insurance", 59, 50, F::Literal, "0,00"},
    {"Other expenses", 59, 85, F::Valor, "DESPESAS_ACESSORIAS", kValor},
    {"IPI", 59, 115, F::Valor, "VALOR_TOTAL_IPI", kValor},
    {"Invoice total", 59, 145, F::Valor, "VALOR_TOTAL", kValor},
    {"Carrier", 63, 3, F::Texto, "RAZAO_SOCIAL_TRANSPORTADORA"},
    {"Freight payer", 63, 99, F::Texto, "TIPO_FRETE"},
    {"Plate", 63, 107, F::Texto, "PLACA_VEICULO", "", 0, Comp12},
    {"Carrier CNPJ", 63, 133, F::Texto, "CGC_TRANSPORTADORA"},
    {"Carrier address", 65, 3, F::Texto, "ENDERECO_TRANSPORTADORA"},
    {"Carrier city", 65, 96, F::Texto, "CIDADE_TRANSPORTADORA"},
    {"Carrier state", 65, 126, F::Texto, "UF_TRANSPORTADORA"},
    {"Carrier registration", 65, 133, F::Texto, "INSCRICAO_ESTADUAL_TRANSP"},
    {"Volumes (when not 0)", 67, 11, F::TextoNaoZero, "QUANTIDADE_VOLUMES"},
    {"Kind", 67, 23, F::Texto, "ESPECIE_VOLUMES"},
    {"Brand", 67, 55, F::Texto, "MARCA"},
    {"Gross weight", 67, 125, F::Valor, "PESO_BRUTO", "###.00", 10},
    {"Net weight", 67, 149, F::Valor, "PESO_LIQUIDO", "###.00", 10},
    {"Order", 70, 23, F::Texto, "NUMERO_PEDIDO", "", 0, 0, "Pedido No. - "},
    {"Stub total", 85, 108, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Valor Total: "},
};

// ImprimeAsteriscos: the fillers of the total boxes of a continued page.
struct TAsterisco {
  int linha, coluna;
  const char* texto;
};
const std::vector<TAsterisco> kAsteriscos = {
    {57, 19, "********"}, {57, 50, "********"}, {57, 85, "********"}, {57, 115, "********"},
    {57, 145, "********"}, {59, 19, "********"}, {59, 50, "********"}, {59, 85, "********"},
    {59, 115, "********"}, {59, 145, "********"}, {63, 2, "********"}, {63, 99, "*"},
    {63, 107, "********"}, {63, 133, "********"}, {65, 2, "********"}, {65, 96, "********"},
    {65, 126, "**"}, {65, 133, "********"}, {67, 5, "********"}, {67, 23, "********"},
    {67, 128, "********"}, {67, 151, "********"},
};

// The item area and its carry lines (VerificaTransporte): body lines 28 to
// 52 on the first page, the carried total on line 28 of the next ones.
TPosTransporte PosTransporte() {
  TPosTransporte pos;
  pos.primeira_linha = 28;
  pos.ultima_linha = 52;
  pos.linha_a_transportar = 53;
  pos.coluna_texto = 10;
  pos.a_transportar = "A TRANSPORTAR....           ";
  pos.de_transporte = "DE TRANSPORTE....           ";
  pos.mascara = "##,###,##0.00";
  pos.largura = 0;
  return pos;
}

const TPosResumo kResumo = {71, 87, 93, 110, 22, 125, 143};
const TPosPauta kPauta = {72, 3, 73, 77, 3, 24, 3, kEtiqueta, 8};
const TPosClassificacoes kClassificacoes = {76, {88, 104, 120, 136}, kEtiqueta, 4, 0};

const TVarianteNotaSaida& Variante() {
  static const TVarianteNotaSaida variante = [] {
    TVarianteNotaSaida v;
    v.layout = "impressao_nota_saida_dravenko_continuo";
    v.impressora = &TF_Nota_Faturada::RDprint;
    v.numeracao = TNumeracaoNota::Proxima;
    v.gravacao = TGravacaoNota::NotaC;
    v.guarda = TGuardaGravacao::NaoPreviewNaoImpressa;
    v.titulos_antes = true;
    v.botao_preview = true;
    v.pagina = {88, 165, Oito, S20cpp, true, true};
    return v;
  }();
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
  void ImprimeAsteriscos() {
    for (const TAsterisco& a : kAsteriscos) p_.Imp(a.linha, a.coluna, a.texto);
  }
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
    ++linha;
    p_.Imp(linha, 107, fatura.FieldByName("numero_titulo")->AsString());
    p_.Imp(linha, 130, fatura.FieldByName("data_vencimento")->AsString());
    p_.Imp(linha, 149, ValorAlinhado(kValor, fatura.FieldByName("valor")->AsFloat(), 10));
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
  if (suframa) {
    if (!nota_.cabecalho.FieldByName("SUFRAMA")->IsNull())
      p_.Imp(73, 3, "CADASTRO SUFRAMA Nº " + nota_.cabecalho.FieldByName("SUFRAMA")->AsString());
  } else if (!nota_.cabecalho.FieldByName("UF_CLIENTE")->AsString().empty()) {
    if (nota_.form.Q_Parametros->FieldByName("PERCENTUAL_BASE")->AsFloat() == 0)
      ImprimeResumo(nota_, kResumo);
    ImprimePautaFiscal(nota_, kPauta);
  }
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
