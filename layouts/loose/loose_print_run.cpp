// The loose-invoice print run (see loose_print_run.h). Every statement is the
// run's own, on "Data_Base" of the library's session, freed on every path;
// keys reach SQL as bound numbers, the companies of a hand-over as whole
// numbers.
#include "layouts/loose/loose_print_run.h"

#include <algorithm>
#include <memory>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/library/installation_settings.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_avulsa.h"
#include "layouts/common/invoice_write_back.h"
#include "layouts/common/layout_query.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

// `texto` with `etiqueta` after its first word.
std::string ComEtiqueta(const std::string& texto, const std::string& etiqueta) {
  // The tag goes in behind the first word and the rest keeps its own leading blank: "SELECT NS.X"
  // with the tag T becomes "SELECT T NS.X". Leading blanks and newlines are skipped first, so an
  // indented statement works too. The text needs a blank or newline after its first word, since
  // substr throws when `fim` is npos.
  if (etiqueta.empty()) return texto;
  const size_t inicio = texto.find_first_not_of(" \n");
  const size_t fim = texto.find_first_of(" \n", inicio);
  return texto.substr(0, fim) + " " + etiqueta + texto.substr(fim);
}

// Must stay a plain pointer to a literal. CamposTotaisAvulsa reads it while layouts in other
// sources build their namespace-scope variants, such as kHeskamor, which may happen before the
// dynamic initializers of this source have run; a std::string here might not be constructed yet.
const char* const kValor = "###,###,##0.00";

// The customer's address, district, city, state, postal code and state
// registration: the rural property's when the invoice names one.
const char* const kNotas =
    "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_PEDIDO,\n"
    "       NOTA_SAIDA.CODIGO_EMPRESA, NOTA_SAIDA.SITUACAO, NOTA_SAIDA.SERIE, NOTA_SAIDA.ESPECIE,\n"
    "       NOTA_SAIDA.DATA_SAIDA, NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.TOTAL_PRODUTOS,\n"
    "       NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.OBSERVACOES, NOTA_SAIDA.FRETE,\n"
    "       DECODE(NOTA_SAIDA.TIPO_FRETE, 'C', 0, NOTA_SAIDA.FRETE) FRETE_TOTAL,\n"
    "       NOTA_SAIDA.DESPESAS_ACESSORIAS, NOTA_SAIDA.OBSERVACAO_CORPO OBSERVACOES_CORPO,\n"
    "       NOTA_SAIDA.OBSERVACAO_CORPO OBSERVACAO_NOTA, NOTA_SAIDA.OBSERVACOES_ADICIONAIS,\n"
    "       NOTA_SAIDA.QUANTIDADE_VOLUMES, NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.MARCA,\n"
    "       NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO, NOTA_SAIDA.PLACA_VEICULO,\n"
    "       NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO, NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA,\n"
    "       TO_CHAR(SYSDATE, 'HH24:MI:SS') HORA_SAIDA,\n"
    "       DECODE(NOTA_SAIDA.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,\n"
    "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.SIF,\n"
    "       ENTIDADE.CODIGO_ENTIDADE || ' - ' || ENTIDADE.NOME NOME_CLIENTE,\n"
    "       CLIENTE.CODIGO_CLIENTE, CLIENTE.TIPO_PESSOA, CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
    "       DECODE(PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL, NULL,\n"
    "              ENTIDADE.ENDERECO || ' ' || ENTIDADE.NUMERO, PROPRIEDADE_RURAL.ENDERECO) ENDERECO_CLIENTE,\n"
    "       DECODE(PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL, NULL, ENTIDADE.BAIRRO, NULL) BAIRRO_CLIENTE,\n"
    "       DECODE(PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL, NULL, ENTIDADE.CIDADE, C.DESCRICAO) CIDADE_CLIENTE,\n"
    "       DECODE(PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL, NULL,\n"
    "              DECODE(ENTIDADE.UF, 'EX', NULL, ENTIDADE.UF), C.UF) UF_CLIENTE,\n"
    "       DECODE(PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL, NULL,\n"
    "              DECODE(ENTIDADE.UF, 'EX', NULL, ENTIDADE.CEP), PROPRIEDADE_RURAL.CEP) CEP_CLIENTE,\n"
    "       DECODE(PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL, NULL,\n"
    "              DECODE(ENTIDADE.UF, 'EX', NULL, ENTIDADE.RG_INSCRICAO),\n"
    "              PROPRIEDADE_RURAL.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,\n"
    "       DECODE(ENTIDADE.UF, 'EX', NULL, ENTIDADE.FONE) FONE_CLIENTE,\n"
    "       DECODE(CONFIG_KORVA.CALCULO_FATURAMENTO, 'METODO_C',\n"
    "              DECODE(ENTIDADE.UF, 'EX', NULL,\n"
    "                     REPLACE(REPLACE(REPLACE(ENTIDADE.CPF_CNPJ, '.'), '-'), '/')),\n"
    "              DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.CGC)) CGC_CLIENTE,\n"
    "       TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE,\n"
    "       DECODE(NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA, NULL, 'O PROPRIO',\n"
    "              TRANSPORTADORA.RAZAO_SOCIAL) RAZAO_SOCIAL_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.ENDERECO || ' ' || TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA, TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.CEP CEP_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.CGC CGC_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,\n"
    "       TRANSPORTADORA.TELEFONE FONE_TRANSPORTADORA, TRANSPORTADORA.FAX FAX_TRANSPORTADORA,\n"
    "       CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA,\n"
    "       KORVA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
    "       KORVA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,\n"
    "       KORVA_FIS.ALIQUOTA_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,\n"
    "       KORVA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,\n"
    "       KORVA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,\n"
    "       NOTA_SAIDA.BASE_ICMS_SUBSTITUICAO,\n"
    "       NOTA_SAIDA.VALOR_ICMS_SUBSTITUICAO IMPOSTO_ICMS_SUBSTITUICAO,\n"
    "       DECODE(KORVA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA), 0, NOTA_SAIDA.VALOR_IPI,\n"
    "              KORVA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA)) VALOR_TOTAL_IPI\n"
    "  FROM KORVA_MAT.NOTA_SAIDA, KORVA_FIN.CLIENTE, KORVA_VEN.TRANSPORTADORA,\n"
    "       KORVA_VEN.CATEGORIA_PEDIDO, KORVA.CONFIG_KORVA, KORVA_VEN.ENTIDADE, KORVA_FIN.TIPO_CLIENTE,\n"
    "       KORVA_AGR.PROPRIEDADE_RURAL, KORVA_FIN.CEP CEP, KORVA_FIN.CIDADE C, KORVA_FIS.EMPRESA E\n"
    " WHERE CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
    "   AND ENTIDADE.ID_ENTIDADE = CLIENTE.ID_ENTIDADE\n"
    "   AND CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "   AND E.CODIGO_EMPRESA = NOTA_SAIDA.CODIGO_EMPRESA\n"
    "   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
    "   AND TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+) = CLIENTE.SEQUENCIAL_TIPO_CLIENTE\n"
    "   AND PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL (+) = NOTA_SAIDA.ID_PROPRIEDADE_RURAL\n"
    "   AND CEP.CEP (+) = PROPRIEDADE_RURAL.CEP\n"
    "   AND C.ID_CIDADE (+) = CEP.CODIGO_CIDADE\n"
    "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    "   AND NOTA_SAIDA.ORIGEM = 'M'\n";

