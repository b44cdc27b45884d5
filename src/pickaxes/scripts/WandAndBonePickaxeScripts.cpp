/*
 * Two pickaxe powers are driven by the power event, each guarded by a powerRunning flag so that a
 * repeated Active or End does nothing. The bone pickaxe listens to the player's hits only while
 * its power runs, and each hit draws a slash and rolls for a wolf reward. The wand starts a
 * routine that spins the gem, draws one child object by weight and applies the effect chosen by
 * that object's name. EndPower takes back whatever any of the wand's powers may have given, at the
 * End event or when the wand is destroyed in mid-power.
 */
#include "pickaxes/scripts/WandAndBonePickaxeScripts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/kinds/EnchantSpell.h"
#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Chance.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "foundation/Random.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/StatController.h"
#include "game/store/GearStoreItem.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/power/PickaxePowerGUI.h"
#include "pickaxes/scripts/PowerScriptHelpers.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/helpers/GameHelpers.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/kit/Parts.h"
#include "ui/legacy/GUI_imagePulse.h"

using namespace PowerScriptHelpers;

void BonePickaxePower::Start() {
  PickaxePowerController::PickaxePowerEvent += {this, &BonePickaxePower::CheckPickaxePower};
}

// The listening flag makes repeated calls harmless: OnDestroy may ask to stop after End already
// did, and nothing is added or removed twice. Touch and swing hits are treated alike.
void BonePickaxePower::ListenToHits(bool listen) {
  if (listen == listening || !GameData::IsAlive()) return;
  listening = listen;
  GameData& game = *GameData::Instance();
  for (auto* hits : {&game.TouchPickEvent, &game.SwingPickEvent}) {
    if (listen) {
      *hits += {this, &BonePickaxePower::CheckPickEvent};
      *hits += {this, &BonePickaxePower::SlashEffect};
    } else {
      *hits -= {this, &BonePickaxePower::CheckPickEvent};
      *hits -= {this, &BonePickaxePower::SlashEffect};
    }
  }
}

void BonePickaxePower::CheckPickaxePower(PowerState state) {
  if (state == PowerState::Active && !powerRunning) {
    powerRunning = true;
    ListenToHits(true);
    Play(wolfHowl);
    FadeLight(1, 0, false);
  } else if (state == PowerState::End && powerRunning) {
    powerRunning = false;
    FadeLight(0, 1, false);
    ListenToHits(false);
  }
}

void BonePickaxePower::CheckPickEvent(double, std::string, bool, double) {
  if (!GameData::IsAlive()) return;
  GameData& game = *GameData::Instance();
  // The hit goes on only when the roll is at or below the chance: with a chance of 0.02, a roll of
  // 0.015 finds a bone and 0.5 does not.
  if (ResourceManager::rand().NextDouble() > game.BONE_CHANCE_WOLFPPS) return;
  const PPSItemManagerData* items = PPSItemManagerData::Instance();
  const PPSItem* wolf = items ? items->wolf.Get() : nullptr;
  if (!wolf) return;
  AudioManager::Play(AudioLabel::BoneAward, 0);
  if (ResourceManager::imagePulse)
    ResourceManager::imagePulse->ShowIndicatorSprite(kit::PictureOf(wolf->itemSprite.Name()), 0, {});
  game.AwardUnlockablePPSItem(*wolf);
  // Reached only after a find, so hits that miss leave the chance as it was.
  GameData::recalculateDropChance(ItemType::Companion, wolf, game.BONE_CHANCE_WOLFPPS, game.BASE_BONE_CHANCE_WOLFPPS);
}

void BonePickaxePower::SlashEffect(double, std::string, bool, double) {
  PlayAny(slashEffects);
  if (GameObject* slash = Resources::Instantiate(slashTemplate, &Object())) {
    // Across the block being dug, each at a slant of its own.
    Dice& look = Chance::Cosmetic();
    slash->GetTransform().SetPosition(Vec3(look.Range(-0.8f, 0.8f), look.Range(-0.3f, 0.9f), -1));
    slash->GetTransform().SetRotation(FromEuler(Vec3(0, 0, look.Range(-40.0f, 40.0f))));
    // Each hit spawns a new slash, so each is removed after a second or they would pile up under
    // the pickaxe.
    DestroyAfter(*slash, 1);
  }
}

