/*
 * Shows or hides features by the player's progress, the running season or the save. The prestige
 * and season gates subscribe to controllers, check again at each event and unsubscribe on
 * destruction while the controller still lives. The skill gate and the settings row listen to
 * nothing here and act only when called. The prestige and skill gates just raise events with their
 * own object, whereas the season gate and the row switch objects themselves.
 */
#include "ui/gates/UIFeatureGates.h"

#include "engine/host/Application.h"
#include "engine/scene/GameObject.h"
#include "events/EventController.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "progression/skills/SkillController.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"
#include "ui/UITabbedWindow.h"
#include "ui/hud/UIHUDController.h"

void UIPrestigeGate::Start() { StartRoutine(SubscribeNextFrame()); }

Routine UIPrestigeGate::SubscribeNextFrame() {
  // The biome controller is made by the game's start, which may come after this screen.
  co_await Wait::NextFrame();
  auto biomes = BiomeController::Instance();
  // Removing before adding keeps a single subscription should this run again; the season gate's
  // subscriptions follow the same pattern.
  biomes->BiomeChange -= {this, &UIPrestigeGate::CheckGate};
  biomes->BiomeChange += {this, &UIPrestigeGate::CheckGate};
}

void UIPrestigeGate::OnDestroy() {
  if (BiomeController::IsAlive()) BiomeController::Instance()->BiomeChange -= {this, &UIPrestigeGate::CheckGate};
}

void UIPrestigeGate::CheckGate() {
  // With the gate at 3, level 2 without an ascension is locked, while level 0 after one ascension
  // is not. The lock only rules out showWhenUnlocked: the biome and cost conditions can still open
  // a locked feature.
  const bool locked = PrestigeController::Level() < prestigeLevelGate && AscensionController::Level() < 1;
  auto prestige = PrestigeController::Instance();
  const bool biomeReady = prestige->CanPrestigeBiomeRequirement();
  const bool affordable = prestige->CanPrestigeWithPicksCost();
  const bool open =
      (!locked && showWhenUnlocked) || (biomeReady && showOnAvailable) || (affordable && showWhenPrestigePossible);
  (open ? OnPrestigeEnable : OnPrestigeDisable)(Object());
}

void UISeasonGate::Start() {
  if (!targetGameObject) targetGameObject = Object();
  targetGameObject->SetActive(false);
  SetupEventSubs();
  CheckGate();
  // Set last: an OnEnable that comes before Start must not check, as the target may not be chosen
  // yet.
  hasInit = true;
}

void UISeasonGate::OnEnable() {
  if (hasInit) CheckGate();
}

void UISeasonGate::SetupEventSubs() {
  if (const Ref<EventController> events = EventController::Instance()) {
    events->OnSpecialEventUpdate -= {this, &UISeasonGate::CheckGate};
    events->OnSpecialEventUpdate += {this, &UISeasonGate::CheckGate};
  }
  if (const Ref<TutorialController> tutorials = TutorialController::Instance()) {
    tutorials->OnTutorialStateChange -= {this, &UISeasonGate::CheckGate};
    tutorials->OnTutorialStateChange += {this, &UISeasonGate::CheckGate};
  }
  if (const Ref<BiomeController> biomes = BiomeController::Instance()) {
    biomes->BiomeChange -= {this, &UISeasonGate::CheckGate};
    biomes->BiomeChange += {this, &UISeasonGate::CheckGate};
  }
  CheckGate();
}

void UISeasonGate::OnDestroy() {
  if (EventController::IsAlive()) EventController::Instance()->OnSpecialEventUpdate -= {this, &UISeasonGate::CheckGate};
  if (TutorialController::IsAlive()) {
    TutorialController::Instance()->OnTutorialStateChange -= {this, &UISeasonGate::CheckGate};
  }
  if (BiomeController::IsAlive()) BiomeController::Instance()->BiomeChange -= {this, &UISeasonGate::CheckGate};
}

bool UISeasonGate::SeasonOpen() const {
  const SeasonEntity* active = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  if (activeInAnySeason) return active != nullptr;
  // The secondary season is compared only when given; otherwise a null one would match whenever no
  // season runs.
  return active == activeDuringSeasonEntity || (secondaryActiveSeasonEntity && active == secondaryActiveSeasonEntity);
}

void UISeasonGate::CheckGate() {
  // Hidden at the start of every check and shown again at the end only for an open target while
  // offline, so a notice from an earlier check can't linger.
  if (noNetworkGameObject) noNetworkGameObject->SetActive(false);
  bool season = SeasonOpen();
  if (checkFurance && !TutorialController::FurnaceEnabled()) {
    // The furnace opens with the tutorials as the player travels, so the gate looks again at each new biome.
    if (const Ref<BiomeController> biomes = BiomeController::Instance()) {
      biomes->BiomeChange -= {this, &UISeasonGate::CheckGate};
      biomes->BiomeChange += {this, &UISeasonGate::CheckGate};
    }
    season = false;
  }
  open = season && TutorialController::ShouldOpenNormalChests();
  if (targetGameObject && targetGameObject->ActiveSelf() != open) targetGameObject->SetActive(open);
  if (Application::IsOffline() && open && noNetworkGameObject) noNetworkGameObject->SetActive(true);
}

void UISkillGate::CheckGate() {
  if (skillEntityToGateOn && SkillController::IsSkillUnlocked(*skillEntityToGateOn)) {
    OnSkillUnlocked(Object());
    return;
  }
  OnSkillLocked(Object());
  // LastIndex is compared so that a player on another tab isn't moved.
  if (TabWindow && TabWindow->LastIndex() == TabIndexToCheck) TabWindow->ShowTabIndex(0);
}

void DivergingPPSItemGate::Activate() {
  UISettingsItem::Activate();
  RefreshState();
}

void DivergingPPSItemGate::RefreshState() {
  UISettingsItem::RefreshState();
  // Without a save the row keeps its present visibility and look.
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
    // Switching on takes the first unlocked state, so an earlier choice of another one isn't
    // restored; with none unlocked the selection stays None.
    save.ruduDozeStateSelected = save.rududozeStatesUnlocked.front();
  }
  if (UIHUDController::Instance && UIHUDController::Instance->playerHighlight) {
    UIHUDController::Instance->playerHighlight->UpdateShieldState();
  }
  RefreshState();
}