// An item whose unit is '0' gets quantity and unit price zero but keeps its total. The outer joins
// keep items whose product or classification is not found, so their value still counts in the
// carried total. %UNIDADE% is no valid SQL: ExcedeLimite replaces it before the query is opened.
const char* const kItens =
    "SELECT NS.CODIGO_PRODUTO, NS.DESCRICAO,\n"
    "       DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE, NS.PESO,\n"
    "       DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.VALOR_UNITARIO) VALOR_UNITARIO,\n"
    "       NS.VALOR_TOTAL, NS.ICMS, NS.IPI, NS.IPI_VALOR, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.TIPO,\n"
    "       %UNIDADE% CODIGO_UNIDADE_MEDIDA,\n"
    "       CF.CODIGO_CLASSIFICACAO Codigo_Classificacao, P.CLASSIFICACAO_FISCAL Classificacao_Fiscal\n"
    "  FROM KORVA_MAT.ITEM_NOTA_SERVICO NS, KORVA_VEN.PRODUTO P, KORVA_FIS.CLASSIFICACAO_FISCAL CF\n"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
    "   AND P.CODIGO_PRODUTO (+) = NS.CODIGO_PRODUTO\n"
    "   AND CF.ID_CLASSIFICACAO_FISCAL (+) = P.ID_CLASSIFICACAO_FISCAL\n"
    " ORDER BY NS.SEQUENCIAL_ITEM_SERVICO";

// The setting 'O' prints the original due date, yet the rows are sorted by the current one, so the
// places on the form follow the current date in both cases. CONFIG_KORVA has no join condition:
// the query counts on that table having one row, as a second one would repeat the titles.
const char* const kTitulos =
    "SELECT DECODE(CFG.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL,\n"
    "              T.DATA_VENCIMENTO) data_vencimento,\n"
    "       T.VALOR, T.NUMERO_TITULO numero_titulo\n"
    "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R,\n"
    "       KORVA_FIN.ESPECIE_TITULO ET, KORVA.CONFIG_KORVA CFG\n"
    " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
    "   AND ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
    "   AND R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
    " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO";

// Finds the remarks for the product's ICMS group that match the invoice's category, the customer's
// region and the item's tax situation. These are inner joins, so an item without a product or
// group adds no remark, and DISTINCT prints a remark shared by several items once. %CONDICAO%
// stands after the last condition, so its replacement must bring its own AND.
const char* const kObservacoesIcms =
    "SELECT DISTINCT IG.OBSERVACAO\n"
    "  FROM KORVA_VEN.ITEM_GRUPO_ICMS IG, KORVA_VEN.GRUPO_ICMS G, KORVA_VEN.PRODUTO P,\n"
    "       KORVA_MAT.ITEM_NOTA_SERVICO I, KORVA_MAT.NOTA_SAIDA N, KORVA_FIN.CLIENTE CL,\n"
    "       KORVA_MAT.ESTADO EST\n"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota\n"
    "   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
    "   AND P.CODIGO_PRODUTO = I.CODIGO_PRODUTO\n"
    "   AND G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS\n"
    "   AND IG.SEQUENCIAL_GRUPO_ICMS = G.SEQUENCIAL_GRUPO_ICMS\n"
    "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "   AND CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    "   AND EST.UF = CL.UF\n"
    "   AND IG.DESTINO = EST.CODIGO_REGIAO_UF\n"
    "   AND IG.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA\n"
    "   AND RTRIM(IG.OBSERVACAO) IS NOT NULL\n"
    "%CONDICAO%"
    " ORDER BY IG.OBSERVACAO";

// Rows equal in the five columns come out once, because of DISTINCT. With DISTINCT, Oracle accepts
// in ORDER BY just selected expressions, so a new sort key must be added to the column list as
// well, which in turn changes what counts as a duplicate.
const char* const kResumo =
    "SELECT DISTINCT KORVA_VEN.CODIGO_NATUREZA(T.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
    "       T.BASE_CALCULO, T.ALIQUOTA, T.VALOR IMPOSTO_DEBITADO,\n"
    "       SUBSTR(T.OBSERVACOES, 1, 20) OBSERVACAO\n"
    "  FROM KORVA_FIS.TRIBUTACAO_SAIDA T\n"
    " WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
    "   AND T.ID_TIPO_TRIBUTO = 1\n"
    "   AND T.TIPO_TRIBUTACAO = 1\n"
    " ORDER BY CODIGO_NATUREZA_OPERACAO, ALIQUOTA, BASE_CALCULO, IMPOSTO_DEBITADO, OBSERVACAO";

// Here the alias Classificacao_Fiscal comes from CF.CODIGO_NCM, while in kItens the same alias
// comes from the product's own CLASSIFICACAO_FISCAL. The two can differ for one item, so the
// queries are not interchangeable sources for that field.
const char* const kClassificacoes =
    "SELECT DISTINCT CF.CODIGO_CLASSIFICACAO Codigo_Classificacao, CF.CODIGO_NCM Classificacao_Fiscal\n"
    "  FROM KORVA_MAT.ITEM_NOTA_SERVICO I, KORVA_VEN.PRODUTO P, KORVA_FIS.CLASSIFICACAO_FISCAL CF\n"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
    "   AND P.CODIGO_PRODUTO (+) = I.CODIGO_PRODUTO\n"
    "   AND CF.ID_CLASSIFICACAO_FISCAL (+) = P.ID_CLASSIFICACAO_FISCAL\n"
    " ORDER BY Codigo_Classificacao, Classificacao_Fiscal";

// The invoice's titles numbered with the invoice's number before their "-".
const char* const kRenumeraTitulos =
    "  UPDATE KORVA_FIN.TITULO_RECEBER T\n"
    "     SET T.NUMERO_TITULO = TO_CHAR(:nota) ||\n"
    "         SUBSTR(T.NUMERO_TITULO, KORVA.POS(T.NUMERO_TITULO, '-'), LENGTH(T.NUMERO_TITULO))\n"
    "   WHERE T.SEQUENCIAL_TITULO_RECEBER IN\n"
    "         (SELECT R.SEQUENCIAL_TITULO_RECEBER\n"
    "            FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
    "           WHERE R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida)";

// The printed state, the titles renumbered and the counter raised to the
// number (never lowered). No COMMIT: it runs in the invoice's own unit.
const std::string kGravacao = std::string(
    "BEGIN\n"
    "  UPDATE KORVA_MAT.NOTA_SAIDA\n"
    "     SET SITUACAO = 'I'\n"
    "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;\n") + kRenumeraTitulos + ";\n"
    "  UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA\n"
    "     SET SEQUENCIA_NOTA = GREATEST(NVL(SEQUENCIA_NOTA, 0), :nota)\n"
    "   WHERE CODIGO_EMPRESA = :empresa;\n"
    "END;";

// Gives "3, 7" for {3, 7} and an empty text for no companies. FiltroEmpresas tests for the empty
// list first, since "IN ()" is a syntax error.
std::string ListaEmpresas(const std::vector<int64_t>& empresas) {
  std::string lista;
  for (int64_t empresa : empresas) lista += (lista.empty() ? "" : ", ") + std::to_string(empresa);
  return lista;
}

