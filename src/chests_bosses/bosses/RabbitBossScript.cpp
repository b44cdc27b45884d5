/*
 * Plays a shell game with a bunny among burrows. The first tap on the laughing bunny sends it
 * below and `StartBossPhase` brings in the fakes; each round `RollBunniesIn` deals real and fake
 * bunnies to the burrows, and `PressBunny` sorts a tap by the parent's tag. Right hits wear the
 * health down and end a round or the fight; a wrong one only forces a new round.
 * `CurrentBunnyState` steers it all: routines check it after their waits and stop once it is
 * `Death`.
 */
#include "chests_bosses/bosses/RabbitBossScript.h"

#include <algorithm>

#include "chests_bosses/bosses/BossProps.h"
#include "chests_bosses/bosses/BossScript.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "chests_bosses/mobs/MobSummonHelper.h"
#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "foundation/CoroutineUtil.h"
#include "game/RecordsController.h"
#include "progression/AchievementEntity.h"
#include "ui/legacy/ChatBoxController.h"

namespace {

using namespace BossProps;

/// The burrows: left, right and middle, across the lower middle of the wall.
constexpr float SLOT_Y = -1.7f, SLOT_X = 1.95f;
const Vec2 BUNNY_SIZE(1.7f, 2.1f), ITEM_SIZE(1.1f, 0.8f), BURROW_SIZE(2.0f, 0.85f);
/// Where the worn item sits on a bunny's head.
const Vec3 ITEM_AT(0, 1.0f, -0.02f);
/// How far a bunny sinks into its burrow, and how long the moves take.
constexpr float SINK = 1.6f, MOVE_SECONDS = 0.75f;
constexpr float INTRO_PAUSE = 0.8f;
/// The beaten bunny's sparkles charge this long before the blast, whose white flash takes `FLASH_IN` to come up.
constexpr float CHARGE_TIME = 3, FLASH_IN = 0.1f;
const Color HIT_TINT(1, 0.4f, 0.4f, 1), BLOCKED_TINT(0.2f, 0.2f, 0.25f, 1), HOLOGRAM_TINT(0.55f, 0.95f, 1, 0.55f);

// One group is picked for a fight. A name here serves both as the child object's name and as the
// end of its picture's path.
const std::vector<std::vector<std::string>> ITEM_GROUPS = {
    {"tophat", "crown", "flowercap"},
    {"bowtie", "scarf", "bell"},
};

/// The moving part of a bunny and its worn items, the same for the real one and the fakes.
GameObject& MakeBunnyBody(GameObject& parent) {
  GameObject& body = AddProp(parent, "Bunny", "boss_bunny/bunny", Vec3(0), BUNNY_SIZE, 18);
  for (const auto& group : ITEM_GROUPS) {
    for (const std::string& item : group) {
      // Compares addresses to tell the second group, worn at the neck; any other group goes on the
      // head.
      const bool neck = &group == &ITEM_GROUPS[1];
      GameObject& worn =
          AddProp(body, item, "boss_bunny/" + item, neck ? Vec3(0, -0.25f, -0.02f) : ITEM_AT, ITEM_SIZE, 19);
      // The items are made hidden, and `ShowItem` or the fake's set-up turns one on by name.
      worn.SetActive(false);
    }
  }
  return body;
}

void HideItems(GameObject& bunny) {
  for (const auto& group : ITEM_GROUPS) {
    for (const std::string& item : group) {
      if (GameObject* worn = bunny.Find(item)) worn->SetActive(false);
    }
  }
}

}  // namespace

