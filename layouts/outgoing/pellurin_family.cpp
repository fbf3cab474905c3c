// The Pellurin road (see pellurin_family.h). The layout's own queries run on
// "Data_Base" and are freed after use; a missing row leaves its area empty.
#include "layouts/outgoing/pellurin_family.h"

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/body_text.h"
#include "layouts/common/invoice_write_back.h"
#include "layouts/common/layout_query.h"
#include "layouts/outgoing/fiscal_price_list.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

// Prints one outgoing invoice from a table of positions, so the layouts differ only in the
// TPaginaPellurin they pass. ImprimeNotaPellurin counts the lines the items need, prints the rows
// sheet by sheet through a TTransporteItens, then fills the last sheet with the observations, the
// totals and either the domestic or the export area. The helpers share the form's item query, and
// each walk over it starts again from the first row. Grava comes last because it can still abort
// the report: a company without a series throws before the invoice is written back.
const char* const kValor = "###,###,##0.00";
const char* const kAutorizada = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";
// Compared with the whole description, so the dots, the two spaces and the final point must match
// the stored text exactly. With a seal number in the text the row prints as usual.
const char* const kLacreVazio = "NUMERO DO LACRE..........:  .";

// Asked by both LinhasDosItens and the printing loop. A row skipped by one and kept by the other
// would make the announced number of sheets differ from the sheets printed.
bool LacreVazio(const TPaginaPellurin& pagina, TQuery& itens) {
  return pagina.pula_lacre_vazio && itens.FieldByName("DESCRICAO")->AsString() == kLacreVazio;
}

// Lines the item rows take: one a row, a body text one a piece.
int LinhasDosItens(const TPaginaPellurin& pagina, TQuery& itens) {
  int linhas = 0;
  // Leaves the items past their last row, so the printing loop rewinds them. The count is needed
  // before the first row prints, because a continued sheet already states the total number of
  // sheets.
  for (itens.First(); !itens.Eof(); itens.Next()) {
    if (LacreVazio(pagina, itens)) continue;
    const TField* corpo = itens.FieldByName("OBSERVACAO_CORPO");
    // A product, a plain text and a body text in three pieces give 1 + 1 + 3 = 5. A body text
    // without pieces still counts 1, since the printing loop takes a line before it looks at the
    // kind of row.
    linhas += itens.FieldByName("CODIGO_PRODUTO")->IsNull() && !corpo->IsNull()
                  ? std::max<int>(1, static_cast<int>(PedacosTextoCorpo(corpo->AsString()).size()))
                  : 1;
  }
  return linhas;
}

// An observation's pieces from `linha`.
TPosPedacosObservacao PedacosObservacao(const TPaginaPellurin& pagina, int linha) {
  return {.linha = linha, .coluna = pagina.coluna_observacao, .tamanho = pagina.tamanho_observacao,
          .coluna_terceiro = pagina.coluna_terceiro_pedaco};
}

// The distinct texts of the tax group rules of the invoice's items, for the
// invoice's customer (or the order's, under the other observation rule),
// within the customer's decree 49113 regime.
std::string TextoObservacoesGrupoIcms(const std::string& etiqueta, bool cliente_da_nota) {
  // DISTINCT works on the text after the cut, so two rules that share their first 150 characters
  // print once. A rule whose regime is null or 0 applies to every customer, one with regime 1 only
  // to customers flagged 1. The customer's state gives the region that DESTINO must match. The
  // parameter keeps the name that ImprimeNotaPellurin fills for both observation queries.
  return "SELECT " + etiqueta + " DISTINCT SUBSTR(REPLACE(ITEM_GRUPO_ICMS.OBSERVACAO, CHR(13), ''), 1, 150) OBSERVACAO \n" +
         "  FROM KORVA_VEN.ITEM_GRUPO_ICMS, KORVA_MAT.ESTADO, KORVA_VEN.ITEM_SAIDA_PRODUTO, \n" +
         "       KORVA_MAT.NOTA_SAIDA, KORVA_VEN.PEDIDO, KORVA_FIN.CLIENTE, KORVA_VEN.PRODUTO \n" +
         " WHERE ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA \n" +
         "   AND PEDIDO.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO \n" +
         (cliente_da_nota ? "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE \n"
                          : "   AND CLIENTE.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE \n") +
         "   AND PRODUTO.SEQUENCIAL_PRODUTO = ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO \n" +
         "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS \n" +
         "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO \n" +
         "   AND ESTADO.UF = CLIENTE.UF \n" +
         "   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF \n" +
         "   AND TRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL \n" +
         "   AND (NVL(ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113, 0) = 0 \n" +
         "        OR (ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 1 \n" +
         "            AND CLIENTE.REGIME_RICMS_DECRETO_49113 = 1)) \n" +
         "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida \n" +
         " ORDER BY 1 ";
}

