// State registration check (inscrição estadual): lengths, fixed prefixes and
// check digits of each unit. Forms whose shape repeats (weights over the digits
// before each check digit, one way of turning the sum into a digit) are rows of
// a table; AP, BA, GO, MG and SP's rural producer form are coded apart.
//
// Covered, by unit (digits after removing ". - /"):
//   AC 13 ("01")             AL 9 ("24")               AP 9 ("03", three ranges)
//   AM 9                     BA 8 and 9 (mod 10 / 11)  CE 9
//   DF 13 ("07", "08")       ES 9                      GO 9 ("10", "11", "20"-"29")
//   MA 9 ("12")              MT 11 (shorter numbers are left-filled with zeros)
//   MS 9 ("28", "50")        MG 13                     PA 9 ("15", "75")
//   PB 9                     PR 10                     PE 9 (eFisco) and 14 (old form)
//   PI 9                     RJ 8                      RN 9 and 10 ("20")
//   RS 10                    RO 14 and the old 9       RR 9 ("24")
//   SC 9                     SP 12 and "P0" + 11       SE 9
//   TO 9 and 11 (type "01", "02", "03", "99")
// Not covered: MG's rural producer "PR" form, AL's company-type digit (not
// restricted), RS's municipality range; such numbers are judged by the rest.
#include "core/dbhelpers/inscricao_estadual.h"

#include <string_view>
#include <vector>

#include "core/dbhelpers/text_routines.h"

namespace {

// How a weighted sum becomes a check digit.
enum class DvRule {
  Mod11,           // 11 - sum mod 11; 0 when that gives 10 or 11
  Mod11Wrap,       // 11 - sum mod 11; minus 10 when that gives 10 or 11 (RO, old PE)
  Times10Mod11,    // sum * 10 mod 11; 0 for 10 (AL, RN)
  Mod11Rightmost,  // rightmost digit of sum mod 11 (SP)
  Mod9,            // sum mod 9 (RR)
  Mod11SmallSum,   // 11 - sum while sum < 11, else as Mod11 (AM)
};

int CheckDigit(int sum, DvRule rule) {
  const int r = sum % 11;
  switch (rule) {
    case DvRule::Mod11:
      return r < 2 ? 0 : 11 - r;
    case DvRule::Mod11Wrap:
      return r < 2 ? 1 - r : 11 - r;
    case DvRule::Times10Mod11:
      return (sum * 10) % 11 % 10;
    case DvRule::Mod11Rightmost:
      return r % 10;
    case DvRule::Mod9:
      return sum % 9;
    case DvRule::Mod11SmallSum:
      // 11 - sum may be 10 or 11, which no digit matches.
      return sum < 11 ? 11 - sum : (r < 2 ? 0 : 11 - r);
  }
  return -1;
}

int Digit(std::string_view digits, size_t i) { return digits[i] - '0'; }

// Weights apply to the digits from the first one on; a zero weight skips a digit.
int WeightedSum(std::string_view digits, const std::vector<int>& weights) {
  int sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) sum += Digit(digits, i) * weights[i];
  return sum;
}

struct Form {
  std::string_view uf;
  size_t length;
  std::vector<std::string_view> prefixes;  // none: any start
  DvRule rule;
  // One list per check digit; each check digit sits right after the digits its weights cover.
  std::vector<std::vector<int>> weights;
  bool (*extra)(std::string_view digits) = nullptr;
};

