// Amounts in words: a table of amounts in reais, the unit names, the number
// without currency, and the values refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/print/extenso.h"
#include "platform/rtl/exceptions.h"

// Turns amounts held as doubles into Portuguese words and compares the whole text. Each test keeps
// one TExtenso, assigns Value and then calls Text(), so a result may depend on the current amount
// and unit settings but not on the amount before it. The tests move from reais to other unit
// names, then to numbers without currency, and end at the limits where Text() throws.
TEST(Extenso, AmountsInReaisAndCentavos) {
  struct Case {
    double value;
    const char* text;
    int line;
  };
  // The rows fix where "e" and "de" go. The last group takes "e" when it is below 100 or a round
  // hundred: 1100 is "mil e cem", but 1110 is "mil cento e dez". "de" appears when nothing follows
  // the millions or billions: 1000000 gives "um milhão de reais", 2300000 does not.
  const Case cases[] = {
      {0, "zero reais", __LINE__},
      {1, "um real", __LINE__},
      {2.5, "dois reais e cinquenta centavos", __LINE__},
      {0.01, "um centavo", __LINE__},
      {0.5, "cinquenta centavos", __LINE__},
      {0.29, "vinte e nove centavos", __LINE__},  // 0.29 * 100 is 28.999...
      {1.01, "um real e um centavo", __LINE__},
      {15, "quinze reais", __LINE__},
      {21, "vinte e um reais", __LINE__},
      {100, "cem reais", __LINE__},
      {101, "cento e um reais", __LINE__},
      {110, "cento e dez reais", __LINE__},
      {999.99, "novecentos e noventa e nove reais e noventa e nove centavos", __LINE__},
      {1000, "mil reais", __LINE__},
      {1001, "mil e um reais", __LINE__},
      {1100, "mil e cem reais", __LINE__},
      {1110, "mil cento e dez reais", __LINE__},
      {2500, "dois mil e quinhentos reais", __LINE__},
      {21000, "vinte e um mil reais", __LINE__},
      {100000, "cem mil reais", __LINE__},
      {101000, "cento e um mil reais", __LINE__},
      {123456.78,
       "cento e vinte e três mil quatrocentos e cinquenta e seis reais e setenta e oito centavos",
       __LINE__},
      {1000000, "um milhão de reais", __LINE__},
      {2000000, "dois milhões de reais", __LINE__},
      {1000001, "um milhão e um reais", __LINE__},
      {2300000, "dois milhões e trezentos mil reais", __LINE__},
      {1234567, "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete reais",
       __LINE__},
      {1200300, "um milhão duzentos mil e trezentos reais", __LINE__},
      {1000000.5, "um milhão de reais e cinquenta centavos", __LINE__},
      {3000000000.0, "três bilhões de reais", __LINE__},
      {-12.3, "menos doze reais e trinta centavos", __LINE__},
      {0.004, "zero reais", __LINE__},  // rounds to no cents
      {0.005, "um centavo", __LINE__},
  };
  TExtenso extenso;
  for (const Case& c : cases) {
    extenso.Value = c.value;
    EXPECT_EQ(c.text, extenso.Text()) << "case at line " << c.line;
  }
}

TEST(Extenso, UnitNamesAndPlainNumbers) {
  TExtenso extenso;
  extenso.MoedaSingular = "dólar";
  extenso.MoedaPlural = "dólares";
  extenso.CentavosSingular = "cent";
  extenso.CentavosPlural = "cents";
  extenso.Value = 1.01;
  EXPECT_EQ("um dólar e um cent", extenso.Text());
  extenso.Value = 2000000.02;
  EXPECT_EQ("dois milhões de dólares e dois cents", extenso.Text());

  // Without currency the unit names set above are ignored, the fraction is counted in
  // "centésimos", and a round million loses its "de".
  extenso.Currency = false;
  extenso.Value = 2.5;
  EXPECT_EQ("dois e cinquenta centésimos", extenso.Text());
  extenso.Value = 1000000;
  EXPECT_EQ("um milhão", extenso.Text());
}

TEST(Extenso, RefusesWhatCannotBeWritten) {
  TExtenso extenso;
  // The limit applies to the magnitude, so -1e16 is refused as 1e15 is.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity(), 1e15, -1e16}) {
    extenso.Value = bad;
    EXPECT_THROW(extenso.Text(), EConvertError) << bad;
  }
  // The largest whole amount below the limit; a double holds it exactly.
  extenso.Value = 999999999999999.0;
  EXPECT_EQ(0u, extenso.Text().find("novecentos e noventa e nove trilhões"));
}
