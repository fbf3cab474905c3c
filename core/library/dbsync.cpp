// DBSync and LibExit: attaching the library to the host's session and
// releasing the library's globals. Both run in the library's scope.
#include <memory>

#include "core/data_module/data_module_library.h"
#include "core/error_form/f_erro.h"
#include "core/library/exports.h"
#include "core/library/grid_runtime.h"
#include "core/library/library_globals.h"
#include "core/lookup/f_pesquisa_global.h"
#include "core/lookup/f_pesquisa_global2.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/rtl/sysutils.h"

namespace {

// The language of the hand-over: 1 when missing, not a number, or not one of
// the dispatcher's languages (a bad row must not leave the library unusable).
int LanguageOf(TDatabase& database, const TsiLangDispatcher& dispatcher) {
  const int64_t language = StrToIntDef(Trim(database.Params().Values("LANGUAGE")), 1);
  return language >= 1 && language <= dispatcher.NumOfLanguages() ? static_cast<int>(language)
                                                                  : 1;
}

// The handler DBSync installs: after LibExit (no error form) the application
// shows the message itself.
void LibraryExceptionHandler(TComponent* sender, Exception& e) {
  if (F_Erro) {
    F_Erro->Translate(sender, e);
  } else if (TApplication* app = LibraryApplication()) {
    app->ShowException(e);
  }
}

// Frees a library form and clears its global first.
template <class T>
void FreeGlobal(T*& global) {
  if (T* form = global) {
    global = nullptr;
    form->Free();
  }
}

}  // namespace

void DBSync(void* /*unused1*/, db::Connection* handle, void* /*unused3*/) {
  TLibraryScope scope;
  TApplication* application = LibraryApplication();
  if (!application || !DataModule_Library)
    throw Exception("Biblioteca não inicializada ou já finalizada (LibExit)");
  application->CreateHandle();                           // 1
  application->OnException = &LibraryExceptionHandler;   // 2
  TDatabase* database = DataModule_Library->Database1;
  database->CloseDataSets();                             // 3
  database->Close();
  database->SetHandle(handle);                           // 4
  const std::string parametros = LeParametrosConexao();  // 5
  database->SetHandle(nullptr);                          // 6
  database->Params().SetText(parametros);                // 7
  database->SetHandle(handle);                           // 8
  TsiLangDispatcher* dispatcher = DataModule_Library->siLangDispatcher_Main;
  dispatcher->SetActiveLanguage(LanguageOf(*database, *dispatcher));  // 9
}

void LibExit() {
  TLibraryScope scope;
  // The lookup dialogs go first; F_PesquisaGlobal5Report stays with the
  // application object.
  FreeGlobal(F_PesquisaGlobal);
  FreeGlobal(F_PesquisaGlobal2);
  FreeGlobal(F_PesquisaGlobal5);
  if (TF_Erro* form = F_Erro) {
    F_Erro = nullptr;
    form->Free();
  }
  if (TDataModule_Library* module = DataModule_Library) {
    DataModule_Library = nullptr;
    delete module;
  }
  dxFinalize();
}
