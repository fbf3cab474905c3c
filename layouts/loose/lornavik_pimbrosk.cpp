// Loose-invoice layouts Lornavik, LornavikNorte and Pimbrosk: the firm's
// pre-printed forms of 66 lines (96 or 166 columns) at 12 cpi, the lines per
// inch the host's. The calling form's print dialog comes first (cancelled:
// nothing read or written). An invoice not printed before takes the
// company's next number under the counter's lock when the site's
// "controla_formulario" is 0 (else its stored number); an invoice longer
// than a page carries over with "A TRANSPORTAR" / "DE TRANSPORTE" on pages of
// N counted lines (a description's later lines count), its boxes struck out
// with asterisks; the write-back stores the number too. A page breaks
// whenever it is full: nothing runs down into the totals.
// Lornavik prints the header, totals and carrier at 10 cpi and the items at
// 12, and a number of more than six digits as its last six (skipping those
// ending 000000); the other two print every text at the default pitch.
// Where places overlap the later one wins: Pimbrosk's 14th item line (33) is
// the first line of the observations, printed after it.
#include <memory>
#include <string>
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_avulsa.h"
#include "layouts/common/carry_lines.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/print_fields.h"
#include "layouts/common/print_run.h"
#include "layouts/loose/loose_layouts.h"
#include "layouts/loose/loose_print_run.h"
#include "layouts/loose/numbered_loose_invoices.h"
#include "layouts/outgoing/outgoing_invoice_steps.h"
#include "platform/db/query.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";

// The boxes under the items: two totals lines of five, the carrier, its
// address and the volumes lines of four (the asterisk fills of a page that
// carries over take the same places).
struct TPosRodapeLornavik {
  int linha_totais, linha_totais2, linha_transportadora, linha_endereco, linha_volumes;
  int totais[5], transportadora[4], endereco[4], volumes[4];
};

// An item line's columns.
struct TColunasItemLornavik {
  int codigo, situacao, unidade, quantidade, peso, unitario, total, icms;
  const char* mascara_peso;
};

struct TModeloLornavik {
  const char* layout;
  int colunas;
  int capacidade;      // item lines of a first page (one less once brought forward)
  int primeira_linha;  // the first item line
  TPosCabecalhoAvulsa cabecalho;  // .hora on line 0: no exit time
  bool natureza_com_codigo;       // code "-" description, else the description
  int tamanho_natureza;
  TPos numero_rodape;
  TFonteEstilo estilo;        // header, totals and carrier (0: default pitch)
  TFonteEstilo estilo_itens;  // items and additional observations
  bool seis_ultimos;          // a number past six digits prints its last six
  TColunasItemLornavik item;
  TPos observacoes, adicionais;
  TPosRodapeLornavik rodape;
  int tamanho_cidade_transportadora;  // 0: whole
  bool endereco_da_propriedade;       // the rural property's description and district first
};

constexpr int kColunaDescricao = 7;

// The invoice being placed.
struct TNotaLornavik {
  const TQuery& q;
  double numero;
  const TModeloLornavik& modelo;
  std::string Texto(const char* campo) const { return q.FieldByName(campo)->AsString(); }
};
using D = TNotaLornavik;

std::string TextoNumero(const D& d) { return FormatFloat("0", d.numero); }
// Six digits or fewer, zero-padded (Lornavik: with its font set).
std::string NumeroCurto(const D& d) {
  return !d.modelo.seis_ultimos || TextoNumero(d).size() <= 6 ? FormatFloat("000000", d.numero) : "";
}
// Lornavik: a longer number as its last six digits, at the default pitch.
std::string NumeroLongo(const D& d) {
  const std::string texto = TextoNumero(d);
  return d.modelo.seis_ultimos && texto.size() > 6 ? texto.substr(texto.size() - 6) : "";
}
std::string Natureza(const D& d) {
  const std::string descricao = d.Texto("DESCRICAO_NATUREZA_OPERACAO");
  return Copy(d.modelo.natureza_com_codigo ? d.Texto("CODIGO_NATUREZA_OPERACAO") + "-" + descricao : descricao, 1,
              d.modelo.tamanho_natureza);
}
// Cut by character position: a company's CNPJ, anyone else's CPF.
std::string CgcCliente(const D& d) {
  return FormataCgcCpf(d.Texto("TIPO_PESSOA") == "J" ? "J" : "F", d.Texto("CGC_CLIENTE"));
}
std::string Inscricao(const D& d) { return InscricaoEstadualCliente(d.q); }
// The database clock, read for every header: hours and minutes.
std::string HoraSaida(const D&) { return Copy(TimeToStr(DataHoraServidor()), 1, 5); }

