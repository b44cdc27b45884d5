/*
 * Holds the shared base style and the list of sizes in use, and searches for the size that fits a
 * text to its box by measuring it again and again.
 */
#include "ui/legacy/GUIStyle.h"

#include <algorithm>

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Gui.h"
#include "ui/GUIextensions.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/mainGUI.h"

namespace {

/// The heights and widths the legacy sizes were drawn for.
constexpr float REFERENCE_WIDTH = 640;
constexpr float REFERENCE_HEIGHT = 1137;
constexpr float BASE_SIZE = 34;
/// Steps shared by the three phases of the size search, so a text that never fits cannot loop for ever.
constexpr int SEARCH_STEPS = 200;

std::vector<int> sizes;

TextStyle MakeBase() {
  TextStyle style = Theme::Text(TextRole::Body, Tone::Text);
  style.align = TextAlign::Left;
  style.anchor = TextAnchor::Middle;
  style.overflow = TextOverflow::Truncate;
  return style;
}

bool FitsStrictly(Vec2 measure, Vec2 box) { return measure.x < box.x && measure.y < box.y; }

}  // namespace

namespace GUIUtil {

// Built on first use and handed out by reference: a change made through it reaches every later
// copy, but none taken before.
TextStyle& baseTextStyle() {
  static TextStyle style = MakeBase();
  return style;
}

void UpdateBaseTextStyleSize() {
  const float size = GUIextensions::IsLandscape() ? Canvases::ScreenSize().y / REFERENCE_HEIGHT * BASE_SIZE
                                                  : mainGUI::MainGUIArea.width / REFERENCE_WIDTH * BASE_SIZE;
  // The fraction is dropped before the lower bound applies: a portrait column 330 wide gives
  // 17.53, so 17 if the theme allows text that small.
  baseTextStyle().size = std::max(Theme::SmallestText, static_cast<float>(static_cast<int>(size)));
}

// Doubles from 4 until the text no longer fits, shrinks by quarters until it does, then climbs by
// ones. If 20 is the largest fit, it tries 4, 8, 16, 32, 24, 18, 19, 20, 21 and steps back to 20.
int FontSizeCalc(TextStyle& style, std::string_view text, Vec2 box) {
  int size = 4;
  int steps = SEARCH_STEPS;
  const auto measure = [&] {
    style.size = static_cast<float>(size);
    return Gui::MeasureText(text, style);
  };
  Vec2 measured = measure();
  while (steps > 0 && FitsStrictly(measured, box)) {
    size *= 2;
    measured = measure();
    --steps;
  }
  while (steps > 0 && (measured.x > box.x || measured.y > box.y)) {
    size -= size / 4;
    measured = measure();
    --steps;
  }
  if (FitsStrictly(measured, box)) {
    while (steps > 0) {
      ++size;
      measured = measure();
      if (measured.x >= box.x) {
        --steps;
        break;
      }
      if (measured.y >= box.y) break;
      --steps;
    }
  }
  // The climb stops at the first size that fails, so the answer is one below it.
  --size;
  style.size = static_cast<float>(size);
  AddFontSize(size);
  return size;
}

void AddFontSize(int size) {
  if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
}

const std::vector<int>& fontSizes() { return sizes; }

}  // namespace GUIUtil
