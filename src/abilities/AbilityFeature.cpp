#include "abilities/AbilityFeature.h"

#include "abilities/kinds/Drill.h"
#include "engine/scene/Resources.h"

void RegisterAbilityTemplates() { Resources::RegisterTemplate(Drill::TEMPLATE, &DrillObject::Build); }