void RabbitBossScript::Build(GameObject& root) {
  auto& fight = root.AddComponent<BossScript>();
  auto& rabbit = root.AddComponent<RabbitBossScript>();
  rabbit.bossScript = fight;
  fight.timerPrefab = UIBossTimer::TEMPLATE;
  fight.BossBackgroundMusic = "music_boss_bunny";
  rabbit.CosmeticItemGroups = ITEM_GROUPS;
  // Left, right, middle. `BunnySpawnRotations` below is read by the same index with `at`, which
  // throws if it is the shorter list.
  rabbit.BunnySpawnPositions = {Vec3(-SLOT_X, SLOT_Y, PROP_Z), Vec3(SLOT_X, SLOT_Y, PROP_Z), Vec3(0, SLOT_Y, PROP_Z)};
  rabbit.BunnySpawnRotations = {-12, 12, 0};
  rabbit.CenterOfScreen = Vec3(0, 0.6f, PROP_Z - 0.2f);
  rabbit.BunnyInitialSpawnLocation = Vec3(0, -1.5f, PROP_Z);
  // What is left of a burst bunny hops off as a creep bunny, with an egg for whoever catches it.
  auto& leftover = root.AddComponent<MobSummonHelper>();
  leftover.MobDataToSummon = std::string("MobData_CreepBunny");
  leftover.DelayToSpawnMob = 0.3f;

  // The meadow is the scene's light: it dims while the bunny plays.
  rabbit.lit.emplace_back(AddStage(root, "BunnyMeadow", "boss_bunny/meadow"));
  // The ground before the burrows hides a bunny that has sunk into one.
  rabbit.lit.emplace_back(AddProp(root, "BunnyGround", "boss_bunny/ground",
                                  Vec3(0, SLOT_Y - 0.95f - 2.2f, PROP_Z - 0.25f), Vec2(9, 4.4f), 20));
  for (const Vec3& slot : rabbit.BunnySpawnPositions) {
    // Drawn at 21, in front of the ground at 20, the items at 19 and the bunny at 18, so a sunken
    // bunny is covered.
    AddProp(root, "Burrow", "boss_bunny/burrow", slot + Vec3(0, -0.95f, -0.3f), BURROW_SIZE, 21);
  }
  // The parent has no picture: it carries place, tilt and tag, while the bunny under it moves up
  // and down on its own.
  GameObject& parent = AddProp(root, "BunnyParent", "", rabbit.BunnyInitialSpawnLocation, Vec2(0), 18);
  parent.SetTag(RealTag);
  GameObject& bunny = MakeBunnyBody(parent);
  rabbit.BunnyParent = parent;
  rabbit.Bunny = bunny;
  rabbit.BunnyCollider = MakeTappable(bunny, BUNNY_SIZE * 0.9f,
                                      {rabbit, [&rabbit, &bunny](const PointerPress&) { rabbit.PressBunny(bunny); }});
  GameObject& particles =
      AddProp(root, "BunnyParticles", "boss_bunny/sparkles", rabbit.CenterOfScreen - Vec3(0, 0, 0.1f), Vec2(4), 21);
  particles.SetActive(false);
  // Shown once, as the beaten bunny charges up: they go out with the blast that follows.
  particles.AddComponent<AutoDisableGameObject>().SecondsDelayToDisable = CHARGE_TIME + FLASH_IN;
  rabbit.particles = particles;
  GameObject& flash = AddProp(root, "WhiteFlash", "boss_bunny/flash", Vec3(0, 0.3f, PROP_Z - 0.5f), Vec2(9, 11), 30);
  // Starts fully transparent; `EndBossPhase` brings it up and down through this alpha.
  flash.GetComponent<SpriteRenderer>()->SetTint(Color(1, 1, 1, 0));
  rabbit.whiteFlash = flash;

  StartWithIntro(fight, INTRO_PAUSE, {rabbit, [&rabbit] { rabbit.StartLaughterBossPhase(); }});
  // The greeting is for players who have not yet won this fight.
  fight.onBossActivate += {rabbit, [] {
                             if (RecordsController::GetIntRecord(Record::BunnyBossWins) == 0)
                               ChatBoxController::PlayChat("BunnyGreeting");
                           }};
  fight.onBossSuccess +=
      {fight, [] {
         if (const AchievementEntity* beaten = AchievementEntity::Achievement_EventEggHuntBBDefeat()) {
           beaten->Unlock();
         }
       }};
  // Beaten by the clock, the bunny laughs last.
  fight.onBossFailure += {fight, [] { Sounds::Play("bunny_laugh"); }};
  // Won or lost, however it was ended, the fight ends as every fight does: its play stops, and it clears away with
  // its music and bars a moment later.
  EndWith(fight, [&fight, &rabbit] { rabbit.StopPlay(fight.Success); }, "");
}

