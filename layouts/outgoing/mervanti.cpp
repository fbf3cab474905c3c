// Layout Mervanti: the firm's wide form on RDprint, set to the host's design
// page (72 lines of 170 columns at 20 cpi) rather than whatever another
// layout left, the print dialog first, one job for the selection, the
// company's next number under the counter's lock (or the running start
// number), Q_Atualiza_NotaC with series and kind for every invoice numbered
// here (one printed before keeps its number). IPI columns by the sales
// parameters, the promotional-discount block, the ICMS block by the base
// percentage, and the firm's closing lines.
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

const std::vector<TCampoNota> kCabecalho = {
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

// Item columns without and with the IPI columns.
struct TColunasItem {
  int peso, cst, unidade, quantidade, unitario, total, icms, ipi, valor_ipi;
};
constexpr TColunasItem kSemIpi = {77, 92, 97, 105, 121, 147, 159, 0, 0};
constexpr TColunasItem kComIpi = {70, 86, 92, 95, 103, 127, 142, 148, 154};

std::vector<TCampoNota> CamposItem(const TColunasItem& c) {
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
  if (c.ipi != 0) campos.push_back({"IPI rate", L, c.ipi, F::Valor, "ALIQUOTA_IPI", "##0.00"});
  return campos;
}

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
};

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
    int linha = Desconto(itens);
    linha = itens < 10 || itens == 11 || itens == 12 ? 39 : itens == 10 ? linha : 41;
    Observacoes(linha);
    AbreParametrosEFrete(nota_);
    AbreDaNota(*nota_.form.Q_PesoNota, "SEQUENCIAL_NOTA_SAIDA", nota_.SequencialNota());
    TQuery& empresa = *nota_.form.Q_PesquisaEmpresa;
    empresa.Close();
    empresa.ParamByName("sequencial_nota_saida")->SetAsFloat(nota_.SequencialNota());
    empresa.Open();
    Totais();
    Fechamento(BlocoIcms());
    if (Numero(q_, "CODIGO_EMPRESA") == 60) p_.Imp(69, 115, "Pedido No. - " + Texto(q_, "NUMERO_PEDIDO"));
    p_.ImpF(68, 107, FormatFloat("000000", nota_.Numero()), Expandido);
  }

 private:
  void Cabecalho(const TQuery& parametros) {
    p_.ImpF(7, 148, FormatFloat("000000", nota_.Numero()), Expandido);
    const double tipo_nota = Numero(parametros, "imprime_tipo_nota");
    if (tipo_nota == 1 || tipo_nota == 3) p_.Imp(8, 105, "XX");
    p_.ImpF(14, 5, Copy(Texto(q_, "DESCRICAO_NATUREZA_OPERACAO"), 1, 40), Comp17);
    ImprimeCampos(p_, kCabecalho, nota_.Fonte());
    p_.Imp(17, 115, FormataCgcCpf(Texto(q_, "TIPO_PESSOA") == "J" ? "J" : "F", Texto(q_, "CGC_CLIENTE")));
    p_.Imp(21, 120, Texto(q_, "TIPO_PESSOA") != "J" ? std::string("ISENTO") : Texto(q_, "INSCRICAO_ESTADUAL_CLIENTE"));
    if (Numero(parametros, "utiliza_selo_fiscal") == 1)
      p_.Imp(24, 9, "ESTA NF ACOMPANHA SELO FISCAL N. " + Texto(q_, "SELO_FISCAL"));
  }

  // One line per item row from line 28; a text row of the item query (no
  // product) keeps its line blank. Returns the count of rows.
  int Itens() {
    TQuery& itens = *nota_.form.Q_Item_Nota;
    itens.Close();
    const std::string calculo = UpperCase(Trim(calculo_));
    if (calculo == "METODO_C" || calculo == "METODO_F") itens.SQL().Assign(nota_.form.Q_Item_Nota_MetodoC->SQL());
    AbreDaNota(itens, "sequencial_nota_saida", nota_.SequencialNota());
    p_.Imp(26, 65, "NCM");
    const TColunasItem& colunas = ipi_ ? kComIpi : kSemIpi;
    const std::vector<TCampoNota> campos = CamposItem(colunas);
    TFonteCampos fonte{&itens, nota_.Numero(), ""};
    int contagem = 0;
    for (itens.First(); !itens.Eof(); itens.Next(), ++contagem) {
      if (itens.FieldByName("CODIGO_PRODUTO")->IsNull()) continue;
      ImprimeCampos(p_, campos, fonte, 28 + contagem);
      p_.Imp(28 + contagem, 60, AlinhaDireita(Texto(itens, "CODIGO_NCM"), 8));
      if (ipi_) p_.Imp(28 + contagem, colunas.valor_ipi, Alinhado("##0.00", Numero(itens, "VALOR_IPI"), 8));
    }
    if (!itens.IsEmpty()) itens.Last();
    return contagem;
  }

  // The promotional-discount block; returns the line after it (after the
  // items when there is none).
  int Desconto(int itens) {
    int linha = itens < 10 ? 35 : itens == 10 ? 28 + itens : itens <= 12 ? 36 : 37;
    const double desconto = Numero(q_, "DESCONTO_PROMOCIONAL");
    if (desconto <= 0) return 28 + itens;
    const double produtos = Numero(q_, "TOTAL_PRODUTOS");
    p_.Imp(linha, 121, "SUBTOTAL.........: ");
    p_.Imp(linha, 147, Alinhado(kValor, produtos, 10));
    ++linha;
    p_.Imp(linha, 121, "DESCONTO (" + FormatFloat("##0.00", desconto) + "%) :");
    p_.Imp(linha, 147, Alinhado(kValor, desconto * produtos / 100, 10));
    ++linha;
    p_.Imp(linha, 147, "................. ");
    ++linha;
    p_.Imp(linha, 121, "VALOR TOTAL......: ");
    p_.Imp(linha, 147, Alinhado(kValor, Numero(q_, "VALOR_TOTAL"), 10));
    return linha;
  }

  void Observacoes(int linha) {
    AplicaRegraObservacao(nota_.form);
    TQuery& observacao = *nota_.form.Q_Observacao;
    AbreDaNota(observacao, "sequencial_nota_saida", nota_.SequencialNota());
    const auto imprime = [&](const TField* texto, int tamanho) {
      if (texto->IsNull()) return;
      for (const std::string& pedaco : PedacosDoTexto(JuntaLinhas(texto->AsString()), tamanho, 3))
        p_.Imp(linha++, 9, pedaco);
    };
    imprime(q_.FieldByName("OBSERVACOES_CORPO"), 150);
    for (observacao.First(); !observacao.Eof(); observacao.Next()) imprime(observacao.FieldByName("observacao"), 139);
    observacao.Close();
  }

  void Totais() {
    ImprimeCampos(p_, kTransporte, nota_.Fonte());
    const bool substituicao = Numero(q_, "BASE_ICMS_SUBSTITUICAO") > 0 && !ramo_soap_;
    p_.Imp(45, 26, substituicao ? std::string("0,00") : FormatFloat(kValor, Numero(q_, "BASE_ICMS")));
    p_.Imp(45, 60, !substituicao && Numero(q_, "DESTACA_ICMS") == 1 ? FormatFloat(kValor, Numero(q_, "IMPOSTO_ICMS"))
                                                                    : std::string("0,00"));
    const int coluna_ipi = ipi_ ? 116 : 120;
    p_.Imp(45, coluna_ipi, FormatFloat(kValor, Numero(q_, "IMPOSTO_ICMS_SUBSTITUICAO")));
    p_.Imp(47, 26, Numero(q_, "CATEGORIA_SEROSA") == 1 ? FormatFloat(kValor, Numero(q_, "FRETE")) : std::string("0,00"));
    p_.Imp(47, coluna_ipi, FormatFloat(kValor, Numero(q_, "VALOR_TOTAL_IPI")));
    p_.ImpF(50, 103, Texto(q_, "PLACA_VEICULO"), Comp12);
    const std::string especie = Texto(q_, "ESPECIE_VOLUMES");
    p_.Imp(54, 34, Trim(especie).empty() ? std::string("DIVERSOS") : especie);
    double peso_liquido = Numero(*nota_.form.Q_PesoNota, "peso_liquido");
    if (peso_liquido <= 0) peso_liquido = Numero(q_, "PESO_LIQUIDO");
    p_.Imp(54, 152, FormatFloat("###.000", peso_liquido));
  }

  // The ICMS block from line 57; returns the last line it took (56: none).
  int BlocoIcms() {
    const TQuery& parametros = *nota_.form.Q_Parametros;
    const double percentual = Numero(parametros, "PERCENTUAL_BASE");
    const bool imprime_frete = Numero(parametros, "imprime_frete_nota") == 1;
    const bool serosa = Numero(q_, "CATEGORIA_SEROSA") == 1;
    const double frete = Numero(q_, "FRETE");
    const double aliquota_frete = Numero(*nota_.form.Q_Frete, "ALIQUOTA_ICMS");
    int linha = 57;
    if (percentual > 0) {
      if (!imprime_frete) return 56;
      p_.Imp(linha, 10, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
      p_.Imp(++linha, 10, "VALOR DA PRESTACAO R$        " + Alinhado(kValorIcms, frete, 12));
      const TQuery& empresa = *nota_.form.Q_PesquisaEmpresa;
      if (Texto(empresa, "uf_empresa") != Texto(empresa, "uf_nota")) {
        const double base = percentual * frete / 100;
        p_.Imp(++linha, 10, "BASE DE CALCULO    R$        " + Alinhado(kValorIcms, base, 12));
        p_.Imp(++linha, 10, "ICMS A SER RETIDO  R$        " + Alinhado(kValorIcms, aliquota_frete * base / 100, 12));
      }
      const TQuery& cursor = *nota_.form.Q_Nota_Fiscal;
      const bool fob = cursor.Active() && !cursor.IsEmpty() && Texto(cursor, "tipo_frete") == "F";
      p_.Imp(++linha, 10, fob ? std::string(" ") : std::string(kResponsavelIcms));
      return linha;
    }
    if (percentual < 0) return 56;
    p_.Imp(linha, 10, "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota");
    const bool como_esta = (!imprime_frete && !serosa) || (Numero(q_, "CALCULA_ICMS_SOBRE_FRETE") == 0 && serosa);
    const double icms_frete = aliquota_frete * frete / 100;
    TQuery& resumo = *nota_.form.Q_Resumo;
    AbreDaNota(resumo, "Sequencial_nota_saida", nota_.SequencialNota());
    for (resumo.First(); !resumo.Eof(); resumo.Next()) {
      ++linha;
      const double base = Numero(resumo, "BASE_CALCULO") - (como_esta ? 0 : frete);
      const double imposto = Numero(resumo, "IMPOSTO_DEBITADO") - (como_esta ? 0 : icms_frete);
      p_.Imp(linha, 10, AlinhaDireita(Texto(resumo, "CODIGO_NATUREZA_OPERACAO"), 7));
      p_.Imp(linha, 19, Alinhado(kValorIcms, base, 12));
      p_.Imp(linha, 32, AlinhaEsquerda(Texto(resumo, "OBSERVACAO"), 22));
      p_.Imp(linha, 57, Alinhado(kValorIcms, imposto, 12));
      p_.Imp(linha, 74, FormatFloat("##0.00", Numero(resumo, "Aliquota")));
    }
    resumo.Close();
    if (!imprime_frete && !serosa) return linha;
    ++linha;
    p_.Imp(linha, 10, "Base Cálculo FRETE:");
    p_.Imp(linha, 30, Alinhado("##,##0.00", frete, 9));
    p_.Imp(linha, 42, "Valor ICMS Frete:");
    ImprimeAlinhadoAposTexto(p_, linha, 58, 9, 42 + 17, FormatFloat("##,##0.00", icms_frete));
    p_.Imp(linha, 67, " Aliq:");
    p_.Imp(linha, 74, FormatFloat("##0.00", aliquota_frete));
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
        p_.Imp(++linha, 10, "BASE ICMS(R$ " + FormatFloat("##,###,##0.00", soma->FieldByName("BASE")->AsFloat()) + ")");
    }
    if (ramo_soap_) {
      p_.Imp(++linha, 10, "O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS");
      p_.Imp(++linha, 10, "COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278");
      p_.Imp(++linha, 10, "DO RICMS.");
    }
    p_.Imp(++linha, 10, "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
    ++linha;
    p_.Imp(linha, 10, "Pedido No. - " + Texto(q_, "NUMERO_PEDIDO"));
    p_.Imp(linha, 33, " - " + Texto(q_, "SEQUENCIAL_REGIAO_VENDA"));
    p_.Imp(linha, 38, " - " + Texto(q_, "DATA_PEDIDO"));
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