// Each line opens with AND and ends with a newline because it is appended to the WHERE of kNotas,
// ahead of the ORDER BY. The column carries its table name, as EMPRESA in the same query also has
// a CODIGO_EMPRESA. With both lists empty the selection stays unfiltered; with both filled the two
// conditions apply together.
std::string FiltroEmpresas(const TEmpresasNotaAvulsa& empresas) {
  std::string filtro;
  if (!empresas.somente.empty())
    filtro += "   AND NOTA_SAIDA.CODIGO_EMPRESA IN (" + ListaEmpresas(empresas.somente) + ")\n";
  if (!empresas.exceto.empty())
    filtro += "   AND NOTA_SAIDA.CODIGO_EMPRESA NOT IN (" + ListaEmpresas(empresas.exceto) + ")\n";
  return filtro;
}

// One line of the item area: its texts at their columns; none: a blank line.
struct TTextoArea {
  int coluna;
  std::string texto;
  TFonteEstilo estilo = 0;
};
// MontaAreaItens fills this by position, as {texts, conta, transportado}, so the order of the
// members matters: swapping the last two would still convert between bool and double without an
// error.
struct TLinhaArea {
  std::vector<TTextoArea> textos;
  bool conta = true;  // the blank line does not count
  double transportado = 0;  // the items' total carried to a form this line opens
};

// The item area of the invoice, line by line, as the form takes it.
std::vector<TLinhaArea> MontaAreaItens(const TAreaItensAvulsa& area, const TQuery& nota, TQuery& itens,
                                       const std::string& etiqueta) {
  // Builds the rows in printing order: items, the invoice's body remark, the ICMS remarks, a
  // blank, the CIF freight line. Each row also stores the total to carry if a form breaks just
  // before it. For items of 100 and 50, the first row holds 0, the second 100, and the rows after
  // the items 150.
  std::vector<TLinhaArea> linhas;
  TFonteCampos fonte;
  // The source points at the query, not at a row, so TextoCampo reads whichever item the loop
  // currently stands on.
  fonte.dados = &itens;
  double total = 0;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    TLinhaArea linha;
    linha.transportado = total;
    total += itens.FieldByName("VALOR_TOTAL")->AsFloat();
    for (const TCampoNota& campo : area.item) {
      // A field with no text is dropped before its prefix is added, so a prefix is not printed on
      // its own beside an empty value.
      std::string texto = TextoCampo(campo, fonte);
      if (!texto.empty()) linha.textos.push_back({campo.coluna, campo.prefixo + texto, campo.estilo});
    }
    const std::string descricao = itens.FieldByName("DESCRICAO")->AsString();
    // In this mode the description goes in as it is, on one row, and neither largura_descricao nor
    // linhas_descricao has an effect. Heskamor uses it, which is why its width can be 0.
    if (!area.limpa_descricao) {
      linha.textos.push_back({area.coluna_descricao, descricao});
      linhas.push_back(std::move(linha));
      continue;
    }
    // The text is cleaned before its lines are joined and cut. The first piece shares the row of
    // the item's fields and further pieces get rows of their own. An empty result still leaves the
    // item its row, so its code and values are printed.
    const std::vector<std::string> pedacos =
        PedacosDoTexto(JuntaLinhas(LimpaTextoImpressao(descricao)), area.largura_descricao, area.linhas_descricao);
    if (!pedacos.empty()) linha.textos.push_back({area.coluna_descricao, pedacos[0]});
    linhas.push_back(std::move(linha));
    // A description's later lines carry their own item's value.
    for (size_t k = 1; k < pedacos.size(); ++k) linhas.push_back({{{area.coluna_descricao, pedacos[k]}}, true, total});
  }
  // The loop left the query at its end. It is rewound because ImprimePagina later hands the same
  // query to the layout's hooks, which would otherwise find no current item.
  itens.First();
  for (const std::string& pedaco : PedacosDoTexto(JuntaLinhas(nota.FieldByName("OBSERVACOES_CORPO")->AsString()),
                                                  area.largura_observacao, area.pedacos_observacao))
    linhas.push_back({{{area.coluna_observacao, pedaco}}, true, total});

  // The first piece of a remark starts at coluna_icms, or at coluna_observacao when that is 0; its
  // later pieces start at coluna_icms_seguinte. This gives a hanging indent when the columns
  // differ.
  for (const std::string& observacao : ObservacoesIcmsAvulsa(nota, etiqueta)) {
    const std::vector<std::string> pedacos = PedacosDoTexto(JuntaLinhas(observacao), area.largura_icms, area.pedacos_icms);
    const int primeira = area.coluna_icms > 0 ? area.coluna_icms : area.coluna_observacao;
    for (size_t k = 0; k < pedacos.size(); ++k)
      linhas.push_back({{{k == 0 ? primeira : area.coluna_icms_seguinte, pedacos[k]}}, true, total});
  }
  // The blank row separates the freight line when there is room. With contagem_branco 12, 11 rows
  // get a blank and freight becomes the 13th row, while 12 rows get no blank and freight is again
  // the 13th. Since the blank does not count, the first case counts 12 against the limit and the
  // second 13.
  if (static_cast<int>(linhas.size()) < area.contagem_branco) linhas.push_back({{}, false, total});
  // TIPO_FRETE "1" is what kNotas makes of the stored 'C', and for that same code it sets
  // FRETE_TOTAL to 0. The amount is therefore read from FRETE, and this line is where a CIF
  // freight shows, as the freight box in the totals prints zero.
  if (area.frete && nota.FieldByName("TIPO_FRETE")->AsString() == "1" && nota.FieldByName("FRETE")->AsFloat() > 0)
    linhas.push_back({{{area.coluna_frete,
                        "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ " +
                            FormatFloat("#,###,##0.00", nota.FieldByName("FRETE")->AsFloat())}},
                      true, total});
  return linhas;
}

// Differs from linhas.size() by the blank row. The limit check uses this count, while the carry
// policy in ImprimeArea gets the full size, because there the blank takes up a line of paper.
int Contagem(const std::vector<TLinhaArea>& linhas) {
  return static_cast<int>(std::count_if(linhas.begin(), linhas.end(), [](const TLinhaArea& l) { return l.conta; }));
}

// The fields of `campos` at their places, those on line 0 left out.
std::vector<TCampoNota> Posicionados(const std::vector<std::pair<TPos, TCampoNota>>& campos) {
  std::vector<TCampoNota> tabela;
  for (const auto& [pos, campo] : campos) {
    if (pos.linha == 0) continue;
    tabela.push_back(campo);
    tabela.back().linha = pos.linha;
    tabela.back().coluna = pos.coluna;
  }
  return tabela;
}

// The loose-invoice kind: the run's invoice query over the host's
// selection, each invoice with the number it carries.
class TNotasAvulsas : public TSelecaoNotasAvulsas {
 public:
  // Printer and variant are kept as references, so both must outlive this object.
  // ImprimeNotasAvulsas creates it on the stack and finishes the run before returning, and the
  // layouts pass a variant with static lifetime.
  TNotasAvulsas(TRDprint& impressora, const TVarianteNotaAvulsa& variante, const TEmpresasNotaAvulsa& empresas)
      : TSelecaoNotasAvulsas(variante.etiqueta, empresas), impressora_(impressora), variante_(variante) {}

