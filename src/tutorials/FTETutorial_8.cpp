#include "tutorials/FTETutorial_8.h"

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/biomes/BiomeController.h"
#include "tutorials/FTETutorial_11.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/TutorialParts.h"
#include "tutorials/UIFTEFinger.h"
#include "tutorials/UITutorialManager.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"

namespace {

const TutorialEntity* Definition() {
  const TutorialManagerData* data = TutorialManagerData::Instance();
  return data ? data->FTE8_explorebiomes.Get() : nullptr;
}

}  // namespace

bool FTETutorial_8::CreateTutorial(bool force) {
  return UITutorialManager::IsAlive() && UITutorialManager::Instance()->ShowTutorial(TemplateName, force, false);
}

bool FTETutorial_8::CanUnlockNewBiome() {
  if (!BiomeController::IsAlive()) return false;
  const BiomeData* next = BiomeController::Instance()->GetNextBiomeToUnlock();
  if (!next || next->biomeOrder <= TutorialController::TopBiomeOrder() || !next->hasBiomeCost) return false;
  if (next->biomeBlockDropConfig.defaultBlocks.empty()) return false;
  const BlockData* price = next->biomeUnlockCostConfig.blockData.Get();
  return price && GameData::GetInventoryCount(*price) >= next->biomeUnlockCostConfig.amount;
}

void FTETutorial_8::Start() {
  if (TutorialController::TopBiomeOrder() > 0) Congratulate();
}

Routine FTETutorial_8::PointAfterTheFrame() {
  co_await Wait::EndOfFrame();
  if (GameObject* map = FindOnScreen(MapButton)) finger->ActivateAt(*map, FingerAnimation::SlideInFromBelow);
}

void FTETutorial_8::Update() {
  switch (state) {
    case TutState::Init:
      if (!TutorialController::IsTutorialEnabled(Definition())) {
        state = TutState::Wait;
        KillTutorial();
        return;
      }
      AlphaTweenCanvas(Text.Get(), 1, 0.5);
      {
        TweenId unused = -1;
        AlphaTweenCanvas(Text.Get(), 0, 0.5, unused, 4.5);
      }
      state = TutState::Wait;
      StartRoutine(PointAfterTheFrame());
      break;
    case TutState::Wait:
      if (!CanUnlockNewBiome()) break;
      state = TutState::DesertUnlocked;
      StartRoutine(PointAfterTheFrame());
      break;
    case TutState::DesertUnlocked:
      if (TutorialController::TopBiomeOrder() > 0) Congratulate();
      break;
    case TutState::WaitForPopup:
      if (Text) Text->SetAlpha(0);
      if (finger->Object().ActiveSelf()) finger->Hide();
      // Closed by the back key with neither button: the chest is still given.
      if (popupShown && !chestOpened && !UIScreenManager::Instance()->ScreenExistsInStack(FTETutorial_11::ChestPopup))
        OpenChestWithAbility();
      break;
    default:
      break;
  }
}

void FTETutorial_8::Congratulate() {
  state = TutState::WaitForPopup;
  LogFteStep("DesertUnlocked");
  if (!ShowChestPopup("TUTORIAL/FTE_CONGRATSDESERTTITLE", "TUTORIAL/FTE_CONGRATSDESERT",
                      {this, &FTETutorial_8::OpenChestWithAbility})) {
    OpenChestWithAbility();
    return;
  }
  popupShown = true;
}

void FTETutorial_8::OnOpenedBiomeMenu() {
  if (finger) finger->Hide();
}

void FTETutorial_8::OpenChestWithAbility() {
  if (chestOpened) return;
  chestOpened = true;
  const ChestManagerData* chests = ChestManagerData::Instance();
  if (ChestEntity* chest = chests ? chests->tutorialChestEntity.Get() : nullptr)
    ChestController::Instance()->StartChestOpen(chest, false, false, nullptr);
  CompleteTutorial();
}

void FTETutorial_8::CompleteTutorial() {
  TutorialController::MarkTutorialComplete(Definition());
  // TODO(rating prompt): try the rating prompt RatingDelay seconds from now, through the same delay as the successor
  if (Tutorials()) CreateAfterDelay(Tutorials()->FTE12_furancePointer.Get(), SuccessorDelay);
  KillTutorial();
}

void FTETutorial_8::Build(GameObject& object) {
  GameObject& root = TutorialParts::Root(object);
  auto& tutorial = root.AddComponent<FTETutorial_8>();
  tutorial.parent = RectOf(root);
  GameObject& column = TutorialParts::MessageColumn(root);
  tutorial.Text = TutorialParts::Message(column, "Text", "TUTORIAL/FTE8_EXPLORE", true);
  tutorial.finger = UIFTEFinger::Build(root);
}
