// Library start-up and unload. Start-up runs in the library's own session and
// application, so that Database1 registers "Data_Base" in the library's
// session and the forms belong to the library's application object.
#include "core/library/startup.h"

#include <string_view>

#include "core/data_module/data_module_library.h"
#include "core/error_form/f_erro.h"
#include "core/error_form/processar_contabilizacao_inconsistencia.h"
#include "core/library/library_globals.h"
#include "platform/rtl/sysutils.h"

void InicializaBiblioteca(const char* titulo) {
  if (LibraryApplication()) return;  // already loaded
  auto* session = new TSession();
  auto* application = new TApplication(nullptr);
  application->SetName("Application");
  application->SetTitle(titulo ? titulo : "");
  SetLibraryGlobals(application, session);

  TLibraryScope scope;
  // F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5 and
  // F_PesquisaGlobal5Report are created here, in that order, once the lookup
  // dialogs exist; LibExit frees the first three.
  application->CreateForm(F_Erro);
  DataModule_Library = new TDataModule_Library(application);
  // The short date format is "dd/mm/yyyy" for the whole run-time library
  // (ShortDateFormat is fixed there); nothing to set per library.
  static_assert(std::string_view(ShortDateFormat) == "dd/mm/yyyy");
}

void FinalizaBiblioteca() {
  TApplication* application = LibraryApplication();
  TSession* session = LibrarySession();
  if (!application) return;
  // The application frees what it owns (forms opened modelessly included);
  // the globals must not point at freed objects meanwhile.
  F_Erro = nullptr;
  DataModule_Library = nullptr;
  F_ProcessarContabilizacaoInconsistencia = nullptr;
  {
    TLibraryScope scope;
    delete application;
  }
  SetLibraryGlobals(nullptr, nullptr);
  delete session;
}