  void AbreSelecao() override {
    // The base call must come first because it creates notas_. The hook may walk the query as it
    // likes; First then returns to the first invoice, so none is skipped.
    TSelecaoNotasAvulsas::AbreSelecao();
    if (!variante_.verifica_selecao) return;
    variante_.verifica_selecao(*notas_);
    notas_->First();
  }

  // The items and the item area, before anything of the invoice is placed.
  bool ExcedeLimite() override {
    std::string texto = ComEtiqueta(kItens, variante_.etiqueta);
    // The 9 is the length of "%UNIDADE%". With unidade_do_produto the product's unit is preferred,
    // and NVL falls back to the item's when the outer join finds no product or its unit is null.
    texto.replace(texto.find("%UNIDADE%"), 9,
                  variante_.unidade_do_produto ? "NVL(P.CODIGO_UNIDADE_MEDIDA, NS.CODIGO_UNIDADE_MEDIDA)"
                                               : "NS.CODIGO_UNIDADE_MEDIDA");
    // The query stays open after this check, and ImprimePagina prints from it and frees it. The
    // check must therefore run for an invoice before its page, or ImprimePagina would dereference
    // a null itens_.
    itens_ = QueryDoLayout(texto);
    itens_->ParamByName("SEQ_NOTA")->SetAsFloat(Sequencial());
    itens_->Open();
    // A layout with its own item area does its own counting, so area_ is neither built nor read
    // for it, and the limit does not apply.
    if (variante_.area_propria) return false;
    area_ = MontaAreaItens(variante_.itens, *notas_, *itens_, variante_.etiqueta);
    // The limit matters just for a form that cannot continue; with a carry position set, extra
    // rows go to another form. With a limite of 13, 13 counted rows pass and 14 exceed it.
    return variante_.transporte.primeira_linha == 0 && Contagem(area_) > variante_.itens.limite;
  }
  // Printed before ('I'): printed again, not written back; in preview nothing is written.
  bool Grava(const TRDprint& impressora) override {
    // The flag grava_apos_preview lets a previewed invoice through here because
    // ImprimeNotasAvulsas then also moves the writing to after the preview. The two uses of the
    // flag belong together: dropping the other one would change when a previewed invoice is marked
    // as printed.
    return (variante_.grava_apos_preview || !impressora.OpcoesPreview.Preview) &&
           notas_->FieldByName("SITUACAO")->AsString() != "I";
  }
  // The counter object and the flag are ignored, since the number was assigned before this run.
  // GravaDocumento passes that same number on, and the counter is then raised to at least that
  // value.
  TNumeroDocumento Numera(TNumerador&, bool) override {
    return {notas_->FieldByName("NOTA_SAIDA")->AsFloat(), TResultadoNumero::Numerado};
  }
  // The order of these steps is part of the layout, because text placed later wins where two
  // fields overlap. Header and titles come before the item area, so the items overwrite titles
  // that run down into it, and the totals come after both. Moving a step can change what a crowded
  // form shows without any error.
  void ImprimePagina(TDocumentoEmImpressao& documento) override {
    TNotaAvulsaEmImpressao nota(impressora_, *notas_, *itens_, documento.numero.numero, variante_);
    const TFonteCampos fonte = nota.Fonte();
    ImprimeCampos(impressora_, variante_.cabecalho, fonte);
    if (variante_.abertura) variante_.abertura(nota);
    ImprimeTitulosAvulsos(nota, variante_.titulos);
    ImprimeCorridos();
    if (variante_.area_propria) variante_.area_propria(nota);
    else ImprimeArea(fonte);
    ImprimeCampos(impressora_, variante_.totais, fonte);
    ImprimeCaixa();
    // linha_resumo has to be set before apos_resumo runs, so that the hook can continue below the
    // summary. It holds the line after the last summary row, linha_antes when there were no rows,
    // or 0 when the form has no summary.
    nota.linha_resumo = ImprimeResumoAvulsa(impressora_, variante_.resumo, Sequencial(), variante_.etiqueta);
    if (variante_.apos_resumo) variante_.apos_resumo(nota);
    ImprimeClassificacoes();
    if (variante_.fecho) variante_.fecho(nota);
    // Frees this invoice's items, after the last hook that could read them through `nota`. The
    // next invoice gets a new query from ExcedeLimite.
    itens_.reset();
  }
  void GravaDocumento(const TNumeroDocumento& numero) override {
    // Company and key come from the current row, so this must be called before the selection moves
    // on to the next invoice.
    GravaNotaAvulsa(variante_.etiqueta, numero.numero, notas_->FieldByName("CODIGO_EMPRESA")->AsFloat(), Sequencial());
  }
  // Printed from the preview: each waiting invoice in a unit of its own.
  TGravacaoPendente Pendente(const TNumeroDocumento& numero) override {
    // Copies the keys out of the row, because by the time GravaPendentes runs the selection has
    // moved past this invoice. The order here is key, company, number, whereas GravaNotaAvulsa
    // takes number, company, key; they are numbers alike, so a swap would compile.
    return {Sequencial(), notas_->FieldByName("CODIGO_EMPRESA")->AsFloat(), numero.numero};
  }
  void GravaPendentes(const std::vector<TGravacaoPendente>& gravacoes, bool) override {
    // Since each call commits by itself, an exception in the third invoice leaves the first two
    // recorded, and stops the loop before the fourth.
    for (const TGravacaoPendente& g : gravacoes) GravaNotaAvulsa(variante_.etiqueta, g.numero, g.empresa, g.chave);
  }

 private:
  double Sequencial() const { return notas_->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat(); }

  // The item area from the line after linha_antes; on a form that
  // continues, each line through the carry policy.
  void ImprimeArea(const TFonteCampos& fonte) {
    const TPosTransporte& pos = variante_.transporte;
    if (pos.primeira_linha == 0) {
      int linha = variante_.itens.linha_antes;
      for (const TLinhaArea& l : area_) {
        ++linha;
        for (const TTextoArea& t : l.textos) ImprimeTexto(impressora_, linha, t.coluna, t.texto, t.estilo);
      }
      return;
    }
    // The first callback prints the header on a continued form and the second strikes out the
    // boxes of the form being left. The titles are not repeated, as they are printed in
    // ImprimePagina and not in the header callback.
    TTransporteItens transporte(
        impressora_, pos, static_cast<int>(area_.size()),
        [&] { ImprimeCampos(impressora_, variante_.cabecalho, fonte); },
        [&] { ImprimeCampos(impressora_, variante_.asteriscos, fonte); });
    for (const TLinhaArea& l : area_) {
      // Asking for the line may end the form, so it must happen before the row's texts are placed,
      // and once per row. The value passed is the total before this row, or the "carried" amounts
      // would include an item that is not on the finished form.
      const int linha = transporte.ProximaLinha(l.transportado);
      for (const TTextoArea& t : l.textos) ImprimeTexto(impressora_, linha, t.coluna, t.texto, t.estilo);
    }
  }

