#pragma once

#include <string>

#include "engine/canvas/Image.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/scene/Routine.h"
#include "foundation/SingletonBehaviour.h"

class BiomeData;
struct BiomeLook;
class GameObject;

/// Puts the current biome's look in the scene and plays the transition of every travel. The look object is swapped on
/// each biome change; a transition calls its travel back halfway through, once the screen is covered.
class BiomeEffectController : public SingletonBehaviour<BiomeEffectController> {
 public:
  /// Template of the object that carries a biome's look.
  static constexpr const char* EFFECT_TEMPLATE = "Biomes/Effect";

  /// Plays the biome's transition and calls `travel` at its middle. A request made while another transition runs is
  /// dropped, travel and all, unless it is an unlock, which always plays. Without a controller, or without a
  /// transition for the biome, the travel happens at once: it is never lost for want of an effect.
  static void TransitionEffect(const BiomeData& biomeToChange, Callback<> travel, bool isUnlock);
  /// A transition runs now.
  static bool HasCurrentTransition();

  /// The object carrying the current biome's look; none for a biome without one.
  /// Nothing in the game calls it yet.
  Ref<GameObject> CurrentBiomeEffect() const { return currentBiomeEffect; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnBiomeChange();
  /// A biome with no veil of its own travels by the burst of its kind alone; false when even that is missing.
  static bool EnterWithBurst(const BiomeData& biome, Callback<> travel);
  Routine RunTransition(const BiomeData* biome, Callback<> travel);

  Ref<GameObject> currentBiomeEffect;
  /// The template of the transition under way; empty when none runs.
  std::string biomeTransitionEffect;
};

/// The behaviour on a transition object: it plays the sound and shows the veil, which covers the screen in
/// `StartUpTime` seconds and lifts over `DelayBeforeDestroy`. At the lowest graphics quality only the veil shows.
class BiomeEffectTransitionChild : public Component {
 public:
  float StartUpTime = 0.6f;
  float DelayBeforeDestroy = 1;
  std::string AudioClipToPlay;
  float AudioClipDelayPlaySeconds = 0;
  Color VeilColor = Color::Hex(0x14121f);
  /// The veil's picture; its opacity follows the transition.
  Ref<Image> Veil;
  /// A visual part switched on at the start; left off at the lowest quality.
  Ref<GameObject> GameObjectEffect;

 protected:
  void Start() override;
  void Update() override;

 private:
  double age = 0;
};

/// Registers the look object and the transition templates.
void RegisterBiomeEffectTemplates();
