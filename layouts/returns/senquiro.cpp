// Return layout Senquiro: the firm's form of 66 lines by 140 columns at 6
// lines per inch and 12 characters per inch (Calvadine's form family), its
// own item statement (product rows with their observation and batches, the
// products' tax notes, the line of the referenced invoices), the company's
// next number drawn under the numbering lock when the forms carry none
// (controla_formulario 0), sheets counted in advance from their lines with
// carry lines, and at the end of each return its number, its printed state
// and the number on its batches' stock movements, committed together.
//
// Each return prints the rural property of its own first referenced
// invoice; a return without referenced invoices prints no reference line;
// the batches are stamped only with a number that is stored (never 0).
#include <any>
#include <iterator>
#include <optional>

#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "layouts/common/layout_query.h"
#include "layouts/returns/calvadine_senquiro.h"
#include "layouts/returns/return_layouts.h"
#include "layouts/returns/return_print_run.h"
#include "layouts/returns/return_queries.h"
#include "layouts/returns/return_tables.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
const char* const kEtiqueta = "/*PRG #6470*/";
const char* const kValor = "###,###,##0.00";
// The firm's own texts: the plant's registration and the place where empty
// packaging is returned (address and the phone for scheduling).
const char* const kRegistroPlanta = "REG.MAPA PR 04127-2";
const char* const kLocalDevolucao =
    "Rua das Palmeiras, 1450 - Distrito Industrial - Cascavel - PR. Agendar entrega pelo fone (45) 3218-4400.";

const char* const kReferenciadas =
    " SELECT /*PRG #6470*/ NS.NOTA_SAIDA, NS.DATA_EMISSAO, NS.ID_PROPRIEDADE_RURAL \n"
    " FROM KORVA_MAT.NOTA_SAIDA NS, \n"
    " KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN \n"
    " WHERE DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE \n"
    " AND NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA \n"
    " ORDER BY NS.NOTA_SAIDA \n";

const char* const kPropriedade =
    "select /*PRG #6470*/ nome ||'-'|| nvl(endereco,'0') endereco, ' ' bairro, nvl(cidade,'0') cidade, nvl(cep,'0') cep, nvl(uf,'0') uf, nvl(inscricao_estadual,'0') inscricao_produtor  from korva_agr.propriedade_rural\n"
    " where id_propriedade_rural  = :propriedade\n";

// The item statement (product rows, tax notes and, added per return, the
// row of the referenced invoices) is built from these parts.
// The columns of a product row.
const char* const kColunasProduto[] = {
    "SELECT /*PRG #6470*/ DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE, ",
    "       DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, ",
    "       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO VALOR_TOTAL_PRODUTO, ",
    "       PRODUTO.CODIGO_PRODUTO, ",
    "       SUBSTR(PRODUTO.DESCRICAO_FATURAMENTO,1,25) ||'/'|| SUBSTR(LINHA.DESCRICAO,1,20) DESCRICAO_PRODUTO, ",
    "       PRODUTO.CODIGO_UNIDADE_MEDIDA, ",
    "       PRODUTO.ALIQUOTA_IPI, ",
    "       SUBSTR( PRODUTO.OBSERVACAO || DECODE(korva_ven.pkg_devolucao_cliente_item.numero_lote(devolucao_cliente_item.id_devolucao_cliente_item), NULL, NULL,  ",
    "                                            '     Lotes: ' || korva_ven.pkg_devolucao_cliente_item.numero_lote(devolucao_cliente_item.id_devolucao_cliente_item) ",
    "                                            ) ,1,85) OBSERVACAO_PRODUTO, ",
    "       CLASSIFICACAO_FISCAL.CODIGO_CLASSIFICACAO, ",
    "       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA, ",
    "       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS, ",
    "       NOTA_SAIDA.NOTA_SAIDA, ",
    "       NULL OBSERVACAO, ",
    "       1 ORDEM_LINHA, ",
    "       DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM ORDEM_ITEM ",
};

