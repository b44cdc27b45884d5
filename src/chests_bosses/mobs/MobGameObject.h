#pragma once

#include <array>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class Collider;
class MobData;
class PickaxeData;
class SpriteRenderer;

/// A mob on screen. It comes in waves from the side bands beside the tap area (or flies across), takes taps on its
/// collider, leaves when a wave's time is up (the mob fails) and pays its blocks once its tap health is used up.
/// Detaching (`CleanUp`) takes it off its kind's list at once; the object goes `delayToDestroy` seconds later and
/// takes no further reward in between.
class MobGameObject : public Component {
 public:
  /// The one template every mob kind is drawn with: its picture, a collider and this behaviour.
  static constexpr const char* TEMPLATE = "Mobs/Mob";
  /// World units between the wall and the mobs walking before it.
  static constexpr float IN_FRONT_OF_WALL = 0.6f;
  /// Seconds of game time that must pass between two presses that count.
  static constexpr double PRESS_INTERVAL = 0.1;

  MobData* MobDataToUse = nullptr;
  /// The controller's arrays, shared: left band, right band, start rotations.
  const std::array<Vec3, 2>* startPositionRanges = nullptr;
  const std::array<Vec3, 2>* endPositionRanges = nullptr;
  const std::array<Vec3, 2>* StartRotationAngles = nullptr;
  std::vector<Ref<SpriteRenderer>> mobSpriteRenderers;
  Ref<Collider> thisCollider;
  std::vector<const PickaxeData*> PickaxeDatasWeakAgainst;
  int CurrentTapHealth = 0, CurrentWaveHealth = 0, CurrentWaveNumber = 1;
  /// Vertical move while a defeated wave fades.
  float positionToFadeYPosition = -1;
  /// Seconds between detaching and destroying.
  float delayToDestroy = 0.6f;
  bool mobFailed = false, mobActive = false, mobAwarded = false;
  /// Reserved by a flying snowball: a clean-up that is not forced leaves the mob alone.
  bool markedAsDelete = false;
  /// Game seconds of the last press that counted.
  double lastTouchTime = -1;
  Vec3 StartPositionCalculated{0}, EndPositionCalculated{0}, startPosition{0}, StartRotationCalculated{0};
  float startingDuration = 0;
  Color HitColor = Color(1, 0.55f, 0.55f, 1);
  Color DefaultColor = Color(1, 1, 1, 1);

  /// A tap, 0.05 s after a tap, the mob detached, a wave's time ran out.
  Event<> OnMobHit, OnMobHitStop, OnMobDestroyed, OnDurationEnd;
  Event<MobGameObject&> OnMobKilledSuccess, OnMobFailed;

  /// Whether area attacks may hit it.
  virtual bool CanBeTargeted() const { return true; }
  /// Called by the summon before the object starts: the kind, and its picture on every sprite.
  virtual void SetMobData(MobData& mData);
  /// Starts the failure: the mob leaves and counts as escaped. Nothing for a kind that outlasts its time.
  virtual void FailMob();
  /// Defeat: pays the award rows once, `additionalDrop` more on each row that allows it, from `locationOfHit`.
  virtual void EndMobAndAward(Vec3 locationOfHit, int additionalDrop);
  /// Detaches it from its kind and destroys it after `delayToDestroy`.
  virtual void CleanUp(bool force);
  void CleanUp() { CleanUp(false); }

  /// Raises `OnMobDestroyed`.
  void SetToDestroy();
  /// A new wave from a random side.
  void SummonWave();
  /// One tap.
  void RegisterHit(Vec3 locationOfHit);
  void SetColorForRenderers(Color color);

  static void Build(GameObject& root);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  using FadeDone = void (MobGameObject::*)(Vec3 lastHit, bool dummy);

  void Pressed();
  void StartTimeout(double seconds);
  Routine Timeout(double seconds);
  Routine HitFlash();
  Routine Shake(Vec3 from);
  void WaveFadeAway(FadeDone done, bool defeatedTheWave, Vec3 lastHit, bool shouldSpawnEndEffect);
  void NextWave(Vec3 lastHit, bool dummy);
  void Fail(Vec3 lastHit, bool dummy);
  void EndMob(Vec3 locationOfHit, bool shouldSpawnEffect);
  /// Makes the kind's end effect, if it has one.
  void SpawnEffect(Vec3 locationOfHit);
  void PayAwardRows(Vec3 locationOfHit, int additionalDrop);
  void MoveTo(Vec3 to, double seconds, Callback<> done);
  void FadeSprites(double seconds);

  RoutineHandle timeout;
  bool hasTimeout = false;
  bool isCleanedUp = false;
};
