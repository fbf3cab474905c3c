// quillet-mkdb: creates a database (a file, or the schemas in a PostgreSQL
// database) with the KORVA schemas, optionally with the demo rows, and a login
// user when the environment names one (QUILLET_DEMO_USER and
// QUILLET_DEMO_PASSWORD; no password lives in code or on the command line,
// where other users of the machine could read it).
#include <cstdlib>
#include <iostream>
#include <string>

#include "dbside/database_side.h"
#include "platform/rtl/exceptions.h"

namespace {

int Usage() {
  std::cerr << "Uso: quillet-mkdb ARQUIVO|postgresql://...|pg:CONNINFO [--demo]\n"
               "  Cria o banco de dados ARQUIVO com os esquemas KORVA, ou os esquemas KORVA\n"
               "  no banco de dados PostgreSQL indicado (que ainda não os tenha).\n"
               "  No PostgreSQL a senha vem de PGPASSWORD ou do arquivo de senhas.\n"
               "  --demo  inclui os dados de demonstração.\n"
               "  Com QUILLET_DEMO_USER e QUILLET_DEMO_PASSWORD no ambiente, cria também\n"
               "  esse usuário de acesso, com o papel KORVA_USER.\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string path;
  bool demo = false;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "--demo") {
      demo = true;
    } else if (arg == "-h" || arg == "--help" || !path.empty() || arg.rfind("-", 0) == 0) {
      return Usage();
    } else {
      path = arg;
    }
  }
  if (path.empty()) return Usage();

  const char* user = std::getenv("QUILLET_DEMO_USER");
  const char* password = std::getenv("QUILLET_DEMO_PASSWORD");
  const bool with_user = user != nullptr && *user != '\0';
  if (with_user && (password == nullptr || *password == '\0')) {
    std::cerr << "QUILLET_DEMO_USER sem QUILLET_DEMO_PASSWORD: usuário não criado.\n";
    return 1;
  }
  try {
    dbside::InstallDatabaseSide();
    // The user is made in the build's transaction: a failure leaves no
    // database behind, and the command can simply run again.
    dbside::TBuildStep make_user;
    if (with_user)
      make_user = [&](db::Connection& connection) {
        dbside::CreateUser(connection, user, password);
        dbside::GrantRole(connection, user, "KORVA_USER");
      };
    dbside::CreateDatabase(path, demo, make_user);
  } catch (const Exception& e) {
    std::cerr << "quillet-mkdb: " << e.Message << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "quillet-mkdb: " << e.what() << "\n";
    return 1;
  }
  std::cout << "Banco de dados criado: " << path << (demo ? " (com dados de demonstração)" : "")
            << (with_user ? ", usuário " + std::string(user) : std::string()) << "\n";
  return 0;
}
