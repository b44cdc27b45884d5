#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// SHA-256 of the bytes as 64 lower-case hex digits. Texts are hashed as their UTF-8 bytes.
/// Uses the processor's SHA instructions where it has them.
std::string Sha256Hex(std::string_view bytes);
/// The same digest without the processor's SHA instructions, so that both ways can be checked on one machine.
std::string Sha256HexPortable(std::string_view bytes);
/// SHA-256 of bytes handed over in pieces: the same digest as `Sha256Hex` of them joined, without joining them.
class Sha256 {
 public:
  Sha256();
  void Add(std::string_view bytes);
  /// The digest of all that was added so far, as `Sha256Hex` gives it.
  std::string Hex() const;

 private:
  std::array<uint32_t, 8> state;
  /// The start of a block not yet complete.
  std::array<uint8_t, 64> pending{};
  size_t pendingSize = 0;
  uint64_t length = 0;
};

/// MD5 of the bytes as 32 upper-case hex digits. Older hashes took texts through `ToAscii` first.
std::string Md5Hex(std::string_view bytes);
