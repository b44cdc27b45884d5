#include "chests_bosses/bosses/SonoBossScript.h"

#include "chests_bosses/bosses/BossProps.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/data/Terms.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/RecordsController.h"
#include "progression/AchievementEntity.h"
#include "progression/achievements/AchievementManagerData.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/legacy/GUI_pointsHUD.h"

namespace {

/// The record player stands over the middle of the wall, before it and clear of the boss's bars above.
const Vec3 RECORD_AT(0, -0.9f, -0.6f);
constexpr float RECORD_SIZE = 4.7f;
/// From the record's middle: the needle's tip and the groove's middle.
constexpr float GROOVE_RADIUS = 1.75f;
const Vec2 GROOVE_SIZE(1.15f, 0.72f);
/// The boss itself, above the record.
const Vec3 SONO_AT(0, 2.5f, -0.6f);
/// Upright the boss's bars hold the top left of the wall, so Sono sits beside them on the right.
const Vec3 SONO_UPRIGHT_AT(1.8f, 2.9f, -0.6f);
constexpr float SONO_SIZE = 1.9f;
/// Seconds the record stands still after a miss, and before the first spin.
constexpr float MISS_PAUSE = 0.7f, INTRO_PAUSE = 0.8f;
constexpr float FLASH_SECONDS = 0.3f;
/// Seconds a tap's word takes to rise and fade: quick, so that the next tap's is not lost among them.
constexpr float TAP_WORD_SECONDS = 0.6f;
/// The groove's look: dimmed while the needle is away from it, lit and a little larger while a tap would hit, grey
/// while the record stands still, and flashed gold or red by a tap.
const Color GROOVE_IDLE(0.7f, 0.7f, 0.7f, 1), GROOVE_READY(1, 1, 1, 1), GROOVE_RESTING(0.4f, 0.4f, 0.45f, 0.8f),
    GROOVE_MATCH(1, 0.85f, 0.3f, 1), GROOVE_MISS(1, 0.3f, 0.3f, 1);
constexpr float GROOVE_READY_SCALE = 1.15f;

}  // namespace

using namespace BossProps;

