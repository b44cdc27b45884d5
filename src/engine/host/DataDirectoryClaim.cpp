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

constexpr fs::perms OWNER_ONLY = fs::perms::owner_all;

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

}  // namespace

DataDirectoryClaim::DataDirectoryClaim(fs::path path) : directory(fs::absolute(std::move(path)).lexically_normal()) {
  CreateForOwner(directory);
  std::error_code error;
  fs::permissions(directory, OWNER_ONLY, fs::perm_options::replace, error);
  if (error) CannotWrite(directory, error.message());

  const fs::path lockPath = directory / (Paths::ProgramName() + ".lock");
  lockFile = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFile < 0) CannotWrite(directory, std::strerror(errno));
  if (::flock(lockFile, LOCK_EX | LOCK_NB) != 0) {
    const int reason = errno;
    ::close(lockFile);
    if (reason == EWOULDBLOCK) throw HostError("another copy is already running on " + directory.string());
    CannotWrite(directory, std::strerror(reason));
  }
}

DataDirectoryClaim::~DataDirectoryClaim() { ::close(lockFile); }
