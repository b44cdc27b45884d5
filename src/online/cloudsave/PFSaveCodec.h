#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Turns a save's JSON into the text kept in the cloud (gzip, then Base64) and back. Never throws.
namespace PFSaveCodec {

/// Unpacking stops past this size, so that a hostile record cannot fill the memory.
inline constexpr size_t MAX_UNPACKED_BYTES = 32 << 20;

/// None for an empty text or when packing fails.
std::optional<std::string> Compress(std::string_view json);
/// None for an empty text. A text that is not Base64 of a gzip stream (an old plain JSON save, say) comes back as it
/// is, and so does one that would unpack beyond `MAX_UNPACKED_BYTES`.
std::optional<std::string> Decompress(std::string_view value);
/// Lower-case hex SHA-256 of the text, none for none.
std::optional<std::string> Sha256Hex(const std::optional<std::string>& text);

}  // namespace PFSaveCodec
