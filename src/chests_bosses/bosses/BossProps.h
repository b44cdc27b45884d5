#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/Ease.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class BossScript;
class Collider;
class GameObject;
class SpriteRenderer;
class UIChatBoxInstance;
struct PointerPress;

/// The pieces every fight's stage is built from. A fight stands over the middle of the wall, which is about 8 units
/// wide and 10.5 high upright; its props stand before a backdrop that takes every tap no prop takes.
namespace BossProps {

/// How far before the wall the backdrop and the props stand.
constexpr float STAGE_Z = -0.4f, PROP_Z = -0.6f;
/// The backdrop's size: the whole wall and a little more, in either orientation.
inline const Vec3 STAGE_SIZE(9, 11, 0.1f);

SpriteRenderer& AddSprite(GameObject& object, std::string_view picture, Vec2 size, int order);

/// A child of `parent` at `at` showing `picture` (nothing when it is empty); drawn above the backdrop for any `order`
/// from 16 on.
GameObject& AddProp(GameObject& parent, std::string name, std::string_view picture, Vec3 at, Vec2 size, int order);

/// A box that hears presses, the size of the object's picture unless given.
Collider& MakeTappable(GameObject& object, Vec2 size, Callback<const PointerPress&> onPress);

/// The backdrop: a collider over the whole wall, so that no tap reaches the blocks behind it, with `picture` on it.
GameObject& AddStage(GameObject& root, std::string name, std::string_view picture);

/// The usual start of a fight: the bars shown a frame later (the controller announces the fight only after starting
/// it), and `play` `introSeconds` after that. The big pickaxe is away the whole time a fight holds the wall.
void StartWithIntro(BossScript& fight, double introSeconds, Callback<> play);

/// Runs `play` once the `words` a newcomer is told have gone (ten real seconds at most), with the fight's clock held
/// meanwhile, so that nothing of the fight costs the player while it is being explained. Started on the fight.
void PlayAfterWords(BossScript& fight, Ref<UIChatBoxInstance> words, Callback<> play);

/// The player's mark in a throwing fight: what a boss aims at, and what a shot must touch to count. It jumps as a shot
/// strikes it.
GameObject& AddPlayerMark(GameObject& root, std::string name, std::string_view picture, Vec3 at);

/// The usual ending of a fight, won or lost: `stop` ends its play, a win plays `defeatSound` (when given), and the
/// fight clears away a moment later.
void EndWith(BossScript& fight, std::function<void()> stop, std::string defeatSound);

/// A quick squash of a creature at its usual size, eased back: a boss hurt. A small `amount` is a shrug.
void Flinch(GameObject& target, float amount = 0.2f);

/// Moves an object to a local position, from where it is now.
void MoveTo(GameObject& target, Vec3 local, double seconds, Ease ease);

/// Tints every picture on `target` for a moment.
void FlashTint(GameObject& target, Color tint, double seconds);

/// Puts a creature where the screen's shape leaves it room, and again after each turn: upright the boss's bars hold the
/// top left of the wall, so a creature that floats at the top stands beside them; sideways the bars are beside the wall
/// and it has the top to itself.
class TurnPlacement : public Component {
 public:
  Vec3 upright{0}, sideways{0};
  Vec2 uprightSize{0}, sidewaysSize{0};

 protected:
  void LateUpdate() override;

 private:
  int placedSideways = -1;
};

/// Gives `creature` a place and size for each shape of the screen.
void PlaceByTurn(GameObject& creature, Vec3 upright, Vec2 uprightSize, Vec3 sideways, Vec2 sidewaysSize);

}  // namespace BossProps
