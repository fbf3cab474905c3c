// Layout Senquiro: the firm's form of 66 lines at 12 cpi on RDprint3, its own
// header query over the host's validated list of keys, one job after the
// set-up dialog, the number drawn and written back in its own transaction
// before the page (Zulmaret's numbering), bills in the currency of each
// title's index, pages of 15 item rows with carry lines, the packaging
// declaration, and a closing block that marks the invoice printed and
// stamps its number on the stock movements of its lots.
#include <map>
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/carry_lines.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/print_fields.h"
#include "layouts/outgoing/calvadin_senquiro.h"
#include "layouts/outgoing/invoice_form_blocks.h"
#include "layouts/outgoing/listed_invoices.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "layouts/outgoing/outgoing_print_sequence.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";
// The firm's agricultural registration and its return point for empty packages.
const char* const kRegistro = "REG. MAPA GO-00417-6";
const char* const kDevolucaoEmbalagem =
    "Av. Goias, 2150 - Distrito Agroindustrial - Rio Verde - GO - agendar pelo fone (64) 3620-1188";

const std::vector<TCampoNota> kCabecalho = CamposCabecalhoCalvadinSenquiro({
    .marca = {2, 63}, .natureza = {7, 2}, .cfop = {7, 34}, .cliente = {10, 2}, .emissao = {10, 87},
    .endereco = {12, 2}, .bairro = {12, 48}, .cep = {12, 73}, .saida = {12, 87},
    .cidade = {14, 2}, .uf = {14, 60}, .inscricao = {14, 64},
});

const std::vector<TCampoNota> kItem = CamposJuntos(
    {{"Product code", L, 2, F::Texto, "CODIGO_PRODUTO"}},
    CamposValoresItem({.situacao = 48, .unidade = 52, .quantidade = 55, .unitario = 65, .total = 79,
                       .mascara_unitario = "#,##0.000000"}));

const std::vector<TCampoNota> kPedido = {
    {"Order", 39, 8, F::Texto, "NUMERO_PEDIDO", "", 0, 0, "Nr. Pedido: "},
    {"Registration", 40, 78, F::Literal, kRegistro},
};

const std::vector<TCampoNota> kTotais = {
    {"ICMS base", 42, 3, F::Valor, "BASE_ICMS", kValor},
    {"ICMS", 42, 22, F::Valor, "IMPOSTO_ICMS", kValor},
    {"Substitution base", 42, 50, F::Literal, "0,00"},
    {"Substitution ICMS", 42, 70, F::Literal, "0,00"},
    {"Products total", 42, 82, F::Valor, "TOTAL_PRODUTOS", kValor},
    {"Freight", 44, 3, F::Valor, "FRETE", kValor},
    {"Insurance", 44, 22, F::Literal, "0,00"},
    {"Other expenses", 44, 50, F::Literal, "0,00"},
    {"IPI total", 44, 70, F::Literal, "0,00"},
    {"Invoice total", 44, 82, F::Valor, "VALOR_TOTAL", kValor},
    {"Carrier and driver", 47, 4, F::Texto, "TRANSPORTATORA_E_MOTORISTA", "", 0, Comp17},
    {"Freight type", 47, 58, F::Texto, "TIPO_FRETE"},
    {"Vehicle plate", 47, 60, F::Texto, "PLACA_VEICULO"},
    {"Carrier address", 49, 4, F::Texto, "ENDERECO_TRANSPORTADORA"},
    {"Carrier city", 49, 48, F::Texto, "CIDADE_TRANSPORTADORA"},
    {"Carrier state", 49, 71, F::Texto, "UF_TRANSPORTADORA"},
    {"Carrier registration", 49, 75, F::Texto, "INSCRICAO_ESTADUAL_TRANSP"},
    {"Volumes", 51, 10, F::Texto, "QUANTIDADE_VOLUMES"},
    {"Kind of volumes", 51, 20, F::Texto, "ESPECIE_VOLUMES"},
    {"Gross weight", 51, 72, F::Valor, "PESO_BRUTO", "#,##0.000", 9},
    {"Net weight", 51, 85, F::Valor, "PESO_LIQUIDO", "#,##0.000", 9},
};

// The totals and transport boxes of a continued page, struck out.
// The carrier's tax id takes three asterisks.
const TTextosAsteriscos kAsteriscos = {
    "******", {"****************", "**", "********", "***"},
    {"****************", "****************", "***", "*********"}, {"***", "*****", "*******", "*******"}};
const std::vector<TCampoNota> kPreenchimento = CamposAsteriscos({
    .linhas = {42, 44, 47, 49, 51},
    .totais = {8, 24, 50, 70, 82},
    .totais2 = {8, 24, 50, 70, 82},
    .transportadora = {4, 58, 60, 75},
    .endereco = {4, 48, 71, 75},
    .volumes = {10, 20, 72, 85},
    .textos = &kAsteriscos,
});

double Valor(const TQuery& q, const char* campo) { return q.FieldByName(campo)->AsFloat(); }
std::string Texto(const TQuery& q, const char* campo) { return q.FieldByName(campo)->AsString(); }

