/*
 * Turns authored events, key presses and the coming and going of components into calls on the
 * game's controllers, and relays some controller events back to authored ones. Where a method
 * checks a reference or a singleton first, a missing one makes the call do nothing, and the
 * request is not kept for later. Relays are removed with the same object and method they were
 * added with, and removals that go through a singleton are skipped while the world is quitting.
 * What the helpers remember between calls is little: the holder of each singleton id, the
 * auto-tapper's clock, the last chat weights' sum and the running camera tween.
 */
#include "presentation/helpers/GameHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>

#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectController.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/data/Terms.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "foundation/ResourceManager.h"
#include "foundation/TimerController.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "game/SettingsManager.h"
#include "game/StatController.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "presentation/LuckWeights.h"
#include "presentation/camera/CameraController.h"
#include "save/SaveData.h"
#include "ui/hud/UIPickCount.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/legacy/FadeGUI.h"
#include "ui/legacy/UIMainCanvas.h"
#include "ui/popups/UITextInfoModal.h"

void BlockBreakHelper::WhenSubscribeToBlockBreak() {
  if (!BlockLevelManager::IsAlive()) return;
  BlockLevelManager& wall = *BlockLevelManager::Instance();
  // Taking the relay off before adding it keeps a second call from subscribing twice, which would
  // raise the authored event twice for one block.
  wall.OnBlockBreak -= {this, &BlockBreakHelper::Relay};
  wall.OnBlockBreak += {this, &BlockBreakHelper::Relay};
}

void BlockBreakHelper::WhenUnSubscribeToBlockBreak() {
  // This also runs from OnDestroy, when the wall may already have gone, so the singleton is
  // checked before it is touched.
  if (!World::Get().IsQuitting() && BlockLevelManager::IsAlive())
    BlockLevelManager::Instance()->OnBlockBreak -= {this, &BlockBreakHelper::Relay};
}

void BlockBreakHelper::BreakBlocks(int count) {
  BlockLevelManager::BreakBlocks(count, 0, ShouldUseKillFeed, "", ShouldOptimize);
}

void BlockBreakHelper::FreezeCurrentBlock() {
  Biome* biome = BiomeController::CurrentBiome();
  // Takes the block that is current at the moment of the call. Without a biome or a wall, an
  // earlier freeze stays as it was.
  if (biome && BlockLevelManager::IsAlive()) BlockLevelManager::Instance()->blockToFreeze = biome->currentBlock;
}

void BlockBreakHelper::UnFreezeCurrentBlock() {
  if (BlockLevelManager::IsAlive()) BlockLevelManager::Instance()->blockToFreeze = nullptr;
}

void PickaxePowerHelper::Start() {
  // The event is static and does not go away with this component, so OnDestroy has to take the
  // handler off again.
  PickaxePowerController::PickaxePowerEvent += {this, &PickaxePowerHelper::OnPowerState};
}

void PickaxePowerHelper::OnPowerState(PowerState state) {
  // States other than Active and End raise nothing.
  if (state == PowerState::Active) OnPickaxePowerActive();
  if (state == PowerState::End) OnPickaxePowerEnd();
}

void PickaxePowerHelper::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &PickaxePowerHelper::OnPowerState};
  // The end is raised without asking whether the power was active, so listeners must bear an end
  // with no start before it, or a second end. OnDestroyEvent comes after it in either case.
  if (!disableCleanUpOnDestroy) OnPickaxePowerEnd();
  OnDestroyEvent();
}

void QualityHelper::Start() {
  if (GameData::IsAlive()) GameData::Instance()->QualityChange += {this, &QualityHelper::CheckQualitySetting};
  // The event tells only of later changes, so the saved quality is applied once here.
  CheckQualitySetting();
}

void QualityHelper::CheckQualitySetting() {
  if (!GameObjectInstance) return;
  const auto saved = static_cast<QualityLevel>(SaveData::Instance().gfxQualitySetting);
  // With Medium and High listed, a saved 0 (Low) is not found and the object goes inactive; a
  // saved 2 (High) shows it. An empty list hides it at every quality.
  GameObjectInstance->SetActive(std::ranges::find(qualityLevel, saved) != qualityLevel.end());
}

