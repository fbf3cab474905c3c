// MD5 on OpenSSL's EVP interface.
#include "platform/net/digest.h"

#include <openssl/evp.h>

#include "platform/rtl/exceptions.h"

// Hashes the string in a single EVP call and writes each digest byte as two hex digits, high half
// first, so byte 0x0A gives "0A"; a failed call throws.
std::string MD5Hex(const std::string& texto) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int tamanho = 0;
  if (EVP_Digest(texto.data(), texto.size(), md, &tamanho, EVP_md5(), nullptr) != 1)
    throw Exception("Falha ao calcular o resumo MD5");
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned int i = 0; i < tamanho; ++i) {
    out += kHex[md[i] >> 4];
    out += kHex[md[i] & 15];
  }
  return out;
}
