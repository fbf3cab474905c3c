// The "boletos" command: the bank slips of the demo titles 8401 to 8409
// (one bank each), read from the database into the slip model and printed,
// previewed or written as PDF files.
#pragma once

#include <string>
#include <vector>

namespace host {

class HostSession;

inline constexpr const char* kBankSlipsUsage = "boletos pdf PASTA | boletos visualizar | boletos imprimir [FILA]";
void RunBankSlips(HostSession& session, const std::vector<std::string>& args);

}  // namespace host
