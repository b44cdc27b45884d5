#include "ui/gates/UIFeatureGates.h"

#include "engine/scene/GameObject.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "progression/skills/SkillController.h"
#include "save/SaveData.h"
#include "ui/UITabbedWindow.h"
#include "ui/hud/UIHUDController.h"

void UIPrestigeGate::Start() { StartRoutine(SubscribeNextFrame()); }

Routine UIPrestigeGate::SubscribeNextFrame() {
  // The biome controller is made by the game's start, which may come after this screen.
  co_await Wait::NextFrame();
  auto biomes = BiomeController::Instance();
  biomes->BiomeChange -= {this, &UIPrestigeGate::CheckGate};
  biomes->BiomeChange += {this, &UIPrestigeGate::CheckGate};
}

void UIPrestigeGate::OnDestroy() {
  if (BiomeController::IsAlive()) BiomeController::Instance()->BiomeChange -= {this, &UIPrestigeGate::CheckGate};
}

void UIPrestigeGate::CheckGate() {
  const bool locked = PrestigeController::Level() < prestigeLevelGate && AscensionController::Level() < 1;
  auto prestige = PrestigeController::Instance();
  const bool biomeReady = prestige->CanPrestigeBiomeRequirement();
  const bool affordable = prestige->CanPrestigeWithPicksCost();
  const bool open =
      (!locked && showWhenUnlocked) || (biomeReady && showOnAvailable) || (affordable && showWhenPrestigePossible);
  (open ? OnPrestigeEnable : OnPrestigeDisable)(Object());
}

void UISkillGate::CheckGate() {
  if (skillEntityToGateOn && SkillController::IsSkillUnlocked(*skillEntityToGateOn)) {
    OnSkillUnlocked(Object());
    return;
  }
  OnSkillLocked(Object());
  if (TabWindow && TabWindow->LastIndex() == TabIndexToCheck) TabWindow->ShowTabIndex(0);
}

void DivergingPPSItemGate::Activate() {
  UISettingsItem::Activate();
  RefreshState();
}

void DivergingPPSItemGate::RefreshState() {
  UISettingsItem::RefreshState();
  if (!SaveData::HasInstance()) return;
  const SaveData& save = SaveData::Instance();
  const bool shown = !save.rududozeStatesUnlocked.empty();
  if (Object().ActiveSelf() != shown) Object().SetActive(shown);
  if (!shown) return;
  if (save.ruduDozeStateSelected != RududozeState::None) {
    OffEvent();
  } else {
    OnEvent();
  }
}

void DivergingPPSItemGate::WhenToggle() {
  if (!SaveData::HasInstance()) return;
  SaveData& save = SaveData::Instance();
  if (save.ruduDozeStateSelected != RududozeState::None) {
    save.ruduDozeStateSelected = RududozeState::None;
  } else if (!save.rududozeStatesUnlocked.empty()) {
    save.ruduDozeStateSelected = save.rududozeStatesUnlocked.front();
  }
  if (UIHUDController::Instance && UIHUDController::Instance->playerHighlight) {
    UIHUDController::Instance->playerHighlight->UpdateShieldState();
  }
  RefreshState();
}
