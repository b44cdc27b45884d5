/*
 * Thin wrappers that settle which bytes enter each digest or encoding and which text comes out.
 */
#include "foundation/SecurityController.h"

#include "engine/data/Digest.h"
#include "engine/data/Encoding.h"

std::string SecurityController::SHAEncrypt(std::string_view stringToEncrypt) { return Sha256Hex(stringToEncrypt); }

std::string SecurityController::MD5Hash(std::string_view input) { return Md5Hex(ToAscii(input)); }

// Without the leading :: the call would find this very function and recurse without end.
std::string SecurityController::Base64Encode(std::string_view stringToEncode) { return ::Base64Encode(stringToEncode); }

std::string SecurityController::Base64Decode(std::string_view stringToDecode) {
  // Decoded bytes that are not valid UTF-8 are replaced, so binary data does not come back
  // unchanged.
  return ToValidUtf8(::Base64Decode(stringToDecode));
}

std::string TextController::GetUTF8String(std::string_view byteArray) { return ToValidUtf8(byteArray); }

std::string TextController::GetBytes(std::string_view givenString) { return ToAscii(givenString); }
