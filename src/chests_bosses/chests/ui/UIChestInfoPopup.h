#pragma once

#include <string>

#include "economy/ads/AdsController.h"
#include "engine/scene/Routine.h"
#include "ui/UIScreenManager.h"

class Button;
class ChestData;
class ChestEntity;
class Image;
class Label;

namespace kit {
class PriceButton;
}

/// What one chest is and may hold. For a chest waiting in a slot it offers what fits the slot's state: start its
/// unlock timer, open it now for runic dust, or cut its timer with an advert, and it follows the slot's countdown
/// while it is up. For a kind on sale it offers to buy it, and a bought kind also lists what it always holds.
class UIChestInfoPopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "ChestOpenPopup";
  /// Seconds an advert cuts off the countdown.
  static constexpr int32_t AD_BOOST_SECONDS = 1800;
  /// The advert is offered only while more than this is left.
  static constexpr int32_t AD_BOOST_MIN_LEFT = 60;

  Ref<Image> chestIcon;
  Ref<Label> chestNameLoc, chestDescLoc, unlockTimeLoc, adBoostTimeLocParam;
  Ref<GameObject> startCountdownButton, adBoostButton, guaranteeDropsArea, guaranteeDropsLines, maybeDropsArea;
  Ref<kit::PriceButton> runicOpenNowButton;

  void SetChestData(ChestData& slot);
  /// Shows a kind on sale, to be bought and opened at once.
  void SetIAPChestSize(ChestEntity& chest);
  ChestData* TargetChest() const { return m_targetChest.Get(); }
  /// The slot's chest, or the kind on sale.
  const ChestEntity* Chest() const;
  void UpdateView();
  int32_t GetRunicCostForTimeRemaining() const;
  /// The time line's value: the countdown while timing, else the unlock time, marked when the player's stat cuts it.
  std::string UnlockTimeText() const;
  /// Pays and opens the slot's chest now. A chest that became ready while the popup was up opens for free.
  bool OpenEarly();
  /// Pays for the kind on sale and opens it; false, with the offer to buy more dust, when the player cannot pay.
  bool Buy();
  /// Opens early in slot mode, or buys in purchase mode, and hides the popup when it went through.
  void OpenNow();

  void OnStartUnlockButton();
  /// Asks first when the artifact collection is full, since the chest's artifact would be lost.
  void OnRunicOpenNowButton();
  /// Runs `open` at once, or once the player agrees to open a chest whose artifact the full collection cannot keep.
  static void ConfirmUnlessArtifactsFull(Callback<> open);
  void OnAdBoostButton();
  void OnAdSuccess(AdPlacements placement);

  void Show() override;
  static void Build(GameObject& root);

 protected:
  void OnDisable() override;

 private:
  void OnChestTimer();
  void Follow(bool on);
  void FillDrops(const ChestEntity& chest);
  void AdCleanup();

  Ref<ChestData> m_targetChest;
  ChestEntity* m_targetSize = nullptr;
};