// The tables of the product rows and of the notes (NOTA_SAIDA follows).
const char* const kTabelas[] = {
    "  FROM KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM, ",
    "       KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA, ",
    "       KORVA_VEN.ITEM_SAIDA_PRODUTO, ",
    "       KORVA_VEN.PRODUTO, ",
    "       KORVA_VEN.PRODUTO PRODUTO_P, ",
    "       KORVA_MAT.MATERIAL, ",
    "       KORVA_MAT.FAMILIA, ",
    "       KORVA_MAT.GRUPO, ",
    "       KORVA_FIS.CLASSIFICACAO_FISCAL, ",
    "       KORVA_FIN.CLIENTE, ",
    "       KORVA_VEN.ITEM_GRUPO_ICMS, ",
    "       KORVA_VEN.GRUPO_ICMS, ",
    "       KORVA_MAT.ESTADO, ",
};

// Their joins and the return's key.
const char* const kCondicoes[] = {
    " WHERE DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA = DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA ",
    "   AND DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE      = :ID_DEVOLUCAO_CLIENTE ",
    "   AND DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO        = PRODUTO.SEQUENCIAL_PRODUTO ",
    "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA         = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA ",
    "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO            = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO ",
    "   AND MATERIAL.CODIGO_MATERIAL                         = PRODUTO.CODIGO_MATERIAL ",
    "   AND PRODUTO_P.CODIGO_MATERIAL                        = PRODUTO.CODIGO_MATERIAL ",
    "   AND PRODUTO_P.CODIGO_UNIDADE_MEDIDA                  = MATERIAL.CODIGO_UNIDADE_MEDIDA ",
    "   AND PRODUTO_P.QUANTIDADE_CAIXA                       = 1 ",
    "   AND FAMILIA.CODIGO_FAMILIA                           = MATERIAL.CODIGO_FAMILIA ",
    "   AND GRUPO.CODIGO_FAMILIA                             = FAMILIA.CODIGO_FAMILIA ",
    "   AND GRUPO.CODIGO_GRUPO                               = MATERIAL.CODIGO_GRUPO ",
    "   AND CLASSIFICACAO_FISCAL.ID_CLASSIFICACAO_FISCAL (+) = PRODUTO_P.ID_CLASSIFICACAO_FISCAL ",
    "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA         = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA ",
    "   AND CLIENTE.CODIGO_CLIENTE                           = NOTA_SAIDA.CODIGO_CLIENTE ",
    "   AND ESTADO.UF                                        = CLIENTE.UF ",
    "   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS                 = PRODUTO_P.SEQUENCIAL_GRUPO_ICMS ",
    "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS            = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS ",
    "   AND ITEM_GRUPO_ICMS.DESTINO                          = ESTADO.CODIGO_REGIAO_UF ",
    "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO      = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO ",
};

// The columns of a note row and of the reference row, after QUANTIDADE.
const char* const kColunasNulas[] = {
    "       0 VALOR_UNITARIO, ",
    "       0 VALOR_TOTAL_PRODUTO, ",
    "       NULL CODIGO_PRODUTO, ",
    "       NULL DESCRICAO_PRODUTO, ",
    "       NULL CODIGO_UNIDADE_MEDIDA, ",
    "       0 ALIQUOTA_IPI, ",
    "       NULL OBSERVACAO_PRODUTO, ",
    "       0 CODIGO_CLASSIFICACAO, ",
    "       NULL CODIGO_SITUACAO_TRIBUTARIA, ",
    "       0 ALIQUOTA_ICMS, ",
    "       0 NOTA_SAIDA, ",
};

// The return printed, and every batch movement of its items numbered.
const char* const kEstado[] = {
    "BEGIN ",
    " UPDATE /*PRG #6470*/ korva_ven.devolucao_cliente ",
    "    SET situacao = 'I' ",
    "  WHERE id_devolucao_cliente = :id_devolucao_cliente; ",
    " FOR reg IN (SELECT /*PRG #6470*/ l.sequencial_conta_corrente      ",
    "               FROM korva_ven.devolucao_cliente_item_lote l, ",
    "                    korva_ven.devolucao_cliente_item i,      ",
    "                    korva_ven.devolucao_cliente_nota d       ",
    "              WHERE l.Id_Devolucao_Cliente_Item = i.id_devolucao_cliente_item ",
    "                AND i.id_devolucao_cliente_nota = d.id_devolucao_cliente_nota ",
    "                AND d.id_devolucao_cliente      = :id_devolucao_cliente) LOOP ",
    "                                                                              ",
    "             UPDATE korva_ven.conta_corrente_produto                          ",
    "                SET documento = :nota                                         ",
    "              WHERE sequencial_conta_corrente = reg.sequencial_conta_corrente;",
    "                                                                              ",
    " END LOOP;                                                                    ",
    "COMMIT;           ",
    "END;              ",
};
// Lines of kEstado that number the batches (from the FOR to the END LOOP).
constexpr size_t kInicioLotes = 4, kFimLotes = 17;

