// Return layout Varnhelm: the firm's invoice form, 66 lines by 160 columns at
// 6 lines per inch and 20 characters per inch, the print dialog before the
// report, the stored number, written back by the entry invoice's state. A
// return goes on over sheets of 17 item rows (16 after a carried total), each
// closed sheet with its fillers and foot line; the return's own observation
// stands on fixed lines below the item area.
#include "core/dbhelpers/documents.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "layouts/returns/return_layouts.h"
#include "layouts/returns/return_print_run.h"
#include "layouts/returns/return_tables.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
const char* const kValor = "###,###,##0.00";
const char* const kPeso = "#,###,###.000";

// The header block; the issue date stands two columns further right on a
// continued sheet.
std::vector<TCampoNota> Cabecalho(int coluna_emissao) {
  return CamposCabecalhoDevolucao({
      .marca = {3, 119}, .numero = {3, 144}, .natureza = {8, 1}, .cfop = {8, 56}, .cliente = {11, 1},
      .emissao = {11, coluna_emissao}, .endereco = {13, 1}, .bairro = {13, 80}, .cep = {13, 124},
      .entrada = {13, 146}, .cidade = {15, 1}, .fone = {15, 66}, .uf = {15, 97}, .inscricao = {15, 106},
      .estilo_natureza = Comp17,
  });
}

