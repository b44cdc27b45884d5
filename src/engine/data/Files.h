#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// The whole file. Throws `DataError` when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);

/// What a file's name ends in while it is being written. A kill can leave one behind, whole or not; the file it was
/// to replace is then still there as it was.
inline constexpr std::string_view UNFINISHED_SUFFIX = ".new";

/// Replaces `file` with `bytes` so that a crash or a full disk leaves either the old file or the new one, never a
/// mix: the bytes go to a temporary file beside it (its name plus `UNFINISHED_SUFFIX`), which is then renamed. The file
/// is readable by its owner only, and its last-write time is the game clock's. Makes the folder when it is missing.
/// Throws `DataError` on failure.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

/// Deletes the temporary files that cut-short writes left in `folder` itself (not in the folders inside it), except
/// those whose names begin with `keepPrefix`, which their owner deals with. A missing folder has none.
void RemoveUnfinishedWrites(const std::filesystem::path& folder, std::string_view keepPrefix = {});
/// Deletes the temporary file that a cut-short write of `file` left beside it, if there is one.
void RemoveUnfinishedWrite(const std::filesystem::path& file);

/// Moves a file that cannot be read as what it should be out of the way, to "<stem>-damaged-<unix time><extension>"
/// beside it and never over another, so that whatever can be rescued from it is kept when it is written anew.
/// Returns the new name. Throws `DataError` when it cannot be moved.
std::filesystem::path KeepDamagedCopy(const std::filesystem::path& file);

/// Unix seconds of the file's last change.
double LastWriteTime(const std::filesystem::path& file);
