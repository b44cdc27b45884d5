/*
 * Runs the powers of five pickaxes: pot of gold, pumpkin, Papa Dovuz, glass and Christmas tree.
 * Except for Papa Dovuz, which only hands out a status effect when called, the scripts subscribe
 * to PickaxePowerEvent in Start and use powerRunning to act once on Active and once on End. Pot of
 * gold and pumpkin also feed a seasonal block to BlockLevelManager on every BlockChange while
 * their power lasts. Timed looks run as routines, while the tree is driven on by its animation
 * callbacks. OnDestroy has to undo what a power changed in shared state, because End may never
 * reach a destroyed script.
 */
#include "pickaxes/scripts/LuckPickaxeScripts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectController.h"
#include "abilities/status/StatusEffectManagerData.h"
#include "engine/anim/Animator.h"
#include "engine/art/Art.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/canvas/Label.h"
#include "engine/core/Chance.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "foundation/ResourceManager.h"
#include "foundation/TimerController.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/StatController.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerObjects.h"
#include "pickaxes/scripts/PowerScriptHelpers.h"
#include "presentation/animation/MasterLight.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraHelpers.h"
#include "presentation/helpers/MotionHelpers.h"
#include "progression/AchievementEntity.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/achievements/AchievementManagerData.h"
#include "ui/GUIUtil.h"
#include "ui/legacy/InventoryPop.h"

namespace {

// Compares by pointer, so the season must be the very object the controller holds. A null season
// gives false, so it can't match an empty ACTIVE_SEASON.
bool SeasonRuns(const SeasonEntity* season) {
  return season && EventController::IsAlive() && EventController::Instance()->ACTIVE_SEASON == season;
}

// Gives null when there is no data, and the callers test for that before pushing the block. Only
// blockData is set here; the power handlers call UpdateStats each time a power starts, so one
// block serves every run.
BlockPtr MakeBlock(const BlockData* data) {
  if (!data) return nullptr;
  auto block = std::make_shared<Block>();
  block->blockData = data;
  return block;
}

// Takes a pointer to a member, so a caller names the effect without first checking that the
// manager data exists. If the data, the effect or the controller is absent, nothing happens.
void SetEffect(const ContentRef<StatusEffectEntity> StatusEffectManagerData::* named, float seconds) {
  const StatusEffectManagerData* effects = StatusEffectManagerData::Instance();
  const StatusEffectEntity* effect = effects ? (effects->*named).Get() : nullptr;
  if (effect && StatusEffectController::IsAlive()) {
    StatusEffectController::Instance()->SetStatusEffect(*effect, seconds, true);
  }
}

}  // namespace

// ---- Pot of gold ----

void PotOfGoldPickaxeScript::Start() {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  // Null when the block data is absent; the power then still gives its luck effect, sound and
  // rainbow, but pushes no clover.
  CloverBlock = MakeBlock(blocks ? blocks->Clover.Get() : nullptr);
  if (!rainbowObjectToSpawnInToRotate) rainbowObjectToSpawnInToRotate = Object().Find("Rainbow");
  if (rainbowObjectToSpawnInToRotate) rainbowObjectToSpawnInToRotate->SetActive(false);
  PickaxePowerController::PickaxePowerEvent += {this, &PotOfGoldPickaxeScript::OnPowerState};
}

// Called once by hand when the power starts and then by BlockChange, so that each change of block
// is followed by a new clover.
void PotOfGoldPickaxeScript::PushClover() {
  if (CloverBlock) BlockLevelManager::AddBlockTransformation(CloverBlock);
}

