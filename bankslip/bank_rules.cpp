// The rules of the 28 banks: a table in registration order, each row the
// bank's number and name and its own routines; banks that share a rule share
// the routine.
#include "bankslip/bank_rules.h"

#include "bankslip/check_digits.h"
#include "bankslip/collection_files.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

// Turns a title into its bank's check digit, bar code free field and printed slip texts. A caller
// finds a row of kBancos by number or class name and calls through its pointers. The number lookup
// builds a class name and goes through the name lookup. The digit, field and text routines keep no
// state and recompute what they need from the title, so they can run in any order. F brings the
// parts to fixed widths, which is what makes the free fields add up to 25 characters. Remittance
// and return calls pass through two gates that throw for banks without such files.
std::string F(const std::string& texto, int largura) { return AjustaDigitos(texto, largura); }
// Fitted to `largura`, or to its own length when longer.
std::string FAteTamanho(const std::string& texto, int largura) {
  // The trimmed text only sets the width; the text itself goes to F as it came. With `largura` 7,
  // a 9-character code is fitted to 9 and a 5-character code to 7, so a long code is never cut to
  // the minimum.
  return F(texto, std::max(largura, Length(Trim(texto))));
}
// The plain modulo 11 digit shared by many banks: upper weight 9, and `false` asks for the
// finished digit where DigitoP asks for the raw remainder with `true`.
std::string Mod11(const std::string& digitos) { return CalcularModulo11(digitos, 9, false); }
// Raw remainder of weights 2 to 7: 1 gives "P", above 1 gives 11 minus it, 0 gives "0".
std::string DigitoP(const std::string& digitos) {
  int r = std::stoi(CalcularModulo11(digitos, 7, true));
  // Remainder 1 would give 11 - 1 = 10, which is two characters, hence the letter; remainder 4
  // gives "7". The free fields of the banks that use this digit leave it out, so "P" appears in
  // the printed number and not in the bar code.
  if (r == 1) return "P";
  return r == 0 ? "0" : std::to_string(11 - r);
}
// Returns a reference into the title, so the result must not outlive `t`.
const TbkContaBancaria& Conta(const TbkTitulo& t) { return t.Cedente.ContaBancaria; }
std::string Agencia(const TbkTitulo& t, int largura) { return F(Conta(t).CodigoAgencia, largura); }
// Routines that assign this result always replace the caller's text, even with an empty one.
// UsoAjustadoSeHouver is the variant that leaves the caller's value in place.
std::string Usado(const std::string& uso_banco) { return Trim(uso_banco); }
// The bank's use fitted to 7 digits when it holds something; else the caller's.
void UsoAjustadoSeHouver(const TbkTitulo& t, TTextosBoleto& x) {
  // A value made of spaces alone counts as empty here, so it does not overwrite the caller's text.
  if (!Trim(Conta(t).UsoBanco).empty()) x.UsoBanco = F(Conta(t).UsoBanco, 7);
}
// Used for printed codes that are filled with blanks, where F would fit them as digits.
std::string EsquerdaBrancos(const std::string& texto, int largura) {
  return FormatarTexto(texto, largura, true, " ");
}

// ---- 237 and its correspondents ------------------------------------------------

// The year of the number for correspondent 422: the title's own (its document
// date, else its due date), so that a reprint gives the same digits.
std::string Ano237(const TbkTitulo& t) {
  // A date of 0 means "not set". The document date comes first, and changing this order would
  // change the number and digits of titles already printed.
  TDateTime data = t.DataDocumento != 0 ? t.DataDocumento : t.DataVencimento;
  // With neither date there is no stable year to use, so the title is refused. Digito237,
  // CampoLivre237 and Boleto237 all reach this point through Numero422 when the correspondent is
  // 422.
  if (data == 0)
    throw Exception("O título do banco 237 com correspondente 422 precisa da data do documento "
                    "ou do vencimento para o ano do nosso número");
  // The year 2007 gives 2007 % 100 = 7, a single digit; the fit to 2 keeps the width that
  // Numero422 counts on.
  return F(std::to_string(YearOf(data) % 100), 2);
}
// Two year digits, eight number digits and one check digit make 11 characters, the same width as
// the ordinary number, so it can take that number's place in the free field. The check digit
// covers the eight digits only, not the year.
std::string Numero422(const TbkTitulo& t) {
  std::string n8 = F(t.NossoNumero, 8);
  return Ano237(t) + n8 + CalcularModulo11Alternativo(n8, 9, false);
}
// The correspondent decides what the digit covers, but the input is 13 characters in each case: 2
// + 2 + 9 for 320, and 2 + 11 for 422 and for the rest.
std::string Digito237(const TbkTitulo& t) {
  const std::string& corr = Conta(t).BancoCorrespondente;
  std::string entrada;
  if (corr == "320")
    entrada = F(t.Carteira, 2) + F(Conta(t).CodigoAgenciaCorrespondente, 2) + F(t.NossoNumero, 9);
  else if (corr == "422")
    entrada = F(t.Carteira, 2) + Numero422(t);
  else
    entrada = F(t.Carteira, 2) + F(t.NossoNumero, 11);
  return DigitoP(entrada);
}
// The layout is 4 + 2 + 11 + 7 + 1 = 25 in each branch. Correspondent 422 changes the 11-character
// number, while 229 and 707 put the beneficiary code where the account number otherwise stands.
std::string CampoLivre237(const TbkTitulo& t) {
  const std::string& corr = Conta(t).BancoCorrespondente;
  std::string inicio = Agencia(t, 4) + F(t.Carteira, 2);
  if (corr == "422") return inicio + Numero422(t) + F(Conta(t).NumeroConta, 7) + "0";
  if (corr == "229" || corr == "707") return inicio + F(t.NossoNumero, 11) + F(t.Cedente.CodigoCedente, 7) + "0";
  return inicio + F(t.NossoNumero, 11) + F(Conta(t).NumeroConta, 7) + "0";
}
// Three layouts share the agency text and the document kind. They differ in the width of the
// carteira, in how the number is grouped and in what happens to the bank's use.
void Boleto237(const TbkTitulo& t, TTextosBoleto& x) {
  const TbkContaBancaria& c = Conta(t);
  x.AgenciaCodigoCedente = Agencia(t, 4) + "-" + c.DigitoAgencia + "/" + FAteTamanho(t.Cedente.CodigoCedente, 7) +
                           "-" + t.Cedente.DigitoCodigoCedente;
  x.EspecieDocumento = "DM";
  // The three-part number needs both conditions: no correspondent at all and the rule flag equal
  // to 1. A title with a correspondent falls through to the later branches whatever its flag says.
  if (c.BancoCorrespondente.empty() && c.NossoNumeroRegraPadrao == 1) {
    x.NossoNumero = F(t.Carteira, 3) + "/" + F(Copy(t.NossoNumero, 1, 4), 4) + "/" + F(t.NossoNumero, 7) + "-" +
                    Digito237(t);
    x.Carteira = F(t.Carteira, 3);
    UsoAjustadoSeHouver(t, x);
  } else if (c.BancoCorrespondente == "422") {
    // The printed number is the bar code's: the 8-digit number and its digit.
    x.NossoNumero = F(t.Carteira, 2) + "/" + Numero422(t) + "-" + Digito237(t);
    x.Carteira = F(t.Carteira, 2);
    // The fixed text stands in only when the account's own value is blank after trimming.
    x.UsoBanco = Usado(c.UsoBanco).empty() ? "CIP130" : Usado(c.UsoBanco);
  } else {
    x.NossoNumero = F(t.Carteira, 2) + "/" + F(t.NossoNumero, 11) + "-" + Digito237(t);
    x.Carteira = F(t.Carteira, 2);
    // Copied as it is, without trimming, so an empty value clears the caller's text; the first
    // branch would have kept it.
    x.UsoBanco = c.UsoBanco;
  }
}

