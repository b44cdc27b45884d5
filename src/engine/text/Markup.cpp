/*
 * Turns text with tags in angle brackets into plain code points, a list of styles and, for every
 * code point, the index of its style. The parser goes through the text once: a tag changes the
 * open styles, and the text between tags is stored with what is open at that point. A tag that it
 * does not know, or whose value cannot be read, stays in the text as written. Strip keeps only the
 * code points.
 */
#include "engine/text/Markup.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/text/Utf8.h"

namespace {

// Works byte by byte and keeps the length, so ShowUnparsed can use an offset found in the result
// on the original text.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::optional<float> ParseNumber(std::string_view text) {
  float value = 0;
  const char* end = text.data() + text.size();
  // The number must fill the whole text, so 12x is refused. from_chars also reads inf and nan,
  // which isfinite turns away.
  if (text.empty() || std::from_chars(text.data(), end, value).ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A number followed by "%", "em", "px" or nothing.
std::optional<Markup::Length> ParseLength(std::string_view text) {
  using Unit = Markup::Length::Unit;
  Unit unit = Unit::Units;
  if (text.ends_with('%')) {
    unit = Unit::Percent;
    text.remove_suffix(1);
  } else if (text.ends_with("em")) {
    unit = Unit::Em;
    text.remove_suffix(2);
  } else if (text.ends_with("px")) {
    text.remove_suffix(2);
  }
  const auto value = ParseNumber(text);
  if (!value) return std::nullopt;
  return Markup::Length{*value, unit};
}

// Takes # and exactly two hex digits: #80 is 128 / 255, about 0.5.
std::optional<float> ParseAlpha(std::string_view text) {
  unsigned value = 0;
  const char* end = text.data() + text.size();
  if (text.size() != 3 || text[0] != '#' || std::from_chars(text.data() + 1, end, value, 16).ptr != end) {
    return std::nullopt;
  }
  return static_cast<float>(value) / 255;
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

template <class T>
void Pop(std::vector<T>& stack) {
  if (!stack.empty()) stack.pop_back();
}

class Parser {
 public:
  Markup::Text Run(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
      const size_t open = text.find('<', i);
      if (open == std::string_view::npos) break;
      // A '<' that another '<' follows before any '>' is an ordinary character.
      const size_t close = text.find_first_of("<>", open + 1);
      if (close == std::string_view::npos) break;
      if (text[close] == '<') {
        Show(text.substr(i, close - i));
        i = close;
        continue;
      }
      // Shown before the tag is applied, so that it keeps the style from before the tag.
      Show(text.substr(i, open - i));
      const std::string_view tag = text.substr(open + 1, close - open - 1);
      i = close + 1;
      // Handled here and not in Apply, since it moves the place where parsing goes on.
      if (Lower(tag) == "noparse") {
        i = ShowUnparsed(text, i);
      } else if (!Apply(tag)) {
        Show(text.substr(open, close + 1 - open));
      }
    }
    Show(text.substr(std::min(i, text.size())));
    return std::move(out);
  }

  void Show(std::string_view literal) {
    if (literal.empty()) return;
    const Markup::Style style = Current();
    // Only the last style is compared: text that turns bold and back to plain stores three styles,
    // the first and third equal.
    if (out.styles.empty() || out.styles.back() != style) out.styles.push_back(style);
    const std::u32string codes = Utf8::Decode(literal);
    out.codes += codes;
    out.styleOf.insert(out.styleOf.end(), codes.size(), static_cast<int>(out.styles.size()) - 1);
  }

 private:
  // Shows what follows up to the closing tag, or to the end, and returns where parsing goes on.
  size_t ShowUnparsed(std::string_view text, size_t from) {
    constexpr std::string_view END = "</noparse>";
    const std::string lower = Lower(text.substr(from));
    const size_t end = lower.find(END);
    if (end == std::string::npos) {
      Show(text.substr(from));
      return text.size();
    }
    Show(text.substr(from, end));
    return from + end + END.size();
  }

  // False when the tag is not one that this parser knows, or its value cannot be read.
  bool Apply(std::string_view tag) {
    if (tag.starts_with('/')) return Close(Lower(tag.substr(1)));
    const size_t equals = tag.find('=');
    const std::string name = Lower(tag.substr(0, equals));
    // Only the name is lowered; the value keeps its case, so a link is stored as written.
    const std::string_view value = equals == std::string_view::npos ? "" : Unquote(tag.substr(equals + 1));
    const bool bare = equals == std::string_view::npos;
    if (name == "b" && bare) return ++bold, true;
    if (name == "i" && bare) return ++italic, true;
    if (bare) return false;
    if (name == "color") return PushIfRead(colors, Color::Parse(value));
    if (name == "alpha") return PushIfRead(alphas, ParseAlpha(value));
    if (name == "size") return PushIfRead(sizes, ParseLength(value));
    if (name == "indent") {
      const auto length = ParseLength(value);
      // Indent has no stack: a second one replaces the first, and closing it goes back to none.
      if (length) indent = *length;
      return length.has_value();
    }
    if (name == "link") {
      // The index that the link is about to get. Links are not removed from out, so it still holds
      // after the tag is closed.
      links.push_back(static_cast<int>(out.links.size()));
      out.links.emplace_back(value);
      return true;
    }
    return false;
  }

  bool Close(std::string_view name) {
    // Counted, so in nested bold the inner closing tag leaves the text bold. Stopping at 0 keeps a
    // surplus closing tag from cancelling a later opening one.
    if (name == "b") return bold = std::max(bold - 1, 0), true;
    if (name == "i") return italic = std::max(italic - 1, 0), true;
    if (name == "color") return Pop(colors), true;
    if (name == "alpha") return Pop(alphas), true;
    if (name == "size") return Pop(sizes), true;
    if (name == "indent") return indent = {}, true;
    if (name == "link") return Pop(links), true;
    // A closing noparse without its opening is dropped from the text rather than shown.
    return name == "noparse";
  }

  template <class T>
  static bool PushIfRead(std::vector<T>& stack, std::optional<T> value) {
    if (value) stack.push_back(*value);
    return value.has_value();
  }

  Markup::Style Current() const {
    Markup::Style style{.bold = bold > 0, .italic = italic > 0, .indent = indent};
    if (!colors.empty()) style.color = colors.back();
    if (!alphas.empty()) style.alpha = alphas.back();
    if (!sizes.empty()) {
      // The innermost size counts alone: 50% inside 150% is a ratio of 0.5, not 0.75. 150% and
      // 1.5em both give 1.5.
      const Markup::Length& size = sizes.back();
      if (size.unit == Markup::Length::Unit::Units) {
        style.size = size.value;
      } else {
        style.sizeRatio = size.unit == Markup::Length::Unit::Percent ? size.value / 100 : size.value;
      }
    }
    if (!links.empty()) style.link = links.back();
    return style;
  }

  Markup::Text out;
  std::vector<Color> colors;
  std::vector<float> alphas;
  std::vector<Markup::Length> sizes;
  std::vector<int> links;
  int bold = 0, italic = 0;
  Markup::Length indent;
};

}  // namespace

float Markup::Length::Resolve(float boxWidth, float fontSize) const {
  switch (unit) {
    case Unit::Percent:
      // 25% of a box 200 wide is 50. A box without a finite width has nothing to take a share of,
      // so the result is 0.
      return std::isfinite(boxWidth) ? boxWidth * value / 100 : 0;
    case Unit::Em:
      return fontSize * value;
    case Unit::Units:
      break;
  }
  return value;
}

Markup::Text Markup::Parse(std::string_view text, bool rich) {
  Parser parser;
  if (!rich) {
    parser.Show(text);
    // Nothing is left to parse; this only hands over what Show stored.
    return parser.Run("");
  }
  return parser.Run(text);
}

std::string Markup::Strip(std::string_view text) {
  // Plain ASCII reads as written: the automatic player strips every label on the screen at every look.
  if (std::ranges::all_of(text, [](char c) { return c != '<' && static_cast<unsigned char>(c) < 0x80; })) {
    return std::string(text);
  }
  return Utf8::Encode(Parse(text).codes);
}
