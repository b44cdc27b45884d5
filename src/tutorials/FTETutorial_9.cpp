/*
 * Gives a player who has got as far as the cave one free gift of runics, through the store. Update
 * moves the steps on by polling each frame: it waits for the cave, leads the finger to the runic
 * counter, and once the store is up shows its free button and starts the routine that points
 * there. ScreenClick then hands out the gift and completes the tutorial. If the store closes
 * before that click, Update goes back to the counter. The saved tutorialRunicClaimed flag keeps
 * the gift to one.
 */
#include "tutorials/FTETutorial_9.h"

#include "economy/currencies/PremiumCurrencies.h"
#include "economy/store/ui/UIStoreScreen.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/scene/GameObject.h"
#include "foundation/ResourceManager.h"
#include "game/GameBalance.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "online/cloudsave/PFCloudSave.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/particles/ParticleSystems.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"
#include "services/backend/Backend.h"
#include "tutorials/TutorialController.h"
#include "tutorials/UIFTEFinger.h"
#include "ui/UIScreenManager.h"
#include "ui/kit/Parts.h"
#include "ui/legacy/GUI_imagePulse.h"

namespace {

// A prestige or ascension level of 1 counts as having reached the cave, even when the top biome is
// short of it.
bool ReachedTheCave() {
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  return (biomes && TutorialController::ReachedBiome(biomes->caveBiome.Get())) || PrestigeController::Level() >= 1 ||
         AscensionController::Level() >= 1;
}

}  // namespace

// Callers dereference UIStoreScreen::Instance() only after this returned true. An instance alone
// is not enough: it must not be doomed and its screen must be in the stack.
bool FTETutorial_9::StoreIsUp() {
  UIStoreScreen* store = UIStoreScreen::Instance();
  return store && !store->Object().IsDoomed() && UIScreenManager::Instance()->GetActiveScreenInStack(StoreScreen);
}

void FTETutorial_9::Update() {
  switch (state) {
    case TutState::Init:
      if (LeaveIfComplete()) return;
      state = TutState::WaitForCave;
      break;
    case TutState::WaitForCave:
      if (!ReachedTheCave()) break;
      SlideInAt("runic");
      AlphaTweenCanvas(Text.Get(), 1, 0.5);
      state = TutState::WaitForRunicStoreOpen;
      break;
    case TutState::WaitForRunicStoreOpen: {
      if (!StepEnded() || !StoreIsUp()) break;
      UIStoreScreen& store = *UIStoreScreen::Instance();
      // Without the button the state stays as it is, so the next frame tries again.
      if (!store.FreeRunicButton) break;
      store.FreeRunicButton->Object().SetActive(true);
      state = TutState::WaitForRunicPurchase;
      StartRoutine(PointAtGiftAtEndOfFrame());
      break;
    }
    case TutState::WaitForRunicPurchase:
      if (SaveData::Instance().tutorialRunicClaimed) {
        CompleteTutorial();
      } else if (!StoreIsUp()) {
        // The store went (the back key) under the blocker: lift it and lead back to the store.
        if (screenBlocker) screenBlocker->SetActive(false);
        SlideInAt("runic");
        state = TutState::WaitForRunicStoreOpen;
      }
      break;
    default:
      break;
  }
}

Routine FTETutorial_9::PointAtGiftAtEndOfFrame() {
  co_await Wait::EndOfFrame();
  // The store may have closed, or the step moved on, while the routine waited for the end of the
  // frame, so both are asked again before the blocker goes up.
  if (state != TutState::WaitForRunicPurchase || !StoreIsUp()) co_return;
  Object().SetAsLastSibling();
  if (UIStoreScreen::Instance()->FreeRunicButton)
    finger->ActivateAt(UIStoreScreen::Instance()->FreeRunicButton->Object(), FingerAnimation::FadeIn);
  if (screenBlocker) screenBlocker->SetActive(true);
}

void FTETutorial_9::ScreenClick() {
  if (state != TutState::WaitForRunicPurchase || !StoreIsUp()) return;
  // Leaving the purchase step first makes a second click stop at the guard above, and keeps Update
  // from taking the closing of the store below for the player backing out.
  state = TutState::Wait;
  if (screenBlocker) screenBlocker->SetActive(false);
  UIStoreScreen& store = *UIStoreScreen::Instance();
  if (store.FreeRunicButton) {
    store.FreeRunicButton->Object().SetActive(false);
    store.OnBack();
  }
  SaveData& save = SaveData::Instance();
  // The flag is set before the award, and the cloud save comes after both. A gift claimed already
  // skips all of this and only completes the tutorial.
  if (!save.tutorialRunicClaimed) {
    save.tutorialRunicClaimed = true;
    RunicDust::Instance()->Award(GameBalance::gameBalance().RunicCount_Free, RunicRewardOrigins::Tutorial);
    AudioManager::Play(AudioLabel::IAPBuy, 0);
    // At the lowest quality there is no shower: the runic pile pulses instead.
    if (!RunicPurchasedParticleSystem::Spawn(50) && ResourceManager::imagePulse)
      ResourceManager::imagePulse->ShowIndicatorSprite(kit::PictureOf("ui/runic"), 0, {});
    LogFteStep("RunicGift");
    CompleteTutorial();
    // The gift is worth keeping in the cloud at once; without a backend there is nothing to send it to.
    if (Backend::IsInstalled()) PFCloudSave::AttemptSave(true, false, nullptr);
    return;
  }
  CompleteTutorial();
}