// ---- 001 -------------------------------------------------------------------------

bool Convenio7(const TbkTitulo& t) { return Length(t.Cedente.CodigoConvenio) == 7; }
std::string Numero001(const TbkTitulo& t) { return F(t.NossoNumero, Convenio7(t) ? 17 : 11); }
std::string Digito001(const TbkTitulo& t) { return Mod11(Numero001(t)); }
// Both layouts come to 25: 6 + 17 + 2 with a seven-digit agreement, 11 + 4 + 8 + 2 otherwise. In
// the first one the agency and the beneficiary code have no place.
std::string CampoLivre001(const TbkTitulo& t) {
  if (Convenio7(t)) return "000000" + F(t.NossoNumero, 17) + F(t.Carteira, 2);
  return F(t.NossoNumero, 11) + Agencia(t, 4) + F(t.Cedente.CodigoCedente, 8) + F(t.Carteira, 2);
}
void Boleto001(const TbkTitulo& t, TTextosBoleto& x) {
  x.AgenciaCodigoCedente = Agencia(t, 4) + "-" + Conta(t).DigitoAgencia + "/" + F(t.Cedente.CodigoCedente, 8) +
                           "-" + t.Cedente.DigitoCodigoCedente;
  // The flag affects only the printed text; the digit routine in the table returns the digit
  // regardless.
  x.NossoNumero = Numero001(t) + (Conta(t).ImprimirDigitoBoleto == 1 ? "-" + Digito001(t) : "");
  x.Carteira = F(t.Carteira, 2);
  x.EspecieDocumento = "DM";
  x.UsoBanco = Usado(Conta(t).UsoBanco);
}

// ---- 004 -------------------------------------------------------------------------

std::string Digito004(const TbkTitulo& t) { return Mod11(F(t.NossoNumero, 7)); }
// Widths 4 + 7 + 1 + 7 + 1 + 2 + 3 = 25. The number is followed by its own check digit, taken over
// the same 7-digit fit that is placed here.
std::string CampoLivre004(const TbkTitulo& t) {
  return Agencia(t, 4) + F(Conta(t).NumeroConta, 7) + F(Conta(t).DigitoConta, 1) + F(t.NossoNumero, 7) +
         F(Digito004(t), 1) + F(t.Carteira, 2) + "000";
}
void Boleto004(const TbkTitulo& t, TTextosBoleto& x) {
  x.AgenciaCodigoCedente = Agencia(t, 4) + "-" + Conta(t).DigitoAgencia + "/" + F(t.Cedente.CodigoCedente, 7) +
                           "-" + t.Cedente.DigitoCodigoCedente;
  x.NossoNumero = F(t.NossoNumero, 7) + "-" + Digito004(t);
  x.Carteira = F(t.Carteira, 2);
  x.EspecieDocumento = "DM";
  x.UsoBanco = Usado(Conta(t).UsoBanco);
}

// ---- 021 -------------------------------------------------------------------------

std::string Digito021(const TbkTitulo& t) {
  std::string n8 = F(t.NossoNumero, 8);
  std::string primeiro = Mod11(n8);
  return primeiro + CalcularModulo11(n8 + primeiro, 10, false);
}
// The two ASBACE digits of the 23 characters of the key.
std::string CalcularDuploDigitoASBACE(const std::string& chave) {
  int soma = 0;
  int fator = 2;
  // Walks from the right, so the last character gets weight 2, the one before it 1, and so on
  // alternately.
  for (auto it = chave.rbegin(); it != chave.rend(); ++it) {
    int produto = ValorDigito(*it) * fator;
    // A two-digit product is reduced to the sum of its digits: 7 * 2 = 14 counts as 5, and 9 * 2 =
    // 18 counts as 9.
    soma += produto > 9 ? produto - 9 : produto;
    fator = fator == 2 ? 1 : 2;
  }
  // The first digit completes the sum to a multiple of 10: 47 gives 3. A sum such as 40 must give
  // 0, since 10 - 0 would be two characters.
  int primeiro = soma % 10 == 0 ? 0 : 10 - soma % 10;
  int r = std::stoi(CalcularModulo11(chave + std::to_string(primeiro), 7, true));
  // Remainder 1 would need a second digit of 10. The first digit is raised instead, with 9
  // wrapping to 0, and the remainder is taken again because that digit is part of its input.
  while (r == 1) {
    primeiro = (primeiro + 1) % 10;
    r = std::stoi(CalcularModulo11(chave + std::to_string(primeiro), 7, true));
  }
  // By now the remainder is 0 or at least 2, so the second digit fits one character: 0 stays 0 and
  // 5 gives 6.
  return std::to_string(primeiro) + std::to_string(r > 1 ? 11 - r : 0);
}
std::string CampoLivre021(const TbkTitulo& t) {
  // The key is 8 + 11 + 1 + 3 = 23 characters, and the two digits bring it to 25. The account is
  // cut to its first 11 characters before its digit is appended, and the joined text is then
  // fitted to 11.
  std::string chave = F(t.NossoNumero, 8) + F(Copy(Conta(t).NumeroConta, 1, 11) + Conta(t).DigitoConta, 11) + "4" +
                      "021";
  return chave + CalcularDuploDigitoASBACE(chave);
}
void Boleto021(const TbkTitulo& t, TTextosBoleto& x) {
  x.AgenciaCodigoCedente = Agencia(t, 4) + "/" + F(t.Cedente.CodigoCedente, 11) + "-" + t.Cedente.DigitoCodigoCedente;
  x.NossoNumero = F(t.NossoNumero, 8) + "-" + Digito021(t);
  x.Carteira = F(t.Carteira, 2);
  x.EspecieDocumento = "DM";
  x.UsoBanco = Usado(Conta(t).UsoBanco);
}