void RabbitBossScript::StopPlay(bool won) {
  // The show of a beaten bunny ends the fight itself, from within: it is left to run its course.
  if (won && CurrentBunnyState == BunnyState::Death) return;
  // Set before the routines are stopped, and it also makes later taps on the real bunny do
  // nothing.
  CurrentBunnyState = BunnyState::Death;
  StopAllRoutines();
  SetCollisionState(false);
  HideFakeBunnies();
}

// Same layout as the real bunny, a tagged root with the body under it, because `PressBunny` reads
// the tag from the body's parent.
void RabbitBossScript::BuildFake(GameObject& root) {
  root.SetTag(FakeTag);
  auto& fake = root.AddComponent<FakeBunnyScript>();
  GameObject& body = MakeBunnyBody(root);
  fake.Bunny = body;
  fake.Hologram = AddProp(body, "Hologram", "boss_bunny/hologram", Vec3(0, 0, -0.05f), BUNNY_SIZE, 20);
}

void RabbitBossScript::Start() {
  // No taps during the intro; `StartLaughterBossPhase` switches the collider on.
  if (BunnyCollider) BunnyCollider->SetEnabled(false);
}

// Opens with the third win: two wins are not more than 2, three are. Below that the fakes wear
// nothing, and the item gives the real bunny away.
bool RabbitBossScript::ChallengeModeEnabled() { return RecordsController::GetIntRecord(Record::BunnyBossWins) > 2; }

// Takes the item out of a pool that the real bunny and the fakes share, so no two wear the same.
// From a group of three the bunny takes one and two fakes take the rest; after that it returns an
// empty string.
std::string RabbitBossScript::GetAvailableCosmeticItem() {
  if (CosmeticItemsFree.empty()) return {};
  const auto pick = static_cast<size_t>(Chance::Range(0, static_cast<int>(CosmeticItemsFree.size())));
  std::string item = CosmeticItemsFree[pick];
  CosmeticItemsFree.erase(CosmeticItemsFree.begin() + static_cast<std::ptrdiff_t>(pick));
  return item;
}

// Hides the others first, so one item shows at most, and none when `item` is empty.
void RabbitBossScript::ShowItem(GameObject& bunny, const std::string& item) {
  HideItems(bunny);
  if (GameObject* worn = item.empty() ? nullptr : bunny.Find(item)) worn->SetActive(true);
}

// `alpha` is the darkness, 0 for full light. At 0.45 the tint is (0.55, 0.55, 0.64), a little
// bluer because blue is dimmed by only 0.8 of it.
void RabbitBossScript::SetShade(float alpha, double seconds) {
  for (const Ref<GameObject>& object : lit) {
    auto* sprite = object ? object->GetComponent<SpriteRenderer>() : nullptr;
    if (!sprite) continue;
    // Red is 1 minus the darkness, so 1 minus red gives the present darkness back and the fade
    // begins from there without a jump.
    Tweens::Number(*object, 1 - sprite->Tint().r, alpha, seconds,
                   [sprite](float dark) { sprite->SetTint(Color(1 - dark, 1 - dark, 1 - dark * 0.8f, 1)); });
  }
}

void RabbitBossScript::Flash(Color tint) {
  if (Bunny) FlashTint(*Bunny, tint, 0.12);
}

