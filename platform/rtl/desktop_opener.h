// Hands a file to the desktop's opener: the program "xdg-open" started with
// the argument list {"xdg-open", FILE}, never through a shell, and not waited
// for (it is reaped in the background). Only absolute paths are handed over,
// so a name can never read as an option. Tests replace the opener by one of
// their own that records what was asked.
#pragma once

#include <functional>
#include <string>

using TAbridorArquivo = std::function<void(const std::string& caminho)>;

// Opens `caminho` with the installed opener; EFOpenError when the opener
// cannot be started or the path is not absolute.
void AbreArquivoNoDesktop(const std::string& caminho);

// Opens the web page `endereco` the same way (the browser through the
// opener); only an "https://" or "http://" address of printable characters
// without spaces is handed over, anything else raises EFOpenError.
void AbreEnderecoWebNoDesktop(const std::string& endereco);

// Installs `abridor` (empty: the desktop's own) and returns the one before.
TAbridorArquivo DefineAbridorArquivo(TAbridorArquivo abridor);
