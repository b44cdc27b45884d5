#pragma once

#include <string_view>

#include "engine/text/TextLayout.h"

/// True when `text`, short plain ASCII with no line feed, stays on one line in a box `width` units wide at
/// `style.size`: then it stands as tall as any other such line. False when it would break, and whenever it is not such
/// a text; the caller measures it then. Far cheaper than a measure, for a wrapping counter whose digits change every
/// frame.
bool FitsOnOneLine(std::string_view text, const TextStyle& style, float width, float scale = 1);