// ---- 033 -------------------------------------------------------------------------

bool Numero033Longo(const TbkTitulo& t) { return Length(t.NossoNumero) > 7; }
std::string Digito033(const TbkTitulo& t) { return Mod11(F(t.NossoNumero, Numero033Longo(t) ? 12 : 7)); }
std::string CampoLivre033(const TbkTitulo& t) {
  // A short number gets five zeros in front, 5 + 7 = 12, so both cases fill the same space and the
  // field is 1 + 7 + 12 + 1 + 1 + 3 = 25.
  std::string numero = Numero033Longo(t) ? F(t.NossoNumero, 12) : "00000" + F(t.NossoNumero, 7);
  return "9" + F(t.Cedente.CodigoCedente, 7) + numero + Digito033(t) + "0" + F(t.Carteira, 3);
}
void Boleto033(const TbkTitulo& t, TTextosBoleto& x) {
  const std::string& cedente = t.Cedente.CodigoCedente;
  // A code longer than 7 characters is printed at 9, although the free field holds it at 7 in
  // either case.
  x.AgenciaCodigoCedente = Agencia(t, 4) + "/" + F(cedente, Length(cedente) > 7 ? 9 : 7);
  x.NossoNumero = F(t.NossoNumero, Numero033Longo(t) ? 12 : 7) + "-" + Digito033(t);
  x.Carteira = F(t.Carteira, 3);
  x.EspecieDocumento = "DM";
  x.UsoBanco = Usado(Conta(t).UsoBanco);
}

// ---- 094 -------------------------------------------------------------------------

std::string Digito094(const TbkTitulo& t) { return DigitoP(F(t.Carteira, 2) + F(t.NossoNumero, 10)); }
// Widths 12 + 10 + 2 + 1 = 25. The check digit is left out, and so is the agency.
std::string CampoLivre094(const TbkTitulo& t) {
  return F(t.Cedente.CodigoCedente, 12) + F(t.NossoNumero, 10) + F(t.Carteira, 2) + "3";
}
void Boleto094(const TbkTitulo& t, TTextosBoleto& x) {
  x.AgenciaCodigoCedente = Agencia(t, 4) + "-" + Conta(t).DigitoAgencia + "/" +
                           FAteTamanho(t.Cedente.CodigoCedente, 7) + "-" + t.Cedente.DigitoCodigoCedente;
  x.NossoNumero = F(Copy(t.NossoNumero, 1, 10), 10) + "-" + Digito094(t);
  x.Carteira = F(t.Carteira, 2);
  x.EspecieDocumento = "DM";
  UsoAjustadoSeHouver(t, x);
}

// ---- 104 -------------------------------------------------------------------------

std::string Digito104(const TbkTitulo& t) { return Mod11(F(t.NossoNumero, 17)); }
// Picks between the 7-digit and 6-digit beneficiary code. The free field and the printed text both
// take it from here so that they show the same code.
std::string Cedente104(const TbkTitulo& t) {
  return t.Cedente.Cedente7posicoes ? F(t.Cedente.CodigoCedente, 7) : F(t.Cedente.CodigoCedente, 6);
}
std::string CampoLivre104(const TbkTitulo& t) {
  std::string n = F(t.NossoNumero, 17);
  // The code's place in the field is always 7 characters: either the 7-digit code alone, or the
  // 6-digit code followed by its digit.
  std::string cedente = t.Cedente.Cedente7posicoes ? Cedente104(t) : Cedente104(t) + F(t.Cedente.DigitoCodigoCedente, 1);
  // Regroups the 17 digits of the number. For example, 14111222345678901 becomes 111, 1, 222, 4,
  // 345678901: digits 3 to 5, the first, 6 to 8, the second, then the last nine. The positions
  // hold only for a number already fitted to 17.
  std::string campo = cedente + n.substr(2, 3) + n.substr(0, 1) + n.substr(5, 3) + n.substr(1, 1) + n.substr(8, 9);
  // The last digit covers the 24 characters before it, so it has to be computed after the
  // regrouping.
  return campo + Mod11(campo);
}
std::string Especie104(TEspecieDocumento especie) {
  switch (especie) {
    case edApoliceSeguro: return "AP";
    case edCheque: return "CH";
    case edDuplicataMercantil: return "DM";
    case edDuplicataMercantialIndicacao: return "DMI";
    case edDuplicataRural: return "DR";
    case edDuplicataServico: return "DS";
    case edDuplicataServicoIndicacao: return "DSI";
    case edFatura: return "FAT";
    case edLetraCambio: return "LC";
    case edMensalidadeEscolar: return "ME";
    case edNotaCreditoComercial: return "NCC";
    case edNotaCreditoExportacao: return "NCE";
    case edNotaCreditoIndustrial: return "NCI";
    case edNotaCreditoRural: return "NCR";
    case edNotaDebito: return "ND";
    case edNotaPromissoria: return "NP";
    case edNotaPromissoriaRural: return "NPR";
    case edNotaSeguro: return "NS";
    case edParcelaConsorcio: return "PC";
    case edRecibo: return "RC";
    case edTriplicataMercantil: return "TM";
    case edTriplicataServico: return "TS";
    // A kind with no abbreviation gives an empty text, and Boleto104 stores that over the caller's
    // value.
    default: return "";
  }
}
void Boleto104(const TbkTitulo& t, TTextosBoleto& x) {
  x.AgenciaCodigoCedente = Agencia(t, 4) + "/" + Cedente104(t) + "-" + t.Cedente.DigitoCodigoCedente;
  x.NossoNumero = F(t.NossoNumero, 17) + "-" + Digito104(t);
  x.Carteira = EsquerdaBrancos(t.Carteira, 2);
  x.EspecieDocumento = Especie104(t.EspecieDocumento);
  x.UsoBanco = Usado(Conta(t).UsoBanco);
}

// ---- 212, 224, 246, 604, 643, 707 ------------------------------------------------

