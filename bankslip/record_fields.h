// Fixed-width records of the banks' collection files, laid out by named field
// tables: one table per record kind, each row a field's name, first position
// (from 1), width and kind. A remittance record is built from the values the
// generator names; a return record is read field by field with every number
// and date checked, a refusal naming the file's line and the field. The
// tables are checked when compiled: the fields of a record follow each other
// without gap or overlap and fill its length.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bankslip/currency.h"
#include "platform/rtl/datetime.h"

// How a field's value is written (remittance) or taken (return).
enum class TFormaCampo {
  Fixo,             // the table's own text
  Brancos,          // blanks
  Zeros,            // "0"s
  Texto,            // left, filled with blanks; a longer value keeps its first characters
  Numero,           // right, filled with "0"; a longer value keeps its last characters
  DireitaBrancos,   // right, filled with blanks
  Contagem,         // a whole number, right, zero-filled, that must fit: refused otherwise
  Valor,            // an amount in centavos, right, zero-filled, that must fit: refused otherwise
  Data6,            // ddmmyy
  Data6OuZeros,     // ddmmyy, "000000" without a date
  Data8,            // ddmmyyyy
  Data8OuZeros,     // ddmmyyyy, "00000000" without a date
  Hora6,            // hhmmss
  CEP,              // the postal code's digits, right, zero-filled
};

struct TCampoRegistro {
  const char* nome;
  int inicio;  // first position, from 1
  int largura;
  TFormaCampo forma;
  const char* fixo = nullptr;  // the text of a Fixo field
};

using TTabelaRegistro = std::span<const TCampoRegistro>;

// True when the fields follow each other from position 1 to `tamanho`, every
// fixed text has its field's width and every other field has a name.
constexpr bool CobreRegistro(TTabelaRegistro tabela, int tamanho) {
  int proximo = 1;
  for (const TCampoRegistro& c : tabela) {
    if (c.inicio != proximo || c.largura <= 0) return false;
    if (c.forma == TFormaCampo::Fixo) {
      int n = 0;
      while (c.fixo != nullptr && c.fixo[n] != '\0') ++n;
      if (n != c.largura) return false;
    }
    if (c.nome == nullptr || c.nome[0] == '\0') return false;
    proximo += c.largura;
  }
  return proximo == tamanho + 1;
}

// True when every field lies inside a record of `tamanho` characters.
constexpr bool DentroDoRegistro(TTabelaRegistro tabela, int tamanho) {
  for (const TCampoRegistro& c : tabela)
    if (c.inicio < 1 || c.largura <= 0 || c.inicio + c.largura - 1 > tamanho) return false;
  return true;
}

// A value given to a field: a text, an amount or a date (a date of 0 is none).
class TValorCampo {
 public:
  TValorCampo(std::string texto) : texto_(std::move(texto)) {}  // NOLINT: given like a text
  TValorCampo(const char* texto) : texto_(texto) {}              // NOLINT: given like a text
  TValorCampo(Currency valor) : valor_(valor), tipo_(Tipo::Moeda) {}  // NOLINT: given like an amount
  static TValorCampo Data(TDateTime data) { return TValorCampo(data); }
  static TValorCampo Inteiro(long long numero) { return TValorCampo(std::to_string(numero)); }

  const std::string& Texto() const { return texto_; }
  Currency Valor() const { return valor_; }
  TDateTime DataHora() const { return data_; }
  bool EhMoeda() const { return tipo_ == Tipo::Moeda; }
  bool EhData() const { return tipo_ == Tipo::Data; }

 private:
  enum class Tipo { Texto, Moeda, Data };
  explicit TValorCampo(TDateTime data) : data_(data), tipo_(Tipo::Data) {}
  std::string texto_;
  Currency valor_;
  TDateTime data_ = 0;
  Tipo tipo_ = Tipo::Texto;
};

using TValoresRegistro = std::vector<std::pair<std::string_view, TValorCampo>>;

// The record of `tabela` with the values named in `valores`: each field that
// takes a value must have one and each value must name a field of the table.
// An amount, count or date that does not fit its field is refused with a
// message naming the field and `titulo` (how the generator names the record).
std::string MontaRegistro(TTabelaRegistro tabela, const TValoresRegistro& valores,
                          const std::string& titulo);

// One line of a return file, read by the fields of a table. Every refusal
// says "Arquivo retorno, linha N: ..." with the line's number in the file.
class TLinhaRetorno {
 public:
  TLinhaRetorno(TTabelaRegistro tabela, const std::string& linha, int numero);

  int Numero() const { return numero_; }
  // The field's characters as read, blanks included.
  std::string Texto(std::string_view campo) const;
  std::string TextoAparado(std::string_view campo) const;
  // Digits only; blanks around are let through when `aparado`.
  long long Inteiro(std::string_view campo, bool aparado = false) const;
  // Centavos: the number divided by 100.
  Currency Valor(std::string_view campo, bool aparado = false) const;
  // ddmmyy (yy above 69 is 19yy, otherwise 20yy) or ddmmyyyy; a date that
  // does not exist is refused. With `opcional`, zeros or blanks are no date (0).
  TDateTime Data(std::string_view campo, bool opcional = false) const;
  [[noreturn]] void Recusa(const std::string& motivo) const;

 private:
  const TCampoRegistro& Campo(std::string_view nome) const;
  TTabelaRegistro tabela_;
  std::vector<char32_t> linha_;
  int numero_;
};

// The lines of a return file in the banks' single-byte code page (Windows
// 1252) as UTF-8 texts, split on CR LF, LF or CR; empty lines at the end are
// dropped. And back: UTF-8 lines to the code page, each line ended by CR LF.
std::vector<std::string> LinhasDoArquivo(const std::string& bytes);
std::string ArquivoDasLinhas(const std::vector<std::string>& linhas);

// Checks that every line of a return file has the length of its records,
// refusing the first that has not with its number.
void ConfereTamanhoLinhas(const std::vector<std::string>& linhas, int tamanho);
