/*
 * Runs a shell game in waves. `Wave` opens the covers, hides the pies, allows a look, then closes
 * up and sets `seeking`. Finding every pie raises `OnBossShouldShow`, which brings FrankPie out
 * for the one chance to hurt him; letting the wave clock run out raises `OnTimerWaveUp`, which
 * costs time on the fight's clock. Both paths lead to the next `Wave` unless the fight is won. The
 * wave clock lives in `TimerController` rather than in the fight, so it has to be stopped at each
 * of these turns.
 */
#include "chests_bosses/bosses/FrankPieBossScript.h"

#include <fmt/format.h>

#include <algorithm>

#include "chests_bosses/bosses/BossProps.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "engine/art/Art.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "foundation/TimerController.h"
#include "game/GameBalance.h"
#include "game/RecordsController.h"
#include "presentation/helpers/LifetimeHelpers.h"
#include "presentation/helpers/MotionHelpers.h"
#include "presentation/helpers/RelayHelpers.h"
#include "presentation/particles/PaintSplatter.h"
#include "ui/legacy/ChatBoxController.h"

namespace {

using namespace BossProps;

/// Two rows of four places along the table, below FrankPie's perch.
constexpr float ROW_Y[] = {-0.3f, -2.3f};
constexpr float COLUMN_X[] = {-2.25f, -0.75f, 0.75f, 2.25f};
const Vec3 PERCH(0, 1.5f, PROP_Z - 0.1f);
// Places are 1.5 apart across and 2 apart down, so tap areas of 1.4 by 1.7 never overlap.
const Vec2 PLACE_SIZE(1.4f, 1.7f), COVER_SIZE(1.4f, 1.2f), PIE_SIZE(1.1f, 0.75f), FRANK_SIZE(1.8f, 1.8f);
/// How high a lifted cover floats over its plate.
constexpr float COVER_LIFT = 0.75f;
// Keep it at eight or less, the number of places: each pie needs its own, and `HidePies` skips a
// pie when none is left.
constexpr int PIE_COUNT = 3;
/// Seconds: the covers stand open before a hiding, and the pies stay in view after it.
constexpr float OPEN_PAUSE = 0.4f, PEEK_SECONDS = 1.1f;
/// Seconds FrankPie stays out once found, a wrong cover stays up, and the pause between waves.
constexpr float FRANK_OUT_SECONDS = 2.2f, WRONG_COVER_SECONDS = 0.5f, BETWEEN_WAVES = 0.7f;
/// What a wave that runs out costs off the fight's clock.
constexpr float WAVE_UP_COST = 4;
constexpr int DAMAGE_PER_HIT = 10;
constexpr float INTRO_PAUSE = 0.8f, END_SECONDS = 2;
/// The pie FrankPie throws when a wave runs out: cream over the middle of the table, gone before the next hiding
/// opens the covers, so that it never hides where the pies go.
const Color PIE_CREAM = Color::Hex(0xf6e2b8, 0.92f);
// Together 1.2 s, which must stay under the 1.4 s (twice `BETWEEN_WAVES`) from a wave running out
// to the next one.
constexpr float SPLAT_HOLD = 0.5f, SPLAT_FADE = 0.7f;
/// How hard his defeat blows the covers off the table.
constexpr float COVER_BLAST = 420;

void BuildPieSplat(GameObject& root) {
  auto& splatter = root.AddComponent<PaintSplatterManager>();
  splatter.holdSeconds = SPLAT_HOLD;
  splatter.fadeSeconds = SPLAT_FADE;
  splatter.minSize = 3.2f;
  splatter.maxSize = 3.8f;
  splatter.maxSplats = 3;
  // Over the kitchen and everything on the table.
  splatter.sortingOrder = 26;
}

}  // namespace

// Both are needed: the fight keeps only the name of the splat template, which is looked for when a
// wave runs out.
void FrankPieBossScript::RegisterTemplates() {
  Resources::RegisterTemplate(TEMPLATE, &Build);
  Resources::RegisterTemplate(PIE_SPLAT_TEMPLATE, &BuildPieSplat);
}

