/*
 * Connects the names under which ability effects, screens and widgets are requested with the
 * functions that build them. One function makes all the registrations, and it passes only function
 * addresses, so no object is built by these lines themselves. Names come mostly from constants of
 * the ability and screen classes, which keeps the string in one place.
 */
#include "abilities/AbilityFeature.h"

#include "abilities/kinds/Beast.h"
#include "abilities/kinds/BlockDiscovery.h"
#include "abilities/kinds/Bucket.h"
#include "abilities/kinds/Drill.h"
#include "abilities/kinds/EnchantSpell.h"
#include "abilities/kinds/FrostAura.h"
#include "abilities/kinds/HotPotato.h"
#include "abilities/kinds/MagicAnvil.h"
#include "abilities/kinds/MobAbilities.h"
#include "abilities/kinds/StatusEffectStrength.h"
#include "abilities/kinds/TNT.h"
#include "abilities/kinds/Teleport.h"
#include "abilities/status/PersistentGameObjectController.h"
#include "abilities/ui/UIAbilityButtonv3.h"
#include "abilities/ui/UIAbilityInfoPopup.h"
#include "abilities/ui/UIAbilityScreen.h"
#include "abilities/ui/UIAbilityShardsPopup.h"
#include "abilities/ui/UIAbilityTab.h"
#include "abilities/ui/UIBlockDiscoveryPopup.h"
#include "abilities/ui/UIStatusEffectController.h"
#include "engine/scene/Resources.h"
#include "ui/ScreenTemplates.h"

// Has to run before the first of these names is looked up. A new template needs its own line here,
// unless its class registers itself as `PersistentGameObjectController` does.
void RegisterAbilityTemplates() {
  // The class that holds the name need not be the one that builds: here `Drill` names the template
  // and `DrillObject` makes it.
  Resources::RegisterTemplate(Drill::TEMPLATE, &DrillObject::Build);
  Resources::RegisterTemplate(TNTAbility::TEMPLATE, &TNTBlock::Build);
  Resources::RegisterTemplate(FrostAuraAbility::TEMPLATE, &FrostAuraAbility::Build);
  Resources::RegisterTemplate(StatusEffectStrengthAbility::TEMPLATE, &StatusEffectStrengthAbility::Build);
  // Three names lead to `ExpandingObject`, each with its own builder, so the name chosen decides
  // which variant appears.
  Resources::RegisterTemplate(ExpandingExplosionAbility::TEMPLATE, &ExpandingObject::Build);
  Resources::RegisterTemplate(ExpandingObject::PREPPED_TEMPLATE, &ExpandingObject::BuildPrepped);
  Resources::RegisterTemplate(ExpandingObject::STEAM_TEMPLATE, &ExpandingObject::BuildSteam);
  Resources::RegisterTemplate(PotatoPrepped::EXPLOSION_TEMPLATE, &PotatoPrepped::BuildExplosion);
  Resources::RegisterTemplate(BucketAbility::LIQUID_TEMPLATE, &BucketAbility::BuildLiquid);
  Resources::RegisterTemplate(BucketAbility::POOL_TEMPLATE, &BucketAbility::BuildPool);
  Resources::RegisterTemplate(EnchantSpellInit::TEMPLATE, &EnchantSpellInit::Build);
  Resources::RegisterTemplate(TeleportEffect::TEMPLATE, &TeleportEffect::Build);
  // The beast has two templates: the part name builds the secondary ability and the main name the
  // primary one.
  Resources::RegisterTemplate(BeastAbility::PART_TEMPLATE, &TheBeastSecondaryAbility::Build);
  Resources::RegisterTemplate(BeastAbility::MAIN_TEMPLATE, &TheBeastPrimaryAbility::Build);
  Resources::RegisterTemplate(EnchantSpellInit::SPARKLE_TEMPLATE, &EnchantSpellInit::BuildSparkle);
  Resources::RegisterTemplate(SnowballAbility::TEMPLATE, &SnowballObject::Build);
  Resources::RegisterTemplate(LightningStrikeAbility::TEMPLATE, &MagicalAnvilEffect::Build);
  // Screens are registered under `PREFAB_LOCATION` followed by the screen's name, so the bare name
  // alone is not the registered key.
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + LightningStrikeAbility::CONFIRM_SCREEN,
                              &LightningStrikeAbility::BuildConfirmPopup);
  Resources::RegisterTemplate(BlockDiscoveryAbility::SMOKE_TEMPLATE, &BlockDiscoveryAbility::BuildSmoke);
  Resources::RegisterTemplate(UIBlockDiscoveryWidget::TEMPLATE, &UIBlockDiscoveryWidget::Build);
  Resources::RegisterTemplate(UIConfetti::TEMPLATE, &UIConfetti::Build);
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + UIBlockDiscoveryPopup::ScreenName,
                              &UIBlockDiscoveryPopup::Build);
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + UIBlockRoullettePopup::ScreenName,
                              &UIBlockRoullettePopup::Build);
  // Both classes have a constant called `BUTTON_TEMPLATE`, but each is tied to a different
  // builder, so the two are not interchangeable.
  Resources::RegisterTemplate(UIAbilityScreen::BUTTON_TEMPLATE, &UIAbilityScreen::BuildButton);
  Resources::RegisterTemplate(UIAbilityTab::BUTTON_TEMPLATE, &UIAbilityButtonv3::Build);
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + UIAbilityInfoPopup::ScreenName,
                              &UIAbilityInfoPopup::Build);
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + UIAbilityShardsPopup::ScreenName,
                              &UIAbilityShardsPopup::Build);
  Resources::RegisterTemplate(UIStatusEffectLine::TEMPLATE, &UIStatusEffectLine::Build);
  // The names and builders of these templates are kept by the controller itself.
  PersistentGameObjectController::RegisterTemplates();
  // Tab content goes through its own registration, keyed by the menu's name instead of a template
  // name, so the string must match the one the menu uses.
  RegisterTabContent("PlayerEquipMenu", 0, &UIAbilityTab::Build);
}
