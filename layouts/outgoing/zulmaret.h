// Layouts Zulmaret and ZulmaretNovo: the firm's pre-printed form on RDprint1,
// all selected invoices in one job, several pages per invoice with carried
// totals, and their own numbering (number and write-back before the page).
// The print sequence, the numbering lock and the host's blocks are shared;
// this header owns only the helpers the tests check (the routines are in
// outgoing_layouts.h).
// It refuses a selection list that is not whole numbers separated by commas.
#pragma once

#include <string>

#include "layouts/outgoing/outgoing_variant.h"

// Raises Exception unless `lista` is empty or whole numbers separated by
// commas (blanks around them allowed); returns it without the blanks.
std::string ListaDeChavesValidada(const std::string& lista);

// The printed number: its decimal text, only the last six characters when longer.
std::string TextoNumeroZulmaret(double numero);

// Number and write-back before the page (Zulmaret, Senquiro): without a start
// number an invoice not printed yet takes the counter's next number (one
// ending in 000000 is passed over), written back by the host's Q_Atualiza_Nota
// in the lock's transaction; with one, the running number, nothing written.
// An invoice printed before keeps its own number (a reprint).
TNumeroNota NumeroAntesDaPagina(TF_Nota_Faturada& form);