std::vector<TCampoPagina<D>> Cabecalho(const TModeloLornavik& m) {
  const TPosCabecalhoAvulsa& p = m.cabecalho;
  const TFonteEstilo e = m.estilo;
  std::vector<TCampoPagina<D>> tabela = {
      {{"Mark", p.marca.linha, p.marca.coluna, F::Literal, "XX", "", 0, e}},
      Calculado("Invoice number", p.numero.linha, p.numero.coluna, &NumeroCurto, e),
      Calculado("Invoice number (last six)", p.numero.linha, p.numero.coluna, &NumeroLongo),
      Calculado("Nature of operation", p.natureza.linha, p.natureza.coluna, &Natureza, e),
      {{"Operation code", p.cfop.linha, p.cfop.coluna, F::Texto, "CODIGO_NATUREZA_OPERACAO", "", 0, e}},
      {{"Customer", p.cliente.linha, p.cliente.coluna, F::Texto, "NOME_CLIENTE", "", 0, e}},
      Calculado("Customer tax id", p.cgc.linha, p.cgc.coluna, &CgcCliente, e),
      {{"Issue date", p.emissao.linha, p.emissao.coluna, F::Texto, "DATA_EMISSAO", "", 0, e}},
      {{"Address", p.endereco.linha, p.endereco.coluna, F::Texto, "ENDERECO_CLIENTE", "", 0, e}},
      {{"District", p.bairro.linha, p.bairro.coluna, F::Texto, "BAIRRO_CLIENTE", "", 0, e}},
      {{"Postal code", p.cep.linha, p.cep.coluna, F::Texto, "CEP_CLIENTE", "", 0, e}},
      {{"Exit date", p.saida.linha, p.saida.coluna, F::Texto, "DATA_SAIDA", "", 0, e}},
      {{"City", p.cidade.linha, p.cidade.coluna, F::Texto, "CIDADE_CLIENTE", "", 0, e}},
      {{"Phone", p.fone.linha, p.fone.coluna, F::Texto, "FONE_CLIENTE", "", 0, e}},
      {{"State", p.uf.linha, p.uf.coluna, F::Texto, "UF_CLIENTE", "", 0, e}},
      Calculado("State registration", p.inscricao.linha, p.inscricao.coluna, &Inscricao, e),
  };
  if (p.hora.linha > 0) tabela.push_back(Calculado("Exit time", p.hora.linha, p.hora.coluna, &HoraSaida));
  return tabela;
}

std::vector<TCampoPagina<D>> NumeroRodape(const TModeloLornavik& m) {
  const TPos& p = m.numero_rodape;
  return {Calculado("Invoice number (foot)", p.linha, p.coluna, &NumeroCurto, m.estilo),
          Calculado("Invoice number (foot, last six)", p.linha, p.coluna, &NumeroLongo)};
}

