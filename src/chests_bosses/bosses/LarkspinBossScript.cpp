/*
 * Runs a catching fight in which pieces fall toward Larkspin and a tap feeds them to her.
 * BuildFight sets up both modes, and a routine then keeps making pieces and hands each one the
 * callbacks through which it reports a catch or a miss. In the normal mode catches change her
 * health and a full bar wins; in the snow mode catches are counted toward a win and misses drain
 * the health until the fight is lost. Each piece reports once at most, and every ending clears the
 * pieces and stops the routine through DestroyAllFood.
 */
#include "chests_bosses/bosses/LarkspinBossScript.h"

#include "chests_bosses/bosses/BossProps.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "engine/anim/Tween.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "foundation/SmallBehaviours.h"
#include "game/RecordsController.h"
#include "presentation/helpers/MotionHelpers.h"
#include "progression/AchievementEntity.h"
#include "ui/legacy/ChatBoxController.h"

namespace {

using namespace BossProps;

/// Drops start under the bars and fall to Larkspin's nest at the bottom of the wall.
constexpr float DROP_Y = 1.85f, NEST_Y = -2.7f;
constexpr float DROP_X[] = {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f};
const Vec2 LARKSPIN_SIZE(2.3f, 2.3f), FOOD_SIZE(0.9f, 0.9f);
/// A hungry Larkspin starts at this share of her full health.
constexpr float HUNGRY_SHARE = 0.2f;
constexpr float INTRO_PAUSE = 0.8f, END_SECONDS = 2;

/// One kind of falling piece: its picture, its worth and its speed.
struct FoodKind {
  // Forms the last part of the template name, and BuildFight compares it to sort the kinds by
  // mode.
  const char* name;
  const char* picture;
  // Health gained by eating the piece; a negative value takes health away. The snow mode counts
  // catches and does not use it.
  int value;
  float fallSpeed;
};

// The first entry must stay the one meant to fall most often, because BuildFight adds FOODS[0] a
// second time.
constexpr FoodKind FOODS[] = {
    {"Berry", "boss_larkspin/berry", 10, 2.0f},
    {"Seeds", "boss_larkspin/seeds", 6, 2.6f},
    {"GoldenBerry", "boss_larkspin/goldenberry", 25, 3.4f},
    {"Toadstool", "boss_larkspin/toadstool", -15, 2.2f},
    {"Icicle", "boss_larkspin/icicle", 1, 2.6f},
};

// Registration and spawning both build the name here, so they cannot drift apart; the first kind
// gives Bosses/LarkspinFood/Berry.
std::string FoodTemplate(const FoodKind& kind) { return std::string("Bosses/LarkspinFood/") + kind.name; }

void BuildFood(GameObject& root, const FoodKind& kind) {
  auto& food = root.AddComponent<LarkspinFallingFoodScript>();
  food.FallSpeed = kind.fallSpeed;
  food.HealthValueImpact = kind.value;
  // Only this child falls while the root stays at the drop point, so the child's local height
  // tells how far it has fallen.
  GameObject& piece = AddProp(root, "Piece", kind.picture, Vec3(0), FOOD_SIZE, 19);
  // The piece drifts straight down at its kind's pace.
  piece.AddComponent<MoveOverTime>();
  // The tap area is a quarter larger than the picture, 1.125 instead of 0.9, and sits on the
  // moving child so that it falls along with it.
  MakeTappable(piece, FOOD_SIZE * 1.25f, {food, [&food](const PointerPress&) { food.OnFoodEaten(); }});
  food.ChildTransform = piece;
}

/// A burst where a piece was caught.
void CatchEffect(GameObject& root, Vec3 worldAt) {
  // Hangs on the fight and not on the caught piece, which is destroyed right after the catch and
  // would take the burst with it.
  GameObject& burst = AddProp(root, "Caught", "boss_larkspin/sparkle", Vec3(0), Vec2(1.2f), 20);
  burst.GetTransform().SetPosition(worldAt - Vec3(0, 0, 0.05f));
  auto& spent = burst.AddComponent<DestroyableObject>();
  Tweens::Value<Vec3>(
      burst, [&burst] { return burst.GetTransform().LocalScale(); },
      [&burst](Vec3 at) { burst.GetTransform().SetLocalScale(at); }, Vec3(0.2f), 0.35)
      .OnComplete({spent, &DestroyableObject::DestroyMe});
}

}  // namespace

void LarkspinBossScript::RegisterFoodTemplates() {
  for (const FoodKind& kind : FOODS) {
    // The builder keeps a reference to its entry, which is sound because FOODS lives as long as
    // the program.
    Resources::RegisterTemplate(FoodTemplate(kind), [&kind](GameObject& root) { BuildFood(root, kind); });
  }
}

void LarkspinBossScript::Build(GameObject& root) { BuildFight(root, false); }

