#include "abilities/AbilityFeature.h"

#include "abilities/kinds/Drill.h"
#include "abilities/ui/UIAbilityScreen.h"
#include "engine/scene/Resources.h"

void RegisterAbilityTemplates() {
  Resources::RegisterTemplate(Drill::TEMPLATE, &DrillObject::Build);
  Resources::RegisterTemplate(UIAbilityScreen::ButtonTemplate, &UIAbilityScreen::BuildButton);
}