void RabbitBossScript::StartLaughterBossPhase() {
  SetShade(0.45f, 0.6);
  Sounds::Play("bunny_laugh");
  // The pool is shared by class and not by fight, so leftovers of an earlier fight are cleared
  // first.
  CosmeticItemsFree.clear();
  if (!CosmeticItemGroups.empty()) CosmeticItemsFree = Chance::Pick(CosmeticItemGroups);
  // The real bunny takes its item before any fake exists, so it is never the one to find the pool
  // empty.
  if (Bunny) ShowItem(*Bunny, GetAvailableCosmeticItem());
  if (!BunnyParent || !Bunny) return;
  BunnyParent->GetTransform().SetLocalPosition(BunnyInitialSpawnLocation);
  // The height is local to the parent: with the parent at -1.5, the bunny is sent to
  // `endSceneFloatY` + 1.5 to end at that height in the fight.
  MoveBunnyY(*Bunny, endSceneFloatY - BunnyInitialSpawnLocation.y, 0);
  // Laughs: a bob up and down until the first tap.
  Transform& body = Bunny->GetTransform();
  // Rocks between -8 and 8 degrees without end; the first tap has to cancel it.
  Tweens::Number(*Bunny, -8, 8, 0.25, [&body](float z) { body.SetLocalEulerAngles(Vec3(0, 0, z)); })
      .PingPong(-1)
      .Ease(Ease::InOutSine);
  if (BunnyCollider) BunnyCollider->SetEnabled(true);
}

// Moves only the height; x and z are kept as they are at the call, not when the delay ends.
void RabbitBossScript::MoveBunnyY(GameObject& bunny, float y, float delay, Callback<> onComplete) {
  Transform& transform = bunny.GetTransform();
  const Vec3 at = transform.LocalPosition();
  auto tween = Tweens::Value<Vec3>(
                   bunny, [&transform] { return transform.LocalPosition(); },
                   [&transform](Vec3 to) { transform.SetLocalPosition(to); }, Vec3(at.x, y, at.z), MOVE_SECONDS)
                   .Delay(delay)
                   .Ease(Ease::OutBack);
  if (onComplete) tween.OnComplete(std::move(onComplete));
}

void RabbitBossScript::PressBunny(GameObject& bunny) {
  const auto now = static_cast<float>(Time::Now());
  // Touches within a tenth of a second count as one, so a tap on overlapping bunnies is not judged
  // twice. A negative `lastTouchTime` means no touch yet.
  if (lastTouchTime >= 0 && now - lastTouchTime <= 0.1f) return;
  lastTouchTime = now;
  const GameObject* parent = bunny.Parent();
  if (!parent) return;
  // Real and fake bodies look alike and share this handler; the parent's tag alone tells them
  // apart.
  if (parent->Tag() == RealTag) {
    CorrectBunnyHit();
  } else if (parent->Tag() == FakeTag) {
    StartRoutine(IncorrectBunnyHit(*bunny.Parent()));
  }
}

void RabbitBossScript::CorrectBunnyHit() {
  BossScript* fight = bossScript.Get();
  if (!fight || !Bunny) return;
  switch (CurrentBunnyState) {
    // A wrong choice is being played out: the real bunny answers the tap but takes no hit.
    case BunnyState::IncorrectBunnyHit:
      Flash(BLOCKED_TINT);
      Sounds::Play("bunny_blocked");
      return;
    case BunnyState::Active:
      hitsTaken += 1;
      phaseHitsTaken += 1;
      fight->CurrentBossHealth -= 1;
      fight->OnBossHealthDamage();
      // The first hit settles the guess, so the fakes leave and the round's other hits need no
      // choosing.
      if (phaseHitsTaken == 1) {
        Sounds::Play("bunny_choose_right");
        HideFakeBunnies();
      }
      // Tested before the winning total, so a hit that fills the round starts another one, and
      // `EndBossPhase` is reached by a hit that does not.
      if (phaseHitsTaken >= HITS_A_PHASE) {
        Flinch(*Bunny);
        StartRoutine(ContinueBossPhase(true));
        phaseHitsTaken = 0;
      } else if (hitsTaken < HITS_TO_WIN) {
        Flash(HIT_TINT);
        Flinch(*Bunny);
        Sounds::Play("bunny_hit");
      } else {
        StartRoutine(EndBossPhase());
      }
      return;
    case BunnyState::Initial:
      // The endless rocking must be cancelled before the angle is reset, or its next step would
      // tilt the bunny again.
      Tweens::CancelAll(*Bunny);
      Bunny->GetTransform().SetLocalEulerAngles(Vec3(0));
      Flinch(*Bunny);
      Sounds::Play("bunny_hit");
      // Off at once, so a second tap cannot start `StartBossPhase` twice. This opening tap takes
      // no health.
      if (BunnyCollider) BunnyCollider->SetEnabled(false);
      // Waits 1 second, then sinks for 0.75, and only then begins the first round.
      MoveBunnyY(*Bunny, -SINK, 1, {this, [this] { StartRoutine(StartBossPhase()); }});
      return;
    case BunnyState::Death:
      return;
  }
}