void QualityHelper::OnDestroy() {
  if (!World::Get().IsQuitting() && GameData::IsAlive())
    GameData::Instance()->QualityChange -= {this, &QualityHelper::CheckQualitySetting};
}

void PickaxePowerCameraShakeHelper::SetShake(bool shouldEnable) {
  if (cameraAnimation::Registered) cameraAnimation::Registered->quakeOn = shouldEnable;
}

void StatAdderHelper::ApplyStat() {
  if (StatToUse == Stat::OverallPPSPercent) UIPickCount::PPSMulitplierEnabled = true;
  StatController::UpdatePlayerStat(StatToUse, ORIGIN, StatValue, true);
}

void StatAdderHelper::RemoveStat() {
  if (StatToUse == Stat::OverallPPSPercent) UIPickCount::PPSMulitplierEnabled = false;
  StatController::RemoveAllStatModifiersForOrigin(ORIGIN);
}

void StatAdderHelper::OnDestroy() {
  // Removal runs whether or not this helper ever applied its stat, and it goes by the shared
  // origin.
  if (!World::Get().IsQuitting()) RemoveStat();
}

void StatusEffectHelper::ApplyStatus(int seconds) {
  if (statusEffectEntity && StatusEffectController::IsAlive())
    StatusEffectController::Instance()->SetStatusEffect(*statusEffectEntity, static_cast<float>(seconds), true);
}

void StatusEffectHelper::SetPermanentStatusEffect() {
  // Infinity less any elapsed time is still infinity, so no countdown can use this duration up;
  // RemovePermanentStatusEffect is the way to end it from here.
  if (statusEffectEntity && StatusEffectController::IsAlive())
    StatusEffectController::Instance()->SetStatusEffect(*statusEffectEntity, std::numeric_limits<float>::infinity(),
                                                        false);
}

void StatusEffectHelper::RemovePermanentStatusEffect() {
  if (statusEffectEntity && StatusEffectController::IsAlive())
    StatusEffectController::Instance()->RemoveStatusEffect(*statusEffectEntity);
}

void TimeScaleHelper::SetTimeScaleWithPickaxePower() {
  // The power's duration is read at the moment of the call, so a later change to it does not
  // stretch or shorten this slow-down.
  TimeScaleController::SetTimeScale(1, MinTimeScale, PickaxePowerController::CurrentDuration, 1);
}

void TimeScaleHelper::SetTimeScale(float duration) { TimeScaleController::SetTimeScale(1, MinTimeScale, duration, 1); }

void TimeScaleHelper::SpeedUpTime(float duration) {
  // The same call as SetTimeScale with the faster scale as its target: 2 by default, against 0.1
  // for the slow-down.
  TimeScaleController::SetTimeScale(1, TimeScaleWhenSpeedUp, duration, 1);
}

void TimeScaleHelper::ResetTimeScale() { TimeScaleController::ResetTimeScale(); }

void FadeGUIHelper::Fade() {
  // The main canvas's background fade: it lies under the menus, so a flash lights the wall and leaves them readable.
  UIMainCanvas* canvas = UIMainCanvas::instance();
  if (canvas && canvas->backgroundFadeGUI)
    canvas->backgroundFadeGUI->FadeInWithHold(duration, durationToHold, fadeColor);
}

void RandomChanceEventHelper::RollChanceToFireEvent() {
  if (ResourceManager::RollForChance(ChanceToFireEvent)) EventToFire();
}

void RandomEventHelper::StartWeightedEvent() {
  // The pick is a pointer into WeightedEvents, or null when nothing could be picked, in which case
  // no event fires.
  if (WeightedEvent* picked = PickLuckWeighted(std::span<WeightedEvent>(WeightedEvents))) picked->EventInstance();
}

void TouchPickHelper::StartListening() {
  if (!GameData::IsAlive()) return;
  // Once, however often it is asked to listen.
  StopListening();
  GameData& game = *GameData::Instance();
  // Taps and swings share one handler, which drops their arguments, so listeners cannot tell the
  // two apart.
  game.TouchPickEvent += {this, &TouchPickHelper::Hit};
  game.SwingPickEvent += {this, &TouchPickHelper::Hit};
}

