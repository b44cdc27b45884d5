#pragma once

#include <filesystem>

/// Where the game's files lie.
namespace Paths {

/// The folder of the running executable.
std::filesystem::path ExecutableDirectory();
/// A file that ships with the game, such as "data/config/Links.json" or "fonts/LeagueSpartan-Bold.otf".
std::filesystem::path Asset(const std::filesystem::path& relative);

/// Where saves, preferences and the log are kept. Throws before it has been set.
const std::filesystem::path& DataDirectory();
void SetDataDirectory(std::filesystem::path directory);
/// The user's own place for them, by the desktop's conventions.
std::filesystem::path DefaultDataDirectory();

}  // namespace Paths
