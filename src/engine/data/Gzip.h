#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// The bytes in the gzip format.
std::string GzipCompress(std::string_view bytes);
/// The bytes of one gzip stream. Throws `DataError` for anything else, for a stream cut short or followed by more,
/// and when the result would grow beyond `maxBytes`, so that a small hostile file cannot fill the memory.
std::string GzipDecompress(std::string_view compressed, size_t maxBytes = 64 << 20);
