/*
 * Lets one ability strike mobs with snowballs and another call in a group of mobs. A throw makes a
 * snowball, marks its mob and moves the ball with a tween, either after a moving mob or along a
 * curve to a fixed spot. Both flights finish in endMobCallback, which removes the ball and, if the
 * mob is still there, clears the mark, pays the award and counts the hit. The summoning ability
 * draws a kind by weight and passes it to the mob controller.
 */
#include "abilities/kinds/MobAbilities.h"

#include <memory>

#include "chests_bosses/MobData.h"
#include "chests_bosses/mobs/MobControllerNew.h"
#include "chests_bosses/mobs/MobGameObject.h"
#include "chests_bosses/mobs/MobManagerData.h"
#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/RecordsController.h"
#include "progression/AchievementEntity.h"
#include "progression/achievements/AchievementManagerData.h"

namespace {

// Each snowball waits up to 0.5 seconds and then flies, so it lands at most 1 second after the
// throw when it follows a mob and 1.25 seconds when it takes the curve.
constexpr double MAX_DELAY = 0.5, FOLLOW_SECONDS = 0.5, CURVE_SECONDS = 0.75;
/// Where a snowball sets off: below the wall, before the pickaxe.
const Vec3 THROWN_FROM(0, -3, -2);
constexpr float SNOWBALL_SIZE = 0.6f;

Vec3 Bezier(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
  const float u = 1 - t;
  return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

}  // namespace

bool SnowballAbility::ActivateAbility(bool force, bool fromAutoCast) {
  // The mobs are looked up before the base activation, so that an attempt with nothing to hit ends
  // without firing the ability. The player is told why, but an auto cast fails silently.
  const std::vector<MobGameObject*> mobs = World::Get().FindAll<MobGameObject>();
  if (mobs.empty()) {
    if (!fromAutoCast) RaiseFailureEvent(NO_MOBS_TERM);
    return false;
  }
  if (!Ability::ActivateAbility(force, fromAutoCast)) return false;
  const auto hits = static_cast<size_t>(GetAbilityStatTypeValue(AbilityStatType::AdditionalMobHit));
  const auto bonus = static_cast<int32_t>(GetAbilityStatTypeValue(AbilityStatType::AdditionalMobBlock));
  // A mob that cannot be aimed at (a group's leader) is passed over, but takes up its place in the count.
  for (size_t index = 0; index < mobs.size(); ++index) {
    if (!mobs[index]->CanBeTargeted()) continue;
    // The test is on the place in the list, not on the balls thrown: with 3 hits and an
    // untargetable mob in second place, the first and third mobs are struck and two balls fly.
    if (index >= hits) break;
    Throw(*mobs[index], bonus);
  }
  return true;
}

void SnowballAbility::Throw(MobGameObject& mob, int32_t bonus) {
  const double delay = Chance::Range(0.0f, static_cast<float>(MAX_DELAY));
  GameObject* made = Resources::Instantiate(TEMPLATE);
  auto* thrown = made ? made->GetComponent<SnowballObject>() : nullptr;
  if (!thrown) return;
  GameObject& snowball = *made;
  Sounds::Play(thrown->snowBallThrow);
  // The mark stays on for the whole flight; endMobCallback takes it off again just before it ends
  // the mob.
  mob.markedAsDelete = true;
  Transform& transform = snowball.GetTransform();
  const Ref<MobGameObject> target(mob);
  const Callback<> land{*this,
                        [this, &snowball, target, thrown, bonus] { endMobCallback(snowball, target, *thrown, bonus); }};
  // A mob without data counts as standing still and gets the curved flight, as do those that come
  // from the sides.
  const bool moving = mob.MobDataToUse && mob.MobDataToUse->MobAnimation != MobAnimationType::FromSides;
  if (moving) {
    const Vec3 start = transform.Position();
    // The step function needs the id of its own tween to cancel it, but that id is known only once
    // the tween is made. The shared slot is captured first and filled by the assignment.
    auto id = std::make_shared<TweenId>(-1);
    *id = Tweens::Number(snowball, 0, 1, FOLLOW_SECONDS,
                         [&transform, start, target, id, land](float t) {
                           if (!target) {
                             // The mob went first: the flight is over where it is.
                             Tweens::Cancel(*id);
                             land();
                             return;
                           }
                           // The aim is the mob's position at this moment, so the ball bends after
                           // it and meets it exactly at t = 1.
                           transform.SetPosition(start + (target->GetTransform().Position() - start) * t);
                         })
              .Delay(delay)
              .Ease(thrown->animationCurve)
              .OnComplete(land);
  } else {
    // The target spot is taken once, and the ball starts on the mirrored side. For a mob at (2, 1,
    // 0) the start has x = -2 and the bend is (0.5, 1.25, 0), which serves as both middle points
    // of the curve.
    const Vec3 at = mob.GetTransform().Position(), from = transform.Position();
    const Vec3 start(-at.x, from.y, from.z), bend(std::abs(at.x) - 1.5f, at.y + 0.25f, at.z);
    Tweens::Number(snowball, 0, 1, CURVE_SECONDS,
                   [&transform, start, bend, at](float t) { transform.SetPosition(Bezier(start, bend, bend, at, t)); })
        .Delay(delay)
        .Ease(thrown->animationCurve)
        .OnComplete(land);
  }
}

void SnowballAbility::endMobCallback(GameObject& snowball, const Ref<MobGameObject>& mob, SnowballObject& thrown,
                                     int32_t bonus) {
  Sounds::Play(thrown.snowBallHit);
  if (auto* sprite = snowball.GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
  Destroy(snowball);
  // The ball is cleaned up in either case, but a mob that went first brings no award and no
  // recorded hit.
  if (!mob) return;
  mob->markedAsDelete = false;
  const Vec3 at = mob->GetTransform().Position();
  mob->EndMobAndAward(Vec3(at.x, at.y, 0), bonus);
  RecordsController::IncrementRecord(Record::SnowballMobHit);
  const AchievementManagerData* named = AchievementManagerData::Instance();
  // The record has already been raised by this hit, so with a limit of 10 the eleventh hit is the
  // first to unlock it.
  if (const AchievementEntity* hits = named ? named->snowBallCreepsAbilityAchievement.Get() : nullptr;
      hits && RecordsController::GetIntRecord(Record::SnowballMobHit) > ACHIEVEMENT_AFTER_HITS) {
    hits->Unlock();
  }
}

void SnowballObject::Build(GameObject& root) {
  root.AddComponent<SnowballObject>();
  auto& sprite = root.AddComponent<SpriteRenderer>();
  sprite.SetSprite(Art::Get("ability/snowball_throw"));
  sprite.SetSize(Vec2(SNOWBALL_SIZE));
  sprite.SetSortingOrder(40);
  root.GetTransform().SetPosition(THROWN_FROM);
}

bool MobDiscoveryAbility::ActivateAbility(bool force, bool fromAutoCast) {
  if (!Ability::ActivateAbility(force, fromAutoCast)) return false;
  // The ability has fired by now, so it reports success even when no kind could be drawn and
  // nothing is summoned.
  if (MobData* drawn = RollRandomMob()) MobControllerNew::SummonMob(drawn, GROUP, true);
  return true;
}

MobData* MobDiscoveryAbility::RollRandomMob() {
  const MobManagerData* mobs = MobManagerData::Instance();
  if (!mobs) return nullptr;
  int64_t total = 0;
  for (const ContentRef<MobData>& ref : mobs->mobDataList) {
    // Negative weights count as zero here and are skipped in the loop below. Both passes must
    // agree on this, or the draw would no longer line up with the kinds.
    if (ref.Get()) total += std::max(ref->BaseMobWeight, 0);
  }
  if (total <= 0) return nullptr;
  // The sum is kept in 64 bits so that many large weights cannot overflow it, and is capped
  // because the draw takes an int.
  int64_t draw = Chance::Range(0, static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
  for (const ContentRef<MobData>& ref : mobs->mobDataList) {
    MobData* mob = ref.Get();
    if (!mob || mob->BaseMobWeight <= 0) continue;
    // Each kind passed over takes its weight off the draw. With weights 5, 0 and 3, draws 0 to 4
    // give the first kind and 5 to 7 the third: a draw of 6 becomes 1, which is below 3.
    if (mob->BaseMobWeight > draw) return mob;
    draw -= mob->BaseMobWeight;
  }
  return nullptr;
}
