#pragma once

/// The power templates of the luck, season and gift pickaxes, the block-breaking ones, the world-changing ones and
/// the power-forcing ones, each under the name the pickaxe wiring gives it.
namespace WorldPowers {

inline constexpr const char* PotOfGold = "Prefabs/PickaxePowers/PotOfGold";
inline constexpr const char* Pumpkin = "Prefabs/PickaxePowers/Pumpkin";
inline constexpr const char* PapaDovuz = "Prefabs/PickaxePowers/PapaDovuz";
inline constexpr const char* Glass = "Prefabs/PickaxePowers/Glass";
inline constexpr const char* XmasTree = "Prefabs/PickaxePowers/XmasTree";
inline constexpr const char* Runic = "Prefabs/PickaxePowers/Runic";
inline constexpr const char* Radioactive = "Prefabs/PickaxePowers/Radioactive";
inline constexpr const char* WinterBerry = "Prefabs/PickaxePowers/WinterBerry";
inline constexpr const char* Berry = "Prefabs/PickaxePowers/WinterBerry/Berry";
inline constexpr const char* Transport = "Prefabs/PickaxePowers/Transport";
inline constexpr const char* Trident = "Prefabs/PickaxePowers/Trident";
inline constexpr const char* Voda = "Prefabs/PickaxePowers/Voda";
inline constexpr const char* Fusewright = "Prefabs/PickaxePowers/Fusewright";
inline constexpr const char* Torch = "Prefabs/PickaxePowers/Torch";
inline constexpr const char* SpookyLantern = "Prefabs/PickaxePowers/SpookyLantern";

void Register();

}  // namespace WorldPowers
