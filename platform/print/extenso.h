// TExtenso: an amount written out in Brazilian Portuguese words ("dois reais
// e cinquenta centavos", "um milhão de reais", "mil e cem reais"). Amounts
// are rounded to cents; negative amounts read "menos ..."; amounts of a
// quadrillion or more, and values that are not numbers, raise EConvertError.
#pragma once

#include <string>

#include "platform/rtl/component.h"

class TExtenso : public TComponent {
 public:
  explicit TExtenso(TComponent* owner = nullptr) : TComponent(owner) {}

  double Value = 0;
  // True: reais and centavos with the unit names below. False: the number
  // alone, its cents as "e N centésimos".
  bool Currency = true;
  std::string MoedaSingular = "real";
  std::string MoedaPlural = "reais";
  std::string CentavosSingular = "centavo";
  std::string CentavosPlural = "centavos";

  // The amount of Value in words.
  std::string Text() const;
};

// A whole number 0 .. 999 999 999 999 999 in words ("mil e cem", "um milhão").
std::string NumeroPorExtenso(long long n);