void TouchPickHelper::StopListening() {
  if (World::Get().IsQuitting() || !GameData::IsAlive()) return;
  GameData& game = *GameData::Instance();
  game.TouchPickEvent -= {this, &TouchPickHelper::Hit};
  game.SwingPickEvent -= {this, &TouchPickHelper::Hit};
}

void PickaxeHelper::SwitchToPickaxe() {
  if (pickaxeDataToSwitchTo) PickaxeGO_Controller::setActivePickaxe(*pickaxeDataToSwitchTo, true, true, true);
}

void InputHelper::Update() {
  if (Input::WasKeyPressed(KeyCodeToActivate) && !InputField::Focused()) OnKeyDownEvent();
}

void InputMouseHelper::Update() {
  const bool typing = InputField::Focused() != nullptr;
  if (shouldUseKeyCode && !typing && Input::WasKeyPressed(keyCodeToCheck)) OnCustomKeyDown();
  // Typing does not hold back the release: if a text field takes the focus while the key is down,
  // listeners still hear the key up that ends what the key down began. A key pressed while typing
  // therefore gives a key up alone.
  if (shouldUseKeyCode && Input::WasKeyReleased(keyCodeToCheck)) OnCustomKeyUp();
  // The pointer press does not depend on shouldUseKeyCode, which governs only the chosen key.
  if (!typing && Input::WasPointerPressed()) OnMouseButtonDown();
}

// The margin is added before the bounds apply: with bounds of 50 and 300, a height of 100 gives
// 105, 20 gives 50 and 298 gives 300. The maximum is applied last, so it wins if the two bounds
// cross.
float PreferredHeightHelper::CalculatePreferredHeight(float listenRectHeight, float minimum, float maximum) {
  // A few units of margin under what it follows.
  return std::min(std::max(minimum, listenRectHeight + 5), maximum);
}

void PreferredHeightHelper::RefreshPreferredHeight() {
  if (!layoutElement || !listenRect) return;
  layoutElement->SetPreferredHeight(CalculatePreferredHeight(listenRect->Size().y, minMaxHeight.x, minMaxHeight.y));
}

void SingletonGameobjectHelper::Claim() {
  // An entry whose object has gone does not count as a holder, and an object that claims again
  // finds itself and keeps its place.
  if (auto held = s_singletons.find(id);
      held != s_singletons.end() && held->second && held->second.Get() != &Object()) {
    Destroy(Object());
    return;
  }
  s_singletons[id] = Object();
  Object().KeepAcrossScenes();
}

void SingletonGameobjectHelper::OnDestroy() {
  // Only the holder may erase the entry. A duplicate destroyed by Claim comes through here with
  // the same id, and without the comparison it would free the id while the first object still
  // lives.
  if (auto held = s_singletons.find(id); held != s_singletons.end() && held->second.Get() == &Object())
    s_singletons.erase(held);
}

void RecordTextHelper::Start() {
  RecordsController::OnRecordChange -= {this, &RecordTextHelper::OnRecordChange};
  RecordsController::OnRecordChange += {this, &RecordTextHelper::OnRecordChange};
  // Fills the text at once, since the event reports only later changes.
  WriteText();
}

void RecordTextHelper::WriteText() {
  if (!textComponent) return;
  // A record kept in double precision, such as the picks, shows its whole part rather than an integer reading of 0.
  const int64_t value = RecordsController::IsDoubleRecord(_recordType)
                            ? Saturate<int64_t>(std::trunc(RecordsController::GetDoubleRecord(_recordType)))
                            : RecordsController::GetIntRecord(_recordType);
  textComponent->SetText(Terms::Get(prefixTerm) + " " + std::to_string(value));
}

void RecordTextHelper::OnDestroy() { RecordsController::OnRecordChange -= {this, &RecordTextHelper::OnRecordChange}; }

