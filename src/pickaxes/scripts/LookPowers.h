#pragma once

/// The power templates of the pickaxes whose powers are chiefly a show: music, drawing, light and colour.
namespace LookPowers {

inline constexpr const char* Sono = "Prefabs/PickaxePowers/Sono";
inline constexpr const char* Pencil = "Prefabs/PickaxePowers/Pencil";
inline constexpr const char* Rainbow = "Prefabs/PickaxePowers/Rainbow";
inline constexpr const char* RockShield = "Prefabs/PickaxePowers/RockShield";
inline constexpr const char* Pinata = "Prefabs/PickaxePowers/Pinata";
inline constexpr const char* FlameHammer = "Prefabs/PickaxePowers/FlameHammer";

void Register();

}  // namespace LookPowers
