// Records laid out by named field tables: the table checks that catch a
// miscounted position, a record written and read back field by field, and
// what a field refuses.
#include <gtest/gtest.h>

#include <utility>

#include "bankslip/record_fields.h"
#include "slip_fixture.h"

namespace {

using bankslip_test::Mensagem;
using F = TFormaCampo;

// Drives the record writer and reader from one table whose rows give a field's name, its first
// column counted from 1, its width, its form and, for a fixed field, its text. The table is
// checked at compile time, then MontaRegistro turns named values into a line and TLinhaRetorno
// cuts the same line up again by name. The form decides how a value is padded, shortened or
// refused, so the expected strings depend on both the widths and the forms here.
constexpr TCampoRegistro kRegistro[] = {
    {"Tipo", 1, 1, F::Fixo, "1"},
    {"Nome", 2, 10, F::Texto},
    {"Numero", 12, 5, F::Numero},
    {"Estado", 17, 2, F::DireitaBrancos},
    {"Valor", 19, 8, F::Valor},
    {"Data", 27, 6, F::Data6},
    {"Desconto", 33, 8, F::Data8OuZeros},
    {"CEP", 41, 8, F::CEP},
    {"Quantidade", 49, 3, F::Contagem},
    {"Reserva", 52, 4, F::Brancos},
    {"Zeros", 56, 5, F::Zeros},
};
// Each field must start where the one before it ends: 1+1=2, 2+10=12, 12+5=17 and so on, until
// Zeros fills columns 56 to 60.
static_assert(CobreRegistro(kRegistro, 60));

// A gap, an overlap, a fixed text of another width and a short table are caught.
constexpr TCampoRegistro kLacuna[] = {{"A", 1, 2, F::Texto}, {"B", 4, 2, F::Texto}};
constexpr TCampoRegistro kSobreposto[] = {{"A", 1, 3, F::Texto}, {"B", 3, 3, F::Texto}};
constexpr TCampoRegistro kFixoLargo[] = {{"A", 1, 2, F::Fixo, "123"}};
// DentroDoRegistro looks at the far end and accepts gaps: B covers columns 4 and 5, so the table
// fits a record of 5 but not one of 4.
static_assert(!CobreRegistro(kLacuna, 5) && !CobreRegistro(kSobreposto, 5) && !CobreRegistro(kFixoLargo, 2) &&
              !CobreRegistro(kRegistro, 61) && DentroDoRegistro(kLacuna, 5) && !DentroDoRegistro(kLacuna, 4));

TEST(RegistroFixo, WrittenAndReadBackFieldByField) {
  const std::string r = MontaRegistro(kRegistro,
                                      {{"Nome", "José Conceição da Silva"},
                                       {"Numero", "1234567"},
                                       {"Estado", "G"},
                                       {"Valor", Currency::FromText("1234,565")},
                                       {"Data", TValorCampo::Data(EncodeDate(2070, 3, 9))},
                                       {"Desconto", TValorCampo::Data(0)},
                                       {"CEP", "1310-100"},
                                       {"Quantidade", TValorCampo::Inteiro(7)}},
                                      "do teste");
  // One literal per field, in table order. Text loses its accents and is cut on the right, Numero
  // keeps its last five digits, the amount is written in cents without a separator, and the CEP
  // drops its hyphen and gains a leading zero. Tipo, Reserva and Zeros get no value from the
  // caller.
  EXPECT_EQ(r, "1" "JOSE CONCE" "34567" " G" "00123456" "090370" "00000000" "01310100" "007" "    " "00000");
  const TLinhaRetorno linha(kRegistro, r, 5);
  EXPECT_EQ(linha.Texto("Nome"), "JOSE CONCE");
  EXPECT_EQ(linha.Inteiro("Numero"), 34567);
  EXPECT_EQ(linha.TextoAparado("Estado"), "G");
  EXPECT_EQ(linha.Valor("Valor"), Currency::FromText("1234,56"));
  // The year written reads back; two-digit years 00-79 are 20xx, 80-99 19xx.
  EXPECT_EQ(linha.Data("Data"), EncodeDate(2070, 3, 9));
  const std::pair<const char*, int> kAnos[] = {{"00", 2000}, {"79", 2079}, {"80", 1980}, {"99", 1999}};
  for (const auto& [digitos, ano] : kAnos) {
    std::string outra = r;
    // The date is written as day, month and two-digit year, so the year starts four characters
    // into 090370.
    outra.replace(r.find("090370") + 4, 2, digitos);
    EXPECT_EQ(TLinhaRetorno(kRegistro, outra, 5).Data("Data"), EncodeDate(ano, 3, 9)) << digitos;
  }
  // The second argument accepts an all-zero date as no date and returns 0; without it the same
  // zeros are refused, as the next check shows.
  EXPECT_EQ(linha.Data("Desconto", true), 0);
  EXPECT_EQ(Mensagem([&] { linha.Data("Desconto"); }),
            "Arquivo retorno, linha 5: o campo Desconto (posições 33 a 40) não é uma data válida: \"00000000\"");
  EXPECT_EQ(linha.Inteiro("CEP"), 1310100);
  EXPECT_EQ(linha.Inteiro("Quantidade"), 7);
  EXPECT_EQ(Mensagem([&] { linha.Inteiro("Nome"); }),
            "Arquivo retorno, linha 5: o campo Nome (posições 2 a 11) deve ter só dígitos e tem \"JOSE CONCE\"");
}

TEST(RegistroFixo, RefusesAValueItCannotPlace) {
  EXPECT_EQ(Mensagem([&] { MontaRegistro(kRegistro, {{"Nome", "x"}}, "do teste"); }),
            "Campo sem valor no registro: Numero");
  // Quantidade is the one value that does not fit: 1000 has four digits for three columns. A
  // Contagem field refuses it, where the Numero field above silently kept the last digits.
  const TValoresRegistro completo = {{"Nome", "x"},
                                     {"Numero", "1"},
                                     {"Estado", "GO"},
                                     {"Valor", Currency()},
                                     {"Data", TValorCampo::Data(EncodeDate(2026, 1, 1))},
                                     {"Desconto", TValorCampo::Data(0)},
                                     {"CEP", ""},
                                     {"Quantidade", TValorCampo::Inteiro(1000)}};
  EXPECT_EQ(Mensagem([&] { MontaRegistro(kRegistro, completo, "do teste"); }),
            "Não é possível gerar o arquivo remessa: o campo Quantidade (posições 49 a 51) do teste não cabe em 3 "
            "dígitos: 1000");
  TValoresRegistro a_mais = completo;
  // Index 7 is Quantidade. It is made valid first so that the extra value is the only thing left
  // to refuse.
  a_mais[7].second = TValorCampo::Inteiro(1);
  // Reserva is in the table, but as a blank field it takes no value, so naming it counts as an
  // unknown field.
  a_mais.emplace_back("Reserva", "x");
  EXPECT_EQ(Mensagem([&] { MontaRegistro(kRegistro, a_mais, "do teste"); }), "Campo desconhecido no registro: Reserva");
}

}  // namespace