std::string Campo(const TQuery& q, const char* nome) { return q.FieldByName(nome)->AsString(); }

// What the return's referenced invoices give: the reference line and the
// rural property of the first of them (when it names one).
struct TReferenciadas {
  std::string texto;
  std::optional<TPropriedadeRural> propriedade;
};

TReferenciadas Referenciadas(const TQuery& cabecalho) {
  TReferenciadas r;
  auto notas = QueryDoLayout(kReferenciadas);
  notas->ParamByName("ID_DEVOLUCAO_CLIENTE")->SetAsFloat(cabecalho.FieldByName("ID_DEVOLUCAO_CLIENTE")->AsFloat());
  notas->Open();
  if (notas->IsEmpty()) return r;
  const TField& id_propriedade = *notas->FieldByName("ID_PROPRIEDADE_RURAL");
  if (!id_propriedade.IsNull()) r.propriedade = LePropriedadeRural(kPropriedade, id_propriedade.AsFloat());
  for (notas->First(); !notas->Eof(); notas->Next())
    r.texto += (r.texto.empty() ? "DEVOLUCAO REFERENTE NF(s): " : "/") + Campo(*notas, "nota_saida");
  return r;
}

template <size_t N>
void Acrescenta(std::vector<std::string>& linhas, const char* const (&parte)[N]) {
  linhas.insert(linhas.end(), parte, parte + N);
}

// The item statement of the return: the reference row only when it has a
// referenced invoice (an empty one would print as an empty product row).
// ORDEM_LINHA and ORDEM_ITEM give the rows their order.
std::string TextoItens(const TQuery& cabecalho) {
  std::vector<std::string> linhas;
  Acrescenta(linhas, kColunasProduto);
  Acrescenta(linhas, kTabelas);
  linhas.insert(linhas.end(), {"       KORVA_MAT.NOTA_SAIDA, ", "       KORVA_VEN.LINHA "});
  Acrescenta(linhas, kCondicoes);
  linhas.push_back("   AND PRODUTO.SEQUENCIAL_LINHA                         = LINHA.SEQUENCIAL_LINHA ");
  linhas.insert(linhas.end(), {"UNION ALL ", "SELECT DISTINCT 0 QUANTIDADE, "});
  Acrescenta(linhas, kColunasNulas);
  linhas.push_back("       ITEM_GRUPO_ICMS.OBSERVACAO, 2 ORDEM_LINHA, 0 ORDEM_ITEM ");
  Acrescenta(linhas, kTabelas);
  linhas.push_back("       KORVA_MAT.NOTA_SAIDA ");
  Acrescenta(linhas, kCondicoes);
  linhas.push_back("   AND ITEM_GRUPO_ICMS.OBSERVACAO                       IS NOT NULL ");
  const std::string referencia = Referenciadas(cabecalho).texto;
  if (!referencia.empty()) {
    linhas.insert(linhas.end(), {"UNION ALL ", "SELECT 0 QUANTIDADE, "});
    Acrescenta(linhas, kColunasNulas);
    linhas.push_back("       " + QuotedStr(referencia) + " OBSERVACAO, 3 ORDEM_LINHA, 0 ORDEM_ITEM ");
    linhas.push_back("  FROM DUAL ");
  }
  // Products in item order, then the tax notes, then the reference: the
  // rows fall on the same sheets on every engine.
  linhas.push_back(" ORDER BY 14, 15, 13 ");
  std::string texto;
  for (const std::string& linha : linhas) texto += linha + "\n";
  return texto;
}

