// Loose-invoice layouts Zulmaret and ZulmaretNovo: the firm's form of 68
// lines by 137 columns at 8 lines per inch and 17 cpi, one report for the
// run, no dialog. An invoice not printed before takes the company's next
// number under the counter's lock (skipping one whose last six digits are
// 000000) when the site's "controla_formulario" is 0, and is written back
// (printed, its number and state, its titles renumbered, the counter raised)
// and committed before its page is placed; the lock spans no printing. With
// the setting off an invoice prints the number it carries and nothing is
// written (one without a number is refused). In preview the next number is
// shown and nothing is written. The number prints as its last six digits.
// The item area runs from line 19, 14 counted lines a page (13 once a
// carried total was printed): a full page of an invoice of more than 14
// counted lines ends with "A TRANSPORTAR....", its boxes struck out, and the
// next one starts with "DE TRANSPORTE ....." on line 18; every full page
// breaks, so nothing runs into the totals. The rural property that the
// calling form names is printed in place of the address, registration,
// state and CNPJ of the invoices of its owner. ZulmaretNovo adds the IPI
// rate and value to the item line; where columns overlap the later one wins.
// A failure ends the run with its report closed: the pages of the invoices
// already numbered go out.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_avulsa.h"
#include "layouts/common/carry_lines.h"
#include "layouts/common/invoice_write_back.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/print_fields.h"
#include "layouts/common/print_run.h"
#include "layouts/loose/loose_layouts.h"
#include "layouts/loose/loose_print_run.h"
#include "layouts/loose/numbered_loose_invoices.h"
#include "layouts/outgoing/listed_invoices.h"
#include "layouts/outgoing/zulmaret_form.h"
#include "platform/db/query.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";

// The rural property the calling form names: "." for a missing district,
// city or state; the producer registration when it has no state one.
const char* const kPropriedade =
    "SELECT P.ID_ENTIDADE, P.ENDERECO, NVL(P.BAIRRO, '.') BAIRRO,\n"
    "       NVL(P.INSCRICAO_ESTADUAL, P.INSCRICAO_PRODUTOR) INSCRICAO, NVL(P.CIDADE, '.') CIDADE, P.CEP,\n"
    "       NVL(P.UF, '.') UF, P.UF UF_PROPRIEDADE, P.CNPJ\n"
    "  FROM KORVA_COOP.PROPRIEDADE_RURAL P\n"
    " WHERE P.ID_PROPRIEDADE_RURAL = :propriedade";

// The selected invoices (an order category is required), in key order. A
// foreign customer's (state EX) postal code, state, registration, phone and
// tax id are empty.
const char* const kNotas =
    "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.CODIGO_EMPRESA, NOTA_SAIDA.NOTA_SAIDA,\n"
    "       NOTA_SAIDA.SITUACAO, NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.DATA_SAIDA, NOTA_SAIDA.TOTAL_PRODUTOS,\n"
    "       NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.FRETE, NOTA_SAIDA.VALOR_IPI,\n"
    "       NOTA_SAIDA.OBSERVACAO_CORPO OBSERVACOES_CORPO, NOTA_SAIDA.QUANTIDADE_VOLUMES,\n"
    "       NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO,\n"
    "       NOTA_SAIDA.PLACA_VEICULO, DECODE(NOTA_SAIDA.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,\n"
    "       KORVA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
    "       KORVA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,\n"
    "       KORVA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,\n"
    "       KORVA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,\n"
    "       NOTA_SAIDA.BASE_ICMS_SUBSTITUICAO,\n"
    "       NOTA_SAIDA.VALOR_ICMS_SUBSTITUICAO IMPOSTO_ICMS_SUBSTITUICAO,\n"
    "       CLIENTE.CODIGO_CLIENTE, CLIENTE.ID_ENTIDADE, CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
    "       CLIENTE.UF UF_PROPRIO, DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.FONE) FONE_CLIENTE,\n"
    "       CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO ENDERECO_CLIENTE, CLIENTE.BAIRRO BAIRRO_CLIENTE,\n"
    "       CLIENTE.CIDADE CIDADE_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.CEP) CEP_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.UF) UF_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.CGC) CGC_CLIENTE,\n"
    "       TRANSPORTADORA.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.ENDERECO || ' ' || TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP\n"
    "  FROM KORVA_MAT.NOTA_SAIDA, KORVA_FIN.CLIENTE, KORVA_VEN.CATEGORIA_PEDIDO, KORVA_VEN.TRANSPORTADORA\n"
    " WHERE CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
    "   AND CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
    "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    " ORDER BY NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA";

