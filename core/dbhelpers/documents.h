// Formatting of the federal registration numbers: CNPJ (companies) and CPF
// (people). Both keep the digits of the text, fill them with leading zeros and
// cut them into the usual groups; they do not check the verification digits.
// A text without any digit raises EConvertError.
#pragma once

#include <string>

// "99.999.999/9999-99"; the variable receives the formatted text too. An
// alphanumeric CNPJ ("12ABC34501DE35") keeps its letters: "12.ABC.345/01DE-35".
std::string FormataCNPJ(std::string& CNPJ);
// "999.999.999-99"; the variable receives the formatted text too.
std::string FormataCPF(std::string& CPF);
// The document as two texts of the same CNPJ or CPF compare: its digits and
// its letters (in capitals), without the mask's punctuation and blanks.
std::string DocumentoNormalizado(const std::string& documento);
// The same for a column in SQL: `coluna` upper-cased, without ". / -" and blanks.
std::string DocumentoNormalizadoSql(const std::string& coluna);
