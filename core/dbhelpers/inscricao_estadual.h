// State registration (inscrição estadual) check of the 27 Brazilian units.
// Owns the check-digit rules; the callers decide what to do with an invalid
// number. Refuses nothing by exception: any text, any UF gets an answer.
#pragma once

#include <string>

// 0 when Inscricao is a valid registration of UF (or exactly "ISENTO"), 1
// otherwise. Dots, hyphens and slashes of the usual formatted forms are ignored.
int ValidaInscricaoEstadual(const std::string& Inscricao, const std::string& UF);
