// Layouts Zulmaret and ZulmaretNovo: position tables, the body with carried
// totals and the own numbering. Both run the shared print sequence with one
// report for the whole selection on RDprint1; they differ in the columns of
// the item rows (ZulmaretNovo adds IPI) and in the customer tax-id mask.
// Nothing here writes an invoice except the numbering step below.
#include "layouts/outgoing/zulmaret.h"
#include "layouts/outgoing/outgoing_layouts.h"

#include <vector>

#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/carry_lines.h"
#include "layouts/common/paging.h"
#include "layouts/common/invoice_numbering.h"
#include "layouts/common/invoice_write_back.h"
#include "layouts/common/layout_query.h"
#include "layouts/outgoing/outgoing_print_sequence.h"
#include "layouts/outgoing/zulmaret_statements.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";
const char* const kPostoFiscal = "Posto Fiscal de Saída: PF 0123 - Rio Verde/GO";
constexpr int kLinhasPorPagina = 20;
constexpr int kLinhaAntesDoCorpo = 18;
constexpr int kColunaTransporte = 32;  // both carry lines

// What sets ZulmaretNovo apart. A product row is placed in the order of the
// form's table (where columns overlap, the later one wins): `produto`, the
// ICMS rate, the IPI rate, then `apos_aliquotas`.
struct TModeloZulmaret {
  std::vector<TCampoNota> produto;  // columns of a product row up to its total
  TCampoNota aliquota_icms;
  const char* icms_nulo;            // the rate's mask when it is null
  bool ipi;
  TCampoNota aliquota_ipi;
  const char* ipi_nulo;
  std::vector<TCampoNota> apos_aliquotas;
  bool cnpj_da_propriedade;         // CNPJ_PR decides the mask of persons
};

// The first columns of a product row, the same on both forms.
std::vector<TCampoNota> ComColunasComuns(std::vector<TCampoNota> resto) {
  std::vector<TCampoNota> campos = {
      {"ICMS group", L, 20, F::Texto, "CODIGO_GRUPO"},
      {"Product code", L, 24, F::Valor, "CODIGO_PRODUTO", "######", 7},
      {"Product name", L, 33, F::Corta, "NOME_PRODUTO", "", 25},
      {"Quantity", L, 60, F::Valor, "QUANTIDADE", "###", 3},
      {"Unit mark", L, 65, F::Literal, "PC"},
  };
  campos.insert(campos.end(), resto.begin(), resto.end());
  return campos;
}

