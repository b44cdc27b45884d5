#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

class Collider;
class GameObject;
class SpriteRenderer;

// Small pieces that the fight templates share: pictures standing in the world, the stage that takes every tap over
// the wall, the big pickaxe put away while a fight runs, and a boss's flinch.
namespace fightprops {

/// The wall is about 8 wide and 10.5 high upright; a stage this large covers it in both orientations.
inline const Vec3 STAGE_SIZE(9, 11, 0.1f);
/// A stage stands just before the wall, and everything of a fight before the stage.
inline constexpr float STAGE_Z = -0.4f;

SpriteRenderer& AddSprite(GameObject& object, std::string_view picture, Vec2 size, int order);
/// A child of `root` at `at` showing `picture`.
GameObject& AddProp(GameObject& root, std::string name, std::string_view picture, Vec3 at, Vec2 size, int order);
/// A collider over the whole wall with a backdrop picture: no tap of the fight reaches the blocks behind it.
Collider& AddStage(GameObject& root, std::string name, std::string_view picture);
/// Puts the big pickaxe away while a fight runs (false) and brings it back.
void SetPickaxeShown(bool shown);
/// A quick squash, eased back: a boss hurt.
void Flinch(GameObject& boss, float amount = 0.2f);
/// Lights a sprite in `tint` for `seconds`, then gives it its own colour back.
void Flash(SpriteRenderer& sprite, Color tint, float seconds);

}  // namespace fightprops
