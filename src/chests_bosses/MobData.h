#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentRef.h"
#include "engine/anim/Clip.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/data/Enum.h"
#include "foundation/FEntity.h"
#include "game/Record.h"
#include "mining/BlockData.h"

class AchievementEntity;
class Archive;
class MobGameObject;
class PickaxeData;
class SeasonEntity;

/// How a mob crosses the screen.
ENUM(MobAnimationType, int32_t, FromSides = 0, FlyBy = 1, DefinedAnimation = 2, AnimationCurve = 3)

/// The height of a curve path over one wave: values at even steps from its start (0) to its end (1), joined
/// smoothly. A value of 1 lifts the mob a quarter of the band's height above its middle.
struct MobPathCurve {
  std::vector<float> values;

  /// The height at `t`, 0 to 1; the ends hold outside.
  float Evaluate(float t) const;
  void Describe(Archive& archive);
};

/// What a mob's clip does to it when it ends.
ENUM(MobClipEnd, int32_t, FailMob = 0, EndMobAndAward = 1)

/// An authored path for a mob that moves by clip: positions at set times, eased between, and what happens at the end.
/// x runs from the left band (0) to the right band (1), y from the bands' bottom (0) to their top (1); values outside
/// go past them, off screen.
struct MobClip {
  struct Key {
    float time = 0;
    float x = 0;
    float y = 0;
    /// Degrees the mob is turned by at this key, anticlockwise on screen; a roll or a sway.
    float turn = 0;
    void Describe(Archive& archive);
  };

  std::string name;
  std::vector<Key> keys;
  MobClipEnd end = MobClipEnd::FailMob;

  /// The clip over the given bands, moving the object it plays on; the end is an event of the end's name.
  ClipPtr Build(const std::array<Vec3, 2>& leftBand, const std::array<Vec3, 2>& rightBand) const;
  void Describe(Archive& archive);
};

/// A creature that wanders over the wall, to be tapped away for a reward.
class MobData : public FEntity {
 public:
  std::string_view LOC_PREFIX() const override { return "MOBS/"; }
  bool GenerateEnumShortcuts() const override { return true; }

  /// Object templates; every summon picks one.
  std::vector<std::string> mobPrefabs;
  Picture MobIcon;
  bool hasRecordForDefeat = false;
  ::Record recordForDefeat = ::Record::MobsDefeated;
  bool hasAchievementToCheck = false;
  int32_t amountForAchievement = 0;
  ContentRef<AchievementEntity> achievementEntity;
  bool hasMobChildren = false;
  std::vector<ContentRef<MobData>> mobChildrenData;
  MobAnimationType MobAnimation = MobAnimationType::FromSides;
  /// For curve movement; each wave takes one.
  std::vector<MobPathCurve> animationCurves;
  /// For clip movement; each wave plays one.
  std::vector<MobClip> AnimationClips;
  bool ShouldFlipBasedOnXOrigination = false;
  /// Seconds a wave lasts.
  float Duration = 8;
  bool disableDeathAtEndOfDuration = false;
  /// Comes only when something summons it by name (a group's members, say), never from the timed roll.
  bool disableMobControllerSpawn = false;
  /// Degrees per second.
  float SpinSpeed = 0;
  /// Every intro sound plays at a wave's start instead of one of them.
  bool PlayAllIntroEffects = false;
  std::vector<SoundName> IntroEffect;
  /// One of them plays on each tap.
  std::vector<SoundName> HitEffects;
  SoundName FailEffect, FailFadeOutEffect, DeathEffect, EndExplosionEffect;
  bool IsABossMob = false;
  /// The mob's own colour as "#RRGGBB", which a boss may take on; white when none.
  std::string DefaultColor;
  Color DefaultColorValue() const;
  float ScreenYRangePercent = 0;
  int32_t TapHealthPerWave = 1;
  int32_t TotalTapHealth = 1;
  bool ShouldAwardCurrency = false;
  std::vector<BlockIndexQuantityMap> BlockTypeAward;
  bool SummonableByAnything = true;
  bool ShouldRollUniqueDuringEvent = false;
  std::vector<BlockIndexQuantityMap> eventBlockTypeAward;
  int32_t BaseMobWeight = 0;
  bool AvailableDuringEventOnly = false;
  std::vector<ContentRef<SeasonEntity>> seasonEntities;
  std::vector<ContentRef<PickaxeData>> PickaxeDatasWeakAgainst;
  std::vector<ContentRef<MobData>> MobDatasReplaced;
  /// Object template made when a mob of this kind is defeated; empty for none.
  std::string EndEffect;
  /// Made at the tap rather than where the template puts itself.
  bool SpawnEndEffectAtHit = false;

  /// This kind's mobs on screen now; not authored.
  std::vector<Ref<MobGameObject>> GameObjectMobs;

  void Describe(Archive& archive);

  /// Makes one mob of this kind from a random template, hands it the spawn bands and rotations (shared, so a later
  /// recalculation moves the bands of mobs already on screen), and announces it. None when no template builds one.
  virtual MobGameObject* Summon(const std::array<Vec3, 2>& startPositionRanges,
                                const std::array<Vec3, 2>& endPositionRanges,
                                const std::array<Vec3, 2>& screenSpawnRotations);
  /// The award rows of a defeat now: the event's rows while one of this mob's seasons runs.
  const std::vector<BlockIndexQuantityMap>& GetBlockRewards() const;
  /// Removes every mob of this kind from the screen at once.
  void ClearMob();
  /// Detaches one mob from this kind; it no longer counts as on screen.
  void CleanUpMob(MobGameObject& mob);
  bool IsMobActive() const { return !GameObjectMobs.empty(); }

  // The named accessors, one for each entry of the tables.
#include "content/MobDataAccessors.inc"
};
