#pragma once

#include <string>
#include <vector>

#include "engine/core/Chance.h"
#include "engine/core/Math.h"

/// Random play for finding crashes: taps, drags, the back key, shakes, turning the window and going away. It plans
/// script lines, so that a run can be replayed from its log and the same dice always give the same lines.
namespace Monkey {

/// Lines that together run `seconds` of frames (time away not counted) on a window of `size`, which they leave at that
/// size in the end.
std::vector<std::string> Plan(Dice& dice, double seconds, Vec2i size);

}  // namespace Monkey