const TModeloZulmaret kZulmaret = {
    ComColunasComuns({
        {"Tax situation", L, 89, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
        {"Unit", L, 93, F::Texto, "CODIGO_UNIDADE_MEDIDA"},
        {"Net weight", L, 95, F::Valor, "PESO_LIQUIDO", "##0.000#", 10},
        {"Unit price", L, 107, F::Valor, "VALOR_UNITARIO", kValor, 10},
        {"Product total", L, 122, F::Valor, "VALOR_TOTAL_PRODUTO", kValor, 11},
    }),
    {"ICMS rate", L, 133, F::Valor, "ALIQUOTA_ICMS", "0%", 5},
    "###%",
    false,
    {},
    "",
    {},
    false,
};

const TModeloZulmaret kZulmaretNovo = {
    ComColunasComuns({
        {"Tax situation", L, 80, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
        {"Unit", L, 88, F::Texto, "CODIGO_UNIDADE_MEDIDA"},
        {"Net weight", L, 89, F::Valor, "PESO_LIQUIDO", "##0.000#", 10},
        {"Unit price", L, 96, F::Valor, "VALOR_UNITARIO", kValor, 10},
        {"Product total", L, 111, F::Valor, "VALOR_TOTAL_PRODUTO", kValor, 11},
    }),
    {"ICMS rate", L, 123, F::Valor, "ALIQUOTA_ICMS", "0%", 3},
    "##%",
    true,
    {"IPI rate", L, 127, F::Valor, "ALIQUOTA_IPI", "0%", 3},
    "##%",
    {{"IPI value", L, 129, F::Valor, "VALOR_IPI", "###,##0.00", 9}},
    true,
};

const std::vector<TCampoNota> kCabecalho = {
    {"Exit mark", 3, 104, F::Literal, "X"},
    {"Nature of operation", 8, 24, F::Corta, "DESCRICAO_NATUREZA_OPERACAO", "", 25},
    {"Operation code", 8, 50, F::Texto, "CODIGO_NATUREZA_OPERACAO"},
    {"Issue date", 11, 126, F::Texto, "DATA_EMISSAO"},
    {"Address", 13, 24, F::Texto, "ENDERECO_CLIENTE"},
    {"District", 13, 81, F::Texto, "BAIRRO_CLIENTE"},
    {"Postal code", 13, 109, F::Texto, "CEP_CLIENTE"},
    {"City", 15, 24, F::Texto, "CIDADE_CLIENTE"},
    {"Phone", 15, 75, F::Texto, "FONE_CLIENTE"},
    {"State", 15, 92, F::Texto, "UF_CLIENTE"},
    {"State registration", 15, 102, F::Texto, "INSCRICAO_ESTADUAL_CLIENTE"},
};

const std::vector<TCampoNota> kRodape = {
    {"ICMS base", 41, 24, F::Valor, "BASE_ICMS", kValor, 15},
    {"ICMS", 41, 41, F::Valor, "IMPOSTO_ICMS", kValor, 15},
    {"Substitution base", 41, 72, F::Valor, "BASE_ICMS_SUBSTITUICAO", kValor, 15},
    {"Substitution ICMS", 41, 94, F::Valor, "IMPOSTO_ICMS_SUBSTITUICAO", kValor, 15},
    {"Products total", 41, 105, F::Valor, "TOTAL_PRODUTOS", kValor, 21},
    {"Freight", 43, 24, F::Valor, "FRETE", kValor, 15},
    {"Insurance", 43, 52, F::Literal, "0,00"},
    {"Other expenses", 43, 94, F::Literal, "0,00"},
    {"Invoice total", 43, 105, F::Valor, "VALOR_TOTAL", kValor, 21},
    {"Carrier", 46, 24, F::Texto, "RAZAO_SOCIAL_TRANSPORTADORA"},
    {"Vehicle plate", 46, 95, F::Texto, "PLACA_VEICULO"},
    {"Carrier state", 46, 109, F::Texto, "UF_TRANSPORTADORA"},
    {"Carrier tax id", 46, 114, F::Texto, "CGC_TRANSPORTADORA"},
    {"Carrier address", 48, 24, F::Texto, "ENDERECO_TRANSPORTADORA"},
    {"Carrier city", 48, 81, F::Texto, "CIDADE_TRANSPORTADORA"},
    {"Carrier registration", 48, 114, F::Texto, "INSCRICAO_ESTADUAL_TRANSP"},
    {"Volumes", 50, 30, F::Texto, "QUANTIDADE_VOLUMES"},
    {"Kind of volumes", 50, 46, F::Texto, "ESPECIE_VOLUMES"},
    {"Brand", 50, 64, F::Literal, "DIVERSAS"},
    {"Order", 50, 83, F::Texto, "NUMERO_PEDIDO"},
    {"Gross weight", 50, 102, F::Valor, "PESO_BRUTO", "#,##0.000", 9},
    {"Net weight", 50, 119, F::Valor, "PESO_LIQUIDO", "#,##0.000", 9},
    {"Fiscal post", 53, 78, F::Literal, kPostoFiscal},
};

// The places the steps fill.
struct TPosicoesZulmaret {
  TPos numero, cliente, cgc, data_saida, hora_saida;      // header of every page
  TPos primeiro_titulo;                                   // first page only
  int coluna_desconto, largura_desconto;                  // discount row: its name (35) and value
  int coluna_valor_desconto;
  int coluna_observacao;                                  // observation rows and the invoice note
  TPos observacoes;
  TPos carga_propria, tipo_frete, referencia_pedido;
  TPos icms_frete, icms_frete_continua;                   // the freight ICMS note, two lines
  TPos numero_rodape, representante;                      // every page's foot
};
const TPosicoesZulmaret kPos = {
    .numero = {3, 130}, .cliente = {11, 24}, .cgc = {11, 101}, .data_saida = {13, 126}, .hora_saida = {15, 126},
    .primeiro_titulo = {16, 45},
    .coluna_desconto = 33, .largura_desconto = 35, .coluna_valor_desconto = 101,
    .coluna_observacao = 24,
    .observacoes = {39, 45},
    .carga_propria = {44, 65}, .tipo_frete = {46, 91}, .referencia_pedido = {51, 55},
    .icms_frete = {58, 24}, .icms_frete_continua = {59, 24},
    .numero_rodape = {64, 124}, .representante = {59, 78},
};

// The total fields of a page that is continued: asterisks.
const std::vector<TCampoNota> kPreenchimento = {
    {"ICMS base", 41, 24, F::Literal, "******"},
    {"ICMS", 41, 52, F::Literal, "******"},
    {"Substitution base", 41, 72, F::Literal, "******"},
    {"Substitution ICMS", 41, 94, F::Literal, "******"},
    {"Products total", 41, 115, F::Literal, "******"},
    {"Freight", 43, 24, F::Literal, "******"},
    {"Insurance", 43, 52, F::Literal, "******"},
    {"Other expenses", 43, 94, F::Literal, "******"},
    {"Invoice total", 43, 115, F::Literal, "******"},
    {"Carrier", 46, 24, F::Literal, "****************"},
    {"Vehicle plate", 46, 95, F::Literal, "*******"},
    {"Carrier tax id", 46, 114, F::Literal, "********"},
    {"Carrier address", 48, 24, F::Literal, "****************"},
    {"Carrier city", 48, 81, F::Literal, "*******"},
    {"Carrier registration", 48, 114, F::Literal, "*********"},
    {"Volumes", 50, 30, F::Literal, "***"},
    {"Kind of volumes", 50, 46, F::Literal, "*****"},
    {"Brand", 50, 64, F::Literal, "DIVERSAS"},
    {"Order", 50, 83, F::Texto, "NUMERO_PEDIDO"},
    {"Gross weight", 50, 102, F::Literal, "*******"},
    {"Net weight", 50, 119, F::Literal, "*******"},
    {"Fiscal post", 53, 78, F::Literal, kPostoFiscal},
};

double Valor(const TQuery& q, const char* campo) { return q.FieldByName(campo)->AsFloat(); }
std::string Texto(const TQuery& q, const char* campo) { return q.FieldByName(campo)->AsString(); }

// One invoice's page(s).
class TPaginaZulmaret {
 public:
  TPaginaZulmaret(TNotaEmImpressao& nota, const TModeloZulmaret& modelo)
      : nota_(nota), modelo_(modelo), q_(nota.cabecalho), p_(nota.impressora) {}

  void Imprime() {
    LeTipoPessoa();
    TQuery& itens = *nota_.form.Q_Item_Nota_Zulmaret;
    itens.Close();
    itens.ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsFloat(nota_.SequencialNota());
    itens.Open();
    int linhas = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) ++linhas;
    // Pages counted in advance; as many breaks as pages (rows beyond the
    // last foreseen break continue on the same page).
    const int paginas = FolhasPara(linhas, kLinhasPorPagina, kLinhasPorPagina);
    folhas_ = TContagemFolhas(paginas, /*quebras=*/paginas);
    Cabecalho(true);
    Corpo(itens);
    if (!q_.FieldByName("OBSERVACAO_NOTA")->IsNull()) {
      ++linha_;
      p_.Imp(linha_, kPos.coluna_observacao, JuntaLinhas(Texto(q_, "OBSERVACAO_NOTA")));
      ++linha_;
    }
    if (!q_.FieldByName("OBSERVACOES")->IsNull())
      p_.Imp(kPos.observacoes.linha, kPos.observacoes.coluna, Texto(q_, "OBSERVACOES"));
    Rodape();
    const double icms_frete = Valor(q_, "VALOR_ICMS_FRETE");
    if (!q_.FieldByName("VALOR_ICMS_FRETE")->IsNull() && icms_frete != 0) {
      p_.Imp(kPos.icms_frete.linha, kPos.icms_frete.coluna, "ICMS do Frete R$ " + FormatFloat(kValor, icms_frete) + " , a ser recolhido em conta");
      p_.Imp(kPos.icms_frete_continua.linha, kPos.icms_frete_continua.coluna, " grafica.");
    }
    NumeroEAgente();
  }

 private:
  void LeTipoPessoa() {
    auto query = QueryDoLayout(TextoTipoPessoaZulmaret());
    query->ParamByName("codigo_cliente")->SetAsFloat(Valor(q_, "CODIGO_CLIENTE"));
    query->Open();
    tipo_pessoa_ = query->IsEmpty() ? "" : query->FieldByName("tipo_pessoa")->AsString();
  }

  std::string CgcCliente() const {
    const std::string cgc = Texto(q_, "CGC_CLIENTE");
    const bool pessoa_fisica =
        tipo_pessoa_ != "J" && (!modelo_.cnpj_da_propriedade || Trim(Texto(q_, "CNPJ_PR")).empty());
    return FormataCgcCpf(pessoa_fisica ? "F" : "J", cgc);
  }

  TFonteCampos Fonte() const {
    TFonteCampos fonte;
    fonte.dados = &q_;
    fonte.numero_nota = nota_.Numero();
    return fonte;
  }

  void Cabecalho(bool primeira) {
    ImprimeCampos(p_, kCabecalho, Fonte());
    p_.Imp(kPos.numero.linha, kPos.numero.coluna, TextoNumeroZulmaret(nota_.Numero()));
    p_.Imp(kPos.cliente.linha, kPos.cliente.coluna,
           Texto(q_, "CODIGO_CLIENTE") + "- " + Texto(q_, "RAZAO_SOCIAL_CLIENTE"));
    p_.Imp(kPos.cgc.linha, kPos.cgc.coluna, CgcCliente());
    const std::string saida = Texto(q_, "DATA_SAIDA") + " " + Texto(q_, "HORA_SAIDA");
    p_.Imp(kPos.data_saida.linha, kPos.data_saida.coluna, Copy(saida, 1, 10));
    p_.Imp(kPos.hora_saida.linha, kPos.hora_saida.coluna, Copy(saida, 11, 20));
    if (primeira) PrimeiroTitulo();
  }

  void PrimeiroTitulo() {
    auto titulos = QueryDoLayout(TextoTituloZulmaret());
    titulos->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(Valor(q_, "SEQUENCIAL_PEDIDO"));
    titulos->Open();
    if (titulos->IsEmpty()) return;
    const std::string numero_titulo = titulos->FieldByName("NUMERO_TITULO")->AsString();
    const int traco = Pos("-", numero_titulo);
    const std::string parcela = traco > 0 ? Copy(numero_titulo, traco + 1, 20) : "";
    p_.Imp(kPos.primeiro_titulo.linha, kPos.primeiro_titulo.coluna, "Titulo : " + FloatToStr(nota_.Numero()) + "-" + parcela + "  VENC : " +
                       titulos->FieldByName("Data_Vencimento")->AsString() + " Valor : " +
                       titulos->FieldByName("Valor")->AsString());
  }

  void Produto(const TQuery& itens) {
    TFonteCampos fonte;
    fonte.dados = &itens;
    ImprimeCampos(p_, modelo_.produto, fonte, linha_);
    ImprimeTaxa(itens, modelo_.aliquota_icms, modelo_.icms_nulo);
    if (modelo_.ipi) ImprimeTaxa(itens, modelo_.aliquota_ipi, modelo_.ipi_nulo);
    ImprimeCampos(p_, modelo_.apos_aliquotas, fonte, linha_);
    total_ += Valor(itens, "VALOR_TOTAL_PRODUTO");
  }

  void ImprimeTaxa(const TQuery& itens, const TCampoNota& campo, const char* mascara_nula) {
    const bool nula = itens.FieldByName(campo.fonte)->IsNull();
    const std::string texto = FormatFloat(nula ? mascara_nula : campo.mascara,
                                          nula ? 0.0 : Valor(itens, campo.fonte));
    p_.Imp(linha_, campo.coluna, AlinhaDireita(texto, campo.largura));
  }

  void Corpo(TQuery& itens) {
    linha_ = kLinhaAntesDoCorpo;
    int linhas_pagina = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) {
      ++linha_;
      if (transporta_ && total_ != 0) {
        ImprimeLinhaTransporte(p_, linha_, kColunaTransporte, "DE TRANSPORTE .....  ", kValor, 0, total_);
        marca_ = 1;
        transporta_ = false;
        ++linha_;
      }
      ++linhas_pagina;
      if (Valor(itens, "ID_ITEM_SAIDA_PRODUTO") != 0) {
        Produto(itens);
      } else if (itens.FieldByName("OBSERVACAO")->IsNull()) {  // a discount
        p_.Imp(linha_, kPos.coluna_desconto, Copy(Texto(itens, "NOME_PRODUTO"), 1, kPos.largura_desconto));
        p_.Imp(linha_, kPos.coluna_valor_desconto, AlinhaDireita(FormatFloat(kValor, Valor(itens, "VALOR_TOTAL_PRODUTO")), 11));
        ++linhas_pagina;
      } else {  // an observation, followed by a blank line
        p_.Imp(linha_, kPos.coluna_observacao, JuntaLinhas(Texto(itens, "OBSERVACAO")));
        ++linhas_pagina;
        ++linha_;
      }
      if (linhas_pagina >= kLinhasPorPagina - marca_ && folhas_.Folhas() > 1) {
        transporta_ = true;
        ++linha_;
        ImprimeLinhaTransporte(p_, linha_, kColunaTransporte, "A TRANSPORTAR....    ", "##,###,##0.00", 0,
                               total_);
        // Rows beyond the last foreseen break continue on the same page.
        if (folhas_.QuebraPrevista()) {
          ImprimeCampos(p_, kPreenchimento, Fonte());
          Referencia();
          NumeroEAgente();
          p_.ProximaPagina();
          Cabecalho(false);
          linha_ = kLinhaAntesDoCorpo;
          folhas_.Quebra();
          linhas_pagina = 0;
        }
      }
    }
  }

  void Referencia() {
    const std::string ref = Texto(q_, "PEDIDO_cliente");
    if (ref != "S/N" && ref != "-" && !q_.FieldByName("PEDIDO_cliente")->IsNull())
      p_.Imp(kPos.referencia_pedido.linha, kPos.referencia_pedido.coluna, "Ref. Pedido Nº " + ref);
  }

  void Rodape() {
    ImprimeCampos(p_, kRodape, Fonte());
    if (Texto(q_, "TIPO_TRANSPORTE") == "PR")
      p_.Imp(kPos.carga_propria.linha, kPos.carga_propria.coluna, "CARGA PROPRIA");
    else
      p_.Imp(kPos.tipo_frete.linha, kPos.tipo_frete.coluna, Texto(q_, "TIPO_FRETE"));
    Referencia();
  }

  void NumeroEAgente() {
    p_.Imp(kPos.numero_rodape.linha, kPos.numero_rodape.coluna, TextoNumeroZulmaret(nota_.Numero()));
    p_.Imp(kPos.representante.linha, kPos.representante.coluna, Texto(q_, "REPRESENTANTE_FANTASIA"));
  }

  TNotaEmImpressao& nota_;
  const TModeloZulmaret& modelo_;
  TQuery& q_;
  TRDprint& p_;
  std::string tipo_pessoa_;
  int linha_ = kLinhaAntesDoCorpo;
  TContagemFolhas folhas_;
  double total_ = 0;
  bool transporta_ = false;
  int marca_ = 0;
};

