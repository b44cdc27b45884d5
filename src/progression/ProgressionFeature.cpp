#include "progression/ProgressionFeature.h"

#include "progression/prestige/ui/UIPrestigePanel.h"
#include "ui/ScreenTemplates.h"

namespace {

constexpr size_t PRESTIGE_TAB = 2;

}  // namespace

void RegisterProgressionTemplates() { RegisterTabContent("BiomeScreen", PRESTIGE_TAB, BuildPrestigePanel); }
