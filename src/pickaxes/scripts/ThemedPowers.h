#pragma once

/// The power templates of the themed pickaxes, each under the name the pickaxe wiring gives it.
namespace ThemedPowers {

inline constexpr const char* EnderChest = "Prefabs/PickaxePowers/EnderChest";

void Register();

}  // namespace ThemedPowers