// Runs once in a fight; later rounds reuse the fakes made here and come from `ContinueBossPhase`.
Routine RabbitBossScript::StartBossPhase() {
  SpawnAllFakeBunnies();
  RollBunniesIn();
  // Shorter than the 0.75 seconds of the rise, so the bunny can be hit just before it has settled.
  co_await Wait::Seconds(0.5);
  if (CurrentBunnyState == BunnyState::Death) co_return;
  CurrentBunnyState = BunnyState::Active;
  if (BunnyCollider) BunnyCollider->SetEnabled(true);
}

void RabbitBossScript::SpawnAllFakeBunnies() {
  // One fake fewer than there are burrows, leaving one for the real bunny: three burrows give two.
  // Adding on the left keeps an empty list from wrapping below zero.
  for (size_t slot = 0; slot + 1 < BunnySpawnPositions.size(); ++slot) {
    GameObject* fake = Resources::Instantiate(FAKE_TEMPLATE, &Object());
    if (!fake) continue;
    fake->GetTransform().SetLocalPosition(BunnySpawnPositions[slot]);
    // Remembered even if it has no script, so that `EndBossPhase` or `OnDestroy` can still clear
    // it away.
    BunnySpawnedTransforms.emplace_back(*fake);
    if (auto* script = fake->GetComponent<FakeBunnyScript>(); script && script->Bunny) {
      GameObject& body = *script->Bunny;
      // Filled together with `FakeBunnyScripts`, because other methods use one index for both
      // lists.
      FakeBunnyColliders.emplace_back(
          MakeTappable(body, BUNNY_SIZE * 0.9f, {this, [this, &body](const PointerPress&) { PressBunny(body); }}));
      FakeBunnyScripts.emplace_back(*script);
      body.GetTransform().SetLocalPosition(Vec3(0, -SINK, 0));
    }
  }
}

void RabbitBossScript::RollBunniesIn() {
  if (BunnySpawnPositions.empty() || !BunnyParent || !Bunny) return;
  // Only the real burrow is drawn by chance; the fakes fill the others in order. If it is 1, slot
  // 0 gets the first fake and slot 2 the second.
  const auto real = static_cast<size_t>(Chance::Range(0, static_cast<int>(BunnySpawnPositions.size())));
  size_t nextFake = 0;
  Sounds::Play("bunny_pop");
  for (size_t slot = 0; slot < BunnySpawnPositions.size(); ++slot) {
    GameObject* parent = nullptr;
    GameObject* body = nullptr;
    if (slot == real) {
      parent = BunnyParent.Get();
      body = Bunny.Get();
    } else if (nextFake < FakeBunnyScripts.size()) {
      FakeBunnyScript* fake = FakeBunnyScripts[nextFake].Get();
      // `HideFakeBunnies` switched these off in the round before.
      if (FakeBunnyColliders[nextFake]) FakeBunnyColliders[nextFake]->SetEnabled(true);
      ++nextFake;
      if (!fake || !fake->Bunny) continue;
      parent = &fake->Object();
      body = fake->Bunny.Get();
    }
    if (!parent || !body) continue;
    parent->GetTransform().SetLocalPosition(BunnySpawnPositions[slot]);
    parent->GetTransform().SetLocalEulerAngles(Vec3(0, 0, BunnySpawnRotations.at(slot)));
    // Placed below before the rise, so the change of burrow happens out of sight.
    body->GetTransform().SetLocalPosition(Vec3(0, -SINK, 0));
    MoveBunnyY(*body, 0, 0);
  }
}

