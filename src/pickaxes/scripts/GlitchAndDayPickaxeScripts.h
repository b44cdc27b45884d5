#pragma once

#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/power/PickaxePowerController.h"

class Animator;
class AudioSource;
class BiomeData;
class GameObject;
class PickaxeScript;
class SpriteRenderer;

/// Pickaxes whose power changes the world beyond the hit: frost over the screen, a tour of the biomes, day turned to
/// night, a second hammer and volcanic spikes. Each undoes its change when the power ends, and when it goes in the
/// middle of a power; an end that no start of its own came before changes nothing.

/// The copper shard pickaxe freezes the view two seconds into its power and grants the cryo effect for five minutes.
class CopperShardPickaxeScript : public Component {
 public:
  static constexpr float CRYO_SECONDS = 300;
  std::string frozenSound = "frost_freeze", frozenEndSound = "frost_thaw";

  void CheckPickaxePower(PowerState state);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Freeze();
};

/// The glitch pickaxe throws the player into a random biome every three seconds while its power runs, through a
/// glitching picture in dim light, and brings them back where they started (the plains, when that was a biome outside
/// the main chain). Its animation calls `PlayLoopAnimation` at the end of the intro and `LoopAnimationCheckIn` at the
/// end of every loop.
class GlitchPickaxeScript : public Component {
 public:
  static constexpr double SECONDS_PER_BIOME = 3;
  std::string GlitchIntro = "glitch_loop";
  Ref<Animator> AnimationPickaxePower;
  std::string GlitchIntroAnimation = "GlitchIntroAnimation", GlitchLoopAnimation = "GlitchLoopAnimation",
              GlitchOutroAnimation = "GlitchOutroAnimation";
  std::vector<const BiomeData*> BiomeList;
  const BiomeData* previousBiome = nullptr;

  void CheckPickaxePower(PowerState state);
  void PlayLoopAnimation();
  void LoopAnimationCheckIn();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Cycle();
  /// What the end undoes; `travel` is false while the game quits or loads.
  void Undo(bool travel);

  AudioSource* source = nullptr;
  RoutineHandle cycle;
  bool running = false, subscribed = false;
};

/// The circadian pickaxe spins a clock and swaps day and night for the length of its power.
class CircadianPickaxeScript : public Component {
 public:
  int32_t Spins = 5;
  float EndAngle = 90;
  Ref<GameObject> ClockBackgroundTransform, ClockObject;
  std::string ClockSpinEffect = "clock_spin", ActivateTimeChangeEffect = "clock_chime";

  void CheckPickaxePower(PowerState state);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Swap();
  void SetClockAlpha(float alpha);
  void CleanUp();

  RoutineHandle swap;
  bool running = false, subscribed = false;
};

/// The mythic hammer steps aside for a second hammer that doubles every hit while its power runs.
class MythicHammerScript : public Component {
 public:
  static constexpr std::string_view DUMMY_TEMPLATE = "Prefabs/PickaxePowers/MythicHammerDummy";
  static constexpr std::string_view HIT_TEMPLATE = "Prefabs/PickaxePowers/MythicHit";

  float initialDummyPickaxePositionX = -6;
  float pickaxePowerPosition = 2.9f, dummyPickaxePosition = 0.2f, timePickaxePowerPosition = 0.6f;
  std::vector<std::string> HitEffects{"hammer_hit_1", "hammer_hit_2", "hammer_hit_3"};
  float initialPickaxePositionX = 0;

  void CheckPickaxePower(PowerState state);
  void DoubleTouchPick(double picks, std::string text, bool critical, double damage);
  GameObject* Dummy() const { return dummy.Get(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Power();
  void Subscribe(bool on);

  Ref<PickaxeScript> pickaxe;
  Ref<GameObject> dummy;
  RoutineHandle power;
  bool running = false, subscribed = false, hitsSubscribed = false;
};

/// The molten pickaxe raises volcanic spikes one by one and then ends its power; its head glows brighter by level.
class MoltenPickaxeScript : public Component {
 public:
  static constexpr float SPIKE_UP_Y = -0.2753752f, SPIKE_DOWN_Y = -3;
  std::vector<Ref<GameObject>> spikes;
  Ref<SpriteRenderer> GlowingMoltenSpriteRenderer;
  std::vector<SpritePtr> GlowingMoltenSpriteLevels;
  std::string StartUpEarthQuake = "molten_quake", SpikeEffect = "molten_spike";

  void UpdateMoltenSprite();
  void CheckPickaxePower(PowerState state);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Erupt();

  RoutineHandle erupt;
  bool running = false, subscribed = false;
};
