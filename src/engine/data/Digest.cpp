#include "engine/data/Digest.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace {

std::string HexDigest(const EVP_MD* kind, std::string_view bytes, bool upperCase) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!EVP_Digest(bytes.data(), bytes.size(), digest, &length, kind, nullptr)) {
    throw std::runtime_error("the digest could not be computed");
  }
  std::string hex;
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  for (unsigned int i = 0; i < length; ++i) {
    hex += digits[digest[i] >> 4];
    hex += digits[digest[i] & 15];
  }
  return hex;
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
  // Fetched once: handed the library's built-in name, every digest looked the implementation up again, which cost
  // a third as much as hashing a whole save.
  static const EVP_MD* const sha256 = [] {
    const EVP_MD* fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return fetched ? fetched : EVP_sha256();
  }();
  return HexDigest(sha256, bytes, false);
}

std::string Md5Hex(std::string_view bytes) { return HexDigest(EVP_md5(), bytes, true); }
