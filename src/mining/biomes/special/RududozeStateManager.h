#pragma once

struct HUDShieldIconConfig;

/// The shield look that the player's diverging ascension item unlocked, as the HUD shows it.
namespace RududozeStateManager {

/// The hero button's pictures for the look the save has chosen; none when no row is authored for it.
const HUDShieldIconConfig* GetHUDShieldIconConfig();

}  // namespace RududozeStateManager