  // Titles that run on along a line.
  void ImprimeCorridos() {
    const TTitulosCorridos& corridos = variante_.titulos_corridos;
    if (corridos.linha == 0) return;
    auto titulos = QueryDoLayout(TextoTitulosNotaAvulsa(variante_.etiqueta));
    titulos->ParamByName("sequencial_nota_saida")->SetAsFloat(Sequencial());
    titulos->Open();
    // With column 1, a gap of 10, a last column of 146 and texts of 30 characters, titles start at
    // columns 1, 41 and 81. The next would start at 121, and 121 + 30 is over 146, so it moves to
    // column 1 of the following line.
    int linha = corridos.linha, coluna = corridos.coluna;
    for (; !titulos->Eof(); titulos->Next()) {
      const std::string numero = titulos->FieldByName("numero_titulo")->AsString();
      const std::string vencimento = titulos->FieldByName("data_vencimento")->AsString();
      const double valor = titulos->FieldByName("VALOR")->AsFloat();
      const std::string texto = numero + "  " + vencimento + "  " + FormatFloat(kValor, valor);
      if (coluna + static_cast<int>(texto.size()) > corridos.ultima_coluna) {
        ++linha;
        coluna = corridos.coluna;
      }
      impressora_.Imp(linha, coluna, texto);
      coluna += static_cast<int>(texto.size()) + corridos.espaco;
    }
  }

  // The producer line (with a SIF) and the additional remarks. Without a SIF
  // the remarks still start on the box's first line.
  void ImprimeCaixa() {
    // The producer text takes up to 3 lines and the remarks up to 6, so the box needs room for 9.
    // Both share `linha`: if the producer text fills two lines, the remarks begin on the third.
    const TCaixaObservacoes& caixa = variante_.caixa;
    if (caixa.linha == 0) return;
    int linha = caixa.linha;
    const TField* sif = notas_->FieldByName("SIF");
    if (!sif->IsNull()) {
      // The name printed can be replaced per company in the installation settings; the company's
      // registered name is the fallback.
      const std::string produtor = ProdutorDaEmpresa(notas_->FieldByName("CODIGO_EMPRESA")->AsInteger(),
                                                     notas_->FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString());
      const std::string texto = JuntaLinhas("MERCADORIA PRODUZIDA POR " + produtor + " SIF " + sif->AsString());
      for (const std::string& pedaco : PedacosDoTexto(texto, caixa.largura, 3)) impressora_.Imp(linha++, caixa.coluna, pedaco);
    }
    const TField* adicionais = notas_->FieldByName("OBSERVACOES_ADICIONAIS");
    if (adicionais->IsNull()) return;
    for (const std::string& pedaco : PedacosDoTexto(JuntaLinhas(adicionais->AsString()), caixa.largura, 6))
      impressora_.Imp(linha++, caixa.coluna, pedaco);
  }

  void ImprimeClassificacoes() {
    ImprimeClassificacoesAvulsa(impressora_, variante_.classificacoes, Sequencial(), variante_.etiqueta,
                                variante_.marca_excedentes);
  }

  TRDprint& impressora_;
  // Held by reference because it contains the field tables and hooks used on each page; a
  // temporary variant must not be passed to the constructor.
  const TVarianteNotaAvulsa& variante_;
  std::unique_ptr<TQuery> itens_;
  std::vector<TLinhaArea> area_;
};

}  // namespace

// Turns a form's list of places into the header's field table, so a layout states just coordinates
// while column names, formats and widths stay common. A place left as {} drops the field, as
// Heskamor does with the exit time. A change to a format here reaches each layout that builds its
// header with this function.
std::vector<TCampoNota> CamposCabecalhoAvulsa(const TPosCabecalhoAvulsa& p) {
  using F = TFormatoCampo;
  const std::vector<std::pair<TPos, TCampoNota>> campos = {
      {p.marca, {"Mark", 0, 0, F::Literal, "XX"}},
      {p.numero, {"Invoice number", 0, 0, F::NumeroNota, "", "000000", 0, Comp12}},
      {p.natureza, {"Nature of operation", 0, 0, F::Corta, "DESCRICAO_NATUREZA_OPERACAO", "", 40}},
      {p.cfop, {"Operation code", 0, 0, F::Cfop, "CODIGO_NATUREZA_OPERACAO"}},
      {p.cliente, {"Customer", 0, 0, F::Texto, "NOME_CLIENTE"}},
      {p.cgc, {"CNPJ or CPF", 0, 0, F::CgcCpf, "CGC_CLIENTE"}},
      {p.emissao, {"Issue date", 0, 0, F::Texto, "DATA_EMISSAO"}},
      {p.endereco, {"Address", 0, 0, F::Texto, "ENDERECO_CLIENTE"}},
      {p.bairro, {"District", 0, 0, F::Texto, "BAIRRO_CLIENTE"}},
      {p.cep, {"Postal code", 0, 0, F::Texto, "CEP_CLIENTE"}},
      {p.saida, {"Exit date", 0, 0, F::Texto, "DATA_SAIDA"}},
      {p.cidade, {"City", 0, 0, F::Texto, "CIDADE_CLIENTE"}},
      {p.fone, {"Phone", 0, 0, F::Texto, "FONE_CLIENTE"}},
      {p.uf, {"State", 0, 0, F::Texto, "UF_CLIENTE"}},
      {p.inscricao, {"State registration", 0, 0, F::Inscricao, "INSCRICAO_ESTADUAL_CLIENTE"}},
      {p.hora, {"Exit time", 0, 0, F::Texto, "HORA_SAIDA"}},
  };
  return Posicionados(campos);
}

std::vector<TCampoNota> CamposTotaisAvulsa(const TPosTotaisAvulsa& p) {
  using F = TFormatoCampo;
  // Insurance has no column in the query and is a fixed "0,00". With st_zerada the two
  // substitution boxes are fixed in the same way, whatever the invoice holds. The freight box
  // reads FRETE_TOTAL, which is zero for CIF, since that amount goes in the item area. The weights
  // take their mask and width from the layout.
  const std::vector<std::pair<TPos, TCampoNota>> campos = {
      {p.base_icms, {"ICMS base", 0, 0, F::Valor, "BASE_ICMS", kValor}},
      {p.icms, {"ICMS", 0, 0, F::Valor, "IMPOSTO_ICMS", kValor}},
      {p.base_st, p.st_zerada ? TCampoNota{"Substitution base", 0, 0, F::Literal, "0,00"}
                              : TCampoNota{"Substitution base", 0, 0, F::Valor, "BASE_ICMS_SUBSTITUICAO", kValor}},
      {p.icms_st, p.st_zerada ? TCampoNota{"Substitution ICMS", 0, 0, F::Literal, "0,00"}
                              : TCampoNota{"Substitution ICMS", 0, 0, F::Valor, "IMPOSTO_ICMS_SUBSTITUICAO", kValor}},
      {p.produtos, {"Products total", 0, 0, F::Valor, "TOTAL_PRODUTOS", kValor}},
      {p.frete, {"Freight (not CIF)", 0, 0, F::Valor, "FRETE_TOTAL", kValor}},
      {p.seguro, {"Insurance", 0, 0, F::Literal, "0,00"}},
      {p.despesas, {"Other expenses", 0, 0, F::Valor, "DESPESAS_ACESSORIAS", kValor}},
      {p.ipi, {"IPI", 0, 0, F::Valor, "VALOR_TOTAL_IPI", kValor}},
      {p.total, {"Invoice total", 0, 0, F::Valor, "VALOR_TOTAL", kValor}},
      {p.transportadora, {"Carrier", 0, 0, F::Texto, "RAZAO_SOCIAL_TRANSPORTADORA"}},
      {p.tipo_frete, {"Freight payer", 0, 0, F::Texto, "TIPO_FRETE"}},
      {p.placa, {"Plate", 0, 0, F::Texto, "PLACA_VEICULO", "", 0, Comp12}},
      {p.cgc_transp, {"Carrier CNPJ", 0, 0, F::Texto, "CGC_TRANSPORTADORA"}},
      {p.endereco_transp, {"Carrier address", 0, 0, F::Texto, "ENDERECO_TRANSPORTADORA"}},
      {p.cidade_transp, {"Carrier city", 0, 0, F::Texto, "CIDADE_TRANSPORTADORA"}},
      {p.uf_transp, {"Carrier state", 0, 0, F::Texto, "UF_TRANSPORTADORA"}},
      {p.inscricao_transp, {"Carrier registration", 0, 0, F::Texto, "INSCRICAO_ESTADUAL_TRANSP"}},
      {p.volumes, {"Volumes", 0, 0, F::Texto, "QUANTIDADE_VOLUMES"}},
      {p.especie, {"Kind of volumes", 0, 0, F::Texto, "ESPECIE_VOLUMES"}},
      {p.peso_bruto, {"Gross weight", 0, 0, F::Valor, "PESO_BRUTO", p.mascara_peso, p.largura_peso}},
      {p.peso_liquido, {"Net weight", 0, 0, F::Valor, "PESO_LIQUIDO", p.mascara_peso, p.largura_peso}},
  };
  return Posicionados(campos);
}

