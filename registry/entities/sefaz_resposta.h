// Reading the tax-registry gateway's answer: its error answers, the tags of
// one registration block (`infCad`), URL-decoded where the gateway encodes
// them, and the city of a municipality code.
#pragma once

#include <string>

#include "platform/net/xml.h"
#include "registry/entities/f_sefaz.h"

// Whether the text holds a cStat element (a registry answer, not an error).
bool TemCStat(const std::string& resposta);
// The gateway's error answers ("EXCEPTION", "EspdManNFeException").
bool RespostaDeErro(const std::string& resposta);
// The reason of an error answer: the answer without the markers, "|" and ";".
std::string MotivoDoErro(const std::string& resposta);
// Fills the registration fields of `x` from `bloco`; the address only when
// the block has one (`ender`) or `sempre`. The postal code keeps its digits.
void LeBlocoCadastro(const TXMLNo& bloco, bool sempre, TXMLCadastro& x);