std::vector<TCampoNota> Item(const TModeloLornavik& m) {
  const TColunasItemLornavik& c = m.item;
  const TFonteEstilo e = m.estilo_itens;
  return {
      {"Product code", L, c.codigo, F::Valor, "CODIGO_PRODUTO", "#####", 5, e, "", "", "CODIGO_PRODUTO"},
      {"Tax situation", L, c.situacao, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA", "", 0, e},
      {"Unit", L, c.unidade, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3, e},
      {"Quantity", L, c.quantidade, F::Valor, "QUANTIDADE", "00#.###", 7, e},
      {"Weight", L, c.peso, F::Valor, "PESO", c.mascara_peso, 6, e},
      {"Unit price", L, c.unitario, F::Valor, "VALOR_UNITARIO", "###,##0.00", 8, e},
      {"Item total", L, c.total, F::Valor, "VALOR_TOTAL", kValor, 10, e},
      {"ICMS rate", L, c.icms, F::Valor, "ICMS", "#0", 0, e},
  };
}

// Totals and carrier, amounts and weights as formatted from their columns.
std::vector<TCampoNota> Totais(const TModeloLornavik& m) {
  const TPosRodapeLornavik& r = m.rodape;
  const TFonteEstilo e = m.estilo;
  const int t1 = r.linha_totais, t2 = r.linha_totais2, lt = r.linha_transportadora, le = r.linha_endereco,
            lv = r.linha_volumes;
  TCampoNota cidade{"Carrier city", le, r.endereco[1], F::Texto, "CIDADE_TRANSPORTADORA", "", 0, e};
  if (m.tamanho_cidade_transportadora > 0) {
    cidade.formato = F::Corta;
    cidade.largura = m.tamanho_cidade_transportadora;
  }
  return {
      {"ICMS base", t1, r.totais[0], F::Valor, "BASE_ICMS", kValor, 0, e},
      {"ICMS", t1, r.totais[1], F::Valor, "IMPOSTO_ICMS", kValor, 0, e},
      {"Substitution base", t1, r.totais[2], F::Literal, "0,00", "", 0, e},
      {"Substitution ICMS", t1, r.totais[3], F::Literal, "0,00", "", 0, e},
      {"Products total", t1, r.totais[4], F::Valor, "TOTAL_PRODUTOS", kValor, 0, e},
      {"Freight", t2, r.totais[0], F::Valor, "FRETE", kValor, 0, e},
      {"Insurance", t2, r.totais[1], F::Literal, "0,00", "", 0, e},
      {"Other expenses", t2, r.totais[2], F::Valor, "DESPESAS_ACESSORIAS", kValor, 0, e},
      {"IPI", t2, r.totais[3], F::Valor, "VALOR_TOTAL_IPI", kValor, 0, e},
      {"Invoice total", t2, r.totais[4], F::Valor, "VALOR_TOTAL", kValor, 0, e},
      {"Carrier", lt, r.transportadora[0], F::Texto, "RAZAO_SOCIAL_TRANSPORTADORA", "", 0, e},
      {"Freight payer", lt, r.transportadora[1], F::Texto, "TIPO_FRETE", "", 0, e},
      {"Plate", lt, r.transportadora[2], F::Texto, "PLACA_VEICULO", "", 0, e},
      {"Carrier CNPJ", lt, r.transportadora[3], F::Texto, "CGC_TRANSPORTADORA", "", 0, e},
      {"Carrier address", le, r.endereco[0], F::Texto, "ENDERECO_TRANSPORTADORA", "", 0, e},
      cidade,
      {"Carrier state", le, r.endereco[2], F::Texto, "UF_TRANSPORTADORA", "", 0, e},
      {"Carrier registration", le, r.endereco[3], F::Texto, "INSCRICAO_ESTADUAL_TRANSP", "", 0, e},
      {"Volumes", lv, r.volumes[0], F::Texto, "QUANTIDADE_VOLUMES", "", 0, e},
      {"Kind of volumes", lv, r.volumes[1], F::Texto, "ESPECIE_VOLUMES", "", 0, e},
      {"Gross weight", lv, r.volumes[2], F::Valor, "PESO_BRUTO", "###.000", 0, e},
      {"Net weight", lv, r.volumes[3], F::Valor, "PESO_LIQUIDO", "###.000", 0, e},
  };
}

// The boxes of a page that carries over, struck out at the default pitch.
std::vector<TCampoNota> Asteriscos(const TModeloLornavik& m) {
  const TPosRodapeLornavik& r = m.rodape;
  std::vector<std::pair<int, int>> totais;
  for (int coluna : r.totais) totais.push_back({coluna, 6});
  return CamposAsteriscos(std::vector<TLinhaAsteriscos>{
      {r.linha_totais, totais},
      {r.linha_totais2, totais},
      {r.linha_transportadora,
       {{r.transportadora[0], 16}, {r.transportadora[1], 2}, {r.transportadora[2], 8}, {r.transportadora[3], 8}}},
      {r.linha_endereco, {{r.endereco[0], 16}, {r.endereco[1], 16}, {r.endereco[2], 3}, {r.endereco[3], 9}}},
      {r.linha_volumes, {{r.volumes[0], 3}, {r.volumes[1], 5}, {r.volumes[2], 7}, {r.volumes[3], 7}}},
  });
}

// The numbering layouts' invoice query (the customer's name alone);
// Pimbrosk takes the rural property's description and district first.
std::string TextoNotasLornavik(const TModeloLornavik& m) {
  std::string texto = TextoNotasNumeradas({.etiqueta = "", .nome_com_codigo = false}, {});
  if (m.endereco_da_propriedade) {
    TrocaTrecho(texto,
                "DECODE(PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL, NULL,\n"
                "              ENTIDADE.ENDERECO || ' ' || ENTIDADE.NUMERO, PROPRIEDADE_RURAL.ENDERECO) ENDERECO_CLIENTE",
                "NVL(PROPRIEDADE_RURAL.DESCRICAO, ENTIDADE.ENDERECO || ' ' || ENTIDADE.NUMERO) ENDERECO_CLIENTE");
    TrocaTrecho(texto, "DECODE(PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL, NULL, ENTIDADE.BAIRRO, NULL) BAIRRO_CLIENTE",
                "NVL(PROPRIEDADE_RURAL.BAIRRO, ENTIDADE.BAIRRO) BAIRRO_CLIENTE");
  }
  return texto;
}

const char* const kItens =
    "SELECT NS.CODIGO_PRODUTO, NS.DESCRICAO,\n"
    "       DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE, NS.PESO,\n"
    "       DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.VALOR_UNITARIO) VALOR_UNITARIO,\n"
    "       NS.VALOR_TOTAL, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA\n"
    "  FROM KORVA_MAT.ITEM_NOTA_SERVICO NS\n"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
    " ORDER BY NS.SEQUENCIAL_ITEM_SERVICO";

class TNotasLornavik : public TNotasAvulsasDoLayout {
 public:
  TNotasLornavik(TRDprint& impressora, const TModeloLornavik& modelo) : impressora_(impressora), modelo_(modelo) {}

  // The counter's next number under its lock when the site numbers the
  // forms ("controla_formulario" 0); otherwise the stored one.
  TNumeroDocumento Numera(TNumerador& numerador, bool grava) override {
    return NumeraNotaAvulsa(*notas_, numerador, grava, {.pela_configuracao = true,
                                                        .pula_numero_zerado = modelo_.seis_ultimos});
  }

  void ImprimePagina(TDocumentoEmImpressao& documento) override {
    const TNotaLornavik nota{*notas_, documento.numero.numero, modelo_};
    const TFonteCampos fonte = FonteDoDocumento(*notas_, nota.numero);
    const auto imprime = [&](const std::vector<TCampoPagina<D>>& tabela) {
      ImprimeCamposPagina(impressora_, tabela, nota, fonte);
    };
    const std::vector<TCampoPagina<D>> cabecalho = Cabecalho(modelo_);
    const std::vector<TCampoPagina<D>> numero_rodape = NumeroRodape(modelo_);
    imprime(cabecalho);

    auto itens = QueryDoLayout(kItens);
    itens->ParamByName("SEQ_NOTA")->SetAsFloat(notas_->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
    itens->Open();
    int registros = 0;
    for (itens->First(); !itens->Eof(); itens->Next()) ++registros;

    const TPosTransporte pos{
        .primeira_linha = modelo_.primeira_linha, .coluna_texto = 28, .a_transportar = "A TRANSPORTAR....    ",
        .de_transporte = "DE TRANSPORTE .....  ", .mascara = "##,###,##0.00", .largura = 0,
        .coluna_de_transporte = 10, .mascara_de_transporte = kValor,
        .fileiras = modelo_.capacidade, .fileiras_uma_folha = modelo_.capacidade};
    const std::vector<TCampoNota> asteriscos = Asteriscos(modelo_);
    TTransporteItens transporte(impressora_, pos, TFileirasDocumento{registros, std::nullopt},
                                [&] { imprime(cabecalho); },
                                [&] {
                                  ImprimeCampos(impressora_, asteriscos, fonte);
                                  imprime(numero_rodape);
                                });
    double total = 0;
    // The carry step, after an item and before each later line of a description.
    const auto passo = [&] {
      transporte.VerificaFolha(total);
      transporte.AbreFileira(total);
    };
    const std::vector<TCampoNota> item = Item(modelo_);
    TFonteCampos fonte_itens = fonte;
    fonte_itens.dados = itens.get();
    for (itens->First(); !itens->Eof(); itens->Next()) {
      transporte.Conta();
      const int linha = transporte.Avanca();
      ImprimeCampos(impressora_, item, fonte_itens, linha);
      total += itens->FieldByName("VALOR_TOTAL")->AsFloat();
      const std::vector<std::string> pedacos =
          PedacosDoTexto(JuntaLinhas(LimpaTextoImpressao(itens->FieldByName("DESCRICAO")->AsString())), 40, 5);
      for (size_t k = 0; k < pedacos.size(); ++k) {
        if (k > 0) {
          transporte.ContaDocumento();
          transporte.Conta();
          passo();
        }
        ImprimeTexto(impressora_, k == 0 ? linha : transporte.Avanca(), kColunaDescricao, pedacos[k],
                     modelo_.estilo_itens);
      }
      passo();
    }

    ImprimePedacos(modelo_.observacoes, Texto("OBSERVACOES_CORPO"), 90, 0);
    ImprimeCampos(impressora_, Totais(modelo_), fonte);
    if (!notas_->FieldByName("OBSERVACOES_ADICIONAIS")->IsNull())
      ImprimePedacos(modelo_.adicionais, Texto("OBSERVACOES_ADICIONAIS"), 42, modelo_.estilo_itens);
    imprime(numero_rodape);
  }

  void GravaDocumento(const TNumeroDocumento& numero) override {
    GravaNotaAvulsa(*notas_, numero.numero, "", /*grava_numero=*/true);
  }

 private:
  std::string TextoSelecao() const override { return TextoNotasLornavik(modelo_); }

  // Four pieces of `tamanho` characters, one a line from `pos`.
  void ImprimePedacos(TPos pos, const std::string& texto, int tamanho, TFonteEstilo estilo) {
    int linha = pos.linha;
    for (const std::string& pedaco : PedacosDoTexto(JuntaLinhas(texto), tamanho, 4))
      ImprimeTexto(impressora_, linha++, pos.coluna, pedaco, estilo);
  }

  TRDprint& impressora_;
  const TModeloLornavik& modelo_;
};

void ImprimeNotasLornavik(TF_Nota_Avulsa* form, TRDprint* impressora, const TModeloLornavik& modelo) {
  TExecucaoImpressao execucao = ExecucaoNotasAvulsas(form, impressora);
  execucao.portao = form->PrintDialog1;
  execucao.setup = false;
  execucao.maior_numero = modelo.seis_ultimos ? kMaiorNumeroNota : kMaiorNumeroFormulario;
  execucao.folha = {.linhas = 66, .colunas = modelo.colunas, .lpp = Seis, .pitch = S12cpp, .mantem_lpp = true};
  TNotasLornavik notas(*impressora, modelo);
  ImprimeDocumentos(notas, execucao);
}

const TColunasItemLornavik kItemLornavik = {.codigo = 1, .situacao = 51, .unidade = 55, .quantidade = 57,
                                            .peso = 65, .unitario = 72, .total = 83, .icms = 94,
                                            .mascara_peso = "#####.00"};

const TModeloLornavik kLornavik = {
    .layout = "impressao_nota_avulsa_lornavik",
    .colunas = 96,
    .capacidade = 14,
    .primeira_linha = 19,
    .cabecalho = {.marca = {3, 60}, .numero = {3, 86}, .natureza = {8, 2}, .cfop = {8, 30},
                  .cliente = {11, 2}, .cgc = {11, 62}, .emissao = {11, 85},
                  .endereco = {13, 2}, .bairro = {13, 53}, .cep = {13, 73}, .saida = {13, 85},
                  .cidade = {15, 2}, .fone = {15, 38}, .uf = {15, 57}, .inscricao = {15, 62}, .hora = {14, 86}},
    .natureza_com_codigo = true,
    .tamanho_natureza = 25,
    .numero_rodape = {61, 86},
    .estilo = Normal,
    .estilo_itens = Comp12,
    .seis_ultimos = true,
    .item = kItemLornavik,
    .observacoes = {34, 7},
    .adicionais = {53, 1},
    .rodape = {.linha_totais = 41, .linha_totais2 = 43, .linha_transportadora = 46, .linha_endereco = 48,
               .linha_volumes = 50, .totais = {8, 24, 50, 70, 82}, .transportadora = {2, 56, 59, 75},
               .endereco = {2, 48, 71, 75}, .volumes = {10, 20, 67, 84}},
    .tamanho_cidade_transportadora = 18,
    .endereco_da_propriedade = false,
};

const TModeloLornavik kLornavikNorte = {
    .layout = "impressao_nota_avulsa_lornaviknorte",
    .colunas = 166,
    .capacidade = 11,
    .primeira_linha = 22,
    .cabecalho = {.marca = {2, 61}, .numero = {2, 88}, .natureza = {7, 2}, .cfop = {7, 31},
                  .cliente = {10, 2}, .cgc = {10, 62}, .emissao = {10, 86},
                  .endereco = {12, 2}, .bairro = {12, 53}, .cep = {12, 73}, .saida = {12, 86},
                  .cidade = {14, 2}, .fone = {14, 37}, .uf = {14, 57}, .inscricao = {14, 62}, .hora = {14, 86}},
    .natureza_com_codigo = false,
    .tamanho_natureza = 28,
    .numero_rodape = {61, 86},
    .estilo = 0,
    .estilo_itens = 0,
    .seis_ultimos = false,
    .item = kItemLornavik,
    .observacoes = {34, 7},
    .adicionais = {53, 2},
    .rodape = {.linha_totais = 40, .linha_totais2 = 42, .linha_transportadora = 45, .linha_endereco = 47,
               .linha_volumes = 49, .totais = {14, 30, 55, 70, 82}, .transportadora = {4, 57, 59, 75},
               .endereco = {4, 48, 70, 75}, .volumes = {10, 20, 67, 84}},
    .tamanho_cidade_transportadora = 0,
    .endereco_da_propriedade = false,
};

const TModeloLornavik kPimbrosk = {
    .layout = "impressao_nota_avulsa_pimbrosk",
    .colunas = 166,
    .capacidade = 14,
    .primeira_linha = 20,
    .cabecalho = {.marca = {4, 60}, .numero = {4, 86}, .natureza = {9, 2}, .cfop = {9, 30},
                  .cliente = {12, 2}, .cgc = {12, 62}, .emissao = {12, 86},
                  .endereco = {14, 2}, .bairro = {14, 52}, .cep = {14, 73}, .saida = {14, 86},
                  .cidade = {16, 2}, .fone = {16, 37}, .uf = {16, 56}, .inscricao = {16, 62}, .hora = {}},
    .natureza_com_codigo = false,
    .tamanho_natureza = 28,
    .numero_rodape = {63, 86},
    .estilo = 0,
    .estilo_itens = 0,
    .seis_ultimos = false,
    .item = {.codigo = 1, .situacao = 50, .unidade = 54, .quantidade = 56, .peso = 64, .unitario = 72,
             .total = 83, .icms = 94, .mascara_peso = "#####.0"},
    .observacoes = {33, 7},
    .adicionais = {54, 1},
    .rodape = {.linha_totais = 42, .linha_totais2 = 44, .linha_transportadora = 47, .linha_endereco = 49,
               .linha_volumes = 51, .totais = {8, 24, 50, 70, 82}, .transportadora = {4, 55, 59, 75},
               .endereco = {4, 48, 70, 75}, .volumes = {10, 20, 67, 84}},
    .tamanho_cidade_transportadora = 0,
    .endereco_da_propriedade = true,
};

}  // namespace

void impressao_nota_avulsa_lornavik(TF_Nota_Avulsa* form, TRDprint* impressora) {
  ImprimeNotasLornavik(form, impressora, kLornavik);
}

void impressao_nota_avulsa_lornaviknorte(TF_Nota_Avulsa* form, TRDprint* impressora) {
  ImprimeNotasLornavik(form, impressora, kLornavikNorte);
}

void impressao_nota_avulsa_pimbrosk(TF_Nota_Avulsa* form, TRDprint* impressora) {
  ImprimeNotasLornavik(form, impressora, kPimbrosk);
}
