// The page of a return (see return_page.h).
#include "layouts/returns/return_page.h"

#include <memory>
#include <vector>

#include "core/printtext/print_text.h"
#include "core/dbhelpers/text_routines.h"
#include "layouts/common/body_rows.h"
#include "layouts/common/body_text.h"
#include "layouts/common/layout_query.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"

namespace {

const char* const kTituloReferenciadas = "ENTRADA DEVOLUCAO REFERENTE A:";

// The return's observation joined into one line and cut in pieces.
std::vector<std::string> PedacosObservacao(const TQuery& cabecalho, const TObservacaoDevolucao& obs) {
  // A layout without an observation stops here, which also keeps the division below from having a
  // zero divisor.
  if (obs.tamanho <= 0) return {};
  const std::string texto = Trim(JuntaLinhas(cabecalho.FieldByName("OBSERVACOES")->AsString()));
  // The count is the length divided by the piece size, rounded up: 300 characters in pieces of 133
  // give 432 / 133 = 3, exactly 266 give 2, and an empty text gives 0.
  return PedacosDoTexto(texto, obs.tamanho, (Length(texto) + obs.tamanho - 1) / obs.tamanho);
}

// The product code alone decides: a product row that also has an OBSERVACAO remains a product row,
// and a row with neither is of the remaining kind.
bool LinhaDeProduto(const TQuery& itens) { return !itens.FieldByName("CODIGO_PRODUTO")->IsNull(); }
bool LinhaDeObservacao(const TQuery& itens) {
  return itens.FieldByName("CODIGO_PRODUTO")->IsNull() && !itens.FieldByName("OBSERVACAO")->IsNull();
}

// The lines the item rows take: one per row, and the lines an observation
// row adds at its carriage returns.
int LinhasDosItens(TQuery& itens) {
  // Walks the whole query and leaves it at its end, so whoever reads the rows next has to call
  // First, as ImprimeItens does. Four product rows and an observation row with two extra lines
  // make 7.
  int linhas = 0;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    ++linhas;
    if (LinhaDeObservacao(itens))
      linhas += LinhasExtrasObservacao(itens.FieldByName("OBSERVACAO")->AsString());
  }
  return linhas;
}

// The kinds of item row: a product row; a note (on counted row lines, its
// own line left empty); an observation row cut at carriage returns; another
// row (a discount or Suframa line).
enum class TFileira { Produto, Nota, Observacao, Outra };

TFileira TipoDaFileira(const TQuery& itens, const TLayoutDevolucao& layout) {
  const char* nota = layout.paginas.coluna_nota;
  // Tested before the product code, so a row with both a note and a product counts as a note. An
  // empty column name means the layout has no notes, and the field is then not looked up.
  if (*nota && !itens.FieldByName(nota)->IsNull()) return TFileira::Nota;
  // On counted row lines every other row is a product row.
  if (layout.paginas.transporte.primeira_linha > 0 || LinhaDeProduto(itens)) return TFileira::Produto;
  return LinhaDeObservacao(itens) ? TFileira::Observacao : TFileira::Outra;
}

void ImprimeCgcCliente(TRDprint& impressora, const TLayoutDevolucao& layout, const TQuery& cabecalho) {
  if (layout.cgc.linha > 0)
    impressora.Imp(layout.cgc.linha, layout.cgc.coluna,
                   CgcDevolucao(cabecalho.FieldByName("TIPO_PESSOA")->AsString(),
                                cabecalho.FieldByName("CGC_CLIENTE")->AsString()));
}

// The header block of a first or a continued page.
void ImprimeCabecalho(const TDevolucaoEmImpressao& devolucao, const TLayoutDevolucao& layout) {
  const TFonteCampos fonte = devolucao.Fonte();
  ImprimeCampos(devolucao.impressora, layout.cabecalho, fonte);
  ImprimeCgcCliente(devolucao.impressora, layout, devolucao.cabecalho);
  ImprimeCamposDevolucao(devolucao, layout.cabecalho_calculado, fonte);
}

// A new page of the return: a continued one, with the header (its
// continued variant where the layout has one).
void ImprimeCabecalhoContinuado(TDevolucaoEmImpressao& devolucao, const TLayoutDevolucao& layout) {
  // Set before any field is printed, because calculated fields receive the return itself and can
  // depend on it.
  devolucao.continuada = true;
  // Without a continued variant the full header is printed again, calculated fields included; the
  // variant prints only its own table and the CGC.
  if (layout.folhas.cabecalho_continuacao.empty()) return ImprimeCabecalho(devolucao, layout);
  ImprimeCampos(devolucao.impressora, layout.folhas.cabecalho_continuacao, devolucao.Fonte());
  ImprimeCgcCliente(devolucao.impressora, layout, devolucao.cabecalho);
}

