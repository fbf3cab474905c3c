// The site's printer ports (see printer_ports.h): one table per process,
// set by the host at start.
#include "platform/print/printer_ports.h"

#include <mutex>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

// Guards the table behind Ports(); hold it for as long as the returned reference is in use.
std::mutex ports_mutex;
std::map<std::string, PrinterPort>& Ports() {
  static std::map<std::string, PrinterPort> ports;
  return ports;
}

std::string Key(const std::string& name) { return UpperCase(Trim(name)); }

}  // namespace

// Keys are normalised before the lock is taken, so a reader finds the old table or the new one
// whole. Names that differ only by case or outer blanks collapse into one, the last in map order
// winning.
void SetPrinterPorts(std::map<std::string, PrinterPort> ports) {
  std::map<std::string, PrinterPort> by_key;
  for (auto& [name, port] : ports) by_key[Key(name)] = std::move(port);
  std::lock_guard<std::mutex> lock(ports_mutex);
  Ports() = std::move(by_key);
}

std::map<std::string, PrinterPort> ParsePrinterPorts(const std::string& text) {
  std::map<std::string, PrinterPort> ports;
  size_t start = 0;
  // With <=, an empty text or a trailing ';' gives one more empty entry, which is skipped.
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    const std::string entry = Trim(text.substr(start, end - start));
    start = end + 1;
    if (entry.empty()) continue;
    const size_t eq = entry.find('=');
    // The colon is sought after '=', and only the first one splits: "A=dispositivo:/x:y" gives the
    // target "/x:y". Without '=', colon is npos too and the entry is refused below.
    const size_t colon = eq == std::string::npos ? eq : entry.find(':', eq);
    const std::string kind = colon == std::string::npos ? "" : Trim(entry.substr(eq + 1, colon - eq - 1));
    const std::string target = colon == std::string::npos ? "" : Trim(entry.substr(colon + 1));
    if (eq == 0 || colon == std::string::npos || target.empty() || (kind != "fila" && kind != "dispositivo"))
      throw Exception("Porta de impressão mal configurada: '" + entry +
                      "' (use NOME=fila:FILA ou NOME=dispositivo:ARQUIVO).");
    // An exactly repeated name keeps its last entry.
    ports[Trim(entry.substr(0, eq))] =
        PrinterPort{kind == "fila" ? PrinterPort::Kind::Queue : PrinterPort::Kind::Device, target};
  }
  return ports;
}

// Returns a copy, so the caller can use the port after the lock is released.
PrinterPort RequirePrinterPort(const std::string& name) {
  std::lock_guard<std::mutex> lock(ports_mutex);
  const auto found = Ports().find(Key(name));
  if (found != Ports().end()) return found->second;
  std::string known;
  for (const auto& [key, port] : Ports()) known += (known.empty() ? "" : ", ") + key;
  throw Exception("A porta de impressão '" + name + "' não está configurada neste posto (" +
                  (known.empty() ? std::string("nenhuma porta configurada") : "portas: " + known) +
                  "). Nada foi impresso.");
}