void StatControllerGameObjectExtensions::Update() {
  const float perSecond = StatController::Get(Stat::AutoclickingEnabled);
  // The first test stops tapping at a stat of 0 and keeps the division from having a zero divisor.
  // At 4 a second a tap needs more than 0.25 seconds since the last, so with frames of 0.1 seconds
  // it comes on every third frame.
  if (perSecond > 0 && sinceLastTap > 1 / perSecond && GameData::IsAlive()) {
    GameData::Instance()->touchPick(0);
    sinceLastTap = 0;
  }
  // Time is added after the test and also while the stat is 0, so once the stat rises the first
  // tap can come straight away.
  sinceLastTap += Time::DeltaTime();
}

void AutoBlockBreakHelper::StartBreaking() {
  // StopBreaking finds the timer by the same name and callback, so TimerName must not change while
  // the timer runs.
  TimerController::AddStartTimer(TimerName, DelayInSecondsBeforeStarting, IntervalInSeconds, false,
                                 {this, &AutoBlockBreakHelper::BreakOne});
}

void AutoBlockBreakHelper::StopBreaking() {
  TimerController::StopAndUnsubscribe(TimerName, {this, &AutoBlockBreakHelper::BreakOne});
}

void AutoBlockBreakHelper::BreakOne() {
  AudioManager::Play(AudioClipToPlayForBreaking, 0);
  BlockLevelManager::BreakBlocks(1, 0, false, "", false);
}

void BlockExplosionHelper::ExplodeBlocks(int quantity) {
  BlockLevelManager::BreakBlocks(quantity, 0, true, Object().Name(), false);
}

void GravityHelper::SetGravity(float value) {
  if (!GameData::IsAlive()) return;
  GameData& game = *GameData::Instance();
  game.CurrentPickaxeGravity = value;
  game.UpdateGravity();
}

void GravityHelper::ResetGravity() {
  if (GameData::IsAlive()) GameData::Instance()->CurrentPickaxeGravity = GameData::GRAVITY_CONSTANT;
}

void InstantBlockBreakHelper::OnEnable() {
  // Infinite damage exceeds any finite health. OnDisable looks the modifier up by this pickaxe's
  // id, so pickaxeDataToUse must stay the same while the object is active.
  if (pickaxeDataToUse)
    StatController::UpdatePlayerStat(Stat::ActiveDamage, pickaxeDataToUse->id, std::numeric_limits<float>::infinity(),
                                     true);
}

void InstantBlockBreakHelper::OnDisable() {
  if (pickaxeDataToUse) StatController::RemoveStatModifier(Stat::ActiveDamage, pickaxeDataToUse->id);
}

void MessageTextHelper::ShowMessage(const std::string& key) { UITextInfoModal::CreateModal(Terms::Get(key), true); }

void ChatBoxHelper::StartChat(const std::string& chatBoxDataString) { ChatBoxController::PlayChat(chatBoxDataString); }

void ChatBoxHelper::StartWeightedChat() {
  const WeightedChatBox* picked = PickLuckWeighted(std::span<WeightedChatBox>(WeightedChatBoxes));
  // Summed after the pick, so that it reflects the weights that pick used: calculated weights of
  // 10, 30 and 0 give 40. It is brought up to date even when nothing is picked.
  totalWeight = 0;
  for (const WeightedChatBox& chat : WeightedChatBoxes) totalWeight += chat.CalculatedWeight;
  if (picked) StartChat(picked->ChatBoxDataObject);
}

void ChangeSettingPerPlatform::ApplyChange() {
  if (activeGooglePlay) UpdateCameraFoV();
}

void ChangeSettingPerPlatform::UpdateCameraFoV() {
  if (!CameraInstance) return;
  // A new change takes over from one still easing, so that the two never pull the view both ways.
  Tweens::Cancel(running);
  // -1 stands for no tween. It is set before the jump below can return, so a later call does not
  // try to cancel an id that is already finished with.
  running = -1;
  if (!ShouldAnimate) {
    CameraInstance->Settings().fieldOfView = FieldOfView;
    return;
  }
  running = CameraInstance->TweenSetting(&Camera::fieldOfView, FieldOfView, AnimateSeconds);
}