// The fiscal price list: products whose list price is above their unit
// price, with the ICMS on the difference after the group's reduction.
void ImprimePauta(TNotaEmImpressao& nota, const TPaginaPellurin& pagina, int& linha, int folhas) {
  // `linha` arrives as the last line of the tax summary. When the summary ends on the heading's
  // own line, the heading moves one down and the list loses a product line.
  const int titulo = linha == pagina.linha_titulo_pauta ? pagina.linha_titulo_pauta + 1 : pagina.linha_titulo_pauta;
  const int limite = folhas <= 1 ? pagina.limite_pauta : pagina.limite_pauta - 1;
  linha = titulo;
  // Looked up once, since every product is searched in the same price table.
  const double tabela_pauta = TabelaPauta(pagina.etiqueta);
  TQuery& itens = *nota.form.Q_Item_Nota;
  TQuery& pauta = *nota.form.Q_VerificaPauta;
  TQuery& reducao = *nota.form.Q_VerificaReducao;
  TRDprint& p = nota.impressora;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    if (itens.FieldByName("CODIGO_PRODUTO")->IsNull()) continue;
    // Both queries belong to the form and are run again for each product, closed first so that the
    // new parameters take effect on opening.
    reducao.Close();
    reducao.ParamByName("sequencial_produto")->SetValue(itens.FieldByName("SEQUENCIAL_PRODUTO")->Value());
    reducao.ParamByName("sequencial_pedido")->SetValue(nota.cabecalho.FieldByName("SEQUENCIAL_PEDIDO")->Value());
    reducao.Open();
    pauta.Close();
    pauta.ParamByName("Sequencial_Produto")->SetValue(itens.FieldByName("SEQUENCIAL_PRODUTO")->Value());
    pauta.ParamByName("Sequencial_Tabela_Preco")->SetAsFloat(tabela_pauta);
    pauta.Open();
    // Once the limit is reached, the remaining products are passed over and their differences do
    // not print.
    if (pauta.IsEmpty() || linha >= limite) continue;
    const double preco = pauta.FieldByName("PRECO")->AsFloat();
    // An equal price leaves no difference to tax, so it takes no line.
    if (!(preco > itens.FieldByName("VALOR_UNITARIO")->AsFloat())) continue;
    ++linha;
    // Without a complete reduction row the base stays the whole difference and the ICMS prints as
    // zero.
    double fator = 0, aliquota = 0;
    if (!reducao.IsEmpty() && !reducao.FieldByName("reducao")->IsNull() && !reducao.FieldByName("aliquota")->IsNull()) {
      fator = reducao.FieldByName("reducao")->AsFloat() / 100;
      aliquota = reducao.FieldByName("aliquota")->AsFloat() / 100;
    }
    // The list price counts per unit of net weight. With weight 10, list price 12 and item total
    // 100 the difference is 20; a reduction of 40 leaves a base of 12, and a rate of 18 gives an
    // ICMS of 2.16.
    const double diferenca = itens.FieldByName("PESO_LIQUIDO")->AsFloat() * preco - itens.FieldByName("TOTAL_ITEM")->AsFloat();
    const double base = diferenca - diferenca * fator;
    // Printed with the first product that qualifies, so an invoice without such products shows no
    // heading.
    if (linha == titulo + 1) p.Imp(titulo, pagina.pauta.titulo, "Pauta Fiscal:   Produto   Base Calculo   ICMS");
    p.Imp(linha, pagina.pauta.codigo, AlinhaDireita(itens.FieldByName("CODIGO_PRODUTO")->AsString(), 7));
    p.Imp(linha, pagina.pauta.base, ValorAlinhado("#,###,##0.00", base, 12));
    p.Imp(linha, pagina.pauta.icms, ValorAlinhado("#,###,##0.00", base * aliquota, 12));
  }
  pauta.Close();
  reducao.Close();
}