// Active is ignored while the power runs and End while it doesn't, so BlockChange is never
// subscribed twice. The clover depends on the lucky season; the luck effect, sound and rainbow
// don't.
void PotOfGoldPickaxeScript::OnPowerState(PowerState state) {
  if (state == PowerState::Active) {
    if (powerRunning) return;
    powerRunning = true;
    if (SeasonRuns(SeasonEntity::LuckySeasonEntity()) && CloverBlock && BlockLevelManager::IsAlive()) {
      CloverBlock->UpdateStats();
      // The first clover is pushed directly, since BlockChange only brings the ones after later
      // changes.
      PushClover();
      BlockLevelManager::Instance()->BlockChange += {this, &PotOfGoldPickaxeScript::PushClover};
      // Records that this script holds a BlockChange subscription, which End and OnDestroy must
      // take back. It stays false out of season.
      pushing = true;
    }
    // 600 seconds is ten minutes. Nothing at End removes the effect, so it runs on its own clock.
    SetEffect(&StatusEffectManagerData::potOfGoldLuckStatusEffectEntity, 600);
    Sounds::Play(rainbowSoundEffect);
    if (rainbowObjectToSpawnInToRotate) {
      rainbowCurrentInstance = rainbowObjectToSpawnInToRotate;
      GameObject& rainbow = *rainbowCurrentInstance;
      rainbow.SetActive(true);
      // The angle is set at once because an earlier run has turned the same object towards -10.
      // The tween then swings it through 50 degrees in 2 seconds, and holds the object itself, so
      // clearing rainbowCurrentInstance doesn't disturb it.
      rainbow.GetTransform().SetLocalEulerAngles(Vec3(0, 0, 40));
      Tweens::Number(rainbow, 40, -10, 2, [&rainbow](float z) {
        rainbow.GetTransform().SetLocalEulerAngles(Vec3(0, 0, z));
      }).Ease(Ease::OutCubic);
    }
  } else if (state == PowerState::End && powerRunning) {
    powerRunning = false;
    if (rainbowCurrentInstance) rainbowCurrentInstance->SetActive(false);
    rainbowCurrentInstance = nullptr;
    BlockLevelManager::ClearBlockTransformations();
    if (pushing && BlockLevelManager::IsAlive()) {
      BlockLevelManager::Instance()->BlockChange -= {this, &PotOfGoldPickaxeScript::PushClover};
    }
    pushing = false;
  }
}

// Leaves early unless clovers were being pushed, so a script without a subscription doesn't clear
// transformations that others may have added.
void PotOfGoldPickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &PotOfGoldPickaxeScript::OnPowerState};
  if (!pushing || !BlockLevelManager::IsAlive()) return;
  BlockLevelManager::Instance()->BlockChange -= {this, &PotOfGoldPickaxeScript::PushClover};
  // Gone in the middle of its power: no clover is left waiting for the next break.
  if (!GameLogic::IsQuitting && !GameLogic::IsLoadingScene) BlockLevelManager::ClearBlockTransformations();
}

// ---- Pumpkin ----

void PumpkinPickaxeScript::Start() {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  SpookCandyBlock = MakeBlock(blocks ? blocks->SpookyCandy.Get() : nullptr);
  if (!moonObject) moonObject = Object().Find("Sky/Moon");
  if (!fogObject) fogObject = Object().Find("FogBank/Fog");
  if (!moonLight) {
    if (GameObject* glow = Object().Find("Sky/Moon/MoonLight")) moonLight = glow->GetComponent<SpriteRenderer>();
  }
  if (!pickaxeLight) {
    if (GameObject* glow = Object().Find("PickaxeLight")) pickaxeLight = glow->GetComponent<SpriteRenderer>();
  }
  // The pictures are looked up after the objects they sit on, since moonObject and fogObject may
  // only have been found a few lines above.
  if (!moonPicture && moonObject) moonPicture = moonObject->GetComponent<SpriteRenderer>();
  if (!fogPicture && fogObject) fogPicture = fogObject->GetComponent<SpriteRenderer>();
  // Puts the sky in its resting state before any power event can arrive.
  ResetLook();
  PickaxePowerController::PickaxePowerEvent += {this, &PumpkinPickaxeScript::OnPowerState};
  subscribed = true;
}

