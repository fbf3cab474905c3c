// Library start-up and unload. Start-up runs in the library's own session and
// application, so that Database1 registers "Data_Base" in the library's
// session and the forms belong to the library's application object.
#include "core/library/startup.h"

#include <functional>
#include <string_view>

#include "core/data_module/data_module_library.h"
#include "core/error_form/f_erro.h"
#include "core/error_form/processar_contabilizacao_inconsistencia.h"
#include "core/library/library_globals.h"
#include "core/lookup/f_pesquisa_global.h"
#include "core/lookup/f_pesquisa_global2.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "core/lookup/f_pesquisa_global5_report.h"
#include "platform/rtl/sysutils.h"

void InicializaBiblioteca(const char* titulo) {
  if (LibraryApplication()) return;  // already loaded
  auto* session = new TSession();
  auto* application = new TApplication(nullptr);
  application->SetName("Application");
  application->SetTitle(titulo ? titulo : "");
  SetLibraryGlobals(application, session);
  // A form shown modelessly outlives the export's scope: its events take it again.
  application->EventScope = [](const std::function<void()>& event) {
    TLibraryScope scope;
    event();
  };

  TLibraryScope scope;
  // LibExit frees the first three lookup dialogs; F_PesquisaGlobal5Report
  // stays with the application object until unload.
  application->CreateForm(F_PesquisaGlobal);
  application->CreateForm(F_PesquisaGlobal2);
  application->CreateForm(F_PesquisaGlobal5);
  application->CreateForm(F_PesquisaGlobal5Report);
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
  F_PesquisaGlobal = nullptr;
  F_PesquisaGlobal2 = nullptr;
  F_PesquisaGlobal5 = nullptr;
  F_PesquisaGlobal5Report = nullptr;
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
