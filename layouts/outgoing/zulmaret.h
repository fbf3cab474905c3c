// Layouts Zulmaret and ZulmaretNovo: the firm's pre-printed form on RDprint1,
// all selected invoices in one job, several pages per invoice with carried
// totals, and their own numbering (number and write-back before the page).
// The print sequence, the numbering lock and the host's blocks are shared;
// this header owns only the helpers the tests check (the routines are in
// outgoing_layouts.h).
// It refuses a selection list that is not whole numbers separated by commas.
#pragma once

#include <string>

// Raises Exception unless `lista` is empty or whole numbers separated by
// commas (blanks around them allowed); returns it without the blanks.
std::string ListaDeChavesValidada(const std::string& lista);

// The printed number: its decimal text, only the last six characters when longer.
std::string TextoNumeroZulmaret(double numero);