namespace {

// Shows a light's intensity as the alpha of its sprite: intensity 1 of maximum 2 gives 0.5 * 0.5 =
// 0.25. Values outside the range are clamped, and a maximum of zero or less gives 0 instead of a
// division by zero.
void SetGlow(SpriteRenderer* light, float intensity, float maximum) {
  if (!light) return;
  Color tint = light->Tint();
  // A glow at full light is still half see-through.
  tint.a = maximum > 0 ? std::clamp(intensity / maximum, 0.0f, 1.0f) * 0.5f : 0;
  light->SetTint(tint);
}

void SetAlpha(SpriteRenderer* picture, float alpha) {
  if (!picture) return;
  Color tint = picture->Tint();
  tint.a = alpha;
  picture->SetTint(tint);
}

void SetLocalY(GameObject* object, float y) {
  if (!object) return;
  Vec3 place = object->GetTransform().LocalPosition();
  place.y = y;
  object->GetTransform().SetLocalPosition(place);
}

}  // namespace

// Returns to the idle look in one step, without fading. The running moves must be stopped first,
// or they would write their own values over these on the next frame.
void PumpkinPickaxeScript::ResetLook() {
  StopMoves();
  SetGlow(moonLight.Get(), moonLightMinIntensity, moonLightMaxIntensity);
  SetGlow(pickaxeLight.Get(), pickaxeLightMinIntensity, pickaxeLightMaxIntensity);
  SetAlpha(moonPicture.Get(), 0);
  SetAlpha(fogPicture.Get(), 0);
  if (MasterLightScript::Instance) MasterLightScript::Instance->ResetLightIntensity();
  if (moonLight) moonLight->Object().GetTransform().SetLocalPosition(moonPosition);
  SetLocalY(fogObject.Get(), fogStartPosition);
  SetLocalY(moonObject.Get(), moonStartPosition);
}

// The list also keeps the handles of moves that have already finished; they stay until the next
// call here empties it.
void PumpkinPickaxeScript::StopMoves() {
  for (RoutineHandle& move : moves) StopRoutine(move);
  moves.clear();
}

// Here rate is the length of the fade in seconds, as t grows by frame time / rate, and must be
// above zero. With rate 1 and frames of 0.4 seconds, t runs 0, 0.4, 0.8 and then leaves the loop
// at 1.2.
Routine PumpkinPickaxeScript::FadeLight(Ref<SpriteRenderer> light, float maximum, float from, float to, float rate) {
  float t = 0;
  while (t < 1) {
    SetGlow(light.Get(), std::lerp(from, to, std::clamp(t, 0.0f, 1.0f)), maximum);
    co_await Wait::EndOfFrame();
    t += static_cast<float>(Time::DeltaTime()) / rate;
  }
  // The loop ends without drawing t = 1, so the exact end value is set here.
  SetGlow(light.Get(), to, maximum);
}

// Keeps the same clock as FadeLight but writes the alpha directly, without the halving that
// SetGlow applies.
Routine PumpkinPickaxeScript::FadePicture(Ref<SpriteRenderer> picture, float from, float to, float rate) {
  float t = 0;
  while (t < 1) {
    SetAlpha(picture.Get(), std::lerp(from, to, std::clamp(t, 0.0f, 1.0f)));
    co_await Wait::EndOfFrame();
    t += static_cast<float>(Time::DeltaTime()) / rate;
  }
  SetAlpha(picture.Get(), to);
}

// Moves only the local y; SetLocalY reads x and z afresh each frame and leaves them as they are.
Routine PumpkinPickaxeScript::MoveY(Ref<GameObject> object, float from, float to, float rate) {
  float t = 0;
  while (t < 1) {
    SetLocalY(object.Get(), std::lerp(from, to, std::clamp(t, 0.0f, 1.0f)));
    co_await Wait::EndOfFrame();
    t += static_cast<float>(Time::DeltaTime()) / rate;
  }
  SetLocalY(object.Get(), to);
}

// The pumpkin's counterpart of PushClover, with the same first call by hand and later calls from
// BlockChange.
void PumpkinPickaxeScript::PushCandy() {
  if (SpookCandyBlock) BlockLevelManager::AddBlockTransformation(SpookCandyBlock);
}