std::string DigitoAgenciaCarteira(const TbkTitulo& t) {
  return CalcularModulo10(Agencia(t, 4) + F(t.Carteira, 3) + F(t.NossoNumero, 10));
}
// Widths 4 + 3 + 7 + 10 + 1 = 25. The banks of this section share this layout and differ only in
// their printed texts.
std::string CampoLivreAgenciaCarteira(const TbkTitulo& t) {
  return Agencia(t, 4) + F(t.Carteira, 3) + F(t.Cedente.CodigoConvenio, 7) + F(t.NossoNumero, 10) +
         DigitoAgenciaCarteira(t);
}
// The printed number of these banks: agency, carteira and number with its digit.
std::string NumeroAgenciaCarteira(const TbkTitulo& t, const std::string& agencia, const std::string& hifen) {
  return agencia + "/" + F(t.Carteira, 3) + "/" + F(t.NossoNumero, 10) + hifen + DigitoAgenciaCarteira(t);
}
void Boleto212(const TbkTitulo& t, TTextosBoleto& x) {
  x.AgenciaCodigoCedente = Agencia(t, 5) + "/" + F(t.Cedente.CodigoCedente, 8) + t.Cedente.DigitoCodigoCedente;
  // Here the agency is four digits plus its check digit, while the text above fits the agency code
  // alone to 5. Bank 246 prints through this routine too.
  x.NossoNumero = NumeroAgenciaCarteira(t, Agencia(t, 4) + F(Conta(t).DigitoAgencia, 1), "-");
  x.Carteira = F(t.Carteira, 3);
  x.EspecieDocumento = "DM";
  x.UsoBanco = Usado(Conta(t).UsoBanco);
}
void Boleto224(const TbkTitulo& t, TTextosBoleto& x) {
  x.AgenciaCodigoCedente = Agencia(t, 4) + "/" + F(t.Cedente.CodigoCedente, 9) + t.Cedente.DigitoCodigoCedente;
  x.NossoNumero = NumeroAgenciaCarteira(t, Agencia(t, 4), "-");
  x.Carteira = F(t.Carteira, 3);
  x.EspecieDocumento = "DM";
  x.UsoBanco = Conta(t).UsoBanco;
}
void Boleto604(const TbkTitulo& t, TTextosBoleto& x) {
  // Both check digits are fitted to one character, so the two sides of the slash keep fixed widths
  // of 5 and 9.
  x.AgenciaCodigoCedente = Agencia(t, 4) + F(Conta(t).DigitoAgencia, 1) + "/" + F(t.Cedente.CodigoCedente, 8) +
                           F(t.Cedente.DigitoCodigoCedente, 1);
  x.NossoNumero = NumeroAgenciaCarteira(t, Agencia(t, 4) + F(Conta(t).DigitoAgencia, 1), "-");
  x.Carteira = F(t.Carteira, 3);
  x.EspecieDocumento = "DM";
  x.UsoBanco = Usado(Conta(t).UsoBanco);
}
void Boleto643(const TbkTitulo& t, TTextosBoleto& x) {
  x.AgenciaCodigoCedente = Agencia(t, 4) + "/" + F(t.Cedente.CodigoCedente, 7);
  // The empty separator puts the check digit directly after the number, unlike the other users of
  // this helper.
  x.NossoNumero = NumeroAgenciaCarteira(t, Agencia(t, 4), "");
  x.Carteira = F(t.Carteira, 3);
  x.EspecieDocumento = "DM";
  x.UsoBanco = Conta(t).UsoBanco;
}
void Boleto707(const TbkTitulo& t, TTextosBoleto& x) {
  x.AgenciaCodigoCedente = Agencia(t, 4) + "-" + Conta(t).DigitoAgencia + "/" + F(t.Cedente.CodigoCedente, 7) +
                           "-" + t.Cedente.DigitoCodigoCedente;
  // The agency digit is appended as stored; an empty one adds nothing and shortens the text.
  x.NossoNumero = NumeroAgenciaCarteira(t, Agencia(t, 4) + Conta(t).DigitoAgencia, "-");
  x.Carteira = F(t.Carteira, 3);
  x.EspecieDocumento = "DM";
  x.UsoBanco = Conta(t).UsoBanco;
}

// ---- 275, 356 --------------------------------------------------------------------

std::string DigitoReal(const TbkTitulo& t) {
  return CalcularModulo10(F(t.NossoNumero, 15) + Agencia(t, 4) + F(Conta(t).NumeroConta, 7));
}
// Widths 4 + 7 + 1 + 13 = 25. The single digit in the middle is the account's own, not the
// number's.
std::string CampoLivre275(const TbkTitulo& t) {
  return Agencia(t, 4) + F(Conta(t).NumeroConta, 7) + F(Conta(t).DigitoConta, 1) + F(t.NossoNumero, 13);
}
void Boleto275(const TbkTitulo& t, TTextosBoleto& x) {
  x.AgenciaCodigoCedente = Agencia(t, 4) + "/" + F(Conta(t).NumeroConta, 7) + "-" + Conta(t).DigitoConta;
  x.NossoNumero = F(t.NossoNumero, 15) + "-" + DigitoReal(t);
  x.Carteira = F(t.Carteira, 1);
  // Deliberately empty: it clears whatever document kind the caller had put there.
  x.EspecieDocumento = "";
  x.UsoBanco = Usado(Conta(t).UsoBanco);
}
// The digit between the account and the number covers the number first and then agency and
// account, an order different from the one in which they are placed. The total is 11 + 1 + 13 =
// 25.
std::string CampoLivre356(const TbkTitulo& t) {
  std::string agencia_conta = Agencia(t, 4) + F(Conta(t).NumeroConta, 7);
  return agencia_conta + CalcularModulo10(F(t.NossoNumero, 13) + agencia_conta) + F(t.NossoNumero, 13);
}
void Boleto356(const TbkTitulo& t, TTextosBoleto& x) {
  std::string conta = F(Conta(t).NumeroConta, 7);
  // The digit printed after the account depends on the title's number as well, so it can differ
  // from one slip to the next for the same account. The number itself is printed without a digit.
  x.AgenciaCodigoCedente =
      Agencia(t, 4) + "/" + conta + "-" + CalcularModulo10(F(t.NossoNumero, 7) + Agencia(t, 4) + conta);
  x.NossoNumero = F(t.NossoNumero, 7);
  x.Carteira = F(t.Carteira, 2);
  x.EspecieDocumento = "DM";
  x.UsoBanco = Usado(Conta(t).UsoBanco);
}

// ---- 329, 457 --------------------------------------------------------------------

