/*
 * Passes links between copies of the program as small files: HandToRunningCopy writes one file per
 * link into the inbox, and TakeHandedLinks reads them in order of age and deletes them. The launch
 * link stays apart, in a variable of this process.
 */
#include "services/phone/DeepLinks.h"

#include <sys/utsname.h>

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SystemRandom.h"
#include "engine/data/Files.h"

namespace fs = std::filesystem;

namespace {

std::optional<std::string> launchLink;

constexpr std::string_view INBOX = "links";
constexpr std::string_view LINK_SUFFIX = ".link";

}  // namespace

fs::path DeepLinks::Inbox(const fs::path& dataDirectory) { return dataDirectory / INBOX; }

std::optional<std::string> DeepLinks::LaunchLink() { return launchLink; }

void DeepLinks::SetLaunchLink(std::optional<std::string> link) { launchLink = std::move(link); }

bool DeepLinks::HandToRunningCopy(const fs::path& dataDirectory, const std::string& link) {
  if (link.size() > MaxLength) return false;
  try {
    std::error_code error;
    // The error is left unread, since a folder that is already there is fine; what decides the
    // result is whether the write below throws.
    fs::create_directory(Inbox(dataDirectory), error);
    // A random name: two links handed over at once never take each other's file.
    WriteFileAtomically(Inbox(dataDirectory) / (SystemRandom::Hex(8) + std::string(LINK_SUFFIX)), link);
    return true;
  } catch (const std::exception& failure) {
    Log::Warning("could not hand the link over: {}", failure.what());
    return false;
  }
}

std::vector<std::string> DeepLinks::TakeHandedLinks(const fs::path& dataDirectory) {
  std::vector<std::pair<double, fs::path>> files;
  std::error_code error;
  for (fs::directory_iterator entry(Inbox(dataDirectory), error), end; !error && entry != end; entry.increment(error)) {
    std::error_code ignored;
    // Files with another ending are neither read nor removed.
    if (entry->path().extension() == LINK_SUFFIX && entry->is_regular_file(ignored)) {
      files.emplace_back(LastWriteTime(entry->path()), entry->path());
    }
  }
  // Oldest first; the name only breaks ties, so that the order is strict.
  std::sort(files.begin(), files.end());
  std::vector<std::string> links;
  for (const auto& [written, file] : files) {
    std::error_code ignored;
    const uintmax_t size = fs::file_size(file, ignored);
    // The limit holds on this side too, before anything is read: a file of 2048 bytes is taken,
    // one of 2049 is not.
    if (!ignored && size <= MaxLength) {
      try {
        links.push_back(ReadFile(file));
      } catch (const std::exception& failure) {
        Log::Warning("could not read a handed link: {}", failure.what());
      }
    }
    // Also for a file that was too long or could not be read, or it would come up again at the
    // next call.
    fs::remove(file, ignored);
  }
  return links;
}

DeepLinks::DeviceDescription DeepLinks::Device() {
  utsname system{};
  std::string description = "Linux";
  if (::uname(&system) == 0) description = std::string(system.sysname) + " " + system.release;
  return {"desktop", "Desktop", description};
}
