// Layout Mervanti: the firm's wide form on RDprint, set to the host's design
// page (72 lines of 170 columns at 20 cpi) rather than whatever another
// layout left, the print dialog first, one job for the selection, the
// company's next number under the counter's lock (or the running start
// number), Q_Atualiza_NotaC with series and kind for every invoice numbered
// here (one printed before keeps its number). IPI columns by the sales
// parameters, the promotional-discount block, the ICMS block by the base
// percentage, and the firm's closing lines.
#include <iterator>
#include <limits>
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/print_fields.h"
#include "layouts/outgoing/outgoing_invoice_steps.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "layouts/outgoing/outgoing_print_sequence.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";
const char* const kValorIcms = "#,###,##0.00";
// The firm's export and logistics company, answerable for the freight ICMS.
const char* const kResponsavelIcms = "RESPONSAVEL PELO ICMS - MERVANTI EXPORTACAO E LOGISTICA LTDA";

// The invoice's number stands again at the foot, printed last.
const TCampoNota kNumero = {"Invoice number", 7, 148, F::NumeroNota, "", "000000", 0, Expandido};
const TCampoNota kNumeroRodape = {"Invoice number (foot)", 68, 107, F::NumeroNota, "", "000000", 0, Expandido};

const std::vector<TCampoNota> kCabecalho = {
    kNumero,
    {"Nature", 14, 5, F::Corta, "DESCRICAO_NATUREZA_OPERACAO", "", 40, Comp17},
    {"Nature code", 14, 48, F::Texto, "CODIGO_NATUREZA_OPERACAO"},
    {"Customer", 17, 5, F::Texto, "NOME_CLIENTE"},
    {"Issue date", 17, 150, F::Texto, "DATA_EMISSAO"},
    {"Address", 19, 5, F::Texto, "ENDERECO_CLIENTE"},
    {"District", 19, 85, F::Texto, "BAIRRO_CLIENTE"},
    {"Postal code", 19, 128, F::Texto, "CEP_CLIENTE"},
    {"Exit date", 19, 150, F::Texto, "DATA_SAIDA"},
    {"City", 21, 5, F::Texto, "CIDADE_CLIENTE"},
    {"Phone", 21, 70, F::Texto, "FONE_CLIENTE"},
    {"State", 21, 98, F::Texto, "UF_CLIENTE"},
};
// Header places whose text the steps choose.
const TPos kMarcaTipoNota = {8, 105};  // "XX" for note kinds 1 and 3
const TPos kCgc = {17, 115};           // CNPJ for a company, else CPF
const TPos kInscricao = {21, 120};     // "ISENTO" but for a company
const TPos kSelo = {24, 9};
const std::vector<TCampoNota> kTituloItens = {{"NCM heading", 26, 65, F::Literal, "NCM"}};

// Item rows, one a row of the item query, from this line.
constexpr int kPrimeiraLinhaItem = 28;
// The columns that the IPI set moves: the item columns and the totals'
// substitution ICMS and IPI amounts.
struct TColunasIpi {
  int peso, cst, unidade, quantidade, unitario, total, icms, ipi, valor_ipi;
  int icms_st_e_ipi;
};
constexpr TColunasIpi kSemIpi = {77, 92, 97, 105, 121, 147, 159, 0, 0, 120};
constexpr TColunasIpi kComIpi = {70, 86, 92, 95, 103, 127, 142, 148, 154, 116};
constexpr int kColunaNcm = 60;  // the item's NCM, right-aligned in 8