std::string Digito329(const TbkTitulo& t) { return DigitoP(F(t.Carteira, 2) + F(t.NossoNumero, 11)); }
// Widths 4 + 2 + 11 + 7 + 1 = 25, the ordinary layout of 237. Banks 329 and 457 share it together
// with the digit and differ in their printed texts.
std::string CampoLivre329(const TbkTitulo& t) {
  return Agencia(t, 4) + F(t.Carteira, 2) + F(t.NossoNumero, 11) + F(Conta(t).NumeroConta, 7) + "0";
}
void Boleto329(const TbkTitulo& t, TTextosBoleto& x) {
  x.AgenciaCodigoCedente =
      Agencia(t, 4) + "/" + FAteTamanho(t.Cedente.CodigoCedente, 7) + "-" + t.Cedente.DigitoCodigoCedente;
  x.NossoNumero = F(Copy(t.NossoNumero, 1, 11), 11) + "-" + Digito329(t);
  x.Carteira = F(t.Carteira, 3);
  x.EspecieDocumento = "DM";
  UsoAjustadoSeHouver(t, x);
}
void Boleto457(const TbkTitulo& t, TTextosBoleto& x) {
  x.AgenciaCodigoCedente = Agencia(t, 4) + "-" + Conta(t).DigitoAgencia + "/" +
                           FAteTamanho(t.Cedente.CodigoCedente, 7) + "-" + t.Cedente.DigitoCodigoCedente;
  x.NossoNumero = F(t.Carteira, 2) + "/" + F(t.NossoNumero, 11) + "-" + Digito329(t);
  x.Carteira = F(t.Carteira, 2);
  x.EspecieDocumento = "DM";
  x.UsoBanco = Conta(t).UsoBanco;
}

// ---- 341 -------------------------------------------------------------------------

std::string Digito341(const TbkTitulo& t) {
  return CalcularModulo10(Agencia(t, 4) + F(Conta(t).NumeroConta, 5) + F(t.Carteira, 3) + F(t.NossoNumero, 8));
}
std::string CampoLivre341(const TbkTitulo& t) {
  std::string agencia_conta = Agencia(t, 4) + F(Conta(t).NumeroConta, 5);
  // Two separate check digits: the first closes carteira and number, the second closes agency and
  // account. The total is 3 + 8 + 1 + 9 + 1 + 3 = 25.
  return F(t.Carteira, 3) + F(t.NossoNumero, 8) + Digito341(t) + agencia_conta + CalcularModulo10(agencia_conta) +
         "000";
}
void Boleto341(const TbkTitulo& t, TTextosBoleto& x) {
  x.AgenciaCodigoCedente = Agencia(t, 4) + "/" + F(t.Cedente.CodigoCedente, 5) + "-" + t.Cedente.DigitoCodigoCedente;
  x.NossoNumero = F(t.Carteira, 3) + "/" + F(t.NossoNumero, 8) + "-" + Digito341(t);
  x.Carteira = F(t.Carteira, 3);
  x.EspecieDocumento = "DM";
  x.UsoBanco = Usado(Conta(t).UsoBanco);
}

// ---- 347 -------------------------------------------------------------------------

std::string Digito347(const TbkTitulo& t) { return Mod11(F(t.Carteira, 2) + F(t.NossoNumero, 6)); }
// This digit ties the 13-digit number to agency and beneficiary. The free field and the slip both
// show it, whereas Digito347 is the digit of carteira and number that the table offers.
std::string DigitoAgenciaCedente347(const TbkTitulo& t) {
  return CalcularModulo10(F(t.NossoNumero, 13) + Agencia(t, 4) + F(t.Cedente.CodigoCedente, 7));
}
std::string CampoLivre347(const TbkTitulo& t) {
  return Agencia(t, 4) + F(t.Cedente.CodigoCedente, 7) + DigitoAgenciaCedente347(t) + F(t.NossoNumero, 13);
}
void Boleto347(const TbkTitulo& t, TTextosBoleto& x) {
  x.AgenciaCodigoCedente =
      Agencia(t, 4) + "." + F(t.Cedente.CodigoCedente, 7) + "." + DigitoAgenciaCedente347(t);
  x.NossoNumero = F(t.NossoNumero, 13);
  x.Carteira = EsquerdaBrancos(t.Carteira, 2);
  // This bank prints numeric codes in place of abbreviations. Goods and services each share one
  // code with their "indicação" variant, and a kind not listed clears the text.
  switch (t.EspecieDocumento) {
    case edDuplicataMercantil: case edDuplicataMercantialIndicacao: x.EspecieDocumento = "01"; break;
    case edDuplicataServico: case edDuplicataServicoIndicacao: x.EspecieDocumento = "08"; break;
    case edNotaSeguro: x.EspecieDocumento = "03"; break;
    case edRecibo: x.EspecieDocumento = "05"; break;
    default: x.EspecieDocumento = ""; break;
  }
  x.UsoBanco = Usado(Conta(t).UsoBanco);
}

// ---- 399 -------------------------------------------------------------------------

std::string Digito399(const TbkTitulo& t) {
  // Registered titles use upper weight 7 over the number fitted to 10. Others use the plain modulo
  // 11 over the number exactly as stored.
  if (t.CobrancaRegistrada != 0) return CalcularModulo11(F(t.NossoNumero, 10), 7, false);
  return Mod11(t.NossoNumero);
}
// Account and its digit: 5 + 2 digits, or 6 + 1 with correspondent 637.
std::string Conta399(const TbkTitulo& t, const std::string& separador) {
  const TbkContaBancaria& c = Conta(t);
  // With "-", account 12345 and digit 67 print as 12345-67; with an empty separator they form the
  // seven characters of the free field.
  if (c.BancoCorrespondente != "637") return F(c.NumeroConta, 5) + separador + F(c.DigitoConta, 2);
  // For correspondent 637 the length of the digit decides the split: one character leaves six for
  // the account, 123456 and 7 giving 1234567. Otherwise the account goes back to five.
  if (Length(c.DigitoConta) == 1) return F(c.NumeroConta, 6) + separador + c.DigitoConta;
  return F(c.NumeroConta, 5) + separador + (separador.empty() ? c.DigitoConta : F(c.DigitoConta, 2));
}
std::string CampoLivre399(const TbkTitulo& t) {
  if (t.CobrancaRegistrada != 0) {
    std::string n10 = F(t.NossoNumero, 10);
    // Registered layout: 10 + 1 + 4 + 7 + 3 = 25, where the 7 is account and digit from Conta399
    // without a separator.
    return n10 + CalcularModulo11(n10, 7, false) + Agencia(t, 4) + Conta399(t, "") + "001";
  }
  // Unregistered layout: 7 + 13 + 4 + 1 = 25. The last three characters of the number are dropped
  // before the fit, so a 16-character number contributes its first 13.
  return F(t.Cedente.CodigoCedente, 7) + F(Copy(t.NossoNumero, 1, Length(t.NossoNumero) - 3), 13) +
         F(t.DataJuliana, 4) + "2";
}
void Boleto399(const TbkTitulo& t, TTextosBoleto& x) {
  x.EspecieDocumento = "";
  // Only a flag of exactly 1 fills in the other texts. For the rest, just the document kind is
  // cleared and the caller's values stay; the carteira is the caller's in both cases.
  if (t.CobrancaRegistrada != 1) return;
  x.AgenciaCodigoCedente = Agencia(t, 4) + "/" + Conta399(t, "-");
  x.NossoNumero = F(t.NossoNumero, 10) + "-" + Digito399(t);
  x.UsoBanco = Usado(Conta(t).UsoBanco);
}

