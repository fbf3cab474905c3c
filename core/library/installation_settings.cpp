// Installation settings: the environment first, then the configuration files.
#include "core/library/installation_settings.h"

#include <cstdlib>

#include "core/data_module/role_password.h"
#include "platform/rtl/sysutils.h"

// Resolves one setting by name: a variable that is set but empty falls through to the files, and
// the first file that yields the key wins.
std::string ConfiguracaoInstalacao(const std::string& chave) {
  if (const char* env = std::getenv(("QUILLET_" + UpperCase(chave)).c_str()); env && *env)
    return Trim(env);
  std::string valor;
  for (const std::string& arquivo : ConfigFiles())
    if (ReadConfigValue(arquivo, chave, valor)) return valor;
  return {};
}
