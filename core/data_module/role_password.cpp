// Reading the KORVA_USER role password from the installation's settings.
// Decision kept here: without a configured password the connection's
// after-connect raises a clear error before running any statement, rather
// than skipping the role and leaving a session without the application's
// rights that fails later in confusing ways.
#include "core/data_module/role_password.h"

#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

const char* const kEnvironmentName = "QUILLET_KORVA_USER_ROLE_PASSWORD";
const char* const kConfigKey = "korva_user_role_password";

// Compares against ASCII ranges rather than isalnum, so the locale has no say; an accented letter
// fails on its first byte above 0x7F.
bool PlainPassword(const std::string& p) {
  if (p.empty()) return false;
  for (unsigned char c : p)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
      return false;
  return true;
}

}  // namespace

std::vector<std::string> ConfigFiles() {
  std::vector<std::string> files;
  // XDG_CONFIG_HOME replaces the home directory instead of adding to it: once it is set and not
  // empty, ~/.config is not searched.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    files.push_back(std::string(xdg) + "/quillet/quillet.conf");
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    files.push_back(std::string(home) + "/.config/quillet/quillet.conf");
  }
  files.push_back("/etc/quillet/quillet.conf");
  return files;
}

bool ReadConfigValue(const std::string& file_name, const std::string& key, std::string& value) {
  std::ifstream in(file_name);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#' || trimmed[0] == ';') continue;
    const auto eq = trimmed.find('=');
    if (eq == std::string::npos) continue;
    // Keys compare case-sensitively, and the split is at the first "=", so "a = b=c" yields key
    // "a" and value "b=c".
    if (Trim(trimmed.substr(0, eq)) != key) continue;
    // An empty value still counts as a hit, which ends the search in KorvaUserRolePassword before
    // later files are read.
    value = Trim(trimmed.substr(eq + 1));
    return true;
  }
  return false;
}

std::string KorvaUserRolePassword() {
  std::string password;
  bool found = false;
  // The environment wins over the files. A value of blanks alone also counts as found, trims to
  // nothing and raises the "não configurada" error below.
  if (const char* env = std::getenv(kEnvironmentName); env && *env) {
    password = Trim(env);
    found = true;
  }
  for (const std::string& file : ConfigFiles()) {
    if (found) break;
    found = ReadConfigValue(file, kConfigKey, password);
  }
  if (!found || password.empty()) throw EDatabaseError("Senha do papel KORVA_USER não configurada");
  if (!PlainPassword(password))
    throw EDatabaseError("Senha do papel KORVA_USER inválida na configuração");
  return password;
}

std::string HidePassword(const std::string& text, const std::string& password) {
  // An empty search text matches everywhere, so the loop below would insert masks without end.
  if (password.empty()) return text;
  std::string out = text;
  // The search resumes after the eight mask characters: "abc" found at 2 is masked over 2 to 9 and
  // the next search starts at 10.
  for (size_t at = out.find(password); at != std::string::npos;
       at = out.find(password, at + 8))
    out.replace(at, password.size(), "********");
  return out;
}
