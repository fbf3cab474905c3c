// Layout Ambrelios: the firm's 66 by 166 form at 12 cpi on RDprint, the
// print dialog first, one job for the selection, one page per invoice, the
// company's next number under the counter's lock and Q_Atualiza_Nota for
// every invoice numbered here (one printed before keeps its number and is
// not written again). Body text and observations wrap at 61 columns; the
// ICMS block follows the company's base percentage.
#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/layout_query.h"
#include "layouts/outgoing/lornavik_family.h"
#include "layouts/outgoing/outgoing_invoice_steps.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";
const char* const kValorIcms = "#,###,##0.00";

struct TPaginaAmbrelios {
  std::vector<TCampoNota> cabecalho, item, totais;
  TPos cgc, inscricao, selo, caixa_frete, especie, peso_liquido;
  int primeira_linha_item;
  int corpo_ate_9, corpo_11_e_12, corpo_acima_12;  // body start by item rows (10: right below)
  int coluna_corpo, largura_corpo;
  int ultima_linha_corpo;  // the observation box ends above the totals' first line
  // The ICMS block: heading or transport line, rows below it.
  int linha_icms;
  int coluna_titulo_icms, coluna_valores_frete;
  int cfop, base, imposto, aliquota;                                   // without freight
  int base_f, observacao_f, largura_observacao_f, imposto_f, aliquota_f;  // with freight
  TPos rotulo_base_frete, base_frete, rotulo_icms_frete, icms_frete;
};

