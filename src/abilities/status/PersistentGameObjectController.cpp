/*
 * Matches the objects in the scene to the status effects that are running. Start sets up a
 * repeating timer, and at each tick the configured effects are gone through: an active one without
 * an object gets one from its template, an ended one loses its object. The map from effect id to
 * object is the only record, and its references may have gone empty in the meantime.
 */
#include "abilities/status/PersistentGameObjectController.h"

#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectController.h"
#include "abilities/status/StatusEffectManagerData.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "foundation/TimerController.h"
#include "presentation/particles/Emitters.h"

namespace {

/// Gold motes rising slowly over the wall while the boss's boost pays.
void BuildBossBoost(GameObject& root) {
  root.GetTransform().SetPosition({0, -5, -1});
  auto& motes = root.AddComponent<ParticleEmitter>();
  motes.SetSharedMaterial(Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(motes, {.rate = 5,
                             .lifetime = {5, 7},
                             .speed = {1.2f, 2},
                             .size = {0.25f, 0.5f},
                             .radius = 3,
                             .spread = 15,
                             .colorMin = Color::Hex(0xffc83d),
                             .colorMax = Color::Hex(0xfff0b0),
                             .world = false,
                             .fades = false});
  ParticleSettings& settings = motes.System().settings;
  // At 5 motes a second living up to 7 seconds, about 35 are alive at once, so this limit leaves
  // room.
  settings.maxParticles = 60;
  // The glows fade in as well as out.
  settings.colorOverLifetime.keys = {{0, Color::Clear}, {0.2f, Color::White}, {1, Color::Clear}};
}

}  // namespace

void PersistentGameObjectController::RegisterTemplates() {
  Resources::RegisterTemplate(BOSS_BOOST_TEMPLATE, &BuildBossBoost);
}

void PersistentGameObjectController::Start() {
  TimerController::AddStartTimer(TIMER_NAME, 0, 1, true, {this, &PersistentGameObjectController::Tick});
}

GameObject* PersistentGameObjectController::Shown(const StatusEffectEntity& effect) const {
  const auto found = statusGameObjectDictionary.find(effect.id);
  // An entry whose object has been destroyed elsewhere also gives null.
  return found == statusGameObjectDictionary.end() ? nullptr : found->second.Get();
}

void PersistentGameObjectController::Tick() {
  const StatusEffectManagerData* config = StatusEffectManagerData::Instance();
  // With either missing the tick changes nothing, and looks already in the scene stay.
  if (!config || !StatusEffectController::IsAlive()) return;
  const StatusEffectController& effects = *StatusEffectController::Instance();
  for (const auto& ref : config->allStatusEffectEntities) {
    StatusEffectEntity* effect = ref.Get();
    if (!effect) continue;
    const auto found = statusGameObjectDictionary.find(effect->id);
    // An entry alone is not enough, its object must still exist. If the object was lost while the
    // effect runs, this tick makes another.
    const bool shown = found != statusGameObjectDictionary.end() && found->second;
    if (effects.IsStatusEffectActive(*effect)) {
      if (shown) continue;
      const std::shared_ptr<ObjectTemplate> look = effect->statusPrefab.Get();
      // Many effects may have no look; they are simply asked again at the next tick.
      if (!look) continue;
      // Adds the entry or replaces one whose object is gone. When nothing could be made the map
      // stays as it was, and the next tick tries again.
      if (GameObject* made = look->Instantiate()) statusGameObjectDictionary[effect->id] = *made;
    } else if (shown) {
      Destroy(*found->second);
      // Comes after the destroy, which still needs the iterator. Erasing is harmless to the loop,
      // as that walks the configured list and not this map.
      statusGameObjectDictionary.erase(found);
    }
  }
}
