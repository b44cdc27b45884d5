#pragma once

#include <string_view>
#include <vector>

#include "engine/text/TextLayout.h"

/// The text style of the immediate-mode layer: one base style that every drawn popup copies, and the search for the
/// largest size at which a text fits its box.
namespace GUIUtil {

/// The theme's body font in white, middle-left, sized for the GUI column (see `UpdateBaseTextStyleSize`).
TextStyle& baseTextStyle();
/// Sizes the base style: from the screen's height in landscape, from the GUI column's width in portrait.
void UpdateBaseTextStyleSize();
/// The largest whole size at which `text` fits strictly inside `box` (width, height) on one line. The style keeps it,
/// and the size is recorded once in `fontSizes`.
int FontSizeCalc(TextStyle& style, std::string_view text, Vec2 box);
void AddFontSize(int size);
/// Every size `FontSizeCalc` has handed out, each once.
const std::vector<int>& fontSizes();

}  // namespace GUIUtil
