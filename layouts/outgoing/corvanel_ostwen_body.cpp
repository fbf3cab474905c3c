// Continuous-form invoice of the Corvanel and Ostwen plants (see
// corvanel_ostwen_body.h). Every body line (item row, further piece of a body
// text, observation piece, freight line) goes through the carry check, so an
// invoice of any length prints; there is no item limit.
#include "layouts/outgoing/corvanel_ostwen_body.h"

#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/carry_lines.h"
#include "layouts/outgoing/dravenko_blocks.h"
#include "platform/print/extenso.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";

// The body of one invoice: the carry lines and the running total.
class TCorpoContinuo {
 public:
  // Both callbacks hold `nota` and `planta` by reference, so the two must outlive this object. The
  // first reprints the header on a new page, the second fills the total boxes of a page that
  // continues.
  TCorpoContinuo(TNotaEmImpressao& nota, const TPlantaContinua& planta)
      : transporte_(nota.impressora, Posicoes(planta), 0,
                    [&nota, &planta] { ImprimeCampos(nota.impressora, planta.cabecalho, nota.Fonte()); },
                    [&nota, &planta] { ImprimeCampos(nota.impressora, planta.asteriscos, nota.Fonte()); }) {}

  // VerificaTransporte: the line of the next body line, after the carry
  // lines when the page is full.
  int ProximaLinha() { return linha_ = transporte_.ProximaLinha(total_); }
  int Linha() const { return linha_; }
  // Call it after the row has its line: ProximaLinha hands total_ to the carry lines before the
  // row is added, so with rows of 100.00 and 50.00 and a break between them, 100.00 is carried.
  void Soma(double valor) { total_ += valor; }

 private:
  static TPosTransporte Posicoes(const TPlantaContinua& planta) {
    // The body starts on the line after the header cursor and runs for `capacidade` lines: a
    // cursor of 27 and 24 lines give 28 to 51, with the carry-out line on 52.
    return PosTransporteContinuo(planta.linha_cabecalho + 1, planta.linha_cabecalho + planta.capacidade);
  }

  TTransporteItens transporte_;
  // Runs over the whole invoice; a page break does not reset it.
  double total_ = 0;
  int linha_ = 0;
};

// Amount in words, 80 characters a line from the line after `linha_antes`.
void ImprimeExtenso(TNotaEmImpressao& nota, int linha_antes) {
  TExtenso extenso;  // the layout's own, freed with the invoice
  extenso.Value = nota.cabecalho.FieldByName("VALOR_TOTAL")->AsFloat();
  nota.form.ValorExtenso = AnsiUpperCase(extenso.Text());
  std::string resto = nota.form.ValorExtenso;
  for (int linha = linha_antes + 1; !Trim(resto).empty(); ++linha) {
    nota.impressora.Imp(linha, 17, LimpaTextoImpressao(Copy(resto, 1, 80)));
    resto = Copy(resto, 81, static_cast<int>(resto.size()));
  }
}

// ImprimeTextoCorpo: the first piece on the item row's line, each further
// piece (cut at carriage returns, line feeds dropped) a body line of its own.
void ImprimeTextoCorpoContinuo(TNotaEmImpressao& nota, TCorpoContinuo& corpo,
                               const std::string& texto) {
  // Dropping the line feeds first makes a CR LF pair one cut, with no stray character at the start
  // of the next piece.
  std::string resto = SubstituiTexto(LimpaTextoImpressao(texto), "\n", "");
  bool primeira = true;
  for (;;) {
    const size_t cr = resto.find('\r');
    const std::string pedaco = resto.substr(0, cr);
    // ImprimeItens has already taken a line for this row; asking for another one here would leave
    // that line blank.
    const int linha = primeira ? corpo.Linha() : corpo.ProximaLinha();
    // An empty piece prints nothing yet keeps its line, so two carriage returns in a row show as
    // one blank line.
    if (!pedaco.empty()) nota.impressora.Imp(linha, 11, pedaco);
    primeira = false;
    if (cr == std::string::npos) break;
    resto.erase(0, cr + 1);
  }
}

