// The text helpers and check-digit routines that every bank's rules share,
// and the due-date factor of the bar code. All work on texts of decimal
// digits; a character that is not a digit raises EConvertError.
#pragma once

#include <string>

#include "platform/rtl/datetime.h"

// Upper case, trimmed, accented letters folded to plain ones (other characters
// outside printable ASCII become blanks) and fitted to `largura`: aligned left,
// the first characters and then the fill; aligned right, the fill and then
// the last characters. A fill that is not a digit or a plain letter is a blank.
std::string FormatarTexto(const std::string& texto, int largura, bool alinhar_esquerda,
                          const std::string& preenchimento);
// The value fitted to `largura` digits, aligned right, filled with "0".
std::string AjustaDigitos(const std::string& texto, int largura);

// The value laid out by an edit mask: "0" is a position, "\" makes the next
// character a literal, other characters are literals, a leading "!" puts the
// missing positions first as blanks; the ";0; " suffix is accepted.
std::string AplicarMascara(const std::string& mascara, const std::string& valor);

// The text from its first "-" or digit 1 to 9 on (empty when there is none).
std::string RemoverZerosEsquerda(const std::string& texto);

std::string CalcularModulo10(const std::string& digitos);
// Weights 2 .. peso_maximo from the right, again and again. With `resto` the
// remainder itself (0 to 10); otherwise 11 minus it, 0 when that exceeds 9.
std::string CalcularModulo11(const std::string& digitos, int peso_maximo, bool resto);
std::string CalcularModulo11Peso9(const std::string& digitos);
// As CalcularModulo11, but remainder 0 gives 1 and remainder 1 gives 0.
std::string CalcularModulo11Alternativo(const std::string& digitos, int peso_maximo, bool resto);
// Weights 0,1,9,7,3,1,9,7,3,... from the left over 21 digits; the sum modulo 10.
std::string CalcularDigitoPesos1973(const std::string& digitos);

// The due-date factor of the bar code: days since 7 October 1997, restarting
// at 1000 after 9999 (22 February 2025 is 1000 again, as the banks publish).
// A date before 7 October 1997 (or no date) has no factor and is refused.
std::string CalcularFatorVencimento(TDateTime vencimento);

// The digit value of each character; EConvertError for anything else.
int ValorDigito(char c);