void RabbitBossScript::HideFakeBunnies() {
  for (size_t index = 0; index < FakeBunnyScripts.size(); ++index) {
    // Off before the sinking starts, so a fake on its way down can no longer be chosen.
    if (FakeBunnyColliders[index]) FakeBunnyColliders[index]->SetEnabled(false);
    if (FakeBunnyScript* fake = FakeBunnyScripts[index].Get(); fake && fake->Bunny) MoveBunnyY(*fake->Bunny, -SINK, 0);
  }
}

void RabbitBossScript::SetCollisionState(bool on) {
  if (BunnyCollider) BunnyCollider->SetEnabled(on);
}

// Moves from one round to the next. After a full round (`lastHitPassed`) the real bunny stays up
// for the first wait and sinks in the second; after a wrong choice it sinks at once with the
// fakes. Either way the new round rises after 1.5 seconds.
Routine RabbitBossScript::ContinueBossPhase(bool lastHitPassed) {
  SetCollisionState(false);
  for (const Ref<FakeBunnyScript>& fake : FakeBunnyScripts) {
    if (fake && fake->Bunny) MoveBunnyY(*fake->Bunny, -SINK, 0);
  }
  if (!lastHitPassed && Bunny) MoveBunnyY(*Bunny, -SINK, 0);
  co_await Wait::Seconds(MOVE_SECONDS);
  // The fight may have ended during the wait, and going on would bring the bunnies back.
  if (CurrentBunnyState == BunnyState::Death) co_return;
  CurrentBunnyState = BunnyState::Active;
  if (lastHitPassed && Bunny) MoveBunnyY(*Bunny, -SINK, 0);
  co_await Wait::Seconds(MOVE_SECONDS);
  if (CurrentBunnyState == BunnyState::Death) co_return;
  SetCollisionState(true);
  RollBunniesIn();
}

Routine RabbitBossScript::IncorrectBunnyHit(Ref<GameObject> fake) {
  // Comes before the state is tested: a tapped fake shows itself even when the tap no longer
  // starts a penalty.
  if (FakeBunnyScript* script = fake ? fake->GetComponent<FakeBunnyScript>() : nullptr) script->FadeOut();
  Sounds::Play("bunny_choose_wrong");
  if (CurrentBunnyState != BunnyState::Active) co_return;
  CurrentBunnyState = BunnyState::IncorrectBunnyHit;
  co_await Wait::Seconds(1);
  StartRoutine(ContinueBossPhase(false));
  // The fade is undone 1.5 seconds after the tap, with the fakes nearly down, and well before they
  // rise again at 2.5 seconds.
  co_await Wait::Seconds(0.5);
  for (const Ref<FakeBunnyScript>& each : FakeBunnyScripts) {
    if (each) each->ResetFade();
  }
}

