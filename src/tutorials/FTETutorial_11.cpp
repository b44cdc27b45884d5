/*
 * Runs the lesson on the pickaxe's fire. Waiting, it keeps the power meter nearly full until the
 * fire starts; the fire brings extra blocks, and its end leads to the tutorial chest, whose
 * opening completes the lesson. Update drives the first step and the meter, while the power
 * controller's event moves the states on. The fire's length and the bonus are set outside this
 * object, so completion and destruction both take them back.
 */
#include "tutorials/FTETutorial_11.h"

#include "engine/canvas/Canvas.h"
#include "engine/scene/GameObject.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"

namespace {

/// Every bar button off but the bag, the store and the settings.
constexpr int MENUS_BUT_BAG_AND_STORE = 92;
constexpr float FIRE_SECONDS = 10;
constexpr float EXTRA_BLOCKS = 3;
/// Waiting, the meter never shows less than this...
constexpr float LOWEST_FILL = 0.75f;
/// ...and is put back here when it does.
constexpr float REFILL = 0.85f;

}  // namespace

void FTETutorial_11::Start() {
  TutorialOverlay::Start();
  PickaxePowerController::PickaxePowerEvent += {this, &FTETutorial_11::OnPowerState};
  // In force before Init has decided whether the lesson runs at all, so a lesson that leaves at
  // once also relies on ClearOverrides.
  PickaxePowerController::FTEDurationOverride = true;
  PickaxePowerController::DurationOverride = FIRE_SECONDS;
}

void FTETutorial_11::OnDestroy() { ClearOverrides(); }

// Reached from both completion and destruction, so it has to bear being run twice. The flag alone
// is reset; DurationOverride keeps its value.
void FTETutorial_11::ClearOverrides() {
  PickaxePowerController::FTEDurationOverride = false;
  StatController::RemoveAllStatModifiersForOrigin(BonusOrigin);
}

void FTETutorial_11::Update() {
  if (state == TutState::Init) {
    Init();
    // Init may have ended the lesson; going on would still cut a cooldown short.
    if (Object().IsDoomed()) return;
  }
  KeepMeterReady();
  // The popup gone without an answer (the back key) still gives the chest.
  if (state == TutState::OnFireEnded && ChestOfferWentUnanswered()) OpenChestWithAbility();
}

void FTETutorial_11::Init() {
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  const TutorialManagerData* data = Tutorials();
  // One sign of progress is enough. Missing biome or tutorial data counts as no sign.
  const bool beyond = (biomes && TutorialController::ReachedBiome(biomes->desertBiome.Get())) ||
                      PrestigeController::Level() > 0 || AscensionController::Level() > 0 ||
                      (data && data->FTE7_cheststore.Get() && data->FTE7_cheststore->IsUnlocked());
  if (beyond) {
    // Too far on for it: marked done, with no successor.
    TutorialController::MarkTutorialComplete(Definition());
    KillTutorial();
    return;
  }
  if (LeaveIfComplete()) return;
  // Past the plains but short of the desert, the lesson completes in the normal way instead of
  // being killed.
  if (biomes && TutorialController::PastBiome(biomes->plainsBiome.Get())) {
    CompleteTutorial();
    return;
  }
  SetHudMask(MENUS_BUT_BAG_AND_STORE);
  if (SmokingText) {
    AlphaTweenCanvas(SmokingText.Get(), 1, 0.8);
    // The lesson can end within these five seconds, so the delay is tied to the message and holds
    // its own Ref.
    Ref<CanvasGroup> smoking = SmokingText;
    AfterDelayOutlivingTutorial({*smoking, [this, smoking] { AlphaTweenCanvas(smoking.Get(), 0, 0.8); }}, 5);
  }
  state = TutState::Wait;
}

// A cooldown is skipped in any state, but the refill belongs to Wait: a meter at 0.5 goes up to
// 0.85, one at 0.8 is left alone.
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
    AlphaTweenCanvas(OnFireText.Get(), 0, 0.8, 3.5);
    StatController::UpdatePlayerStat(Stat::BlockAdder, BonusOrigin, EXTRA_BLOCKS, true);
    LogFteStep("OnFire");
  } else if (powerState == PowerState::End && state == TutState::OnFire) {
    state = TutState::OnFireEnded;
    AlphaTweenCanvas(OnFireDoneText.Get(), 1, 0.5);
    ActionAfterDelay({this, &FTETutorial_11::OfferChest}, 1);
    // The bonus ends with the fire, not with the lesson.
    StatController::RemoveAllStatModifiersForOrigin(BonusOrigin);
    LogFteStep("OnFireEnd");
  }
}

void FTETutorial_11::OfferChest() {
  AlphaTweenCanvas(OnFireDoneText.Get(), 0, 0.5);
  if (!OfferTutorialChest({this, &FTETutorial_11::OpenChestWithAbility})) OpenChestWithAbility();
}

void FTETutorial_11::OpenChestWithAbility() {
  // Without an opened chest the state stays as it is, and Update can try again.
  if (OpenTutorialChest()) CompleteTutorial();
}

void FTETutorial_11::AddParts(TutorialParts::Overlay& parts) {
  SmokingText = parts.Message("SmokingText");
  OnFireText = parts.Message("OnFireText");
  OnFireDoneText = parts.Message("OnFireDoneText");
}
