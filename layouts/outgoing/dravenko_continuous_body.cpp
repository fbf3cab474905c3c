// Continuous-form invoice of the Dravenko layouts (see
// dravenko_continuous_body.h). Every body line (item row, further piece of a
// body text, observation piece, freight line) goes through the carry check,
// so an invoice of any length prints; there is no item limit.
#include "layouts/outgoing/dravenko_continuous_body.h"

#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/body_text.h"
#include "layouts/common/carry_lines.h"
#include "layouts/outgoing/dravenko_family.h"
#include "platform/print/extenso.h"
#include "platform/rtl/sysutils.h"

namespace {

// Prints one invoice in a single forward pass: header, optional amount in words and titles, then
// the body, then totals and closing texts. One TCorpoContinuo is shared by the item, observation
// and freight steps; they ask it for each line number, and the item step also feeds its running
// total. A page can therefore end between two body lines without those steps knowing. The queries
// belong to the host form, so the order in ImprimeNotaContinua matters: what one step opens, a
// later one reads.
const char* const kValor = "###,###,##0.00";

// The body of one invoice: the carry lines and the running total.
class TCorpoContinuo {
 public:
  // Both callbacks keep references to nota and planta and run later, when a page is continued, so
  // the two objects must outlive this one. The first reprints the header, the second the fillers.
  TCorpoContinuo(TNotaEmImpressao& nota, const TPlantaContinua& planta)
      : transporte_(nota.impressora, Posicoes(planta), 0,
                    [&nota, &planta] { ImprimeCampos(nota.impressora, planta.cabecalho, nota.Fonte()); },
                    [&nota, &planta] { ImprimeCampos(nota.impressora, planta.asteriscos, nota.Fonte()); }) {}

  // VerificaTransporte: the line of the next body line, after the carry
  // lines when the page is full.
  int ProximaLinha() { return linha_ = transporte_.ProximaLinha(total_); }
  int Linha() const { return linha_; }
  // Called after the row's line has been taken with ProximaLinha. In the opposite order, a page
  // break would carry out an amount whose row is printed only on the next page.
  void Soma(double valor) { total_ += valor; }

 private:
  // The body starts right under the header. With a header cursor of 20 and a capacity of 30 the
  // bounds are 21 and 50, which is 30 lines counted inclusively.
  static TPosTransporte Posicoes(const TPlantaContinua& planta) {
    return PosTransporteContinuo(planta.linha_cabecalho + 1, planta.linha_cabecalho + planta.capacidade);
  }