// The due dates of a domestic invoice on one line.
void ImprimeVencimentos(TNotaEmImpressao& nota, const TPaginaPellurin& pagina) {
  // The outer joins keep the invoice's row even when it has no receivable.
  auto query = QueryDoLayout(
      "SELECT " + pagina.etiqueta + " tr.Data_Vencimento, max(ROWNUM) num \n" +
      "  FROM KORVA_MAT.NOTA_SAIDA ns, KORVA_FIN.TITULO_RECEBER tr, \n" +
      "       KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER rtr \n" +
      " WHERE ns.CODIGO_EMPRESA = :codigo_empresa \n" +
      "   AND ns.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida \n" +
      "   AND ns.SEQUENCIAL_NOTA_SAIDA = rtr.SEQUENCIAL_NOTA_SAIDA (+) \n" +
      "   AND rtr.SEQUENCIAL_TITULO_RECEBER = tr.SEQUENCIAL_TITULO_RECEBER (+) \n" +
      " GROUP BY tr.Data_Vencimento ");
  query->ParamByName("codigo_empresa")->SetValue(nota.cabecalho.FieldByName("CODIGO_EMPRESA")->Value());
  query->ParamByName("sequencial_nota_saida")->SetAsFloat(nota.SequencialNota());
  query->Open();
  std::string texto = "Data Vencimento: ";
  query->First();
  if (!query->Eof() && query->FieldByName("num")->AsFloat() <= 1) {
    texto += query->FieldByName("Data_Vencimento")->AsString();
  } else {
    for (; !query->Eof(); query->Next()) texto += " / " + query->FieldByName("Data_Vencimento")->AsString();
  }
  // The label takes 17 of the 60 characters, which leaves 43 for dates; the rest is cut.
  nota.impressora.Imp(pagina.vencimentos.linha, pagina.vencimentos.coluna, Copy(texto, 1, 60));
}

// The company's registration and address, on the three lines after `linha`.
void ImprimeAvisoEndereco(TNotaEmImpressao& nota, const TPaginaPellurin& pagina, int linha) {
  auto empresa = QueryDoLayout(
      "SELECT INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP \n"
      "  FROM KORVA_FIS.EMPRESA \n WHERE CODIGO_EMPRESA = :empresa ");
  empresa->ParamByName("empresa")->SetValue(nota.cabecalho.FieldByName("CODIGO_EMPRESA")->Value());
  empresa->Open();
  if (empresa->IsEmpty()) return;
  auto campo = [&](const char* nome) { return empresa->FieldByName(nome)->AsString(); };
  TRDprint& p = nota.impressora;
  const int coluna = pagina.coluna_aviso_endereco;
  p.Imp(++linha, coluna, "NOVA INSCRIÇÃO ESTADUAL: " + campo("INSCRICAO_ESTADUAL"));
  p.Imp(++linha, coluna,
        "NOVO ENDEREÇO: " + campo("ENDERECO") + (campo("NUMERO").empty() ? "" : ", " + campo("NUMERO")));
  p.Imp(++linha, coluna, campo("BAIRRO") + " - " + campo("CIDADE") + " - " + campo("UF") + " CEP- " + campo("CEP"));
}

// An export: the contract, the order's observation and the exchange rate.
void ImprimeExportacaoPellurin(TNotaEmImpressao& nota, const TPaginaPellurin& pagina) {
  TRDprint& p = nota.impressora;
  ImprimeExportacao(nota, pagina.etiqueta, pagina.exportacao);
  auto cambio = QueryDoLayout(
      "SELECT " + pagina.etiqueta + " 'COTACAO ' || m.descricao || ' R$' desc_cotacao, \n" +
      "       C.valor_taxa_cambio valor_cotacao \n" +
      "  FROM KORVA_VEN.CONTAINER_PRODUTO CP, KORVA_VEN.INVOICE I, KORVA_VEN.CONTAINER C, \n" +
      "       KORVA_VEN.ORDEM_VENDA O, KORVA_FIN.INDICE m \n" +
      " WHERE CP.id_container = C.id_container \n   AND CP.id_invoice = I.id_invoice \n" +
      "   AND I.id_ordem_venda = O.id_ordem_venda \n   AND O.codigo_moeda = m.codigo_indice \n" +
      "   AND C.sequencial_pedido = :sequencial_pedido ");
  cambio->ParamByName("sequencial_pedido")->SetValue(nota.cabecalho.FieldByName("SEQUENCIAL_PEDIDO")->Value());
  cambio->Open();
  // The joins can give a row for each product in the order's containers; the first one supplies
  // the rate.
  if (!cambio->IsEmpty())
    p.Imp(pagina.cambio.linha, pagina.cambio.coluna,
          cambio->FieldByName("desc_cotacao")->AsString() + " " +
              FormatFloat("###,###,##0.000", cambio->FieldByName("valor_cotacao")->AsFloat()));
}

