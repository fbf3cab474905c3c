// What the layouts printing the host's list of keys with a number of their
// own share (Zulmaret, Calvadin, Senquiro): the list's validation, the short
// number text and the number drawn and written back before the page.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "layouts/common/carry_lines.h"
#include "layouts/common/print_fields.h"
#include "layouts/outgoing/outgoing_variant.h"

// Raises Exception unless `lista` is empty or whole numbers separated by
// commas (blanks around them allowed); returns it without the blanks.
std::string ListaDeChavesValidada(const std::string& lista);

// The printed number: its decimal text, only the last six characters when longer.
std::string TextoNumeroCurto(double numero);

// Number and write-back before the page (Zulmaret, Senquiro): without a start
// number an invoice not printed yet takes the counter's next number (one
// ending in 000000 is passed over), written back by the host's Q_Atualiza_Nota
// in the lock's transaction; with one, the running number, nothing written.
// An invoice printed before keeps its own number (a reprint).
TNumeroNota NumeroAntesDaPagina(TF_Nota_Faturada& form);

// The item rows of an invoice on pages of counted rows with carry lines
// (Zulmaret, Calvadin). A product row prints `produto` and adds its total; a
// row without product is a discount (`desconto`, counted two) when its
// OBSERVACAO is null and the layout has discounts, else its observation
// joined into one line at `coluna_observacao`, counted two, with a blank
// line before or after it.
struct TFileirasItens {
  std::vector<TCampoNota> produto;
  std::vector<TCampoNota> desconto;  // none: such a row prints nothing, counted one
  int coluna_observacao = 0;
  bool branco_antes_observacao = false;
};
// Places every row of `itens` through `transporte`; `apos_produto` places
// what follows a product row on its line. Returns the items' total.
double ImprimeFileirasItens(TRDprint& impressora, TQuery& itens, TTransporteItens& transporte,
                            const TFileirasItens& fileiras,
                            const std::function<void(const TQuery&, int)>& apos_produto = {});
// The rows of `itens`, walked from the first.
int ContaFileiras(TQuery& itens);

// The carry lines of these forms on `forma` (rows, places, counts):
// "A TRANSPORTAR....    " and "DE TRANSPORTE .....  ", the total carried out
// "##,###,##0.00" as formatted, carried in "###,###,##0.00".
TPosTransporte TransporteListado(TPosTransporte forma);