void SonoBossScript::Build(GameObject& root) {
  auto& fight = root.AddComponent<SonoBossScript>();
  auto& health = root.AddComponent<BossHealthHelper>();
  health.BossScriptInstance = fight;
  fight.HealthHelperInstance = health;
  fight.timerPrefab = UIBossTimer::TEMPLATE;
  fight.BossBackgroundMusic = "music_boss_sono";

  // Any tap on the stage is a tap of the needle, and none reaches the wall.
  GameObject& stage = AddStage(root, "SonoStage", "bosses/sono_stage");
  // Each tap is told at once where it landed; the chat keeps to what Sono says.
  stage.GetComponent<Collider>()->OnPointerDown += {fight, [&fight](const PointerPress& press) {
                                                      fight.ShowTapWord(press.position);
                                                      fight.OnPlayerTapNeedle();
                                                    }};

  GameObject& record = AddProp(root, "SonoRecord", "bosses/sono_record", RECORD_AT, Vec2(RECORD_SIZE), 16);
  // The record turns slowly under the needle, whatever the needle does.
  record.AddComponent<RotateOverTime>().rotatePerSecond = Vec3(0, 0, -40);

  GameObject& holder = GameObject::Create("SonoRecordHolder", &root);
  holder.GetTransform().SetLocalPosition(RECORD_AT - Vec3(0, 0, 0.02f));
  GameObject& groove = GameObject::Create("SonoGroove", &holder);
  groove.GetTransform().SetLocalPosition(Vec3(0, GROOVE_RADIUS, 0));
  AddSprite(groove, "bosses/sono_groove", GROOVE_SIZE, 17);
  auto& grooveCollider = groove.AddComponent<Collider>();
  // Only asked whether the needle lies in it; taps go through to the stage.
  grooveCollider.isTrigger = true;
  grooveCollider.size = Vec3(GROOVE_SIZE, 1);
  fight.SonoRecordHolder = holder;
  fight.groove = groove;
  fight.NeedleCollider = grooveCollider;

  GameObject& needle = GameObject::Create("SonoNeedle", &root);
  needle.GetTransform().SetLocalPosition(RECORD_AT - Vec3(0, 0, 0.04f));
  GameObject& arm = GameObject::Create("SonoNeedleArm", &needle);
  arm.GetTransform().SetLocalPosition(Vec3(0, GROOVE_RADIUS * 0.55f, 0));
  AddSprite(arm, "bosses/sono_needle", Vec2(0.42f, GROOVE_RADIUS * 1.25f), 18);
  GameObject& tip = GameObject::Create("SonoNeedleTip", &needle);
  tip.GetTransform().SetLocalPosition(Vec3(0, GROOVE_RADIUS, 0));
  fight.SonoNeedle = needle;
  fight.needleTip = tip;
  fight.NeedleRotateOverTime = needle.AddComponent<RotateOverTime>();

  GameObject& sono = AddProp(root, "Sono", "bosses/sono", SONO_AT, Vec2(SONO_SIZE), 17);
  PlaceByTurn(sono, SONO_UPRIGHT_AT, Vec2(SONO_SIZE), SONO_AT, Vec2(SONO_SIZE));

  health.DeathCallback += {fight, [&fight] { fight.EndBossSuccess(); }};
  fight.onBossActivate += {fight, [&fight] {
                             fight.CheckForFirstTime();
                             // One who has met Sono before is told again what to tap, more briefly.
                             if (!fight.greeting) fight.greeting = ChatBoxController::PlayChat("SonoReminder");
                             fight.MoveTargetToNewPosition();
                           }};
  // The needle waits for the greeting that says what to tap, and the clock with it.
  StartWithIntro(fight, INTRO_PAUSE, {fight, [&fight] {
                                        PlayAfterWords(fight, fight.greeting, {fight, [&fight] {
                                                                                 fight.playing = true;
                                                                                 fight.StartNeedleSpin();
                                                                               }});
                                      }});
  fight.OnFirstTimeSeeingBoss += {fight, [&fight] { fight.greeting = ChatBoxController::PlayChat("SonoGreeting"); }};
  fight.OnFirstFail += {fight, [] { ChatBoxController::PlayChat("SonoFirstMiss"); }};
  fight.OnRecordMatch += {fight, [&fight, &sono] {
                            Sounds::Play("sono_match");
                            fight.FlashGroove(true);
                            Flinch(sono);
                            fight.IncrementNeedleSpin();
                            fight.MoveTargetToNewPosition();
                          }};
  fight.OnRecordFail += {fight, [&fight] {
                           Sounds::Play("sono_scratch");
                           fight.FlashGroove(false);
                           fight.StopNeedleSpin();
                           fight.OnNeedleStop();
                           fight.playing = false;
                           fight.Invoke({fight,
                                         [&fight] {
                                           if (fight.over) return;
                                           fight.MoveTargetToNewPosition();
                                           fight.ResetNeedleSpin();
                                           fight.playing = true;
                                         }},
                                        MISS_PAUSE);
                         }};
  fight.onBossSuccess += {fight, [&fight] { fight.CheckForSonoAchievement(); }};
  EndWith(
      fight,
      [&fight] {
        fight.over = true;
        fight.playing = false;
        fight.StopNeedleSpin();
      },
      "sono_defeat");
}

void SonoBossScript::Awake() {
  // The needle waits for the fight to begin.
  SetSpin(0);
}

void SonoBossScript::Update() {
  flashLeft -= static_cast<float>(Time::DeltaTime());
  if (!groove || flashLeft > 0) return;
  auto* sprite = groove->GetComponent<SpriteRenderer>();
  if (!sprite) return;
  const bool ready = CanHit();
  sprite->SetTint(ready ? GROOVE_READY : playing ? GROOVE_IDLE : GROOVE_RESTING);
  groove->GetTransform().SetLocalScale(Vec3(ready ? GROOVE_READY_SCALE : 1.0f));
}

bool SonoBossScript::CanHit() const { return playing && !over && !Success && NeedleInGroove(); }

float SonoBossScript::Spin() const { return NeedleRotateOverTime ? NeedleRotateOverTime->rotatePerSecond.z : 0; }

void SonoBossScript::SetSpin(float degreesPerSecond) {
  if (NeedleRotateOverTime) NeedleRotateOverTime->rotatePerSecond = Vec3(0, 0, degreesPerSecond);
}

void SonoBossScript::OnPlayerTapNeedle() {
  if (playing && !Success) CheckIfNeedleMatches();
}