// The packaging declaration, printed in slices at 17 cpi.
std::string Declaracao() {
  return std::string(
             "Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para "
             "suportar ") +
         "os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor." +
         "Siga as instruções do rótulo e da bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:" +
         kDevolucaoEmbalagem;
}

// Pages of 16 counted rows (15 after a carried total) in a document of more
// than 15, rows from line 21 (22 on a continued page), the carry-out line
// after a blank one; a first page holding the whole document does not break.
const TPosTransporte kTransporte = TransporteListado({
    .primeira_linha = 21, .coluna_texto = 28, .coluna_de_transporte = 1, .primeira_linha_continuada = 22,
    .fileiras = 16, .fileiras_uma_folha = 15, .salto_a_transportar = 2, .folha_do_documento_inteiro = true,
});

// The places the steps fill.
struct TPosicoesSenquiro {
  TPos cgc_cliente, cgc_transportadora, observacao_nota;
  // A product's name ("name/line", at 17 cpi), its observation in up to two
  // pieces below it (the first of `primeiro_pedaco` characters, the second
  // of `segundo_pedaco`), and the ICMS rate's box after the product total.
  int coluna_nome, coluna_observacao_produto, primeiro_pedaco, segundo_pedaco;
  TPosAliquotaItem aliquota;
  int linha_antes_observacoes, coluna_observacoes;  // the invoice's observations
  // The packaging declaration: `fatias` slices of `tamanho` a line from
  // `declaracao`, then one of `ultima_fatia`.
  TPos declaracao;
  int fatias, tamanho_fatia, ultima_fatia;
};
const TPosicoesSenquiro kPos = {
    .cgc_cliente = {10, 64}, .cgc_transportadora = {47, 75}, .observacao_nota = {54, 10},
    .coluna_nome = 8, .coluna_observacao_produto = 7, .primeiro_pedaco = 55, .segundo_pedaco = 120,
    .aliquota = {.coluna = 92, .largura = 5, .apos_total = 79 + 14},
    .linha_antes_observacoes = 33, .coluna_observacoes = 2,
    .declaracao = {53, 2}, .fatias = 6, .tamanho_fatia = 60, .ultima_fatia = 40,
};

// The first four bills, two a line, the first two on the left.
struct TLugarParcela {
  int linha;
  TColunasParcela colunas;
};
const TColunasParcela kParcelaEsquerda = {.numero = 2, .vencimento = 17, .valor = 31, .largura_valor = 15};
const TColunasParcela kParcelaDireita = {.numero = 50, .vencimento = 65, .valor = 78, .largura_valor = 21};
const std::vector<TLugarParcela> kParcelas = {
    {17, kParcelaEsquerda}, {18, kParcelaEsquerda}, {17, kParcelaDireita}, {18, kParcelaDireita}};

class TPaginaSenquiro {
 public:
  TPaginaSenquiro(TNotaEmImpressao& nota, const std::map<double, double>& fatores)
      : nota_(nota), q_(nota.cabecalho), p_(nota.impressora), fatores_(fatores) {}