// The lines of the item rows by the layout's paging policy, the full page
// closed by its continuation block.
std::unique_ptr<TLinhasCorpo> LinhasDoCorpo(TDevolucaoEmImpressao& devolucao, const TLayoutDevolucao& layout,
                                            TPoliticaPaginacao politica) {
  // The callbacks outlive this call inside the returned object, so they capture copies of these
  // pointers and not the function's own variables. The return and the layout must therefore live
  // as long as the lines do.
  TDevolucaoEmImpressao* d = &devolucao;
  const TLayoutDevolucao* l = &layout;
  const auto cabecalho = [d, l] { ImprimeCabecalhoContinuado(*d, *l); };
  switch (politica) {
    case TPoliticaPaginacao::QuebraAntecipada: {
      const TContinuacaoDevolucao& c = layout.continuacao;
      return std::make_unique<TLinhasComQuebra>(
          devolucao.impressora,
          TPosQuebraTransporte{layout.itens.primeira_linha, c.ultima_linha, c.coluna, c.a_transportar,
                               c.de_transporte, c.mascara},
          [d, l] { ImprimeCampos(d->impressora, l->continuacao.asteriscos, d->Fonte()); }, cabecalho);
    }
    // The number of item lines is worked out before the first row is printed. Counting leaves the
    // query at its end, and ImprimeItens rewinds it.
    case TPoliticaPaginacao::TransporteItens:
      return std::make_unique<TLinhasEmFolhas>(
          devolucao.impressora, layout.folhas.transporte, LinhasDosItens(devolucao.itens),
          layout.folhas.folha_final, cabecalho,
          [d, l] { ImprimeCampos(d->impressora, l->folhas.bloco_continuacao, d->Fonte()); });
    // This closing block may hold calculated fields, so it goes through ImprimeCamposDevolucao;
    // the blocks of the other two paged policies are plain field tables.
    case TPoliticaPaginacao::ContagemFolhas:
      return std::make_unique<TLinhasContadas>(
          devolucao.impressora, layout.paginas.transporte,
          [d, l] { ImprimeCamposDevolucao(*d, l->paginas.bloco_continuacao, d->Fonte()); }, cabecalho);
    case TPoliticaPaginacao::UmaPagina:
      break;
  }
  // One page: the rows run on from primeira_linha, with no callback to close a page or repeat the
  // header.
  return std::make_unique<TLinhasCorridas>(layout.itens.primeira_linha);
}

