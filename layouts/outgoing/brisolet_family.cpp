// The continued-page road (see brisolet_family.h).
#include "layouts/outgoing/brisolet_family.h"

#include "core/dbhelpers/documents.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/layout_query.h"
#include "platform/rtl/sysutils.h"

namespace {

const char* const kValor = "###,###,##0.00";

// Opens the invoice's instalments, prints them and closes the query again, so nothing stays open
// for the next invoice.
void ImprimeVencimentos(TNotaEmImpressao& nota, const TPosVencimentosEmLinhas& pos) {
  TQuery& fatura = *nota.form.Q_Fatura;
  AbreDaNota(fatura, "Sequencial_Nota_Saida", nota.SequencialNota());
  ImprimeVencimentosEmLinhas(nota.impressora, fatura, pos);
  fatura.Close();
}

// Prints an item row that has no product code, in one of three ways: a body observation with its
// Suframa discount, the seal (TIPO 3), or a plain description cut to 40 characters.
void ImprimeTexto(TNotaEmImpressao& nota, int linha, const TPosLinhasTexto& pos) {
  TQuery& itens = *nota.form.Q_Item_Nota;
  TRDprint& p = nota.impressora;
  // Zero and negative totals leave the value column blank, unlike the discount below, which prints
  // whenever it isn't zero.
  auto valor = [&](double total) {
    if (total > 0) ImprimeTexto(p, linha, pos.coluna_valor, ValorAlinhado(kValor, total, 10), pos.estilo);
  };
  if (!itens.FieldByName("OBSERVACAO_CORPO")->IsNull()) {
    ImprimeTexto(p, linha, pos.coluna_corpo, JuntaLinhas(itens.FieldByName("OBSERVACAO_CORPO")->AsString()),
                 pos.estilo_corpo);
    const double desconto = itens.FieldByName("DESCONTO_SUFRAMA")->AsFloat();
    if (desconto != 0) ImprimeTexto(p, linha, pos.coluna_valor, ValorAlinhado(kValor, desconto, 10), pos.estilo);
    // Ends here so TOTAL_ITEM is not printed over the discount, which uses the same column.
    return;
  }
  const std::string descricao = Copy(itens.FieldByName("DESCRICAO")->AsString(), 1, 40);
  if (itens.FieldByName("TIPO")->AsInteger() == 3) {
    // The seal goes with the load's first invoice only.
    const TField* ordem = nota.cabecalho.FieldByName("ORDEM_CARREGAMENTO");
    const TField* menor = nota.cabecalho.FieldByName("MENOR_ORDEM_CARREGAMENTO");
    // On the load's other invoices the row prints nothing, though its line has already been taken.
    if (ordem->AsString() != menor->AsString()) return;
    ImprimeTexto(p, linha, pos.coluna_lacre, descricao, pos.estilo);
  } else {
    ImprimeTexto(p, linha, pos.coluna_descricao, descricao, pos.estilo);
  }
  valor(itens.FieldByName("TOTAL_ITEM")->AsFloat());
}

}  // namespace

// The carry-over line is the one right after the last item line: for 25 to 35 there are eleven
// item lines and the total goes on 36. Both labels have 13 characters, so with 43 dots and two
// blanks each text is 58 long and the amounts line up.
TPosTransporte TransporteContinuado(int primeira_linha, int ultima_linha) {
  const std::string pontos = ReplicaCaractere(U'.', 43);
  TPosTransporte pos;
  pos.primeira_linha = primeira_linha;
  pos.ultima_linha = ultima_linha;
  pos.linha_a_transportar = ultima_linha + 1;
  pos.coluna_texto = 8;
  pos.a_transportar = "A TRANSPORTAR" + pontos + "  ";
  pos.de_transporte = "DE TRANSPORTE" + pontos + "  ";
  pos.mascara = kValor;
  pos.largura = 9;
  pos.estilo = Comp12;
  return pos;
}

TVarianteNotaSaida VarianteContinuada(const std::string& layout, int linhas, int colunas,
                                      TTamanhoQteLPP lpp, TFonteTamanho pitch) {
  // The printer is given as a pointer to member, so the variant needs no form yet and can be kept
  // as a static.
  return {.layout = layout, .impressora = &TF_Nota_Faturada::RDprint, .numeracao = TNumeracaoNota::Armazenada,
          .gravacao = TGravacaoNota::Curta, .guarda = TGuardaGravacao::NaoImpressa,
          .pagina = {linhas, colunas, lpp, pitch, true, true}};
}

