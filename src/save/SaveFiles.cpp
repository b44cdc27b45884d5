/*
 * Carries out the save layer's file operations with the standard file system library and a few
 * engine helpers. The calls made here use error codes, which Fail turns into a DataError naming
 * the file and the step. Copy and Move refuse to replace a file, while Delete accepts one that is
 * already gone.
 */
#include "save/SaveFiles.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>

#include "engine/data/DataError.h"
#include "engine/data/Files.h"

namespace fs = std::filesystem;

namespace {

// Gives only the last part of the path, so a message reads like "a.json: cannot copy: File
// exists".
[[noreturn]] void Fail(const fs::path& file, std::string_view step, const std::error_code& error) {
  throw DataError(file.filename().string() + ": cannot " + std::string(step) + ": " + error.message());
}

}  // namespace

std::vector<fs::path> SaveFiles::List(const fs::path& folder, std::string_view prefix, std::string_view suffix) const {
  std::vector<fs::path> found;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return found;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    // The length check keeps prefix and suffix from sharing characters: "abc" would otherwise
    // match prefix "ab" with suffix "bc".
    if (name.size() < prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) continue;
    if (entry->is_regular_file(error)) found.push_back(entry->path());
  }
  if (error) Fail(folder, "list", error);
  return found;
}

// The leading colons reach the engine's free function; without them the method would call itself.
double SaveFiles::LastWriteTime(const fs::path& file) const { return ::LastWriteTime(file); }

bool SaveFiles::Exists(const fs::path& file) const {
  std::error_code error;
  return fs::exists(file, error);
}

std::string SaveFiles::Read(const fs::path& file) const { return ReadFile(file); }

void SaveFiles::Write(const fs::path& file, std::string_view bytes) { WriteFileAtomically(file, bytes); }

void SaveFiles::Copy(const fs::path& from, const fs::path& to) {
  std::error_code error;
  if (!fs::copy_file(from, to, fs::copy_options::none, error)) Fail(to, "copy", error);
}

void SaveFiles::Move(const fs::path& from, const fs::path& to) {
  std::error_code error;
  // Checked first because a rename replaces an existing file without complaint.
  if (fs::exists(to, error)) throw DataError(to.filename().string() + ": is there already");
  fs::rename(from, to, error);
  if (error) Fail(from, "move", error);
}

void SaveFiles::Delete(const fs::path& file) {
  // A file already gone is deleted: two purges that overlap doom the same old saves, and the later one must go on
  // with the rest of its list rather than stop at the first file the other took.
  std::error_code error;
  fs::remove(file, error);
  if (error) Fail(file, "delete", error);
}

void SaveFiles::SetLastWriteTime(const fs::path& file, double unixSeconds) {
  // Rounding down keeps the nanoseconds from going negative: -0.25 becomes second -1 plus
  // 750000000 nanoseconds.
  const double whole = std::floor(unixSeconds);
  const timespec time{static_cast<time_t>(whole), static_cast<long>((unixSeconds - whole) * 1e9)};
  const timespec times[2] = {time, time};
  if (::utimensat(AT_FDCWD, file.c_str(), times, 0) != 0)
    Fail(file, "date", std::error_code(errno, std::generic_category()));
}

void SaveFiles::CreateDirectory(const fs::path& folder) {
  std::error_code error;
  // Makes missing parents too, and a folder that already exists is no error.
  fs::create_directories(folder, error);
  if (error) Fail(folder, "create", error);
}
