#include "tutorials/FTETutorial_8.h"

#include "engine/canvas/Canvas.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogic.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/BiomeCosts.h"
#include "platform/rating/UIRatePopup.h"
#include "tutorials/TutorialController.h"
#include "tutorials/UIFTEFinger.h"
#include "ui/UIScreenManager.h"
#include "ui/UITabbedWindow.h"
#include "ui/hud/UIHUDController.h"

bool FTETutorial_8::CanUnlockNewBiome() {
  if (!BiomeController::IsAlive()) return false;
  const BiomeData* next = BiomeController::Instance()->GetNextBiomeToUnlock();
  if (!next || next->biomeOrder <= TutorialController::TopBiomeOrder() || !next->hasBiomeCost) return false;
  if (next->biomeBlockDropConfig.defaultBlocks.empty()) return false;
  // The map asks the price at the player's prestige level, so the finger does too.
  const BiomeCosts::Price price = BiomeCosts::ScaledBiomeCost(*next);
  return price.block && BiomeCosts::Have(*price.block) >= price.amount;
}

bool FTETutorial_8::MapOpen() {
  const UIHUDController* hud = Hud();
  return hud && hud->mapHighlight && hud->mapHighlight->HighlightOn();
}

void FTETutorial_8::ShowBiomes() {
  if (!UIScreenManager::IsAlive()) return;
  UIScreen* map = UIScreenManager::Instance()->GetActiveScreenInStack("BiomeScreen");
  auto* window = dynamic_cast<UITabbedWindow*>(map);
  if (window && window->LastIndex() != 0) window->ShowTabIndex(0);
}

void FTETutorial_8::Start() {
  TutorialOverlay::Start();
  if (TutorialController::TopBiomeOrder() > 0) Congratulate();
}

void FTETutorial_8::Update() {
  switch (state) {
    case TutState::Init:
      if (LeaveIfComplete()) return;
      AlphaTweenCanvas(Text.Get(), 1, 0.5);
      AlphaTweenCanvas(Text.Get(), 0, 0.5, 4.5);
      state = TutState::Wait;
      // Sideways the map may be open already, beside the wall: its button has nothing more to show.
      if (!MapOpen()) PointAfterTheFrame("map");
      // The next biome is a long dig away: the finger shows the way with the message, then leaves the map button
      // alone until the price is in hand.
      ActionAfterDelay({this,
                        [this] {
                          if (state == TutState::Wait && finger) finger->Hide();
                        }},
                       ShowTheWaySeconds);
      break;
    case TutState::Wait:
      if (!CanUnlockNewBiome()) break;
      state = TutState::DesertUnlocked;
      mapWasOpen = false;
      if (!MapOpen()) PointAfterTheFrame("map");
      break;
    case TutState::DesertUnlocked: {
      // The map remembers the page it was left on; the finger sent the player there to buy the biome, so it opens
      // on the biomes, once each time, and the player may turn it elsewhere after.
      const bool mapOpen = MapOpen();
      if (mapOpen && !mapWasOpen) ShowBiomes();
      mapWasOpen = mapOpen;
      if (TutorialController::TopBiomeOrder() > 0) {
        Congratulate();
      } else if (finger && !finger->Object().ActiveSelf() && !MapOpen() && UIScreenManager::IsAlive() &&
                 !UIScreenManager::Instance()->HasActiveNonRootScreen()) {
        // The map was closed with the biome still to buy: back to the map button.
        SlideInAt("map");
      }
      break;
    }
    case TutState::WaitForPopup:
      if (Text) Text->SetAlpha(0);
      if (finger->Object().ActiveSelf()) finger->Hide();
      // Closed by the back key with neither button: the chest is still given.
      if (ChestOfferWentUnanswered()) OpenChestWithAbility();
      break;
    default:
      break;
  }
}

void FTETutorial_8::Congratulate() {
  state = TutState::WaitForPopup;
  LogFteStep("DesertUnlocked");
  if (!OfferTutorialChest({this, &FTETutorial_8::OpenChestWithAbility})) OpenChestWithAbility();
}

void FTETutorial_8::OnOpenedBiomeMenu() {
  if (finger) finger->Hide();
}

void FTETutorial_8::OpenChestWithAbility() {
  if (!OpenTutorialChest()) return;
  // The game's own delayed call, since this tutorial is gone by then.
  if (GameLogic::IsAlive()) {
    GameLogic::Instance()->StartCoroutineWithDelay(Callback<>::Unowned([] { UIRatePopup::AttemptShow(false); }),
                                                   RatingDelay);
  }
  CompleteTutorial();
}