// The item rows where the policy's lines put them, and the return's
// observation: under pages broken before a row, right under the last row
// (that row goes to a new page when the observation would not fit under
// it); otherwise after one empty line.
void ImprimeItens(TDevolucaoEmImpressao& devolucao, const TLayoutDevolucao& layout, TLinhasCorpo& linhas,
                  bool observacao_colada) {
  const TItensDevolucao& pos = layout.itens;
  const TPaginasContadasDevolucao& pag = layout.paginas;
  TRDprint& impressora = devolucao.impressora;
  TQuery& itens = devolucao.itens;
  // Product fields read from the item query, unlike Fonte(), which reads the header; the invoice
  // number is the same in both.
  TFonteCampos fonte;
  fonte.dados = &itens;
  fonte.numero_nota = devolucao.numero;
  const std::vector<std::string> observacao = PedacosObservacao(devolucao.cabecalho, layout.observacao);
  double total = 0;
  // Each piece asks for its own line, so the observation can itself run on to a new page, with the
  // total reached so far.
  const auto imprime_observacao = [&] {
    for (const std::string& pedaco : observacao)
      impressora.Imp(linhas.Continua(total, 0), layout.observacao.coluna, pedaco);
  };
  int fileira = 0;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    // The last row is found by counting up to QTD_ITENS, which has to equal the number of rows in
    // the query; otherwise the observation goes under another row or is not printed. Without
    // observacao_colada the counter does not move.
    const bool ultima = observacao_colada && ++fileira == itens.FieldByName("QTD_ITENS")->AsInteger();
    // The last row asks for room for the observation as well: with three pieces it needs its own
    // line and three more, or it moves to a new page with them.
    const int seguintes = ultima ? static_cast<int>(observacao.size()) : 0;
    // May turn the page, so total has to be the sum of the rows before this one: after rows of
    // 100.00 and 50.00 the third hands over 150.00.
    int linha = linhas.Fileira(total, seguintes);
    int contadas = 1;
    // Prints the extra lines of a row and changes linha and contadas of the loop, so that
    // FimDaFileira gets the last line used and the number of lines counted.
    const auto pedacos = [&](const TPedacosFileira& p) {
      if (!p.pedacos) return;
      for (const std::string& pedaco : p.pedacos(itens)) {
        linha = linhas.Continua(total, seguintes);
        ImprimeTexto(impressora, linha, p.coluna, pedaco, p.estilo);
        ++contadas;
      }
    };
    const TFileira tipo = TipoDaFileira(itens, layout);
    switch (tipo) {
      case TFileira::Nota:
        // The note's own line stays empty and is not counted, only its pieces are: two pieces
        // count 2 here, while a product with two note pieces counts 3.
        contadas = 0;
        pedacos(pag.nota);
        break;
      case TFileira::Produto:
        ImprimeCampos(impressora, pos.produto, fonte, linha);
        ImprimeCamposDevolucao(devolucao, pos.produto_calculado, fonte, linha);
        pedacos(pag.nota_do_produto);
        break;
      case TFileira::Observacao:
        // The text may take several lines, each asked for through Continua, and linha ends on the
        // last one. contadas stays 1, which does not affect counted row lines, as this kind of row
        // does not occur there.
        linha = ImprimeTextoLimpoOuCorpo(impressora, itens.FieldByName("OBSERVACAO")->AsString(),
                                         pos.coluna_observacao, linha,
                                         [&] { return linhas.Continua(total, seguintes); });
        break;
      case TFileira::Outra:
        // A table given by the layout replaces the description and value below altogether.
        if (!pos.outra_fileira.empty()) {
          ImprimeCamposDevolucao(devolucao, pos.outra_fileira, fonte, linha);
          break;
        }
        impressora.Imp(linha, pos.coluna_desconto, Copy(itens.FieldByName("DESCRICAO_PRODUTO")->AsString(), 1, 40));
        // Zero and negative values print nothing. The text is filled up on the left to 10
        // characters so that the figures line up at the right: 1234.5 becomes 8 characters behind
        // two spaces.
        if (const double valor = itens.FieldByName("VALOR_DESCONTO")->AsFloat(); valor > 0)
          impressora.Imp(linha, pos.coluna_valor_desconto, CompletaEspacosEsquerda(FormatFloat("#,0.00;0", valor), 10));
        break;
    }
    linhas.FimDaFileira(linha, contadas);
    // Discount and observation rows add nothing to the carried total.
    if (tipo == TFileira::Produto || tipo == TFileira::Nota)
      total += itens.FieldByName("VALOR_TOTAL_PRODUTO")->AsFloat();
    // Comes after the addition, so a page turned within the observation carries a total that
    // includes the last row.
    if (ultima) imprime_observacao();
  }
  linhas.Fecha();
  // Leaving here on an empty observation also avoids asking for the separating line, which could
  // turn a page for nothing.
  if (observacao_colada || observacao.empty()) return;
  linhas.Continua(total, 0);  // one empty line before the return's observation
  imprime_observacao();
}

void ImprimeReferenciadas(TDevolucaoEmImpressao& devolucao, TQuery& referenciadas,
                          const TBlocoReferenciadas& bloco) {
  // The same query serves one return after another, so it is closed before it gets the new key and
  // is opened again.
  referenciadas.Close();
  referenciadas.ParamByName("ID_DEVOLUCAO_CLIENTE")
      ->SetAsFloat(devolucao.cabecalho.FieldByName("ID_DEVOLUCAO_CLIENTE")->AsFloat());
  referenciadas.Open();
  // No title without invoices, and linhas_referenciadas keeps its value, so a block placed below
  // does not move down.
  if (referenciadas.IsEmpty()) return;
  referenciadas.First();
  devolucao.impressora.Imp(bloco.primeira_linha, bloco.coluna, kTituloReferenciadas);
  devolucao.linhas_referenciadas = 1;
  // The title takes the first line, so the block holds ultima_linha minus primeira_linha invoices;
  // those beyond that are left out of the print.
  for (int linha = bloco.primeira_linha + 1; linha <= bloco.ultima_linha && !referenciadas.Eof();
       ++linha, referenciadas.Next()) {
    devolucao.impressora.Imp(linha, bloco.coluna,
                             "NOTA FISCAL Nro. " + referenciadas.FieldByName("NOTA_SAIDA")->AsString() +
                                 " EMITIDA EM: " + referenciadas.FieldByName("DATA_EMISSAO")->AsString());
    ++devolucao.linhas_referenciadas;
  }
}

