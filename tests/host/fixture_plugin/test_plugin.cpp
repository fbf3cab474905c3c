// A small plug-in library for the host's tests: the protocol exports DBSync
// and LibExit as the real libraries have them (its own session, Database1
// bound to the host's handle, hand-over rows read in n_value order and
// deleted), and a few exports that report, fail or throw on purpose.
// It prints parameter names and checks, never the password itself.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/exceptions.h"

#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

TSession& LibrarySession() {
  static TSession session;
  return session;
}

std::unique_ptr<TDatabase> database1;

std::string ShownValue(const std::string& name, const std::string& value) {
  if (name != "PASSWORD") return value;
  const char* expected = std::getenv("QUILLET_PASSWORD");
  return expected != nullptr && value == expected ? "(confere)" : "(difere)";
}

}  // namespace

TEST_EXPORT void DBSync(void*, db::Connection* handle, void*) {
  TSessionScope scope(LibrarySession());
  if (!database1) {
    database1 = std::make_unique<TDatabase>();
    database1->SetDatabaseName("Data_Base");
  }
  database1->Close();
  database1->SetHandle(handle);
  TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().Add("select name, c_value from korva.korva_session");
  query.SQL().Add("where name like '*BDE*%' order by n_value");
  query.Open();
  std::string shown;
  for (; !query.Eof(); query.Next()) {
    std::string name = query.FieldByName("name")->AsString().substr(5);
    // LANGUAGE 99 makes this DBSync fail before it deletes the rows.
    if (name == "LANGUAGE" && query.FieldByName("c_value")->AsString() == "99")
      throw EDatabaseError("Database handle owned by a different session");
    shown += (shown.empty() ? "" : "; ") + name + "=" +
             ShownValue(name, query.FieldByName("c_value")->AsString());
  }
  query.Close();
  query.SQL().Clear();
  query.SQL().Add("delete from korva.korva_session where name like '*BDE*%'");
  query.ExecSQL();
  std::cout << "teste: DBSync recebeu " << shown << "\n";
  query.SQL().Clear();
  query.SQL().Add("select KORVA.PKG_KORVA.GET_EMPRESA EMPRESA from dual");
  query.Open();
  std::cout << "teste: empresa da sessão " << query.FieldByName("EMPRESA")->AsInteger() << "\n";
}

TEST_EXPORT void LibExit() {
  TSessionScope scope(LibrarySession());
  database1.reset();
  std::cout << "teste: LibExit\n";
}

// Reports the session it runs in, to show it is the host's.
TEST_EXPORT void ex_teste_cadastro(void*, bool modal) {
  TSessionScope scope(LibrarySession());
  TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().Add("select user as usuario from dual");
  query.Open();
  std::cout << "teste: cadastro " << (modal ? "modal" : "modeless") << " na sessão de "
            << query.FieldByName("usuario")->AsString() << "\n";
}

TEST_EXPORT void ex_teste_falha(void*, bool) {
  throw EDatabaseError("ORA-00942: table or view does not exist");
}

TEST_EXPORT void ex_teste_desconhecida(void*, bool) { throw 42; }

// A print export: `call` refuses it (it takes the host's form, not a flag).
TEST_EXPORT void ex_impressao_teste(void*) { std::cout << "teste: impressão chamada\n"; }