// The company's series, then the printed state, series and print date.
void Grava(TNotaEmImpressao& nota, const TPaginaPellurin& pagina) {
  auto parametros = QueryDoLayout("select " + pagina.etiqueta +
                                  " controla_numeracao_nota, serie from korva_ven.parametros \n"
                                  " where codigo_empresa = :empresa ");
  parametros->ParamByName("empresa")->SetValue(nota.cabecalho.FieldByName("CODIGO_EMPRESA")->Value());
  parametros->Open();
  // A company without a parameter row is treated like one with an empty series: nothing is written
  // back.
  if (parametros->IsEmpty() || parametros->FieldByName("serie")->IsNull()) {
    parametros.reset();
    // The number is released and the report aborted before the message box, which holds the code
    // until the user closes it.
    nota.LiberaNumeracao();
    nota.impressora.Abortar();
    MessageDlg("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, para a empresa " +
                   nota.cabecalho.FieldByName("CODIGO_EMPRESA")->AsString() + ".",
               mtWarning, {mbOK});
    // Leaves through every caller up to the handler, so neither the write-back nor NotaGravada
    // runs for this invoice.
    throw EAbort();
  }
  const std::string serie = parametros->FieldByName("serie")->AsString();
  parametros.reset();
  ExecutaGravacaoCurtaSerie(nota.cabecalho, pagina.etiqueta, serie);
  // Reached only after the write-back has returned, so the form is not told of an invoice whose
  // write-back threw.
  nota.form.NotaGravada(nota.SequencialNota());
}

}  // namespace