void PumpkinPickaxeScript::OnPowerState(PowerState state) {
  const bool starting = state == PowerState::Active;
  // The first test drops a repeated Active and anything but Active while idle. The second drops
  // the states other than End while the power runs.
  if (starting == powerRunning || (!starting && state != PowerState::End)) return;
  powerRunning = starting;
  // An opening that is still moving would otherwise fight with the closing moves over the same
  // sprites and positions.
  StopMoves();
  // One set of moves serves both directions: a is where they begin and b where they end, as shares
  // of the way from rest to full. Starting, the moon's alpha goes from 0 to 1; ending, from 1 to
  // 0. The moves begin at these fixed ends, not at the current values.
  const float a = starting ? 0 : 1, b = starting ? 1 : 0;
  moves.push_back(StartRoutine(FadeLight(pickaxeLight, pickaxeLightMaxIntensity,
                                         std::lerp(pickaxeLightMinIntensity, pickaxeLightMaxIntensity, a),
                                         std::lerp(pickaxeLightMinIntensity, pickaxeLightMaxIntensity, b), 1)));
  moves.push_back(StartRoutine(FadeLight(moonLight, moonLightMaxIntensity,
                                         std::lerp(moonLightMinIntensity, moonLightMaxIntensity, a),
                                         std::lerp(moonLightMinIntensity, moonLightMaxIntensity, b), 1)));
  moves.push_back(StartRoutine(FadePicture(moonPicture, a, b, 1)));
  // The fog peaks at fogAlpha rather than 1: with 0.6 it fades from 0 to 0.6 and later back.
  moves.push_back(StartRoutine(FadePicture(fogPicture, a * fogAlpha, b * fogAlpha, 1)));
  moves.push_back(StartRoutine(MoveY(moonObject, std::lerp(moonStartPosition, moonEndPosition, a),
                                     std::lerp(moonStartPosition, moonEndPosition, b), 1)));
  moves.push_back(StartRoutine(MoveY(fogObject, std::lerp(fogStartPosition, fogEndPosition, a),
                                     std::lerp(fogStartPosition, fogEndPosition, b), 1)));
  if (starting) {
    // This flag is static and so shared by all pickaxe scripts. Whatever turns it off must turn it
    // on again, which End and OnDestroy both do.
    PickaxeScript::ShouldTrackSwinging = false;
    if (MasterLightScript::Instance) MasterLightScript::Instance->FadeLightIntensity(1, 0.25f, false);
    if (SeasonRuns(SeasonEntity::SpookySeasonEntity()) && SpookCandyBlock && BlockLevelManager::IsAlive()) {
      SpookCandyBlock->UpdateStats();
      PushCandy();
      BlockLevelManager::Instance()->BlockChange += {this, &PumpkinPickaxeScript::PushCandy};
      pushing = true;
    }
    return;
  }
  if (MasterLightScript::Instance) MasterLightScript::Instance->FadeLightIntensity(0.25f, 1, true);
  if (pushing && BlockLevelManager::IsAlive()) {
    BlockLevelManager::Instance()->BlockChange -= {this, &PumpkinPickaxeScript::PushCandy};
  }
  pushing = false;
  BlockLevelManager::ClearBlockTransformations();
  PickaxeScript::ShouldTrackSwinging = true;
}

// Without subscribed, Start never ran and there is nothing to undo. ResetLook also stops the
// moves, so none is left running on the sky.
void PumpkinPickaxeScript::OnDestroy() {
  if (GameLogic::IsQuitting || !subscribed) return;
  ResetLook();
  PickaxePowerController::PickaxePowerEvent -= {this, &PumpkinPickaxeScript::OnPowerState};
  if (pushing && BlockLevelManager::IsAlive()) {
    BlockLevelManager::Instance()->BlockChange -= {this, &PumpkinPickaxeScript::PushCandy};
    BlockLevelManager::ClearBlockTransformations();
  }
  PickaxeScript::ShouldTrackSwinging = true;
}

