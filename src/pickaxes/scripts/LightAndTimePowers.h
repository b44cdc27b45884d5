#pragma once

/// The power templates of the pickaxes of light, sky and time: the laser, the moon and the sun with their dial, the
/// turbine, the frost, the glitch, the clock, the hammer, the volcano and the two that bend time.
namespace LightAndTimePowers {

inline constexpr const char* Laser = "Prefabs/PickaxePowers/Laser";
inline constexpr const char* Lunar = "Prefabs/PickaxePowers/Lunar";
inline constexpr const char* Solar = "Prefabs/PickaxePowers/Solar";
inline constexpr const char* Turbine = "Prefabs/PickaxePowers/Turbine";
inline constexpr const char* CopperShard = "Prefabs/PickaxePowers/CopperShard";
inline constexpr const char* Glitch = "Prefabs/PickaxePowers/Glitch";
inline constexpr const char* Circadian = "Prefabs/PickaxePowers/Circadian";
inline constexpr const char* MythicHammer = "Prefabs/PickaxePowers/MythicHammer";
inline constexpr const char* Molten = "Prefabs/PickaxePowers/Molten";
inline constexpr const char* TimePower = "Prefabs/PickaxePowers/Time";
inline constexpr const char* Unstable = "Prefabs/PickaxePowers/Unstable";

void Register();

}  // namespace LightAndTimePowers