// The invoice's items.
const char* const kItens =
    "SELECT 1 ORDEM, NULL OBSERVACAO, NS.SEQUENCIAL_ITEM_SERVICO ID_ITEM_SAIDA_PRODUTO,\n"
    "       NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA, NS.QUANTIDADE, NS.VALOR_UNITARIO,\n"
    "       NS.DESCRICAO NOME_PRODUTO, NS.ICMS ALIQUOTA_ICMS, NS.VALOR_TOTAL VALOR_TOTAL_PRODUTO,\n"
    "       NS.CODIGO_PRODUTO, NS.IPI ALIQUOTA_IPI, NS.IPI_VALOR VALOR_IPI\n"
    "  FROM KORVA_MAT.ITEM_NOTA_SERVICO NS\n"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota\n";
// An ICMS group's observation as a row of the items (ID_ITEM_SAIDA_PRODUTO 0).
const char* const kColunasObservacao =
    "SELECT DISTINCT 2 ORDEM, IG.OBSERVACAO, 0 ID_ITEM_SAIDA_PRODUTO, NULL CODIGO_SITUACAO_TRIBUTARIA,\n"
    "       NULL CODIGO_UNIDADE_MEDIDA, 0 QUANTIDADE, 0 VALOR_UNITARIO, NULL NOME_PRODUTO, 0 ALIQUOTA_ICMS,\n"
    "       0 VALOR_TOTAL_PRODUTO, NULL CODIGO_PRODUTO, 0 ALIQUOTA_IPI, 0 VALOR_IPI\n";

// The items, then the observations of the ICMS groups that apply to them
// (the run's statement), each once, in that order.
std::string TextoItens() {
  const std::string selecao = "SELECT DISTINCT IG.OBSERVACAO\n", ordem = " ORDER BY";
  std::string observacoes = TextoObservacoesIcmsNotaAvulsa("");
  const size_t fim = observacoes.find(ordem);
  if (observacoes.rfind(selecao, 0) != 0 || fim == std::string::npos)
    throw Exception("Consulta de observações dos grupos de ICMS sem o trecho esperado.");
  observacoes = kColunasObservacao + observacoes.substr(selecao.size(), fim - selecao.size());
  return std::string(kItens) + "UNION ALL\n" + observacoes + " ORDER BY 1, 3, 2";
}

const char* const kTitulos =
    "SELECT T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR\n"
    "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
    " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
    "   AND R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO";

// The state the write-back stores, under the write-back's lock.
const char* const kGravaUf =
    "UPDATE KORVA_MAT.NOTA_SAIDA SET UF = :UF WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida";

// Counted lines of a page; the carry lines at column 32.
const TPosTransporte kTransporte = TransporteListado({
    .primeira_linha = 19, .coluna_texto = 32, .primeira_linha_continuada = 18, .fileiras = 14,
    .fileiras_uma_folha = 14, .salto_a_transportar = 2, .transporte_nao_zero = true,
});
constexpr int kColunaDescricao = 33;
constexpr int kColunaObservacao = 24;
constexpr int kObservacaoCurta = 55;  // an observation longer than this takes two lines (56-155 on the second)

// The rural property's row, read once for the run.
struct TPropriedadeRural {
  Variant dono;  // ID_ENTIDADE: null, the property serves any customer
  std::string endereco, bairro, inscricao, cidade, cep, uf, uf_propriedade, cnpj;
};

// What sets ZulmaretNovo apart: its item line.
struct TModeloZulmaret {
  const char* layout;
  std::vector<TCampoNota> item;
};

// The invoice being placed.
struct TNotaZulmaret {
  const TQuery& q;
  double numero;
  const TPropriedadeRural* propriedade;  // the rural property printed in place of the customer's address
  std::string Texto(const char* campo) const { return q.FieldByName(campo)->AsString(); }
  // The property's value when the invoice is printed on one, else the customer's column.
  std::string Endereco(std::string TPropriedadeRural::*valor, const char* campo) const {
    return propriedade ? propriedade->*valor : Texto(campo);
  }
};
using D = TNotaZulmaret;

