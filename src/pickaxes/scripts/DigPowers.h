#pragma once

/// The power templates of the pickaxes that break, pay and summon: each under the name its wiring row gives.
namespace DigPowers {

inline constexpr const char* MagicWand = "Prefabs/PickaxePowers/MagicWand";
inline constexpr const char* Bone = "Prefabs/PickaxePowers/Bone";
inline constexpr const char* BoneSlash = "Prefabs/PickaxePowers/BoneSlash";
inline constexpr const char* Creep = "Prefabs/PickaxePowers/Creep";
inline constexpr const char* Gingerbread = "Prefabs/PickaxePowers/Gingerbread";
inline constexpr const char* GingerbreadBurst = "Prefabs/PickaxePowers/GingerbreadBurst";
inline constexpr const char* Bunny = "Prefabs/PickaxePowers/Bunny";
inline constexpr const char* Cheese = "Prefabs/PickaxePowers/Cheese";
inline constexpr const char* Asteroid = "Prefabs/PickaxePowers/Asteroid";
inline constexpr const char* Heart = "Prefabs/PickaxePowers/Heart";
inline constexpr const char* HeartBurst = "Prefabs/PickaxePowers/HeartBurst";
inline constexpr const char* HarvestDinner = "Prefabs/PickaxePowers/HarvestDinner";
inline constexpr const char* Larkspin = "Prefabs/PickaxePowers/Larkspin";
inline constexpr const char* LarkspinBone = "Prefabs/PickaxePowers/LarkspinBone";
inline constexpr const char* Scarecrow = "Prefabs/PickaxePowers/Scarecrow";
inline constexpr const char* Tumbleweed = "Prefabs/PickaxePowers/Tumbleweed";
inline constexpr const char* Divine = "Prefabs/PickaxePowers/Divine";
inline constexpr const char* Cursed = "Prefabs/PickaxePowers/Cursed";
inline constexpr const char* CursedMist = "Prefabs/PickaxePowers/CursedMist";
inline constexpr const char* Coral = "Prefabs/PickaxePowers/Coral";
inline constexpr const char* Leaf = "Prefabs/PickaxePowers/Leaf";
/// The mini-mobs the gingerbread's power brings: one more than the taps it forgives, so the last tap bursts.
inline constexpr int GingerbreadMiniMobs = 7;

void Register();

}  // namespace DigPowers
