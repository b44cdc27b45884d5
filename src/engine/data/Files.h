#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// The whole file. Throws `DataError` when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);

/// Replaces `file` with `bytes` so that a crash or a full disk leaves either the old file or the new one, never a
/// mix: the bytes go to a temporary file beside it, which is then renamed. The file is readable by its owner only,
/// and its last-write time is the game clock's. Makes the folder when it is missing. Throws `DataError` on failure.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

/// Unix seconds of the file's last change.
double LastWriteTime(const std::filesystem::path& file);
