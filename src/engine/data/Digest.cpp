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

std::string Sha256Hex(std::string_view bytes) { return HexDigest(EVP_sha256(), bytes, false); }

std::string Md5Hex(std::string_view bytes) { return HexDigest(EVP_md5(), bytes, true); }
