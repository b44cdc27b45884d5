#include "tutorials/FTETutorial_6.h"

#include <string_view>

#include "activities/ActivitySaveData.h"
#include "activities/picksync/PickSyncController.h"
#include "activities/picksync/ui/UIBlockSyncTab.h"
#include "chests_bosses/chests/ChestController.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/GameObject.h"
#include "game/GameBalance.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "tutorials/TutorialController.h"
#include "tutorials/UIFTEFinger.h"

namespace {

UIBlockSyncTab* SinkTab() { return UIBlockSyncTab::IsAlive() ? UIBlockSyncTab::Instance().Get() : nullptr; }

/// The picks on hand plus what the blocks already bought from the store cost.
double PicksTowardTheStore() {
  double picks = TutorialOverlay::Picks();
  if (PickSyncController::IsAlive()) {
    PickSyncController& store = *PickSyncController::Instance();
    picks += store.pickSyncSaveData().pickSyncPicks * store.GetBlockCost();
  }
  return picks;
}

/// The player has claimed a chest of the store's meter already, before the lesson came to it. Only the meter and the
/// stock are saved: every block bought since the last refill went onto the meter (the plains are the only biome
/// before the desert), and it is emptied only by a claim, so a meter short of a chest that holds fewer blocks than
/// were bought was claimed from. After a refill this says nothing, and the lesson is taught as usual.
bool ClaimedAChestAlready() {
  if (!PickSyncController::IsAlive()) return false;
  PickSyncController& store = *PickSyncController::Instance();
  const PickSyncSaveData& save = store.pickSyncSaveData();
  const double bought = GameBalance::gameBalance().pickSinkBlocksLeft - save.pickSinkBlocksLeft;
  return save.pickSyncPicks < store.GetPickSinkBlocksForChest() && bought > save.pickSyncPicks;
}

/// The store's chest meter is full: its chest waits to be claimed.
constexpr const char* CLAIM_WORDS = "TUTORIAL/FTE6_CLAIM";

bool MeterFull() {
  if (!PickSyncController::IsAlive()) return false;
  PickSyncController& store = *PickSyncController::Instance();
  return store.pickSyncSaveData().pickSyncPicks >= store.GetPickSinkBlocksForChest();
}

/// What the finger on the closed panel's tab says: with a full meter, the claim waits inside, and buying more there
/// would count toward no chest.
const char* TabWords() { return MeterFull() ? "TUTORIAL/FTE6_TAP_SYNC_CLAIM" : "TUTORIAL/FTE6_TAP_SYNC"; }

/// The words of a step as the panel stands when the finger comes to it.
kit::Words WordsFor(const UIBlockSyncTab& tab, const char* words) {
  // The panel opens with a block chosen already: the step names it as the one to tap, rather than asking for a
  // choice that is made.
  if (std::string_view(words) == "TUTORIAL/FTE6_PICK_BLOCK") {
    if (const BlockData* chosen = tab.ChosenBlock()) {
      return kit::Words("TUTORIAL/FTE6_BLOCK_CHOSEN", {{"NAME", chosen->NameLocalized()}});
    }
  }
  return kit::Words(words);
}

}  // namespace

bool FTETutorial_6::CanOpenPickSink() { return Picks() >= GameBalance::gameBalance().tutPickCountOpenStore; }

void FTETutorial_6::Start() {
  TutorialOverlay::Start();
  ChestController::Instance()->OnChestOpenEvent += {this, &FTETutorial_6::OpenedFreeChest};
  // Only its completion is saved, but a lesson begun before the game was closed shows in the store's chest meter:
  // blocks counted there were bought, so the store was opened, and the words about opening it are not said again.
  if (PickSyncController::IsAlive() && PickSyncController::Instance()->pickSyncSaveData().pickSyncPicks > 0) {
    storeOpened = blocksBought = true;
  }
}

void FTETutorial_6::OnDestroy() {
  if (UIBlockSyncTab* tab = SinkTab()) tab->PlayFTEDoneAnimation();
}

bool FTETutorial_6::PastThePlains() {
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  return biomes && TutorialController::PastBiome(biomes->plainsBiome.Get());
}