Routine RabbitBossScript::EndBossPhase() {
  // Set first: more taps do nothing, and `StopPlay` lets this routine finish when the win is
  // declared at its end.
  CurrentBunnyState = BunnyState::Death;
  BossScript* fight = bossScript.Get();
  // The show takes seconds; the clock must not run out on a beaten bunny meanwhile.
  if (fight) fight->PauseTimer();
  SetCollisionState(false);
  HideFakeBunnies();
  if (BunnyParent && Bunny) {
    GameObject& parent = *BunnyParent;
    parent.GetTransform().SetLocalEulerAngles(Vec3(0));
    MoveTo(parent, CenterOfScreen, 2, Ease::InOutSine);
    // The parent glides to the centre while the body shakes around its own zero point, so the two
    // movements do not overwrite each other.
    Bunny->GetTransform().SetLocalPosition(Vec3(0));
    // Whatever it wore falls off, and its face gives up.
    for (const auto& group : CosmeticItemGroups) {
      for (const std::string& item : group) {
        // Only the item being worn is active, so only that one falls.
        if (GameObject* worn = Bunny->Find(item); worn && worn->ActiveSelf())
          MoveTo(*worn, worn->GetTransform().LocalPosition() - Vec3(0, 4, 0), 1.2, Ease::InQuad);
      }
    }
    if (auto* sprite = Bunny->GetComponent<SpriteRenderer>()) sprite->SetSprite(Art::Get("boss_bunny/bunny_dead"));
    Transform& shaken = Bunny->GetTransform();
    Tweens::Number(*Bunny, -0.08f, 0.08f, 0.05, [&shaken](float x) {
      shaken.SetLocalPosition(Vec3(x, 0, 0));
    }).PingPong(-1);
  }
  Sounds::Play("bunny_charge");
  co_await Wait::Seconds(1);
  if (particles) particles->SetActive(true);
  // The sparkles start at 1 second and the blast comes at 4, with full white at 4.1.
  co_await Wait::Seconds(CHARGE_TIME);
  Sounds::Play("bunny_explode");
  auto* flash = whiteFlash ? whiteFlash->GetComponent<SpriteRenderer>() : nullptr;
  if (flash) Tweens::Number(*whiteFlash, 0, 1, FLASH_IN, [flash](float a) { flash->SetTint(Color(1, 1, 1, a)); });
  co_await Wait::Seconds(FLASH_IN);
  if (flash) Tweens::Number(*whiteFlash, 1, 0, 1, [flash](float a) { flash->SetTint(Color(1, 1, 1, a)); });
  // The bunny and the fakes are taken away while the screen is white, so they are not seen to
  // vanish.
  if (BunnyParent) BunnyParent->SetActive(false);
  for (const Ref<GameObject>& fake : BunnySpawnedTransforms) {
    if (fake) Destroy(*fake);
  }
  SetShade(0, 0.5);
  if (auto* leftover = Object().GetComponent<MobSummonHelper>()) leftover->SummonMobSet();
  // Last, because it ends the fight and sets off the common ending.
  if (fight) fight->EndBossSuccess();
}

// Covers a fight removed before its finale; references to fakes already destroyed are empty and
// skipped.
void RabbitBossScript::OnDestroy() {
  for (const Ref<GameObject>& fake : BunnySpawnedTransforms) {
    if (fake) Destroy(*fake);
  }
}

void FakeBunnyScript::Start() {
  SetAllHolograms(false);
  SetUpCosmeticItemsBasedOnDifficulty();
}

// Takes from the pool after the real bunny has chosen. A fake that finds it empty goes bare.
void FakeBunnyScript::SetUpCosmeticItemsBasedOnDifficulty() {
  if (!Bunny) return;
  HideItems(*Bunny);
  if (!RabbitBossScript::ChallengeModeEnabled()) return;
  const std::string item = RabbitBossScript::GetAvailableCosmeticItem();
  if (GameObject* worn = item.empty() ? nullptr : Bunny->Find(item)) worn->SetActive(true);
}

void FakeBunnyScript::SetAllHolograms(bool on) {
  if (Hologram) Hologram->SetActive(on);
}

// Trades body for hologram as `value` runs from 0 to 1: at 0.5 the hologram's alpha is 0.275 and
// the body's 0.7, at 1 they are 0.55 and 0.4.
void FakeBunnyScript::SetFade(float value) {
  fade = value;
  if (!Hologram) return;
  if (auto* sprite = Hologram->GetComponent<SpriteRenderer>())
    sprite->SetTint(Color(HOLOGRAM_TINT.r, HOLOGRAM_TINT.g, HOLOGRAM_TINT.b, HOLOGRAM_TINT.a * value));
  // The fake's own body fades as its hologram shows.
  if (auto* body = Bunny ? Bunny->GetComponent<SpriteRenderer>() : nullptr)
    body->SetTint(Color(1, 1, 1, 1 - 0.6f * value));
}

void FakeBunnyScript::FadeOut() {
  SetAllHolograms(true);
  // Already fully shown, so another tap does not play the fade again from the start.
  if (fade >= 1) return;
  Tweens::Number(*this, 0, 1, 1, [this](float value) { SetFade(value); });
}

// Gives the body its full alpha back and hides the hologram, so the fake looks real in the next
// round.
void FakeBunnyScript::ResetFade() {
  SetFade(0);
  SetAllHolograms(false);
}
