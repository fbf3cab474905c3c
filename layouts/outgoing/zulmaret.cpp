// Layouts Zulmaret and ZulmaretNovo: 68 lines by 137 columns at 8 lines per
// inch and 17 cpi on RDprint1, one report for the host's validated list of
// keys, pages of 20 counted rows with carry lines and struck-out totals on a
// continued page. They differ in the columns of the item rows (ZulmaretNovo
// adds IPI) and in the customer tax-id mask. The number is drawn and written
// back before the page (NumeroAntesDaPagina).
#include <vector>

#include "core/dbhelpers/text_routines.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/carry_lines.h"
#include "layouts/common/layout_query.h"
#include "layouts/outgoing/listed_invoices.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "layouts/outgoing/outgoing_print_sequence.h"
#include "layouts/outgoing/zulmaret_form.h"
#include "layouts/outgoing/zulmaret_statements.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
// Row placeholder for fields whose row is known only while printing: the body rows, and the
// invoice note, which gets its row through the second argument of imprime.
constexpr int L = kLinhaCorrente;
// At least one integer digit and two decimals are kept, so a zero amount still fills its box
// instead of leaving it blank.
const char* const kValor = "###,###,##0.00";

// Pages of 20 counted rows (19 after a carried total) from line 19, the
// carry lines at 32; the pages are counted in advance.
const TPosTransporte kTransporte = TransporteListado({
    .primeira_linha = 19, .coluna_texto = 32, .fileiras = 20, .fileiras_uma_folha = 20, .transporte_nao_zero = true,
});

