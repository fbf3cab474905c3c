// Pure text routines of the print layouts: alignment and filling with blanks,
// trimming, repetition, digits only, character replacement, the printers'
// transliteration, month names, date decomposition and Brazilian numbers.
// Lengths count Unicode code points of UTF-8 texts; "blank" is the character 32
// only. Nothing here touches the database or a form, and nothing cuts a text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/datetime.h"

struct TDataHoraDecomposta {
  uint16_t Ano = 0;
  uint16_t Mes = 0;
  uint16_t Dia = 0;
  uint16_t Hora = 0;
  uint16_t Minuto = 0;
  uint16_t Segundo = 0;
  uint16_t Milissegundo = 0;
};

// The characters 0 to 9 of Texto, in order.
std::string SomenteNumeros(const std::string& Texto);

// Texto trimmed of blanks, padded to Tamanho columns; a longer text is kept whole.
std::string AlinhaDireita(const std::string& Texto, int Tamanho);
std::string AlinhaEsquerda(const std::string& Texto, int Tamanho);
// Texto as it is, with blanks in front up to Tamanho characters.
std::string CompletaEspacosEsquerda(const std::string& Texto, int Tamanho);

std::string TiraBrancos(const std::string& Texto);
std::string TiraBrancosEsquerda(const std::string& Texto);
std::string TiraBrancosDireita(const std::string& Texto);

// A count of zero or less gives an empty text.
std::string ReplicaCaractere(char32_t Caractere, int Quantidade);
std::string ReplicaTexto(const std::string& Texto, int Quantidade);
std::string Espacos(int Quantidade);

// Month name, 1 = "Janeiro"; any other number raises Exception.
std::string MesPorExtenso(int Mes);

TDataHoraDecomposta DecompoeDataHora(TDateTime Data);

// Accented and special characters mapped to ones every printer prints.
std::string LimpaTextoImpressao(const std::string& Texto);
// Accented letters of Portuguese replaced by the bare letter, one for one.
std::string RemoveAcentos(const std::string& Texto);

std::string TrocaCaractere(const std::string& Texto, char32_t De, char32_t Para);

// A number in the documents' notation ("1.234,56"); Padrao when it is not one.
double TextoParaValor(const std::string& Texto, double Padrao);
