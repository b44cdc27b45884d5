#include "abilities/AbilityFeature.h"
#include "abilities/status/PersistentGameObjectController.h"

#include "abilities/kinds/Drill.h"
#include "abilities/kinds/EnchantSpell.h"
#include "abilities/kinds/FrostAura.h"
#include "abilities/kinds/TNT.h"
#include "abilities/kinds/Teleport.h"
#include "abilities/ui/UIAbilityButtonv3.h"
#include "abilities/ui/UIAbilityInfoPopup.h"
#include "abilities/ui/UIAbilityScreen.h"
#include "abilities/ui/UIAbilityShardsPopup.h"
#include "abilities/ui/UIAbilityTab.h"
#include "abilities/ui/UIStatusEffectController.h"
#include "engine/scene/Resources.h"
#include "ui/ScreenTemplates.h"

void RegisterAbilityTemplates() {
  Resources::RegisterTemplate(Drill::TEMPLATE, &DrillObject::Build);
  Resources::RegisterTemplate(TNTAbility::TEMPLATE, &TNTBlock::Build);
  Resources::RegisterTemplate(FrostAuraAbility::TEMPLATE, &FrostAuraAbility::Build);
  Resources::RegisterTemplate(EnchantSpellInit::TEMPLATE, &EnchantSpellInit::Build);
  Resources::RegisterTemplate(TeleportEffect::TEMPLATE, &TeleportEffect::Build);
  Resources::RegisterTemplate(EnchantSpellInit::SPARKLE_TEMPLATE, &EnchantSpellInit::BuildSparkle);
  Resources::RegisterTemplate(UIAbilityScreen::BUTTON_TEMPLATE, &UIAbilityScreen::BuildButton);
  Resources::RegisterTemplate(UIAbilityTab::BUTTON_TEMPLATE, &UIAbilityButtonv3::Build);
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + UIAbilityInfoPopup::ScreenName,
                              &UIAbilityInfoPopup::Build);
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + UIAbilityShardsPopup::ScreenName,
                              &UIAbilityShardsPopup::Build);
  Resources::RegisterTemplate(UIStatusEffectLine::TEMPLATE, &UIStatusEffectLine::Build);
  PersistentGameObjectController::RegisterTemplates();
  RegisterTabContent("PlayerEquipMenu", 0, &UIAbilityTab::Build);
}
