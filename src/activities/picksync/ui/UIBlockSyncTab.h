#pragma once

#include <string>
#include <vector>

#include "abilities/Ability.h"
#include "engine/core/Tracked.h"
#include "foundation/SingletonBehaviour.h"

class BlockData;
class Button;
class CanvasGroup;
class Label;
namespace kit {
class Bar;
class IconCell;
class PriceButton;
}  // namespace kit
class UIPopColorAnimation;

/// One block the block-sync store sells: its picture, lit while chosen.
class UIBlockSyncButton : public Component {
 public:
  const BlockData* selectedBlock = nullptr;
  Ref<class UIBlockSyncTab> m_parent;
  Ref<kit::IconCell> cell;

  void OnClick();
  /// Buys the spend rate's blocks of this one; how many, or 0 when the store said no.
  int32_t PurchaseBlock();
  void SetBlockSelected(bool on);

 private:
  /// Copies of the block fly from the button into the items button: more for a bigger purchase.
  void FlyIntoInventory(int32_t bought) const;
};

/// The pull-down panel of the block-sync store on the main screen. Closed, only its pull tab shows; open, it offers
/// the blocks of the current biome, the spend rates, the price and the stock, the two refills once the stock has run
/// out, and the chest meter with its claim button.
class UIBlockSyncTab : public SingletonBehaviour<UIBlockSyncTab> {
 public:
  static inline const std::string TEMPLATE = "UI/BlockSyncPanel";
  /// Sideways only the power meter stands beside the closed panel's pull tab, and the quest tracker hangs from the
  /// meter's foot: the tab starts this far across the wall, clear of the tracker's columns on a 16:9 screen, so that
  /// the tracker need not step down below it over the pickaxe.
  static constexpr float LandscapePullTabLeftShare = 0.6f;

  /// The pull tab: opens a closed panel and closes an open one.
  void OnMoveButton();
  /// A tap on the tab while it is still shut says what opens it.
  void SayWhenItOpens();
  void OpenMenu();
  void CloseMenu();
  bool IsOpen() const { return m_opened; }
  /// The panel's card, its pull tab alone while closed: what stands on the wall keeps clear of it. None before it is
  /// built.
  GameObject* Card() const { return body ? body->Parent() : nullptr; }

  void On1xButton();
  void On5xButton();
  void On25xButton();
  void OnMaxButton();
  void OnBuyButton();
  void OnClaimChest();
  void OnResetRunicButton();
  void OnResetPicksButton();
  void SelectButton(UIBlockSyncButton& button);

  void UpdateView();
  /// Keeps the open panel within the screen's height.
  void FitToScreen(bool landscape);
  const std::vector<Ref<UIBlockSyncButton>>& Buttons() const { return m_children; }
  /// Pops the stock when the rate asks for more than is left, and the newest-biome hint when a purchase outside it
  /// leaves the meter as it was.
  Ref<UIPopColorAnimation> blocksLeftErrorAni, latestBiomeAnimation;

  /// Hides the panel and keeps it from taps while the first tutorials (swing, buy, fire) run.
  void CheckFTE();
  /// The hot potato, which closes the panel when it comes into use; none without one.
  static Ability* HotPotato();
  void PotatoStateChange(AbilityState oldState, AbilityState newState);
  /// The pick-store tutorial's bar: `percent` of the way to the store, with the picks counted so far.
  void SetFTEFill(double percent, double pickCount);
  /// The tutorial's bar gives way to the pull tab.
  void PlayFTEDoneAnimation();
  /// Fades the panel in for the pick-store tutorial.
  void FadeInElement();

  /// What the pick-store tutorial points at: the pull tab, the block row (its chosen block, where the row has one),
  /// the claim button and the buy button.
  GameObject* FingerAnchor() const { return fingerAnchor.Get(); }
  GameObject* FingerAnchorBlockRow() const;
  GameObject* FingerAnchorButton() const;
  GameObject* FingerAnchorBuyButton() const { return fingerAnchorBuyButton.Get(); }
  /// The panel's own note under the meter says, in full sight, that the meter is full and its chest waits: a lesson
  /// pointing at the claim need not say it again.
  bool SaysMeterFull() const;
  /// The block the buy button buys, when the open panel has one chosen.
  const BlockData* ChosenBlock() const;

  static void Build(GameObject& root);

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  friend class UIBlockSyncBuilder;

  void SubscribeStore(bool on);
  void UpdatePickSpendText();
  void UpdateButtonSelection();
  void UpdateBlocksLeftText();
  void UpdateTimer();
  void UpdateFillBar();
  /// The meter stops at a chest's worth until its chest is claimed: a purchase that would fill it further says so
  /// before it is made, and a full meter says so until it is claimed.
  void UpdateMeterNote();
  void BlockBought();
  /// The chest meter fills only while the player stands in the newest biome reached.
  static bool InTopBiome();
  void StoreReset(bool fromButton);

  std::vector<Ref<UIBlockSyncButton>> m_children;
  Ref<UIBlockSyncButton> m_selectedButton;
  bool m_opened = false;
  int lastSecond = -1;
  int fadeTween = -1;

  Ref<GameObject> area;
  /// The height the panel's explanation took when it last gave way.
  float explainHeight = 0;
  Ref<GameObject> body;
  Ref<Label> arrow;
  Ref<GameObject> grid;
  Ref<GameObject> purchaseArea;
  Ref<GameObject> refillArea;
  std::vector<Ref<Button>> rateButtons;
  Ref<kit::PriceButton> buyButton;
  Ref<Label> blocksLeftText;
  Ref<Label> blockRefillTimerText;
  Ref<kit::PriceButton> resetPicks;
  Ref<kit::PriceButton> resetRunic;
  /// How many of the free runic refills are left, while any is.
  Ref<Label> freeRefillsText;
  Ref<kit::Bar> fillBar;
  Ref<Button> claimChest;
  /// Says when the meter cannot take all that a purchase buys, shown only then.
  Ref<Label> meterNote;
  Ref<CanvasGroup> sinkCanvasGroup;
  Ref<GameObject> FTEbg;
  Ref<kit::Bar> FTEBar;
  Ref<GameObject> fingerAnchor;
  Ref<GameObject> fingerAnchorBuyButton;
};
