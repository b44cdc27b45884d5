#pragma once

#include <cstdint>

#include "engine/data/Enum.h"

/// The trophies, one for each boss that can be beaten. Member names behind "TROPHY/" are the trophies' names.
ENUM(TrophyType, int32_t, Bunny, Witch, Rududoze, Riptide, VEZE, BoleMole, GORG, Larkspin, Paper, Chronos, Sono,
     FrankPie)
