/*
 * Turns authored mob data into live mobs and keeps track of those on screen. Summon builds an
 * object from a template, records it in GameObjectMobs and lends it the spawn bands; CleanUpMob
 * and ClearMob take mobs off that list again, and IsMobActive reads it. Curves and clips hold
 * paths in relative units, which are turned into heights or positions on demand. Rewards are
 * chosen at the time of asking, from the season then active.
 */
#include "chests_bosses/MobData.h"

#include <algorithm>

#include "chests_bosses/mobs/MobControllerNew.h"
#include "chests_bosses/mobs/MobGameObject.h"
#include "engine/core/Chance.h"
#include "engine/data/Archive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "pickaxes/PickaxeData.h"
#include "progression/AchievementEntity.h"

// For values 0, 1, 0 and t = 0.625, the position is 1.25, so step is 1 and within is 0.25; easing
// makes that 0.15625 and the result is 0.84375.
float MobPathCurve::Evaluate(float t) const {
  if (values.empty()) return 0;
  // Handled apart because size() - 2 below would wrap around for a single value.
  if (values.size() == 1) return values.front();
  // The clamp comes before the cast to size_t, which is undefined for a negative float.
  const float at = std::clamp(t, 0.f, 1.f) * static_cast<float>(values.size() - 1);
  // At t = 1 the position is the last index; capping the step one lower keeps step + 1 inside the
  // list, and within becomes 1, which yields the last value exactly.
  const auto step = std::min(static_cast<size_t>(at), values.size() - 2);
  const float within = at - static_cast<float>(step);
  // Eased between the steps, so the path has no corners.
  const float eased = within * within * (3 - 2 * within);
  return values[step] + (values[step + 1] - values[step]) * eased;
}

void MobPathCurve::Describe(Archive& archive) { archive("values", values); }

void MobClip::Key::Describe(Archive& archive) {
  archive("time", time);
  archive("x", x);
  archive("y", y);
  archive("turn", turn);
}

void MobClip::Describe(Archive& archive) {
  archive("name", name);
  archive("keys", keys);
  archive("end", end);
}

// Band positions are baked into the keys, so a clip built earlier does not follow bands that
// change later; it has to be built again.
ClipPtr MobClip::Build(const std::array<Vec3, 2>& leftBand, const std::array<Vec3, 2>& rightBand) const {
  auto clip = std::make_shared<Clip>();
  clip->name = name;
  std::vector<Curve::Key> xs, ys, turns;
  // With left at -10 and right at 10, a key x of 0.25 lands at -5 and one of 1.2 at 14, past the
  // right band.
  const float left = leftBand[0].x, right = rightBand[0].x;
  // The height comes from the left band alone, and its two corners may be in either order.
  const float bottom = std::min(leftBand[0].y, leftBand[1].y), top = std::max(leftBand[0].y, leftBand[1].y);
  for (const Key& key : keys) {
    xs.push_back({key.time, left + (right - left) * key.x});
    ys.push_back({key.time, bottom + (top - bottom) * key.y});
    turns.push_back({key.time, key.turn});
  }
  clip->tracks.push_back({"", "x", Curve(std::move(xs))});
  clip->tracks.push_back({"", "y", Curve(std::move(ys))});
  // Without any turn there is no rotation track, so the clip leaves the object's rotation alone.
  if (std::ranges::any_of(keys, [](const Key& key) { return key.turn != 0; }))
    clip->tracks.push_back({"", "rotation", Curve(std::move(turns))});
  // Added after the tracks, so that the length it is timed by can take them in.
  clip->events.push_back({clip->Length(), std::string(EnumName(end))});
  return clip;
}

