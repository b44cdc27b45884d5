/*
 * Turns a password into one text, prefix, salt, `$` and hex key, and checks a password against
 * such a text. Hash and Matches both go through Derive, so the same password and salt give the
 * same key. The cost settings are not in the text: changing one stops hashes already stored from
 * matching.
 */
#include "services/backend/Passwords.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <stdexcept>
#include <vector>

#include "engine/core/SystemRandom.h"

namespace {

// scrypt's cost: 16 MiB and some tens of milliseconds a hash, which is what a login may spend.
constexpr uint64_t COST = 1 << 14;
constexpr uint64_t BLOCK_SIZE = 8;
constexpr uint64_t PARALLEL = 1;
constexpr size_t SALT_BYTES = 16;
constexpr size_t KEY_BYTES = 32;
constexpr char PREFIX[] = "scrypt$";

std::string Hex(const unsigned char* bytes, size_t count, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    // High half first: 0x3f gives "3f".
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 15];
  }
  return text;
}

std::vector<unsigned char> Derive(std::string_view password, std::string_view salt) {
  std::vector<unsigned char> key(KEY_BYTES);
  // scrypt needs about 128 * 16384 * 8 bytes = 16 MiB here; past the 64 MiB limit the call fails
  // and this throws.
  if (!EVP_PBE_scrypt(password.data(), password.size(), reinterpret_cast<const unsigned char*>(salt.data()),
                      salt.size(), COST, BLOCK_SIZE, PARALLEL, 64 << 20, key.data(), key.size())) {
    throw std::runtime_error("scrypt failed");
  }
  return key;
}

}  // namespace

void Passwords::Prepare() {
  if (!OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr))
    throw std::runtime_error("the crypto library would not start");
}

std::string Passwords::Hash(std::string_view password) {
  // The salt enters scrypt as this text, not decoded, so Matches can pass the stored slice
  // straight in.
  const std::string salt = SystemRandom::Hex(SALT_BYTES);
  const std::vector<unsigned char> key = Derive(password, salt);
  return PREFIX + salt + "$" + Hex(key.data(), key.size(), false);
}

bool Passwords::Matches(std::string_view password, std::string_view stored) {
  const std::string_view prefix(PREFIX);
  if (!stored.starts_with(prefix)) return false;
  stored.remove_prefix(prefix.size());
  const size_t dollar = stored.find('$');
  if (dollar == std::string_view::npos) return false;
  const std::vector<unsigned char> key = Derive(password, stored.substr(0, dollar));
  const std::string expected = Hex(key.data(), key.size(), false);
  const std::string_view hash = stored.substr(dollar + 1);
  // CRYPTO_memcmp reads the same count from both sides, so the lengths must agree first.
  return hash.size() == expected.size() && CRYPTO_memcmp(hash.data(), expected.data(), hash.size()) == 0;
}
