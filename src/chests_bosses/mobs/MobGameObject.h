#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class Animator;
class BiomeData;
class BlockData;
class Collider;
class MobData;
class MainMobGameObject;
struct MobPathCurve;
class PickaxeData;
class BlockDisplay;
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

  MobGameObject() { existing.push_back(this); }
  ~MobGameObject() override { std::erase(existing, this); }
  MobGameObject(const MobGameObject&) = delete;
  MobGameObject& operator=(const MobGameObject&) = delete;
  /// Every mob that exists, doomed and switched off ones too, in no particular order: asking whether any mob is
  /// about need not look through the whole world.
  static const std::vector<MobGameObject*>& Existing() { return existing; }

  MobData* MobDataToUse = nullptr;
  /// The controller's arrays, shared: left band, right band, start rotations.
  const std::array<Vec3, 2>* startPositionRanges = nullptr;
  const std::array<Vec3, 2>* endPositionRanges = nullptr;
  const std::array<Vec3, 2>* StartRotationAngles = nullptr;
  std::vector<Ref<SpriteRenderer>> mobSpriteRenderers;
  /// Holds the pictures. The mob moves on the wall, behind the pickaxe; its pictures are drawn nearer the camera, in
  /// front of the pickaxe, shrunk so that they cover the very spot of the screen where the mob is.
  Ref<GameObject> picture;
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
  Vec3 StartPositionCalculated{0}, EndPositionCalculated{0}, startPosition{0}, StartRotationCalculated{0};
  float startingDuration = 0;
  /// Curve movement: the wave's curve, seconds along it, whether it runs right to left, and the band's extent.
  const MobPathCurve* selectedAnimationCurve = nullptr;
  float animationCurveTimePosition = 0;
  bool isReverseAnimationCurve = false;
  float xDistance = 0, yDistance = 0;
  /// Plays the kind's clips; made with the kind's data when it has any. Each tap raises its flag `HIT_FLAG` for a
  /// second, during which the upper layer `HIT_LAYER` squashes the picture while the clip that moves the mob goes on.
  Ref<Animator> AnimationInstance;
  static inline const std::string HIT_FLAG = "HitAnim";
  static constexpr int HIT_LAYER = 1;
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
  /// The mob's picture, collider and behaviour `T` on `root`.
  template <class T>
  static T& BuildAs(GameObject& root);

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  using FadeDone = void (MobGameObject::*)(Vec3 lastHit, bool dummy);

  void CheckForMobMovement();
  /// A fresh press on the mob, at the point of the wall where it landed.
  void Pressed(Vec3 point);
  void StartTimeout(double seconds);
  Routine Timeout(double seconds);
  Routine HitFlash();
  Routine RaiseHitFlag();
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

  static inline std::vector<MobGameObject*> existing;
};

/// One of a group of three. Its defeat or its failure is reported to the group's leader.
class MobChildGameObject : public MobGameObject {
 public:
  static constexpr const char* TEMPLATE = "Mobs/MobChild";

  Ref<MainMobGameObject> parentMobGameObject;

  void FailMob() override;
  void EndMobAndAward(Vec3 locationOfHit, int additionalDrop) override;

  static void Build(GameObject& root);
};

/// The unseen leader of a group: it summons three of one member kind when it starts, pays the group's reward once
/// the last of them is tapped away, and takes the whole group with it when one of them gets away.
class MainMobGameObject : public MobGameObject {
 public:
  static constexpr const char* TEMPLATE = "Mobs/MobGroup";
  static constexpr int GROUP_SIZE = 3;

  std::vector<Ref<MobGameObject>> spawnedChildren;

  bool CanBeTargeted() const override { return false; }
  void MobChildKilledSuccess(MobChildGameObject& child, int blockAdder);
  void MobFailure(MobChildGameObject& child);

  static void Build(GameObject& root);

 protected:
  void Start() override;
  void Update() override {}
  void OnDestroy() override;
};

/// A mob that carries a block of its biome's lucky roll, shown on its back, and drops it besides its own reward.
class MobStoneLing : public MobGameObject {
 public:
  static constexpr const char* TEMPLATE = "Mobs/Stoneling";

  Ref<BlockDisplay> blockDisplay;
  /// The biome whose lucky roll the carried block comes from; the current biome when none.
  const BiomeData* biomeDataToRollBlock = nullptr;
  const BlockData* blockToAward = nullptr;

  void SetMobData(MobData& mData) override;
  void EndMobAndAward(Vec3 locationOfHit, int additionalDrop) override;

  static void Build(GameObject& root);

 private:
  bool carriedAwarded = false;
};
