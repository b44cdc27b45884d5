/*
 * Runs the potions, which raise player stats for the ability's running time. Each one activates
 * the base ability first, then sets its stat modifiers under an origin key, starts its effects and
 * subscribes to its own state changes. When the state goes from InUse to OnCoolDown, the handler
 * unsubscribes and removes the modifiers under the same key. Setting and removing must therefore
 * agree on both the stat and the key, or a boost would outlast its potion.
 */
#include "abilities/kinds/PotionAbilities.h"

#include "abilities/AbilityManagerData.h"
#include "engine/anim/Tween.h"
#include "engine/audio/Sounds.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogic.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "mining/wall/Damage.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "presentation/Quality.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/potions/Potion.h"
#include "ui/hud/UIPickCount.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/GUI_pointsHUD.h"

namespace {

/// True on the change that ends a running time: the handler then leaves the event.
bool Ended(AbilityState oldState, AbilityState newState) {
  // Other changes, such as the one into InUse, give false, so a handler stays subscribed until the
  // running time is over.
  return oldState == AbilityState::InUse && newState == AbilityState::OnCoolDown;
}

/// Sets `stat` from the level's `key`, when the level has one.
void SetFromLevel(const Ability& ability, AbilityStatType key, Stat stat, const std::string& origin) {
  // The level is kept in a local so that the values looked up below stay alive until the stat is
  // set. A level without the key sets nothing, though the potion's handler still asks for the
  // removal at the end.
  const AbilityConfig level = ability.GetAbilityStatsForCurrentLevel();
  const auto& values = level.abilityStatType();
  if (const auto found = values.find(key); found != values.end()) {
    StatController::UpdatePlayerStat(stat, origin, found->second, true);
  }
}

}  // namespace

bool AllStatPotionAbility::ActivateAbility(bool force, bool fromAutoCast) {
  // A refused activation must leave before the subscription and the boosts, since no running time
  // would follow to take them back.
  if (!Ability::ActivateAbility(force, fromAutoCast)) return false;
  OnAbilityStateChange += {this, &AllStatPotionAbility::CheckState};
  StartEffect();
  return true;
}

void AllStatPotionAbility::StartEffect() {
  // All four boosts share this one key; they stay apart because each belongs to a different stat.
  const std::string& origin = Entity().id;
  SetFromLevel(*this, AbilityStatType::Luck, Stat::Luck, origin);
  SetFromLevel(*this, AbilityStatType::DamagePercent, Stat::ActiveDamage, origin);
  SetFromLevel(*this, AbilityStatType::CritPercent, Stat::CriticalChance, origin);
  SetFromLevel(*this, AbilityStatType::PPSBoostPercent, Stat::OverallPPSPercent, origin);
  PotionEffects::Spawn("Abilities/AllStatBoostPotion/PotionAllStat");
  // The delay runs on the game logic, so the effect still comes when the bottle is already gone.
  if (GameLogic::IsAlive()) {
    // Duration is read when the delay is over, not when the potion is fired, as the lambda
    // captures the ability and not the number.
    GameLogic::Instance()->StartCoroutineWithDelay(
        Callback<>(this,
                   [this] { PotionEffects::Spawn("Abilities/AllStatBoostPotion/AllStatPotionEffect", Duration); }),
        2.5);
  }
}

void AllStatPotionAbility::CheckState(AbilityState oldState, AbilityState newState) {
  if (!Ended(oldState, newState)) return;
  OnAbilityStateChange -= {this, &AllStatPotionAbility::CheckState};
  // This list mirrors the stats set in StartEffect. A stat added there has to be added here too,
  // or its boost would stay after the potion.
  for (const Stat stat : {Stat::Luck, Stat::ActiveDamage, Stat::CriticalChance, Stat::OverallPPSPercent}) {
    StatController::RemoveStatModifier(stat, Entity().id);
  }
}

// The key comes from the shared ability settings and not from Entity() as with the other potions.
// StartEffect and CheckState both ask here, so the boost is removed under the key it was set with.
std::string LuckPotionAbility::Origin() {
  const AbilityManagerData* config = AbilityManagerData::Instance();
  return config ? config->luckPotionAbility.Id() : std::string();
}

bool LuckPotionAbility::ActivateAbility(bool force, bool fromAutoCast) {
  if (!Ability::ActivateAbility(force, fromAutoCast)) return false;
  OnAbilityStateChange += {this, &LuckPotionAbility::CheckState};
  StartEffect();
  return true;
}

void LuckPotionAbility::StartEffect() {
  SetFromLevel(*this, AbilityStatType::Luck, Stat::Luck, Origin());
  // The bottle is spawned without a duration, while the lasting effect gets the ability's own, so
  // that it fits the boost.
  PotionEffects::Spawn("Abilities/PotionLuck/PotionLuck");
  PotionEffects::Spawn("Abilities/PotionLuck/LuckEffect", Duration);
}

