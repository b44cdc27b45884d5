#pragma once

#include <string>

#include "engine/anim/Ease.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

class BossScript;
class Collider;
class GameObject;
class SpriteRenderer;
struct PointerPress;

/// The pieces every fight's stage is built from. A fight stands over the middle of the wall, which is about 8 units
/// wide and 10.5 high upright; its props stand before a backdrop that takes every tap no prop takes.
namespace BossProps {

/// How far before the wall the backdrop and the props stand.
constexpr float STAGE_Z = -0.4f, PROP_Z = -0.6f;

/// Hides the big pickaxe while a fight runs, and brings it back.
void SetPickaxeShown(bool shown);

SpriteRenderer& AddSprite(GameObject& object, const std::string& picture, Vec2 size, int order);

/// A child of `parent` at `at` showing `picture`; drawn above the backdrop for any `order` from 16 on.
GameObject& AddProp(GameObject& parent, const std::string& name, const std::string& picture, Vec3 at, Vec2 size,
                    int order);

/// A box that hears presses, the size of the object's picture unless given.
Collider& MakeTappable(GameObject& object, Vec2 size, Callback<const PointerPress&> onPress);

/// The backdrop: a collider over the whole wall, so that no tap reaches the blocks behind it, with `picture` on it.
GameObject& AddStage(GameObject& root, const std::string& name, const std::string& picture);

/// The usual start of a fight: the pickaxe hidden, the bars shown, and `play` a moment later.
void StartWithIntro(BossScript& fight, double introSeconds, Callback<> play);

/// A quick squash, for a creature that is hit.
void Flinch(GameObject& target);

/// Moves an object to a local position, from where it is now.
void MoveTo(GameObject& target, Vec3 local, double seconds, Ease ease);

/// Tints every picture on `target` for a moment.
void FlashTint(GameObject& target, Color tint, double seconds);

}  // namespace BossProps
