/*
 * Packs save JSON as gzip inside Base64 and reverses it, turning a failed pack into none and a
 * failed unpack into the input text.
 */
#include "online/cloudsave/PFSaveCodec.h"

#include "engine/data/DataError.h"
#include "engine/data/Encoding.h"
#include "engine/data/Gzip.h"
#include "foundation/SecurityController.h"

namespace PFSaveCodec {

std::optional<std::string> Compress(std::string_view json) {
  if (json.empty()) return std::nullopt;
  try {
    return Base64Encode(GzipCompress(json));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> Decompress(std::string_view value) {
  if (value.empty()) return std::nullopt;
  std::string packed;
  try {
    packed = Base64Decode(value);
  } catch (const std::exception&) {
    return std::string(value);
  }
  try {
    return ToValidUtf8(GzipDecompress(packed, MAX_UNPACKED_BYTES));
  } catch (const std::exception&) {
    // Text that decodes as Base64 but does not unzip ends here; the original value is returned,
    // not the decoded bytes.
    return std::string(value);
  }
}

std::optional<std::string> Sha256Hex(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return SecurityController::SHAEncrypt(*text);
}

}  // namespace PFSaveCodec
