/*
 * Reads a release notes text and either reports the first break in its format or prints a scrubbed
 * copy. The arguments are read into one set of options, the whole file is loaded into memory, and
 * ChangelogManager does the work on that text. The result goes to standard output, complaints to
 * standard error. The exit code tells a script what happened: 0 for success, 1 for notes that
 * break the format, 2 for bad arguments or a file that cannot be read.
 */
#include <fmt/format.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/data/Files.h"
#include "ui/changelog/ChangelogManager.h"

namespace {

// The raw string is closed and reopened around TUNNELMANCER_VERSION so that the compiler joins the
// pieces; the macro must therefore expand to a string literal.
constexpr std::string_view USAGE = R"(usage: tunnelmancer-notes COMMAND [FILE] [FLAGS]
  check [FILE]   names the first line of the release notes that breaks their format; quiet and 0 when sound
  scrub [FILE]   writes the notes without unreleased entries and without commit lines to standard output
FILE defaults to the shipped notes, data/text/pages/changelog.txt.
flags:
  --version V        the app version to check against (default: this build's, )" TUNNELMANCER_VERSION R"()
  --release          check: also require an entry for that version, with a real date and bullets
  --keep-unreleased  scrub: keep the entries above that version, dropping only the commit lines
)";

struct Options {
  std::string command;
  std::string file;
  std::string version = TUNNELMANCER_VERSION;
  bool release = false;
  bool keepUnreleased = false;
};

/// None when the arguments are usable; otherwise what is wrong with them.
std::optional<std::string> ReadOptions(const std::vector<std::string_view>& args, Options& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--version") {
      // Steps onto the value, so the loop does not read it again: in "scrub --version 1.2
      // notes.txt", 1.2 becomes the version and notes.txt the file. The value is taken even if it
      // begins with dashes.
      if (++i == args.size()) return "--version needs a version";
      options.version = args[i];
    } else if (arg == "--release") {
      options.release = true;
    } else if (arg == "--keep-unreleased") {
      options.keepUnreleased = true;
    } else if (arg.starts_with("--")) {
      return fmt::format("unknown flag {}", arg);
    } else if (options.command.empty()) {
      options.command = arg;
    } else if (options.file.empty()) {
      options.file = arg;
    } else {
      return fmt::format("unexpected argument {}", arg);
    }
  }
  // Checked after the loop because flags may stand before the command; a missing command is still
  // empty and fails here too.
  if (options.command != "check" && options.command != "scrub") return "the command is check or scrub";
  if (options.release && options.command != "check") return "--release goes with check";
  if (options.keepUnreleased && options.command != "scrub") return "--keep-unreleased goes with scrub";
  return std::nullopt;
}

}  // namespace

/// The release notes' own checker and scrubber, for whoever writes them: `check` before a release, `scrub` for the
/// copy that leaves the studio.
int main(int argc, char** argv) {
  Options options;
  if (const auto problem = ReadOptions({argv + 1, argv + argc}, options)) {
    std::cerr << "tunnelmancer-notes: " << *problem << "\n" << USAGE;
    return 2;
  }
  std::string text;
  try {
    text = ReadFile(options.file.empty() ? Paths::Asset("data/text/pages/changelog.txt")
                                         : std::filesystem::path(options.file));
  } catch (const std::exception& error) {
    std::cerr << "tunnelmancer-notes: " << error.what() << "\n";
    return 2;
  }
  if (options.command == "scrub") {
    std::cout << ChangelogManager::Scrub(text, options.version, options.keepUnreleased);
    return 0;
  }
  if (const auto error = ChangelogManager::FindError(text, options.version, options.release)) {
    std::cerr << *error << "\n";
    return 1;
  }
  return 0;
}
