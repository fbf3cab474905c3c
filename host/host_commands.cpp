// attach: the bare protocol (load, DBSync, LibExit, unload).
// call: a registry export (ex_entidade2, ex_tipo_cliente), modal or modeless.
// Print exports take the host's forms and printer components, not a flag:
// `call` refuses them rather than hand them the wrong arguments.
#include "host/host_commands.h"

#include <ostream>

#include "host/host_session.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace host {
namespace {

void RunAttach(HostSession& session, const std::vector<std::string>&) {
  session.Out() << "Bibliotecas ligadas à sessão de " << session.Database().UserName() << ".\n";
}

bool IsPrintExport(const std::string& name) {
  const std::string lower = LowerCase(name);
  return lower.rfind("ex_impress", 0) == 0 || lower.rfind("ex_imprime", 0) == 0;
}

void RunCall(HostSession& session, const std::vector<std::string>& args) {
  const std::string& name = args[0];
  bool modal = true;
  if (args.size() > 1) {
    if (args[1] == "modeless") {
      modal = false;
    } else if (args[1] != "modal") {
      throw Exception("Modo inválido: " + args[1] + " (use modal ou modeless).");
    }
  }
  if (name == "DBSync" || name == "LibExit")
    throw Exception(name + " é chamada pelo próprio host.");
  if (IsPrintExport(name))
    throw Exception("A exportação " + name + " é de impressão e não recebe o argumento Modal.");
  PluginLibrary* library = session.FindExport(name);
  if (library == nullptr)
    throw Exception("Nenhuma biblioteca carregada exporta '" + name + "'.");
  session.Out() << "Chamando " << name << " (" << (modal ? "modal" : "modeless") << ")\n";
  session.Out().flush();
  library->CallRegistry(name, modal);
  session.Out() << name << ": concluída\n";
}

}  // namespace

const std::vector<HostCommand>& Commands() {
  static const std::vector<HostCommand> table = {
      {"attach", "attach", "carrega, chama DBSync e LibExit e descarrega cada biblioteca", 0, 0,
       &RunAttach},
      {"call", "call EXPORTAÇÃO [modal|modeless]",
       "chama uma exportação de cadastro (ex_entidade2, ex_tipo_cliente); padrão: modal", 1, 2,
       &RunCall},
  };
  return table;
}

const HostCommand* FindCommand(std::string_view name) {
  for (const HostCommand& command : Commands())
    if (command.name == name) return &command;
  return nullptr;
}

}  // namespace host