  TTransporteItens transporte_;
  // Fed by product rows and text rows only; the SUFRAMA discount, the observations and the freight
  // leave it unchanged.
  double total_ = 0;
  int linha_ = 0;
};

void ImprimeExtenso(TNotaEmImpressao& nota, const TPosExtenso& pos) {
  TExtenso extenso(&nota.form);  // the layout's own, freed with the invoice
  // The words are stored on the form first and printed from there, so form and paper hold the same
  // text.
  nota.form.ValorExtenso = ValorPorExtenso(extenso, nota.cabecalho.FieldByName("VALOR_TOTAL")->AsFloat());
  ImprimeValorPorExtenso(nota.impressora, nota.form.ValorExtenso, pos);
}

// Sorts each record by its nulls: a product code makes it a product row, even if OBSERVACAO_CORPO
// is filled; without a code, a null OBSERVACAO_CORPO makes it a text row, and otherwise it is a
// body text.
void ImprimeItens(TNotaEmImpressao& nota, const TPlantaContinua& planta, TCorpoContinuo& corpo,
                  bool suframa) {
  const TColunasItem& c = planta.item;
  const std::vector<TCampoNota> produto = CamposProduto({
      .codigo = c.codigo, .descricao = c.descricao, .quantidade = c.quantidade,
      .classificacao = c.classificacao, .situacao = c.situacao, .unidade = c.unidade, .peso = c.peso,
      .unitario = c.unitario, .total = c.total, .largura_quantidade = 8, .largura_peso = 10,
      .largura_faturada = 8,
  });
  // Kept apart from the product columns so that a SUFRAMA invoice can leave out the rate alone.
  const std::vector<TCampoNota> aliquota = {CampoAliquotaIcms(c.aliquota)};

  TQuery& itens = *nota.form.Q_Item_Nota;
  AbreItensFrig(nota);
  // Points at the query, not at a record, so this one source follows the cursor through the whole
  // loop.
  const TFonteCampos fonte{&itens, nota.Numero(), ""};
  for (itens.First(); !itens.Eof(); itens.Next()) {
    // Taken before the kind of row is known, so each record uses at least one body line.
    const int linha = corpo.ProximaLinha();
    const double total = itens.FieldByName("TOTAL_ITEM")->AsFloat();
    if (!itens.FieldByName("CODIGO_PRODUTO")->IsNull()) {
      ImprimeCampos(nota.impressora, produto, fonte, linha);
      if (!suframa) ImprimeCampos(nota.impressora, aliquota, fonte, linha);
      corpo.Soma(total);
    } else if (itens.FieldByName("OBSERVACAO_CORPO")->IsNull()) {
      nota.impressora.Imp(linha, c.texto, Copy(itens.FieldByName("DESCRICAO")->AsString(), 1, 50));
      // Only a positive total is printed, while the addition below runs whatever its sign.
      if (total > 0) nota.impressora.Imp(linha, c.valor_texto, ValorAlinhado(kValor, total, 10));
      corpo.Soma(total);
    } else {
      // ImprimeTextoCorpo: every piece after the first is a body line of its own.
      const int ultima = ImprimeTextoCorpo(nota.impressora, itens.FieldByName("OBSERVACAO_CORPO")->AsString(),
                                           11, linha, [&corpo] { return corpo.ProximaLinha(); });
      // The discount stands beside the last piece of the text, which may already be on a following
      // page.
      const double desconto = itens.FieldByName("DESCONTO_SUFRAMA")->AsFloat();
      if (desconto != 0) nota.impressora.Imp(ultima, c.valor_texto, ValorAlinhado(kValor, desconto, 10));
    }
  }
}

void ImprimeObservacoes(TNotaEmImpressao& nota, const TPlantaContinua& planta,
                        TCorpoContinuo& corpo) {
  AplicaRegraObservacao(nota.form);
  TQuery& observacao = *nota.form.Q_Observacao;
  AbreDaNota(observacao, "sequencial_nota_saida", nota.SequencialNota());
  for (observacao.First(); !observacao.Eof(); observacao.Next()) {
    std::string resto = JuntaLinhas(observacao.FieldByName("OBSERVACAO")->AsString());
    // A text of blanks takes no body line, and trailing blanks don't claim an extra one.
    while (!Trim(resto).empty()) {
      // Cuts at a fixed width, not at words: 300 characters give pieces of 143, 143 and 14, each
      // on its own body line.
      nota.impressora.Imp(corpo.ProximaLinha(), planta.item.texto, Copy(resto, 1, 143));
      resto = Copy(resto, 144, static_cast<int>(resto.size()));
    }
  }
  observacao.Close();
}

// The freight line, a body line of its own when the invoice has freight.
void ImprimeFrete(TNotaEmImpressao& nota, const TPlantaContinua& planta, TCorpoContinuo& corpo,
                  const std::string& uf_empresa) {
  const double frete = nota.cabecalho.FieldByName("FRETE")->AsFloat();
  // Leaves before ProximaLinha, so an invoice without freight neither uses a line nor starts a
  // page.
  if (planta.frete == TLinhaFrete::Nenhuma || !(frete > 0)) return;
  TRDprint& p = nota.impressora;
  const int linha = corpo.ProximaLinha();
  // An omitted uf_empresa is empty and so gets the CIF sentence.
  if (planta.frete == TLinhaFrete::Cif || uf_empresa != "MS") {
    p.Imp(linha, planta.coluna_frete, TextoFrete(frete));
    return;
  }
  const TQuery& q_frete = *nota.form.Q_Frete;
  // Without a freight record the block still prints, with rate and tax at zero. A freight of 1000
  // at 12 gives a tax of 120.00.
  const double aliquota = q_frete.IsEmpty() ? 0 : q_frete.FieldByName("ALIQUOTA_ICMS")->AsFloat();
  const TColunasIcmsFrete& c = planta.icms_frete;
  p.Imp(linha, c.texto_base, "Base Cálculo FRETE:");
  p.Imp(linha, c.base, ValorAlinhado("#,###,##0.00", frete, 9));
  p.Imp(linha, c.texto_icms, "Valor ICMS Frete:");
  p.Imp(linha, c.icms, ValorAlinhado("##,##0.00", frete * aliquota / 100, 9));
  p.Imp(linha, c.texto_aliquota, " Aliq:");
  p.Imp(linha, c.aliquota, FormatFloat("##0.00", aliquota));
}

// Plant, SUFRAMA and tax-summary lines (and price list), classifications and driver.
void ImprimeRodape(TNotaEmImpressao& nota, const TPlantaContinua& planta, bool suframa) {
  const std::string texto_planta = TextoPlanta(nota.form, planta.nomes_planta);
  if (!texto_planta.empty()) nota.impressora.Imp(planta.planta.linha, planta.planta.coluna, texto_planta);
  ImprimeSuframaOuResumo(nota, suframa, planta.suframa, planta.resumo,
                         planta.imprime_pauta ? &planta.pauta : nullptr);
  ImprimeClassificacoes(nota, planta.classificacoes);
  ImprimeMotorista(nota, planta.motorista, planta.etiqueta);
}

}  // namespace

void ImprimeNotaContinua(TNotaEmImpressao& nota, const TPlantaContinua& planta,
                         const std::string& uf_empresa) {
  const TFonteCampos fonte = nota.Fonte();
  // Covers the first page only; continued pages get the header from the callback in
  // TCorpoContinuo. The amount in words and the titles have no such callback and aren't repeated.
  ImprimeCampos(nota.impressora, planta.cabecalho, fonte);  // ImprimeCabecalho
  const bool suframa = FlagSuframa(nota.cabecalho);
  if (planta.extenso.primeira_linha > 0) ImprimeExtenso(nota, planta.extenso);
  // Has no default: an empty std::function throws when called, so each layout must set it.
  planta.titulos(nota);

  TCorpoContinuo corpo(nota, planta);
  ImprimeItens(nota, planta, corpo, suframa);
  ImprimeObservacoes(nota, planta, corpo);
  // Must come before the freight line, which reads Q_Frete, and before the footer, whose tax block
  // reads Q_Parametros.
  AbreParametrosEFrete(nota);
  ImprimeFrete(nota, planta, corpo, uf_empresa);

  // The last page: totals, carrier, volumes, order, stub.
  ImprimeCampos(nota.impressora, planta.totais, fonte);
  nota.impressora.Imp(planta.caixa_frete.linha, planta.caixa_frete.coluna, TextoCaixaFrete(nota));
  ImprimeRodape(nota, planta, suframa);
}
