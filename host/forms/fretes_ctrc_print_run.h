// One print of freight waybills from the host: the command's arguments and
// the waybill list form made ready as a person leaves it before printing:
// the waybills' company chosen, every situation box checked, the dates
// spanning the waybills, the list read and the waybills selected in the grid.
// Calling the export with the address of the form's variable is the host
// command's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/forms/nota_print_run.h"

class TF_Fretes_CTRC;
class THostFormSession;

namespace hostforms {

struct WaybillRequest {
  std::string export_name;
  std::vector<int64_t> fretes;  // SEQUENCIAL_FRETE_CTRC, in the given order
  PrintRequest saida;           // preview and --saida, as the invoice prints take them
};

// EXPORTAÇÃO --fretes K1,K2,... [--preview|--imprimir] [--saida texto:ARQ|escp:ARQ|fila:NOME|pdf:ARQ|porta]
WaybillRequest ParseWaybillArguments(const std::vector<std::string>& args);
extern const char* const kWaybillUsage;

// True for the waybill exports (they take the address of the form's variable).
bool IsWaybillExport(const std::string& export_name);

// Raises Exception (Portuguese) for an unknown waybill or waybills of more
// than one company. Keys reach SQL as bound parameters only.
void PrepareWaybills(TF_Fretes_CTRC& form, THostFormSession& data, const WaybillRequest& request,
                     std::shared_ptr<PrintSink> sink);

// One line per waybill: "Conhecimento 7901: número 001201, situação P".
std::string WaybillReport(THostFormSession& data, const std::vector<int64_t>& fretes);

}  // namespace hostforms
