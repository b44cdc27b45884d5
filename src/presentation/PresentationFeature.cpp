/*
 * Gathers the effects' separate registration functions into one call. Code that spawns one of
 * these templates by its path depends on this having run before, since nothing here registers on
 * demand.
 */
#include "presentation/PresentationFeature.h"

#include "mining/biomes/special/SpecialBiomeEffects.h"
#include "presentation/biomes/FlowerBursts.h"
#include "presentation/biomes/GasCloud.h"
#include "presentation/camera/FrostEffect.h"
#include "presentation/particles/ExplodeBlocks.h"
#include "presentation/particles/PaintSplatter.h"
#include "presentation/potions/Potion.h"

void RegisterPresentationTemplates() {
  PotionEffects::Register();
  RegisterGasClouds();
  FlowerBursts::Register();
  SpecialBiomeEffects::RegisterTemplates();
  RegisterPaintSplatterTemplate();
  FrostEffect::RegisterTemplate();
  RegisterExplodeBlocks();
}
