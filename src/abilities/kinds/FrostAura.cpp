/*
 * Runs a timed frost: a white flash, then a boost to damage and cooldowns with snow about the
 * wall, then a second flash as it ends. ActivateAbility starts the Frost routine, which waits out
 * the flash, applies the boost and later removes the snow. The boost has its own way out:
 * ApplyBoost listens to the ability's state changes, and RemoveBoostedStat undoes the damage and
 * the label color when the ability leaves its in-use state.
 */
#include "abilities/kinds/FrostAura.h"

#include "abilities/AbilityController.h"
#include "abilities/StatusEffectEntity.h"
#include "abilities/kinds/BufferAndReload.h"
#include "abilities/status/StatusEffectController.h"
#include "abilities/status/StatusEffectManagerData.h"
#include "abilities/ui/UIAbilityButton.h"
#include "abilities/ui/UIAbilityScreen.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/GameLogic.h"
#include "game/StatController.h"
#include "presentation/camera/FrostEffect.h"
#include "presentation/particles/Emitters.h"
#include "ui/legacy/FadeGUI.h"
#include "ui/legacy/GUI_pointsHUD.h"
#include "ui/legacy/UIMainCanvas.h"

namespace {

/// Seconds from the firing to the frost, which the white flash covers.
constexpr double FROST_AFTER = 1;
constexpr double CRYO_SECONDS = 1800;
const Color FROSTED_LABELS(0, 0, 1, 1);

// The two times add up to 1 second, the same as FROST_AFTER, so a change to one calls for a look
// at the other.
void WhiteFlash() {
  UIMainCanvas* canvas = UIMainCanvas::instance();
  if (canvas && canvas->backgroundFadeGUI) canvas->backgroundFadeGUI->FadeInWithHold(0.25f, 0.75f, Color::White);
}

void SetLabelColor(Color color) {
  if (GUI_pointsHUD::Instance) GUI_pointsHUD::Instance->DefaultColor = color;
}

// A template that is not registered gives an empty reference instead of a failed instantiation, so
// the boost still works without its visuals.
Ref<GameObject> Make(std::string_view templatePath) {
  const std::string path(templatePath);
  GameObject* made = Resources::HasTemplate(path) ? Resources::Instantiate(path) : nullptr;
  return made ? Ref<GameObject>(*made) : Ref<GameObject>();
}

}  // namespace

void FrostAuraAbility::Build(GameObject& root) {
  auto& snow = Emitters::AddQuiet(root, "Snow", Vec3(0, 1, -1.2f), Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(snow, {.rate = 40,
                            .lifetime = {1.5f, 2.5f},
                            .speed = {0.3f, 0.9f},
                            .size = {0.06f, 0.16f},
                            .radius = 3.5f,
                            .spread = 180,
                            .colorMin = Color::Hex(0xbfe8ff),
                            .colorMax = Color::White,
                            .gravity = 0.05f});
  snow.SetPlayOnStart(true);
}

bool FrostAuraAbility::ActivateAbility(bool force, bool fromAutoCast) {
  if (!Ability::ActivateAbility(force, fromAutoCast)) return false;
  WhiteFlash();
  // The routine is started on GameLogic, not on the ability. Without GameLogic the activation
  // still counts, but neither boost nor snow follows.
  if (GameLogic::IsAlive()) GameLogic::Instance()->StartRoutine(Frost());
  return true;
}

Routine FrostAuraAbility::Frost() {
  co_await Wait::Seconds(FROST_AFTER);
  // Ended under the flash (an upgrade, a prestige): no boost, for no end would come to take it away.
  if (CurrentAbilityState() != AbilityState::InUse) co_return;
  ApplyBoost();
  const Ref<GameObject> snow = Make(TEMPLATE);
  // The ice melts away by itself.
  Make(FrostEffect::TEMPLATE);
  // The duration is read after the first wait. With 10 left, the routine waits 9, flashes, waits 1
  // more and removes the snow. With 0.4 left it skips the closing flash and waits just the 0.4.
  const double running = Duration;
  if (running > 1) {
    co_await Wait::Seconds(running - 1);
    if (CurrentAbilityState() == AbilityState::InUse) WhiteFlash();
  }
  co_await Wait::Seconds(std::min(running, 1.0));
  // The snow may have gone with its scene during the waits, so the reference is tested again.
  if (snow) Destroy(*snow);
}

void FrostAuraAbility::ApplyBoost() {
  for (const AbilityStatConfig& stat : GetAbilityStatsForCurrentLevel().abilityStatConfigs) {
    if (stat.abilityStatType == AbilityStatType::ReloadCoolDownSeconds) {
      UIAbilityScreen* bar = UIAbilityScreen::Instance();
      if (!bar) continue;
      for (const auto& [slot, button] : bar->abilityButtons) {
        Ability* ability = button ? button->currentAbility.Get() : nullptr;
        // Only abilities that are already cooling down are cut. This one is in use when Frost
        // applies the boost, so it does not shorten its own wait.
        if (!ability || ability->CurrentAbilityState() != AbilityState::OnCoolDown) continue;
        // The cast drops any fraction: a stat of 12.9 takes off 12 seconds.
        ability->ReduceCoolDownBySeconds(static_cast<int32_t>(stat.value));
        ReloadAbility::SetReloadParticleEffect(*ability);
      }
    } else if (stat.abilityStatType == AbilityStatType::DamagePercent) {
      // The entity's id is the tracker name, and RemoveBoostedStat must use the same one to find
      // this modifier.
      StatController::UpdatePlayerStat(Stat::ActiveDamage, Entity().id, stat.value, true);
      const StatusEffectManagerData* effects = StatusEffectManagerData::Instance();
      if (const StatusEffectEntity* cryo = effects ? effects->cryoStatusEffectEntity.Get() : nullptr;
          cryo && StatusEffectController::IsAlive()) {
        StatusEffectController::Instance()->SetStatusEffect(*cryo, CRYO_SECONDS, true);
      }
      // Again, whatever the cryo effect's own rules took away.
      StatController::UpdatePlayerStat(Stat::ActiveDamage, Entity().id, stat.value, true);
    }
  }
  // Detaching first leaves a single subscription if a boost is applied again before the last one
  // ended.
  OnAbilityStateChange -= {this, &FrostAuraAbility::RemoveBoostedStat};
  OnAbilityStateChange += {this, &FrostAuraAbility::RemoveBoostedStat};
  SetLabelColor(FROSTED_LABELS);
}

// Reacts only to the step out of the in-use state; other changes leave the boost and the
// subscription as they are.
void FrostAuraAbility::RemoveBoostedStat(AbilityState oldState, AbilityState newState) {
  if (oldState != AbilityState::InUse || newState == AbilityState::InUse) return;
  OnAbilityStateChange -= {this, &FrostAuraAbility::RemoveBoostedStat};
  StatController::RemoveStatModifier(Stat::ActiveDamage, Entity().id);
  SetLabelColor(Color::White);
}