void LarkspinBossScript::BuildSnow(GameObject& root) { BuildFight(root, true); }

void LarkspinBossScript::BuildFight(GameObject& root, bool snow) {
  auto& fight = root.AddComponent<LarkspinBossScript>();
  auto& health = root.AddComponent<BossHealthHelper>();
  health.BossScriptInstance = fight;
  fight.HealthHelperInstance = health;
  fight.timerPrefab = UIBossTimer::TEMPLATE;
  fight.isSnowLarkspin = snow;
  fight.BossBackgroundMusic = snow ? "music_boss_larkspin_snow" : "music_boss_larkspin";
  fight.delayBetweenObjects = snow ? 0.75f : 0.6f;
  for (const float x : DROP_X) fight.FoodPositions.emplace_back(x, DROP_Y, PROP_Z - 0.1f);
  for (const FoodKind& kind : FOODS) {
    // Both sides must agree: the snow mode takes only the icicle, the normal mode the four other
    // kinds. With the extra berry below, the normal list has five entries, two of them berries.
    if ((std::string_view(kind.name) == "Icicle") == snow) fight.FoodPrefabs.push_back(FoodTemplate(kind));
  }
  // Berries come most often.
  if (!snow) fight.FoodPrefabs.push_back(FoodTemplate(FOODS[0]));

  AddStage(root, "LarkspinSky", snow ? "boss_larkspin/sky_snow" : "boss_larkspin/sky");
  AddProp(root, "LarkspinNest", "boss_larkspin/nest", Vec3(0, NEST_Y - 0.9f, PROP_Z + 0.05f), Vec2(3.6f, 1.2f), 17);
  GameObject& larkspin = AddProp(root, "Larkspin", snow ? "boss_larkspin/larkspin_snow" : "boss_larkspin/larkspin",
                                 Vec3(0, NEST_Y, PROP_Z), LARKSPIN_SIZE, 16);
  fight.larkspin = larkspin;

  // The health helper's death is no win here: in the snow mode it is the loss, through the misses.
  fight.onBossActivate += {fight, [&fight] {
                             if (!fight.isSnowLarkspin && fight.HealthHelperInstance) {
                               // A full health of 100 starts at 20, which leaves 80 to feed;
                               // fractions are cut off. The snow mode skips this, since there
                               // health is what the misses use up.
                               fight.HealthHelperInstance->SetBossHealth(
                                   static_cast<int>(static_cast<float>(fight.TotalBossHealth) * HUNGRY_SHARE));
                             }
                             if (RecordsController::GetIntRecord(Record::BossLarkspinWins) == 0)
                               fight.greeting = ChatBoxController::PlayChat(
                                   fight.isSnowLarkspin ? "LarkspinSnowGreeting" : "LarkspinGreeting");
                           }};
  // Nothing falls while the words say what to do: in the snow five missed icicles lose the fight.
  StartWithIntro(fight, INTRO_PAUSE, {fight, [&fight] {
                                        PlayAfterWords(
                                            fight, fight.greeting,
                                            {fight, [&fight] { fight.StartRoutine(fight.StartSpawningOfFood()); }});
                                      }});
  fight.OnHalfHealth += {fight, [] { ChatBoxController::PlayChat("LarkspinHalf"); }};
  fight.OnFullHealth += {fight, [&fight] { fight.EndBossSuccess(); }};
  // Shared by both endings. The handlers hold copies of it, because this local is gone once the
  // build returns.
  const auto end = [&fight](bool won) {
    fight.DestroyAllFood();
    if (won) Sounds::Play("larkspin_full");
    if (won && fight.larkspin)
      MoveTo(*fight.larkspin, fight.larkspin->GetTransform().LocalPosition() + Vec3(0, 9, 0), END_SECONDS,
             Ease::InBack);
    fight.CleanUpBossWithDelay(END_SECONDS);
  };
  fight.onBossSuccess += {fight, [end] { end(true); }};
  fight.onBossFailure += {fight, [end] { end(false); }};
}

// Left alone, the loop ends only when the clock has run out and health is full as well. Otherwise
// it runs until DestroyAllFood stops it.
Routine LarkspinBossScript::StartSpawningOfFood() {
  while (CurrentBossTimer > 0 || CurrentBossHealth < TotalBossHealth) {
    if (!FoodPrefabs.empty() && !FoodPositions.empty()) {
      const std::string& kind = Chance::Pick(FoodPrefabs);
      GameObject* made = Resources::Instantiate(kind, &Object());
      if (made) {
        made->GetTransform().SetLocalPosition(Chance::Pick(FoodPositions));
        // Pieces that end by themselves stay in this list as dead references, so whoever walks it
        // must test each one.
        SpawnedFood.emplace_back(*made);
        if (auto* food = made->GetComponent<LarkspinFallingFoodScript>()) {
          // 1.85 + 2.7 + 0.3 gives 4.85 units, a little past the nest. A berry at speed 2 can be
          // caught for about 2.4 s, a golden one at 3.4 for about 1.4 s.
          food->FallDistance = DROP_Y - NEST_Y + 0.3f;
          food->OnCallbackEatenFood = {this, [this](Vec3 at, int value) { OnEatenCallback(at, value); }};
          food->OnFoodMissed = {this, [this] { OnMissFoodCallback(); }};
        }
      }
    }
    // Waits even when no piece could be made; without that the loop would spin and never give
    // control back.
    co_await Wait::Seconds(delayBetweenObjects);
  }
}