// ---- Papa Dovuz ----

void PapaDovuzPickaxeScript::ApplyPapaDovuzStatusEffect() {
  // One draw decides between the two, so a call asks for a single effect: the gift for 1500
  // seconds (25 minutes) or the coal for 1200 (20 minutes).
  if (Chance::Range(0, 2) == 1) {
    SetEffect(&StatusEffectManagerData::giftDovuzStatusEffectEntity, 1500);
  } else {
    SetEffect(&StatusEffectManagerData::lumpOfCoalStatusEffectEntity, 1200);
  }
}

// ---- Glass ----

void glassPickaxe::Start() {
  if (!defaultGlassMaterial) {
    if (GameObject* pane = Object().Find("GlassPane")) defaultGlassMaterial = pane->GetComponent<SpriteRenderer>();
  }
  if (!GlassParticleSystem) {
    if (GameObject* shards = Object().Find("GlassShards"))
      GlassParticleSystem = shards->GetComponent<ParticleEmitter>();
  }
  PickaxePowerController::PickaxePowerEvent += {this, &glassPickaxe::OnPowerState};
}

void glassPickaxe::OnPowerState(PowerState state) {
  if (state == PowerState::Active && !powerRunning) {
    powerRunning = true;
    // A mend from the previous power may still be waiting out its 5 seconds; left alone, it could
    // restore the pane in the middle of the new break.
    if (mend) StopRoutine(mend);
    StartRoutine(Shatter());
  } else if (state == PowerState::End && powerRunning) {
    powerRunning = false;
    mend = StartRoutine(Mend());
  }
}

// The rumble starts at once, the shake after 0.5 seconds and the break after 2. The ten pops take
// one more second, so the achievement comes about 3 seconds in. OnPowerState keeps no handle to
// this routine, so End doesn't stop it.
Routine glassPickaxe::Shatter() {
  if (GlassParticleSystem && GameData::IsAlive()) {
    // Scales the shards' fall to the current gravity: when it equals GRAVITY_CONSTANT the modifier
    // is 1.
    GlassParticleSystem->System().settings.gravityModifier =
        GameData::Instance()->CurrentGravity / GameData::GRAVITY_CONSTANT;
  }
  // The pane can still show the broken texture here if the pending mend was stopped, so it is made
  // whole before it breaks again.
  if (defaultGlassMaterial && defaultGlassMaterial->GetSprite()) {
    defaultGlassMaterial->SetSprite(Art::Get(defaultGlassTexture));
  }
  Sounds::Play(rumbleAudio);
  co_await Wait::Seconds(0.5);
  PowerScriptHelpers::ShakeOnce(
      {.magnitude = 3, .roughness = 16.29f, .fadeIn = 2, .fadeOut = 2, .position = Vec3(0.4f, 0.15f, 0)});
  co_await Wait::Seconds(1.5);
  if (defaultGlassMaterial) defaultGlassMaterial->SetSprite(Art::Get(glassBreakTexture));
  if (GlassParticleSystem) GlassParticleSystem->Emit(40);
  const BlockManagerData* blocks = BlockManagerData::Instance();
  const BlockData* glass = blocks ? blocks->glass.Get() : nullptr;
  if (!glass) co_return;
  // The base of 10 goes through CalculateBlockAdder, so n may differ from 10. All n are added to
  // the inventory at once; the loop below is only a show and always makes ten pops.
  const int64_t n = BlockLevelManager::CalculateBlockAdder(10, false, glass);
  GameData::AddBlockToInventory(*glass, n, false, 1, false);
  InventoryPop* pop = ResourceManager::inventoryPop.Get();
  if (pop) pop->TweenKillFeedPopCanvas(*glass, n);
  for (int i = 0; i < 10; ++i) {
    // The pop is fetched again on every round rather than kept across the wait, and a round
    // without one is skipped.
    if ((pop = ResourceManager::inventoryPop.Get())) pop->AddPopCanvas(Art::Get(glass->Icon.Name()), 1, true, 0);
    co_await Wait::Seconds(0.1);
  }
  const AchievementManagerData* achievements = AchievementManagerData::Instance();
  const AchievementEntity* unlocked = achievements ? achievements->glassSwingAchievement.Get() : nullptr;
  if (unlocked && AchievementManager::IsAlive()) AchievementManager::Instance()->UnlockAchievement(*unlocked);
}

