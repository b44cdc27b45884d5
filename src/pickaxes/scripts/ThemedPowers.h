#pragma once

/// The power templates of the themed pickaxes, each under the name the pickaxe wiring gives it.
namespace ThemedPowers {

inline constexpr const char* EnderChest = "Prefabs/PickaxePowers/EnderChest";
inline constexpr const char* ClockGear = "Prefabs/PickaxePowers/ClockGear";
inline constexpr const char* Coffee = "Prefabs/PickaxePowers/Coffee";
inline constexpr const char* Anchor = "Prefabs/PickaxePowers/Anchor";
inline constexpr const char* Present = "Prefabs/PickaxePowers/Present";
inline constexpr const char* Clover = "Prefabs/PickaxePowers/Clover";
inline constexpr const char* Candle = "Prefabs/PickaxePowers/Candle";
inline constexpr const char* ChronosLair = "Prefabs/PickaxePowers/ChronosLair";
inline constexpr const char* RedstoneMech = "Prefabs/PickaxePowers/RedstoneMech";

void Register();

}  // namespace ThemedPowers