const std::vector<int> k9to2 = {9, 8, 7, 6, 5, 4, 3, 2};
// AC and DF: two check digits over 11 and 12 digits.
const std::vector<int> kAcDfFirst = {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
const std::vector<int> kAcDfSecond = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
const std::vector<int> kSpFirst = {1, 3, 4, 5, 6, 7, 8, 10};
const std::vector<int> kSpSecond = {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2};

bool TocantinsType(std::string_view d) {
  const std::string_view type = d.substr(2, 2);
  return type == "01" || type == "02" || type == "03" || type == "99";
}

const std::vector<Form>& Forms() {
  static const std::vector<Form> forms = {
      {"AC", 13, {"01"}, DvRule::Mod11, {kAcDfFirst, kAcDfSecond}},
      {"AL", 9, {"24"}, DvRule::Times10Mod11, {k9to2}},
      {"AM", 9, {}, DvRule::Mod11SmallSum, {k9to2}},
      {"CE", 9, {}, DvRule::Mod11, {k9to2}},
      {"DF", 13, {"07", "08"}, DvRule::Mod11, {kAcDfFirst, kAcDfSecond}},
      {"ES", 9, {}, DvRule::Mod11, {k9to2}},
      {"MA", 9, {"12"}, DvRule::Mod11, {k9to2}},
      {"MT", 11, {}, DvRule::Mod11, {{3, 2, 9, 8, 7, 6, 5, 4, 3, 2}}},
      {"MS", 9, {"28", "50"}, DvRule::Mod11, {k9to2}},
      {"PA", 9, {"15", "75"}, DvRule::Mod11, {k9to2}},
      {"PB", 9, {}, DvRule::Mod11, {k9to2}},
      {"PR", 10, {}, DvRule::Mod11, {{3, 2, 7, 6, 5, 4, 3, 2}, {4, 3, 2, 7, 6, 5, 4, 3, 2}}},
      {"PE", 9, {}, DvRule::Mod11, {{8, 7, 6, 5, 4, 3, 2}, k9to2}},
      {"PE", 14, {}, DvRule::Mod11Wrap, {{5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}}},
      {"PI", 9, {}, DvRule::Mod11, {k9to2}},
      {"RJ", 8, {}, DvRule::Mod11, {{2, 7, 6, 5, 4, 3, 2}}},
      {"RN", 9, {"20"}, DvRule::Times10Mod11, {k9to2}},
      {"RN", 10, {"20"}, DvRule::Times10Mod11, {{10, 9, 8, 7, 6, 5, 4, 3, 2}}},
      {"RS", 10, {}, DvRule::Mod11, {{2, 9, 8, 7, 6, 5, 4, 3, 2}}},
      {"RO", 14, {}, DvRule::Mod11Wrap, {{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}}},
      // Old RO form: the municipality code is not weighted.
      {"RO", 9, {}, DvRule::Mod11Wrap, {{0, 0, 0, 6, 5, 4, 3, 2}}},
      {"RR", 9, {"24"}, DvRule::Mod9, {{1, 2, 3, 4, 5, 6, 7, 8}}},
      {"SC", 9, {}, DvRule::Mod11, {k9to2}},
      {"SP", 12, {}, DvRule::Mod11Rightmost, {kSpFirst, kSpSecond}},
      {"SE", 9, {}, DvRule::Mod11, {k9to2}},
      {"TO", 9, {}, DvRule::Mod11, {k9to2}},
      // TO's 11 digits: the two type digits are not weighted.
      {"TO", 11, {}, DvRule::Mod11, {{9, 8, 0, 0, 7, 6, 5, 4, 3, 2}}, TocantinsType},
  };
  return forms;
}

bool MatchesForm(std::string_view d, const Form& form) {
  if (d.size() != form.length) return false;
  if (!form.prefixes.empty()) {
    bool prefixed = false;
    for (std::string_view p : form.prefixes) prefixed = prefixed || d.starts_with(p);
    if (!prefixed) return false;
  }
  if (form.extra != nullptr && !form.extra(d)) return false;
  for (const std::vector<int>& w : form.weights)
    if (Digit(d, w.size()) != CheckDigit(WeightedSum(d, w), form.rule)) return false;
  return true;
}

// Amapá: the first eight digits pick an addend p and the digit d used when the sum gives 11.
bool AmapaValid(std::string_view d) {
  if (d.size() != 9 || !d.starts_with("03")) return false;
  const long base = std::stol(std::string(d.substr(0, 8)));
  int p = 0, when_eleven = 0;
  if (base <= 3017000) {
    p = 5;
  } else if (base <= 3019022) {
    p = 9, when_eleven = 1;
  }
  int dv = 11 - (p + WeightedSum(d, k9to2)) % 11;
  if (dv == 10) dv = 0;
  if (dv == 11) dv = when_eleven;
  return Digit(d, 8) == dv;
}

// Bahia: 8 or 9 digits ending in two check digits. The leading digit (the second
// one for 9 digits) chooses modulus 10 or 11. The last digit is computed first,
// over the base; the one before it over the base followed by the last digit.
bool BahiaValid(std::string_view d) {
  if (d.size() != 8 && d.size() != 9) return false;
  const size_t base_len = d.size() - 2;
  const int selector = Digit(d, d.size() == 8 ? 0 : 1);
  const bool mod10 = !(selector == 6 || selector == 7 || selector == 9);
  const auto dv = [mod10](int sum) {
    if (mod10) return sum % 10 == 0 ? 0 : 10 - sum % 10;
    return sum % 11 < 2 ? 0 : 11 - sum % 11;
  };
  int sum = 0;
  for (size_t i = 0; i < base_len; ++i) sum += Digit(d, i) * static_cast<int>(base_len + 1 - i);
  const int second = dv(sum);
  sum = second * 2;
  for (size_t i = 0; i < base_len; ++i) sum += Digit(d, i) * static_cast<int>(base_len + 2 - i);
  return Digit(d, base_len) == dv(sum) && Digit(d, base_len + 1) == second;
}

// Goiás: modulus 11 with a remainder of 1 giving 1 inside one range of numbers,
// and 11094402 accepting 0 and 1.
bool GoiasValid(std::string_view d) {
  if (d.size() != 9) return false;
  const int start = Digit(d, 0) * 10 + Digit(d, 1);
  if (!(start == 10 || start == 11 || (start >= 20 && start <= 29))) return false;
  const long base = std::stol(std::string(d.substr(0, 8)));
  const int last = Digit(d, 8);
  if (base == 11094402) return last == 0 || last == 1;
  const int r = WeightedSum(d, k9to2) % 11;
  int dv = 11 - r;
  if (r == 0) dv = 0;
  if (r == 1) dv = (base >= 10103105 && base <= 10119997) ? 1 : 0;
  return last == dv;
}

// Minas Gerais: 13 digits. The first check digit goes over the first 11 with a
// zero after the municipality code, weights 1 and 2 alternating, adding the
// digits of each product; the second is modulus 11 over the first 12.
bool MinasValid(std::string_view d) {
  if (d.size() != 13) return false;
  std::string with_zero(d.substr(0, 3));
  with_zero += '0';
  with_zero += d.substr(3, 8);
  int sum = 0;
  for (size_t i = 0; i < with_zero.size(); ++i) {
    const int product = Digit(with_zero, i) * (i % 2 == 0 ? 1 : 2);
    sum += product / 10 + product % 10;
  }
  const int first = (10 - sum % 10) % 10;
  if (Digit(d, 11) != first) return false;
  return Digit(d, 12) == CheckDigit(WeightedSum(d, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}),
                                    DvRule::Mod11);
}

