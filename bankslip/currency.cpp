/*
 * Turns decimal text into an exact count of ten-thousandths and back into text, with integers all
 * the way. Reading keeps four decimals while writing rounds to two, so an amount with finer
 * decimals does not survive a round trip.
 */
#include "bankslip/currency.h"

#include "platform/rtl/exceptions.h"

Currency Currency::FromText(const std::string& text) {
  auto recusa = [&]() { return EConvertError("'" + text + "' não é um valor monetário válido"); };
  size_t inicio = text.find_first_not_of(' ');
  size_t fim = text.find_last_not_of(' ');
  if (inicio == std::string::npos) throw recusa();
  std::string t = text.substr(inicio, fim - inicio + 1);
  bool negativo = false;
  if (t[0] == '-' || t[0] == '+') {
    negativo = t[0] == '-';
    t.erase(0, 1);
  }
  // With a comma, the comma is the decimal separator and dots group thousands.
  char separador = t.find(',') != std::string::npos ? ',' : '.';
  int64_t inteiro = 0;
  int64_t fracao = 0;
  // Stays -1 until the separator is met, then counts the decimals read.
  int casas = -1;
  bool algum_digito = false;
  for (char c : t) {
    if (c == separador) {
      if (casas >= 0) throw recusa();
      casas = 0;
    } else if (c == '.' && separador == ',') {
      if (casas >= 0) throw recusa();
    } else if (c >= '0' && c <= '9') {
      algum_digito = true;
      if (casas < 0) {
        // Keeps the later scaling within 64 bits: at most 900,000,000,000,009 gets through, and
        // ten thousand times that is still below the limit of about 9.22e18.
        if (inteiro > 90'000'000'000'000) throw recusa();
        inteiro = inteiro * 10 + (c - '0');
      } else {
        if (++casas > 4) throw recusa();
        fracao = fracao * 10 + (c - '0');
      }
    } else {
      throw recusa();
    }
  }
  if (!algum_digito) throw recusa();
  // Pads to four decimals: "1,5" has fracao 5, becomes 5000 and yields 15000.
  for (int i = casas < 0 ? 0 : casas; i < 4; ++i) fracao *= 10;
  int64_t scaled = inteiro * 10000 + fracao;
  return Currency(negativo ? -scaled : scaled);
}

int64_t Currency::RoundedCents() const {
  int64_t q = scaled_ / 100;
  int64_t r = scaled_ % 100;
  // 123450 (12,345) stays at the even 1234 cents; 123550 goes from 1235 to 1236.
  if (r > 50 || (r == 50 && q % 2 != 0)) return q + 1;
  if (r < -50 || (r == -50 && q % 2 != 0)) return q - 1;
  return q;
}

std::string Currency::ToText() const {
  int64_t cents = RoundedCents();
  // The sign comes from the rounded cents, so -0,004 is written "0,00".
  bool negativo = cents < 0;
  uint64_t a = negativo ? -static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  std::string centavos = std::to_string(a % 100);
  if (centavos.size() < 2) centavos.insert(0, "0");
  return (negativo ? "-" : "") + std::to_string(a / 100) + "," + centavos;
}
