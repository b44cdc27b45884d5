/*
 * Keeps one status effect object alive across firings and lets its bonus grow. A firing takes the
 * object an earlier one left, or makes one from the entity's template, then raises its value by
 * the level's step and refreshes it. The running bonus is stored on that object alone, so once the
 * object is gone the reference is empty and the growth begins again.
 */
#include "abilities/kinds/StatusEffectStrength.h"

#include <algorithm>

#include "abilities/status/StatusEffect.h"
#include "engine/audio/Sounds.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "presentation/particles/Emitters.h"

bool StatusEffectStrengthAbility::ActivateAbility(bool force, bool fromAutoCast) {
  if (!Ability::ActivateAbility(force, fromAutoCast)) return false;
  bool fresh = false;
  if (!StatusEffectForAbility) {
    const std::shared_ptr<ObjectTemplate> look = Entity().abilityEffectPrefab.Get();
    // Without its template the firing is spent: the ability cools down and nothing else comes of it.
    GameObject* made = look ? look->Instantiate() : nullptr;
    auto* effect = made ? made->GetComponent<StatusEffect>() : nullptr;
    if (!effect) return false;
    StatusEffectForAbility = *effect;
    fresh = true;
  }
  const float step = GetStatusEffectForStat(AbilityStatType::StatusEffectAdder);
  const float most = GetStatusEffectForStat(AbilityStatType::MaxStatusEffectAdder);
  StatusEffect& effect = *StatusEffectForAbility;
  effect.abilityEntity = &Entity();
  // Worked out again at every firing, so a cooldown that has changed since the last one counts: 30
  // seconds give 60.
  effect.Duration = 2.0f * static_cast<float>(CoolDown());
  effect.StatToModify = StatToModify;
  Sounds::Play("strength_aura");
  // A new object counts from 0, whatever value its template carries. With a step of 5 and a
  // maximum of 12, firings in a row give 5, 10 and 12.
  const float from = fresh ? 0 : effect.StatIncrementValue;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow.
  effect.StatIncrementValue = std::clamp(from + step, 0.0f, std::max(most, 0.0f));
  effect.RefreshStatusEffect();
  return true;
}

float StatusEffectStrengthAbility::GetStatusEffectForStat(AbilityStatType type) const {
  return GetAbilityStatTypeValue(type);
}

void StatusEffectStrengthAbility::Build(GameObject& root) {
  root.AddComponent<StatusEffect>();
  auto& embers = Emitters::AddQuiet(root, "Embers", Vec3(0, 0.6f, -1.2f), Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(embers, {.rate = 16,
                              .lifetime = {1.2f, 2.0f},
                              .speed = {0.3f, 0.8f},
                              .size = {0.1f, 0.22f},
                              .radius = 1.8f,
                              .spread = 40,
                              .colorMin = Color::Hex(0xd9822b),
                              .colorMax = Color::Hex(0xffc27a),
                              .gravity = -0.08f});
  embers.SetPlayOnStart(true);
}
