// The data module: components at creation, the translation file and the
// after-connect statements. The role password comes from role_password.h and
// only ever lives in the one statement text that needs it.
#include "core/data_module/data_module_library.h"

#include <memory>

#include "core/data_module/role_password.h"
#include "core/library/library_globals.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"

namespace {

// The Oracle driver settings the data module was designed with; DBSync
// replaces them all with the host's.
const char* const kDesignParams[] = {
    "NET PROTOCOL=TNS",      "OPEN MODE=READ/WRITE",     "SCHEMA CACHE SIZE=8",
    "LANGDRIVER=BLLT1PT0",   "SQLQRYMODE=SERVER",        "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
    "SCHEMA CACHE TIME=-1",  "MAX ROWS=-1",              "BATCH COUNT=200",
    "ENABLE SCHEMA CACHE=FALSE", "SCHEMA CACHE DIR=",    "ENABLE BCD=FALSE",
    "ENABLE INTEGERS=FALSE", "LIST SYNONYMS=NONE",       "ROWSET SIZE=20",
    "BLOBS TO CACHE=6144",   "BLOB SIZE=8192",           "DEFAULT COMPANY=1",
};

void RunEmpresaBlock(TComponent* owner, double empresa) {
  auto query = std::make_unique<TQuery>(owner);
  query->SetDatabaseName("Data_Base");
  query->SQL().Add("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;");
  query->ParamByName("empresa")->SetAsFloat(empresa);
  query->ExecSQL();
}

}  // namespace

TDataModule_Library::TDataModule_Library(TComponent* owner) : TComponent(owner) {
  SetName("DataModule_Library");
  siLangDispatcher_Main = new TsiLangDispatcher(this);
  siLangDispatcher_Main->SetName("siLangDispatcher_Main");
  siLangDispatcher_Main->SetLangNames({"Portuguese", "Spanish", "English"});
  siLangDispatcher_Main->SetActiveLanguage(1);

  Database1 = new TDatabase(this);
  Database1->SetName("Database1");
  Database1->SetDatabaseName("Data_Base");
  Database1->SetDriverName("ORACLE");
  Database1->SetLoginPrompt(false);
  for (const char* line : kDesignParams) Database1->Params().Add(line);
  Database1->AfterConnect = [this](TDatabase* sender) { Database1AfterConnect(sender); };

  // imageListVeiculos, ImageListCheckListVeiculos, ImageListPneus and
  // Main_StyleRepository come with the forms that use them.
  cxLocalizer = new TcxLocalizer(this);
  cxLocalizer->SetName("cxLocalizer");

  DataModuleCreate(this);
}

void TDataModule_Library::DataModuleCreate(TComponent* Sender) {
  const std::string path = PastaDoExecutavel() + "/traducaodevexpress.ini";
  if (!FileExists(path)) return;
  // An unreadable or malformed file is no error: the grids keep their own texts.
  try {
    cxLocalizer->LoadFromFile(path);
    if (cxLocalizer->Languages().empty()) return;
    const int last = static_cast<int>(cxLocalizer->Languages().size()) - 1;
    cxLocalizer->SetLanguageIndex(last < 1 ? last : 1);
    cxLocalizer->SetActive(true);
  } catch (const Exception&) {
    cxLocalizer->SetActive(false);
  }
}

double EmpresaPadrao(TDatabase& database) {
  return StrToFloatDef(database.Params().Values("DEFAULT COMPANY"), 1);
}

void TDataModule_Library::Database1AfterConnect(TComponent* Sender) {
  auto* database = dynamic_cast<TDatabase*>(Sender);
  if (!database) database = Database1;
  // Checked before anything runs: no statement without the role.
  const std::string password = KorvaUserRolePassword();
  {
    auto query = std::make_unique<TQuery>(this);
    query->SetDatabaseName(database->DatabaseName());
    query->SQL().Add("SET ROLE KORVA_USER IDENTIFIED BY " + password);
    try {
      query->ExecSQL();
    } catch (Exception& e) {
      e.Message = HidePassword(e.Message, password);
      if (auto* db_error = dynamic_cast<EDatabaseError*>(&e))
        db_error->EngineMessage = HidePassword(db_error->EngineMessage, password);
      throw;
    }
  }
  {
    auto query = std::make_unique<TQuery>(this);
    query->SetDatabaseName(database->DatabaseName());
    query->SQL().Add("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    query->ExecSQL();
  }
  RunEmpresaBlock(this, EmpresaPadrao(*database));
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
  RunEmpresaBlock(this, codigo_empresa);
}