void ImprimeTransportadoraContinuada(TNotaEmImpressao& nota, TPos documento, TPos inscricao, TPos peso_bruto) {
  const TQuery& cabecalho = nota.cabecalho;
  TRDprint& p = nota.impressora;
  std::string cgc = cabecalho.FieldByName("CGC_TRANSPORTADORA")->AsString();
  // A lone "." is printed as it stands. Otherwise J and F numbers are reduced to digits before
  // formatting, so stored punctuation doesn't matter; another type keeps the stored text.
  if (cgc != ".") {
    std::string digitos;
    for (char c : cgc)
      if (c >= '0' && c <= '9') digitos += c;
    const std::string tipo = cabecalho.FieldByName("TIPO_PESSOA_TRANSP")->AsString();
    if (tipo == "J") cgc = FormataCNPJ(digitos);
    else if (tipo == "F") cgc = FormataCPF(digitos);
  }
  p.Imp(documento.linha, documento.coluna, cgc);
  const std::string registro = cabecalho.FieldByName("INSCRICAO_ESTADUAL_TRANSP")->AsString();
  if (!registro.empty() && registro != "0") p.Imp(inscricao.linha, inscricao.coluna, registro);
  // This is the invoice's TIPO_PESSOA, not the carrier's TIPO_PESSOA_TRANSP tested above.
  if (cabecalho.FieldByName("TIPO_PESSOA")->AsString() == "E")
    p.Imp(peso_bruto.linha, peso_bruto.coluna,
          ValorAlinhado("###.00", cabecalho.FieldByName("PESO_BRUTO")->AsFloat(), 10));
}

// Prints one invoice over as many forms as its items need: header and due dates, then the items
// with a carried total, then what belongs on the last form only.
void ImprimeNotaContinuada(TNotaEmImpressao& nota, const TPaginaContinuada& pagina, TQuery& item_sql,
                           const TDepoisItens& depois_itens) {
  const TFonteCampos fonte = nota.Fonte();
  TRDprint& p = nota.impressora;
  ImprimeCampos(p, pagina.cabecalho, fonte);
  ImprimeCampos(p, pagina.cabecalho_primeira, fonte);
  const bool suframa = FlagSuframa(nota.cabecalho);
  ImprimeVencimentos(nota, pagina.vencimentos);

  TQuery& itens = *nota.form.Q_Item_Nota;
  itens.Close();
  // The item printers read Q_Item_Nota, so the layout's own SQL is put into that query, which is
  // closed first and then opened for this invoice.
  itens.SQL().Assign(item_sql.SQL());
  AbreDaNota(itens, "sequencial_nota_saida", nota.SequencialNota());
  // Rows are counted beforehand because the number of forms must be known when the first form's
  // footer prints its folio.
  int linhas = 0;
  for (itens.First(); !itens.Eof(); itens.Next()) ++linhas;

  // The footer callback needs the object that is being constructed with it, so it goes through
  // this pointer, which must be set before the first ProximaLinha.
  TTransporteItens* corrente = nullptr;
  auto linha_folha = [&](int folha, int folhas) {
    const std::string texto = pagina.folha_texto
                                  ? TextoFolha(folha, folhas, folha < folhas)
                                  : FormatFloat("00", folha) + " / " + FormatFloat("00", folhas);
    p.Imp(pagina.folha.linha, pagina.folha.coluna, texto);
  };
  // Continued forms repeat only the common header; cabecalho_primeira is not printed again.
  TTransporteItens transporte(
      p, pagina.transporte, linhas, [&] { ImprimeCampos(p, pagina.cabecalho, fonte); },
      [&] {
        ImprimeCampos(p, pagina.rodape_continua, fonte);
        linha_folha(corrente->Pagina(), corrente->Paginas());
      });
  corrente = &transporte;
  double soma = 0;
  // Without items, depois_itens receives the line before the first one.
  int linha = pagina.transporte.primeira_linha - 1;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    // The sum passed excludes the current row: with twelve items of 10.00, the twelfth call gets
    // 110.00, the amount to carry if a new form starts there.
    linha = transporte.ProximaLinha(soma);
    if (!itens.FieldByName("CODIGO_PRODUTO")->IsNull()) pagina.produto(nota, linha, suframa);
    else ImprimeTexto(nota, linha, pagina.textos);
    soma += itens.FieldByName("TOTAL_ITEM")->AsFloat();
  }
  const int folhas = transporte.Paginas();
  // Works on a copy because pagina is shared between invoices. A return of 0 from depois_itens
  // keeps the layout's own line.
  TPosClassificacoes classificacoes = pagina.classificacoes;
  if (depois_itens) {
    const int linha_classificacoes = depois_itens(linha, folhas);
    if (linha_classificacoes != 0) classificacoes.linha = linha_classificacoes;
  }

  AbreParametrosEFrete(nota);
  ImprimeCampos(p, pagina.ultima_folha, fonte);
  p.Imp(pagina.caixa_frete.linha, pagina.caixa_frete.coluna, AlinhaDireita(TextoCaixaFrete(nota), 10));
  // Earlier forms got their folio from the footer callback; the last has no such footer, and a
  // single form shows none.
  if (folhas > 1) linha_folha(folhas, folhas);
  if (folhas > 1) ++classificacoes.linha;
  ImprimeClassificacoes(nota, classificacoes);
}
