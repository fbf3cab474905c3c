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

// Installs `abridor` (empty: the desktop's own) and returns the one before.
TAbridorArquivo DefineAbridorArquivo(TAbridorArquivo abridor);
