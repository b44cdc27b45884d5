#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// How links of the game's own scheme reach it on this desktop. The desktop's handler starts the program with the link
/// as its argument; when a copy already runs on the same data folder, the new one hands the link over through a
/// folder inside the data folder and ends, and the running copy picks it up. Nothing here judges a link: the game
/// checks each one itself.
namespace DeepLinks {

/// The link the program was started with, or none.
std::optional<std::string> LaunchLink();
void SetLaunchLink(std::optional<std::string> link);

/// Leaves `link` for the copy running on `dataDirectory`. False when it could not be written. A link longer than
/// `MaxLength` is refused.
bool HandToRunningCopy(const std::filesystem::path& dataDirectory, const std::string& link);
/// The links handed over to this copy since the last call, oldest first; each is taken only once.
std::vector<std::string> TakeHandedLinks(const std::filesystem::path& dataDirectory);

/// The folder inside `dataDirectory` where links wait for the running copy.
std::filesystem::path Inbox(const std::filesystem::path& dataDirectory);

/// Longer links are no link of ours.
inline constexpr size_t MaxLength = 2048;

/// The device as a cross-promotion key describes it: its model, the name of its kind and its system's description.
struct DeviceDescription {
  std::string model;
  std::string type;
  std::string operatingSystem;
};
DeviceDescription Device();

}  // namespace DeepLinks