std::vector<TCampoNota> CamposItem(const TColunasIpi& c) {
  std::vector<TCampoNota> campos = {
      {"Product code", L, 5, F::Valor, "CODIGO_PRODUTO", "#######", 7},
      {"Description", L, 15, F::Corta, "DESCRICAO", "", 40},
      {"Net weight", L, c.peso, F::Valor, "PESO_LIQUIDO", "#,###,###.000", 12},
      {"Tax situation", L, c.cst, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
      {"Unit", L, c.unidade, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
      {"Quantity", L, c.quantidade, F::Valor, "QUANTIDADE", "00#.###", 7},
      {"Unit price", L, c.unitario, F::Valor, "VALOR_UNITARIO", kValor, 10},
      {"Item total", L, c.total, F::Valor, "TOTAL_ITEM", kValor, 10},
      {"ICMS rate", L, c.icms, F::Valor, "ALIQUOTA_ICMS", "##0.00"},
  };
  if (c.ipi != 0) {
    campos.push_back({"IPI rate", L, c.ipi, F::Valor, "ALIQUOTA_IPI", "##0.00"});
    campos.push_back({"IPI amount", L, c.valor_ipi, F::Valor, "VALOR_IPI", "##0.00", 8});
  }
  return campos;
}

// The lines under the items by the invoice's count of item rows: where the
// promotional-discount block starts and where the observations start.
constexpr int kAposDesconto = 0;  // where the discount block ended (after the items when none)
struct TLinhasPorItens {
  int ate_itens;  // for a count up to this
  int desconto;
  int observacoes;
};
const TLinhasPorItens kLinhasPorItens[] = {
    {.ate_itens = 9, .desconto = 35, .observacoes = 39},
    {.ate_itens = 10, .desconto = 38, .observacoes = kAposDesconto},
    {.ate_itens = 12, .desconto = 36, .observacoes = 39},
    {.ate_itens = std::numeric_limits<int>::max(), .desconto = 37, .observacoes = 41},
};
const TLinhasPorItens& LinhasPorItens(int itens) {
  const TLinhasPorItens* linhas = std::begin(kLinhasPorItens);
  while (itens > linhas->ate_itens) ++linhas;
  return *linhas;
}
// The discount block's lines: subtotal, discount, a dotted line, total.
struct TColunasDesconto {
  int rotulo, valor;
};
constexpr TColunasDesconto kDesconto = {.rotulo = 121, .valor = 147};

// Observation pieces: the invoice's body text, then each ICMS observation.
struct TPosObservacoes {
  int coluna, tamanho_corpo, tamanho_observacao, pedacos;
};
constexpr TPosObservacoes kObservacoes = {.coluna = 9, .tamanho_corpo = 150, .tamanho_observacao = 139, .pedacos = 3};

const std::vector<TCampoNota> kTransporte = {
    {"Observations", 43, 45, F::Texto, "OBSERVACOES", "", 0, 0, "", "", "OBSERVACOES"},
    {"Substitution base", 45, 85, F::Valor, "BASE_ICMS_SUBSTITUICAO", kValor},
    {"Products total", 45, 148, F::Valor, "TOTAL_PRODUTOS", kValor},
    {"Insurance", 47, 60, F::Literal, "0,00"},
    {"Other expenses", 47, 85, F::Valor, "DESPESAS_ACESSORIAS", kValor},
    {"Invoice total", 47, 148, F::Valor, "VALOR_TOTAL", kValor},
    {"Carrier", 50, 9, F::Texto, "RAZAO_SOCIAL_TRANSPORTADORA"},
    {"Freight type", 50, 94, F::Texto, "TIPO_FRETE"},
    {"Carrier tax number", 50, 138, F::Texto, "CGC_TRANSPORTADORA"},
    {"Carrier address", 52, 9, F::Texto, "ENDERECO_TRANSPORTADORA"},
    {"Carrier city", 52, 79, F::Texto, "CIDADE_TRANSPORTADORA"},
    {"Carrier state", 52, 124, F::Texto, "UF_TRANSPORTADORA"},
    {"Carrier registration", 52, 138, F::Texto, "INSCRICAO_ESTADUAL_TRANSP"},
    {"Volumes", 54, 20, F::Texto, "QUANTIDADE_VOLUMES"},
    {"Gross weight", 54, 130, F::Valor, "PESO_BRUTO", "###.000"},
    {"Plate", 50, 103, F::Texto, "PLACA_VEICULO", "", 0, Comp12},
};
// Totals whose text the steps choose; the substitution ICMS and the IPI
// total stand on these lines at the IPI set's column.
const TPos kBaseIcms = {45, 26};
const TPos kIcms = {45, 60};
const TPos kFrete = {47, 26};
constexpr int kLinhaIcmsSubstituicao = 45;
constexpr int kLinhaTotalIpi = 47;
const TPos kEspecie = {54, 34};     // "DIVERSOS" when blank
const TPos kPesoLiquido = {54, 152};

// The ICMS block: its first line and column; the freight lines of an
// invoice on a reduced base, or the tax summary and the freight line.
constexpr int kLinhaIcms = 57;
constexpr int kColunaIcms = 10;
const TPosResumo kResumo = {.linha_antes = kLinhaIcms, .cfop = 10, .base = 19, .observacao = 32,
                            .largura_observacao = 22, .imposto = 57, .aliquota = 74};
struct TPosFreteIcms {
  int rotulo_base, base, rotulo_icms, icms, rotulo_aliquota, aliquota;
};
constexpr TPosFreteIcms kFreteIcms = {.rotulo_base = 10, .base = 30, .rotulo_icms = 42, .icms = 58,
                                      .rotulo_aliquota = 67, .aliquota = 74};
// The closing lines after the ICMS block, then the order line.
constexpr int kColunaFechamento = 10;
struct TColunasPedido {
  int numero, regiao, data;
};
constexpr TColunasPedido kPedido = {.numero = 10, .regiao = 33, .data = 38};
const TPos kPedidoEmpresa60 = {69, 115};  // company 60 repeats the order's number

std::string Texto(const TQuery& q, const char* campo) { return q.FieldByName(campo)->AsString(); }
double Numero(const TQuery& q, const char* campo) { return q.IsEmpty() ? 0.0 : q.FieldByName(campo)->AsFloat(); }
std::string Alinhado(const char* mascara, double valor, int largura) {
  return ValorAlinhado(mascara, valor, largura);
}

class TPaginaMervanti {
 public:
  TPaginaMervanti(TNotaEmImpressao& nota, const std::string& calculo)
      : nota_(nota), q_(nota.cabecalho), p_(nota.impressora), calculo_(calculo) {}

  void Imprime() {
    // Q_Parametros as it stands: the host's for the first invoice, then ours.
    const TQuery& parametros = *nota_.form.Q_Parametros;
    ipi_ = Numero(parametros, "IMPRIME_IPI_NOTA") == 1;
    ramo_soap_ = RamoAtividadeEmpresa(Numero(q_, "CODIGO_EMPRESA")) == "SOAP";
    Cabecalho(parametros);
    const int itens = Itens();
    const TLinhasPorItens& linhas = LinhasPorItens(itens);
    const int apos_desconto = Desconto(linhas.desconto, itens);
    Observacoes(linhas.observacoes == kAposDesconto ? apos_desconto : linhas.observacoes);
    AbreParametrosEFrete(nota_);
    AbreDaNota(*nota_.form.Q_PesoNota, "SEQUENCIAL_NOTA_SAIDA", nota_.SequencialNota());
    TQuery& empresa = *nota_.form.Q_PesquisaEmpresa;
    empresa.Close();
    empresa.ParamByName("sequencial_nota_saida")->SetAsFloat(nota_.SequencialNota());
    empresa.Open();
    Totais();
    Fechamento(BlocoIcms());
    if (Numero(q_, "CODIGO_EMPRESA") == 60)
      p_.Imp(kPedidoEmpresa60.linha, kPedidoEmpresa60.coluna, "Pedido No. - " + Texto(q_, "NUMERO_PEDIDO"));
    ImprimeCampos(p_, {kNumeroRodape}, nota_.Fonte());
  }

 private:
  void Cabecalho(const TQuery& parametros) {
    ImprimeCampos(p_, kCabecalho, nota_.Fonte());
    const double tipo_nota = Numero(parametros, "imprime_tipo_nota");
    if (tipo_nota == 1 || tipo_nota == 3) p_.Imp(kMarcaTipoNota.linha, kMarcaTipoNota.coluna, "XX");
    p_.Imp(kCgc.linha, kCgc.coluna,
           FormataCgcCpf(Texto(q_, "TIPO_PESSOA") == "J" ? "J" : "F", Texto(q_, "CGC_CLIENTE")));
    p_.Imp(kInscricao.linha, kInscricao.coluna,
           Texto(q_, "TIPO_PESSOA") != "J" ? std::string("ISENTO") : Texto(q_, "INSCRICAO_ESTADUAL_CLIENTE"));
    if (Numero(parametros, "utiliza_selo_fiscal") == 1)
      p_.Imp(kSelo.linha, kSelo.coluna, "ESTA NF ACOMPANHA SELO FISCAL N. " + Texto(q_, "SELO_FISCAL"));
  }

  // One line per item row; a text row of the item query (no product) keeps
  // its line blank. Returns the count of rows.
  int Itens() {
    TQuery& itens = *nota_.form.Q_Item_Nota;
    itens.Close();
    const std::string calculo = UpperCase(Trim(calculo_));
    if (calculo == "METODO_C" || calculo == "METODO_F") itens.SQL().Assign(nota_.form.Q_Item_Nota_MetodoC->SQL());
    AbreDaNota(itens, "sequencial_nota_saida", nota_.SequencialNota());
    ImprimeCampos(p_, kTituloItens, nota_.Fonte());
    const std::vector<TCampoNota> campos = CamposItem(ipi_ ? kComIpi : kSemIpi);
    TFonteCampos fonte{&itens, nota_.Numero(), ""};
    int contagem = 0;
    for (itens.First(); !itens.Eof(); itens.Next(), ++contagem) {
      if (itens.FieldByName("CODIGO_PRODUTO")->IsNull()) continue;
      const int linha = kPrimeiraLinhaItem + contagem;
      ImprimeCampos(p_, campos, fonte, linha);
      p_.Imp(linha, kColunaNcm, AlinhaDireita(Texto(itens, "CODIGO_NCM"), 8));
    }
    if (!itens.IsEmpty()) itens.Last();
    return contagem;
  }

  // The promotional-discount block from `linha`; returns the line it ended
  // on (the line after the items when there is none).
  int Desconto(int linha, int itens) {
    const double desconto = Numero(q_, "DESCONTO_PROMOCIONAL");
    if (desconto <= 0) return kPrimeiraLinhaItem + itens;
    const double produtos = Numero(q_, "TOTAL_PRODUTOS");
    p_.Imp(linha, kDesconto.rotulo, "SUBTOTAL.........: ");
    p_.Imp(linha, kDesconto.valor, Alinhado(kValor, produtos, 10));
    ++linha;
    p_.Imp(linha, kDesconto.rotulo, "DESCONTO (" + FormatFloat("##0.00", desconto) + "%) :");
    p_.Imp(linha, kDesconto.valor, Alinhado(kValor, desconto * produtos / 100, 10));
    ++linha;
    p_.Imp(linha, kDesconto.valor, "................. ");
    ++linha;
    p_.Imp(linha, kDesconto.rotulo, "VALOR TOTAL......: ");
    p_.Imp(linha, kDesconto.valor, Alinhado(kValor, Numero(q_, "VALOR_TOTAL"), 10));
    return linha;
  }

  void Observacoes(int linha) {
    AplicaRegraObservacao(nota_.form);
    TQuery& observacao = *nota_.form.Q_Observacao;
    AbreDaNota(observacao, "sequencial_nota_saida", nota_.SequencialNota());
    const auto imprime = [&](const TField* texto, int tamanho) {
      if (texto->IsNull()) return;
      for (const std::string& pedaco : PedacosDoTexto(JuntaLinhas(texto->AsString()), tamanho, kObservacoes.pedacos))
        p_.Imp(linha++, kObservacoes.coluna, pedaco);
    };
    imprime(q_.FieldByName("OBSERVACOES_CORPO"), kObservacoes.tamanho_corpo);
    for (observacao.First(); !observacao.Eof(); observacao.Next())
      imprime(observacao.FieldByName("observacao"), kObservacoes.tamanho_observacao);
    observacao.Close();
  }

  void Totais() {
    ImprimeCampos(p_, kTransporte, nota_.Fonte());
    const bool substituicao = Numero(q_, "BASE_ICMS_SUBSTITUICAO") > 0 && !ramo_soap_;
    p_.Imp(kBaseIcms.linha, kBaseIcms.coluna,
           substituicao ? std::string("0,00") : FormatFloat(kValor, Numero(q_, "BASE_ICMS")));
    p_.Imp(kIcms.linha, kIcms.coluna,
           !substituicao && Numero(q_, "DESTACA_ICMS") == 1 ? FormatFloat(kValor, Numero(q_, "IMPOSTO_ICMS"))
                                                           : std::string("0,00"));
    const int coluna_ipi = (ipi_ ? kComIpi : kSemIpi).icms_st_e_ipi;
    p_.Imp(kLinhaIcmsSubstituicao, coluna_ipi, FormatFloat(kValor, Numero(q_, "IMPOSTO_ICMS_SUBSTITUICAO")));
    p_.Imp(kFrete.linha, kFrete.coluna,
           Numero(q_, "CATEGORIA_SEROSA") == 1 ? FormatFloat(kValor, Numero(q_, "FRETE")) : std::string("0,00"));
    p_.Imp(kLinhaTotalIpi, coluna_ipi, FormatFloat(kValor, Numero(q_, "VALOR_TOTAL_IPI")));
    const std::string especie = Texto(q_, "ESPECIE_VOLUMES");
    p_.Imp(kEspecie.linha, kEspecie.coluna, Trim(especie).empty() ? std::string("DIVERSOS") : especie);
    double peso_liquido = Numero(*nota_.form.Q_PesoNota, "peso_liquido");
    if (peso_liquido <= 0) peso_liquido = Numero(q_, "PESO_LIQUIDO");
    p_.Imp(kPesoLiquido.linha, kPesoLiquido.coluna, FormatFloat("###.000", peso_liquido));
  }

  // The ICMS block from kLinhaIcms; returns the last line it took (the line
  // before it: none).
  int BlocoIcms() {
    const TQuery& parametros = *nota_.form.Q_Parametros;
    const double percentual = Numero(parametros, "PERCENTUAL_BASE");
    const bool imprime_frete = Numero(parametros, "imprime_frete_nota") == 1;
    const bool serosa = Numero(q_, "CATEGORIA_SEROSA") == 1;
    const double frete = Numero(q_, "FRETE");
    const double aliquota_frete = Numero(*nota_.form.Q_Frete, "ALIQUOTA_ICMS");
    int linha = kLinhaIcms;
    if (percentual > 0) {
      if (!imprime_frete) return kLinhaIcms - 1;
      p_.Imp(linha, kColunaIcms, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
      p_.Imp(++linha, kColunaIcms, "VALOR DA PRESTACAO R$        " + Alinhado(kValorIcms, frete, 12));
      const TQuery& empresa = *nota_.form.Q_PesquisaEmpresa;
      if (Texto(empresa, "uf_empresa") != Texto(empresa, "uf_nota")) {
        const double base = percentual * frete / 100;
        p_.Imp(++linha, kColunaIcms, "BASE DE CALCULO    R$        " + Alinhado(kValorIcms, base, 12));
        p_.Imp(++linha, kColunaIcms,
               "ICMS A SER RETIDO  R$        " + Alinhado(kValorIcms, aliquota_frete * base / 100, 12));
      }
      const TQuery& cursor = *nota_.form.Q_Nota_Fiscal;
      const bool fob = cursor.Active() && !cursor.IsEmpty() && Texto(cursor, "tipo_frete") == "F";
      p_.Imp(++linha, kColunaIcms, fob ? std::string(" ") : std::string(kResponsavelIcms));
      return linha;
    }
    if (percentual < 0) return kLinhaIcms - 1;
    p_.Imp(linha, kColunaIcms, "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota");
    const bool como_esta = (!imprime_frete && !serosa) || (Numero(q_, "CALCULA_ICMS_SOBRE_FRETE") == 0 && serosa);
    const double icms_frete = aliquota_frete * frete / 100;
    TQuery& resumo = *nota_.form.Q_Resumo;
    AbreDaNota(resumo, "Sequencial_nota_saida", nota_.SequencialNota());
    for (resumo.First(); !resumo.Eof(); resumo.Next()) {
      ++linha;
      const double base = Numero(resumo, "BASE_CALCULO") - (como_esta ? 0 : frete);
      const double imposto = Numero(resumo, "IMPOSTO_DEBITADO") - (como_esta ? 0 : icms_frete);
      p_.Imp(linha, kResumo.cfop, AlinhaDireita(Texto(resumo, "CODIGO_NATUREZA_OPERACAO"), 7));
      p_.Imp(linha, kResumo.base, Alinhado(kValorIcms, base, 12));
      p_.Imp(linha, kResumo.observacao, AlinhaEsquerda(Texto(resumo, "OBSERVACAO"), kResumo.largura_observacao));
      p_.Imp(linha, kResumo.imposto, Alinhado(kValorIcms, imposto, 12));
      p_.Imp(linha, kResumo.aliquota, FormatFloat("##0.00", Numero(resumo, "Aliquota")));
    }
    resumo.Close();
    if (!imprime_frete && !serosa) return linha;
    ++linha;
    const std::string rotulo_icms = "Valor ICMS Frete:";
    p_.Imp(linha, kFreteIcms.rotulo_base, "Base Cálculo FRETE:");
    p_.Imp(linha, kFreteIcms.base, Alinhado("##,##0.00", frete, 9));
    p_.Imp(linha, kFreteIcms.rotulo_icms, rotulo_icms);
    ImprimeAlinhadoAposTexto(p_, linha, kFreteIcms.icms, 9, kFreteIcms.rotulo_icms + Length(rotulo_icms),
                             FormatFloat("##,##0.00", icms_frete));
    p_.Imp(linha, kFreteIcms.rotulo_aliquota, " Aliq:");
    p_.Imp(linha, kFreteIcms.aliquota, FormatFloat("##0.00", aliquota_frete));
    return linha;
  }

  // The closing lines below the ICMS block.
  void Fechamento(int linha) {
    if (Numero(q_, "CODIGO_EMPRESA") == 6) {
      auto soma = QueryDoLayout(
          "SELECT SUM(T.BASE_CALCULO) BASE, SUM(T.VALOR) IMPOSTO\n"
          "  FROM KORVA_FIS.TRIBUTACAO_SAIDA T, KORVA_MAT.NOTA_SAIDA N\n"
          " WHERE T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
          "   AND T.ID_TIPO_TRIBUTO = 1\n"
          "   AND N.CODIGO_EMPRESA = 6\n"
          "   AND N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
          "HAVING SUM(T.VALOR) > 0");
      soma->ParamByName("sequencial_nota_saida")->SetAsFloat(nota_.SequencialNota());
      soma->Open();
      if (!soma->IsEmpty())
        p_.Imp(++linha, kColunaFechamento,
               "BASE ICMS(R$ " + FormatFloat("##,###,##0.00", soma->FieldByName("BASE")->AsFloat()) + ")");
    }
    if (ramo_soap_) {
      p_.Imp(++linha, kColunaFechamento, "O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS");
      p_.Imp(++linha, kColunaFechamento, "COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278");
      p_.Imp(++linha, kColunaFechamento, "DO RICMS.");
    }
    p_.Imp(++linha, kColunaFechamento, "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
    ++linha;
    p_.Imp(linha, kPedido.numero, "Pedido No. - " + Texto(q_, "NUMERO_PEDIDO"));
    p_.Imp(linha, kPedido.regiao, " - " + Texto(q_, "SEQUENCIAL_REGIAO_VENDA"));
    p_.Imp(linha, kPedido.data, " - " + Texto(q_, "DATA_PEDIDO"));
  }

  TNotaEmImpressao& nota_;
  TQuery& q_;
  TRDprint& p_;
  std::string calculo_;
  bool ipi_ = false;
  bool ramo_soap_ = false;
};

const TVarianteNotaSaida& Variante() {
  static const TVarianteNotaSaida variante = [] {
    TVarianteNotaSaida v;
    v.layout = "impressao_nota_saida_mervanti";
    v.impressora = &TF_Nota_Faturada::RDprint;
    v.selecao = TSelecaoNotas::Tabela;
    v.numeracao = TNumeracaoNota::Proxima;
    v.gravacao = TGravacaoNota::NotaC;
    v.guarda = TGuardaGravacao::Sempre;
    v.portao = true;
    v.relatorio_por_nota = false;
    v.mostra_setup = false;
    // The host's design page: what this form needs, whatever layout ran before.
    v.pagina = {.linhas = 72, .colunas = 170, .lpp = Seis, .pitch = S20cpp};
    return v;
  }();
  return variante;
}

}  // namespace

void impressao_nota_saida_mervanti(TF_Nota_Faturada* form) {
  const Variant valor = PegaConfiguracao("calculo_faturamento");
  const std::string calculo = valor.IsNull() ? std::string() : valor.AsString();
  ImprimeNotasSaida(*form, Variante(),
                    [&](TNotaEmImpressao& nota) { TPaginaMervanti(nota, calculo).Imprime(); });
}
