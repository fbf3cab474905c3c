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

const std::vector<TCampoPagina<D>> kCabecalho = CamposPagina<D>(
    CamposJuntos(CamposCabecalhoCalvadinSenquiro({
                     .marca = {2, 90}, .natureza = {7, 2}, .cfop = {7, 47}, .cliente = {10, 2}, .emissao = {10, 125},
                     .endereco = {12, 2}, .bairro = {12, 65}, .cep = {12, 104}, .saida = {12, 125},
                     .cidade = {14, 2}, .uf = {14, 84}, .inscricao = {14, 90},
                 }),
                 {{"Print time", 14, 126, F::Texto, "HORA_IMPRESSAO"}}),
    {Calculado("Invoice number", 3, 124, &Numero), Calculado("Customer tax id", 10, 90, &CgcCliente)});

// Item rows; an observation row after a blank line.
const TFileirasItens kFileiras = {
    .produto = CamposJuntos(
        {
            {"Product code", L, 1, F::Valor, "CODIGO_PRODUTO", "0", 8},
            {"Product name", L, 10, F::Corta, "NOME_PRODUTO", "", 50},
            {"Fiscal class", L, 62, F::Texto, "CLASSIFICACAO_FISCAL"},
        },
        CamposValoresItem(
            {.situacao = 67, .unidade = 74, .quantidade = 84, .unitario = 95, .total = 119,
             .mascara_unitario = "#,##0.00####"})),
    .desconto = {}, .coluna_observacao = 15, .branco_antes_observacao = true};
const TPosAliquotaItem kAliquota = {.coluna = 132, .largura = 5, .apos_total = 119 + 14};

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
const std::vector<TCampoPagina<D>> kPreenchimento = CamposPagina<D>(CamposAsteriscos({
    {42, {{14, 6}, {40, 6}, {63, 6}, {93, 6}, {123, 6}}},
    {44, {{14, 6}, {40, 6}, {63, 6}, {93, 6}, {123, 6}}},
    {47, {{6, 16}, {82, 3}, {87, 8}, {102, 3}, {114, 8}}},
    {49, {{6, 16}, {65, 16}, {102, 3}, {114, 9}}},
    {51, {{6, 3}, {28, 5}, {103, 7}, {127, 7}}},
}));

// Pages of 18 counted rows (17 after a carried total) from line 21 in a
// document of more than 17; every due break starts a new page.
const TPosTransporte kTransporte = TransporteListado({
    .primeira_linha = 21, .coluna_texto = 28, .coluna_de_transporte = 10, .fileiras = 18, .fileiras_uma_folha = 17,
});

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
  ImprimeFileirasItens(p, itens, transporte, kFileiras,
                       [&](const TQuery& item, int linha) { ImprimeAliquotaItem(p, item, linha, kAliquota); });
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

const TVarianteNotaSaida kVariante = {
    .layout = "impressao_nota_saida_calvadin", .impressora = &TF_Nota_Faturada::RDprint2,
    .selecao = TSelecaoNotas::Lista, .numeracao = TNumeracaoNota::Propria,
    .gravacao = TGravacaoNota::Nenhuma,  // its own, after the page
    .relatorio_por_nota = false, .mostra_setup = true,
    .pagina = {.linhas = 66, .colunas = 136, .lpp = Seis, .pitch = S17cpp},
    .sql_cabecalho_lista = TextoCabecalhoCalvadin(), .NumeroProprio = NumeroCalvadin,
};

}  // namespace

void impressao_nota_saida_calvadin(TF_Nota_Faturada* form) {
  ImprimeListaCalvadinSenquiro(*form, kVariante, &ImprimeNotaCalvadin, [form](TNotaEmImpressao& nota) {
    GravaImpressaCalvadin(nota.SequencialNota(), form->NumeroNotaInicial != 0, nota.Numero());
  });
}
