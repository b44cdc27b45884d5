#include "engine/host/DataDirectoryClaim.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Paths.h"
#include "engine/host/HostError.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void CannotWrite(const fs::path& directory, std::string_view reason) {
  throw HostError(fmt::format("cannot write to {}: {}", directory.string(), reason));
}

/// Each folder that has to be made is made for the owner alone; folders that already exist are left as they are.
void CreateForOwner(const fs::path& directory) {
  std::error_code error;
  if (fs::is_directory(directory, error)) return;
  if (directory.has_parent_path() && directory.parent_path() != directory) CreateForOwner(directory.parent_path());
  if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) CannotWrite(directory, std::strerror(errno));
}

fs::path Absolute(const fs::path& path) {
  if (path.empty()) throw HostError("the data folder's name is empty");
  return fs::absolute(path).lexically_normal();
}

}  // namespace

DataDirectoryClaim::DataDirectoryClaim(fs::path path) : directory(Absolute(path)) {
  CreateForOwner(directory);
  struct stat status{};
  if (::stat(directory.c_str(), &status) != 0) CannotWrite(directory, std::strerror(errno));
  if (!S_ISDIR(status.st_mode))
    throw HostError(fmt::format("cannot use {} as the data folder: it is not a folder", directory.string()));
  if (::access(directory.c_str(), R_OK | W_OK | X_OK) != 0) CannotWrite(directory, std::strerror(errno));
  // The superuser passes any mode, but a folder its owner may not write to is one someone made read-only on purpose.
  if (::geteuid() == 0 && (status.st_mode & (S_IRUSR | S_IWUSR | S_IXUSR)) != (S_IRUSR | S_IWUSR | S_IXUSR)) {
    CannotWrite(directory, std::strerror(EACCES));
  }

  // The lock is held on the folder itself, which no tidying up of the files inside can take away.
  lock = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock < 0) CannotWrite(directory, std::strerror(errno));
  if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    const int reason = errno;
    ::close(lock);
    if (reason == EWOULDBLOCK) throw DataDirectoryHeld("another copy is already running on " + directory.string());
    CannotWrite(directory, std::strerror(reason));
  }
}

DataDirectoryClaim::~DataDirectoryClaim() { ::close(lock); }
