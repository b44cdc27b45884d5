#include "tutorials/FTETutorial_11.h"

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/TutorialParts.h"
#include "tutorials/UIFTEFinger.h"
#include "tutorials/UITutorialManager.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"

namespace {

/// Every bar button off but the bag, the store and the settings.
constexpr int MENUS_BUT_BAG_AND_STORE = 92;
constexpr float FIRE_SECONDS = 10;
constexpr float EXTRA_BLOCKS = 3;
/// Waiting, the meter never shows less than this...
constexpr float LOWEST_FILL = 0.75f;
/// ...and is put back here when it does.
constexpr float REFILL = 0.85f;

const TutorialManagerData* Data() { return TutorialManagerData::Instance(); }
const TutorialEntity* Definition() { return Data() ? Data()->FTE11_fire.Get() : nullptr; }

}  // namespace

bool FTETutorial_11::CreateTutorial(bool force) {
  return UITutorialManager::IsAlive() && UITutorialManager::Instance()->ShowTutorial(TemplateName, force, false);
}

void FTETutorial_11::Start() {
  PickaxePowerController::PickaxePowerEvent -= {this, &FTETutorial_11::OnPowerState};
  PickaxePowerController::PickaxePowerEvent += {this, &FTETutorial_11::OnPowerState};
  PickaxePowerController::FTEDurationOverride = true;
  PickaxePowerController::DurationOverride = FIRE_SECONDS;
}

void FTETutorial_11::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &FTETutorial_11::OnPowerState};
  ClearOverrides();
}

void FTETutorial_11::ClearOverrides() {
  PickaxePowerController::FTEDurationOverride = false;
  StatController::RemoveAllStatModifiersForOrigin(BonusOrigin);
}

void FTETutorial_11::Update() {
  if (state == TutState::Init) {
    Init();
    if (Object().IsDoomed()) return;
  }
  KeepMeterReady();
  // The popup gone without an answer (the back key) still gives the chest.
  if (state == TutState::OnFireEnded && popupShown && !chestOpened &&
      !UIScreenManager::Instance()->ScreenExistsInStack(ChestPopup)) {
    OpenChestWithAbility();
  }
}

void FTETutorial_11::Init() {
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  const TutorialManagerData* data = Data();
  const bool beyond = (biomes && TutorialController::ReachedBiome(biomes->desertBiome.Get())) ||
                      PrestigeController::Level() > 0 || AscensionController::Level() > 0 ||
                      (data && data->FTE7_cheststore.Get() && data->FTE7_cheststore->IsUnlocked());
  if (beyond) {
    // Too far on for it: marked done, with no successor.
    TutorialController::MarkTutorialComplete(Definition());
    KillTutorial();
    return;
  }
  if (!TutorialController::IsTutorialEnabled(Definition())) {
    state = TutState::Wait;
    KillTutorial();
    return;
  }
  if (biomes && TutorialController::PastBiome(biomes->plainsBiome.Get())) {
    CompleteTutorial();
    return;
  }
  SetHudMask(MENUS_BUT_BAG_AND_STORE);
  if (SmokingText) {
    AlphaTweenCanvas(SmokingText.Get(), 1, 0.8);
    Ref<CanvasGroup> smoking = SmokingText;
    AfterDelayOutlivingTutorial({*smoking, [this, smoking] { AlphaTweenCanvas(smoking.Get(), 0, 0.8); }}, 5);
  }
  state = TutState::Wait;
}

void FTETutorial_11::KeepMeterReady() {
  using namespace PickaxePowerController;
  if (CurrentPowerState() == PowerState::Cooldown) SetState(PowerState::CooldownComplete);
  if (state == TutState::Wait && !IsActive() && PercentCompleteThreshold < LOWEST_FILL) {
    PercentCompleteThreshold = REFILL;
  }
}

void FTETutorial_11::OnPowerState(PowerState powerState) {
  // One fire only: later ones (taps reach the wall under the popup) change nothing here.
  if (powerState == PowerState::Active && state == TutState::Wait) {
    state = TutState::OnFire;
    AlphaTweenCanvas(OnFireText.Get(), 1, 0.8);
    AlphaTweenCanvas(SmokingText.Get(), 0, 0.5);
    TweenId unused = -1;
    AlphaTweenCanvas(OnFireText.Get(), 0, 0.8, unused, 3.5);
    StatController::UpdatePlayerStat(Stat::BlockAdder, BonusOrigin, EXTRA_BLOCKS, true);
    LogFteStep("OnFire");
  } else if (powerState == PowerState::End && state == TutState::OnFire) {
    state = TutState::OnFireEnded;
    AlphaTweenCanvas(OnFireDoneText.Get(), 1, 0.5);
    ActionAfterDelay({this, &FTETutorial_11::OfferChest}, 1);
    StatController::RemoveAllStatModifiersForOrigin(BonusOrigin);
    LogFteStep("OnFireEnd");
  }
}

void FTETutorial_11::OfferChest() {
  AlphaTweenCanvas(OnFireDoneText.Get(), 0, 0.5);
  if (!TutorialOverlay::ShowChestPopup("TUTORIAL/FTE_FIRSTCHEST_TITLE", "TUTORIAL/FTE_FIRSTCHEST_MSG",
                                       {this, &FTETutorial_11::OpenChestWithAbility})) {
    OpenChestWithAbility();
    return;
  }
  popupShown = true;
}

void FTETutorial_11::OpenChestWithAbility() {
  if (chestOpened) return;
  chestOpened = true;
  const ChestManagerData* chests = ChestManagerData::Instance();
  if (ChestEntity* chest = chests ? chests->tutorialChestEntity.Get() : nullptr) {
    ChestController::Instance()->StartChestOpen(chest, false, false, nullptr);
  }
  CompleteTutorial();
}

void FTETutorial_11::CompleteTutorial() {
  TutorialController::MarkTutorialComplete(Definition());
  ClearOverrides();
  if (Data()) CreateAfterDelay(Data()->FTE5_ability.Get(), 1);
  KillTutorial();
}

void FTETutorial_11::Build(GameObject& object) {
  GameObject& root = TutorialParts::Root(object);
  auto& tutorial = root.AddComponent<FTETutorial_11>();
  tutorial.parent = RectOf(root);
  GameObject& column = TutorialParts::MessageColumn(root);
  tutorial.SmokingText = TutorialParts::Message(column, "SmokingText", "TUTORIAL/FTE11_SMOKING", true);
  tutorial.OnFireText = TutorialParts::Message(column, "OnFireText", "TUTORIAL/FTE11_ON_FIRE", true);
  tutorial.OnFireDoneText = TutorialParts::Message(column, "OnFireDoneText", "TUTORIAL/FTE11_FIRE_DONE");
  tutorial.finger = UIFTEFinger::Build(root);
}