void LarkspinBossScript::OnEatenCallback(Vec3 position, int value) {
  CatchEffect(Object(), position);
  if (isSnowLarkspin) {
    Sounds::Play("larkspin_icicle");
    currentIciclesTapped += 1;
    if (currentIciclesTapped >= ICICLES_TO_WIN) {
      // The achievement is checked before the fight is ended, here as well as on the full-health
      // path below.
      CheckForAchievement();
      EndBossSuccess(2);
      DestroyAllFood();
      OnLarkspinSuccessBeforeCleanup();
    }
    return;
  }
  Sounds::Play(value > 0 ? "larkspin_eat" : "larkspin_yuck");
  if (larkspin) Flinch(*larkspin);
  if (!HealthHelperInstance) return;
  HealthHelperInstance->IncrementBossHealth(value);
  // Passes at 100 of 100 but not at 99. The test for a positive total guards the division.
  if (TotalBossHealth > 0 && CurrentBossHealth / TotalBossHealth == 1) {
    CheckForAchievement();
    OnFullHealth();
  }
  // Reported once per fight: falling below half after a toadstool and climbing back does not
  // repeat it. From 20 of 100, three berries of 10 reach it.
  if (!hasTriggeredHalf && TotalBossHealth > 0 &&
      static_cast<float>(CurrentBossHealth) / static_cast<float>(TotalBossHealth) >= 0.5f) {
    hasTriggeredHalf = true;
    OnHalfHealth();
  }
}

void LarkspinBossScript::OnMissFoodCallback() {
  // Set in both modes and for every kind of piece, so a single miss rules out the achievement.
  anyItemsFallen = true;
  if (!isSnowLarkspin || !HealthHelperInstance) return;
  HealthHelperInstance->DecrementBossHealth(SNOW_MISS_COST);
  Sounds::Play("larkspin_crack");
  if (larkspin) FlashTint(*larkspin, Color(0.6f, 0.8f, 1, 1), 0.25);
  if (CurrentBossHealth < 1) {
    // Clears the other pieces before the loss is declared, so that none of them can land and
    // report another miss.
    DestroyAllFood();
    EndBossFailure();
  }
}

// Stops every routine of this script, the spawning one among them, so no new piece appears after
// the clearing. Pieces removed here do not count as missed, because only their own fall check
// reports that.
void LarkspinBossScript::DestroyAllFood() {
  StopAllRoutines();
  for (const Ref<GameObject>& food : SpawnedFood) {
    if (food) Destroy(*food);
  }
  SpawnedFood.clear();
}

void LarkspinBossScript::CheckForAchievement() {
  if (!anyItemsFallen) AchievementEntity::Achievement_LarkspinNoFoodDropped()->Unlock();
}

// The speed is read once, so a change to FallSpeed after this has no effect. A piece built without
// a mover gets one here.
void LarkspinFallingFoodScript::Start() {
  if (!ChildTransform) return;
  auto* drift = ChildTransform->GetComponent<MoveOverTime>();
  if (!drift) drift = &ChildTransform->AddComponent<MoveOverTime>();
  drift->MoveSpeed = Vec3(0, -FallSpeed, 0);
}

void LarkspinFallingFoodScript::Update() {
  if (done || !ChildTransform) return;
  // The child starts at local height 0 and sinks, so its negated height is the distance fallen:
  // -4.85 means 4.85 units.
  if (-ChildTransform->GetTransform().LocalPosition().y >= FallDistance) WhenFoodMissed();
}

void LarkspinFallingFoodScript::WhenFoodMissed() {
  if (done) return;
  // Shared with OnFoodEaten, so a piece is either missed or eaten. It is set before the callback,
  // which may end the whole fight.
  done = true;
  if (OnFoodMissed) OnFoodMissed();
  Destroy(Object());
}

void LarkspinFallingFoodScript::OnFoodEaten() {
  if (done) return;
  done = true;
  // Taken from the child, since the root is still up at the drop point and the burst belongs where
  // the piece was tapped.
  const Vec3 at = ChildTransform ? ChildTransform->GetTransform().Position() : GetTransform().Position();
  if (OnCallbackEatenFood) OnCallbackEatenFood(at, HealthValueImpact);
  Destroy(Object());
}