void BonePickaxePower::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &BonePickaxePower::CheckPickaxePower};
  ListenToHits(false);
  if (!GameLogic::IsQuitting) ResetLight();
}

void MagicWandScript::Start() {
  // The template names the powers "Power1", "Power2", ... under the wand and gives each its weight in its order.
  if (PowerWeights.empty()) {
    // The weights add up to 9, so Power1 has four parts in nine, Power2 two and Power3 three. A
    // missing child is left out without shifting the weights of the others.
    static constexpr int32_t weights[] = {4, 2, 3};
    for (int i = 0; i < 3; ++i) {
      if (GameObject* power = Object().Find("Power" + std::to_string(i + 1)))
        PowerWeights.push_back({*power, weights[i]});
    }
  }
  if (!GemRotationScript) GemRotationScript = Object().GetComponentInChildren<RotateOverTime>(true);
  for (const MagicWandPowerWeights& entry : PowerWeights) {
    if (entry.power) entry.power->SetActive(false);
  }
  PickaxePowerController::PickaxePowerEvent += {this, &MagicWandScript::CheckPickaxePowerState};
}

void MagicWandScript::CheckPickaxePowerState(PowerState state) {
  if (state == PowerState::Active && !powerRunning) {
    powerRunning = true;
    powerRoutine = StartRoutine(Power());
  } else if (state == PowerState::End && powerRunning) {
    EndPower();
    if (AudioClipPtr down = AudioManager::ClipOrNone(SpinDown)) AudioManager::Play(down, 0);
    // The reverse of the spin-up in Power. It belongs to the End event only; a wand being
    // destroyed goes through EndPower without it.
    SpinGem(2000, 20, 2);
  }
}

void MagicWandScript::SpinGem(float from, float to, double seconds) {
  if (!GemRotationScript) return;
  // The tweens hang on the rotation script, so this stops an earlier spin and nothing else.
  // Without it, a spin-up and a spin-down would both write the speed.
  Tweens::CancelAll(*GemRotationScript);
  Tweens::Number(*GemRotationScript, from, to, seconds, [gem = GemRotationScript](float speed) {
    if (gem) gem->rotatePerSecond = Vec3(0, speed, 0);
  });
}

GameObject* MagicWandScript::RollRandomPower() {
  if (!powerDraw) return nullptr;
  // One event a power, each naming its own; luck plays no part in the wand's draw.
  int32_t drawn = -1;
  powerDraw->WeightedEvents.clear();
  powerDraw->WeightedEvents.resize(PowerWeights.size());
  for (size_t i = 0; i < PowerWeights.size(); ++i) {
    RandomEventHelper::WeightedEvent& event = powerDraw->WeightedEvents[i];
    // A negative weight counts as zero.
    event.BaseWeight = std::max(PowerWeights[i].Weight, 0);
    // Each handler keeps its own index by value and writes it to the shared local: if the third
    // event fires, drawn becomes 2 and PowerWeights[2] is shown.
    event.EventInstance += {*this, [&drawn, i] { drawn = static_cast<int32_t>(i); }};
  }
  powerDraw->StartWeightedEvent();
  // The events hold the local they wrote to.
  powerDraw->WeightedEvents.clear();
  // Still -1 when no event fired, as with an empty list.
  if (drawn < 0) return nullptr;
  GameObject* power = PowerWeights[static_cast<size_t>(drawn)].power.Get();
  if (!power) return nullptr;
  power->SetActive(true);
  for (ParticleEmitter* look : power->GetComponentsInChildren<ParticleEmitter>()) look->Play();
  return power;
}

