// The continued-page layouts of the stored number (Brisolet, Torvastel): one
// print job per invoice holding all of its forms, the invoice's own number,
// due dates in rows across the form, item rows of a fixed count per form
// with carry lines ("A TRANSPORTAR" / "DE TRANSPORTE"), a footer that strikes
// out the boxes of a continued form with its sheet line, and the short
// write-back block. A form after the first holds its carried total and one
// row less, so "Folha x / y" counts the forms printed and no form is left
// empty. Each layout gives its tables and its product row.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "layouts/common/brisolet_torvastel_forms.h"
#include "layouts/common/carry_lines.h"
#include "layouts/outgoing/invoice_form_blocks.h"

// The rows that are not products: a body text joined into one line, a seal
// number (only on the load's lowest loading order) and other descriptions.
struct TPosLinhasTexto {
  int coluna_corpo = 0;
  TFonteEstilo estilo_corpo = 0;
  int coluna_lacre = 0;
  int coluna_descricao = 0;
  int coluna_valor = 0;
  TFonteEstilo estilo = 0;  // of the description rows and amounts
};

struct TPaginaContinuada {
  std::vector<TCampoNota> cabecalho;           // on every form
  std::vector<TCampoNota> cabecalho_primeira;  // on the first form only
  TPosVencimentosEmLinhas vencimentos;
  TPosTransporte transporte;                   // rows, carry lines and sheet line
  TPosLinhasTexto textos;
  // Places a product row on `linha` (Q_Item_Nota's current row).
  std::function<void(TNotaEmImpressao&, int linha, bool suframa)> produto;
  std::vector<TCampoNota> rodape_continua;     // a continued form's footer
  std::vector<TCampoNota> ultima_folha;        // the last form's blocks
  TPos caixa_frete;
  // The sheet line of every form when there are several: "Folha n / m" (and
  // " - Continua..." on a continued form), or only "n / m".
  TPos folha;
  bool folha_texto = true;
  TPosClassificacoes classificacoes;           // `linha` one further on several forms
};

// The family's carry lines: rows from `primeira_linha` to `ultima_linha`,
// "A TRANSPORTAR" and "DE TRANSPORTE" with 43 points from column 8 at 12
// characters per inch, the totals right-aligned to column 74.
TPosTransporte TransporteContinuado(int primeira_linha, int ultima_linha);

// The variant of the family: RDprint, stored number, short write-back when
// not yet printed (a previewed invoice too, as the firm's forms are kept).
TVarianteNotaSaida VarianteContinuada(const std::string& layout, int linhas, int colunas,
                                      TTamanhoQteLPP lpp, TFonteTamanho pitch);

// Places the invoice's forms from the header to the last form's blocks;
// `item_sql` is the host query whose SQL Q_Item_Nota takes. `depois_itens`
// runs after the items with the line reached and the sheet count (the
// layout's own notes) and returns the line of the fiscal classifications
// (0: the table's); the line is one further on several forms.
using TDepoisItens = std::function<int(int linha, int folhas)>;
void ImprimeNotaContinuada(TNotaEmImpressao& nota, const TPaginaContinuada& pagina, TQuery& item_sql,
                           const TDepoisItens& depois_itens = {});

// The last form's fields that follow conditions: the carrier's document ("."
// unchanged, else CNPJ for TIPO_PESSOA_TRANSP "J", CPF for "F", otherwise
// unchanged), its registration unless "0" or null, and the gross weight of
// a foreign customer's invoice ("###.00" right-aligned in 10).
void ImprimeTransportadoraContinuada(TNotaEmImpressao& nota, TPos documento, TPos inscricao, TPos peso_bruto);
