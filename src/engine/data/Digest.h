#pragma once

#include <string>
#include <string_view>

/// SHA-256 of the bytes as 64 lower-case hex digits. Texts are hashed as their UTF-8 bytes.
/// Uses the processor's SHA instructions where it has them.
std::string Sha256Hex(std::string_view bytes);
/// The same digest without the processor's SHA instructions, so that both ways can be checked on one machine.
std::string Sha256HexPortable(std::string_view bytes);
/// MD5 of the bytes as 32 upper-case hex digits. Older hashes took texts through `ToAscii` first.
std::string Md5Hex(std::string_view bytes);
