#pragma once

#include <filesystem>
#include <string>

/// Where the game's files lie.
namespace Paths {

/// The program's name as its files are called, in lower case. The program sets it once at start, before it asks for
/// any other path: an installed copy keeps its files in "share/<name>" beside its "bin", the desktop's data folder is
/// named after it, and so is the lock that keeps a second copy out of that folder. Throws before it has been set.
const std::string& ProgramName();
void SetProgramName(std::string name);

/// The folder of the running executable.
std::filesystem::path ExecutableDirectory();
/// A file that ships with the game, such as "data/config/Links.json" or "fonts/LeagueSpartan-Bold.otf": beside the
/// executable, or in an installed copy's share folder once the program's name is set.
std::filesystem::path Asset(const std::filesystem::path& relative);

/// Where saves, preferences and the log are kept. Throws before it has been set.
const std::filesystem::path& DataDirectory();
void SetDataDirectory(std::filesystem::path directory);
/// The user's own place for them, by the desktop's conventions, named after the program.
std::filesystem::path DefaultDataDirectory();

}  // namespace Paths
