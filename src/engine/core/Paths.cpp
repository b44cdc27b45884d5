/*
 * Finds the game's shipped files from the place of the executable, and the user's data folder from
 * the environment. The program's name and the data directory are plain shared values, which the
 * program must set before the functions that need them are called.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

fs::path dataDirectory;
std::string programName;

fs::path FindAssetRoot() {
  const fs::path beside = Paths::ExecutableDirectory();
  if (fs::exists(beside / "fonts")) return beside;
  if (!programName.empty()) {
    // For "/usr/bin/game" with the name "game" this is "/usr/share/game".
    const fs::path installed = beside.parent_path() / "share" / programName;
    if (fs::exists(installed / "fonts")) return installed;
  }
  throw std::runtime_error("cannot find the game's files near " + beside.string());
}

}  // namespace

const std::string& Paths::ProgramName() {
  if (programName.empty()) throw std::logic_error("the program's name has not been set");
  return programName;
}

void Paths::SetProgramName(std::string name) { programName = std::move(name); }

fs::path Paths::ExecutableDirectory() { return fs::read_symlink("/proc/self/exe").parent_path(); }

fs::path Paths::Asset(const fs::path& relative) {
  // The search runs once and its result is kept, so a name set after the first success changes
  // nothing. A search that throws is repeated on the next call.
  static const fs::path root = FindAssetRoot();
  return root / relative;
}

const fs::path& Paths::DataDirectory() {
  if (dataDirectory.empty()) throw std::logic_error("the data directory has not been set");
  return dataDirectory;
}

void Paths::SetDataDirectory(fs::path directory) { dataDirectory = std::move(directory); }

fs::path Paths::DefaultDataDirectory() {
  const std::string& name = ProgramName();
  // A relative value is passed over, since the desktop's convention demands an absolute path here.
  if (const char* base = std::getenv("XDG_DATA_HOME"); base && base[0] == '/') return fs::path(base) / name;
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) throw std::runtime_error("HOME is not set; name a folder with --data-dir");
  return fs::path(home) / ".local/share" / name;
}
