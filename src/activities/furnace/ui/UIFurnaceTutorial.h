#pragma once

#include <cstdint>

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class CanvasGroup;
class GameObject;
class UIFTEFinger;
class UIFurnaceTab;

/// The furnace's first-time tutorial, laid over the first furnace's tab. Step one gives the player a few dirt blocks;
/// step two is a finger that leads from the output button to the clay cell of the picker and then to the craft button.
/// It shows once the furnace is open to the player and the tutorial is not complete; the items menu asks again each
/// time it opens, since the furnace can open while the menu is kept. Leaving the tab mid-way takes the finger away,
/// and coming back starts the finger's step over.
class UIFurnaceTutorial : public Component {
 public:
  Ref<UIFurnaceTab> tab;
  /// Covers the tab while the tutorial runs.
  Ref<GameObject> tutorialLayout;
  Ref<CanvasGroup> step1, step2;
  /// The dirt that flies into the inventory at the end of step one.
  Ref<GameObject> step1Block;
  Ref<GameObject> letsCraft;
  Ref<UIFTEFinger> finger;

  /// What the finger's next tap does: 0 nothing (a step is settling), 1 open the picker, 2 pick clay, 3 craft.
  int32_t FingerState() const { return fingerState; }
  bool InProgress() const { return FTE_inProgress; }
  /// The finger over the picker's clay cell, while it is up.
  UIFTEFinger* OverlayFinger() const { return overlayFinger.Get(); }

  /// Opens the furnace tab once the furnace is open, and starts the tutorial when it is due and not under way.
  void FTEcheck();
  /// Step one's button: the dirt is given a moment later.
  void FTELetsCraftClicked();
  /// Gives the dirt, once, and moves on to step two.
  void FTEBlocksToInventory();
  /// A tap on the finger's blocker, by the finger's state.
  void FTEFingerAreaClick();
  /// The tab was shown or hidden.
  void OnTabShown();
  void OnTabHidden();

  /// Builds the tutorial's layout over the tab in `holder`, hidden.
  static UIFurnaceTutorial& Build(GameObject& holder, UIFurnaceTab& tab);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void OnScreenShow(std::string screen);
  void ShowStep1();
  /// Shows or hides step two's words; the tab's list makes room under the output's line for them while they show.
  void ShowStep2(bool shown);
  /// Stands step two's words in the room the list makes for them under the output.
  void KeepStep2InItsRoom();
  /// The line of the tab's list that holds the output; none before the tab is built.
  GameObject* OutputLine() const;
  void PointAtSwapButton();
  void StartSearchAfterFrames();
  void StopSearch();
  void RemoveOverlayFinger();
  void Finish();
  /// Sets the finger's state after `seconds`, unless the tutorial moved on or was left in the meantime.
  Routine StateAfter(int32_t to, double seconds, uint32_t stamp);
  Routine SearchAfterFrames(uint32_t stamp);

  bool FTE_inProgress = false;
  bool blocksGiven = false;
  bool lettingCraft = false;
  bool searching = false;
  int32_t fingerState = 0;
  /// Bumped whenever a step is left, so that a delayed step of the old one does nothing.
  uint32_t stepStamp = 0;
  Ref<UIFTEFinger> overlayFinger;
  TweenId stepFade = -1;
};