void FrankPieBossScript::Build(GameObject& root) {
  auto& fight = root.AddComponent<FrankPieBossScript>();
  auto& health = root.AddComponent<BossHealthHelper>();
  health.BossScriptInstance = fight;
  fight.bossHealth = health;
  fight.timerPrefab = UIBossTimer::TEMPLATE;
  fight.BossBackgroundMusic = "music_boss_frankpie";

  AddStage(root, "FrankPieKitchen", "boss_frankpie/kitchen");
  AddProp(root, "FrankPieTable", "boss_frankpie/table", Vec3(0, -1.65f, PROP_Z + 0.05f), Vec2(7, 4.6f), 16);
  int index = 0;
  for (const float y : ROW_Y) {
    for (const float x : COLUMN_X) {
      GameObject& place = AddProp(root, fmt::format("PiePlace{}", index++), "boss_frankpie/plate", Vec3(x, y, PROP_Z),
                                  Vec2(PLACE_SIZE.x, 0.45f), 17);
      // The plate is only 0.45 high, so the tap area is raised by 0.5 and spans -0.35 to 1.35.
      // That takes in the closed cover, which spans -0.05 to 1.15.
      MakeTappable(place, PLACE_SIZE, {fight, [&fight, &place](const PointerPress&) { fight.TapPlace(place); }})
          .center = Vec3(0, 0.5f, 0);
      // An empty cover lifted by mistake drops back a moment later, unless the seeking is over by then.
      auto& drop = place.AddComponent<IntervalHelper>();
      drop.Interval = WRONG_COVER_SECONDS;
      drop.TriggerEvent += {place, [&fight, &place] {
                              if (fight.seeking) fight.SetCover(place, false);
                            }};
      // `Cover` looks this child up by its name. It starts at the closed height that `SetCover`
      // uses, and both its z and its order put it in front of the pie.
      GameObject& cover = AddProp(place, "Cover", "boss_frankpie/cover", Vec3(0, 0.55f, -0.04f), COVER_SIZE, 19);
      // Held by the table until his defeat blows it away.
      cover.AddComponent<Body>().kinematic = true;
      cover.AddComponent<RigidBody2DHelper>();
      fight.ListOfLocationsToPlacePies.push_back(place);
    }
  }
  for (int pie = 0; pie < PIE_COUNT; ++pie) {
    GameObject& made = AddProp(root, fmt::format("Pie{}", pie), "boss_frankpie/pie", Vec3(0), PIE_SIZE, 18);
    // Pies stay inactive until `HidePies` gives them a place.
    made.SetActive(false);
    fight.ListOfPieInstances.push_back(made);
  }
  GameObject& frank = AddProp(root, "FrankPie", "boss_frankpie/frankpie", PERCH, FRANK_SIZE, 20);
  MakeTappable(frank, FRANK_SIZE * 0.9f, {fight, [&fight](const PointerPress&) { fight.TapFrank(); }});
  fight.frank = frank;
  GameObject& clock = AddProp(root, "WaveClock", "", PERCH + Vec3(2.2f, 0, 0), Vec2(0), 20);
  fight.WaveCountdownTimer = AddSprite(clock, "boss_frankpie/digit_0", Vec2(0.6f, 1), 20);
  // Hidden until `ShowWaveClock` has a number to show.
  clock.SetActive(false);

  health.DeathCallback += {fight, [&fight] { fight.EndBossSuccess(); }};
  health.OnHitCallback += {fight, [] { Sounds::Play("frankpie_hit"); }};
  StartWithIntro(fight, INTRO_PAUSE, {fight, [&fight] { fight.StartRoutine(fight.Wave()); }});
  fight.OnTutorialEnable += {fight, [] { ChatBoxController::PlayChat("FrankPieTutorial"); }};
  fight.OnBossShouldShow += {fight, [&fight] {
                               // The clock stops first, so that the wave can't also run out while
                               // FrankPie is out.
                               fight.PauseWaveTimer();
                               fight.seeking = false;
                               fight.StartRoutine(fight.ShowFrank());
                             }};
  auto& pie = root.AddComponent<SplatterHelper>();
  pie.splatterMeshSystem = PIE_SPLAT_TEMPLATE;
  pie.colorToSplat = PIE_CREAM;
  fight.OnTimerWaveUp += {fight, [&fight, &pie] {
                            // Without this, `timerUpdate` would find the count at or below zero on
                            // its next tick and charge the player again.
                            fight.PauseWaveTimer();
                            fight.seeking = false;
                            Sounds::Play("frankpie_waveup");
                            pie.SpawnSplatEffectAtCurrentTransform();
                            fight.CurrentBossTimer -= WAVE_UP_COST;
                            fight.OnPlayerTakeDamage();
                            // Shows where the pies were, then hides them again.
                            fight.SetCovers(true);
                            fight.Invoke({fight, [&fight] { fight.StartRoutine(fight.Wave()); }}, BETWEEN_WAVES * 2);
                          }};
  fight.onBossSuccess +=
      {fight, [&fight] {
         fight.PauseWaveTimer();
         // Turns away taps on the places and on FrankPie while the ending plays.
         fight.seeking = fight.frankOut = false;
         Sounds::Play("frankpie_defeat");
         if (fight.frank)
           MoveTo(*fight.frank, fight.frank->GetTransform().LocalPosition() + Vec3(0, 7, 0), END_SECONDS, Ease::InBack);
         fight.BlowCoversAway();
         fight.CleanUpBossWithDelay(END_SECONDS);
       }};
  fight.onBossFailure += {fight, [&fight] {
                            fight.PauseWaveTimer();
                            fight.seeking = fight.frankOut = false;
                            // Half the wait of a win, 1 s, as there is no exit to watch.
                            fight.CleanUpBossWithDelay(END_SECONDS / 2);
                          }};
}