// The foot line of every sheet: customer, total value, number.
const std::vector<TCampoNota> kRodape = {
    {"Customer", 63, 40, F::Corta, "RAZAO_SOCIAL_CLIENTE", "", 51, 0, "Cliente: "},
    {"Total value", 63, 105, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Valor Total: "},
    {"Number", 63, 144, F::NumeroNota, "", "000000", 0, Expandido},
};

std::vector<TCampoNota> BlocoContinuacao() {
  std::vector<TCampoNota> c = std::vector<TCampoNota>{
      Asterisco(42, 12, "******"), Asterisco(42, 44, "******"), Asterisco(42, 80, "******"),
      Asterisco(42, 110, "******"), Asterisco(42, 138, "******"),
      Asterisco(44, 12, "******"), Asterisco(44, 44, "******"), Asterisco(44, 80, "******"),
      Asterisco(44, 110, "******"), Asterisco(44, 138, "******"),
      Asterisco(47, 2, "****************"), Asterisco(47, 94, "**"), Asterisco(47, 102, "********"),
      Asterisco(47, 128, "********"),
      Asterisco(49, 2, "****************"), Asterisco(49, 82, "****************"), Asterisco(49, 120, "***"),
      Asterisco(49, 128, "*********"),
      Asterisco(51, 5, "***"), Asterisco(51, 20, "*****"), Asterisco(51, 116, "*******"),
      Asterisco(51, 142, "*******"),
  };
  c.insert(c.begin(), {"Authorisation", 39, 12, F::Literal, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"});
  c.insert(c.end(), kRodape.begin(), kRodape.end());
  return c;
}

constexpr int L = kLinhaCorrente;

bool Kg(const TDevolucaoEmImpressao& d) { return d.itens.FieldByName("CODIGO_UNIDADE_MEDIDA")->AsString() == "KG"; }
double ValorDoItem(const TDevolucaoEmImpressao& d, const char* coluna) {
  return d.itens.FieldByName(coluna)->AsFloat();
}

// A product row: a product sold by the kilo shows its quantity after the
// description and its weight in the quantity column too.
const std::vector<TCampoDevolucao> kProduto = {
    TCampoNota{"Code", L, 2, F::Valor, "CODIGO_PRODUTO", "#######", 7},
    {"Description", L, 14, [](const TDevolucaoEmImpressao& d) {
       const std::string descricao = Copy(d.itens.FieldByName("DESCRICAO_PRODUTO")->AsString(), 1, 40);
       return Kg(d) ? descricao + " - " + FormatFloat("00#.###", ValorDoItem(d, "QUANTIDADE")) : descricao;
     }},
    TCampoNota{"Weight", L, 55, F::Valor, "PESO", kPeso, 12},
    TCampoNota{"Tax situation", L, 77, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
    TCampoNota{"Unit", L, 85, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
    {"Weight as quantity", L, 91, [](const TDevolucaoEmImpressao& d) {
       return Kg(d) ? ValorAlinhado(kPeso, ValorDoItem(d, "PESO"), 12) : std::string();
     }},
    {"Quantity", L, 94, [](const TDevolucaoEmImpressao& d) {
       const double quantidade = ValorDoItem(d, "QUANTIDADE");
       return Kg(d) || quantidade == 0 ? std::string() : ValorAlinhado("00#.###", quantidade, 7);
     }},
    TCampoNota{"Unit value", L, 106, F::Valor, "VALOR_UNITARIO", kValor, 10},
    TCampoNota{"Total value", L, 126, F::Valor, "VALOR_TOTAL_PRODUTO", kValor, 10},
    TCampoNota{"ICMS rate", L, 140, F::Valor, "ALIQUOTA_ICMS", "#0.0"},
};

bool TemDigito(const std::string& texto) {
  for (char c : texto)
    if (c >= '0' && c <= '9') return true;
  return false;
}

// The carrier's tax id by its entity's kind; "." and a text without digits
// as they are.
std::string CgcTransportadora(const TQuery& cabecalho) {
  std::string cgc = cabecalho.FieldByName("CGC_TRANSPORTADORA")->AsString();
  const std::string tipo = cabecalho.FieldByName("TIPO_PESSOA_TRANSP")->AsString();
  if (cgc == "." || !TemDigito(cgc)) return cgc;
  if (tipo == "J") return FormataCNPJ(cgc);
  if (tipo == "F") return FormataCPF(cgc);
  return cgc;
}

// The last sheet's own block: the observation on three fixed lines, the
// carrier's tax id and the foot line.
std::vector<TCampoDevolucao> Rodape() {
  std::vector<TCampoDevolucao> c = {
      {"Observation, first line", 37, 1, PedacoDoCabecalho("OBSERVACAO", 0, 152)},
      {"Observation, second line", 38, 1, PedacoDoCabecalho("OBSERVACAO", 1, 152)},
      {"Observation, third line", 39, 1, PedacoDoCabecalho("OBSERVACAO", 2, 152)},
      {"Carrier tax id", 47, 128, [](const TDevolucaoEmImpressao& d) { return CgcTransportadora(d.cabecalho); }},
  };
  c.insert(c.end(), kRodape.begin(), kRodape.end());
  return c;
}

const TLayoutDevolucao& Layout() {
  static const TLayoutDevolucao layout = [] {
    TLayoutDevolucao l{
        .nome = "impressao_nota_devolucao_varnhelm",
        .portao = TPortaoDevolucao::DialogoImpressao,
        .teste = TTesteGravacao::NotaEntrada,
        .pagina = {.linhas = 66, .colunas = 160, .lpp = Seis, .pitch = S20cpp},
        .textos = {.etiqueta = "/*PRG#7595*/", .sem_substituicao = true, .sem_hora_tipo = true,
                   .observacao_da_devolucao = true, .tipo_pessoa_transportadora = true},
        .cabecalho = Cabecalho(146),
        .cgc = {11, 104},
        .itens = {.produto_calculado = kProduto, .coluna_desconto = 14, .coluna_valor_desconto = 126},
        .folhas = {.transporte = {.primeira_linha = 19, .ultima_linha = 35, .linha_a_transportar = 36,
                                  .coluna_texto = 28, .a_transportar = "A TRANSPORTAR....    ",
                                  .de_transporte = "DE TRANSPORTE .....  ", .mascara = "##,###,##0.00",
                                  .largura = 0, .folha_linha = 59, .folha_coluna = 2,
                                  .coluna_de_transporte = 10, .mascara_de_transporte = "###,##0.00"},
                   .bloco_continuacao = BlocoContinuacao(),
                   .cabecalho_continuacao = Cabecalho(148),
                   .folha_final = {59, 2}},
        .totais = CamposTotaisDevolucao({
            .base_icms = {42, 12}, .icms = {42, 44}, .base_st = {42, 80}, .icms_st = {42, 110},
            .produtos = {42, 138}, .frete = {44, 12}, .zero = {44, 44}, .despesas = {44, 80},
            .ipi = {44, 110}, .total = {44, 138}, .transportadora = {47, 1}, .tipo_frete = {47, 94},
            .placa = {47, 102}, .endereco_transp = {49, 1}, .cidade_transp = {49, 82},
            .uf_transp = {49, 120}, .inscricao_transp = {49, 128}, .volumes = {51, 5}, .especie = {51, 20},
            .substituicao_zerada = true,
        }),
        .referenciadas = {.primeira_linha = 54, .ultima_linha = 58, .coluna = 23},
        .rodape = Rodape(),
    };
    l.totais.push_back({"Gross weight", 51, 116, F::Valor, "PESO_BRUTO", "###.00"});
    l.totais.push_back({"Net weight", 51, 142, F::Valor, "PESO_LIQUIDO", "###.00"});
    return l;
  }();
  return layout;
}

}  // namespace

void impressao_nota_devolucao_varnhelm(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  ImprimeDevolucoes(*form, *impressora, Layout());
}
