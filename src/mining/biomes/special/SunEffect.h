#pragma once

#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "foundation/IntRange.h"
#include "mining/wall/Block.h"
#include "ui/UIScreenManager.h"

class BiomeData;
class BlockData;
class SpriteRenderer;

/// The sun's heat, on the sun biome's effect object: a point of heat a second while the player stays, a red glow
/// pulsing over the wall once heat passes 25, and a warning once per save past 50. A cryo effect cools the player at
/// once. It makes hydrogen present for the gas compressor as it starts, and takes the heat away when it goes.
class SunEffect : public Component {
 public:
  static constexpr const char* TEMPLATE = "Biomes/Effects/SunEffect";
  static constexpr const char* TIMER_NAME = "SunEffect";
  /// Heat past which the glow pulses, and past which the warning shows.
  static constexpr float FLASH_HEAT = 25;
  static constexpr float WARNING_HEAT = 50;

  Ref<SpriteRenderer> overHeatSpriteRenderer;

  void CheckSunOverHeat();
  bool IsFlashing() const { return static_cast<bool>(overHeatSequence); }

  static void Build(GameObject& root);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StopFlash();

  /// The pulse runs while set; its phase in seconds.
  bool overHeatSequence = false;
  double flashTime = 0;
};

/// The warning that the sun is getting too hot, with the way to cool down. Shown once per save.
class SunOverheatPopup : public UIScreen {
 public:
  static constexpr const char* ScreenName = "SunOverheatPopup";
  void Show() override;
  static void Build(GameObject& root);
};

/// Queues a chosen block after each break while it checks, optionally only in one biome and only within a range of
/// heat. Animations and controls start and end the checking.
class OverheatHelper : public Component {
 public:
  const BlockData* blockDataToSpawn = nullptr;
  bool shouldCheckForOverheat = false;
  /// The range of heat, whole points, both ends included.
  IntRange range;
  bool shouldCheckForBiome = false;
  const BiomeData* biomeToCheckFor = nullptr;

  /// The sun dial starts checking as it starts to spin and ends as its spin is over.
  void StartCheckForBlockBreak();
  void EndCheckForBlockBreak();

 protected:
  void OnDestroy() override;

 private:
  void CheckForBlockBreak(const BlockData* block);
  /// The block as the current biome's tables know it, so it comes with its health there.
  BlockPtr BlockToQueue() const;
};

/// Registers the sun's effect template and its warning.
void RegisterSunTemplates();