// The 5 seconds count from the end of the power, not from the break.
Routine glassPickaxe::Mend() {
  co_await Wait::Seconds(5);
  if (defaultGlassMaterial) defaultGlassMaterial->SetSprite(Art::Get(defaultGlassTexture));
}

void glassPickaxe::OnDestroy() { PickaxePowerController::PickaxePowerEvent -= {this, &glassPickaxe::OnPowerState}; }

// ---- Christmas tree ----

void XmasTreePickaxeScript::Start() {
  const auto find = [this](Ref<GameObject>& field, const char* name) {
    if (!field) field = Object().Find(name);
  };
  find(lights, "TreeStand/Tree/Lights");
  find(XmasLightsAntlers, "TreeStand/Tree/Antlers");
  find(XmasTreeMainObject, "TreeStand/Tree");
  find(rewardText, "Reward");
  if (!textToUse) {
    if (GameObject* text = Object().Find("Reward/Area/Text")) textToUse = text->GetComponent<Label>();
  }
  if (!XmasAnimationComponent) {
    if (GameObject* stand = Object().Find("TreeStand")) XmasAnimationComponent = stand->GetComponent<Animator>();
  }
  if (!SnowFallParticleSystem) {
    if (GameObject* snow = Object().Find("SnowSky/Snow"))
      SnowFallParticleSystem = snow->GetComponent<ParticleEmitter>();
  }
  if (!PapaDovuzRenderer) {
    if (GameObject* dovuz = Object().Find("TreeStand/Tree/Dovuz")) {
      PapaDovuzRenderer = dovuz->GetComponent<SpriteRenderer>();
    }
  }
  // The default colours fill in only when none were set, so OnHit has something to pick from.
  if (XmasHitColorsToUse.empty()) {
    XmasHitColorsToUse = {Color::Hex(0xff4d4d), Color::Hex(0xffd23f), Color::Hex(0x5ce1e6), Color::Hex(0x7bd389)};
  }
  PickaxePowerController::PickaxePowerEvent += {this, &XmasTreePickaxeScript::OnPowerState};
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeUpgraded += {this, &XmasTreePickaxeScript::SetLights};
  }
  // PickaxeUpgraded only reports later upgrades, so the present level is applied by hand.
  SetLights();
}

// The lights show only at wrapped level 9 and the antlers from 5 up: level 7 has antlers alone,
// level 9 both. With no active pickaxe the level counts as 0 and both are off.
void XmasTreePickaxeScript::SetLights() {
  const PickaxeData* active = PickaxeController::ActivePickaxe();
  const int32_t level = active ? PickaxeController::GetWrapAroundLevelForGlow(PickaxeController::GetLevel(*active)) : 0;
  if (lights) lights->SetActive(level == 9);
  if (XmasLightsAntlers) XmasLightsAntlers->SetActive(level > 4);
}

float XmasTreePickaxeScript::FallSpeed() const { return XmasAnimationComponent ? XmasAnimationComponent->Speed() : 0; }

// Sets the speed of the whole animator, not just of the fall. That is why OnPowerState puts it
// back to 1 before the intro and the outro: the fall can leave it at 0, which would freeze them.
void XmasTreePickaxeScript::SetFallSpeed(float speed) {
  if (XmasAnimationComponent) XmasAnimationComponent->SetSpeed(speed);
}