void FrankPieBossScript::Awake() {
  // Keeps the full list, because `HidePies` takes places out of the working one and restores it
  // from here. `Build` must have filled it by now.
  InitialListOfTransformsToPlacePies = ListOfLocationsToPlacePies;
  // On his perch he can't be tapped; `ShowFrank` turns the collider on for as long as he is out.
  if (frank) frank->GetComponent<Collider>()->SetEnabled(false);
}

GameObject* FrankPieBossScript::Cover(const GameObject& place) { return place.Find("Cover"); }

// A pie belongs to the place it is parented to. Inactive pies are skipped because they keep their
// parent from the wave before.
GameObject* FrankPieBossScript::PieAt(const GameObject& place) const {
  for (const Ref<GameObject>& pie : ListOfPieInstances) {
    if (pie && pie->ActiveSelf() && pie->Parent() == &place) return pie.Get();
  }
  return nullptr;
}

void FrankPieBossScript::HidePies() {
  for (const Ref<GameObject>& pie : ListOfPieInstances) {
    if (!pie || ListOfLocationsToPlacePies.empty()) continue;
    // Drawn from the places still left, so no two pies share one. The pick is used as an index, so
    // the upper end must be excluded: 0 to 7 of eight, then 0 to 6 of seven.
    const auto pick = static_cast<size_t>(Chance::Range(0, static_cast<int>(ListOfLocationsToPlacePies.size())));
    GameObject& place = *ListOfLocationsToPlacePies[pick];
    pie->SetActive(true);
    pie->SetParent(&place, false);
    // Set after the parenting, since the position is relative to the new place.
    pie->GetTransform().SetLocalPosition(Vec3(0, 0.3f, -0.02f));
    ListOfLocationsToPlacePies.erase(ListOfLocationsToPlacePies.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  ListOfLocationsToPlacePies = InitialListOfTransformsToPlacePies;
  // The clock starts with the covers still open, so the look at the pies counts against the wave.
  StartWaveTimer();
}

void FrankPieBossScript::StartWaveTimer() {
  // Holds for every wave until the first win, not just for the first wave.
  if (RecordsController::GetIntRecord(Record::BossFrankPieWins) == 0) {
    OnTutorialEnable();
    CurrentWaveTimer = timeForFirstTutorial;
  } else {
    // The extra 1 makes up for `timerUpdate` subtracting before it shows: a wave time of 6 starts
    // at 7, and the first tick shows 6.
    CurrentWaveTimer = GameBalance::gameBalance().frankPieWaveTime + 1;
  }
  // `OnDestroy` must unsubscribe with this same name and handler.
  TimerController::AddStartTimer(WaveTimer, 0, 1, true, {this, &FrankPieBossScript::timerUpdate});
}

void FrankPieBossScript::PauseWaveTimer() { TimerController::Stop(WaveTimer); }

void FrankPieBossScript::timerUpdate() {
  CurrentWaveTimer -= 1;
  ShowWaveClock();
  if (CurrentWaveTimer <= 0) OnTimerWaveUp();
}

void FrankPieBossScript::ShowWaveClock() {
  if (!WaveCountdownTimer) return;
  // There is one picture per digit, so a count of 12 shows 9 until it falls below that, and a
  // fraction is dropped.
  const int shown = std::clamp(static_cast<int>(CurrentWaveTimer), 0, 9);
  WaveCountdownTimer->SetSprite(Art::Get(fmt::format("boss_frankpie/digit_{}", shown)));
  WaveCountdownTimer->Object().SetActive(true);
}

void FrankPieBossScript::IncrementPieFound() {
  // Counts down the pies still to find. At zero FrankPie comes out, unless his death was already
  // raised.
  PiesToFindThisWave -= 1;
  if (PiesToFindThisWave <= 0 && bossHealth && !bossHealth->HasDeathBeenCalled) OnBossShouldShow();
}

void FrankPieBossScript::SetCover(GameObject& place, bool open) {
  // Heights are fixed, 0.55 closed and 1.3 open, not steps from where the cover is, so repeating a
  // call does no harm.
  if (GameObject* cover = Cover(place))
    MoveTo(*cover, Vec3(0, open ? 0.55f + COVER_LIFT : 0.55f, -0.04f), 0.15, Ease::OutQuad);
}

void FrankPieBossScript::SetCovers(bool open) {
  for (const Ref<GameObject>& place : InitialListOfTransformsToPlacePies) {
    if (place) SetCover(*place, open);
  }
}

bool FrankPieBossScript::IsFound(const GameObject& place) const {
  return std::ranges::any_of(found, [&place](const Ref<GameObject>& at) { return at.Get() == &place; });
}

void FrankPieBossScript::TapPlace(GameObject& place) {
  // A place already found is ignored, otherwise tapping the same pie three times would finish the
  // wave.
  if (!seeking || IsFound(place)) return;
  GameObject* pie = PieAt(place);
  SetCover(place, true);
  if (pie) {
    // Recorded before the count, because the last pie raises `OnBossShouldShow` from inside
    // `IncrementPieFound`. A found place keeps its cover up.
    found.emplace_back(place);
    Sounds::Play("frankpie_found");
    Flinch(*pie);
    IncrementPieFound();
    return;
  }
  Sounds::Play("frankpie_empty");
  if (auto* drop = place.GetComponent<IntervalHelper>()) drop->TriggerAfterInterval();
}

void FrankPieBossScript::BlowCoversAway() {
  for (const Ref<GameObject>& place : InitialListOfTransformsToPlacePies) {
    GameObject* cover = place ? Cover(*place) : nullptr;
    auto* blast = cover ? cover->GetComponent<RigidBody2DHelper>() : nullptr;
    if (!blast) continue;
    // A kinematic body doesn't respond to forces, so it is released before the blast.
    cover->GetComponent<Body>()->kinematic = false;
    blast->AddExplosionForceWithUpLift(COVER_BLAST);
  }
}

void FrankPieBossScript::TapFrank() {
  if (!frankOut || frankHit || Success || !bossHealth) return;
  // Allows one hit per appearance and also ends the wait in `ShowFrank`. Set before the damage,
  // which may end the fight within the call.
  frankHit = true;
  if (frank) Flinch(*frank);
  bossHealth->DecrementBossHealth(DAMAGE_PER_HIT);
}

Routine FrankPieBossScript::Wave() {
  // Waves start after a delay, and the fight may have been won in the meantime.
  if (Success) co_return;
  StartHideWave();
  found.clear();
  for (const Ref<GameObject>& pie : ListOfPieInstances) {
    // Last wave's pies vanish before the covers lift, so only the new places are seen.
    if (pie) pie->SetActive(false);
  }
  SetCovers(true);
  co_await Wait::Seconds(OPEN_PAUSE);
  Sounds::Play("frankpie_hide");
  HidePies();
  ShowWaveClock();
  co_await Wait::Seconds(PEEK_SECONDS);
  // If the clock ran out during the look, its reaction has already arranged the next wave; going
  // on would close the covers and open the seeking for a wave that is over.
  if (Success || CurrentWaveTimer <= 0) co_return;
  SetCovers(false);
  // Comes last, so taps made while the pies are in view don't count.
  seeking = true;
}

Routine FrankPieBossScript::ShowFrank() {
  if (!frank) co_return;
  // Out from under one of the covers.
  const Ref<GameObject>& place = Chance::Pick(InitialListOfTransformsToPlacePies);
  // The places and FrankPie share the root as parent, so a place's local position can be used for
  // him directly.
  const Vec3 out = place->GetTransform().LocalPosition() + Vec3(0, 1.1f, -0.3f);
  Sounds::Play("frankpie_out");
  MoveTo(*frank, out, 0.25, Ease::OutBack);
  frankOut = true;
  // Cleared before the wait, or the hit from his last appearance would end this one at once.
  frankHit = false;
  frank->GetComponent<Collider>()->SetEnabled(true);
  const double until = Time::Now() + FRANK_OUT_SECONDS;
  // Ends at a hit, at a win or after 2.2 s, whichever is first.
  co_await Wait::Until([this, until] { return frankHit || Success || Time::Now() >= until; });
  frankOut = false;
  // After a win his exit is already moving him, so he must not be sent back to the perch, and no
  // new wave may start.
  if (Success) co_return;
  frank->GetComponent<Collider>()->SetEnabled(false);
  MoveTo(*frank, PERCH, 0.3, Ease::OutQuad);
  co_await Wait::Seconds(BETWEEN_WAVES);
  StartRoutine(Wave());
}

void FrankPieBossScript::OnDestroy() {
  BossScript::OnDestroy();
  // The wave clock outlives the fight; it must never reach a fight that is gone.
  TimerController::StopAndUnsubscribe(WaveTimer, {this, &FrankPieBossScript::timerUpdate});
}
