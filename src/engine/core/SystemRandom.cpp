/*
 * Draws bytes from the kernel's generator and writes them as hex text. `Hex` and `Guid` both go
 * through `Fill`, so a failure of the system reaches their callers as an exception and not as weak
 * output.
 */
#include "engine/core/SystemRandom.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

std::string HexOf(std::span<const std::byte> bytes, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const std::byte byte : bytes) {
    const auto value = std::to_integer<unsigned>(byte);
    // The high half goes first: 0xAF becomes "af" or "AF".
    text += digits[value >> 4];
    text += digits[value & 15];
  }
  return text;
}

}  // namespace

void SystemRandom::Fill(std::span<std::byte> bytes) {
  while (!bytes.empty()) {
    const ssize_t got = ::getrandom(bytes.data(), bytes.size(), 0);
    // A signal may interrupt the wait before any byte arrives; that is no failure, so the call is
    // repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw std::runtime_error(std::string("the system gives no random bytes: ") + std::strerror(errno));
    // The kernel may give fewer bytes than asked for; the loop goes on with the part still
    // unfilled.
    bytes = bytes.subspan(static_cast<size_t>(got));
  }
}

std::string SystemRandom::Hex(size_t count, bool upperCase) {
  std::vector<std::byte> bytes(count);
  Fill(bytes);
  return HexOf(bytes, upperCase);
}

std::string SystemRandom::Guid() {
  std::array<std::byte, 16> bytes{};
  Fill(bytes);
  // Version 4 in the high half of byte 6, variant 1 in the top bits of byte 8.
  bytes[6] = (bytes[6] & std::byte{0x0f}) | std::byte{0x40};
  // Keeps six random bits: 0xff becomes 0xbf, so this byte's first digit is 8, 9, a or b.
  bytes[8] = (bytes[8] & std::byte{0x3f}) | std::byte{0x80};
  const std::string hex = HexOf(bytes, false);
  return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' + hex.substr(16, 4) + '-' +
         hex.substr(20);
}
