// The plug-in library's own globals: its application object and database
// session, the error form and data module that start-up creates, the scope
// every export runs in, and the two clocks/paths tests may replace. Each
// plug-in compiles its own copy (hidden symbols), so two libraries in one
// host never share them. Creating and freeing them is start-up's job.
#pragma once

#include <string>

#include "platform/db/session.h"
#include "platform/forms/application.h"
#include "platform/rtl/datetime.h"

class TF_Erro;
class TDataModule_Library;

extern TF_Erro* F_Erro;
extern TDataModule_Library* DataModule_Library;

// The library's application object and session: nullptr before start-up and
// after unload.
TApplication* LibraryApplication();
TSession* LibrarySession();
void SetLibraryGlobals(TApplication* application, TSession* session);

// Makes the library's session and application current for an export's body,
// so that "Data_Base" is this library's Database1 and failing event handlers
// reach this library's F_Erro.
class TLibraryScope {
 public:
  TLibraryScope();
  TLibraryScope(const TLibraryScope&) = delete;
  TLibraryScope& operator=(const TLibraryScope&) = delete;

 private:
  TSessionScope session_;
  TApplicationScope application_;
};

// The local clock that ExibeFormulario compares with the database's; Now()
// unless a test sets another. Plain function pointers: constant-initialized,
// so usable from the library's load hook whatever the order of static init.
using TRelogio = TDateTime (*)();
extern TRelogio RelogioLocal;
TDateTime HoraLocal();

// The folder of the host's executable (of /proc/self/exe), with no final
// separator; tests may point it elsewhere.
using TPastaExecutavel = std::string (*)();
extern TPastaExecutavel PastaExecutavelHost;
std::string PastaDoExecutavel();
