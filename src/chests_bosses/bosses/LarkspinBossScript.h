#pragma once

#include <string>
#include <vector>

#include "chests_bosses/bosses/BossScript.h"
#include "engine/core/Callback.h"
#include "engine/core/Math.h"

class UIChatBoxInstance;

/// A catching game: food falls from drop points and a tap catches it. In the usual mode Larkspin starts hungry, and
/// every piece caught changes her health by its value, a bad one lowering it; she is beaten once full. In the snow
/// mode ten icicles must be caught, and every one that falls through costs 20 health; at none the fight is lost.
class LarkspinBossScript : public BossScript {
 public:
  static constexpr const char* TEMPLATE = "Bosses/Larkspin";
  static constexpr const char* SNOW_TEMPLATE = "Bosses/LarkspinSnow";
  /// Icicles to catch in the snow mode, and the health each one that falls through costs.
  static constexpr int ICICLES_TO_WIN = 10, SNOW_MISS_COST = 20;

  /// Drop points, in the fight's space.
  std::vector<Vec3> FoodPositions;
  /// The falling pieces' templates.
  std::vector<std::string> FoodPrefabs;
  /// Seconds between two drops.
  float delayBetweenObjects = 0.6f;
  Ref<BossHealthHelper> HealthHelperInstance;
  /// Health full, health half full, and the snow win, before its ending.
  Event<> OnFullHealth, OnHalfHealth, OnLarkspinSuccessBeforeCleanup;
  bool isSnowLarkspin = false;
  bool anyItemsFallen = false;
  std::vector<Ref<GameObject>> SpawnedFood;
  bool hasTriggeredHalf = false;
  int currentIciclesTapped = 0;

  /// Drops food until the clock has run out with Larkspin full.
  Routine StartSpawningOfFood();
  /// A piece was caught where it was, worth `value`.
  void OnEatenCallback(Vec3 position, int value);
  void OnMissFoodCallback();
  /// Stops the drops and the clock and clears every piece.
  void DestroyAllFood();
  void CheckForAchievement();

  static void Build(GameObject& root);
  static void BuildSnow(GameObject& root);
  static void RegisterFoodTemplates();

 private:
  static void BuildFight(GameObject& root, bool snow);

  Ref<GameObject> larkspin;
  /// The opening words a newcomer is told: what to catch, or in the snow what to tap.
  Ref<UIChatBoxInstance> greeting;
};

/// A falling piece: its moving part falls at `FallSpeed`, a tap on it catches it, and reaching the bottom misses it.
class LarkspinFallingFoodScript : public Component {
 public:
  /// Units a second: the pace of the moving part's drift, set on it as the piece starts.
  float FallSpeed = 2;
  /// How far the moving part falls before it is missed.
  float FallDistance = 6;
  Ref<GameObject> ChildTransform;
  int HealthValueImpact = 10;
  Callback<Vec3, int> OnCallbackEatenFood;
  Callback<> OnFoodMissed;

  void WhenFoodMissed();
  /// Caught, once: hands on the moving part's position and the value.
  void OnFoodEaten();
  bool Done() const { return done; }
  /// Larkspin gains from it when caught.
  bool IsGood() const { return HealthValueImpact > 0; }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool done = false;
};
