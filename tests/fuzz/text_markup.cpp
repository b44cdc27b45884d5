// Feeds arbitrary texts to the markup reader and the layout, as labels show texts that the content, the backend
// (the version popup's news) and the player's own typing give them. The first byte picks the look: wrapping,
// automatic sizing and how an overflow ends, in a box that the next two bytes size.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/text/Markup.h"
#include "engine/text/TextLayout.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput::QuietLog();
  if (size < 3) return 0;
  const uint8_t look = data[0];
  const std::string text = FuzzInput::Text(data + 3, size - 3);
  const Markup::Text parsed = Markup::Parse(text);
  if (parsed.codes.size() != parsed.styleOf.size()) __builtin_trap();
  for (const int style : parsed.styleOf) {
    if (style < 0 || static_cast<size_t>(style) >= parsed.styles.size()) __builtin_trap();
  }
  (void)Markup::Strip(text);

  TextStyle style;
  style.wrap = look & 1;
  style.autoSize = look & 2;
  style.rich = look & 4;
  style.overflow = static_cast<TextOverflow>((look >> 3) % 3);
  style.weight = look & 32 ? FontWeight::Bold : FontWeight::Regular;
  style.outlineWidth = look & 64 ? 2 : 0;
  // A few sizes only: each size of each font keeps its glyphs for good, as the game's labels need them again.
  constexpr float SIZES[] = {12, 24, 40};
  style.size = SIZES[look % 3];
  style.minSize = 16;
  style.maxSize = 24;
  const Vec2 box(data[1] == 255 ? Unbounded : data[1] * 4.0f, data[2] == 255 ? Unbounded : data[2] * 4.0f);
  const TextLayout layout = LayoutText(text, style, box, look & 128 ? 2.0f : 1.0f);
  for (const TextLine& line : layout.lines) {
    if (line.first > line.end) __builtin_trap();
  }
  (void)MeasureText(text, style, box.x);
  return 0;
}
