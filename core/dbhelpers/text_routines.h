// The pure helper routines of the plug-in core that every form and layout
// calls: month names, text replacement and line joining, e-mail checks, IIf and
// the temporary folder. The routines that read the database live beside these
// in their own files; registration numbers in documents.h and inscricao_estadual.h.
#pragma once

#include <string>

#include "platform/rtl/variant.h"

// Month name, 1 = "Janeiro"; any other number raises Exception.
std::string NomeDoMes(int Mes);

// Every occurrence of Procura replaced by Substitui, left to right; a
// replacement is never scanned again. An empty Procura changes nothing.
std::string SubstituiTexto(const std::string& Texto, const std::string& Procura,
                           const std::string& Substitui);

// The lines of Texto (CR, LF or CR LF end a line) trimmed and joined by one blank.
std::string JuntaLinhas(const std::string& Texto);

// True when every character is a digit, an ASCII letter, "_", "." or "-".
bool CaracteresValidosEmail(const std::string& Texto);
// True for an empty address or one of the shape local@domain.tld.
bool EmailValido(const std::string& Email);

// SeVerdadeiro when Condicao converts to true, else SeFalso.
Variant IIf(const Variant& Condicao, const Variant& SeVerdadeiro, const Variant& SeFalso);

// The temporary folder (TMPDIR, else /tmp) with its final "/".
std::string PastaTemporaria();
