// Database names of the command line: a PostgreSQL URI or "pg:CONNINFO", or
// a SQLite file. The conninfo is parsed by libpq itself, so that a password
// hidden anywhere in it is found.
#include <libpq-fe.h>

#include <memory>

#include "platform/db/driver.h"
#include "platform/rtl/exceptions.h"

namespace db {

bool IsServerDatabase(const std::string& name) {
  return name.rfind("postgresql://", 0) == 0 || name.rfind("postgres://", 0) == 0 ||
         name.rfind("pg:", 0) == 0;
}

std::map<std::string, std::string> ParamsForDatabase(const std::string& name) {
  if (!IsServerDatabase(name)) return {{"PATH", name}};
  const std::string conninfo = name.rfind("pg:", 0) == 0 ? name.substr(3) : name;
  char* error = nullptr;
  std::unique_ptr<PQconninfoOption, void (*)(PQconninfoOption*)> options(
      PQconninfoParse(conninfo.c_str(), &error), PQconninfoFree);
  if (!options) {
    std::string detail = error ? error : "";
    PQfreemem(error);
    while (!detail.empty() && detail.back() == '\n') detail.pop_back();
    throw EDatabaseError("Conexão PostgreSQL inválida: " + detail);
  }
  for (PQconninfoOption* o = options.get(); o->keyword; ++o)
    if (std::string(o->keyword) == "password" && o->val && *o->val)
      throw EDatabaseError(
          "A senha não pode vir na linha de comando: use PGPASSWORD ou o arquivo de senhas "
          "(PGPASSFILE).");
  return {{"DRIVER", "POSTGRES"}, {"CONNINFO", conninfo}};
}

}  // namespace db
