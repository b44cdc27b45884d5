#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

/// Rich text: tags in angle brackets that change how the text after them looks.
///
///   <color=red> <color=#RRGGBB> <color=#RRGGBBAA> ... </color>   the colour of the letters
///   <alpha=#80> ... </alpha>                                      their opacity, as two hexadecimal digits
///   <size=24> <size=50%> ... </size>                              the font size, in units or of the label's own size
///   <b> ... </b>   <i> ... </i>                                   bold, and slanted
///   <indent=10%> <indent=2em> <indent=12> ... </indent>           where this and every wrapped line begins
///   <link=id> <link="id"> ... </link>                             marks text that can be tapped
///   <noparse> ... </noparse>                                      tags inside are shown as written
///
/// Names are not case-sensitive. A tag that is unknown or has a value it cannot read is shown as written; one that is
/// never closed runs to the end; a closing tag with nothing to close is dropped.
namespace Markup {

/// A length that may depend on the box or the font size.
struct Length {
  enum class Unit { Units, Percent, Em };
  float value = 0;
  Unit unit = Unit::Units;

  /// Percentages are of `boxWidth` (nothing when the box has no width), ems of `fontSize`.
  float Resolve(float boxWidth, float fontSize) const;

  bool operator==(const Length&) const = default;
};

/// How a stretch of text looks. What is unset keeps the label's own look.
struct Style {
  std::optional<Color> color;
  /// Multiplies the colour's own alpha.
  float alpha = 1;
  /// A size in units; `sizeRatio` applies when it is unset.
  std::optional<float> size;
  float sizeRatio = 1;
  bool bold = false;
  bool italic = false;
  Length indent;
  /// An index into `Text::links`, or -1.
  int link = -1;

  bool operator==(const Style&) const = default;
};

/// Text with its tags taken out: the visible code points, each with the index of its style.
struct Text {
  std::u32string codes;
  std::vector<int> styleOf;
  std::vector<Style> styles;
  /// The ids of the links, in the order they begin.
  std::vector<std::string> links;
};

/// Reads UTF-8 text. With `rich` false every character is shown as written, in one plain style.
Text Parse(std::string_view text, bool rich = true);
/// The text that a player would see, without the tags.
std::string Strip(std::string_view text);

}  // namespace Markup