bool AllDigits(std::string_view d) {
  if (d.empty()) return false;
  for (char c : d)
    if (c < '0' || c > '9') return false;
  return true;
}

// São Paulo's rural producer: "P", a fixed 0 and seven digits, their check
// digit, three more.
bool SaoPauloRuralValid(std::string_view text) {
  const std::string_view d = text.substr(1);
  if (d.size() != 12 || !AllDigits(d) || d[0] != '0') return false;
  return Digit(d, 8) ==
         CheckDigit(WeightedSum(d, kSpFirst), DvRule::Mod11Rightmost);
}

bool InscricaoValida(const std::string& text, const std::string& uf_text) {
  std::string uf = uf_text;
  for (char& c : uf)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  std::string d = SubstituiTexto(SubstituiTexto(text, "-", ""), "/", "");
  if (uf == "SP" && d.starts_with("P")) return SaoPauloRuralValid(d);
  if (!AllDigits(d)) return false;
  if (uf == "MT" && d.size() >= 9 && d.size() < 11) d.insert(0, 11 - d.size(), '0');
  if (uf == "AP") return AmapaValid(d);
  if (uf == "BA") return BahiaValid(d);
  if (uf == "GO") return GoiasValid(d);
  if (uf == "MG") return MinasValid(d);
  for (const Form& form : Forms())
    if (form.uf == uf && MatchesForm(d, form)) return true;
  return false;
}

}  // namespace

int ValidaInscricaoEstadual(const std::string& Inscricao, const std::string& UF) {
  if (Inscricao == "ISENTO") return 0;
  return InscricaoValida(SubstituiTexto(Inscricao, ".", ""), UF) ? 0 : 1;
}