// Gives "(+3)" for 3 and an empty text for zero or less.
std::string MarcaExcedentes(int n) { return n > 0 ? "(+" + std::to_string(n) + ")" : ""; }

int ImprimeTitulosAvulsos(TNotaAvulsaEmImpressao& nota, const std::vector<TLugarTituloAvulso>& lugares) {
  // With no places the function returns 0 without asking the database, so a 0 does not prove that
  // the invoice has no titles. A layout with running titles leaves this list empty and prints them
  // in ImprimeCorridos.
  if (lugares.empty()) return 0;
  auto titulos = QueryDoLayout(TextoTitulosNotaAvulsa(nota.variante.etiqueta));
  titulos->ParamByName("sequencial_nota_saida")->SetAsFloat(nota.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
  titulos->Open();
  size_t lugar = 0;
  int fora = 0;
  for (; !titulos->Eof(); titulos->Next()) {
    if (lugar >= lugares.size()) {  // past the last place: counted, not printed
      ++fora;
      continue;
    }
    // Number, due date and value of one title share a line; the value is right-aligned in 10
    // columns so that the decimals line up between titles.
    const TLugarTituloAvulso& l = lugares[lugar++];
    nota.impressora.Imp(l.linha, l.numero, titulos->FieldByName("numero_titulo")->AsString());
    nota.impressora.Imp(l.linha, l.vencimento, titulos->FieldByName("data_vencimento")->AsString());
    nota.impressora.Imp(l.linha, l.valor,
                        AlinhaDireita(FormatFloat(kValor, titulos->FieldByName("VALOR")->AsFloat()), 10));
  }
  // The mark goes on the last place's line, one blank after its value: a value at column 60 fills
  // 60 to 69 and the mark starts at 71. The count is returned even when the layout does not print
  // the mark, so a caller can report it in another way.
  if (nota.variante.marca_excedentes && fora > 0)
    nota.impressora.Imp(lugares.back().linha, lugares.back().valor + 11, MarcaExcedentes(fora));
  return fora;
}

// Returns the last line used, where ImprimeResumoAvulsa returns the one after it. With linha_antes
// 50 and three rows, that function gives 54 and this one 53. Without rows both give 50, so the
// subtraction is skipped then. Hooks that print below the summary must know which of the two they
// called.
int ImprimeResumoAvulso(TNotaAvulsaEmImpressao& nota, const TPosResumoAvulsa& r) {
  const int depois = ImprimeResumoAvulsa(nota.impressora, r, nota.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat(),
                                         nota.variante.etiqueta);
  return depois == r.linha_antes ? depois : depois - 1;
}

TFonteCampos TNotaAvulsaEmImpressao::Fonte() const { return FonteDoDocumento(nota, numero); }

// Same source as Fonte, number included, but the fields are read from the current item, so an item
// hook must stand on a valid row of `itens` when it uses this.
TFonteCampos TNotaAvulsaEmImpressao::FonteItens() const {
  TFonteCampos fonte = Fonte();
  fonte.dados = &itens;
  return fonte;
}

// Returns the remarks in alphabetical order, without blank ones, as the SQL filters them out. The
// texts are copied, so they stay valid after the query is freed on return.
std::vector<std::string> ObservacoesIcmsAvulsa(const TQuery& nota, const std::string& etiqueta,
                                               const std::string& condicao) {
  auto observacoes = QueryDoLayout(TextoObservacoesIcmsNotaAvulsa(etiqueta, condicao));
  observacoes->ParamByName("sequencial_nota")->SetAsFloat(nota.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
  observacoes->Open();
  std::vector<std::string> textos;
  for (; !observacoes->Eof(); observacoes->Next()) textos.push_back(observacoes->FieldByName("OBSERVACAO")->AsString());
  return textos;
}

// Ends inside the WHERE clause, with a newline and without an ORDER BY, so that a layout can
// append its own AND lines and then its order.
std::string TextoNotasAvulsas(const std::string& etiqueta) { return ComEtiqueta(kNotas, etiqueta); }

std::string TextoGravacaoNotaAvulsa(const std::string& etiqueta, bool grava_numero, bool grava_uf) {
  // ComEtiqueta tags the block behind BEGIN. The replacement below relies on the exact text of the
  // SET line in kGravacao, its five leading blanks and newline included; if one is changed without
  // the other, find returns npos and replace throws.
  std::string texto = ComEtiqueta(kGravacao, etiqueta);
  if (grava_numero) {
    const std::string estado = "     SET SITUACAO = 'I'\n";
    texto.replace(texto.find(estado), estado.size(),
                  std::string("     SET SITUACAO = 'I',\n         NOTA_SAIDA = :nota") +
                      (grava_uf ? ",\n         UF = :UF\n" : "\n"));
  }
  // The tag after each UPDATE too.
  if (!etiqueta.empty())
    for (size_t pos = texto.find("UPDATE "); pos != std::string::npos; pos = texto.find("UPDATE ", pos + 1))
      texto.insert(pos + 7, etiqueta + " ");
  return texto;
}

// A shortcut for callers that stand on the invoice's row: company and key are taken from it, so
// `nota` must be open and on the invoice whose page was printed.
void GravaNotaAvulsa(const TQuery& nota, double numero, const std::string& etiqueta, bool grava_numero) {
  GravaNotaAvulsa(etiqueta, numero, nota.FieldByName("CODIGO_EMPRESA")->AsFloat(),
                  nota.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat(), grava_numero);
}

// For company 3 the setting read is "produtor_empresa_3". An empty setting counts as absent, so a
// company cannot be given an empty producer name this way.
std::string ProdutorDaEmpresa(int64_t empresa, const std::string& razao_social) {
  const std::string produtor = ConfiguracaoInstalacao("produtor_empresa_" + std::to_string(empresa));
  return produtor.empty() ? razao_social : produtor;
}

TExecucaoImpressao ExecucaoNotasAvulsas(TF_Nota_Avulsa* form, TRDprint* impressora) {
  if (form == nullptr || impressora == nullptr)
    throw Exception("Formulário ou impressora não informados para a nota avulsa.");
  TExecucaoImpressao execucao;
  execucao.impressora = impressora;
  execucao.relatorio = TRelatorioImpressao::Execucao;
  return execucao;
}

// Translates the variant into settings for the common document run and then lets that run drive a
// TNotasAvulsas. A null form or printer stops it in ExecucaoNotasAvulsas, before anything is read
// through them. PrintDialog1 is used as a gate just when the variant asks for confirmation;
// otherwise that setting keeps its default.
void ImprimeNotasAvulsas(TF_Nota_Avulsa* form, TRDprint* impressora, const TVarianteNotaAvulsa& variante,
                         const TEmpresasNotaAvulsa& empresas) {
  TExecucaoImpressao execucao = ExecucaoNotasAvulsas(form, impressora);
  execucao.setup = variante.setup;
  execucao.setup_cancelado = TSetupCancelado::Aborta;
  execucao.recusa_saida = "A nota não foi impressa.";
  execucao.folha = variante.folha;
  if (variante.confirma) execucao.portao = form->PrintDialog1;
  execucao.botao_preview = variante.botao_preview;
  // Goes with the same flag in TNotasAvulsas::Grava, which lets a previewed invoice count as one
  // to be written. The writing then goes through Pendente and GravaPendentes.
  if (variante.grava_apos_preview) execucao.gravacao = TMomentoGravacao::AposPreview;
  TNotasAvulsas notas(*impressora, variante, empresas);
  ImprimeDocumentos(notas, execucao);
}

// Lets each sister layout print the selected invoices of its company, in the order of `irmas`, and
// returns what is left as a list of exclusions. The query uses the same selection and origin 'M'
// as kNotas, so a company counts as selected just when it has an invoice the run could print.
TEmpresasNotaAvulsa EntregaAvulsaPorEmpresa(TF_Nota_Avulsa* form, TRDprint* impressora,
                                            const std::vector<TEntregaAvulsa>& irmas) {
  auto empresas = QueryDoLayout(
      "SELECT DISTINCT CODIGO_EMPRESA FROM KORVA_MAT.NOTA_SAIDA\n"
      " WHERE SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)\n"
      "   AND ORIGEM = 'M'\n"
      " ORDER BY CODIGO_EMPRESA");
  empresas->Open();
  std::vector<int64_t> selecionadas;
  // The companies are copied and the query is freed before the first sister starts its own run.
  for (; !empresas->Eof(); empresas->Next()) selecionadas.push_back(empresas->FieldByName("CODIGO_EMPRESA")->AsInteger());
  empresas.reset();
  TEmpresasNotaAvulsa resto;
  for (const TEntregaAvulsa& irma : irmas) {
    if (std::find(selecionadas.begin(), selecionadas.end(), irma.empresa) == selecionadas.end()) continue;
    // A sister that switches the preview on leaves it so for its own run
    // only: the rest of the selection prints as the host set the component.
    const bool preview = impressora->OpcoesPreview.Preview;
    // The sister runs to its end here, pages and writing included. An exception from it, EAbort
    // too, leaves the loop at once, so the later sisters and the rest of the selection are not
    // printed.
    irma.layout(form, impressora, {{irma.empresa}, {}});
    impressora->OpcoesPreview.Preview = preview;
    resto.exceto.push_back(irma.empresa);
  }
  // With companies 3 and 7 selected, handing over 3 gives 1 against 2 and a rest to print; handing
  // over both gives true. Comparing sizes works because the query returns distinct companies and
  // `irmas` must name a company once: a repeated one would be printed twice and counted twice. An
  // empty selection gives false.
  resto.todas_entregues = !selecionadas.empty() && resto.exceto.size() == selecionadas.size();
  return resto;
}

void ImprimeNotasAvulsasComEntregas(TF_Nota_Avulsa* form, TRDprint* impressora, const TVarianteNotaAvulsa& variante,
                                    const std::vector<TEntregaAvulsa>& irmas) {
  const TEmpresasNotaAvulsa resto = EntregaAvulsaPorEmpresa(form, impressora, irmas);
  // With nothing left, the run for the caller's own layout is not started, so its setup dialog
  // does not appear for an empty selection. EAbort ends the export silently.
  if (resto.todas_entregues) throw EAbort();
  ImprimeNotasAvulsas(form, impressora, variante, resto);
}

// The filter has to stand between the WHERE clause and the ORDER BY. Invoices are printed by
// number, and the key settles the order of those with equal numbers, so repeated runs keep the
// same sequence.
std::string TextoSelecaoNotasAvulsas(const std::string& etiqueta, const TEmpresasNotaAvulsa& empresas) {
  return ComEtiqueta(kNotas, etiqueta) + FiltroEmpresas(empresas) +
         " ORDER BY NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA";
}

std::string TextoTitulosNotaAvulsa(const std::string& etiqueta) { return ComEtiqueta(kTitulos, etiqueta); }

// For number 5678 a title "1234-2" becomes "5678-2". It starts no unit and commits nothing itself,
// so when the change becomes permanent is up to the caller. The statement is the one inside
// kGravacao, which adds the semicolon there; alone it must go without one.
void RenumeraTitulosNotaAvulsa(double sequencial, double numero) {
  auto titulos = QueryDoLayout(kRenumeraTitulos);
  titulos->ParamByName("nota")->SetAsFloat(numero);
  titulos->ParamByName("sequencial_nota_saida")->SetAsFloat(sequencial);
  titulos->ExecSQL();
}

// The condition is inserted as SQL text, not bound as a value, so it must be written by the
// layout's code and not built from data. An empty one leaves the query as it stands. The 10 is the
// length of "%CONDICAO%".
std::string TextoObservacoesIcmsNotaAvulsa(const std::string& etiqueta, const std::string& condicao) {
  std::string texto = ComEtiqueta(kObservacoesIcms, etiqueta);
  texto.replace(texto.find("%CONDICAO%"), 10, condicao);
  return texto;
}

void GravaNotaAvulsa(const std::string& etiqueta, double numero, double empresa, double sequencial,
                     bool grava_numero, const std::string& uf) {
  TDatabase& banco = *Session().DatabaseByName("Data_Base");
  // The unit of work is opened on this connection, so the connection must be up first.
  if (!banco.Connected()) banco.Open();
  TUnitOfWork unidade(banco);
  // Without a state (a customer abroad) the invoice keeps the one it has.
  const bool grava_uf = grava_numero && !uf.empty();
  // The parameters must match the text: :UF exists just when grava_uf is true, which is why it is
  // set under the same condition, while :nota is in the block either way because the titles and
  // the counter use it. Commit is reached only if the block ran without an exception, so the
  // invoice, titles and counter are committed together.
  auto bloco = QueryDoLayout(TextoGravacaoNotaAvulsa(etiqueta, grava_numero, grava_uf));
  if (grava_uf) bloco->ParamByName("UF")->SetAsString(uf);
  bloco->ParamByName("nota")->SetAsFloat(numero);
  bloco->ParamByName("empresa")->SetAsFloat(empresa);
  bloco->ParamByName("sequencial_nota_saida")->SetAsFloat(sequencial);
  bloco->ExecSQL();
  unidade.Commit();
}

// Prints one summary line per row below linha_antes and returns the line after the last one, so
// the layout can go on from there. It returns linha_antes when the invoice has no rows and 0 when
// the form has no summary. The heading is printed just when there is a row to stand under it.
int ImprimeResumoAvulsa(TRDprint& impressora, const TPosResumoAvulsa& r, double sequencial,
                        const std::string& etiqueta) {
  if (r.linha_antes == 0) return 0;
  auto resumo = QueryDoLayout(ComEtiqueta(kResumo, etiqueta));
  resumo->ParamByName("sequencial_nota_saida")->SetAsFloat(sequencial);
  resumo->Open();
  if (r.cabecalho.linha != 0 && r.titulo != nullptr && !resumo->Eof())
    impressora.Imp(r.cabecalho.linha, r.cabecalho.coluna, r.titulo);
  int linha = r.linha_antes, fora = 0;
  for (; !resumo->Eof(); resumo->Next()) {
    if (r.limite > 0 && linha - r.linha_antes >= r.limite) {  // counted for the mark
      ++fora;
      continue;
    }
    ++linha;
    impressora.Imp(linha, r.cfop, AlinhaDireita(resumo->FieldByName("CODIGO_NATUREZA_OPERACAO")->AsString(), 7));
    // The base's leading blanks never wipe the code where their boxes meet.
    std::string base = AlinhaDireita(FormatFloat("#,###,##0.00", resumo->FieldByName("BASE_CALCULO")->AsFloat()), 12);
    int coluna_base = r.base;
    // Each blank removed moves the start one column right, so the digits stay where they were.
    // With cfop 1 and base 6 the code fills columns 1 to 7, and a base with leading blanks loses
    // two and starts at 8. The loop stops at the first character that is not a blank, so digits
    // are not cut.
    for (; coluna_base < r.cfop + 7 && base.size() > 1 && base[0] == ' '; ++coluna_base) base.erase(0, 1);
    impressora.Imp(linha, coluna_base, base);
    impressora.Imp(linha, r.observacao, AlinhaEsquerda(resumo->FieldByName("OBSERVACAO")->AsString(), 22));
    impressora.Imp(linha, r.imposto,
                   AlinhaDireita(FormatFloat("#,###,##0.00", resumo->FieldByName("IMPOSTO_DEBITADO")->AsFloat()), 12));
    impressora.Imp(linha, r.aliquota, FormatFloat("##0.00", resumo->FieldByName("ALIQUOTA")->AsFloat()));
  }
  // Here `linha` is still the last printed row. The rate's mask gives up to six characters for
  // rates below 1000, so the mark stands one blank after it.
  if (fora > 0) impressora.Imp(linha, r.aliquota + 7, MarcaExcedentes(fora));
  return linha == r.linha_antes ? linha : linha + 1;
}

// Fills the places row by row from the left. With four per line, the sixth classification is slot
// 5 and goes to column colunas[1] on the second line. por_linha must be at least 1, as it is a
// divisor, and `colunas` needs that many entries.
void ImprimeClassificacoesAvulsa(TRDprint& impressora, const TPosClassificacoesAvulsa& c, double sequencial,
                                 const std::string& etiqueta, bool marca) {
  if (c.linha == 0) return;
  auto classificacoes = QueryDoLayout(ComEtiqueta(kClassificacoes, etiqueta));
  classificacoes->ParamByName("sequencial_nota_saida")->SetAsFloat(sequencial);
  classificacoes->Open();
  const int lugares = c.por_linha * c.linhas;
  int slot = 0, ultimo_fim = 0;
  for (; !classificacoes->Eof(); ++slot, classificacoes->Next()) {
    // Without the mark the loop can stop at the first row that has no place. With it the rest must
    // be walked, since `slot` serves as the total: 10 rows for 8 places end with slot 10 and the
    // mark "(+2)".
    if (slot >= lugares) {
      if (!marca) break;
      continue;  // counted for the mark
    }
    const std::string texto = classificacoes->FieldByName("Codigo_Classificacao")->AsString() + "-" +
                              classificacoes->FieldByName("Classificacao_Fiscal")->AsString();
    const int coluna = c.colunas[slot % c.por_linha];
    impressora.Imp(c.linha + slot / c.por_linha, coluna, texto);
    ultimo_fim = coluna + static_cast<int>(texto.size());
  }
  // Being over the limit means the last place was filled, so ultimo_fim is the column just after
  // its text; the extra 1 leaves a blank before the mark. A text at column 60 with 10 characters
  // puts the mark at 71.
  if (marca && slot > lugares)
    impressora.Imp(c.linha + (lugares - 1) / c.por_linha, ultimo_fim + 1, MarcaExcedentes(slot - lugares));
}

// The query is built anew on each call, from the tag and company filter given at construction.
// Fim, Proximo and the field reads of derived kinds dereference notas_, so they need this call
// first.
void TSelecaoNotasAvulsas::AbreSelecao() {
  notas_ = QueryDoLayout(TextoSelecaoNotasAvulsas(etiqueta_, empresas_));
  notas_->Open();
  notas_->First();
}

bool TSelecaoNotasAvulsas::Fim() const { return notas_->Eof(); }
void TSelecaoNotasAvulsas::Proximo() { notas_->Next(); }
// Frees the query and leaves notas_ null, so fields must be read before the selection is closed.
void TSelecaoNotasAvulsas::FechaSelecao() { notas_.reset(); }

// A missing setting counts as on; just a stored zero switches the control off.
bool ControlaFormularioAvulsa() {
  const Variant valor = PegaConfiguracao("controla_formulario");
  return valor.IsNull() || valor.AsFloat() != 0;
}

// Works like the selection above, except that the statement comes from TextoSelecao(), so the
// columns a layout reads through Texto must be in its own query.
void TNotasAvulsasDoLayout::AbreSelecao() {
  notas_ = QueryDoLayout(TextoSelecao());
  notas_->Open();
  notas_->First();
}

bool TNotasAvulsasDoLayout::Fim() const { return notas_->Eof(); }
void TNotasAvulsasDoLayout::Proximo() { notas_->Next(); }
void TNotasAvulsasDoLayout::FechaSelecao() { notas_.reset(); }

// Unlike TNotasAvulsas::Grava this has no case for writing after the preview: a previewed invoice
// is not written, nor is one whose state is already "I". The layout's query must therefore return
// SITUACAO.
bool TNotasAvulsasDoLayout::Grava(const TRDprint& impressora) {
  return !impressora.OpcoesPreview.Preview && Texto("SITUACAO") != "I";
}

// Reads the row the selection stands on, so the result changes with Proximo; it needs an open
// selection that is not at its end.
std::string TNotasAvulsasDoLayout::Texto(const char* campo) const { return notas_->FieldByName(campo)->AsString(); }