// The block of running lines after the referenced invoices.
void ImprimeBloco(TDevolucaoEmImpressao& devolucao, const TBlocoCorrente& bloco) {
  if (bloco.linha_antes <= 0 || (bloco.quando && !bloco.quando(devolucao.cabecalho))) return;
  ImprimeCampos(devolucao.impressora, bloco.titulo, devolucao.Fonte());
  // Owns the block's own query until the loop is done; without a query text, linhas stays on the
  // item query, which the loop rewinds.
  std::unique_ptr<TQuery> propria;
  TQuery* linhas = &devolucao.itens;
  if (!bloco.texto.empty()) {
    propria = QueryDoLayout(bloco.texto);
    // Without chave, parametro is both the name of the query's parameter and the header column its
    // value comes from.
    propria->ParamByName(bloco.parametro)
        ->SetAsFloat(bloco.chave ? bloco.chave(devolucao)
                                 : devolucao.cabecalho.FieldByName(bloco.parametro)->AsFloat());
    propria->Open();
    linhas = propria.get();
  }
  TFonteCampos fonte;
  fonte.dados = linhas;
  fonte.numero_nota = devolucao.numero;
  const TPedacosBloco& pedacos = bloco.pedacos;
  // This is the line above the first one printed, since the loop adds one before it prints. With
  // linha_antes at 70 and a title plus three invoices above, the first row falls on 75.
  int linha = bloco.linha_antes + (bloco.abaixo_das_referenciadas ? devolucao.linhas_referenciadas : 0);
  for (linhas->First(); !linhas->Eof(); linhas->Next()) {
    if (*pedacos.fonte) {
      const std::string texto = JuntaLinhas(linhas->FieldByName(pedacos.fonte)->AsString());
      for (const std::string& pedaco : PedacosDoTexto(texto, pedacos.tamanho, pedacos.maximo))
        ImprimeTexto(devolucao.impressora, ++linha, pedacos.coluna, pedaco, pedacos.estilo);
      continue;
    }
    // Counted before the test below, so a row whose column is null leaves an empty line instead of
    // pulling the following rows up.
    ++linha;
    if (*bloco.fileira_quando_preenchido && linhas->FieldByName(bloco.fileira_quando_preenchido)->IsNull())
      continue;
    ImprimeCampos(devolucao.impressora, bloco.fileira, fonte, linha);
  }
}

}  // namespace

TFonteCampos TDevolucaoEmImpressao::Fonte() const { return FonteDoDocumento(cabecalho, numero); }

void ImprimeCamposDevolucao(const TDevolucaoEmImpressao& devolucao, const std::vector<TCampoDevolucao>& tabela,
                            const TFonteCampos& fonte, int linha) {
  for (const TCampoDevolucao& c : tabela) {
    // An entry without a function is an ordinary field, so one table can mix both kinds and keep
    // their order.
    if (!c.valor) {
      ImprimeCampos(devolucao.impressora, {c.campo}, fonte, linha);
      continue;
    }
    const std::string texto = c.valor(devolucao);
    if (texto.empty()) continue;
    ImprimeTexto(devolucao.impressora, c.campo.linha == kLinhaCorrente ? linha : c.campo.linha, c.campo.coluna,
                 texto, c.campo.estilo);
  }
}

// Only "J" is formatted as a company; any other type, an empty one included, is treated as "F".
std::string CgcDevolucao(const std::string& tipo_pessoa, const std::string& cgc) {
  return FormataCgcCpf(tipo_pessoa == "J" ? "J" : "F", cgc);
}

int LinhasExtrasObservacao(const std::string& texto) { return LinhasExtrasTextoLimpoOuCorpo(texto); }

int ImprimeObservacao(TRDprint& impressora, const std::string& texto, int linha, int coluna) {
  int ultima = linha;
  return ImprimeTextoLimpoOuCorpo(impressora, texto, coluna, linha, [&] { return ++ultima; }) - linha;
}

// Leaves out the empty line ImprimeItens puts before a separate observation: 18 one-line rows and
// three pieces give 21. It moves the item query to its end.
int LinhasDaDevolucao(TQuery& itens, const TQuery& cabecalho, const TObservacaoDevolucao& obs) {
  return LinhasDosItens(itens) + static_cast<int>(PedacosObservacao(cabecalho, obs).size());
}

// The header goes first, then the items, which may close pages and open new ones, so the totals
// land on the last page. The referenced invoices have to come before the block, whose lines can
// move down by linhas_referenciadas. That count and continuada are set along the way and not reset
// here, so each return needs its own fresh state. A null referenciadas leaves that part out.
void ImprimePaginaDevolucao(TDevolucaoEmImpressao& devolucao, const TLayoutDevolucao& layout,
                            TPoliticaPaginacao politica, TQuery* referenciadas) {
  const TFonteCampos fonte = devolucao.Fonte();
  ImprimeCabecalho(devolucao, layout);
  const std::unique_ptr<TLinhasCorpo> linhas = LinhasDoCorpo(devolucao, layout, politica);
  ImprimeItens(devolucao, layout, *linhas, politica == TPoliticaPaginacao::QuebraAntecipada);
  ImprimeCampos(devolucao.impressora, layout.totais, fonte);
  if (referenciadas) ImprimeReferenciadas(devolucao, *referenciadas, layout.referenciadas);
  ImprimeBloco(devolucao, layout.bloco);
  ImprimeCamposDevolucao(devolucao, layout.rodape, fonte);
}
