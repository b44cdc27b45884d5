#pragma once

#include <string>
#include <string_view>

// The exact digest and encoding texts that save hashes, the older save record and the cloud codec are built on. Their
// form (input bytes, hex case, length) is part of stored data: never change it.

/// Digests and Base64 of texts.
namespace SecurityController {

/// SHA-256 of the text's UTF-8 bytes, as 64 lower-case hex digits.
std::string SHAEncrypt(std::string_view stringToEncrypt);
/// MD5 of the text's ASCII bytes (each character outside ASCII counts as "?"), as 32 upper-case hex digits.
std::string MD5Hash(std::string_view input);
/// Standard Base64 with padding of the text's UTF-8 bytes.
std::string Base64Encode(std::string_view stringToEncode);
/// The text whose UTF-8 bytes the Base64 holds. Throws `DataError` for malformed Base64.
std::string Base64Decode(std::string_view stringToDecode);

}  // namespace SecurityController

/// The two text encodings that hashes use.
namespace TextController {

/// The bytes read as UTF-8; each invalid sequence becomes U+FFFD.
std::string GetUTF8String(std::string_view byteArray);
/// The text as ASCII bytes; each character outside ASCII becomes 0x3F ("?").
std::string GetBytes(std::string_view givenString);

}  // namespace TextController
