#pragma once

/// The power templates of the pickaxes whose powers are chiefly a show: music, drawing, light and colour.
namespace LookPowers {

inline constexpr const char* Sono = "Prefabs/PickaxePowers/Sono";
inline constexpr const char* Pencil = "Prefabs/PickaxePowers/Pencil";

void Register();

}  // namespace LookPowers
