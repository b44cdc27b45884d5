/*
 * Keeps at most one effect object alive to match the current biome. Each biome change calls
 * Refresh, which looks up the biome's template, destroys the previous effect and instantiates the
 * new one. RegisterTemplates has to run before that, or there is no template to instantiate.
 */
#include "mining/biomes/special/SpecialBiomeEffects.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/special/ChronosLairEffect.h"
#include "mining/biomes/special/GasController.h"
#include "mining/biomes/special/SunEffect.h"
#include "mining/biomes/special/VoidEffect.h"

const char* SpecialBiomeEffects::EffectTemplate(const BiomeData* biome) {
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  // With `biome` known not to be null, a biome reference left unset below cannot match it.
  if (!biomes || !biome) return nullptr;
  if (biome == biomes->sunBiome.Get()) return SunEffect::TEMPLATE;
  if (biome == biomes->theVoidBiome.Get()) return VoidEffect::TEMPLATE;
  if (biome == biomes->chronosLair.Get()) return ChronosLairEffect::TEMPLATE;
  return nullptr;
}

void SpecialBiomeEffects::Start() {
  if (BiomeController::IsAlive()) BiomeController::Instance()->BiomeChange += {this, &SpecialBiomeEffects::Refresh};
  // The biome may already be set by now, and its change event would not come again.
  Refresh();
}

void SpecialBiomeEffects::Refresh() {
  const Biome* biome = BiomeController::CurrentBiome();
  const BiomeData* now = biome ? biome->biomeLocation : nullptr;
  // Nothing to do when the biome is the same and its effect is up, or when it has none. If the
  // effect is missing though the biome has one, the code goes on and makes it.
  if (now == shownFor && (current || !EffectTemplate(now))) return;
  shownFor = now;
  if (current) Destroy(*current);
  // Cleared at once, so a biome without an effect does not keep a reference to the destroyed one.
  current = {};
  const char* path = EffectTemplate(now);
  if (!path) return;
  if (GameObject* made = Resources::Instantiate(path)) current = *made;
}

void SpecialBiomeEffects::OnDestroy() {
  if (!World::Get().IsQuitting() && current) Destroy(*current);
}

void SpecialBiomeEffects::RegisterTemplates() {
  RegisterSunTemplates();
  Resources::RegisterTemplate(VoidEffect::TEMPLATE, VoidEffect::Build);
  Resources::RegisterTemplate(ChronosLairEffect::TEMPLATE, ChronosLairEffect::Build);
  GasControllerData::Register();
}