// ---- 409 -------------------------------------------------------------------------

std::string Digito409(const TbkTitulo& t) { return Mod11(F(t.NossoNumero, 10)); }
// A second digit over "1", the ten digits and their first digit, 12 characters in all. The leading
// 1 is also what the slip prints before the number.
std::string SuperDigito409(const TbkTitulo& t) { return Mod11("1" + F(t.NossoNumero, 10) + Digito409(t)); }
std::string CampoLivre409(const TbkTitulo& t) {
  // The due date is part of the field, 5 March 2024 giving 240305, so a changed due date changes
  // the bar code. Widths: 2 + 6 + 4 + 1 + 10 + 1 + 1 = 25.
  return "04" + FormatDateTime("yymmdd", t.DataVencimento) + Agencia(t, 4) + F(Conta(t).DigitoAgencia, 1) +
         F(t.NossoNumero, 10) + Digito409(t) + SuperDigito409(t);
}
void Boleto409(const TbkTitulo& t, TTextosBoleto& x) {
  x.AgenciaCodigoCedente = FormatarTexto(Conta(t).CodigoAgencia, 4, false, " ") + "-" + F(Conta(t).DigitoAgencia, 1) +
                           "/" + F(t.Cedente.CodigoCedente, 6) + "-" + F(t.Cedente.DigitoCodigoCedente, 1);
  x.NossoNumero = "1/" + F(t.NossoNumero, 10) + Digito409(t) + "/" + SuperDigito409(t);
  x.Carteira = EsquerdaBrancos(t.Carteira, 3);
  x.EspecieDocumento = "DM";
  x.UsoBanco = Usado(Conta(t).UsoBanco);
}

// ---- 422 -------------------------------------------------------------------------

std::string Digito422(const TbkTitulo& t) { return CalcularModulo11Alternativo(F(t.NossoNumero, 8), 9, false); }
// Widths 1 + 5 + 8 + 1 + 8 + 1 + 1 = 25. The agency takes five digits here, as on the slip.
std::string CampoLivre422(const TbkTitulo& t) {
  return "7" + Agencia(t, 5) + F(Conta(t).NumeroConta, 8) + F(t.Cedente.DigitoCodigoCedente, 1) +
         F(t.NossoNumero, 8) + Digito422(t) + "2";
}
void Boleto422(const TbkTitulo& t, TTextosBoleto& x) {
  x.AgenciaCodigoCedente = Agencia(t, 5) + "/" + F(t.Cedente.CodigoCedente, 8) + "-" +
                           F(t.Cedente.DigitoCodigoCedente, 1);
  x.NossoNumero = F(t.NossoNumero, 8) + "-" + Digito422(t);
  x.Carteira = F(t.Carteira, 2);
  x.EspecieDocumento = "DM";
  x.UsoBanco = Usado(Conta(t).UsoBanco);
}

// ---- 453 -------------------------------------------------------------------------

std::string Contrato453(const TbkTitulo& t) {
  return F(Conta(t).TipoContrato, 2) + F(Conta(t).NumeroContrato, 7) + F(Conta(t).DigitoContrato, 1);
}
std::string Digito453(const TbkTitulo& t) {
  int r = std::stoi(CalcularDigitoPesos1973(Agencia(t, 4) + Contrato453(t) + F(t.NossoNumero, 7)));
  // The weighted routine returns a remainder, which is turned into its complement to 10: 3 gives
  // 7. Zero is kept apart because 10 - 0 would be two characters.
  return std::to_string(r == 0 ? 0 : 10 - r);
}
std::string CampoLivre453(const TbkTitulo& t) {
  // The agency has only three places here, while Digito453 covers it at four. Widths: 1 + 3 + 10 +
  // 7 + 1 + 3 = 25.
  return "0" + Agencia(t, 3) + Contrato453(t) + F(t.NossoNumero, 7) + Digito453(t) + "000";
}
void Boleto453(const TbkTitulo& t, TTextosBoleto& x) {
  x.AgenciaCodigoCedente = Agencia(t, 4) + " " + F(Conta(t).TipoConta, 2) + "." + F(Conta(t).NumeroConta, 7) + "-" +
                           Conta(t).DigitoConta;
  x.NossoNumero = F(t.NossoNumero, 7) + "-" + Digito453(t);
  // A fixed text; the title's own carteira is not printed.
  x.Carteira = "CV";
  x.EspecieDocumento = "DM";
  x.UsoBanco = F(Conta(t).UsoBanco, 10);
}

// ---- 479 -------------------------------------------------------------------------

std::string Digito479(const TbkTitulo& t) { return Mod11(F(t.NossoNumero, 8)); }
// Widths 9 + 14 + 1 + 1 = 25. The number is placed at 14 characters, but its digit is computed
// over a fit to 8.
std::string CampoLivre479(const TbkTitulo& t) {
  return F(t.Cedente.CodigoCedente, 9) + F(t.NossoNumero, 14) + Digito479(t) + "8";
}
void Boleto479(const TbkTitulo& t, TTextosBoleto& x) {
  // Agency and code are printed as stored, with no fit, so their widths follow the data.
  x.AgenciaCodigoCedente = Conta(t).CodigoAgencia + "/" + t.Cedente.CodigoCedente;
  x.NossoNumero = FormatarTexto(t.NossoNumero, 14, false, " ") + "-" + Digito479(t);
  x.Carteira = EsquerdaBrancos(t.Carteira, 3);
  x.EspecieDocumento = "DM";
  x.UsoBanco = Usado(Conta(t).UsoBanco);
}

// ---- 653 -------------------------------------------------------------------------

