// A file handed as raw bytes to one of the site's printer ports.
#include <fstream>
#include <sstream>

#include "platform/print/print_sinks.h"
#include "platform/print/printer_ports.h"
#include "platform/rtl/exceptions.h"

void SendFileToPrinterPort(const std::string& name, const std::string& path, const std::string& title) {
  const PrinterPort port = RequirePrinterPort(name);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EFOpenError("Não foi possível ler o arquivo " + path);
  std::stringstream bytes;
  bytes << in.rdbuf();
  if (port.kind == PrinterPort::Kind::Queue) SendToPrintQueue(port.target, title, bytes.str());
  else AppendToOutputFile(port.target, bytes.str());
}