const TPaginaAmbrelios& Pagina() {
  static const TPaginaAmbrelios pagina = [] {
    TPaginaAmbrelios p;
    p.cabecalho = {
        {"Exit mark", 2, 61, F::Literal, "XX"},
        {"Number", 2, 88, F::NumeroNota, "", "000000"},
        {"Nature", 7, 2, F::Corta, "DESCRICAO_NATUREZA_OPERACAO", "", 28},
        {"Nature code", 7, 31, F::Texto, "CODIGO_NATUREZA_OPERACAO"},
        {"Customer", 10, 2, F::Texto, "NOME_ENTIDADE_CLIENTE"},
        {"Issue date", 10, 86, F::Texto, "DATA_EMISSAO"},
        {"Address", 12, 2, F::Texto, "ENDERECO_CLIENTE"},
        {"District", 12, 53, F::Texto, "BAIRRO_CLIENTE"},
        {"Postal code", 12, 73, F::Texto, "CEP_CLIENTE"},
        {"Exit date", 12, 86, F::Texto, "DATA_SAIDA"},
        {"City", 14, 2, F::Texto, "CIDADE_CLIENTE"},
        {"Phone", 14, 37, F::Texto, "FONE_CLIENTE"},
        {"State", 14, 57, F::Texto, "UF_CLIENTE"},
    };
    p.cgc = {10, 62}, p.inscricao = {14, 62}, p.selo = {15, 10};
    p.item = {
        {"Product code", L, 1, F::Valor, "CODIGO_PRODUTO", "#####", 5},
        {"Description", L, 7, F::Corta, "DESCRICAO", "", 40},
        {"Tax situation", L, 51, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
        {"Unit", L, 55, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
        {"Quantity", L, 57, F::Valor, "QUANTIDADE", "00#.###", 7},
        {"Net weight", L, 65, F::Valor, "PESO_LIQUIDO", "#####.00", 6},
        {"Unit price", L, 72, F::Valor, "VALOR_UNITARIO", "###,##0.00", 8},
        {"Item total", L, 83, F::Valor, "TOTAL_ITEM", kValor, 10},
        {"ICMS rate", L, 94, F::Valor, "ALIQUOTA_ICMS", "#0"},
    };
    p.primeira_linha_item = 23;
    p.corpo_ate_9 = 34, p.corpo_11_e_12 = 35, p.corpo_acima_12 = 36;
    p.coluna_corpo = 11, p.largura_corpo = 61;
    p.ultima_linha_corpo = 37;
    p.totais = {
        {"Observations", 38, 40, F::Texto, "OBSERVACOES", "", 0, 0, "", "", "OBSERVACOES"},
        {"ICMS base", 40, 14, F::Valor, "BASE_ICMS", kValor},
        {"ICMS", 40, 30, F::Valor, "IMPOSTO_ICMS", kValor},
        {"ST base", 40, 55, F::Literal, "0,00"},
        {"ST ICMS", 40, 70, F::Literal, "0,00"},
        {"Products total", 40, 82, F::Valor, "TOTAL_PRODUTOS", kValor},
        {"Insurance", 42, 30, F::Literal, "0,00"},
        {"Other expenses", 42, 55, F::Valor, "DESPESAS_ACESSORIAS", kValor},
        {"IPI total", 42, 70, F::Valor, "VALOR_TOTAL_IPI", kValor},
        {"Invoice total", 42, 82, F::Valor, "VALOR_TOTAL", kValor},
        {"Carrier", 45, 2, F::Texto, "RAZAO_SOCIAL_TRANSPORTADORA"},
        {"Freight type", 45, 57, F::Texto, "TIPO_FRETE"},
        {"Vehicle plate", 45, 59, F::Texto, "PLACA_VEICULO"},
        {"Carrier tax number", 45, 75, F::Texto, "CGC_TRANSPORTADORA"},
        {"Carrier address", 47, 2, F::Texto, "ENDERECO_TRANSPORTADORA"},
        {"Carrier city", 47, 48, F::Texto, "CIDADE_TRANSPORTADORA"},
        {"Carrier state", 47, 70, F::Texto, "UF_TRANSPORTADORA"},
        {"Carrier registration", 47, 75, F::Texto, "INSCRICAO_ESTADUAL_TRANSP"},
        {"Volumes", 49, 10, F::Texto, "QUANTIDADE_VOLUMES"},
        {"Gross weight", 49, 67, F::Valor, "PESO_BRUTO", "###.000"},
        {"Order", 51, 20, F::Texto, "NUMERO_PEDIDO", "", 0, 0, "Pedido No. - "},
        {"Stub number", 61, 86, F::NumeroNota, "", "000000"},
        {"Stub customer", 63, 20, F::Texto, "NOME_CLIENTE"},
        {"Stub total", 63, 75, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "R$ "},
    };
    p.caixa_frete = {42, 14}, p.especie = {49, 20}, p.peso_liquido = {49, 84};
    p.linha_icms = 52;
    p.coluna_titulo_icms = 2, p.coluna_valores_frete = 5;
    p.cfop = 2, p.base = 10, p.imposto = 25, p.aliquota = 39;
    p.base_f = 11, p.observacao_f = 24, p.largura_observacao_f = 22, p.imposto_f = 49, p.aliquota_f = 66;
    p.rotulo_base_frete = {0, 2}, p.base_frete = {0, 31}, p.rotulo_icms_frete = {0, 57},
    p.icms_frete = {0, 66};
    return p;
  }();
  return pagina;
}

std::string Texto(const TQuery& query, const char* campo) { return query.FieldByName(campo)->AsString(); }

double Numero(const TQuery& query, const char* campo) {
  return query.IsEmpty() ? 0.0 : query.FieldByName(campo)->AsFloat();
}

// Items from line 23; returns the count of rows (the item query stays on its
// last row, whose freight kind and quantity the totals read). A text row of
// the item query (no product) keeps its line but prints nothing.
int ImprimeItens(TNotaEmImpressao& nota, const TPaginaAmbrelios& p, const std::string& calculo) {
  TQuery& itens = *nota.form.Q_Item_Nota;
  itens.Close();
  if (UpperCase(Trim(calculo)) == "METODO_J") itens.SQL().Assign(nota.form.Q_Item_Nota_MetodoC->SQL());
  AbreDaNota(itens, "sequencial_nota_saida", nota.SequencialNota());
  const TFonteCampos fonte{&itens, nota.Numero(), ""};
  int contagem = 0;
  for (itens.First(); !itens.Eof(); itens.Next(), ++contagem)
    if (!itens.FieldByName("CODIGO_PRODUTO")->IsNull())
      ImprimeCampos(nota.impressora, p.item, fonte, p.primeira_linha_item + contagem);
  if (!itens.IsEmpty()) itens.Last();
  return contagem;
}

// The body text, then every observation row, wrapped and one below the other;
// what does not fit above the totals is cut.
void ImprimeObservacoes(TNotaEmImpressao& nota, const TPaginaAmbrelios& p, int itens) {
  int linha = itens < 10    ? p.corpo_ate_9
              : itens == 10 ? p.primeira_linha_item + itens
              : itens <= 12 ? p.corpo_11_e_12
                            : p.corpo_acima_12;
  AplicaRegraObservacao(nota.form);
  TQuery& observacao = *nota.form.Q_Observacao;
  AbreDaNota(observacao, "sequencial_nota_saida", nota.SequencialNota());
  const auto imprime = [&](const TField* texto) {
    if (texto->IsNull()) return;
    for (const std::string& pedaco : QuebraTexto(JuntaLinhas(texto->AsString()), p.largura_corpo)) {
      if (linha > p.ultima_linha_corpo) return;
      nota.impressora.Imp(linha++, p.coluna_corpo, pedaco);
    }
  };
  imprime(nota.cabecalho.FieldByName("OBSERVACOES_CORPO"));
  for (observacao.First(); !observacao.Eof(); observacao.Next())
    imprime(observacao.FieldByName("observacao"));
  observacao.Close();
}

void ImprimeTotais(TNotaEmImpressao& nota, const TPaginaAmbrelios& p) {
  TRDprint& imp = nota.impressora;
  const TQuery& itens = *nota.form.Q_Item_Nota;
  const double ultima_quantidade = Numero(itens, "QUANTIDADE");
  AbreParametrosEFrete(nota);
  AbreDaNota(*nota.form.Q_PesoNota, "SEQUENCIAL_NOTA_SAIDA", nota.SequencialNota());
  ImprimeCampos(imp, p.totais, nota.Fonte());
  imp.Imp(p.caixa_frete.linha, p.caixa_frete.coluna, TextoCaixaFrete(nota));
  imp.Imp(p.especie.linha, p.especie.coluna,
          ultima_quantidade <= 1 ? Texto(nota.cabecalho, "ESPECIE_VOLUMES") : std::string("DIVERSOS"));
  imp.Imp(p.peso_liquido.linha, p.peso_liquido.coluna,
          FormatFloat("###.000", Numero(*nota.form.Q_PesoNota, "peso_liquido")));
}

std::string ValorIcms(double valor) { return ValorAlinhado(kValorIcms, valor, 12); }

// The ICMS block by the company's PERCENTUAL_BASE: the transport service
// retained when above 0 with freight printed, the tax summary when 0.
void ImprimeBlocoIcms(TNotaEmImpressao& nota, const TPaginaAmbrelios& p) {
  TRDprint& imp = nota.impressora;
  const TQuery& parametros = *nota.form.Q_Parametros;
  const double percentual = Numero(parametros, "PERCENTUAL_BASE");
  const bool imprime_frete = Numero(parametros, "imprime_frete_nota") == 1;
  const double frete = nota.cabecalho.FieldByName("FRETE")->AsFloat();
  const double aliquota_frete = Numero(*nota.form.Q_Frete, "ALIQUOTA_ICMS");
  int linha = p.linha_icms;
  if (percentual > 0) {
    if (!imprime_frete) return;
    const double base = percentual * frete / 100;
    imp.Imp(linha, p.coluna_titulo_icms, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
    imp.Imp(linha + 1, p.coluna_valores_frete, "VALOR DA PRESTACAO R$        " + ValorIcms(frete));
    imp.Imp(linha + 2, p.coluna_valores_frete, "BASE DE CALCULO    R$        " + ValorIcms(base));
    imp.Imp(linha + 3, p.coluna_valores_frete,
            "ICMS A SER RETIDO  R$        " + ValorIcms(aliquota_frete * base / 100));
    return;
  }
  if (percentual < 0) return;
  imp.Imp(linha, p.coluna_titulo_icms, "Nat Op Base Calc ICMS  Valor do ICMS Aliq");
  TQuery& resumo = *nota.form.Q_Resumo;
  AbreDaNota(resumo, "Sequencial_nota_saida", nota.SequencialNota());
  const double icms_frete = aliquota_frete * frete / 100;
  for (resumo.First(); !resumo.Eof(); resumo.Next()) {
    ++linha;
    const double base = resumo.FieldByName("BASE_CALCULO")->AsFloat();
    const double imposto = resumo.FieldByName("IMPOSTO_DEBITADO")->AsFloat();
    const std::string aliquota = FormatFloat("##0.00", resumo.FieldByName("Aliquota")->AsFloat());
    const std::string cfop = AlinhaDireita(Texto(resumo, "CODIGO_NATUREZA_OPERACAO"), 7);
    imp.Imp(linha, p.cfop, cfop);
    if (!imprime_frete) {
      imp.Imp(linha, p.base, ValorIcms(base));
      imp.Imp(linha, p.imposto, ValorIcms(imposto));
      imp.Imp(linha, p.aliquota, aliquota);
    } else {
      imp.Imp(linha, p.base_f, ValorIcms(base - frete));
      imp.Imp(linha, p.observacao_f, AlinhaEsquerda(Texto(resumo, "OBSERVACAO"), p.largura_observacao_f));
      imp.Imp(linha, p.imposto_f, ValorIcms(imposto - icms_frete));
      imp.Imp(linha, p.aliquota_f, aliquota);
    }
  }
  resumo.Close();
  if (!imprime_frete) return;
  ++linha;
  imp.Imp(linha, p.rotulo_base_frete.coluna, "Base de Cálculo do Frete: ");
  imp.Imp(linha, p.base_frete.coluna, ValorIcms(frete));
  const std::string rotulo = "ICMS Frete: ";
  imp.Imp(linha, p.rotulo_icms_frete.coluna, rotulo);
  // The value ends where its right-aligned box ends, never over the label.
  ImprimeAlinhadoAposTexto(imp, linha, p.icms_frete.coluna, 12,
                           p.rotulo_icms_frete.coluna + static_cast<int>(rotulo.size()), ValorIcms(icms_frete));
}

void ImprimeNota(TNotaEmImpressao& nota, const std::string& calculo) {
  const TPaginaAmbrelios& p = Pagina();
  TRDprint& imp = nota.impressora;
  const TQuery& cab = nota.cabecalho;
  ImprimeCampos(imp, p.cabecalho, nota.Fonte());
  imp.Imp(p.cgc.linha, p.cgc.coluna,
          FormataCgcCpf(Texto(cab, "TIPO_PESSOA") == "J" ? "J" : "F", Texto(cab, "CGC_CLIENTE")));
  imp.Imp(p.inscricao.linha, p.inscricao.coluna, InscricaoEstadualCliente(cab));
  // Q_Parametros as it stands: the host's for the first invoice, then ours.
  if (Numero(*nota.form.Q_Parametros, "utiliza_selo_fiscal") == 1)
    imp.Imp(p.selo.linha, p.selo.coluna, "ESTA NF ACOMPANHA SELO FISCAL N. " + Texto(cab, "SELO_FISCAL"));
  const int itens = ImprimeItens(nota, p, calculo);
  ImprimeObservacoes(nota, p, itens);
  ImprimeTotais(nota, p);
  ImprimeBlocoIcms(nota, p);
}

const TVarianteNotaSaida& Variante() {
  static const TVarianteNotaSaida variante = [] {
    TVarianteNotaSaida v;
    v.layout = "impressao_nota_saida_ambrelios";
    v.impressora = &TF_Nota_Faturada::RDprint;
    v.selecao = TSelecaoNotas::Tabela;
    v.numeracao = TNumeracaoNota::Proxima;
    v.gravacao = TGravacaoNota::Nota;
    v.guarda = TGuardaGravacao::Sempre;
    v.portao = true;
    v.relatorio_por_nota = false;
    v.mostra_setup = false;
    v.pagina = {.linhas = 66, .colunas = 166, .lpp = Seis, .pitch = S12cpp};
    return v;
  }();
  return variante;
}

}  // namespace

void impressao_nota_saida_ambrelios(TF_Nota_Faturada* form) {
  const Variant valor = PegaConfiguracao("calculo_faturamento");
  const std::string calculo = valor.IsNull() ? std::string() : valor.AsString();
  ImprimeNotasSaida(*form, Variante(), [&](TNotaEmImpressao& nota) { ImprimeNota(nota, calculo); });
}
