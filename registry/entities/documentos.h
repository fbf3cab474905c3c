// The CPF check of the registry forms (the check component of the entity
// master): the digits of the text, the two check digits, and the list of
// repeated-digit numbers that pass the arithmetic but are no real CPF.
#pragma once

#include <string>

// The digits of `texto`, in order.
std::string SoDigitosCPF(const std::string& texto);
// Eleven equal digits ("00000000000" ... "99999999999").
bool CPFDigitosRepetidos(const std::string& digitos);
// Eleven digits (punctuation of the mask allowed) whose check digits are right.
bool CPFValido(const std::string& texto);
