#pragma once

#include "engine/core/Tracked.h"
#include "foundation/SingletonBehaviour.h"

class BiomeData;
class GameObject;

/// Keeps the rule-bearing effect of the current biome in the scene: the sun's heat, the void's phases, the Chronos
/// lair's slowed time. Arriving in such a biome makes its effect object; leaving it, or the scene going, destroys it,
/// and each effect takes its filters, sounds and time scale with it.
class SpecialBiomeEffects : public SingletonBehaviour<SpecialBiomeEffects> {
 public:
  /// The template of a biome's effect; none for a biome without rules of its own.
  static const char* EffectTemplate(const BiomeData* biome);
  /// The effect object standing now.
  GameObject* Current() const { return current ? current.Get() : nullptr; }

  /// Follows the current biome: replaces the effect when the biome needs another.
  void Refresh();
  static void RegisterTemplates();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Ref<GameObject> current;
  const BiomeData* shownFor = nullptr;
};