void LuckPotionAbility::CheckState(AbilityState oldState, AbilityState newState) {
  if (!Ended(oldState, newState)) return;
  OnAbilityStateChange -= {this, &LuckPotionAbility::CheckState};
  StatController::RemoveStatModifier(Stat::Luck, Origin());
}

bool PotionCritAbility::ActivateAbility(bool force, bool fromAutoCast) {
  if (!Ability::ActivateAbility(force, fromAutoCast)) return false;
  PotionEffects::Spawn("Abilities/PotionCrit/PotionCrit");
  PotionEffects::Spawn("Abilities/PotionCrit/CritParticleEffect", Duration);
  SetFromLevel(*this, AbilityStatType::CritPercent, Stat::CriticalChance, Entity().id);
  // Listening starts with the potion, so the record counts the critical hits made while it runs
  // and not those from before.
  Damage::CriticalHitEvent += {this, &PotionCritAbility::IncrementCritPotionStatCount};
  OnAbilityStateChange += {this, &PotionCritAbility::UnSubscribeToDurationEvent};
  return true;
}

void PotionCritAbility::IncrementCritPotionStatCount() { RecordsController::IncrementRecord(Record::CritPotionCrits); }

void PotionCritAbility::UnSubscribeToDurationEvent(AbilityState oldState, AbilityState newState) {
  if (!Ended(oldState, newState)) return;
  OnAbilityStateChange -= {this, &PotionCritAbility::UnSubscribeToDurationEvent};
  StatController::RemoveStatModifier(Stat::CriticalChance, Entity().id);
  // The second subscription has to go as well; otherwise critical hits after the potion would
  // still be added to its record.
  Damage::CriticalHitEvent -= {this, &PotionCritAbility::IncrementCritPotionStatCount};
}

bool DamageBoostAbility::ActivateAbility(bool force, bool fromAutoCast) {
  if (!Ability::ActivateAbility(force, fromAutoCast)) return false;
  SetFromLevel(*this, AbilityStatType::DamagePercent, Stat::ActiveDamage, Entity().id);
  OnAbilityStateChange += {this, &DamageBoostAbility::RemoveBoostedStat};
  // The bottle is remembered because EndAbilityDuration takes it away if it is still there when
  // the time is up.
  if (GameObject* bottle = PotionEffects::Spawn("Abilities/PotionStrength/PotionStrength")) potionSpawned = *bottle;
  // At quality 0 the lasting effect is left out; the boost, the bottle, the sound and the coloured
  // points display do not depend on it.
  if (GraphicsQuality() > 0) PotionEffects::Spawn("Abilities/PotionStrength/StrengthEffect", Duration);
  AudioManager::Play(AudioManager::ClipOrNone("Audio/PotionOfStrength/PotionOfStrengthEffect"), 2);
  GUI_pointsHUD::SetColor(Theme::Of(Tone::Warning));
  return true;
}

void DamageBoostAbility::EndAbilityDuration() {
  Ability::EndAbilityDuration();
  // The bottle may have gone by itself before this, in which case the reference is empty and there
  // is nothing to destroy.
  if (potionSpawned) Destroy(*potionSpawned);
}

void DamageBoostAbility::RemoveBoostedStat(AbilityState oldState, AbilityState newState) {
  if (!Ended(oldState, newState)) return;
  OnAbilityStateChange -= {this, &DamageBoostAbility::RemoveBoostedStat};
  StatController::RemoveStatModifier(Stat::ActiveDamage, Entity().id);
  // The colour was changed on activation and belongs to the running time just like the stat, so
  // both are put back in the same handler.
  GUI_pointsHUD::ResetColor();
}

bool PPSBoostAbility::ActivateAbility(bool force, bool fromAutoCast) {
  if (!Ability::ActivateAbility(force, fromAutoCast)) return false;
  // The stat counts from the moment of firing; only the look of the counter waits for the delayed
  // call below.
  SetFromLevel(*this, AbilityStatType::PPSBoostPercent, Stat::OverallPPSPercent, Entity().id);
  OnAbilityStateChange += {this, &PPSBoostAbility::RemoveBoostedStat};
  PotionEffects::Spawn("Abilities/PotionPPS/PotionPPS");
  PotionEffects::Spawn("Abilities/PotionPPS/PPSBoostEffect", Duration);
  AudioManager::Play(AudioManager::ClipOrNone("Audio/PPSPotion/PotionBoost"), 2);
  // The picks counter lights up as the potion's effect lands.
  Tweens::Call(*this, 2, Callback<>(this, [] { UIPickCount::PPSMulitplierEnabled = true; }));
  return true;
}

void PPSBoostAbility::RemoveBoostedStat(AbilityState oldState, AbilityState newState) {
  if (!Ended(oldState, newState)) return;
  OnAbilityStateChange -= {this, &PPSBoostAbility::RemoveBoostedStat};
  StatController::RemoveStatModifier(Stat::OverallPPSPercent, Entity().id);
  // The pickaxe power lights the same look, and keeps it while it runs.
  if (PickaxePowerController::CurrentPowerState() != PowerState::Active) UIPickCount::PPSMulitplierEnabled = false;
}
