#include "game/Struts.h"

#include <array>

namespace Struts {

int32_t getPPSCompanionStrength(PPSCompanion item) {
  static constexpr std::array<int32_t, 10> strengths{2, 4, 4, 4, 5, 6, 6, 8, 8, 10};
  return strengths.at(static_cast<size_t>(item));
}

float getTreasureStrength(ChestTreasure item) {
  static constexpr std::array<float, 9> strengths{0.05f, 0.01f, 0.05f, 0.02f, 0.08f, 0.1f, 0.14f, 0.2f, 0.5f};
  return strengths.at(static_cast<size_t>(item));
}

}  // namespace Struts