std::vector<TCampoNota> CamposProdutoPellurin(const TColunasProdutoPellurin& c) {
  using F = TFormatoCampo;
  // The row fields carry no line of their own; ImprimeNotaPellurin gives the line with each row it
  // prints.
  constexpr int L = kLinhaCorrente;
  // The IPI rate column decides for both IPI fields, and it also changes the ICMS rate's mask: a
  // rate of 18 prints without a decimal beside the IPI columns and with one otherwise.
  const bool ipi = c.aliquota_ipi != 0;
  std::vector<TCampoNota> campos = {
      {"Product code", L, c.codigo, F::Valor, "CODIGO_PRODUTO", "#######", 7},
      {"Description", L, c.descricao, F::Corta, "DESCRICAO", "", 40},
      {"Net weight", L, c.peso, F::Valor, "PESO_LIQUIDO", "#####.00", 7},
      {"Classification", L, c.classificacao, F::Corta, "CODIGO_CLASSIFICACAO", "", 4},
      {"Tax situation", L, c.situacao, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
      {"Unit", L, c.unidade, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
      {"Quantity (when not 0)", L, c.quantidade, F::ValorNaoZero, "QUANTIDADE", "00#.###", 7},
      {"Unit price", L, c.unitario, F::Valor, "VALOR_UNITARIO", kValor, 10},
      {"Item total", L, c.total, F::Valor, "TOTAL_ITEM", kValor, 10},
      {"ICMS rate", L, c.aliquota, F::Valor, "ALIQUOTA_ICMS", ipi ? "#0" : "#0.0"},
  };
  // Removes the net weight by its position, third in the list above. A field inserted before it
  // must move this index too.
  if (c.peso == 0) campos.erase(campos.begin() + 2);
  if (ipi) {
    campos.push_back({"IPI rate", L, c.aliquota_ipi, F::Valor, "ALIQUOTA_IPI", "#0"});
    campos.push_back({"IPI", L, c.valor_ipi, F::Valor, "VALOR_IPI", kValor});
  }
  return campos;
}

// Returned by value, so a layout can change its own copy, as PellurinCP does with the set-up
// dialog, without touching the others.
TVarianteNotaSaida VariantePellurin(const std::string& layout, bool gerenciador) {
  return {.layout = layout, .impressora = &TF_Nota_Faturada::RDprint, .numeracao = TNumeracaoNota::Armazenada,
          .gravacao = TGravacaoNota::Nenhuma,  // the layout's own block, after its series check
          .mostra_setup = false, .pagina = {66, 166, Seis, S20cpp, true, gerenciador}};
}

void ImprimeNotaPellurin(TNotaEmImpressao& nota, const TPaginaPellurin& pagina) {
  const TFonteCampos fonte = nota.Fonte();
  TRDprint& p = nota.impressora;
  TQuery& cabecalho = nota.cabecalho;
  TF_Nota_Faturada& form = nota.form;
  ImprimeCampos(p, pagina.cabecalho, fonte);
  // Printed here and not in the new-sheet callback below, which repeats only the header fields;
  // that keeps the seal to the first sheet.
  ImprimeSeloFiscal(nota, pagina.selo);
  std::vector<std::string> ncm;
  {
    // The codes are copied into `ncm` because the query is freed at the end of this block, while
    // the NCM line prints after the last row.
    auto classificacoes = AbreClassificacoes(nota, pagina.etiqueta);
    for (classificacoes->First(); !classificacoes->Eof(); classificacoes->Next())
      ncm.push_back(classificacoes->FieldByName("Classificacao_Fiscal")->AsString());
  }

  TQuery& itens = *form.Q_Item_Nota;
  // Must come before `transporte` is built, since LinhasDosItens already reads these rows for its
  // constructor.
  AbreItensFrig(nota);
  // The footer callback needs the sheet numbers of the very object it is passed to, so it reaches
  // it through this pointer, set just after construction. The callback must not run before that.
  TTransporteItens* corrente = nullptr;
  TTransporteItens transporte(
      p, pagina.transporte, LinhasDosItens(pagina, itens), [&] { ImprimeCampos(p, pagina.cabecalho, fonte); },
      [&] {
        ImprimeCampos(p, pagina.rodape_continua, fonte);
        ImprimeCampos(p, pagina.canhoto, fonte);
        p.Imp(pagina.folha_continua.linha, pagina.folha_continua.coluna,
              TextoFolha(corrente->Pagina(), corrente->Paginas(), true));
      });
  corrente = &transporte;
  const TFonteCampos fonte_itens{&itens, nota.Numero(), ""};
  double soma = 0;
  // One above the first row, so an invoice without printed rows gets its NCM line on the first
  // row's line.
  int linha = pagina.transporte.primeira_linha - 1;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    if (LacreVazio(pagina, itens)) continue;
    // `soma` still excludes the row about to print. For rows of 100, 50 and 25, the third asks for
    // its line with 150, the amount to carry if a new sheet starts there.
    linha = transporte.ProximaLinha(soma);
    // A product code makes a product row. Without one, the body text decides between a plain
    // description and a text in pieces, which may ask for further lines, even across sheets, and
    // returns the last line it used.
    if (!itens.FieldByName("CODIGO_PRODUTO")->IsNull())
      ImprimeCampos(p, pagina.produto, fonte_itens, linha);
    else if (itens.FieldByName("OBSERVACAO_CORPO")->IsNull())
      ImprimeLinhaDescricao(p, itens, linha, pagina.coluna_texto, pagina.coluna_valor_texto);
    else
      linha = ImprimeTextoCorpo(p, itens.FieldByName("OBSERVACAO_CORPO")->AsString(), pagina.coluna_corpo, linha,
                                [&] { return transporte.ProximaLinha(soma); });
    soma += itens.FieldByName("TOTAL_ITEM")->AsFloat();
  }
  itens.Last();
  const int folhas = transporte.Paginas();

  // Two codes 02 and 05 give "NCM: 02 / 05"; without codes the label prints alone.
  std::string linha_ncm = "NCM: ";
  for (size_t i = 0; i < ncm.size(); ++i) linha_ncm += (i ? " / " : "") + ncm[i];
  p.Imp(linha + 1, pagina.coluna_ncm_itens, linha_ncm);

  // ICMS observations, then the order's body note.
  TQuery& observacao = *form.Q_Observacao;
  // Q_Observacao belongs to the form, so its SQL is set for each invoice and not assumed from the
  // last one.
  if (pagina.observacoes_grupo_icms) {
    observacao.Close();
    observacao.SQL().SetText(TextoObservacoesGrupoIcms(pagina.etiqueta, ObservacaoMetodoC(form)));
  } else {
    AplicaRegraObservacao(form);
  }
  AbreDaNota(observacao, "sequencial_nota_saida", nota.SequencialNota());
  // Without observacoes_sempre, the texts print only for an invoice with a reduced ICMS base.
  if (pagina.observacoes_sempre || BaseIcmsReduzida(cabecalho))
    ImprimePedacosObservacoes(p, observacao, PedacosObservacao(pagina, pagina.linha_observacoes));
  observacao.Close();
  if (pagina.linha_pedido != 0) {
    auto pedido = QueryDoLayout("SELECT " + pagina.etiqueta + " SUBSTR(REPLACE(PEDIDO.OBSERVACAO_CORPO_NOTA,CHR(13),''),1," +
                                std::to_string(pagina.tamanho_pedido) + ") OBSERVACAO \n" +
                                "  FROM KORVA_VEN.PEDIDO, KORVA_MAT.NOTA_SAIDA \n" +
                                " WHERE PEDIDO.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO \n" +
                                "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :Sequencial_Nota_Saida ");
    pedido->ParamByName("Sequencial_Nota_Saida")->SetAsFloat(nota.SequencialNota());
    pedido->Open();
    ImprimePedacosObservacoes(p, *pedido, PedacosObservacao(pagina, pagina.linha_pedido));
  }
  if (folhas > 1 && pagina.autorizada.linha != 0) p.Imp(pagina.autorizada.linha, pagina.autorizada.coluna, kAutorizada);

  // Has to run before the totals, the freight box and the reading of Q_Parametros further down.
  AbreParametrosEFrete(nota);
  ImprimeCampos(p, pagina.totais, fonte);
  p.Imp(pagina.caixa_frete.linha, pagina.caixa_frete.coluna, TextoCaixaFrete(nota));
  const std::string especie = cabecalho.FieldByName("ESPECIE")->AsString();
  const std::string categoria = cabecalho.FieldByName("CATEGORIA_PEDIDO_NOTA")->AsString();
  // Kinds "NS" and "NA" lose the mark in every category; other kinds lose it only in categories 99
  // and 150.
  if (especie != "NS" && especie != "NA" && categoria != "99" && categoria != "150")
    p.Imp(pagina.marca.linha, pagina.marca.coluna, cabecalho.FieldByName("MARCA")->AsString());

  // An empty customer state is what marks an export here.
  if (!cabecalho.FieldByName("UF_CLIENTE")->AsString().empty()) {
    linha = pagina.titulo_resumo.linha;
    // With a percentage other than 0 the summary is left out and `linha` stays on its title line,
    // from which the notice or the price list then starts.
    if (form.Q_Parametros->FieldByName("PERCENTUAL_BASE")->AsFloat() == 0)
      linha = ImprimeResumoComTitulo(nota, pagina.titulo_resumo, pagina.resumo);
    if (pagina.aviso_endereco_ns && especie == "NS" && categoria == "99") ImprimeAvisoEndereco(nota, pagina, linha);
    else ImprimePauta(nota, pagina, linha, folhas);
    if (pagina.vencimentos.linha != 0) ImprimeVencimentos(nota, pagina);
    // The area below starts on a fixed line, however far the summary and the price list went.
    linha = pagina.linha_final_nacional;
  } else {
    ImprimeExportacaoPellurin(nota, pagina);
    linha = pagina.linha_final_exportacao;
  }
  if (folhas > 1)
    p.Imp(pagina.folha_final.linha != 0 ? pagina.folha_final.linha : linha, pagina.folha_final.coluna,
          TextoFolha(folhas, folhas, false));
  if (!pagina.ncm_mesma_linha) ++linha;
  ImprimeClassificacoes(nota, {.linha = linha, .colunas = pagina.colunas_ncm, .etiqueta = pagina.etiqueta});
  ImprimeCampos(p, pagina.canhoto, fonte);
  Grava(nota, pagina);
}