void XmasTreePickaxeScript::OnPowerState(PowerState state) {
  if (state == PowerState::Active && !powerRunning) {
    powerRunning = true;
    SetFallSpeed(1);
    if (XmasAnimationComponent) XmasAnimationComponent->Play("XmasTreeIntro");
    // Gives back a source still held before tone is overwritten, or its handle would be lost. The
    // new one is only prepared here and starts to play when the intro is done.
    ReturnAudio();
    if ((tone = AudioManager::GetInterruptableAudioSource())) {
      tone->SetLoop(true);
      tone->SetClip(Sounds::Clip(XmasDovuzTone));
      tone->SetVolume(0.3f);
    }
    PickaxeScript::ShouldTrackSwinging = false;
  } else if (state == PowerState::End && powerRunning) {
    powerRunning = false;
    SetFallSpeed(1);
    if (XmasAnimationComponent) XmasAnimationComponent->Play("XmasTreeOutro");
    ReturnAudio();
    PickaxeScript::ShouldTrackSwinging = true;
    StatController::RemoveStatModifier(Stat::ActiveDamage, std::string(PickaxePowerObjectScript::DefaultPowerId));
    damageGiven = false;
  }
}

void XmasTreePickaxeScript::ReturnAudio() {
  // Handed back once: the handle is cleared so that a later end cannot return a source someone else now holds.
  if (tone) AudioManager::ReturnInterruptableAudioSource(std::exchange(tone, nullptr));
}

// Begins the fall, which the player's hits must drive: OnHit speeds it up and SlowDown brakes it
// until OnCompleteOfDovuzAnimation ends it.
void XmasTreePickaxeScript::AnimationIntroCompleteCallback() {
  if (XmasTreeMainObject) {
    if (!treeShake) {
      auto* own = XmasTreeMainObject->GetComponent<TransformShakeHelper>();
      treeShake = own ? *own : XmasTreeMainObject->AddComponent<TransformShakeHelper>();
      treeShake->TransformToShake = XmasTreeMainObject;
      treeShake->ContinousShakeForce = TREE_SHAKE;
    }
    // The order matters: a shake still running is stopped before the position is read, so that
    // shakeFrom is less likely to hold a shaken offset, and the new shake starts only after that.
    treeShake->StopContinuousShake();
    shakeFrom = XmasTreeMainObject->GetTransform().LocalPosition();
    // A duration of zero is raised to 0.1, so the shake always gets a positive length.
    treeShake->StartContinousShake(std::max(PickaxePowerController::CurrentDuration, 0.1f));
  }
  if (XmasAnimationComponent) XmasAnimationComponent->Play("XmasTreePapaDovuzFall");
  SetFallSpeed(FallStep);
  if (tone) tone->Play();
  // Guards against adding the timer twice if the intro completes again before the fall has ended.
  if (!timerRunning) {
    TimerController::AddStartTimer(TimerString, 0, 0.3f, true, {this, &XmasTreePickaxeScript::SlowDown});
    timerRunning = true;
  }
}

// Takes off one FallStep but never goes below zero: at half a step the clamp yields that half, and
// the speed becomes 0. The fall begins at exactly one step, so without a hit the first call brings
// it to a halt.
void XmasTreePickaxeScript::SlowDown() {
  const float speed = FallSpeed();
  SetFallSpeed(speed - std::clamp(speed, 0.0f, FallStep));
}

void XmasTreePickaxeScript::OnHit(SpriteRenderer& renderer) {
  const float speed = FallSpeed() + FallStep;
  SetFallSpeed(speed);
  // The pitch climbs with the speed and tells the player how fast the fall is: speed 0 would give
  // 1, and speed 0.2 gives 3.
  if (tone) tone->SetPitch(speed * 10 + 1);
  Sounds::Play(XmasTreeHit);
  if (!XmasHitColorsToUse.empty()) StartRoutine(Flash(renderer, Chance::Cosmetic().Pick(XmasHitColorsToUse)));
}

Routine XmasTreePickaxeScript::Flash(Ref<SpriteRenderer> renderer, Color color) {
  if (renderer) renderer->SetTint(color);
  co_await Wait::Seconds(0.05);
  // The tint goes back to white, not to the colour it had before, so this suits renderers that are
  // normally untinted.
  if (renderer) renderer->SetTint(Color::White);
}

