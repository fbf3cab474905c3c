// Password hashes of database users: random salt, PBKDF2-HMAC-SHA256 with
// 100000 iterations, hex text, constant-time comparison. Never stores or
// logs a password; where the hashes live is the database side's business.
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/db/driver.h"
#include "platform/rtl/exceptions.h"

namespace db {

namespace {

// NewSalt makes the salt text, HashPassword derives a hash from password and salt, and
// VerifyPassword repeats that derivation and compares the results. The functions share no state,
// so the caller has to keep the salt beside the hash. Neither constant is recorded in the hash
// text, so changing one makes existing hashes stop matching.
constexpr int kIterations = 100000;
constexpr int kHashBytes = 32;

std::string Hex(const unsigned char* bytes, size_t count) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

}  // namespace

std::string NewSalt() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1)
    throw EDatabaseError("Não foi possível gerar números aleatórios para a senha");
  return Hex(bytes, sizeof bytes);
}

std::string HashPassword(const std::string& password, const std::string& salt) {
  unsigned char out[kHashBytes];
  // The salt goes in as its hex characters, not decoded to bytes: a salt from NewSalt counts as 32
  // bytes here.
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()),
                        static_cast<int>(salt.size()), kIterations, EVP_sha256(), kHashBytes,
                        out) != 1)
    throw EDatabaseError("Não foi possível calcular o resumo da senha");
  std::string hex = Hex(out, sizeof out);
  // OPENSSL_cleanse is not optimised away, as a memset on a dying buffer can be.
  OPENSSL_cleanse(out, sizeof out);
  return hex;
}

bool VerifyPassword(const std::string& password, const std::string& salt, const std::string& hash) {
  const std::string computed = HashPassword(password, salt);
  std::string expected = hash;
  // Hex writes lower case, so a hash stored as "AB" must become "ab" to match.
  for (char& c : expected)
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  // CRYPTO_memcmp reads the same count from both buffers, so the lengths must agree first; an
  // empty stored hash fails here.
  if (expected.size() != computed.size()) return false;
  return CRYPTO_memcmp(computed.data(), expected.data(), computed.size()) == 0;
}

}  // namespace db
