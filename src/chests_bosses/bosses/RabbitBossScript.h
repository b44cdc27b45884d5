#pragma once

#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/data/Enum.h"
#include "engine/scene/Component.h"

class BossScript;
class Collider;
class FakeBunnyScript;

ENUM(BunnyState, int32_t, Initial, Active, IncorrectBunnyHit, Death)

/// A shell game: the real bunny shows off what it wears, then hides among hologram fakes that pop up beside it, and
/// the player must tap the real one. Sixteen right taps beat it; a wrong one shows the fake for what it is and
/// shuffles them all. It plays beside the fight's own `BossScript`, which keeps its health and clock.
class RabbitBossScript : public Component {
 public:
  static constexpr const char* TEMPLATE = "Bosses/Bunny";
  static constexpr const char* FAKE_TEMPLATE = "Bosses/FakeBunny";
  /// Right taps that beat the bunny, and right taps in one phase before it shuffles.
  static constexpr int HITS_TO_WIN = 16, HITS_A_PHASE = 6;
  static inline const std::string RealTag = "RealBunny", FakeTag = "FakeBunny";

  BunnyState CurrentBunnyState = BunnyState::Initial;
  Ref<BossScript> bossScript;
  /// Game time of the last tap that counted; taps closer than 0.1 s count once.
  float lastTouchTime = -1;
  /// The real bunny's moving part, under `BunnyParent`.
  Ref<GameObject> Bunny, BunnyParent;
  Ref<Collider> BunnyCollider;
  /// The three slots, and the turn of a bunny in each.
  std::vector<Vec3> BunnySpawnPositions;
  std::vector<float> BunnySpawnRotations;
  Vec3 CenterOfScreen{0}, BunnyInitialSpawnLocation{0};
  /// Groups of things a bunny can wear; one group is chosen for a fight.
  std::vector<std::vector<std::string>> CosmeticItemGroups;
  /// The items of the chosen group that nobody wears yet.
  static inline std::vector<std::string> CosmeticItemsFree;
  int hitsTaken = 0, phaseHitsTaken = 0;
  /// Height of the bunny in the laughter scene.
  float endSceneFloatY = 0.1f;
  std::vector<Ref<GameObject>> BunnySpawnedTransforms;
  std::vector<Ref<Collider>> FakeBunnyColliders;
  std::vector<Ref<FakeBunnyScript>> FakeBunnyScripts;

  /// The fight's start: the bunny floats up laughing, wearing one thing of a random group.
  void StartLaughterBossPhase();
  /// A press on any bunny, real or fake.
  void PressBunny(GameObject& bunny);
  void CorrectBunnyHit();
  Routine IncorrectBunnyHit(Ref<GameObject> fake);
  Routine StartBossPhase();
  Routine ContinueBossPhase(bool lastHitPassed);
  /// The death: 4.1 s of show, then the fight's win. The clock stops at its start.
  Routine EndBossPhase();
  /// Ends the bunny's play as its fight ends: it takes no more taps and no phase goes on. A loss also cuts short the
  /// show of a beaten bunny, which would otherwise still call the fight a win.
  void StopPlay(bool won);
  void SpawnAllFakeBunnies();
  void RollBunniesIn();
  void HideFakeBunnies();
  void SetCollisionState(bool on);
  void MoveBunnyY(GameObject& bunny, float y, float delay, Callback<> onComplete = {});
  /// Whether the bunny that is right now the real one can be told apart: the fakes stand beside it.
  static bool ChallengeModeEnabled();
  /// A random item of the chosen group that nobody wears yet, taken out of the list; empty when none is left.
  static std::string GetAvailableCosmeticItem();

  static void Build(GameObject& root);
  static void BuildFake(GameObject& root);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowItem(GameObject& bunny, const std::string& item);
  /// Dims the scene by `alpha` (0 for none) over the given time.
  void SetShade(float alpha, double seconds);
  void Flash(Color tint);

  /// The scene's light: the meadow and the ground, dimmed together.
  std::vector<Ref<GameObject>> lit;
  Ref<GameObject> whiteFlash, particles;
};

/// A hologram fake of the bunny: it wears a different thing of the same group in the challenge mode, and shows its
/// hologram when tapped.
class FakeBunnyScript : public Component {
 public:
  /// The fake's moving part, and its hologram's picture over it.
  Ref<GameObject> Bunny, Hologram;

  void SetAllHolograms(bool on);
  void SetUpCosmeticItemsBasedOnDifficulty();
  /// Shows the hologram, fading it in over a second.
  void FadeOut();
  void ResetFade();
  float Fade() const { return fade; }

 protected:
  void Start() override;

 private:
  void SetFade(float value);

  float fade = 0;
};
