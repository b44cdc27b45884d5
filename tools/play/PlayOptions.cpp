/*
 * Turns the command line into PlayOptions, or into an exit code when the run must not start. Size,
 * seed and date are first taken as text and checked during parsing, then converted by the same
 * parsers once parsing has succeeded. The other options are bound straight to their fields.
 */
#include "tools/play/PlayOptions.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>
#include <ostream>

#include "engine/data/Dates.h"
#include "engine/host/Host.h"

namespace {

/// A seed is any whole number a 64-bit generator can start from.
std::optional<uint64_t> ParseSeed(const std::string& text) {
  uint64_t seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  // The number must fill the whole text: "12x" parses as 12 but stops at the x, so it is refused,
  // as are an empty text, "-1" and anything above 64 bits.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return seed;
}

/// A date without a zone is UTC here, so that a script means the same on every machine.
std::optional<double> ParseUtcDate(std::string text) {
  const size_t time = text.find('T');
  // The zone is looked for from the T onwards, since the dashes of the date itself would pass for
  // an offset. "2030-01-31T12:00:00" gains a Z, one ending in "+02:00" stays as it is, and a date
  // without a T goes on unchanged.
  if (time != std::string::npos && text.find_first_of("Z+-", time) == std::string::npos) text += 'Z';
  return ParseIsoDate(text);
}

}  // namespace

std::optional<int> ReadPlayFlags(int argc, const char* const* argv, PlayOptions& options, std::ostream& answers,
                                 std::ostream& errors) {
  CLI::App app("Plays Tunnelmancer from a script, on a virtual clock and without a display.", "tunnelmancer-play");
  // An empty seed or date afterwards means that the flag was not given.
  std::string size = "540x960", seed, date;
  app.add_option("--data-dir", options.dataDirectory, "Folder for saves and the log")->type_name("DIR")->required();
  app.add_option("--size", size, "Window size in pixels, WxH")
      ->check(CLI::Validator(
          [](const std::string& text) {
            // CLI11 takes an empty result as acceptance and any other text as the error to report.
            return ParseWindowSize(text)
                       ? std::string()
                       : fmt::format("expected WxH, each side from 1 to {}, such as 540x960", MAX_WINDOW_SIDE);
          },
          ""))
      ->type_name("WxH")
      ->capture_default_str();
  app.add_option("--seed", seed, "Seed of all randomness")
      ->type_name("N")
      ->check(CLI::Validator(
          [](const std::string& text) {
            return ParseSeed(text)
                       ? std::string()
                       : fmt::format("expected a whole number from 0 to {}", std::numeric_limits<uint64_t>::max());
          },
          ""));
  app.add_option("--date", date, "UTC time at launch, ISO 8601 (default: now)")
      ->check(CLI::Validator(
          [](const std::string& text) {
            return ParseUtcDate(text) ? std::string() : "expected an ISO 8601 date, such as 2030-01-31T12:00:00Z";
          },
          ""))
      ->type_name("ISO8601");
  app.add_flag("--offline", options.offline, "Play without the online services");
  app.add_flag("--free-purchases", options.freePurchases,
               "Let the store give every purchase for free, as the game's flag does");
  app.add_option("--age", options.age, "Declared age of the player")->type_name("N")->check(CLI::Range(0, 150));
  app.add_option("--backend", options.backendFile, "The local backend's file")->type_name("FILE");
  app.add_option("--scene", options.scene, "Open this registered scene instead of the first one")->type_name("PATH");
  app.add_option("SCRIPT", options.script, "Commands, one a line (default: standard input)")->check(CLI::ExistingFile);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CLI11 reports --help by an exception derived from ParseError, so this handler has to come
    // before the general one, or help would end with code 2.
    answers << app.help();
    return 0;
  } catch (const CLI::ParseError& error) {
    errors << "tunnelmancer-play: " << error.what() << " (see --help)\n";
    return 2;
  }
  // Dereferenced without a test because a given size has passed the validator above; loosening
  // that check would break this line.
  options.size = *ParseWindowSize(size);
  if (!seed.empty()) options.seed = ParseSeed(seed);
  if (!date.empty()) options.date = ParseUtcDate(date);
  return std::nullopt;
}