std::string Digito653(const TbkTitulo& t) { return CalcularModulo10(F(t.NossoNumero, 8)); }
// Widths 5 + 8 + 8 + 4 = 25. It uses the company code at the bank, not the beneficiary code the
// slip prints, and neither the field nor the slip carries the number's check digit.
std::string CampoLivre653(const TbkTitulo& t) {
  return "30000" + F(t.NossoNumero, 8) + F(t.Cedente.CodigoEmpresaBanco, 8) + "0000";
}
void Boleto653(const TbkTitulo& t, TTextosBoleto& x) {
  x.AgenciaCodigoCedente = Agencia(t, 4) + "/" + F(t.Cedente.CodigoCedente, 9) + "-" + t.Cedente.DigitoCodigoCedente;
  x.NossoNumero = F(t.NossoNumero, 8);
  x.Carteira = F(t.Carteira, 3);
  x.EspecieDocumento = "DM";
  x.UsoBanco = Usado(Conta(t).UsoBanco);
}

// ---- 745 -------------------------------------------------------------------------

std::string Digito745(const TbkTitulo& t) { return CalcularModulo11Peso9(F(t.NossoNumero, 11)); }
std::string CampoLivre745(const TbkTitulo& t) {
  // The agreement code is trimmed first so that stray spaces do not take up any of its nine
  // places. Widths: 1 + 3 + 9 + 11 + 1 = 25.
  return "3" + F(t.Carteira, 3) + F(Trim(t.Cedente.CodigoConvenio), 9) + F(t.NossoNumero, 11) + Digito745(t);
}
void Boleto745(const TbkTitulo& t, TTextosBoleto& x) {
  x.AgenciaCodigoCedente = Agencia(t, 4) + "/" + F(Trim(t.Cedente.CodigoConvenio), 9);
  x.NossoNumero = F(t.NossoNumero, 10) + "-" + Digito745(t);
  // Only these two kinds set the text; for others the caller's value remains. The carteira is not
  // set here either.
  if (t.EspecieDocumento == edDuplicataMercantil) x.EspecieDocumento = "DM";
  if (t.EspecieDocumento == edDuplicataMercantialIndicacao) x.EspecieDocumento = "DMI";
  x.UsoBanco = Usado(Conta(t).UsoBanco);
}

// ---- 748 -------------------------------------------------------------------------

// The beneficiary code, or the account number when the code is zero.
std::string Cedente748(const TbkTitulo& t) {
  std::string cedente = F(t.Cedente.CodigoCedente, 5);
  // Compares after the fit, so an empty code and one of zeros are treated alike. The number's
  // digit and the free field must both use this result, or the digit would not match the field.
  return cedente == "00000" ? F(Conta(t).NumeroConta, 5) : cedente;
}
std::string Digito748(const TbkTitulo& t) {
  return Mod11(Agencia(t, 4) + F(Conta(t).PostoAgencia, 2) + Cedente748(t) + F(t.NossoNumero, 8));
}
std::string CampoLivre748(const TbkTitulo& t) {
  // Registered titles start with 1, others with 3. The number and its digit are joined before
  // being fitted to 9. The parts come to 1 + 1 + 9 + 4 + 2 + 5 + 2 = 24.
  std::string campo = std::string(t.CobrancaRegistrada == 1 ? "1" : "3") + F(t.Carteira, 1) +
                      F(t.NossoNumero + Digito748(t), 9) + Agencia(t, 4) + F(Conta(t).PostoAgencia, 2) +
                      Cedente748(t) + "10";
  // The 25th character covers the 24 before it, including the number's own digit, so that digit
  // has to be in place first.
  return campo + Mod11(campo);
}
void Boleto748(const TbkTitulo& t, TTextosBoleto& x) {
  x.AgenciaCodigoCedente = Agencia(t, 4) + "." + Conta(t).PostoAgencia + "." + F(t.Cedente.CodigoCedente, 5);
  // Splits the number after its second character: 24200012 prints as 24/200012 and then the digit.
  x.NossoNumero = F(Copy(t.NossoNumero, 1, 2), 2) + "/" + F(Copy(t.NossoNumero, 3, 6), 6) + "-" + Digito748(t);
  x.Carteira = F(t.Carteira, 3);
  x.EspecieDocumento = "DM";
  UsoAjustadoSeHouver(t, x);
}

// ---- 756 -------------------------------------------------------------------------

// Weights 3, 1, 9, 7 from the left over the 21 digits; modulo 11.
std::string CalcularDigitoPesos3197(const std::string& digitos) {
  static constexpr int kPesos[] = {3, 1, 9, 7};
  int soma = 0;
  // Digits 1234 give 1*3 + 2*1 + 3*9 + 4*7 = 60, remainder 5, digit 6. The weights start from the
  // left, so one extra leading zero would move every weight; the caller must pass fixed widths.
  for (size_t i = 0; i < digitos.size(); ++i) soma += ValorDigito(digitos[i]) * kPesos[i % 4];
  int r = soma % 11;
  // Remainders 0 and 1 would give 11 and 10, so both become 0.
  return std::to_string(r > 1 ? 11 - r : 0);
}
std::string Digito756(const TbkTitulo& t) {
  // The widths 4 + 9 + 1 + 7 give the 21 digits that the weights expect. The beneficiary code is
  // fitted to 9 here, but to 6 in the free field.
  return CalcularDigitoPesos3197(Agencia(t, 4) + F(t.Cedente.CodigoCedente, 9) +
                                 F(t.Cedente.DigitoCodigoCedente, 1) + F(t.NossoNumero, 7));
}
std::string CampoLivre756(const TbkTitulo& t) {
  // Leading zeros are removed before the fit to 6, so a code stored as 000123456 keeps its
  // significant digits. The carteira appears twice, at one and at two digits. With the 3-digit
  // instalment, where 2 becomes 002, the total is 25.
  return F(t.Carteira, 1) + Agencia(t, 4) + F(t.Carteira, 2) + F(RemoverZerosEsquerda(t.Cedente.CodigoCedente), 6) +
         F(t.Cedente.DigitoCodigoCedente, 1) + F(t.NossoNumero, 7) + F(Digito756(t), 1) +
         FormatarTexto(t.Parcela, 3, true, "0");
}
void Boleto756(const TbkTitulo& t, TTextosBoleto& x) {
  x.AgenciaCodigoCedente = Agencia(t, 4) + "/" + F(RemoverZerosEsquerda(t.Cedente.CodigoCedente), 6) +
                           t.Cedente.DigitoCodigoCedente;
  x.NossoNumero = F(t.NossoNumero, 7) + (Conta(t).ImprimirDigitoBoleto == 1 ? "-" + Digito756(t) : "");
  x.Carteira = F(t.Carteira, 1);
  x.EspecieDocumento = "DM";
  x.UsoBanco = Usado(Conta(t).UsoBanco);
}

