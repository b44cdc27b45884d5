/*
 * Picks a random ability and shortens its cooldown or fires it. The three entry points differ in
 * where they pick from: the slots on cooldown, all unlocked abilities, or the equipped ones. The
 * bar is needed only for the reload effect and, in `RemoveCooldownAndActivateRandomAbility`, for
 * firing.
 */
#include "abilities/ui/AbilityHelper.h"

#include <vector>

#include "abilities/Ability.h"
#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/ui/UIAbilityButton.h"
#include "abilities/ui/UIAbilityScreen.h"
#include "engine/anim/Tween.h"
#include "engine/core/Chance.h"
#include "engine/scene/GameObject.h"

namespace {

/// Plays a button's reload effect from the start, and stops it again a few seconds later.
void ReplayReloadEffect(UIAbilityButton& button) {
  GameObject* effect = button.ReloadParticleEffect.Get();
  if (!effect) return;
  // Turned off first, so that an effect still on from an earlier call starts over.
  effect->SetActive(false);
  effect->SetActive(true);
  Tweens::Call(button, AbilityHelper::RELOAD_EFFECT_SECONDS,
               Callback<>(*effect, [effect] { effect->SetActive(false); }));
}

UIAbilityButton* ButtonOfSlot(const std::string& slotId) {
  UIAbilityScreen* bar = UIAbilityScreen::Instance();
  // The bar may not exist, and a slot may have no button on it; callers get null for both.
  if (!bar) return nullptr;
  const auto found = bar->abilityButtons.find(slotId);
  return found == bar->abilityButtons.end() ? nullptr : found->second.Get();
}

}  // namespace

void AbilityHelper::ReduceRandomAbilityCooldown(int32_t seconds) {
  AbilityController& controller = *AbilityController::Instance();
  if (!controller.AnyAbilityOnCooldown()) return;
  const std::optional<std::string> slotId = controller.GetRandomAbilityOnCooldown();
  if (!slotId) return;
  Ability* ability = controller.abilitySaveData().abilitiesEquippedDictionary.at(*slotId).abilityEquipped.Get();
  // The button serves only the effect: without one, the cooldown is still shortened.
  if (UIAbilityButton* button = ButtonOfSlot(*slotId)) ReplayReloadEffect(*button);
  if (ability) ability->ReduceCoolDownBySeconds(seconds);
}

void AbilityHelper::ActivateRandomAbilityOfAll() {
  const AbilityManagerData& config = *AbilityManagerData::Instance();
  const AbilityEntity* excluded[] = {config.bucketAbility.Get(),           config.mobDiscoveryAbility.Get(),
                                     config.pickaxeSharpenerAbility.Get(), config.reloadAbility.Get(),
                                     config.reloadShortAbility.Get(),      config.snowballAbility.Get(),
                                     config.theBeastMainAbility.Get()};
  std::vector<Ability*> pool;
  for (Ability* ability : AbilityController::Instance()->allAbilities) {
    if (!ability->IsUnlocked()) continue;
    bool skip = false;
    // Entities are compared by address, and a reference left unset in the config excludes nothing.
    for (const AbilityEntity* entity : excluded) skip = skip || (entity && entity == &ability->Entity());
    if (!skip) pool.push_back(ability);
  }
  if (pool.empty()) return;
  Ability& chosen = *Chance::Pick(pool);
  // The cooldown is cleared before the ability fires, so that it is ready at that moment.
  chosen.ResetCoolDown();
  chosen.SetCoolDown(0);
  chosen.ActivateAbility(true, false);
}

void AbilityHelper::RemoveCooldownAndActivateRandomAbility() {
  const AbilityEntity* beast = AbilityManagerData::Instance()->theBeastMainAbility.Get();
  std::vector<Ability*> pool;
  for (auto& [id, slot] : AbilityController::Instance()->abilitySaveData().abilitiesEquippedDictionary) {
    const AbilityEntity* entity = slot.AbilityEntityEquipped();
    // Empty slots and the beast's main ability stay out of the pool.
    if (!entity || entity == beast) continue;
    if (Ability* ability = slot.abilityEquipped.Get()) pool.push_back(ability);
  }
  if (pool.empty()) return;
  Ability& chosen = *Chance::Pick(pool);
  UIAbilityButton* target = nullptr;
  if (UIAbilityScreen* bar = UIAbilityScreen::Instance()) {
    for (auto& [id, button] : bar->abilityButtons) {
      // The pool keeps abilities and not slot ids, so the button is found by the ability it shows.
      if (button && button->currentAbility.Get() == &chosen) target = button.Get();
    }
  }
  chosen.ResetCoolDown();
  chosen.SetCoolDown(0);
  // Without a button the cooldown has been cleared, but nothing fires.
  if (!target) return;
  ReplayReloadEffect(*target);
  // Forced, and through the button, so it takes the path of a tap into
  // `AbilityController::ActivateAbility`.
  target->Activate(true);
}