bool SonoBossScript::NeedleInGroove() const {
  if (!needleTip || !NeedleCollider) return false;
  // The groove's own box, turned with it, so that a tap matches when the needle is seen in it.
  const Collider& zone = *NeedleCollider;
  const Vec3 local = zone.GetTransform().InverseTransformPoint(needleTip->GetTransform().Position()) - zone.center;
  return std::abs(local.x) <= zone.size.x / 2 && std::abs(local.y) <= zone.size.y / 2;
}

bool SonoBossScript::NeedleBeforeGroove() const {
  if (!SonoNeedle || !SonoRecordHolder) return false;
  // Both turn about the record's middle from the same upright start, so their z angles compare directly.
  const float needle = SonoNeedle->GetTransform().EulerAngles().z;
  const float target = SonoRecordHolder->GetTransform().EulerAngles().z;
  const float ahead = Spin() >= 0 ? target - needle : needle - target;
  return std::fmod(std::fmod(ahead, 360.0f) + 360.0f, 360.0f) < 180;
}

std::string SonoBossScript::TapWord() const {
  if (over) return {};
  if (!playing) return Terms::Get("SONO/Wait");
  if (NeedleInGroove()) return Terms::Get("SONO/OnBeat", {{"NUM", std::to_string(BaseHealthToHitFor + hitStreak + 1)}});
  return Terms::Get(NeedleBeforeGroove() ? "SONO/Early" : "SONO/Late");
}

void SonoBossScript::ShowTapWord(Vec2 at) const {
  const std::string word = TapWord();
  if (word.empty() || !GUI_pointsHUD::Instance) return;
  // A match rises in the groove's gold; anything else in the plain white.
  const bool matched = CanHit();
  GUI_pointsHUD::Instance->displayPickPlus(word, matched, false, at, TAP_WORD_SECONDS);
}

void SonoBossScript::CheckIfNeedleMatches() {
  if (NeedleInGroove()) {
    hitStreak += 1;
    OnRecordMatch();
    if (HealthHelperInstance) HealthHelperInstance->DecrementBossHealth(BaseHealthToHitFor + hitStreak);
    return;
  }
  hitStreak = 0;
  if (!hasFailed) OnFirstFail();
  hasFailed = true;
  OnRecordFail();
}

void SonoBossScript::IncrementNeedleSpin() { SetSpin(-(Spin() * SpeedMultiplier)); }

void SonoBossScript::StopNeedleSpin() {
  lastSpin = Spin();
  SetSpin(0);
}

void SonoBossScript::StartNeedleSpin() { SetSpin(lastSpin > 0 ? -BaseRecordSpeed : BaseRecordSpeed); }

void SonoBossScript::ResetNeedleSpin() { StartNeedleSpin(); }

void SonoBossScript::MoveTargetToNewPosition() {
  if (!SonoRecordHolder || !SonoNeedle) return;
  const float offset = Chance::Gameplay().Range(MinZAngleOffset, MaxZAngleOffset);
  const Vec3 needle = SonoNeedle->GetTransform().EulerAngles();
  const float z = Spin() > 0 ? needle.z - offset : needle.z + offset;
  SonoRecordHolder->GetTransform().SetEulerAngles(Vec3(0, needle.y, z));
}

void SonoBossScript::CheckForFirstTime() {
  if (RecordsController::GetIntRecord(Record::BossSonoWins) == 0) OnFirstTimeSeeingBoss();
}

void SonoBossScript::CheckForSonoAchievement() {
  const AchievementManagerData* named = AchievementManagerData::Instance();
  if (hasFailed || !named) return;
  if (const AchievementEntity* achievement = named->sonoOneShotAchievement.Get()) achievement->Unlock();
}

void SonoBossScript::FlashGroove(bool matched) {
  if (!groove) return;
  auto* sprite = groove->GetComponent<SpriteRenderer>();
  if (!sprite) return;
  sprite->SetTint(matched ? GROOVE_MATCH : GROOVE_MISS);
  groove->GetTransform().SetLocalScale(Vec3(matched ? 1.3f : 0.85f));
  Transform& transform = groove->GetTransform();
  Tweens::Value<Vec3>(
      *groove, [&transform] { return transform.LocalScale(); }, [&transform](Vec3 at) { transform.SetLocalScale(at); },
      Vec3(1), FLASH_SECONDS)
      .Ease(Ease::OutQuad);
  // The groove's usual look comes back with the next frame after the flash.
  flashLeft = FLASH_SECONDS;
}
