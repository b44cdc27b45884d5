#pragma once

#include <string>

#include "chests_bosses/ChestSaveData.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class ChestData;
class GameObject;
class Image;
class Label;

/// One place on the chest bar: the waiting chest's picture and short name, and its state (empty, tap to unlock, the
/// countdown, open). A tap opens a ready chest, explains an empty slot, and otherwise shows the chest's info popup.
class UIChestWidget : public Component {
 public:
  /// The slot's record, given by the row; none leaves the widget unbound.
  ChestSlotSaveData* chestSlotSaveData = nullptr;
  Ref<GameObject> emptyRoot, readyRoot, timerRoot, fingerRect;
  Ref<Image> mainSprite;
  Ref<Label> timerText, chestSizeTitleLoc;

  /// The slot object behind the record; none when missing or locked.
  ChestData* slotChestData() const;
  /// The slot while it holds a chest; the free slot always does.
  ChestData* chestData() const;

  void Activate();
  void Deactivate();
  void UpdateView();
  void OnChestTap();
  void OpenChest();
  /// Where a tutorial finger points.
  /// Nothing in the game calls it yet.
  GameObject* GetFingerLoc() const { return fingerRect.Get(); }
  ChestState PrevState() const { return m_prevState; }

  /// Builds one slot widget under `parent`.
  static UIChestWidget& Build(GameObject& parent, bool freeSlot);

 private:
  void CheckArtifactLimit();
  /// A subscriber's free chest comes twice; anyone else may watch an advert for the twin.
  void CheckFreeChestDoubler();
  void WatchDoublingAd();
  void OnAdSuccess();
  /// Lifts the click block of the advert, however it ended; bound to no widget, so a closed screen cannot keep it.
  static void AdCleanup();
  void OpenChestFinal();
  Routine HideChestLater();
  /// Shows the chest's picture, name and state, or else the empty slot's note.
  void ShowChest(bool shown);

  static inline const std::string AD_CLICK_BLOCK = "ChestAd";

  ChestState m_prevState = ChestState::Empty;
  RoutineHandle pendingSwitch;
};