// The banks in the order they register.
constexpr TbkRegrasBanco kBancos[] = {
    {"707", "DAYCOVAL", DigitoAgenciaCarteira, CampoLivreAgenciaCarteira, Boleto707, true, nullptr, nullptr},
    {"237", "BRADESCO S.A.", Digito237, CampoLivre237, Boleto237, true, nullptr, nullptr},
    {"001", "Banco do Brasil SA", Digito001, CampoLivre001, Boleto001, true, nullptr, nullptr},
    {"004", "BANCO DO NORDESTE", Digito004, CampoLivre004, Boleto004, true, nullptr, nullptr},
    {"275", "Banco Real S.A.", DigitoReal, CampoLivre275, Boleto275, true, nullptr, nullptr},
    {"356", "Banco Real ABN AMRO", DigitoReal, CampoLivre356, Boleto356, true, nullptr, nullptr},
    {"033", "Santander", Digito033, CampoLivre033, Boleto033, true, nullptr, nullptr},
    {"341", "Banco Itaú S.A.", Digito341, CampoLivre341, Boleto341, false, GerarRemessa341, LerRetorno341},
    {"453", "BANCO RURAL", Digito453, CampoLivre453, Boleto453, true, nullptr, nullptr},
    {"422", "Banco Safra", Digito422, CampoLivre422, Boleto422, true, nullptr, nullptr},
    {"399", "HSBC", Digito399, CampoLivre399, Boleto399, true, nullptr, nullptr},
    {"479", "Bank Boston", Digito479, CampoLivre479, Boleto479, true, nullptr, nullptr},
    {"409", "UNIBANCO", Digito409, CampoLivre409, Boleto409, true, nullptr, nullptr},
    {"347", "SUDAMERIS", Digito347, CampoLivre347, Boleto347, true, nullptr, nullptr},
    {"653", "Banco Indusval S. A. - Voiter", Digito653, CampoLivre653, Boleto653, false, GerarRemessa653,
     LerRetorno653},
    {"745", "CITIBANK", Digito745, CampoLivre745, Boleto745, true, nullptr, nullptr},
    {"748", "SICREDI", Digito748, CampoLivre748, Boleto748, true, nullptr, nullptr},
    {"756", "SICOOB", Digito756, CampoLivre756, Boleto756, true, nullptr, nullptr},
    {"104", "Caixa Econ. Federal", Digito104, CampoLivre104, Boleto104, false, GerarRemessa104, LerRetorno104},
    {"246", "ABC do Brasil", DigitoAgenciaCarteira, CampoLivreAgenciaCarteira, Boleto212, true, nullptr, nullptr},
    {"212", " Banco Original S/A", DigitoAgenciaCarteira, CampoLivreAgenciaCarteira, Boleto212, true, nullptr,
     nullptr},
    {"643", "Banco Pine S/A", DigitoAgenciaCarteira, CampoLivreAgenciaCarteira, Boleto643, true, nullptr, nullptr},
    {"224", "BANCO FIBRA", DigitoAgenciaCarteira, CampoLivreAgenciaCarteira, Boleto224, true, nullptr, nullptr},
    {"021", "BANESTES", Digito021, CampoLivre021, Boleto021, true, nullptr, nullptr},
    {"604", "BANCO INDUSTRIAL DO BRASIL", DigitoAgenciaCarteira, CampoLivreAgenciaCarteira, Boleto604, true,
     nullptr, nullptr},
    {"329", "QI SCD", Digito329, CampoLivre329, Boleto329, true, nullptr, nullptr},
    {"457", "UY3", Digito329, CampoLivre329, Boleto457, true, nullptr, nullptr},
    {"094", "Banco FINAXIS", Digito094, CampoLivre094, Boleto094, true, nullptr, nullptr},
};

// The lookups and the list of names all build on this prefix, so a listed name can always be found
// again.
constexpr const char* kPrefixoClasse = "TbkBanco";

}  // namespace

// The match is exact, including upper and lower case. The pointer refers to a row of the constant
// table: it stays valid for the whole run and must not be freed. The caller has to check for null.
const TbkRegrasBanco* ProcuraClasseBanco(const std::string& nome_classe) {
  for (const TbkRegrasBanco& banco : kBancos)
    if (nome_classe == std::string(kPrefixoClasse) + banco.numero) return &banco;
  return nullptr;
}

const TbkRegrasBanco* ProcuraRegrasBanco(const std::string& numero_banco) {
  // Number 1 is fitted to 001 and looked up as TbkBanco001, so callers need not pad it themselves.
  return ProcuraClasseBanco(kPrefixoClasse + F(numero_banco, 3));
}

std::vector<std::string> ClassesBancoRegistradas() {
  std::vector<std::string> nomes;
  // The prefix and the number are both character pointers, so one has to become a string before
  // they can be joined.
  for (const TbkRegrasBanco& banco : kBancos) nomes.push_back(std::string(kPrefixoClasse) + banco.numero);
  return nomes;
}

bool GerarRemessaBanco(const TbkRegrasBanco& regras, TbkCobranca& cobranca, std::vector<std::string>& remessa) {
  // Checked first so that a bank marked as having no files is refused with both its number and its
  // name.
  if (regras.recusa_arquivos)
    throw Exception(std::string("Geração de arquivo remessa não está disponível para o banco ") + regras.numero +
                    " - " + regras.nome);
  // Guards a row that accepts files but has no routine. Rows 341, 653 and 104 accept files and
  // fill in both pointers, so this matters when a row is added with only one of them.
  if (regras.GerarRemessa == nullptr)
    throw Exception(std::string("A geração de arquivo remessa para o banco ") + regras.numero +
                    " não está disponível");
  // The routine's own result is handed back unchanged: a refusal is an exception, never a `false`
  // from here.
  return regras.GerarRemessa(cobranca, remessa);
}

bool LerRetornoBanco(const TbkRegrasBanco& regras, TbkCobranca& cobranca, const std::vector<std::string>& retorno) {
  // The same two gates as for remittance, in the same order, but with messages about the return
  // file. Each direction tests its own pointer, so a bank could support just one of them.
  if (regras.recusa_arquivos)
    throw Exception(std::string("Processamento de arquivo retorno não está disponível para o banco ") +
                    regras.numero + " - " + regras.nome);
  if (regras.LerRetorno == nullptr)
    throw Exception(std::string("O processamento de arquivo retorno do banco ") + regras.numero +
                    " não está disponível");
  return regras.LerRetorno(cobranca, retorno);
}
