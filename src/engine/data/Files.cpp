/*
 * Reads files whole and replaces them through a temporary file that is renamed into place. It also
 * clears up temporaries that an interrupted replacement left, and sets damaged files aside under a
 * new name. Failed system calls become `DataError`, while failures in mere tidying are ignored.
 */
#include "engine/data/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/ScopeGuard.h"
#include "engine/data/DataError.h"

namespace fs = std::filesystem;

namespace {

// Reads `errno`, so it must be called straight after the call that failed.
[[noreturn]] void ThrowSystemError(const fs::path& file, std::string_view step) {
  throw DataError(file.filename().string() + ": cannot " + std::string(step) + ": " + std::strerror(errno));
}

timespec ToTimespec(double unixSeconds) {
  // Rounding down keeps the nanoseconds from being negative, which the system requires: -0.25
  // becomes -1 second and 750000000 nanoseconds.
  const double whole = std::floor(unixSeconds);
  return {static_cast<time_t>(whole), static_cast<long>((unixSeconds - whole) * 1e9)};
}

void WriteAll(int descriptor, std::string_view bytes, const fs::path& file) {
  // One call may take only part of the bytes, so the loop goes on with the rest; a signal that
  // interrupts it before any were taken is no failure.
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) ThrowSystemError(file, "write");
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace

std::string ReadFile(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream bytes;
  if (!stream || !(bytes << stream.rdbuf())) {
    throw DataError(file.filename().string() + ": cannot be read");
  }
  return std::move(bytes).str();
}

void WriteFileAtomically(const fs::path& file, std::string_view bytes) {
  std::error_code ignored;
  // An error here is not lost: without the folder, the open below fails and reports it.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ignored);
  const fs::path temporary = file.string() + std::string(UNFINISHED_SUFFIX);
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (descriptor < 0) ThrowSystemError(temporary, "open");
  // A part written to a full disk would hold on to the space that the next write needs.
  bool replaced = false;
  // Runs on every way out; once the rename is done, the temporary name is no longer this
  // function's to delete.
  const ScopeGuard cleaning([&] {
    if (!replaced) ::unlink(temporary.c_str());
  });
  {
    // Its own scope closes the file before the rename, and before the clean-up when something
    // throws.
    const ScopeGuard closing([descriptor] { ::close(descriptor); });
    // A file left behind by an earlier run may have wider permissions.
    ::fchmod(descriptor, 0600);
    WriteAll(descriptor, bytes, temporary);
    // Access time, then modification time. They are set after the writing, which would otherwise
    // move them to the system's clock.
    const timespec times[2] = {ToTimespec(Clock::Utc()), ToTimespec(Clock::Utc())};
    ::futimens(descriptor, times);
    // The bytes must be on the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    if (::fsync(descriptor) != 0) ThrowSystemError(temporary, "write");
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) ThrowSystemError(file, "replace");
  replaced = true;
}

void RemoveUnfinishedWrites(const fs::path& folder, std::string_view keepPrefix) {
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    // The check for an empty prefix is needed because every name starts with the empty text, and
    // nothing would be deleted.
    if (!name.ends_with(UNFINISHED_SUFFIX) || (!keepPrefix.empty() && name.starts_with(keepPrefix))) continue;
    std::error_code ignored;
    if (entry->is_regular_file(ignored)) fs::remove(entry->path(), ignored);
  }
}

void RemoveUnfinishedWrite(const fs::path& file) {
  const fs::path temporary = file.string() + std::string(UNFINISHED_SUFFIX);
  std::error_code ignored;
  // Looks at the entry itself without following a link, so a link or a folder of that name stays.
  if (fs::is_regular_file(fs::symlink_status(temporary, ignored))) fs::remove(temporary, ignored);
}

fs::path KeepDamagedCopy(const fs::path& file) {
  fs::path copy;
  // Counts up from the current second until a name is free, since a rename would silently replace
  // an existing copy: with "save-damaged-1000.json" taken, 1001 is tried next.
  for (auto stamp = static_cast<int64_t>(std::floor(Clock::Utc()));; ++stamp) {
    copy =
        file.parent_path() / (file.stem().string() + "-damaged-" + std::to_string(stamp) + file.extension().string());
    std::error_code error;
    if (!fs::exists(copy, error)) break;
  }
  if (::rename(file.c_str(), copy.c_str()) != 0) ThrowSystemError(file, "be set aside");
  return copy;
}

double LastWriteTime(const fs::path& file) {
  struct stat status{};
  if (::stat(file.c_str(), &status) != 0) ThrowSystemError(file, "inspect");
  return static_cast<double>(status.st_mtim.tv_sec) + static_cast<double>(status.st_mtim.tv_nsec) * 1e-9;
}
