#include "tutorials/FTETutorial_6.h"

#include "chests_bosses/chests/ChestController.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/TutorialParts.h"
#include "tutorials/UIFTEFinger.h"
#include "tutorials/UITutorialManager.h"

namespace {

const TutorialEntity* Definition() {
  const TutorialManagerData* data = TutorialManagerData::Instance();
  return data ? data->FTE6_pickstore.Get() : nullptr;
}

double Picks() { return GameData::IsAlive() ? GameData::Instance()->currentPicks() : 0; }

}  // namespace

bool FTETutorial_6::CreateTutorial(bool force) {
  return UITutorialManager::IsAlive() && UITutorialManager::Instance()->ShowTutorial(TemplateName, force, false);
}

bool FTETutorial_6::CanOpenPickSink() { return Picks() >= GameBalance::gameBalance().tutPickCountOpenStore; }

void FTETutorial_6::Start() {
  ChestController& chests = *ChestController::Instance();
  chests.OnChestOpenEvent -= {this, &FTETutorial_6::OpenedFreeChest};
  chests.OnChestOpenEvent += {this, &FTETutorial_6::OpenedFreeChest};
}

void FTETutorial_6::OnDestroy() {
  if (ChestController::IsAlive())
    ChestController::Instance()->OnChestOpenEvent -= {this, &FTETutorial_6::OpenedFreeChest};
}

bool FTETutorial_6::PastThePlains() {
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  return biomes && TutorialController::PastBiome(biomes->plainsBiome.Get());
}

void FTETutorial_6::Update() {
  switch (state) {
    case TutState::Init:
      if (!TutorialController::IsTutorialEnabled(Definition())) {
        state = TutState::Wait;
        KillTutorial();
        return;
      }
      if (PastThePlains()) {
        CompleteTutorial();
        return;
      }
      AlphaTweenCanvas(Text.Get(), 1, 0.5, m_CanvasTween);
      ActionAfterDelay({this, [this] { AlphaTweenCanvas(Text.Get(), 0, 0.5, m_CanvasTween); }}, 4.5);
      state = TutState::Wait;
      break;
    case TutState::Wait: {
      if (PastThePlains()) {
        CompleteTutorial();
        return;
      }
      // TODO(feature): count the blocks already in the block-sync store and fill its tutorial bar once it exists
      const double picks = Picks();
      lastPickCount = picks;
      if (picks < GameBalance::gameBalance().tutPickCountOpenStore) break;
      // TODO(feature): point at the block-sync store's opening button once it exists; the chests stand for it
      if (GameObject* chests = FindOnScreen(ChestButton))
        finger->ActivateAt(*chests, FingerAnimation::SlideInFromBelow);
      Tweens::Cancel(m_CanvasTween);
      if (Text) Text->SetAlpha(0);
      state = TutState::PickStoreUnlocked;
      break;
    }
    default:
      break;
  }
  if (rootCG) {
    if (InLandscape()) {
      rootCG->SetAlpha(1);
    } else {
      HideBehindMenus(rootCG.Get());
    }
  }
}

void FTETutorial_6::OpenedFreeChest() { CompleteTutorial(); }

void FTETutorial_6::CompleteTutorial() {
  TutorialController::MarkTutorialComplete(Definition());
  LogFteStep("CompletePickSink");
  if (Tutorials()) CreateAfterDelay(Tutorials()->FTE7_cheststore.Get(), 5);
  KillTutorial();
}

void FTETutorial_6::Build(GameObject& object) {
  GameObject& root = TutorialParts::Root(object);
  auto& tutorial = root.AddComponent<FTETutorial_6>();
  tutorial.parent = RectOf(root);
  tutorial.rootCG = root.AddComponent<CanvasGroup>();
  GameObject& column = TutorialParts::MessageColumn(root);
  tutorial.Text = TutorialParts::Message(column, "Text", "TUTORIAL/FTE6_PICK_SINK", true);
  tutorial.finger = UIFTEFinger::Build(root);
}