// Each row takes its line first and is then one of three kinds: a product (CODIGO_PRODUTO filled),
// a plain description (neither product nor OBSERVACAO_CORPO) or a body text. The first two add
// TOTAL_ITEM to the running total; a body text adds nothing.
void ImprimeItens(TNotaEmImpressao& nota, const TPlantaContinua& planta, TCorpoContinuo& corpo,
                  bool suframa) {
  const TColunasItem& c = planta.item;
  const std::vector<TCampoNota> produto = CamposProduto(
      {c.codigo, c.descricao, c.quantidade, c.classificacao, c.situacao, c.unidade, c.unitario, c.total, 8});
  const TCampoNota peso = {"Net weight", L, c.peso, F::Valor, "PESO_LIQUIDO", "#####.00", 10};
  const TCampoNota quantidade = {"Billed quantity", L, c.peso, F::Valor, "QUANTIDADE", "00#.###", 8};
  const TCampoNota aliquota = {"ICMS rate", L, c.aliquota, F::Valor, "ALIQUOTA_ICMS", "#0.0"};

  TQuery& itens = *nota.form.Q_Item_Nota;
  AbreItensFrig(nota);
  const TFonteCampos fonte{&itens, nota.Numero(), ""};
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const int linha = corpo.ProximaLinha();
    const double total = itens.FieldByName("TOTAL_ITEM")->AsFloat();
    if (!itens.FieldByName("CODIGO_PRODUTO")->IsNull()) {
      ImprimeCampos(nota.impressora, produto, fonte, linha);
      const bool faturada = !itens.FieldByName("CODIGO_UNIDADE_MEDIDA_FATURAM")->IsNull();
      // Both fields sit at column c.peso, so exactly one of them may print on a row.
      ImprimeCampos(nota.impressora, {faturada ? quantidade : peso}, fonte, linha);
      if (!suframa) ImprimeCampos(nota.impressora, {aliquota}, fonte, linha);
      corpo.Soma(total);
    } else if (itens.FieldByName("OBSERVACAO_CORPO")->IsNull()) {
      nota.impressora.Imp(linha, c.texto, Copy(itens.FieldByName("DESCRICAO")->AsString(), 1, 50));
      if (total > 0) nota.impressora.Imp(linha, c.valor_texto, ValorAlinhado(kValor, total, 10));
      corpo.Soma(total);
    } else {
      ImprimeTextoCorpoContinuo(nota, corpo, itens.FieldByName("OBSERVACAO_CORPO")->AsString());
      const double desconto = itens.FieldByName("DESCONTO_SUFRAMA")->AsFloat();
      // The text may have run on to later lines or another page, so the relief value goes on
      // corpo.Linha(), the text's last line, and not on `linha`.
      if (desconto != 0)
        nota.impressora.Imp(corpo.Linha(), c.valor_texto, ValorAlinhado(kValor, desconto, 10));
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
    // A blank observation takes no body line; one of 300 characters takes three, with 143, 143 and
    // 14.
    while (!Trim(resto).empty()) {
      nota.impressora.Imp(corpo.ProximaLinha(), planta.item.texto, Copy(resto, 1, 143));
      resto = Copy(resto, 144, static_cast<int>(resto.size()));
    }
  }
  observacao.Close();
}

// Plant, SUFRAMA and tax-summary lines, classifications and driver.
void ImprimeRodape(TNotaEmImpressao& nota, const TPlantaContinua& planta, bool suframa) {
  const std::string texto_planta = TextoPlantaComNomes(nota.form, planta.nomes_planta);
  if (!texto_planta.empty()) nota.impressora.Imp(planta.planta_linha, 3, texto_planta);
  // With the flag set but SUFRAMA null, neither text prints: the tax summary belongs to the other
  // branch alone.
  if (suframa) {
    if (!nota.cabecalho.FieldByName("SUFRAMA")->IsNull())
      nota.impressora.Imp(planta.suframa_linha, 3,
                          "CADASTRO SUFRAMA Nº " + nota.cabecalho.FieldByName("SUFRAMA")->AsString());
  } else if (!nota.cabecalho.FieldByName("UF_CLIENTE")->AsString().empty() &&
             nota.form.Q_Parametros->FieldByName("PERCENTUAL_BASE")->AsFloat() == 0) {
    ImprimeResumo(nota, planta.resumo);
  }
  ImprimeClassificacoes(nota, {planta.classificacoes_linha, {3}, planta.etiqueta, 1, 0});
  ImprimeMotorista(nota, planta.motorista_linha, 2, 80, planta.etiqueta);
}

}  // namespace

std::string TextoPlantaComNomes(TF_Nota_Faturada& form, const std::map<int, std::string>& nomes) {
  TQuery& cursor = *form.Q_Nota_Fiscal;
  // A closed or empty cursor or a null SIF gives an empty text, which ImprimeRodape takes as
  // nothing to print.
  if (!cursor.Active() || cursor.IsEmpty() || cursor.FieldByName("SIF")->IsNull()) return {};
  const auto fixo = nomes.find(static_cast<int>(cursor.FieldByName("CODIGO_EMPRESA")->AsInteger()));
  const std::string produtor =
      fixo != nomes.end() ? fixo->second : cursor.FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString();
  return "MERCADORIA PRODUZIDA POR " + produtor + " SIF " + cursor.FieldByName("SIF")->AsString();
}

// The order matters: header, amount in words and titles go on the first page, the body may then
// open further pages, and the blocks with fixed lines below it wait until the last body line is
// placed, so they land on the last page.
void ImprimeNotaContinua(TNotaEmImpressao& nota, const TPlantaContinua& planta) {
  const TFonteCampos fonte = nota.Fonte();
  ImprimeCampos(nota.impressora, planta.cabecalho, fonte);  // ImprimeCabecalho
  const bool suframa = FlagSuframa(nota.cabecalho);
  if (planta.extenso_linha_antes > 0) ImprimeExtenso(nota, planta.extenso_linha_antes);
  // An unset std::function throws std::bad_function_call here, so every plant table must fill
  // `titulos`.
  planta.titulos(nota);

  TCorpoContinuo corpo(nota, planta);
  ImprimeItens(nota, planta, corpo, suframa);
  ImprimeObservacoes(nota, planta, corpo);
  const double frete = nota.cabecalho.FieldByName("FRETE")->AsFloat();
  if (planta.linha_frete && frete > 0)
    nota.impressora.Imp(corpo.ProximaLinha(), 11, TextoFrete(frete));

  // The last page: totals, carrier, volumes, order, stub.
  AbreParametrosEFrete(nota);
  ImprimeCampos(nota.impressora, planta.totais, fonte);
  nota.impressora.Imp(planta.caixa_frete_linha, planta.caixa_frete_coluna, TextoCaixaFrete(nota));
  ImprimeRodape(nota, planta, suframa);
}
