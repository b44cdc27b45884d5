#include "presentation/PresentationFeature.h"

#include "presentation/potions/Potion.h"

void RegisterPresentationTemplates() { PotionEffects::Register(); }