void FTETutorial_6::Update() {
  switch (state) {
    case TutState::Init:
      if (LeaveIfComplete()) return;
      // What the lesson leads to is done already: it has nothing left to teach.
      if (PastThePlains() || ClaimedAChestAlready()) {
        CompleteTutorial();
        return;
      }
      // The message stays while the picks pile up: block sync is new, and a message that fades is easily missed.
      if (!storeOpened) AlphaTweenCanvas(Text.Get(), 1, 0.5, m_CanvasTween);
      if (UIBlockSyncTab* tab = SinkTab()) tab->FadeInElement();
      state = TutState::Wait;
      break;
    case TutState::Wait: {
      if (PastThePlains()) {
        CompleteTutorial();
        return;
      }
      const double picks = PicksTowardTheStore();
      const double target = GameBalance::gameBalance().tutPickCountOpenStore;
      UIBlockSyncTab* tab = SinkTab();
      if (picks != lastPickCount && tab) tab->SetFTEFill(target > 0 ? picks / target : 1, picks);
      lastPickCount = picks;
      if (picks < target) break;
      if (tab) {
        tab->PlayFTEDoneAnimation();
        // What block sync is stays in the lesson's words until it is first opened; after that the finger says it.
        if (GameObject* pull = tab->FingerAnchor()) {
          finger->ActivateAt(*pull, FingerAnimation::SlideInFromBelow);
          if (storeOpened) finger->Say(TabWords());
        }
      }
      Tweens::Cancel(m_CanvasTween);
      if (Text) Text->SetAlpha(0);
      if (!storeOpened) AlphaTweenCanvas(OpenText.Get(), 1, 0.5);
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

void FTETutorial_6::PickSinkButtonPressed(bool open, bool canAffordChest) {
  finger->Hide();
  ++fingerStep;
  if (open) storeOpened = true;
  // Until the store is first opened, what it is and how to open it stays in words; after that the player knows.
  if (OpenText) AlphaTweenCanvas(OpenText.Get(), storeOpened ? 0.0f : 1.0f, 0.5);
  if (open) {
    state = TutState::PickStoreOpened;
    // Once blocks are bought the row has been shown; only a full meter has more to point at.
    if (canAffordChest) {
      PointAtTab(&UIBlockSyncTab::FingerAnchorButton, FingerAnimation::FadeIn, CLAIM_WORDS);
    } else if (!blocksBought) {
      PointAtTab(&UIBlockSyncTab::FingerAnchorBlockRow, FingerAnimation::FadeIn, "TUTORIAL/FTE6_PICK_BLOCK");
    }
    LogFteStep("OpenPickSink");
  } else {
    state = TutState::PickStoreUnlocked;
    // The store and its meter were explained once already: the finger says in short why to open it again.
    PointAtTab(&UIBlockSyncTab::FingerAnchor, FingerAnimation::SlideInFromBelow, TabWords());
  }
}

void FTETutorial_6::OnSelectBlock() {
  if (blocksBought) return;
  UIBlockSyncTab* tab = SinkTab();
  GameObject* buy = tab ? tab->FingerAnchorBuyButton() : nullptr;
  ++fingerStep;
  if (!buy) return;
  finger->ActivateAt(*buy, FingerAnimation::FadeIn);
  finger->Say("TUTORIAL/FTE6_BUY_BLOCK");
}

void FTETutorial_6::OnBlockBought() {
  blocksBought = true;
  // A block bought once the meter is full leaves the finger at the claim, which still waits.
  const UIBlockSyncTab* tab = SinkTab();
  if (tab && finger->Target() && finger->Target() == tab->FingerAnchorButton() &&
      tab->FingerAnchorButton()->ActiveInHierarchy())
    return;
  ++fingerStep;
  finger->Hide();
}

void FTETutorial_6::PointAtTab(GameObject* (UIBlockSyncTab::*anchor)() const, FingerAnimation animation,
                               const char* words) {
  const int step = fingerStep;
  ActionAfterDelay({this,
                    [this, anchor, animation, step, words] {
                      if (step != fingerStep) return;
                      UIBlockSyncTab* tab = SinkTab();
                      GameObject* target = tab ? (tab->*anchor)() : nullptr;
                      if (!target) return;
                      finger->ActivateAt(*target, animation);
                      // A step of its own says what to do there; without words the finger names what to tap. What
                      // the panel's note says in sight already (its meter is full) is not said twice.
                      const bool saidByThePanel =
                          words && std::string_view(words) == CLAIM_WORDS && tab->SaysMeterFull();
                      if (words && !saidByThePanel) finger->Say(WordsFor(*tab, words));
                    }},
                   0.5);
}

void FTETutorial_6::AddParts(TutorialParts::Overlay& parts) { OpenText = parts.Message("OpenText"); }

void FTETutorial_6::OpenedFreeChest() {
  CompleteTutorial();
  if (UIBlockSyncTab* tab = SinkTab()) tab->CloseMenu();
}
