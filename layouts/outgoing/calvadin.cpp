// Layout Calvadin: the firm's form of 66 lines at 17 cpi on RDprint2, its own
// header query over the host's validated list of keys, one job for the
// selection after the set-up dialog, bills two per line, pages of 18 item
// rows (17 after a carried total) with carry lines and struck-out totals on
// a continued page. The number printed is the invoice's own, or the running
// start number, which is then stored with the invoice; each invoice's
// write-back commits.
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/carry_lines.h"
#include "layouts/common/invoice_write_back.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/print_fields.h"
#include "layouts/outgoing/calvadin_senquiro.h"
#include "layouts/outgoing/listed_invoices.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "layouts/outgoing/outgoing_print_sequence.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
using D = TNotaEmImpressao;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";

std::string Texto(const TQuery& q, const char* campo) { return q.FieldByName(campo)->AsString(); }
std::string Numero(const D& nota) { return TextoNumeroCurto(nota.Numero()); }
std::string CgcCliente(const D& nota) {
  return FormataCgcCpf(Texto(nota.cabecalho, "TIPO_PESSOA") == "J" ? "J" : "F", Texto(nota.cabecalho, "CGC_CLIENTE"));
}
std::string CgcTransp(const D& nota) { return CgcTransportadora(nota.cabecalho); }
std::string ObservacaoNota(const D& nota) {
  const TQuery& q = nota.cabecalho;
  return q.FieldByName("OBSERVACAO_NOTA")->IsNull() ? "" : JuntaLinhas(Texto(q, "OBSERVACAO_NOTA"));
}

const std::vector<TCampoPagina<D>> kCabecalho = {
    {{"Exit mark", 2, 90, F::Literal, "XX"}},
    {{"Nature of operation", 7, 2, F::Texto, "DESCRICAO_NATUREZA_OPERACAO"}},
    {{"Operation code", 7, 47, F::Texto, "CODIGO_NATUREZA_OPERACAO"}},
    {{"Customer", 10, 2, F::Texto, "RAZAO_SOCIAL_CLIENTE"}},
    {{"Issue date", 10, 125, F::Texto, "DATA_EMISSAO"}},
    {{"Address", 12, 2, F::Texto, "ENDERECO_CLIENTE"}},
    {{"District", 12, 65, F::Texto, "BAIRRO_CLIENTE"}},
    {{"Postal code", 12, 104, F::Texto, "CEP_CLIENTE"}},
    {{"Exit date", 12, 125, F::Corta, "DATA_SAIDA", "", 10}},
    {{"City", 14, 2, F::Texto, "CIDADE_CLIENTE"}},
    {{"State", 14, 84, F::Texto, "UF_CLIENTE"}},
    {{"State registration", 14, 90, F::Texto, "INSCRICAO_ESTADUAL_CLIENTE"}},
    {{"Print time", 14, 126, F::Texto, "HORA_IMPRESSAO"}},
    Calculado("Invoice number", 3, 124, &Numero),
    Calculado("Customer tax id", 10, 90, &CgcCliente),
};

