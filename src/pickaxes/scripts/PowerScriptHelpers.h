#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentRef.h"
#include "engine/core/Math.h"

class GameObject;
class PickaxeControllerData;
class PickaxeData;

/// What the themed pickaxes' powers share: the origin of their stats, the view's shake, the scene light, their sounds
/// and the weighted draws.
namespace PowerScriptHelpers {

/// The origin of a named pickaxe's stats: its content id; empty when the pickaxe is not in the content.
std::string OriginOf(ContentRef<PickaxeData> PickaxeControllerData::* pickaxe);

struct Shake {
  float magnitude = 1, roughness = 5, fadeIn = 4, fadeOut = 0.5f;
  Vec3 position{0.4f, 0.15f, 0};
};
/// One shake of the main camera, moving it only.
void ShakeOnce(const Shake& shake);

/// The scene light between two shares of its starting brightness; with `reset` it comes back a second later.
void FadeLight(float from, float to, bool reset);
void ResetLight();

/// Plays the sound of that name, if there is one.
void Play(std::string_view sound, float delay = 0);
/// One of `sounds` at random.
void PlayAny(const std::vector<std::string>& sounds);

/// An index drawn by weight from the shared generator: the first whose weight exceeds the draw, the draw less each
/// weight passed over. None (-1) when the weights sum to nothing.
int32_t DrawByWeight(const std::vector<int32_t>& weights);

/// The pickaxe object this power or script belongs to: the nearest one up from `object`.
GameObject* PickaxeObjectOf(GameObject& object);

/// Destroys `object` after `seconds` of game time.
void DestroyAfter(GameObject& object, double seconds);

/// Whether a fight owns the screen, when no power, summon or wall change may start.
bool BossFightRuns();

}  // namespace PowerScriptHelpers
