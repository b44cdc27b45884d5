/*
 * Registers the builders for the progression screens, so that the interface can make them by name.
 * Panels that live inside a larger screen are registered by that screen's name and a tab index,
 * while modals, full screens and the ascension scene go in as templates of their own.
 */
#include "progression/ProgressionFeature.h"

#include "engine/scene/Resources.h"
#include "progression/achievements/ui/UIAchievementsScreen.h"
#include "progression/artifacts/ui/UIArtifactTab.h"
#include "progression/ascension/AscensionCutScene.h"
#include "progression/ascension/ui/UIAscensionPanel.h"
#include "progression/prestige/ui/UIPrestigePanel.h"
#include "progression/prestige/ui/UIPrestigeResultScreen.h"
#include "progression/skills/ui/UISkillsPanel.h"
#include "progression/trophies/TrophyController.h"
#include "progression/trophies/ui/UIStatisticsPanel.h"
#include "progression/trophies/ui/UITrophyModal.h"
#include "ui/ScreenTemplates.h"
#include "ui/UIScreenManager.h"

namespace {

// Each index counts within its own screen, so equal values here do not clash.
constexpr size_t SKILLS_TAB = 1;
constexpr size_t ARTIFACTS_TAB = 2;
constexpr size_t PRESTIGE_TAB = 2;
constexpr size_t ASCENSION_TAB = 3;
constexpr size_t STATISTICS_TAB = 1;

}  // namespace

void RegisterProgressionTemplates() {
  RegisterTabContent("PlayerEquipMenu", SKILLS_TAB, BuildSkillsPanel);
  RegisterTabContent("PlayerEquipMenu", ARTIFACTS_TAB, BuildArtifactTab);
  RegisterTabContent("BiomeScreen", PRESTIGE_TAB, BuildPrestigePanel);
  RegisterTabContent("BiomeScreen", ASCENSION_TAB, [](GameObject& panel) {
    BuildAscensionPanel(panel);
    // The gate works on the panel just built and must get the same index it is registered under.
    GateAscensionTab(panel, static_cast<int>(ASCENSION_TAB));
  });
  RegisterTabContent("SocialScreen", STATISTICS_TAB, BuildStatisticsPanel);
  // The location prefix and the screen's name together form the template's key.
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + TrophyController::WinModal, BuildTrophyModal);
  RegisterAchievementsScreenTemplate();
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + UIPrestigeResultScreen::ScreenName,
                              BuildPrestigeResultScreen);
  Resources::RegisterTemplate(AscensionCutScene::HEAVENS_TEMPLATE, BuildAscensionHeavens);
}