// A note or observation in one piece of 55 characters or two (56 to 155).
std::vector<std::string> Pedacos(const std::string& texto) {
  const std::string junto = JuntaLinhas(texto);
  if (Length(junto) <= 55) return {junto};
  return {Copy(junto, 1, 55), Copy(junto, 56, 100)};
}

constexpr int L = kLinhaCorrente;

// Pieces of the item's `coluna` under its row in 17 characters per inch, from `coluna_pedacos`.
TPedacosFileira PedacosDoItem(const char* coluna, int coluna_pedacos) {
  return {.coluna = coluna_pedacos, .estilo = Comp17, .pedacos = [coluna](const TQuery& itens) {
            const TField& texto = *itens.FieldByName(coluna);
            return texto.IsNull() ? std::vector<std::string>{} : Pedacos(texto.AsString());
          }};
}

const std::vector<TCampoDevolucao> kProduto = {
    TCampoNota{"Code", L, 2, F::Texto, "CODIGO_PRODUTO"},
    TCampoNota{"Description", L, 8, F::Corta, "DESCRICAO_PRODUTO", "", 39},
    TCampoNota{"Tax situation", L, 48, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
    TCampoNota{"Unit", L, 53, F::Texto, "CODIGO_UNIDADE_MEDIDA"},
    TCampoNota{"Quantity", L, 53, F::Valor, "QUANTIDADE", "##0.000#", 10},
    TCampoNota{"Unit value", L, 65, F::Valor, "VALOR_UNITARIO", kValor, 10},
    TCampoNota{"Total value", L, 79, F::Valor, "VALOR_TOTAL_PRODUTO", kValor, 11},
    {"ICMS rate", L, 94, TaxaDoItem("ALIQUOTA_ICMS", 0)},
};

// The rural property of the return's first referenced invoice, read once
// for the return.
const std::optional<TPropriedadeRural>& Propriedade(const TDevolucaoEmImpressao& d) {
  if (!d.do_layout.has_value()) d.do_layout = Referenciadas(d.cabecalho).propriedade;
  return std::any_cast<const std::optional<TPropriedadeRural>&>(d.do_layout);
}

// The property's `campo`, or the customer's `coluna` when the return has none.
TValorDevolucao DaPropriedade(std::string TPropriedadeRural::*campo, const char* coluna) {
  return [=](const TDevolucaoEmImpressao& d) {
    const std::optional<TPropriedadeRural>& r = Propriedade(d);
    return r ? (*r).*campo : Campo(d.cabecalho, coluna);
  };
}

// The header block of every sheet: the customer, or the rural property of
// the return's first referenced invoice in place of its address.
const std::vector<TCampoDevolucao> kCamposCabecalho = {
    TCampoNota{"Entry mark", 2, 75, F::Literal, "XX"},
    TCampoNota{"Nature of operation", 7, 2, F::Corta, "DESCRICAO_NATUREZA_OPERACAO", "", 25},
    TCampoNota{"Operation code", 7, 34, F::Texto, "CODIGO_NATUREZA_OPERACAO"},
    TCampoNota{"Customer", 10, 2, F::Texto, "RAZAO_SOCIAL_CLIENTE"},
    {"Customer tax id", 10, 64, &CgcDoCliente},
    TCampoNota{"Issue date", 10, 87, F::Texto, "DATA_EMISSAO"},
    {"Address", 12, 2, DaPropriedade(&TPropriedadeRural::endereco, "ENDERECO_CLIENTE")},
    {"District", 12, 48, DaPropriedade(&TPropriedadeRural::bairro, "BAIRRO_CLIENTE")},
    {"Postal code", 12, 73, DaPropriedade(&TPropriedadeRural::cep, "CEP_CLIENTE")},
    TCampoNota{"Entry date", 12, 87, F::Corta, "DATA_ENTRADA", "", 10},
    {"City", 14, 2, DaPropriedade(&TPropriedadeRural::cidade, "CIDADE_CLIENTE")},
    {"State", 14, 60, DaPropriedade(&TPropriedadeRural::uf, "UF_CLIENTE")},
    {"State registration", 14, 64,
     DaPropriedade(&TPropriedadeRural::inscricao_produtor, "INSCRICAO_ESTADUAL_CLIENTE")},
};

// The declaration in seven pieces of 60 characters, each after a carriage
// return and line feed (and a blank), placed as one text.
std::string Declaracao() {
  const std::string texto =
      std::string("Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para suportar ") +
      "os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor." +
      "Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:" + kLocalDevolucao;
  std::string junto;
  for (int i = 0; i < 7; ++i) junto += Copy(texto, 1 + 60 * i, i < 6 ? 60 : 40) + (i < 6 ? "\r\n " : "\r\n");
  return junto;
}

// The last sheet's own block: the observation, the volumes, the declaration
// and the number at the foot.
const std::vector<TCampoDevolucao> kRodape = {
    {"Observation, first line", 36, 2, PedacoDoCabecalho("OBSERVACAO", 0, 60), Comp17},
    {"Observation, second line", 37, 2, PedacoDoCabecalho("OBSERVACAO", 1, 60), Comp17},
    {"Observation, third line", 38, 2, PedacoDoCabecalho("OBSERVACAO", 2, 60), Comp17},
    {"Volumes", 51, 10,
     [](const TDevolucaoEmImpressao& d) { return VolumesCalvadineSenquiro(d.cabecalho, kEtiqueta); }},
    {"Declaration", 53, 2, [](const TDevolucaoEmImpressao&) { return Declaracao(); }, Comp17},
    TCampoNota{"Number at the foot", 61, 5, F::NumeroNota, "", "000000"},
};

const std::vector<TCampoNota> kTotais = {
    CampoCaixa(40, 78, kRegistroPlanta),
    CampoValor("ICMS base", 42, 8, "BASE_ICMS"), CampoValor("ICMS", 42, 24, "IMPOSTO_ICMS"),
    CampoCaixa(42, 50, "0,00"),
    CampoCaixa(42, 70, "0,00"), CampoValor("Products", 42, 82, "TOTAL_PRODUTOS"),
    CampoValor("Freight", 44, 8, "FRETE"), CampoCaixa(44, 24, "0,00"), CampoCaixa(44, 50, "0,00"),
    CampoValor("IPI", 44, 70, "VALOR_TOTAL_IPI"), CampoValor("Total", 44, 82, "VALOR_TOTAL"),
    CampoTexto("Carrier", 47, 4, "RAZAO_SOCIAL_TRANSPORTADORA"), CampoTexto("Freight type", 47, 58, "TIPO_FRETE"),
    CampoTexto("Plate", 47, 60, "PLACA_VEICULO"), CampoTexto("Carrier tax id", 47, 75, "CGC_TRANSPORTADORA"),
    CampoTexto("Carrier address", 49, 4, "ENDERECO_TRANSPORTADORA"),
    CampoTexto("Carrier city", 49, 48, "CIDADE_TRANSPORTADORA"),
    CampoTexto("Carrier state", 49, 71, "UF_TRANSPORTADORA"),
    CampoTexto("Carrier registration", 49, 75, "INSCRICAO_ESTADUAL_TRANSP"),
    CampoTexto("Kind of volumes", 51, 20, "ESPECIE_VOLUMES"),
    {"Gross weight", 51, 72, F::Valor, "PESO_BRUTO", "#,##0.000", 9},
    {"Net weight", 51, 85, F::Valor, "PESO_LIQUIDO", "#,##0.000", 9},
};

// The boxes of a sheet that continues, and its number at the foot.
const std::vector<TCampoDevolucao> kContinuacao = {
    TCampoNota{"Plant registration", 40, 78, F::Literal, kRegistroPlanta},
    Asterisco(42, 8, "******"), Asterisco(42, 24, "******"), Asterisco(42, 50, "******"),
    Asterisco(42, 70, "******"), Asterisco(42, 82, "******"),
    Asterisco(44, 8, "******"), Asterisco(44, 24, "******"), Asterisco(44, 50, "******"),
    Asterisco(44, 70, "******"), Asterisco(44, 82, "******"),
    Asterisco(47, 4, "****************"), Asterisco(47, 58, "***"), Asterisco(47, 60, "********"),
    Asterisco(47, 75, "***"),
    Asterisco(49, 4, "****************"), Asterisco(49, 48, "****************"), Asterisco(49, 71, "***"),
    Asterisco(49, 75, "*********"),
    Asterisco(51, 10, "***"), Asterisco(51, 20, "*****"), Asterisco(51, 72, "*******"),
    Asterisco(51, 85, "*******"),
    {"Number at the foot", 63, 5, &NumeroDaDevolucao},
};

// Sheets of 15 counted row lines; the carry-in line under the first line,
// only for a carried total.
const TPosTransporte kTransporte = {
    .primeira_linha = 21, .coluna_texto = 28,
    .a_transportar = "A TRANSPORTAR....    ", .de_transporte = "DE TRANSPORTE .....  ",
    .mascara = "##,###,##0.00", .largura = 0, .coluna_de_transporte = 1, .mascara_de_transporte = kValor,
    .primeira_linha_continuada = 22,
    .fileiras = 15, .transporte_nao_zero = true, .transporte_na_abertura = true,
};

// The number, its printed state and its batches, committed together: a
// number drawn for the return is stored with it (and raises the company's
// counter) in the same transaction that marks it printed; the batches take
// only a stored number, never the 0 of forms that carry their own.
void Grava(const TQuery& cabecalho, double numero, bool sorteado) {
  const double id = cabecalho.FieldByName("ID_DEVOLUCAO_CLIENTE")->AsFloat();
  if (sorteado) {
    auto bloco = QueryDoLayout(TextoGravacaoDevolucao({.etiqueta = kEtiqueta}, /*com_commit=*/false));
    bloco->ParamByName("nota")->SetAsFloat(numero);
    bloco->ParamByName("empresa")->SetAsFloat(cabecalho.FieldByName("CODIGO_EMPRESA")->AsFloat());
    bloco->ParamByName("ID_DEVOLUCAO_CLIENTE")->SetAsFloat(id);
    bloco->ExecSQL();
  }
  std::string texto;
  for (size_t i = 0; i < std::size(kEstado); ++i)
    if (numero != 0 || i < kInicioLotes || i > kFimLotes) texto += std::string(kEstado[i]) + "\n";
  auto estado = QueryDoLayout(texto);
  estado->ParamByName("id_devolucao_cliente")->SetAsFloat(id);
  if (TParam* nota = estado->Params().FindParam("nota")) nota->SetAsFloat(numero);
  estado->ExecSQL();
}


const TLayoutDevolucao& Layout() {
  static const TLayoutDevolucao layout = {
      .nome = "impressao_nota_devolucao_senquiro",
      .portao = TPortaoDevolucao::Setup,
      .numeracao = TNumeracaoDevolucao::ConfiguradaOuZero,
      .teste = TTesteGravacao::Devolucao,
      .pula_numero_zerado = true,
      .pagina = {.linhas = 66, .colunas = 140, .lpp = Seis, .pitch = S12cpp},
      .itens = {.produto_calculado = kProduto},
      // A product row with its observation's pieces under it; a note row
      // (its own line left empty) with its pieces.
      .paginas = {.transporte = kTransporte, .bloco_continuacao = kContinuacao,
                  .nota_do_produto = PedacosDoItem("OBSERVACAO_PRODUTO", 8), .coluna_nota = "OBSERVACAO",
                  .nota = PedacosDoItem("OBSERVACAO", 2)},
      .texto_cabecalho = TextoCabecalhoCalvadineSenquiro(kEtiqueta, /*tipo_nota=*/true),
      .gravacao_por_layout = &Grava,
      // A return of type "T" and one whose entry invoice is cancelled keep
      // their stored number: no number is drawn that would not be stored.
      .mantem_numero = [](const TQuery& c) {
        return Campo(c, "TIPO_NOTA") == "T" || Campo(c, "SITUACAO") == "C";
      },
      .texto_itens_por_devolucao = &TextoItens,
      .cabecalho_calculado = kCamposCabecalho,
      .totais = kTotais,
      .rodape = kRodape,
  };
  return layout;
}

}  // namespace

void impressao_nota_devolucao_senquiro(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  ImprimeDevolucoes(*form, *impressora, Layout());
}
