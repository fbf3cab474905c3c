// The password of the database role KORVA_USER: a setting of the installation,
// never written in the code, a log or an error message. Read from the
// environment (QUILLET_KORVA_USER_ROLE_PASSWORD), else from the first of
// $XDG_CONFIG_HOME/quillet/quillet.conf (~/.config when unset) and
// /etc/quillet/quillet.conf holding "korva_user_role_password=...".
// With no setting the after-connect refuses to run anything (see below).
#pragma once

#include <string>
#include <vector>

// The configured password. Raises EDatabaseError
// "Senha do papel KORVA_USER não configurada" when no setting exists, and
// "Senha do papel KORVA_USER inválida na configuração" when the value holds
// anything but letters and digits (it is spliced into SET ROLE, which takes no
// bound value, so nothing else may reach the statement text).
std::string KorvaUserRolePassword();

// `text` with every occurrence of `password` masked ("********").
std::string HidePassword(const std::string& text, const std::string& password);

// The installation's configuration files, the first one read first.
std::vector<std::string> ConfigFiles();

// The value of `key` in a "key=value" configuration file ('#'/';' comments);
// false when the file or the key is absent.
bool ReadConfigValue(const std::string& file_name, const std::string& key, std::string& value);
