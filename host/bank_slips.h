// The "boletos" command: the bank slips of the demo titles 8401 to 8414,
// read from the database into the slip model and printed, previewed or
// written as PDF files; the remittance file of a bank's demo titles; and a
// bank's return file read and shown as the collection's report, on the
// terminal or as a PDF.
#pragma once

#include <string>
#include <vector>

namespace host {

class HostSession;

inline constexpr const char* kBankSlipsUsage =
    "boletos pdf PASTA | boletos visualizar | boletos imprimir [FILA] | "
    "boletos remessa BANCO ARQUIVO [cnab240|cnab400] [teste] | boletos retorno ARQUIVO [pdf:ARQUIVO]";
void RunBankSlips(HostSession& session, const std::vector<std::string>& args);

}  // namespace host
