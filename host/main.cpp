// quillet-host: the stand-in for the ERP's executable. Opens the database,
// logs the user in, loads the plug-in libraries and runs one command between
// DBSync and LibExit (host_session.h, host_commands.h). Messages are in
// Portuguese; failures go to standard error with a non-zero exit status
// (1: the run failed, 2: bad command line). A password is never printed.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "dbside/database_side.h"
#include "host/host_commands.h"
#include "host/host_database.h"
#include "host/host_options.h"
#include "host/host_session.h"
#include "host/password_prompt.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/terminal_ui.h"
#include "platform/print/printer_ports.h"
#include "platform/qtforms/qt_ui.h"
#include "platform/rtl/exceptions.h"

namespace {

int UsageFailure(const std::string& message) {
  std::cerr << "quillet-host: " << message << "\n\n" << host::UsageText();
  return 2;
}

int Run(const host::HostOptions& options, const host::HostCommand& command) {
  dbside::InstallDatabaseSide();
  // Windows when a display is there (or asked for), the terminal otherwise.
  const bool windows = options.interface == "janelas" ||
                       (options.interface.empty() && WindowsAvailable());
  std::unique_ptr<UserInterface> ui;
  if (windows) ui = std::make_unique<QtUserInterface>();
  else ui = std::make_unique<TerminalUserInterface>(std::cin, std::cout);
  TUserInterfaceScope ui_scope(ui.get());

  host::DatabaseLogin login;
  login.path = options.db_path;
  login.create_demo = !options.db_path_given;
  login.user = options.user;
  if (!login.user.empty()) login.password = host::ReadPassword(login.user);
  host::HostDatabase database(std::move(login));
  if (database.CreatedNow())
    std::cout << "Banco de dados de demonstração criado: " << database.Path() << "\n";
  std::cout << "Banco de dados: " << database.Path() << " (usuário " << database.UserName()
            << ")\n";

  std::vector<std::string> paths;
  for (const std::string& name : options.libraries)
    paths.push_back(host::PluginLibrary::Resolve(name, options.plugins_dir));
  host::HostSession session(database, {options.language, options.company}, std::move(paths),
                            std::cout);
  const std::string failure = session.Run(command, options.command_args);
  std::cout.flush();
  if (!failure.empty()) {
    std::cerr << "Erro: " << failure << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  host::HostOptions options;
  try {
    options = host::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                                     host::ExecutableDir());
  } catch (const host::UsageError& e) {
    return UsageFailure(e.Message);
  }
  if (options.help) {
    std::cout << host::UsageText();
    return 0;
  }
  const host::HostCommand* command = host::FindCommand(options.command);
  if (command == nullptr) return UsageFailure("Comando desconhecido: " + options.command);
  const int given = static_cast<int>(options.command_args.size());
  if (given < command->min_args || given > command->max_args)
    return UsageFailure("Argumentos inválidos para " + options.command + ". Uso: " +
                        std::string(command->usage));
  try {
    // The site's printer ports (QUILLET_PORTAS: "LPT1=fila:NOME;LPT2=dispositivo:ARQUIVO").
    if (const char* portas = std::getenv("QUILLET_PORTAS"); portas != nullptr)
      SetPrinterPorts(ParsePrinterPorts(portas));
    return Run(options, *command);
  } catch (const Exception& e) {
    std::cerr << "Erro: " << e.Message << "\n";
  } catch (const std::exception& e) {
    std::cerr << "Erro: " << e.what() << "\n";
  }
  return 1;
}
