/*
 * Turns the emoji markers of notification texts into UTF-8 emoji. Emojify finds a marker and
 * passes its code on; a code with several options is first narrowed to one at random, then read as
 * a name or a number, and the result indexes a table that runs parallel to the Emoji enumeration.
 * Whatever fails along the way ends as an empty string, which simply removes the marker.
 */
#include "platform/notifications/EmojiList.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "foundation/RandomExtensions.h"

namespace {

constexpr std::string_view OPEN = "{[e_";
constexpr std::string_view CLOSE = "]}";
// Bounds the loop in Emojify, so that it ends whatever the text holds.
constexpr int MOST_PASSES = 50;

/// In the enumeration's order.
constexpr std::array<std::string_view, 56> TEXTS{
    "\u26CF",
    "\U0001F91E",
    "\u231B",
    "\U0001F914",
    "\U0001F937\u200D\u2642\uFE0F",
    "\U0001F937\u200D\u2640\uFE0F",
    "\u23F0",
    "\U0001F628",
    "\U0001F631",
    "\U0001F193",
    "\U0001F389",
    "\U0001F381",
    "\U0001F4E6",
    "\U0001F4AF",
    "\U0001F44C",
    "\U0001F4AA",
    "\U0001F553",
    "\U0001F340",
    "\U0001F4DC",
    "\U0001F52E",
    "\U0001F9D9\u200D\u2642\uFE0F",
    "\U0001F9D9\u200D\u2640\uFE0F",
    "\u2603\uFE0F",
    "\u2744\uFE0F",
    "\U0001F451",
    "\u2764\uFE0F",
    "\U0001F496",
    "\U0001F49C",
    "\U0001F911",
    "\U0001F4B0",
    "\U0001F48E",
    "\U0001F60E",
    "\U0001F954",
    "\U0001F525",
    "\U0001F5FA\uFE0F",
    "\u2B06\uFE0F",
    "\U0001F3C6",
    "\U0001F4A3",
    "\U0001F480",
    "\u2620\uFE0F",
    "\U0001F386",
    "\U0001F387",
    "\U0001F47E",
    "\U0001F4A1",
    "\U0001F3B2",
    "\U0001F3C5",
    "\U0001F396\uFE0F",
    "\U0001F947",
    "\U0001F948",
    "\U0001F949",
    "\U0001F4A5",
    "\U0001F6E1\uFE0F",
    "\U0001F9D0",
    "\u26A1",
    "\u23E9",
    "\U0001F51A",
};
// Checks the count only: two texts swapped, or a member inserted at a different place than its
// text, still compile and show the wrong emoji.
static_assert(TEXTS.size() == EnumMembers<Emoji>().size());

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// The members are spelled in lower case, so lowering the code makes the match blind to case:
// "GIFT" gives gift. "11" is no name, is read as a number and gives the same member. A number
// outside the enumeration also passes here; GetEmoji turns it into an empty text.
std::optional<Emoji> ReadCode(std::string_view code) {
  if (const auto named = ParseEnum<Emoji>(Lower(code))) return named;
  int32_t number = 0;
  const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), number);
  // The number must fill the whole code: "11x" stops at the x and names nothing.
  if (error != std::errc() || end != code.data() + code.size()) return std::nullopt;
  return static_cast<Emoji>(number);
}

}  // namespace

std::string EmojiList::GetEmoji(Emoji emoji) {
  const auto index = static_cast<size_t>(emoji);
  return IsEnumMember(emoji) && index < TEXTS.size() ? std::string(TEXTS[index]) : std::string();
}

// Empty options count too: "a//b" has three parts, and drawing the middle one gives an empty text.
std::string EmojiList::SelectEmojiOption(std::string_view options) {
  if (options.empty()) return {};
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t slash = options.find('/', start);
    parts.push_back(options.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  if (parts.size() == 1) return std::string(parts.front());
  return std::string(parts[static_cast<size_t>(RandomExtensions::Rand().Next(static_cast<int32_t>(parts.size())))]);
}

std::string EmojiList::GetEmojiForCode(std::string_view code) {
  const std::string chosen = code.find('/') == std::string_view::npos ? std::string(code) : SelectEmojiOption(code);
  const auto emoji = ReadCode(chosen);
  return emoji ? GetEmoji(*emoji) : std::string();
}

std::string EmojiList::Emojify(std::string_view text) {
  std::string result(text);
  // Each pass searches from the start of the changed text. In "Go {[e_gift]}!" the marker opens at
  // 3 and closes at 11, so the code is the 4 characters from 7, and 10 characters from 3 are
  // replaced.
  for (int pass = 0; pass < MOST_PASSES; ++pass) {
    const size_t open = result.find(OPEN);
    if (open == std::string::npos) break;
    const size_t close = result.find(CLOSE, open + OPEN.size());
    // An open marker changes nothing, so every pass left finds it again.
    if (close == std::string::npos) continue;
    const std::string code = result.substr(open + OPEN.size(), close - open - OPEN.size());
    result.replace(open, close + CLOSE.size() - open, GetEmojiForCode(code));
  }
  return result;
}
