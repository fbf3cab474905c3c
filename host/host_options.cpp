// Command-line parsing of quillet-host.
#include "host/host_options.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "host/host_commands.h"
#include "platform/rtl/sysutils.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// The upper bound is tested on the 64-bit value before the cast, so a large number is refused
// rather than cut down to int: 1000000 passes, 1000001 raises UsageError.
int IntegerOption(const std::string& option, const std::string& text) {
  int64_t value = 0;
  if (!TryDecimalWhole(text, value) || value > 1000000)
    throw UsageError("Valor inválido para " + option + ": " + text);
  return static_cast<int>(value);
}

// Tries the folder beside the executable first, then the one a level up; the first that exists
// wins. With exe_dir /opt/q/bin the second candidate is returned as /opt/q/plugins, because
// lexically_normal folds the "..". The error_code overload makes an unreadable candidate count as
// absent instead of raising.
std::string DefaultPluginsDir(const std::string& exe_dir) {
  std::error_code ec;
  for (const fs::path& candidate : {fs::path(exe_dir) / "plugins", fs::path(exe_dir) / ".." / "plugins"})
    if (fs::is_directory(candidate, ec)) return candidate.lexically_normal().string();
  // With neither folder present the first candidate is still returned, so the caller gets a
  // non-empty path that may not exist.
  return (fs::path(exe_dir) / "plugins").string();
}

}  // namespace

// Reads the link that Linux keeps to the running binary, so the result doesn't depend on argv[0]
// or on the current folder. If the link can't be read, the current folder stands in.
std::string ExecutableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec).string();
  return exe.parent_path().string();
}

HostOptions ParseCommandLine(const std::vector<std::string>& args, const std::string& exe_dir) {
  HostOptions options;
  size_t k = 0;
  // Shares k with the loop below: it steps onto the value, and the loop's own ++k then steps past
  // it. The value is taken as it stands, even with a leading dash, so "--user --db" gives the user
  // "--db".
  auto value_of = [&](const std::string& option) -> std::string {
    if (k + 1 >= args.size()) throw UsageError("Falta o valor de " + option + ".");
    return args[++k];
  };
  for (; k < args.size(); ++k) {
    // Bound to the option's own element, so arg still names the option in messages after value_of
    // has moved k.
    const std::string& arg = args[k];
    if (arg == "-h" || arg == "--help" || arg == "ajuda") {
      // Parsing goes on after a help request, so a bad option further along still raises
      // UsageError.
      options.help = true;
    } else if (arg == "--db") {
      options.db_path = value_of(arg);
      options.db_path_given = true;
    } else if (arg == "--user") {
      options.user = value_of(arg);
      // An empty user means "no login" further on, so an empty value here must not pass for a
      // missing option.
      if (options.user.empty()) throw UsageError("Nome de usuário vazio em --user.");
    } else if (arg == "--language") {
      options.language = IntegerOption(arg, value_of(arg));
    } else if (arg == "--company") {
      options.company = IntegerOption(arg, value_of(arg));
    } else if (arg == "--library") {
      options.libraries.push_back(value_of(arg));
    } else if (arg == "--interface") {
      options.interface = value_of(arg);
      if (options.interface != "janelas" && options.interface != "terminal")
        throw UsageError("Interface inválida: " + options.interface + " (use janelas ou terminal).");
    } else if (arg == "--plugins") {
      options.plugins_dir = value_of(arg);
    } else if (arg == "--password" || arg.rfind("--password=", 0) == 0) {
      // This branch has to stay ahead of the unknown-option one, whose message repeats the
      // argument and would print the password given in "--password=...".
      throw UsageError("A senha não é aceita na linha de comando: use QUILLET_PASSWORD ou "
                       "digite-a quando pedida.");
    } else if (arg.rfind("-", 0) == 0) {
      throw UsageError("Opção desconhecida: " + arg);
    } else {
      // The first argument without a dash ends the global options, and everything after it goes to
      // the command unparsed. In "--language 2 X --db y", k is 2 at X, and command_args becomes
      // "--db", "y".
      options.command = arg;
      options.command_args.assign(args.begin() + static_cast<std::ptrdiff_t>(k) + 1, args.end());
      break;
    }
  }
  // An empty QUILLET_DB counts as unset. A path taken from the environment leaves db_path_given
  // false, since only --db sets it.
  if (!options.db_path_given) {
    const char* from_env = std::getenv("QUILLET_DB");
    options.db_path = from_env != nullptr && *from_env != '\0'
                          ? std::string(from_env)
                          : (fs::path(exe_dir) / "demo.db").string();
  }
  if (options.libraries.empty()) options.libraries.push_back("Quillet_2");
  if (options.plugins_dir.empty()) options.plugins_dir = DefaultPluginsDir(exe_dir);
  // Checked last and skipped for help, so "--help" alone is a valid command line.
  if (!options.help && options.command.empty()) throw UsageError("Nenhum comando informado.");
  return options;
}

std::string UsageText() {
  std::ostringstream out;
  out << "Uso: quillet-host [opções] COMANDO [argumentos]\n"
         "\n"
         "Abre o banco de dados, carrega as bibliotecas, entrega a cada uma os parâmetros\n"
         "de conexão (DBSync), executa o comando, chama LibExit e descarrega as bibliotecas.\n"
         "\n"
         "Opções:\n"
         "  --db ARQUIVO        banco de dados (padrão: QUILLET_DB, ou demo.db ao lado do\n"
         "                      executável, criado com os dados de demonstração se faltar);\n"
         "                      um servidor PostgreSQL: postgresql://... ou pg:CONNINFO\n"
         "                      (a senha vem de PGPASSWORD ou do arquivo de senhas)\n"
         "  --user NOME         entra com esse usuário; a senha vem de QUILLET_PASSWORD ou\n"
         "                      é pedida no terminal (sem --user: sessão do dono do arquivo)\n"
         "  --language N        idioma entregue às bibliotecas (1 português, 2 espanhol,\n"
         "                      3 inglês; padrão 1)\n"
         "  --company N         empresa padrão entregue às bibliotecas (padrão 1)\n"
         "  --library NOME      Quillet_2, Quillet ou o caminho de uma biblioteca; pode\n"
         "                      repetir-se (padrão: Quillet_2)\n"
         "  --plugins PASTA     pasta das bibliotecas (padrão: plugins ao lado do executável)\n"
         "  --interface MODO    janelas ou terminal (padrão: janelas quando há uma tela:\n"
         "                      DISPLAY, WAYLAND_DISPLAY ou QT_QPA_PLATFORM; senão terminal)\n"
         "\n"
         "Portas de impressão do posto (a porta que um layout escolhe, --saida porta):\n"
         "  QUILLET_PORTAS=\"LPT1=fila:NOME;LPT2=dispositivo:ARQUIVO\"\n"
         "\n"
         "Comandos:\n";
  // The list comes from the command table, so a new entry there shows up here without a change to
  // this text.
  for (const HostCommand& command : Commands())
    out << "  " << command.usage << "\n      " << command.summary << "\n";
  return out.str();
}

}  // namespace host