  void Imprime() {
    TQuery& itens = *nota_.form.Q_Item_Pedido;
    AbreDaNota(itens, "seq_nota", nota_.SequencialNota());
    int linhas = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) linhas += 1 + LinhasObservacao(itens);
    Cabecalho();
    Titulos();
    Itens(itens, linhas);
    Observacoes();
    ImprimeCampos(p_, kPedido, nota_.Fonte());
    ImprimeCampos(p_, kTotais, nota_.Fonte());
    p_.Imp(kPos.cgc_transportadora.linha, kPos.cgc_transportadora.coluna, CgcTransportadora(q_));
    const std::string declaracao = Declaracao();
    for (int k = 0; k <= kPos.fatias; ++k)
      p_.ImpF(kPos.declaracao.linha + k, kPos.declaracao.coluna,
              LimpaTextoImpressao(Copy(declaracao, 1 + kPos.tamanho_fatia * k,
                                       k < kPos.fatias ? kPos.tamanho_fatia : kPos.ultima_fatia)),
              Comp17);
    if (!q_.FieldByName("OBSERVACAO_NOTA")->IsNull())
      p_.Imp(kPos.observacao_nota.linha, kPos.observacao_nota.coluna, JuntaLinhas(Texto(q_, "OBSERVACAO_NOTA")));
  }

 private:
  static int LinhasObservacao(const TQuery& itens) {
    const TField* obs = itens.FieldByName("OBSERVACAO_PRODUTO");
    if (obs->IsNull()) return 0;
    return static_cast<int>(obs->AsString().size()) <= kPos.primeiro_pedaco ? 1 : 2;
  }

  void Cabecalho() {
    ImprimeCampos(p_, kCabecalho, nota_.Fonte());
    p_.Imp(kPos.cgc_cliente.linha, kPos.cgc_cliente.coluna,
           FormataCgcCpf(Texto(q_, "TIPO_PESSOA") == "J" ? "J" : "F", Texto(q_, "CGC_CLIENTE")));
  }

  // The first four bills, two by two, each in the currency of its index.
  void Titulos() {
    TQuery& titulos = *nota_.form.Q_TituloNota;
    AbreDaNota(titulos, "Sequencial_Nota_Saida", nota_.SequencialNota());
    titulos.First();
    for (const TLugarParcela& lugar : kParcelas) {
      if (titulos.Eof()) break;
      const auto fator = fatores_.find(Valor(titulos, "SEQUENCIAL_TITULO_RECEBER"));
      const double valor = Valor(titulos, "valor_parcela") * (fator == fatores_.end() ? 1.0 : fator->second);
      ImprimeParcela(p_, lugar.linha, lugar.colunas, Texto(titulos, "numero_titulo"), Texto(titulos, "vencimento"),
                     valor);
      titulos.Next();
    }
    titulos.Close();
  }

  // Product rows, each with its observation pieces counted; other rows are
  // counted and print nothing.
  void Itens(TQuery& itens, int linhas) {
    TTransporteItens transporte(p_, kTransporte, {linhas, std::nullopt}, [this] { Cabecalho(); }, [this] {
      ImprimeCampos(p_, kPedido, nota_.Fonte());
      ImprimeCampos(p_, kPreenchimento, nota_.Fonte());
    });
    for (itens.First(); !itens.Eof(); itens.Next()) {
      transporte.AbreFileira(total_);
      transporte.Conta();
      if (Valor(itens, "ID_ITEM_SAIDA_PRODUTO") != 0) {
        const int linha = transporte.Avanca();
        TFonteCampos fonte;
        fonte.dados = &itens;
        ImprimeCampos(p_, kItem, fonte, linha);
        const std::string nome = Copy(Texto(itens, "NOME_PRODUTO"), 1, 25) + "/" +
                                 Copy(Texto(itens, "NOME_LINHA"), 1, 20);
        p_.ImpF(linha, kPos.coluna_nome, Copy(nome, 1, 50), Comp17);
        ImprimeAliquotaItem(p_, itens, linha, kPos.aliquota);
        const std::string obs = Texto(itens, "OBSERVACAO_PRODUTO");
        if (!itens.FieldByName("OBSERVACAO_PRODUTO")->IsNull()) {
          p_.ImpF(transporte.Avanca(), kPos.coluna_observacao_produto, Copy(obs, 1, kPos.primeiro_pedaco), Comp17);
          transporte.Conta();
          if (static_cast<int>(obs.size()) > kPos.primeiro_pedaco) {
            p_.ImpF(transporte.Avanca(), kPos.coluna_observacao_produto,
                    Copy(obs, kPos.primeiro_pedaco + 1, kPos.segundo_pedaco), Comp17);
            transporte.Conta();
          }
        }
        total_ += Valor(itens, "VALOR_TOTAL_PRODUTO");
      }
      transporte.VerificaFolha(total_);
    }
  }

  void Observacoes() {
    TQuery& observacoes = *nota_.form.Q_Obs_Senquiro;
    AbreDaNota(observacoes, "SEQUENCIAL_NOTA_SAIDA", nota_.SequencialNota());
    int linha = kPos.linha_antes_observacoes;
    for (observacoes.First(); !observacoes.Eof(); observacoes.Next())
      p_.Imp(++linha, kPos.coluna_observacoes, JuntaLinhas(Texto(observacoes, "OBSERVACAO")));
    observacoes.Close();
  }

  TNotaEmImpressao& nota_;
  TQuery& q_;
  TRDprint& p_;
  const std::map<double, double>& fatores_;
  double total_ = 0;
};

}  // namespace

void impressao_nota_saida_senquiro(TF_Nota_Faturada* form) {
  std::map<double, double> fatores;
  TVarianteNotaSaida variante = {
      .layout = "impressao_nota_saida_senquiro", .impressora = &TF_Nota_Faturada::RDprint3,
      .selecao = TSelecaoNotas::Lista, .numeracao = TNumeracaoNota::Propria,
      .gravacao = TGravacaoNota::Nenhuma,  // the number before the page, the closing block after it
      .relatorio_por_nota = false, .mostra_setup = true,
      .pagina = {.linhas = 66, .colunas = 100, .lpp = Seis, .pitch = S12cpp},
      .sql_cabecalho_lista = TextoCabecalhoSenquiro(), .NumeroProprio = NumeroAntesDaPagina,
      // The bills' factors are checked before the invoice is numbered.
      .PreparaNota = [&](TF_Nota_Faturada&, TQuery& cabecalho) { fatores = FatoresDosTitulos(cabecalho); },
  };
  ImprimeListaCalvadinSenquiro(
      *form, variante, [&](TNotaEmImpressao& nota) { TPaginaSenquiro(nota, fatores).Imprime(); },
      [form](TNotaEmImpressao& nota) {
        GravaImpressaSenquiro(nota.SequencialNota(), nota.Numero(), form->NumeroNotaInicial != 0);
      });
}
