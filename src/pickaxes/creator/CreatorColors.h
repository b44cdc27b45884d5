#pragma once

#include <vector>

#include "engine/core/Color.h"

class SaveData;

/// What every pickaxe creator shares for the life of the game: the colour that painting uses and the recent colours,
/// which the save keeps as "#RRGGBB" texts. The recent colours are read from the save the first time they are needed
/// after it was loaded or replaced, so that a save written before any editor opened keeps them.
namespace CreatorColors {

/// All four channels 0 until something is chosen, or the save's first recent colour.
Color& colorSelected();
/// The recent colours, in the swatches' order.
std::vector<Color>& previousColorsSelected();
/// Rewrites the save's list from the recent colours: "#" and six upper-case hex digits each, alpha dropped.
void WriteTo(SaveData& save);

}  // namespace CreatorColors
