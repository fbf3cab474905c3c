// What the layouts printing the host's list of keys with a number of their
// own share (Zulmaret, Calvadin, Senquiro): the list's validation, the short
// number text and the number drawn and written back before the page.
#pragma once

#include <string>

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