Routine MagicWandScript::Power() {
  SpinGem(20, 2000, 1);
  // The source is static, so one that is still held is used again instead of borrowing another.
  if (!spinSource) spinSource = AudioManager::GetInterruptableAudioSource();
  if (spinSource) {
    spinSource->SetClip(AudioManager::ClipOrNone(SpinUp));
    spinSource->Play();
  }
  GameObject* power = RollRandomPower();
  // With nothing drawn the gem still spins and the sound plays, but no effect is given.
  if (!power) co_return;
  const std::string origin = OriginOf(&PickaxeControllerData::magicWandPickaxe);
  // The child's name selects the effect, so renaming it in the template changes what it does.
  // Power2 matches neither branch and is only shown.
  if (power->Name() == "Power1") {
    if (!enchantLoopSource) enchantLoopSource = AudioManager::GetInterruptableAudioSource();
    if (enchantLoopSource) {
      enchantLoopSource->SetClip(AudioManager::ClipOrNone(EnchantLoopClip));
      enchantLoopSource->SetLoop(true);
      enchantLoopSource->Play();
    }
    // The enchant takes hold after two seconds. EndPower stops this routine, so a power that ends
    // sooner never gets there.
    co_await Wait::Seconds(2);
    if (AbilityController::IsAlive() && AbilityManagerData::Instance()) {
      Ability* ability =
          AbilityController::Instance()->GetAbilityForEntity(AbilityManagerData::Instance()->enchantAbility.Get());
      if (auto* enchant = dynamic_cast<EnchantSpell*>(ability)) enchant->IsCurrentlyEnchanted = true;
    }
    // The origin is the key under which EndPower finds and removes the modifier again, so both
    // must build it the same way.
    StatController::UpdatePlayerStat(Stat::BlockAdder, origin, 2, true);
    // A duration of 20 becomes 5. The display is refreshed after the change, not before.
    PickaxePowerController::CurrentDuration *= 0.25f;
    if (PickaxePowerGUI* gui = PickaxePowerGUI::Instance()) gui->RefreshDurationAnimation();
  } else if (power->Name() == "Power3") {
    PickaxePowerController::InstantBlockBreakEnabled = true;
    StatController::UpdatePlayerStat(Stat::ActiveDamage, origin, std::numeric_limits<float>::infinity(), true);
    StatController::UpdatePlayerStat(Stat::Luck, origin, 100, true);
  }
}

// Does not ask which power was drawn: it clears the effects of all of them. An effect added to
// Power must also be undone here.
void MagicWandScript::EndPower() {
  powerRunning = false;
  // Stopped first, so the waiting enchant branch cannot give its effect after the clean-up below.
  StopRoutine(powerRoutine);
  if (spinSource) AudioManager::ReturnInterruptableAudioSource(std::exchange(spinSource, nullptr));
  if (AbilityController::IsAlive() && AbilityManagerData::Instance()) {
    Ability* ability =
        AbilityController::Instance()->GetAbilityForEntity(AbilityManagerData::Instance()->enchantAbility.Get());
    if (auto* enchant = dynamic_cast<EnchantSpell*>(ability)) enchant->IsCurrentlyEnchanted = false;
  }
  const std::string origin = OriginOf(&PickaxeControllerData::magicWandPickaxe);
  StatController::RemoveStatModifier(Stat::BlockAdder, origin);
  // Only the enchant branch sets this source, so the breaking sound is heard only when that power
  // was drawn.
  if (enchantLoopSource) {
    AudioManager::ReturnInterruptableAudioSource(std::exchange(enchantLoopSource, nullptr));
    AudioManager::Play(AudioLabel::EnchantBlockBreak, 0);
  }
  PickaxePowerController::InstantBlockBreakEnabled = false;
  StatController::RemoveStatModifier(Stat::ActiveDamage, origin);
  StatController::RemoveStatModifier(Stat::Luck, origin);
  for (const MagicWandPowerWeights& entry : PowerWeights) {
    if (entry.power) entry.power->SetActive(false);
  }
}

void MagicWandScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &MagicWandScript::CheckPickaxePowerState};
  // Swapped away in the middle of its power: nothing the power gave may outlive the wand.
  if (powerRunning && !GameLogic::IsQuitting) EndPower();
}
