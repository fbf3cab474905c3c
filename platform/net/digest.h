// Digests through OpenSSL.
#pragma once

#include <string>

// The MD5 digest of the bytes of `texto`, as 32 upper-case hexadecimal characters.
std::string MD5Hex(const std::string& texto);
