// The printer ports of the site. A port that a layout chooses (the
// component's PortaComunicacao, taken from the database or written straight
// to the printer without the print manager) is a name of this table: a print
// queue or a device file configured for the site, reached without a shell.
// A name the site did not configure is refused before anything prints.
#pragma once

#include <map>
#include <string>

struct PrinterPort {
  enum class Kind { Queue, Device };
  Kind kind = Kind::Queue;
  std::string target;  // the queue's name, or the device file's path
};

// The site's ports, replacing any set before.
void SetPrinterPorts(std::map<std::string, PrinterPort> ports);
// The site's ports from "NAME=fila:QUEUE;NAME=dispositivo:PATH" (names
// compared without case); raises Exception on a malformed entry.
std::map<std::string, PrinterPort> ParsePrinterPorts(const std::string& text);
// The port of `name`; raises Exception when the site has no such port.
PrinterPort RequirePrinterPort(const std::string& name);

// Hands the bytes of the file at `path` to the site's port `name`, as they
// are: to its print queue (lp, no shell) or appended to its device file.
// Raises Exception when the site has no such port or the port refuses them;
// returns once the destination accepted the whole file.
void SendFileToPrinterPort(const std::string& name, const std::string& path, const std::string& title);
