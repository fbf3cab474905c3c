// Where quillet-host gets a login password: the environment (QUILLET_PASSWORD)
// or, when standard input is a terminal, a prompt with echo turned off.
// The password is never printed, logged or taken from the command line; the
// caller wipes it when done (WipeSecret).
#pragma once

#include <string>

namespace host {

// The password of `user`; raises Exception("Senha não informada ...") when the
// environment has none and standard input is not a terminal.
std::string ReadPassword(const std::string& user);

// Overwrites the text before it is freed, so it does not linger in memory.
void WipeSecret(std::string& secret);

}  // namespace host