// The columns of a product row (where columns overlap, the later one wins).
struct TColunasProduto {
  // Starting columns on the 137-column form. icms and largura_icms serve two fields, the rate and
  // its null form, so both land in the same box.
  int situacao, unidade, peso, unitario, total, icms, largura_icms;
  const char* icms_nulo;  // the rate's mask when it is null
};
// The order of the list matters, because fields may overlap. In ZulmaretNovo the ten-character
// weight starts at 89 and reaches column 98, while the unit price starts at 96, so the price has
// to stay after the weight. The two ICMS rate entries split one box between them: one is for a
// rate that is present, the other for a null one.
std::vector<TCampoNota> CamposProduto(const TColunasProduto& c, const std::vector<TCampoNota>& apos_icms) {
  std::vector<TCampoNota> campos = {
      {"ICMS group", L, 20, F::Texto, "CODIGO_GRUPO"},
      {"Product code", L, 24, F::Valor, "CODIGO_PRODUTO", "######", 7},
      {"Product name", L, 33, F::Corta, "NOME_PRODUTO", "", 25},
      {"Quantity", L, 60, F::Valor, "QUANTIDADE", "###", 3},
      {"Unit mark", L, 65, F::Literal, "PC"},
      {"Tax situation", L, c.situacao, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
      {"Unit", L, c.unidade, F::Texto, "CODIGO_UNIDADE_MEDIDA"},
      {"Net weight", L, c.peso, F::Valor, "PESO_LIQUIDO", "##0.000#", 10},
      {"Unit price", L, c.unitario, F::Valor, "VALOR_UNITARIO", kValor, 10},
      {"Product total", L, c.total, F::Valor, "VALOR_TOTAL_PRODUTO", kValor, 11},
      {"ICMS rate", L, c.icms, F::Valor, "ALIQUOTA_ICMS", "0%", c.largura_icms, 0, "", "", "ALIQUOTA_ICMS"},
      {"ICMS rate (none)", L, c.icms, F::Valor, "ALIQUOTA_ICMS", c.icms_nulo, c.largura_icms, 0, "", "ALIQUOTA_ICMS"},
  };
  // The extra columns go last, so they win any overlap with the common ones and keep their own
  // order. The IPI rate covers 127 to 129 and the IPI value starts at 129, so the value must
  // follow the rate.
  campos.insert(campos.end(), apos_icms.begin(), apos_icms.end());
  return campos;
}

// Body rows: a discount (its name and amount), an observation (a blank line after it).
TFileirasItens FileirasZulmaret(std::vector<TCampoNota> produto) {
  // Discount rows reuse the product's name and total columns of the query but have their own
  // places: the name gets 35 characters, columns 33 to 67, running over the quantity and unit mark
  // that such a row does not print.
  return {.produto = std::move(produto),
          .desconto = {{"Discount", L, 33, F::Corta, "NOME_PRODUTO", "", 35},
                       {"Discount amount", L, 101, F::Valor, "VALOR_TOTAL_PRODUTO", kValor, 11}},
          .coluna_observacao = 24};
}

// What sets ZulmaretNovo apart: its product row, and CNPJ_PR deciding the
// mask of persons.
struct TModeloZulmaret {
  TFileirasItens fileiras;
  // When true, CgcCliente reads CNPJ_PR, so the model may only run with a header SELECT that
  // brings that column.
  bool cnpj_da_propriedade;
};
// The row ends exactly at the form's edge: the total takes columns 122 to 132 and the
// five-character rate 133 to 137. Widening either one needs room taken from a column to its left.
const TModeloZulmaret kZulmaret = {
    FileirasZulmaret(CamposProduto({.situacao = 89, .unidade = 93, .peso = 95, .unitario = 107, .total = 122,
                   .icms = 133, .largura_icms = 5, .icms_nulo = "###%"}, {})),
    false};
// Everything from the tax situation on sits further left to make room for IPI, and the rate
// narrows to three characters. The nine-character IPI value, from 129 to 137, fills the last
// columns of the form.
const TModeloZulmaret kZulmaretNovo = {
    FileirasZulmaret(CamposProduto({.situacao = 80, .unidade = 88, .peso = 89, .unitario = 96, .total = 111,
                   .icms = 123, .largura_icms = 3, .icms_nulo = "##%"},
                  {{"IPI rate", L, 127, F::Valor, "ALIQUOTA_IPI", "0%", 3, 0, "", "", "ALIQUOTA_IPI"},
                   {"IPI rate (none)", L, 127, F::Valor, "ALIQUOTA_IPI", "##%", 3, 0, "", "ALIQUOTA_IPI"},
                   {"IPI value", L, 129, F::Valor, "VALOR_IPI", "###,##0.00", 9}})),
    true};

// The invoice being placed.
struct TNotaZulmaret {
  // This and the next two members are references, so the object must not outlive the printing of
  // its invoice.
  const TNotaEmImpressao& nota;
  const TQuery& q;
  const TModeloZulmaret& modelo;
  // Empty when the customer query finds no row; CgcCliente then treats the customer like any other
  // that is not "J".
  std::string tipo_pessoa;
  // True only while the first header is printed. The print lambdas hold the object by reference,
  // so clearing it affects the headers of later pages at once.
  bool primeira_folha = true;

  std::string Texto(const char* campo) const { return q.FieldByName(campo)->AsString(); }
  // Joined here and cut apart again by DataSaida and HoraSaida, which rely on the date text being
  // ten characters long.
  std::string Saida() const { return Texto("DATA_SAIDA") + " " + Texto("HORA_SAIDA"); }
};
using D = TNotaZulmaret;

std::string Numero(const D& d) { return TextoNumeroCurto(d.nota.Numero()); }
std::string Cliente(const D& d) { return d.Texto("CODIGO_CLIENTE") + "- " + d.Texto("RAZAO_SOCIAL_CLIENTE"); }
// Chooses between the person's mask "F" and the company's mask "J". Kind "J" always gets the
// company's mask. Any other kind gets the person's mask, except in ZulmaretNovo when CNPJ_PR is
// filled, where the number printed belongs to the rural property's owner.
std::string CgcCliente(const D& d) {
  // The model flag is tested before CNPJ_PR is read, and that order is needed: the plain Zulmaret
  // SELECT has no such column to find.
  const bool fisica = d.tipo_pessoa != "J" && (!d.modelo.cnpj_da_propriedade || Trim(d.Texto("CNPJ_PR")).empty());
  return FormataCgcCpf(fisica ? "F" : "J", d.Texto("CGC_CLIENTE"));
}
std::string DataSaida(const D& d) { return Copy(d.Saida(), 1, 10); }
// Position 11 is the blank that Saida put between the parts, so "dd/mm/yyyy 14:30" gives " 14:30"
// with the blank kept. The length of 20 is only an upper bound.
std::string HoraSaida(const D& d) { return Copy(d.Saida(), 11, 20); }
// The order's first title, on the first page.
std::string PrimeiroTitulo(const D& d) {
  // Returning here also spares the query on every continued page.
  if (!d.primeira_folha) return "";
  auto titulos = QueryDoLayout(TextoTituloZulmaret());
  // Titles are looked up by the order, not by the invoice. The statement sorts by due date, so the
  // first row is the earliest one due.
  titulos->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(d.q.FieldByName("SEQUENCIAL_PEDIDO")->AsFloat());
  titulos->Open();
  if (titulos->IsEmpty()) return "";
  const std::string numero_titulo = titulos->FieldByName("NUMERO_TITULO")->AsString();
  // The instalment is what follows the first hyphen: "1234-2" has it at position 5, and the copy
  // from 6 gives "2". Without a hyphen the instalment is empty, yet the hyphen after the number is
  // still printed. The number shown before it is the invoice's, not the title's.
  const int traco = Pos("-", numero_titulo);
  const std::string parcela = traco > 0 ? Copy(numero_titulo, traco + 1, 20) : "";
  return "Titulo : " + FloatToStr(d.nota.Numero()) + "-" + parcela + "  VENC : " +
         titulos->FieldByName("Data_Vencimento")->AsString() + " Valor : " + titulos->FieldByName("Valor")->AsString();
}
std::string ObservacaoNota(const D& d) { return JuntaLinhas(d.Texto("OBSERVACAO_NOTA")); }
std::string CargaPropria(const D& d) { return d.Texto("TIPO_TRANSPORTE") == "PR" ? "CARGA PROPRIA" : ""; }
// The counterpart of CargaPropria: transport "PR" prints the own-load words and leaves this box
// blank, and any other value, null included, does the reverse. The header SELECT has already
// turned the freight type into "1" or "2".
std::string TipoFrete(const D& d) { return d.Texto("TIPO_TRANSPORTE") == "PR" ? "" : d.Texto("TIPO_FRETE"); }
std::string Referencia(const D& d) {
  const std::string ref = d.Texto("PEDIDO_cliente");
  // "S/N", a lone hyphen and null all count as no reference. The comparison is exact, so "s/n" in
  // small letters would be printed as a reference.
  const bool sem = ref == "S/N" || ref == "-" || d.q.FieldByName("PEDIDO_cliente")->IsNull();
  return sem ? "" : "Ref. Pedido Nº " + ref;
}
bool ComIcmsFrete(const D& d) {
  return !d.q.FieldByName("VALOR_ICMS_FRETE")->IsNull() && d.q.FieldByName("VALOR_ICMS_FRETE")->AsFloat() != 0;
}
std::string IcmsFrete(const D& d) {
  if (!ComIcmsFrete(d)) return "";
  return "ICMS do Frete R$ " + FormatFloat(kValor, d.q.FieldByName("VALOR_ICMS_FRETE")->AsFloat()) +
         " , a ser recolhido em conta";
}
std::string IcmsFreteContinua(const D& d) { return ComIcmsFrete(d) ? " grafica." : ""; }

// The header of every page; the first title on the first page only.
const std::vector<TCampoPagina<D>> kCabecalho = {
    {{"Exit mark", 3, 104, F::Literal, "X"}},
    {{"Nature of operation", 8, 24, F::Corta, "DESCRICAO_NATUREZA_OPERACAO", "", 25}},
    {{"Operation code", 8, 50, F::Texto, "CODIGO_NATUREZA_OPERACAO"}},
    {{"Issue date", 11, 126, F::Texto, "DATA_EMISSAO"}},
    {{"Address", 13, 24, F::Texto, "ENDERECO_CLIENTE"}},
    {{"District", 13, 81, F::Texto, "BAIRRO_CLIENTE"}},
    {{"Postal code", 13, 109, F::Texto, "CEP_CLIENTE"}},
    {{"City", 15, 24, F::Texto, "CIDADE_CLIENTE"}},
    {{"Phone", 15, 75, F::Texto, "FONE_CLIENTE"}},
    {{"State", 15, 92, F::Texto, "UF_CLIENTE"}},
    {{"State registration", 15, 102, F::Texto, "INSCRICAO_ESTADUAL_CLIENTE"}},
    Calculado("Invoice number", 3, 130, &Numero),
    Calculado("Customer", 11, 24, &Cliente),
    Calculado("Customer tax id", 11, 101, &CgcCliente),
    Calculado("Exit date", 13, 126, &DataSaida),
    Calculado("Exit time", 15, 126, &HoraSaida),
    Calculado("First title", 16, 45, &PrimeiroTitulo),
};

// Every page's foot: the order reference, the number and the agent.
const std::vector<TCampoPagina<D>> kPe = {
    Calculado("Order reference", 51, 55, &Referencia),
    Calculado("Invoice number (foot)", 64, 124, &Numero),
    {{"Agent", 59, 78, F::Texto, "REPRESENTANTE_FANTASIA"}},
};

// The last page's totals, carrier and notes; then kPe.
const std::vector<TCampoPagina<D>> kTotais = CamposPagina<D>(
    CamposJuntos(CamposJuntos(CamposJuntos(
                                  {
                                      {"Observations", 39, 45, F::Texto, "OBSERVACOES"},
                                      {"ICMS base", 41, 24, F::Valor, "BASE_ICMS", kValor, 15},
                                      {"ICMS", 41, 41, F::Valor, "IMPOSTO_ICMS", kValor, 15},
                                      {"Substitution base", 41, 72, F::Valor, "BASE_ICMS_SUBSTITUICAO", kValor, 15},
                                      {"Substitution ICMS", 41, 94, F::Valor, "IMPOSTO_ICMS_SUBSTITUICAO", kValor, 15},
                                      {"Products total", 41, 105, F::Valor, "TOTAL_PRODUTOS", kValor, 21},
                                      {"Freight", 43, 24, F::Valor, "FRETE", kValor, 15},
                                      {"Insurance", 43, 52, F::Literal, "0,00"},
                                      {"Other expenses", 43, 94, F::Literal, "0,00"},
                                      {"Invoice total", 43, 105, F::Valor, "VALOR_TOTAL", kValor, 21},
                                  },
                                  CamposTransportadoraZulmaret()),
                              {{"Order", 50, 83, F::Texto, "NUMERO_PEDIDO"}}),
                 CamposJuntos(CamposPesosZulmaret(), {{"Fiscal post", 53, 78, F::Literal, kPostoFiscalZulmaret}})),
    {
        Calculado("Own load", 44, 65, &CargaPropria),
        Calculado("Freight type", 46, 91, &TipoFrete),
        Calculado("Freight ICMS", 58, 24, &IcmsFrete),
        Calculado("Freight ICMS (continued)", 59, 24, &IcmsFreteContinua),
    });

// The total fields of a continued page, struck out; then kPe.
const std::vector<TCampoPagina<D>> kPreenchimento = {
    {{"ICMS base", 41, 24, F::Literal, "******"}},
    {{"ICMS", 41, 52, F::Literal, "******"}},
    {{"Substitution base", 41, 72, F::Literal, "******"}},
    {{"Substitution ICMS", 41, 94, F::Literal, "******"}},
    {{"Products total", 41, 115, F::Literal, "******"}},
    {{"Freight", 43, 24, F::Literal, "******"}},
    {{"Insurance", 43, 52, F::Literal, "******"}},
    {{"Other expenses", 43, 94, F::Literal, "******"}},
    {{"Invoice total", 43, 115, F::Literal, "******"}},
    {{"Carrier", 46, 24, F::Literal, "****************"}},
    {{"Vehicle plate", 46, 95, F::Literal, "*******"}},
    {{"Carrier tax id", 46, 114, F::Literal, "********"}},
    {{"Carrier address", 48, 24, F::Literal, "****************"}},
    {{"Carrier city", 48, 81, F::Literal, "*******"}},
    {{"Carrier registration", 48, 114, F::Literal, "*********"}},
    {{"Volumes", 50, 30, F::Literal, "***"}},
    {{"Kind of volumes", 50, 46, F::Literal, "*****"}},
    {{"Brand", 50, 64, F::Literal, "DIVERSAS"}},
    {{"Order", 50, 83, F::Texto, "NUMERO_PEDIDO"}},
    {{"Gross weight", 50, 102, F::Literal, "*******"}},
    {{"Net weight", 50, 119, F::Literal, "*******"}},
    {{"Fiscal post", 53, 78, F::Literal, kPostoFiscalZulmaret}},
};

// The invoice's note after the body.
const std::vector<TCampoPagina<D>> kObservacaoNota = {Calculado("Invoice note", L, 24, &ObservacaoNota)};

// One invoice's page(s).
void ImprimeNotaZulmaret(TNotaEmImpressao& nota, const TModeloZulmaret& modelo) {
  // The header query stands on the invoice being printed, so every field read through q or d
  // belongs to that invoice.
  TQuery& q = nota.cabecalho;
  TRDprint& p = nota.impressora;
  // The customer's kind is not among the header's columns, so it is fetched separately, once per
  // invoice and before the first header needs it.
  auto tipo = QueryDoLayout(TextoTipoPessoaZulmaret());
  tipo->ParamByName("codigo_cliente")->SetAsFloat(q.FieldByName("CODIGO_CLIENTE")->AsFloat());
  tipo->Open();
  TNotaZulmaret d{nota, q, modelo, tipo->IsEmpty() ? "" : tipo->FieldByName("tipo_pessoa")->AsString()};
  const TFonteCampos fonte{&q, nota.Numero(), ""};
  const auto imprime = [&](const std::vector<TCampoPagina<D>>& tabela, int linha = L) {
    ImprimeCamposPagina(p, tabela, d, fonte, linha);
  };

  // The item query belongs to the form and is reused for every invoice, so it is closed and opened
  // again with the new key; otherwise the previous invoice's rows would remain.
  TQuery& itens = *nota.form.Q_Item_Nota_Zulmaret;
  itens.Close();
  itens.ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsFloat(nota.SequencialNota());
  itens.Open();
  // Counted ahead of printing, because the carry logic is given the number of rows and of page
  // breaks when it is built.
  const int linhas = ContaFileiras(itens);
  imprime(kCabecalho);
  // Cleared only after the first header and before the item rows, whose page breaks print the
  // header again, now without the title.
  d.primeira_folha = false;

  // As many breaks as pages (rows beyond the last foreseen break continue on the same page).
  const int paginas = FolhasPara(linhas, kTransporte.fileiras, kTransporte.fileiras);
  // The first callback heads a new page; the second completes a page that continues, with
  // struck-out totals and the common foot. Both capture locals by reference, so they are valid
  // only inside this function.
  TTransporteItens transporte(
      p, kTransporte, {linhas, TContagemFolhas(paginas, /*quebras=*/paginas)}, [&] { imprime(kCabecalho); },
      [&] {
        imprime(kPreenchimento);
        imprime(kPe);
      });
  ImprimeFileirasItens(p, itens, transporte, modelo.fileiras);
  // The note's row depends on where the body ended, so this must follow the item rows. It leaves
  // one line free for itself after the carry object's current line.
  if (!q.FieldByName("OBSERVACAO_NOTA")->IsNull()) imprime(kObservacaoNota, transporte.Linha() + 1);
  // Reached once per invoice, after the last break, so the real totals appear on the final page
  // only.
  imprime(kTotais);
  imprime(kPe);
}

// The SELECT passed as cabecalho must end where a further condition can follow, since the key list
// is appended to it. NumeroProprio and gravacao belong together: switching the sequence's own
// write-back on would record the number a second time.
TVarianteNotaSaida Variante(const char* nome, const std::string& cabecalho) {
  return {
      .layout = nome, .impressora = &TF_Nota_Faturada::RDprint1, .selecao = TSelecaoNotas::Lista,
      .numeracao = TNumeracaoNota::Propria,
      .gravacao = TGravacaoNota::Nenhuma,  // done by NumeroProprio, before the page
      .relatorio_por_nota = false,
      // The print manager stays on, as the component comes from the host.
      .pagina = {68, 137, Oito, S17cpp, true, true},
      .sql_cabecalho_lista = cabecalho, .NumeroProprio = NumeroAntesDaPagina,
  };
}

// The form's own list is replaced by the checked one, without blanks, so the sequence reads the
// same text that was validated. An invalid list raises before anything prints.
void ImprimeZulmaret(TF_Nota_Faturada& form, const TVarianteNotaSaida& variante, const TModeloZulmaret& modelo) {
  // Refused before any statement runs; the sequence then appends the clean list.
  form.ListaNotasSelecionadas = ListaDeChavesValidada(form.ListaNotasSelecionadas);
  ImprimeNotasSaida(form, variante, [&](TNotaEmImpressao& nota) {
    ImprimeNotaZulmaret(nota, modelo);
    // With a start number, the running number moves on after each newly numbered invoice, while a
    // reprint keeps its own and uses none up. From 500, a new invoice, a reprint and another new
    // one leave it at 501, 501 and 502.
    if (form.NumeroNotaInicial > 0 && !nota.Reimpressao()) form.NumeroNotaAtual = form.NumeroNotaAtual + 1;
  });
}

}  // namespace

void impressao_nota_saida_zulmaret(TF_Nota_Faturada* form) {
  // Built on the first call and kept for later ones; it holds nothing that depends on the form.
  static const TVarianteNotaSaida variante = Variante("impressao_nota_saida_zulmaret", TextoCabecalhoZulmaret());
  ImprimeZulmaret(*form, variante, kZulmaret);
}

void ImpressaoNotaSaidaZulmaretNovo(TF_Nota_Faturada* form) {
  static const TVarianteNotaSaida variante =
      Variante("ImpressaoNotaSaidaZulmaretNovo", TextoCabecalhoZulmaretNovo());
  // This model needs the SELECT with CNPJ_PR, so the variant above and kZulmaretNovo must be
  // changed as a pair.
  ImprimeZulmaret(*form, variante, kZulmaretNovo);
}