void MobData::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("mobPrefabs", mobPrefabs);
  archive("MobIcon", MobIcon);
  archive("hasRecordForDefeat", hasRecordForDefeat);
  archive("recordForDefeat", recordForDefeat);
  archive("hasAchievementToCheck", hasAchievementToCheck);
  archive("amountForAchievement", amountForAchievement);
  archive("achievementEntity", achievementEntity);
  archive("hasMobChildren", hasMobChildren);
  archive("mobChildrenData", mobChildrenData);
  archive("MobAnimation", MobAnimation);
  archive("animationCurves", animationCurves);
  archive("AnimationClips", AnimationClips);
  archive("ShouldFlipBasedOnXOrigination", ShouldFlipBasedOnXOrigination);
  archive("Duration", Duration);
  archive("disableDeathAtEndOfDuration", disableDeathAtEndOfDuration);
  archive("disableMobControllerSpawn", disableMobControllerSpawn);
  archive("SpinSpeed", SpinSpeed);
  archive("PlayAllIntroEffects", PlayAllIntroEffects);
  archive("IntroEffect", IntroEffect);
  archive("HitEffects", HitEffects);
  archive("FailEffect", FailEffect);
  archive("FailFadeOutEffect", FailFadeOutEffect);
  archive("DeathEffect", DeathEffect);
  archive("EndExplosionEffect", EndExplosionEffect);
  archive("IsABossMob", IsABossMob);
  archive("DefaultColor", DefaultColor);
  archive("ScreenYRangePercent", ScreenYRangePercent);
  archive("TapHealthPerWave", TapHealthPerWave);
  archive("TotalTapHealth", TotalTapHealth);
  archive("ShouldAwardCurrency", ShouldAwardCurrency);
  archive("BlockTypeAward", BlockTypeAward);
  archive("SummonableByAnything", SummonableByAnything);
  archive("ShouldRollUniqueDuringEvent", ShouldRollUniqueDuringEvent);
  archive("eventBlockTypeAward", eventBlockTypeAward);
  archive("BaseMobWeight", BaseMobWeight);
  archive("AvailableDuringEventOnly", AvailableDuringEventOnly);
  archive("seasonEntities", seasonEntities);
  archive("PickaxeDatasWeakAgainst", PickaxeDatasWeakAgainst);
  archive("MobDatasReplaced", MobDatasReplaced);
  archive("EndEffect", EndEffect);
  archive("SpawnEndEffectAtHit", SpawnEndEffectAtHit);
}

// The three arrays are kept by address, so they must outlive the mob; never pass temporaries.
MobGameObject* MobData::Summon(const std::array<Vec3, 2>& startPositionRanges,
                               const std::array<Vec3, 2>& endPositionRanges,
                               const std::array<Vec3, 2>& screenSpawnRotations) {
  if (mobPrefabs.empty()) return nullptr;
  const std::string& path = mobPrefabs[Chance::Gameplay().Range(0, static_cast<int>(mobPrefabs.size()))];
  GameObject* made = Resources::Instantiate(path);
  if (!made) return nullptr;
  auto* mob = made->GetComponent<MobGameObject>();
  if (!mob) {
    // Nothing else holds the new object yet, so it would stay behind in the scene if it were not
    // destroyed here.
    Destroy(*made);
    return nullptr;
  }
  GameObjectMobs.emplace_back(*mob);
  mob->SetMobData(*this);
  // Starts from an empty list, dropping whatever the template brought, and skips references that
  // do not resolve, so the mob holds no null pickaxes.
  mob->PickaxeDatasWeakAgainst.clear();
  for (const auto& pickaxe : PickaxeDatasWeakAgainst) {
    if (pickaxe.Get()) mob->PickaxeDatasWeakAgainst.push_back(pickaxe.Get());
  }
  mob->startPositionRanges = &startPositionRanges;
  mob->endPositionRanges = &endPositionRanges;
  mob->StartRotationAngles = &screenSpawnRotations;
  // Comes last, so listeners meet a mob that is already listed and has its data and bands.
  MobControllerNew::FireMobSummonEvent(*made);
  return mob;
}

// Event rows replace the usual ones and are not added to them. The result refers to this object's
// own list, so it is not a copy to keep beyond it.
const std::vector<BlockIndexQuantityMap>& MobData::GetBlockRewards() const {
  const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  // The null test on season matters: without it, an unresolved entry in seasonEntities would equal
  // a missing season and hand out event rows.
  if (ShouldRollUniqueDuringEvent && season &&
      std::ranges::any_of(seasonEntities,
                          [season](const ContentRef<SeasonEntity>& ref) { return ref.Get() == season; }))
    return eventBlockTypeAward;
  return BlockTypeAward;
}

void MobData::ClearMob() {
  // The list is moved out first, so a CleanUpMob call made while a mob is being destroyed cannot
  // change the vector being walked.
  const std::vector<Ref<MobGameObject>> mobs = std::move(GameObjectMobs);
  GameObjectMobs.clear();
  for (const Ref<MobGameObject>& mob : mobs) {
    if (!mob) continue;
    mob->SetToDestroy();
    DestroyImmediate(mob->Object());
  }
}

void MobData::CleanUpMob(MobGameObject& mob) {
  mob.SetToDestroy();
  // Dead references go too, since IsMobActive looks only at whether the list is empty. The mob's
  // object is not destroyed here.
  std::erase_if(GameObjectMobs, [&mob](const Ref<MobGameObject>& held) { return !held || held.Get() == &mob; });
}

// Text that Color::Parse cannot read gives white as well.
Color MobData::DefaultColorValue() const { return Color::Parse(DefaultColor).value_or(Color::White); }