TVarianteNotaSaida Variante(const char* nome, const std::string& cabecalho, bool gerenciador) {
  TVarianteNotaSaida v;
  v.layout = nome;
  v.impressora = &TF_Nota_Faturada::RDprint1;
  v.selecao = TSelecaoNotas::Lista;
  v.numeracao = TNumeracaoNota::Propria;
  v.gravacao = TGravacaoNota::Nenhuma;  // done by NumeroProprio, before the page
  v.relatorio_por_nota = false;
  v.pagina = {68, 137, Oito, S17cpp, true, gerenciador};
  v.sql_cabecalho_lista = cabecalho;
  v.NumeroProprio = NumeroAntesDaPagina;
  return v;
}

void ImprimeZulmaret(TF_Nota_Faturada& form, const TVarianteNotaSaida& variante,
                     const TModeloZulmaret& modelo) {
  // Refused before any statement runs; the sequence then appends the clean list.
  form.ListaNotasSelecionadas = ListaDeChavesValidada(form.ListaNotasSelecionadas);
  ImprimeNotasSaida(form, variante, [&](TNotaEmImpressao& nota) {
    TPaginaZulmaret(nota, modelo).Imprime();
    if (form.NumeroNotaInicial > 0 && !nota.Reimpressao()) form.NumeroNotaAtual = form.NumeroNotaAtual + 1;
  });
}

}  // namespace