// Relies on AnimationIntroCompleteCallback having run first, since that is where shakeFrom is
// recorded.
void XmasTreePickaxeScript::OnCompleteOfDovuzAnimation() {
  if (timerRunning) TimerController::StopAndUnsubscribe(TimerString, {this, &XmasTreePickaxeScript::SlowDown});
  timerRunning = false;
  if (treeShake) treeShake->StopContinuousShake();
  if (XmasTreeMainObject) XmasTreeMainObject->GetTransform().SetLocalPosition(shakeFrom);
  Sounds::Play(XmasJingle);
  ReturnAudio();
  if (SnowFallParticleSystem) SnowFallParticleSystem->Play();
  StartRoutine(Reward());
  // The infinite damage lasts until End removes it under the same id. damageGiven tells OnDestroy
  // whether there is a modifier to take back if the script goes first.
  StatController::UpdatePlayerStat(Stat::ActiveDamage, std::string(PickaxePowerObjectScript::DefaultPowerId),
                                   std::numeric_limits<float>::infinity(), true);
  damageGiven = true;
}

Routine XmasTreePickaxeScript::Reward() {
  co_await Wait::Seconds(1);
  if (rewardText) {
    // Switched off first so that switching it on is a real change even if an earlier reward is
    // still showing.
    rewardText->SetActive(false);
    rewardText->SetActive(true);
  }
  Sounds::Play(AngelicSuccess);
  // The sum is fixed before the roll, so a change of picksPS during it makes no difference: a rate
  // of 2000 gives 600000.
  const double reward = GameData::IsAlive() ? GameData::Instance()->picksPS * 300 : 0;
  const int digits = GUIUtil::NumOfDigits(reward);
  const auto show = [this](const std::string& text) {
    if (textToUse) textToUse->SetText(text);
  };
  // Each pass shows three random amounts, one per frame, and holds the last for an extra frame.
  // The amounts grow tenfold with i; for a six-digit reward the last pass has i = 5 and shows
  // multiples of 100000.
  for (int i = FirstRolledDigit(digits); i < digits; ++i) {
    for (int frame = 0; frame < 3; ++frame) {
      show("+" + GUIUtil::Amount(std::pow(10.0, i) * Chance::Range(1, 9)));
      co_await Wait::NextFrame();
    }
    co_await Wait::NextFrame();
  }
  show("+" + GUIUtil::Amount(reward));
  // Paid only after the roll has finished, and not at all if GameData is gone by then.
  if (GameData::IsAlive()) GameData::Instance()->EarnPicks(reward);
  co_await Wait::Seconds(2);
  if (rewardText) rewardText->SetActive(false);
}

// The snow started at the end of the fall goes on through the outro and stops here.
void XmasTreePickaxeScript::AnimationOutroCompleteCallback() {
  if (SnowFallParticleSystem) SnowFallParticleSystem->Stop();
}

void XmasTreePickaxeScript::UpdatePapaDovuzSprite(SpritePtr sprite) {
  if (PapaDovuzRenderer) PapaDovuzRenderer->SetSprite(std::move(sprite));
}

void XmasTreePickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &XmasTreePickaxeScript::OnPowerState};
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeUpgraded -= {this, &XmasTreePickaxeScript::SetLights};
  }
  if (timerRunning && TimerController::IsAlive()) {
    TimerController::StopAndUnsubscribe(TimerString, {this, &XmasTreePickaxeScript::SlowDown});
  }
  if (treeShake) treeShake->StopContinuousShake();
  if (GameLogic::IsQuitting || GameLogic::IsLoadingScene) return;
  // Gone in the middle of its power: what the end would take back goes with it.
  ReturnAudio();
  // Only a script whose power is running turned tracking off, so an idle one leaves the shared
  // flag alone.
  if (powerRunning) PickaxeScript::ShouldTrackSwinging = true;
  if (damageGiven) {
    StatController::RemoveStatModifier(Stat::ActiveDamage, std::string(PickaxePowerObjectScript::DefaultPowerId));
  }
}