// Item rows; an observation row after a blank line.
const TFileirasItens kFileiras = {.produto = {
    {"Product code", L, 1, F::Valor, "CODIGO_PRODUTO", "0", 8},
    {"Product name", L, 10, F::Corta, "NOME_PRODUTO", "", 50},
    {"Fiscal class", L, 62, F::Texto, "CLASSIFICACAO_FISCAL"},
    {"Tax situation", L, 67, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
    {"Unit", L, 74, F::Texto, "CODIGO_UNIDADE_MEDIDA"},
    {"Quantity", L, 84, F::Valor, "QUANTIDADE", ",0.00", 6},
    {"Unit price", L, 95, F::Valor, "VALOR_UNITARIO", "#,##0.00####", 12},
    {"Product total", L, 119, F::Valor, "VALOR_TOTAL_PRODUTO", "##,###,##0.00#", 14},
    }, .desconto = {}, .coluna_observacao = 15, .branco_antes_observacao = true};
// The ICMS rate's box after a product row, right-aligned, starting no
// earlier than the column after the product total.
struct TPosAliquota {
  int coluna, largura, apos_total;
};
const TPosAliquota kAliquota = {.coluna = 132, .largura = 5, .apos_total = 119 + 14};

// Every page's foot: the number.
const std::vector<TCampoPagina<D>> kPe = {Calculado("Invoice number (foot)", 63, 124, &Numero)};

const std::vector<TCampoPagina<D>> kTotais = {
    {{"ICMS base", 42, 10, F::Valor, "BASE_ICMS", kValor, 15}},
    {{"ICMS", 42, 35, F::Valor, "IMPOSTO_ICMS", kValor, 15}},
    {{"Substitution base", 42, 72, F::Literal, "0,00"}},
    {{"Substitution ICMS", 42, 99, F::Literal, "0,00"}},
    {{"Products total", 42, 114, F::Valor, "TOTAL_PRODUTOS", kValor, 21}},
    {{"Freight", 44, 10, F::Valor, "FRETE", kValor, 15}},
    {{"Insurance", 44, 72, F::Literal, "0,00"}},
    {{"IPI total", 44, 91, F::Valor, "VALOR_TOTAL_IPI", kValor, 12}},
    {{"Invoice total", 44, 114, F::Valor, "VALOR_TOTAL", kValor, 21}},
    {{"Carrier", 47, 2, F::Texto, "RAZAO_SOCIAL_TRANSPORTADORA"}},
    {{"Freight type", 47, 81, F::Texto, "TIPO_FRETE"}},
    {{"Vehicle plate", 47, 85, F::Texto, "PLACA_VEICULO"}},
    {{"Carrier address", 49, 2, F::Texto, "ENDERECO_TRANSPORTADORA"}},
    {{"Carrier city", 49, 64, F::Texto, "CIDADE_TRANSPORTADORA"}},
    {{"Carrier state", 49, 101, F::Texto, "UF_TRANSPORTADORA"}},
    {{"Carrier registration", 49, 107, F::Texto, "INSCRICAO_ESTADUAL_TRANSP"}},
    {{"Volumes", 51, 4, F::Texto, "QUANTIDADE_VOLUMES"}},
    {{"Kind of volumes", 51, 21, F::Texto, "ESPECIE_VOLUMES"}},
    {{"Gross weight", 51, 103, F::Valor, "PESO_BRUTO", "#,##0.000", 9}},
    {{"Net weight", 51, 126, F::Valor, "PESO_LIQUIDO", "#,##0.000", 9}},
    Calculado("Carrier tax id", 47, 107, &CgcTransp),
    Calculado("Invoice note", 54, 10, &ObservacaoNota),
};

// The totals and transport boxes of a continued page, struck out.
const std::vector<TCampoPagina<D>> kPreenchimento = {
    {{"ICMS base", 42, 14, F::Literal, "******"}},
    {{"ICMS", 42, 40, F::Literal, "******"}},
    {{"Substitution base", 42, 63, F::Literal, "******"}},
    {{"Substitution ICMS", 42, 93, F::Literal, "******"}},
    {{"Products total", 42, 123, F::Literal, "******"}},
    {{"Freight", 44, 14, F::Literal, "******"}},
    {{"Insurance", 44, 40, F::Literal, "******"}},
    {{"Other expenses", 44, 63, F::Literal, "******"}},
    {{"IPI total", 44, 93, F::Literal, "******"}},
    {{"Invoice total", 44, 123, F::Literal, "******"}},
    {{"Carrier", 47, 6, F::Literal, "****************"}},
    {{"Freight type", 47, 82, F::Literal, "***"}},
    {{"Vehicle plate", 47, 87, F::Literal, "********"}},
    {{"Carrier state", 47, 102, F::Literal, "***"}},
    {{"Carrier tax number", 47, 114, F::Literal, "********"}},
    {{"Carrier address", 49, 6, F::Literal, "****************"}},
    {{"Carrier city", 49, 65, F::Literal, "****************"}},
    {{"Carrier state", 49, 102, F::Literal, "***"}},
    {{"Carrier registration", 49, 114, F::Literal, "*********"}},
    {{"Volumes", 51, 6, F::Literal, "***"}},
    {{"Kind of volumes", 51, 28, F::Literal, "*****"}},
    {{"Gross weight", 51, 103, F::Literal, "*******"}},
    {{"Net weight", 51, 127, F::Literal, "*******"}},
};

// Pages of 18 counted rows (17 after a carried total) from line 21 in a
// document of more than 17; every due break starts a new page.
const TPosTransporte kTransporte = {
    .primeira_linha = 21, .coluna_texto = 28,
    .a_transportar = "A TRANSPORTAR....    ", .de_transporte = "DE TRANSPORTE .....  ",
    .mascara = "##,###,##0.00", .largura = 0, .coluna_de_transporte = 10, .mascara_de_transporte = kValor,
    .fileiras = 18, .fileiras_uma_folha = 17,
};

// Bills two a line from kLinhaTitulos: number, due date, amount (in 21).
const int kLinhaTitulos = 17;
const TColunasParcela kTituloEsquerda = {.numero = 2, .vencimento = 24, .valor = 44, .largura_valor = 21};
const TColunasParcela kTituloDireita = {.numero = 66, .vencimento = 88, .valor = 108, .largura_valor = 21};

void ImprimeTitulos(D& nota) {
  TQuery& titulos = *nota.form.Q_TituloNota;
  AbreDaNota(titulos, "Sequencial_Nota_Saida", nota.SequencialNota());
  int indice = 0;
  for (titulos.First(); !titulos.Eof(); titulos.Next(), ++indice)
    ImprimeParcela(nota.impressora, kLinhaTitulos + indice / 2, indice % 2 == 0 ? kTituloEsquerda : kTituloDireita,
                   Texto(titulos, "numero_titulo"), Texto(titulos, "vencimento"),
                   titulos.FieldByName("valor_parcela")->AsFloat());
  titulos.Close();
}

// One invoice's page(s).
void ImprimeNotaCalvadin(D& nota) {
  TRDprint& p = nota.impressora;
  const TFonteCampos fonte = nota.Fonte();
  const auto imprime = [&](const std::vector<TCampoPagina<D>>& tabela) { ImprimeCamposPagina(p, tabela, nota, fonte); };
  TQuery& itens = *nota.form.Q_Item_Pedido;
  AbreDaNota(itens, "seq_nota", nota.SequencialNota());
  const int linhas = ContaFileiras(itens);
  imprime(kCabecalho);
  ImprimeTitulos(nota);

  TTransporteItens transporte(p, kTransporte, {linhas, std::nullopt}, [&] { imprime(kCabecalho); }, [&] {
    imprime(kPreenchimento);
    imprime(kPe);
  });
  ImprimeFileirasItens(p, itens, transporte, kFileiras, [&](const TQuery& item, int linha) {
    const bool nula = item.FieldByName("ALIQUOTA_ICMS")->IsNull();
    ImprimeAlinhadoAposTexto(p, linha, kAliquota.coluna, kAliquota.largura, kAliquota.apos_total,
                             FormatFloat(nula ? "##%" : "0%", item.FieldByName("ALIQUOTA_ICMS")->AsFloat()));
  });
  imprime(kTotais);
  imprime(kPe);
}

// Without a start number an invoice prints its own number; with one, the
// running number, unless it was printed before (its own number, a reprint).
TNumeroNota NumeroCalvadin(TF_Nota_Faturada& form) {
  TQuery& q = *form.Q_Imprime_Nota;
  const TEstadoNota estado = LeEstadoNota(q.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
  if (form.NumeroNotaInicial == 0) return {estado.numero, estado.Impressa()};
  VerificaNumeroInicial(form.NumeroNotaAtual);
  if (estado.Impressa()) return {estado.numero, true};
  return {form.NumeroNotaAtual, false};
}

const TVarianteNotaSaida& Variante() {
  static const TVarianteNotaSaida variante = [] {
    TVarianteNotaSaida v;
    v.layout = "impressao_nota_saida_calvadin";
    v.impressora = &TF_Nota_Faturada::RDprint2;
    v.selecao = TSelecaoNotas::Lista;
    v.numeracao = TNumeracaoNota::Propria;
    v.gravacao = TGravacaoNota::Nenhuma;  // its own, after the page
    v.relatorio_por_nota = false;
    v.mostra_setup = true;
    v.pagina = {.linhas = 66, .colunas = 136, .lpp = Seis, .pitch = S17cpp};
    v.sql_cabecalho_lista = TextoCabecalhoCalvadin();
    v.NumeroProprio = NumeroCalvadin;
    return v;
  }();
  return variante;
}

}  // namespace

void impressao_nota_saida_calvadin(TF_Nota_Faturada* form) {
  // Refused before any statement runs; the sequence then appends the clean list.
  form->ListaNotasSelecionadas = ListaDeChavesValidada(form->ListaNotasSelecionadas);
  const Variant controle = PegaConfiguracao("controla_formulario");
  const double controla_formulario = controle.IsNull() ? 0 : controle.AsFloat();
  ImprimeNotasSaida(*form, Variante(), [&](TNotaEmImpressao& nota) {
    ImprimeNotaCalvadin(nota);
    if (nota.Reimpressao()) return;
    GravaImpressaCalvadin(nota.SequencialNota(), form->NumeroNotaInicial != 0, nota.Numero());
    if (form->NumeroNotaInicial != 0) form->NumeroNotaAtual = form->NumeroNotaAtual + 1;
    if (controla_formulario > 0) form->NumeroNotaAtual = form->NumeroNotaAtual + 1;
  });
}