// Number and write-back before the page. Without a start number an invoice
// not printed yet takes the counter's next number (skipping one that ends in
// 000000) and is written back by the host's Q_Atualiza_Nota, whose COMMIT
// ends the transaction the lock lives in: lock, read and write-back are one
// transaction, so two users never get the same number and no number outlives
// a failure (the rollback undoes it). An invoice found printed under the lock
// keeps its own number. With a start number every invoice of the run takes
// the running number (500, 501, 502 ...) and nothing is written back: the
// counter never gave those numbers.
TNumeroNota NumeroAntesDaPagina(TF_Nota_Faturada& form) {
  TQuery& q = *form.Q_Imprime_Nota;
  const double sequencial = Valor(q, "SEQUENCIAL_NOTA_SAIDA");
  TEstadoNota estado;
  const auto impressa = [&] { return (estado = LeEstadoNota(sequencial)).impressa(); };
  if (form.NumeroNotaInicial != 0) {
    VerificaNumeroInicial(form.NumeroNotaAtual);
    if (impressa()) return {estado.numero, true};
    return {form.NumeroNotaAtual, false};
  }
  // Rolls back on every path that does not confirm; the form prints the last six digits.
  TNumeracaoNotaSaida numeracao({}, kMaiorNumeroNota);
  const double proxima = numeracao.Reserva(Valor(q, "CODIGO_EMPRESA"), /*manter=*/true, {}, impressa);
  if (proxima == 0) return {estado.numero, true};
  const double numero = PulaNumeroZerado(proxima);
  ExecutaGravacaoNota(*form.Q_Atualiza_Nota, numero, q, /*com_serie_especie=*/false);
  form.NotaGravada(sequencial);
  numeracao.Confirma();
  return {numero, false};
}

std::string TextoNumeroZulmaret(double numero) {
  const std::string texto = FloatToStr(numero);
  return texto.size() > 6 ? texto.substr(texto.size() - 6) : texto;
}

void impressao_nota_saida_zulmaret(TF_Nota_Faturada* form) {
  // The print manager stays on, as the component comes from the host.
  static const TVarianteNotaSaida variante =
      Variante("impressao_nota_saida_zulmaret", TextoCabecalhoZulmaret(), true);
  ImprimeZulmaret(*form, variante, kZulmaret);
}

void ImpressaoNotaSaidaZulmaretNovo(TF_Nota_Faturada* form) {
  static const TVarianteNotaSaida variante =
      Variante("ImpressaoNotaSaidaZulmaretNovo", TextoCabecalhoZulmaretNovo(), true);
  ImprimeZulmaret(*form, variante, kZulmaretNovo);
}
