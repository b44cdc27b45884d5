#include "progression/ProgressionFeature.h"

#include "progression/ascension/ui/UIAscensionPanel.h"
#include "progression/prestige/ui/UIPrestigePanel.h"
#include "progression/skills/ui/UISkillsPanel.h"
#include "ui/ScreenTemplates.h"

namespace {

constexpr size_t SKILLS_TAB = 1;
constexpr size_t PRESTIGE_TAB = 2;
constexpr size_t ASCENSION_TAB = 3;

}  // namespace

void RegisterProgressionTemplates() {
  RegisterTabContent("PlayerEquipMenu", SKILLS_TAB, BuildSkillsPanel);
  RegisterTabContent("BiomeScreen", PRESTIGE_TAB, BuildPrestigePanel);
  RegisterTabContent("BiomeScreen", ASCENSION_TAB, BuildAscensionPanel);
}