std::string Numero(const D& d) { return TextoNumeroCurto(d.numero); }
std::string Natureza(const D& d) { return Copy(d.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25); }
std::string Cliente(const D& d) { return d.Texto("CODIGO_CLIENTE") + "- " + d.Texto("RAZAO_SOCIAL_CLIENTE"); }
// The property's CNPJ when it has one; none for a foreign customer.
std::string CgcCliente(const D& d) {
  if (d.Texto("UF_PROPRIO") == "EX") return "";
  if (d.propriedade && !Trim(d.propriedade->cnpj).empty()) return d.propriedade->cnpj;
  return d.Texto("CGC_CLIENTE");
}
std::string EnderecoCliente(const D& d) { return d.Endereco(&TPropriedadeRural::endereco, "ENDERECO_CLIENTE"); }
std::string BairroCliente(const D& d) { return d.Endereco(&TPropriedadeRural::bairro, "BAIRRO_CLIENTE"); }
std::string CidadeCliente(const D& d) { return d.Endereco(&TPropriedadeRural::cidade, "CIDADE_CLIENTE"); }
std::string UfCliente(const D& d) { return d.Endereco(&TPropriedadeRural::uf, "UF_CLIENTE"); }
std::string InscricaoCliente(const D& d) {
  return d.Endereco(&TPropriedadeRural::inscricao, "INSCRICAO_ESTADUAL_CLIENTE");
}
std::string CepCliente(const D& d) { return d.Endereco(&TPropriedadeRural::cep, "CEP_CLIENTE"); }
// On a continued page: its first five characters, "-", its characters 6 to
// 8; one stored with its hyphen already, as stored.
std::string CepContinuacao(const D& d) {
  const std::string cep = CepCliente(d);
  if (Pos("-", cep) > 0) return cep;
  return Copy(cep, 1, 5) + "-" + Copy(cep, 6, 3);
}
std::string DataSaida(const D& d) { return Copy(d.Texto("DATA_SAIDA"), 1, 10); }
std::string HoraSaida(const D& d) { return Copy(d.Texto("DATA_SAIDA"), 11, 20); }
// The first title by due date: the printed number's text, "-", what follows
// the first "-" of its number (the whole number when it has none).
std::string PrimeiroTitulo(const D& d) {
  auto titulos = QueryDoLayout(kTitulos);
  titulos->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsFloat(d.q.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
  titulos->Open();
  if (titulos->IsEmpty()) return "";
  const std::string numero_titulo = titulos->FieldByName("NUMERO_TITULO")->AsString();
  const int traco = Pos("-", numero_titulo);
  const std::string parcela = traco > 0 ? Copy(numero_titulo, traco + 1, numero_titulo.size()) : numero_titulo;
  return "Titulo : " + FloatToStr(d.numero) + "-" + parcela + "  VENC : " +
         titulos->FieldByName("DATA_VENCIMENTO")->AsString() + " Valor : " + titulos->FieldByName("VALOR")->AsString();
}

// The header of every page; the continued pages show the postal code with
// its hyphen and no title.
std::vector<TCampoPagina<D>> Cabecalho(bool primeira) {
  std::vector<TCampoPagina<D>> tabela = {
      {{"Exit mark", 3, 104, F::Literal, "X"}},
      Calculado("Invoice number", 3, 130, &Numero),
      Calculado("Nature of operation", 8, 24, &Natureza),
      {{"Operation code", 8, 50, F::Texto, "CODIGO_NATUREZA_OPERACAO"}},
      Calculado("Customer", 11, 24, &Cliente),
      Calculado("Customer tax id", 11, 101, &CgcCliente),
      {{"Issue date", 11, 126, F::Texto, "DATA_EMISSAO"}},
      Calculado("Address", 13, 24, &EnderecoCliente),
      Calculado("District", 13, 81, &BairroCliente),
      Calculado("Postal code", 13, 109, primeira ? &CepCliente : &CepContinuacao),
      Calculado("Exit date", 13, 126, &DataSaida),
      Calculado("City", 15, 24, &CidadeCliente),
      {{"Phone", 15, 75, F::Texto, "FONE_CLIENTE"}},
      Calculado("State", 15, 92, &UfCliente),
      Calculado("State registration", 15, 102, &InscricaoCliente),
      Calculado("Exit time", 15, 126, &HoraSaida),
  };
  if (primeira) tabela.push_back(Calculado("First title", 16, 45, &PrimeiroTitulo));
  return tabela;
}

// Every page's foot: the fiscal post and the number.
const std::vector<TCampoPagina<D>> kPe = {
    {{"Fiscal post", 53, 78, F::Literal, kPostoFiscalZulmaret}},
    Calculado("Invoice number (foot)", 64, 124, &Numero),
};

// The last page's totals, carrier and volumes; then kPe.
const std::vector<TCampoNota> kTotais = CamposJuntos(
    CamposJuntos(CamposJuntos(
                     {
                         {"ICMS base", 41, 24, F::Valor, "BASE_ICMS", kValor, 15},
                         {"ICMS", 41, 41, F::Valor, "IMPOSTO_ICMS", kValor, 15},
                         {"Substitution base", 41, 72, F::Valor, "BASE_ICMS_SUBSTITUICAO", kValor, 15},
                         {"Substitution ICMS", 41, 102, F::Valor, "IMPOSTO_ICMS_SUBSTITUICAO", kValor, 15},
                         {"Products total", 41, 105, F::Valor, "TOTAL_PRODUTOS", kValor, 21},
                         {"Freight", 43, 24, F::Valor, "FRETE", kValor, 15},
                         {"Insurance", 43, 52, F::Literal, "0,00"},
                         {"IPI", 43, 94, F::Valor, "VALOR_IPI", kValor, 12},
                         {"Invoice total", 43, 105, F::Valor, "VALOR_TOTAL", kValor, 21},
                     },
                     CamposTransportadoraZulmaret()),
                 CamposPesosZulmaret()),
    {{"Freight type", 46, 91, F::Texto, "TIPO_FRETE"}});

// The boxes of a continued page, struck out; then kPe.
const std::vector<TCampoNota> kAsteriscos = CamposAsteriscos(std::vector<TLinhaAsteriscos>{
    {41, {{24, 6}, {52, 6}, {72, 6}, {94, 6}, {115, 6}}},
    {43, {{24, 6}, {52, 6}, {94, 6}, {115, 6}}},
    {46, {{24, 16}, {95, 3}, {114, 8}}},
    {48, {{24, 16}, {81, 7}, {114, 9}}},
    {50, {{30, 3}, {46, 5}, {83, 7}, {102, 7}, {119, 7}}},
});
const TCampoNota kMarcaContinuacao = {"Brand", 50, 64, F::Literal, "DIVERSAS"};

// The invoice's notes under the item area, four lines of 80.
constexpr TPos kObservacoesNota = {35, 33};

// An item line: the rate "0%", or "###%" ("##%") when it is null.
std::vector<TCampoNota> ItemZulmaret(bool novo) {
  const int c = novo ? 1 : 0;  // the column set
  const int situacao[] = {89, 80}, unidade[] = {93, 88}, quantidade[] = {95, 88}, unitario[] = {105, 96},
            total[] = {120, 111}, icms[] = {133, 123}, largura_icms[] = {5, 3};
  const char* icms_nulo[] = {"###%", "##%"};
  std::vector<TCampoNota> item = {
      {"Product code", L, 24, F::TextoDireita, "CODIGO_PRODUTO", "", 7},
      {"Tax situation", L, situacao[c], F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
      {"Unit", L, unidade[c], F::Texto, "CODIGO_UNIDADE_MEDIDA"},
      {"Quantity", L, quantidade[c], F::Valor, "QUANTIDADE", "#,##0.00", 10},
      {"Unit price", L, unitario[c], F::Valor, "VALOR_UNITARIO", "#,##0.00####", 12},
      {"Item total", L, total[c], F::Valor, "VALOR_TOTAL_PRODUTO", kValor, 11},
      {"ICMS rate", L, icms[c], F::Valor, "ALIQUOTA_ICMS", "0%", largura_icms[c], 0, "", "", "ALIQUOTA_ICMS"},
      {"ICMS rate (none)", L, icms[c], F::Valor, "ALIQUOTA_ICMS", icms_nulo[c], largura_icms[c], 0, "", "ALIQUOTA_ICMS"},
  };
  if (novo) {
    item.push_back({"IPI rate", L, 127, F::Valor, "ALIQUOTA_IPI", "0%", 3, 0, "", "", "ALIQUOTA_IPI"});
    item.push_back({"IPI rate (none)", L, 127, F::Valor, "ALIQUOTA_IPI", "##%", 3, 0, "", "ALIQUOTA_IPI"});
    item.push_back({"IPI value", L, 129, F::Valor, "VALOR_IPI", "###,##0.00", 9});
  }
  return item;
}

const TModeloZulmaret kZulmaret = {"impressao_nota_avulsa_zulmaret", ItemZulmaret(false)};
const TModeloZulmaret kZulmaretNovo = {"ImpressaoNotaAvulsaZulmaretNovo", ItemZulmaret(true)};

// The pieces an observation prints in: whole up to 55 characters, else
// characters 1-55 and 56-155.
std::vector<std::string> PedacosObservacao(const std::string& observacao) {
  if (static_cast<int>(observacao.size()) <= kObservacaoCurta) return {observacao};
  return {Copy(observacao, 1, kObservacaoCurta), Copy(observacao, kObservacaoCurta + 1, 100)};
}

// Closes the report (its pages go out) when `passo` fails, then lets the
// failure go on; a failure of the close itself leaves the first one standing.
template <class Passo>
auto FechandoNaFalha(TRDprint& impressora, Passo passo) {
  try {
    return passo();
  } catch (...) {
    if (impressora.Aberto()) {
      try {
        impressora.Fechar();
      } catch (...) {
        impressora.Abortar();
      }
    }
    throw;
  }
}

class TNotasZulmaret : public TNotasAvulsasDoLayout {
 public:
  TNotasZulmaret(TRDprint& impressora, const TModeloZulmaret& modelo, double id_propriedade)
      : impressora_(impressora), modelo_(modelo), id_propriedade_(id_propriedade) {}

  // The rural property first: one row for the run.
  void AbreSelecao() override {
    LePropriedade();
    TNotasAvulsasDoLayout::AbreSelecao();
  }

  TNumeroDocumento Numera(TNumerador& numerador, bool grava) override {
    return FechandoNaFalha(impressora_, [&] { return NumeraEGrava(numerador, grava); });
  }

  void ImprimePagina(TDocumentoEmImpressao& documento) override {
    FechandoNaFalha(impressora_, [&] { ImprimeNota(documento.numero.numero); });
  }

  // Written back with its number, before its page (NumeraEGrava).
  void GravaDocumento(const TNumeroDocumento&) override {}

 private:
  std::string TextoSelecao() const override { return kNotas; }
  double Sequencial() const { return notas_->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat(); }

  void LePropriedade() {
    auto q = QueryDoLayout(kPropriedade);
    q->ParamByName("propriedade")->SetAsFloat(id_propriedade_);
    q->Open();
    if (q->IsEmpty()) return;
    const auto texto = [&](const char* campo) { return q->FieldByName(campo)->AsString(); };
    propriedade_ = TPropriedadeRural{q->FieldByName("ID_ENTIDADE")->AsVariant(), texto("ENDERECO"), texto("BAIRRO"),
                                     texto("INSCRICAO"), texto("CIDADE"), texto("CEP"), texto("UF"),
                                     texto("UF_PROPRIEDADE"), texto("CNPJ")};
  }

  // The property, for an invoice of its owner (or of anyone when it has none).
  const TPropriedadeRural* PropriedadeDaNota() const {
    if (!propriedade_) return nullptr;
    if (propriedade_->dono.IsNull()) return &*propriedade_;
    return propriedade_->dono.AsFloat() == notas_->FieldByName("ID_ENTIDADE")->AsFloat() ? &*propriedade_ : nullptr;
  }

  // The state stored with the invoice: the property's, else the customer's own (EX included).
  std::string UfGravada() const {
    const TPropriedadeRural* propriedade = PropriedadeDaNota();
    if (propriedade && !Trim(propriedade->uf_propriedade).empty()) return propriedade->uf_propriedade;
    return Texto("UF_PROPRIO");
  }

  // "controla_formulario" 0: the counter's next number under its lock,
  // written back and committed before the page (in preview only shown). An
  // invoice printed before, or by another host meanwhile, keeps its number.
  // Otherwise the number it carries, nothing written.
  TNumeroDocumento NumeraEGrava(TNumerador& numerador, bool grava) {
    const TNumeroDocumento numero =
        NumeraNotaAvulsa(*notas_, numerador, grava,
                         {.pela_configuracao = true, .pula_numero_zerado = true,
                          .armazenado = TResultadoNumero::Reimpressao, .renumera_titulos = false});
    if (!grava || !numero.sorteado) return numero;
    GravaNotaAvulsa(*notas_, numero.numero, "", /*grava_numero=*/true);
    auto uf = QueryDoLayout(kGravaUf);
    uf->ParamByName("UF")->SetAsString(UfGravada());
    uf->ParamByName("sequencial_nota_saida")->SetAsFloat(Sequencial());
    uf->ExecSQL();
    numerador.Bloqueio().Confirma();
    return numero;
  }

  void ImprimeNota(double numero) {
    const TNotaZulmaret d{*notas_, numero, PropriedadeDaNota()};
    const TFonteCampos fonte{notas_.get(), numero, ""};
    const auto imprime = [&](const std::vector<TCampoPagina<D>>& tabela) {
      ImprimeCamposPagina(impressora_, tabela, d, fonte);
    };
    static const std::vector<TCampoPagina<D>> primeira = Cabecalho(true), continuacao = Cabecalho(false);
    imprime(primeira);

    static const std::string texto_itens = TextoItens();
    auto itens = QueryDoLayout(texto_itens);
    itens->ParamByName("sequencial_nota")->SetAsFloat(Sequencial());
    itens->Open();
    // Counted lines: an item one, an observation two when it takes two lines.
    int contadas = 0;
    for (itens->First(); !itens->Eof(); itens->Next()) {
      const TField* observacao = itens->FieldByName("OBSERVACAO");
      contadas += !observacao->IsNull() && static_cast<int>(observacao->AsString().size()) > kObservacaoCurta ? 2 : 1;
    }
    TTransporteItens transporte(impressora_, kTransporte, TFileirasDocumento{contadas, std::nullopt},
                                [&] { imprime(continuacao); },
                                [&] {
                                  ImprimeCampos(impressora_, kAsteriscos, fonte);
                                  ImprimeCampo(impressora_, kMarcaContinuacao, fonte);
                                  imprime(kPe);
                                });
    double total = 0;
    const auto verifica = [&] {
      transporte.VerificaFolha(total);
      transporte.AbreFileira(total);
    };
    TFonteCampos fonte_itens = fonte;
    fonte_itens.dados = itens.get();
    for (itens->First(); !itens->Eof(); itens->Next()) {
      transporte.Conta();
      const TField* observacao = itens->FieldByName("OBSERVACAO");
      if (itens->FieldByName("ID_ITEM_SAIDA_PRODUTO")->AsFloat() != 0) {
        const int linha = transporte.Avanca();
        ImprimeCampos(impressora_, modelo_.item, fonte_itens, linha);
        total += itens->FieldByName("VALOR_TOTAL_PRODUTO")->AsFloat();
        const std::vector<std::string> pedacos =
            PedacosDoTexto(JuntaLinhas(LimpaTextoImpressao(itens->FieldByName("NOME_PRODUTO")->AsString())), 40, 5);
        for (size_t k = 0; k < pedacos.size(); ++k) {
          if (k > 0) {
            transporte.Conta();
            transporte.ContaDocumento();
            verifica();
          }
          impressora_.Imp(k == 0 ? linha : transporte.Avanca(), kColunaDescricao, pedacos[k]);
        }
      } else if (!observacao->IsNull()) {
        transporte.Avanca();  // a blank line before it
        for (const std::string& pedaco : PedacosObservacao(observacao->AsString())) {
          transporte.Conta();
          verifica();
          impressora_.ImpF(transporte.Avanca(), kColunaObservacao, pedaco, Comp17);
        }
      }
      verifica();
    }

    int linha = kObservacoesNota.linha;
    for (const std::string& pedaco : PedacosDoTexto(JuntaLinhas(Texto("OBSERVACOES_CORPO")), 80, 4))
      impressora_.Imp(linha++, kObservacoesNota.coluna, pedaco);
    ImprimeCampos(impressora_, kTotais, fonte);
    imprime(kPe);
  }

  TRDprint& impressora_;
  const TModeloZulmaret& modelo_;
  double id_propriedade_;
  std::optional<TPropriedadeRural> propriedade_;
};

void ImprimeNotasZulmaret(TF_Nota_Avulsa* form, TRDprint* impressora, const TModeloZulmaret& modelo) {
  TExecucaoImpressao execucao = ExecucaoNotasAvulsas(form, impressora);
  execucao.setup = false;
  execucao.maior_numero = kMaiorNumeroNota;  // the last six digits print
  execucao.folha = {.linhas = 68, .colunas = 137, .lpp = Oito, .pitch = S17cpp};
  TNotasZulmaret notas(*impressora, modelo, form->IdPropriedadeRural);
  ImprimeDocumentos(notas, execucao);
}

}  // namespace

void impressao_nota_avulsa_zulmaret(TF_Nota_Avulsa* form, TRDprint* impressora) {
  ImprimeNotasZulmaret(form, impressora, kZulmaret);
}

void ImpressaoNotaAvulsaZulmaretNovo(TF_Nota_Avulsa* form, TRDprint* impressora) {
  ImprimeNotasZulmaret(form, impressora, kZulmaretNovo);
}
