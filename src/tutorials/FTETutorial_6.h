#pragma once

#include <cstdint>

#include "engine/anim/Tween.h"
#include "engine/data/Enum.h"
#include "tutorials/TutorialOverlay.h"

class CanvasGroup;
class RectTransform;
class UIBlockSyncTab;
enum class FingerAnimation : int32_t;

ENUM(FTETutorial_6_TutState, int32_t, Init, Wait, PickStoreUnlocked, PickStoreOpened)

/// The sixth tutorial: picks pile up toward the block-sync store, and once there are enough the finger leads there;
/// opening a chest completes it. Its messages say what block sync is and stay until the store is opened.
class FTETutorial_6 : public TutorialSteps<FTETutorial_6, FTETutorial_6_TutState> {
 public:
  using TutState = FTETutorial_6_TutState;
  static inline const std::string TemplateName = "FTETutorial_6";

  Ref<UIFTEFinger> finger;
  Ref<RectTransform> parent;
  Ref<CanvasGroup> rootCG, Text;
  /// What the store is and how to open it, once it can open; it stays until the store is opened.
  Ref<CanvasGroup> OpenText;
  double lastPickCount = -1;
  /// The store was opened once: its tab needs no more words. Blocks were bought there once.
  bool storeOpened = false, blocksBought = false;
  /// Counts the finger's steps, so that one called for with a delay is dropped once another came after it.
  int fingerStep = 0;
  TweenId m_CanvasTween = -1;

  /// The picks alone reach the amount that opens the store.
  static bool CanOpenPickSink();
  /// The block-sync tab was opened (`open`) or closed; `canAffordChest` when its chest meter is full.
  void PickSinkButtonPressed(bool open, bool canAffordChest);
  /// A block of the block-sync tab was chosen: on to the buy button, until the first purchase.
  void OnSelectBlock();
  /// Blocks were bought in the tab: what the finger asked for is done.
  void OnBlockBought();
  /// Handler of any chest's opening.
  void OpenedFreeChest();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void AddParts(TutorialParts::Overlay& parts) override;

 private:
  bool PastThePlains();
  /// Slides the finger in at `anchor` of the block-sync tab after half a second.
  /// Points at the tab's `anchor` after a moment, saying `words` (none: only what to tap), unless another step has
  /// pointed since.
  void PointAtTab(GameObject* (UIBlockSyncTab::*anchor)() const, FingerAnimation animation, const char* words);
};
